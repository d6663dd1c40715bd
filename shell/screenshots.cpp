#include "shell/screenshots.h"

#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "core/buildsettings.h"
#include "core/clsoptions.h"
#include "core/downloadtrust.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "shell/annotationdialogs.h"
#include "shell/catalogscreens.h"
#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/mdichild.h"
#include "shell/pagedialog.h"
#include "shell/reviewscreens.h"
#include "shell/shellstate.h"
#include "shell/splash.h"
#include "shell/studyscreens.h"
#include "shell/testscreens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWebEngineView>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Lets the pages paint: events and a short pause.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void report(const QPixmap &picture, const QString &file)
{
    if (picture.save(file))
        std::fprintf(stdout, "saved %s\n", qPrintable(QDir::toNativeSeparators(file)));
    else
        std::fprintf(stderr, "could not save %s\n", qPrintable(file));
}

void save(QWidget *widget, const QString &file)
{
    if (!widget)
        return;
    QPixmap picture;
    if (QScreen *screen = widget->screen())
        picture = screen->grabWindow(widget->winId());
    if (picture.isNull())
        picture = widget->grab();
    report(picture, file);
}

// The whole screen: shows that the window fits on it.
void saveScreen(QWidget *widget, const QString &file)
{
    if (QScreen *screen = widget ? widget->screen() : nullptr)
        report(screen->grabWindow(0), file);
}

// The next message box that comes up: the whole screen with it into file,
// then the box closed. Tells when that is done, or when none came in time.
std::shared_ptr<bool> shootNextMessage(const QString &file)
{
    auto over = std::make_shared<bool>(false);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, file, over, waited] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box && waited->elapsed() < 20000)
            return;
        poll->stop();
        poll->deleteLater();
        if (box) {
            settle(500);
            saveScreen(box, file);
            box->close();
        }
        *over = true;
    });
    poll->start(100);
    return over;
}

void settleUntil(const std::shared_ptr<bool> &over)
{
    QElapsedTimer waited;
    waited.start();
    while (!*over && waited.elapsed() < 25000)
        settle(100);
}

// The window at its smallest size with the pages' largest font for what
// shoot takes, then as it was.
void atSmallestSize(main_mdi *window, const std::function<void()> &shoot)
{
    clsOptions &options = gclsOptions();
    const QRect placement = window->geometry();
    const qint16 fontSize = options.FontSize;
    const qint16 zoom = options.zoom;
    options.FontSize = 4;
    options.zoom = 130;
    window->resize(760, 560);
    settle(700);
    shoot();
    options.FontSize = fontSize;
    options.zoom = zoom;
    window->setGeometry(placement);
    settle(500);
}

// The toolbar's extension opened, on the whole screen, then closed.
void shootToolbarExtension(main_mdi *window, const QString &file)
{
    auto *more = window->Toolbarnav->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    if (!more || !more->isVisible())
        return;
    QTimer::singleShot(800, [window, file] {
        QWidget *popup = QApplication::activePopupWidget();
        saveScreen(window, file);
        if (popup)
            popup->close();
    });
    more->click();
    settle(300);
}

// Runs a script in the page of the screen in front.
void inFront(main_mdi *window, const QString &script)
{
    MdiChild *front = window->ActiveForm();
    if (front && front->wb1)
        front->wb1->exec(script);
    settle(400);
}

// The page command of the first element matching the selector, raised as the
// user's click on it raises it. (A click made by the page's script is never
// a command.)
void clickCommand(wb *page, const QString &selector)
{
    if (!page)
        return;
    const QString id = page->eval(QStringLiteral("(function(e){if(!e)return null;if(!e.id)e.id='shot-target';"
                                                 "return e.id;})(document.querySelector(%1))")
                                      .arg(wbjs::string(selector)))
                           .toString();
    if (id.isEmpty())
        return;
    const PageElement element = page->element(PageRef(id));
    Q_EMIT page->Click(element.attribute(QStringLiteral("func")).toLower(), element, element);
    settle(400);
}

void clickInFront(main_mdi *window, const QString &selector)
{
    MdiChild *front = window->ActiveForm();
    if (front && front->wb1)
        clickCommand(front->wb1, selector);
}

// Presses a key in the page of the screen in front, as the user does.
void pressInFront(main_mdi *window, int key)
{
    MdiChild *front = window->ActiveForm();
    QWidget *surface = front && front->wb1 && front->wb1->browser() ? front->wb1->browser()->focusProxy() : nullptr;
    if (!surface)
        return;
    front->wb1->setfocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &press);
    QCoreApplication::sendEvent(surface, &release);
    settle(400);
}

// Types text into an element of the page in front, key by key, as the user
// does.
void typeInFront(main_mdi *window, const QString &selector, const QString &text)
{
    MdiChild *front = window->ActiveForm();
    QWidget *surface = front && front->wb1 && front->wb1->browser() ? front->wb1->browser()->focusProxy() : nullptr;
    if (!surface)
        return;
    front->wb1->setfocus();
    front->wb1->exec(QStringLiteral("var e=document.querySelector(%1);if(e){e.scrollIntoView({block:'center'});e.focus();}")
                         .arg(wbjs::string(selector)));
    settle(300);
    for (const QChar c : text) {
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - u'A') : int(c.unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(surface, &press);
        QCoreApplication::sendEvent(surface, &release);
        settle(30);
    }
    settle(400);
}

// The content review of the demo's questions: the selection page, the index
// of the set, and an item with the rating-and-feedback panel beside it.
void takeReviewScreenshots(QPointer<main_mdi> window, const QDir &dir)
{
    if (!reviewScreens())
        return;
    window->runMenuCommand(QStringLiteral("m_review"));
    settle(1200);
    save(window, dir.filePath(QStringLiteral("review-select.png")));
    if (!window)
        return;
    window->Toolbarnav_ButtonClick(window->menus().button(QStringLiteral("start")));
    settle(900);
    save(window, dir.filePath(QStringLiteral("review-index.png")));
    if (!window)
        return;
    window->m_next_Click();
    settle(1200);
    if (!window)
        return;
    save(window, dir.filePath(QStringLiteral("review-item.png")));
    save(window->findChild<QWidget *>(QStringLiteral("myReview")), dir.filePath(QStringLiteral("review-panel.png")));
    if (window)
        window->m_close_Click();
    settle(500);
}

// The study material of the demo: a note, the notes list with a search, an
// article, the objectives, a flash card, the study guide, a slide, and the
// start page back after Esc on the slides.
void takeStudyScreenshots(QPointer<main_mdi> window, const QDir &dir)
{
    StudyScreens *screens = studyScreens();
    if (!screens)
        return;
    window->startnotes(0);
    settle(900);
    save(window, dir.filePath(QStringLiteral("study-note.png")));

    // A discussion entry on its way to a site that takes the connection and
    // says nothing, until it drops it: the box shows it is sending, then the
    // entry is said not sent and stays in its box, and is there again after
    // the next note and back; posted again to the demo site, it shows, on
    // its own while the user has no name.
    const QString site = siteURL();
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost, 0);
    siteURL() = QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort());
    typeInFront(window, QStringLiteral("#dt"), QStringLiteral("does a /26 leave 62 hosts"));
    const std::shared_ptr<bool> told = shootNextMessage(dir.filePath(QStringLiteral("study-discussion-notsent.png")));
    clickInFront(window, QStringLiteral("[func=btnparlwisesubmit]"));
    settle(800);
    if (!window)
        return;
    inFront(window, QStringLiteral("document.getElementById('dt').scrollIntoView({block:'center'});"));
    save(window, dir.filePath(QStringLiteral("study-discussion-sending.png")));
    while (QTcpSocket *connection = silent.nextPendingConnection())
        connection->abort();
    silent.close();
    settleUntil(told);
    siteURL() = site;
    settle(600);
    if (!window)
        return;
    save(window, dir.filePath(QStringLiteral("study-discussion-kept.png")));
    // Left for the next note and back: the entry is in its box again.
    window->m_next_Click();
    settle(900);
    if (!window)
        return;
    window->m_previous_Click();
    settle(900);
    if (!window)
        return;
    inFront(window, QStringLiteral("document.getElementById('dt').scrollIntoView({block:'center'});"));
    save(window, dir.filePath(QStringLiteral("study-discussion-back.png")));
    clickInFront(window, QStringLiteral("[func=btnparlwisesubmit]"));
    settle(1500);
    inFront(window, QStringLiteral("document.getElementById('parlwisebox').scrollIntoView({block:'center'});"));
    save(window, dir.filePath(QStringLiteral("study-discussion-sent.png")));

    window->startnotes(7);
    settle(600);
    inFront(window, QStringLiteral("document.getElementById('searchbox').value='subnet mask';"));
    clickInFront(window, QStringLiteral("#searchgo"));
    settle(600);
    save(window, dir.filePath(QStringLiteral("study-list-search.png")));

    window->startnotes(19);
    settle(600);
    clickInFront(window, QStringLiteral(".item"));
    settle(600);
    save(window, dir.filePath(QStringLiteral("study-article.png")));

    window->startnotes(2);
    settle(800);
    save(window, dir.filePath(QStringLiteral("study-objectives.png")));

    // With the notes: one that holds notes of its own and a show-me item.
    window->startnotes(3);
    settle(800);
    inFront(window, QStringLiteral("document.querySelector(\"article[data-fact='2007']\").scrollIntoView();"));
    settle(300);
    save(window, dir.filePath(QStringLiteral("study-objectives-notes.png")));

    // Flash cards walk the study notes of the list shown last.
    window->startnotes(1);
    settle(500);
    window->startnotes(6);
    settle(600);
    inFront(window, QStringLiteral("document.getElementById('flashanswer').value='Seven layers: physical, data link, "
                                   "network, transport, session, presentation, application.';"));
    clickInFront(window, QStringLiteral("#btnflashcard"));
    settle(600);
    save(window, dir.filePath(QStringLiteral("study-flashcard.png")));

    window->startnotes(5);
    settle(900);
    save(window, dir.filePath(QStringLiteral("study-guide.png")));

    // A note's Related Questions: a practice test under a caption of its own.
    window->startnotes(1);
    settle(800);
    pressInFront(window, Qt::Key_Q);
    settle(1500);
    if (window)
        save(window, dir.filePath(QStringLiteral("study-relatedquestions.png")));

    window->m_home_Click();
    settle(400);
    window->PPT(1);
    settle(900);
    // On to the first quiz slide: a question with its options.
    for (int i = 0; i < 30 && window; ++i) {
        screens->navigatePresentation(QStringLiteral("n"));
        settle(300);
        MdiChild *front = window ? window->ActiveForm() : nullptr;
        if (front && front->wb1 && front->wb1->documentText().contains(QLatin1String("slide quiz")))
            break;
    }
    if (window)
        save(window, dir.filePath(QStringLiteral("study-slide.png")));
    // Esc closes the slides: the start page they hid is back.
    if (window)
        pressInFront(window, Qt::Key_Escape);
    settle(600);
    if (window)
        save(window, dir.filePath(QStringLiteral("study-slide-esc.png")));
    if (window && window->forms().find(QStringLiteral("frm_PPT")))
        window->m_close_Click();
    settle(500);
}


// Ticks the option of the question in front by a click in its page.
void clickOption(main_mdi *window, int option)
{
    MdiChild *front = window->ActiveForm();
    if (!front || !front->wb1)
        return;
    // Ticked in the page, then its command raised as the user's click raises it.
    front->wb1->exec(QStringLiteral("document.querySelectorAll('[data-shot]').forEach(function(e){"
                                    "e.removeAttribute('data-shot');});var o=document.querySelectorAll('#answers input');"
                                    "if(o[%1]){o[%1].click();o[%1].setAttribute('data-shot','');}")
                         .arg(option));
    clickCommand(front->wb1, QStringLiteral("#answers input[data-shot]"));
}

// A test of the demo's Test A: its options page, a question, the item
// review, the result page and a question in review with its explanation.
void takeTestScreenshots(QPointer<main_mdi> window, const QDir &dir)
{
    TestScreens *screens = testScreens();
    if (!screens)
        return;
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });
    window->teststart(-3);
    settle(900);
    save(window, dir.filePath(QStringLiteral("test-quiz-options.png")));
    window->teststart(1);
    settle(900);
    save(window, dir.filePath(QStringLiteral("test-options.png")));
    screens->startFromOptions();
    settle(900);
    clickOption(window, 2);
    save(window, dir.filePath(QStringLiteral("test-question.png")));
    // The smallest window: the commands that do not fit behind the toolbar's extension.
    atSmallestSize(window, [window, dir] {
        save(window, dir.filePath(QStringLiteral("test-small.png")));
        shootToolbarExtension(window, dir.filePath(QStringLiteral("test-small-more.png")));
    });
    // The keyboard help over the question.
    QTimer::singleShot(1200, [dir] {
        QWidget *help = QApplication::activeModalWidget();
        save(help, dir.filePath(QStringLiteral("test-keyboardhelp.png")));
        if (help)
            help->close();
    });
    window->m_keyboard_Click();
    settle(300);
    // The pause, a second and a half into it.
    QTimer::singleShot(1600, [dir] {
        QWidget *pause = QApplication::activeModalWidget();
        save(pause, dir.filePath(QStringLiteral("test-pause.png")));
        if (pause)
            pause->close();
    });
    window->m_pause_Click();
    settle(300);
    window->m_printtestpaper_Click();
    settle(500);
    if (QWidget *print = window->findChild<QWidget *>(QStringLiteral("frm_print"))) {
        save(print, dir.filePath(QStringLiteral("test-printpaper.png")));
        print->close();
    }
    // The page's process dies under the question: a page of ours says so,
    // and the next items come whole, their answers kept.
    if (MdiChild *front = window->ActiveForm(); front && front->wb1 && front->wb1->Document()
        && platform::endProcess(front->wb1->Document()->renderProcessPid())) {
        QPointer<wb> page(front->wb1);
        QElapsedTimer waited;
        waited.start();
        while (page && page->title() != QLatin1String("Page closed") && waited.elapsed() < 10000)
            settle(100);
        settle(300);
        save(window, dir.filePath(QStringLiteral("test-pageclosed.png")));
    }
    for (int i = 0; i < 3 && window; ++i) {
        window->m_next_Click();
        settle(300);
        clickOption(window, i % 2);
    }
    if (!window)
        return;
    window->m_itemreview_Click();
    settle(800);
    save(window, dir.filePath(QStringLiteral("test-itemreview.png")));
    screens->result_b_Click();
    settle(1000);
    save(window, dir.filePath(QStringLiteral("test-result.png")));
    // Its questions, further down.
    inFront(window, QStringLiteral("document.getElementById('detail-title').scrollIntoView();"));
    save(window, dir.filePath(QStringLiteral("test-result-questions.png")));
    window->m_result_Click();
    settle(900);
    save(window, dir.filePath(QStringLiteral("test-review.png")));
    // Text typed into the discussion box stays there: its letters are no
    // page commands.
    typeInFront(window, QStringLiteral("#dt"), QStringLiteral("next time i read the rfc first"));
    save(window, dir.filePath(QStringLiteral("test-review-discussion.png")));
    // The site cannot be reached: the next question's box says so.
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 closed = probe.serverPort();
        probe.close();
        const QString site = siteURL();
        siteURL() = QStringLiteral("http://127.0.0.1:%1/").arg(closed);
        window->m_next_Click();
        QElapsedTimer waited;
        waited.start();
        while (window && window->ActiveForm() && window->ActiveForm()->wb1 && waited.elapsed() < 15000
               && !window->ActiveForm()->wb1->innerHTML(QStringLiteral("parlwisebox")).contains(
                   QStringLiteral("Cannot find server")))
            settle(100);
        if (!window)
            return;
        inFront(window, QStringLiteral("document.getElementById('parlwisebox').scrollIntoView({block:'center'});"));
        settle(300);
        save(window, dir.filePath(QStringLiteral("test-review-offline.png")));
        siteURL() = site;
        if (!window)
            return;
        window->m_previous_Click();
        settle(600);
    }
    // A question whose explanation has a show-me item, its box opened: the
    // item's page comes up in it only now.
    gclsSession().moveselected(1013);
    screens->moverecord(QString());
    settle(900);
    inFront(window, QStringLiteral("var d=document.querySelector('details.showme');"
                                   "if(d){d.open=true;d.scrollIntoView({block:'start'});}"));
    settle(1200);
    save(window, dir.filePath(QStringLiteral("test-review-showme.png")));
    // The item review of the finished test: nothing left to end.
    screens->showItemReview();
    settle(800);
    save(window, dir.filePath(QStringLiteral("test-itemreview-finished.png")));
    // Esc there: the result again with its own toolbar, then the review of
    // its wrong answers, which counts the questions it shows.
    pressInFront(window, Qt::Key_Escape);
    settle(800);
    save(window, dir.filePath(QStringLiteral("test-result-again.png")));
    inFront(window, QStringLiteral("document.getElementById('actionList').value='reviewwrong';"));
    clickInFront(window, QStringLiteral("button[func=action]"));
    settle(1000);
    save(window, dir.filePath(QStringLiteral("test-review-wrong.png")));
    if (!window)
        return;
    // A fixed-time test whose time is over: the offer of more time, then a
    // value it refuses; no time added, the test ends.
    window->teststart(-5);
    settle(900);
    screens->startFromOptions();
    settle(900);
    QTimer::singleShot(2500, [dir] {
        auto *dialog = qobject_cast<PageDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->wb1)
            return;
        save(dialog, dir.filePath(QStringLiteral("test-moretime.png")));
        dialog->wb1->exec(QStringLiteral("document.getElementById('time').value='2.5';"));
        clickCommand(dialog->wb1, QStringLiteral("[func=ok]"));
        settle(500);
        save(dialog, dir.filePath(QStringLiteral("test-moretime-refused.png")));
        dialog->close();
    });
    if (gclsSession().testMode)
        gclsSession().testStartTime = QDateTime::currentDateTime().addSecs(-(qint64(gclsSession().sessionTotalTime) * 60 + 2));
    settle(3500);
    if (!window)
        return;
    // A quiz: an answered question shows its answer while the test's time
    // runs on; No at the end of the questions keeps the last one, its time
    // over and no countdown left.
    QList<qint32> quiz = {1055, 1056, 0};
    if (gclsSession().createtestnew(0, gclsPaper().paperID, 10, 700, quiz, -3, nullptr, 0, 0, 0, 3, -1) != 0) {
        screens->openTestOnCurrentSession();
        settle(900);
        clickOption(window, 0);
        settle(1800);
        save(window, dir.filePath(QStringLiteral("test-quiz-answer.png")));
        settle(2500);
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDNO); });
        clickOption(window, 1);
        settle(5000);
        save(window, dir.filePath(QStringLiteral("test-quiz-lastno.png")));
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });
        if (!window)
            return;
        window->m_next_Click();
        settle(800);
    }
    if (!window)
        return;
    window->m_home_Click();
    settle(500);
    platform::setMessageBoxHandler(nullptr);
}

// A user database with several finished tests of each kind, each answered
// through the session as a test window answers: right where the pattern
// says so, wrong elsewhere.
void storeFinishedTests()
{
    clsSession &s = gclsSession();
    const clsPaper &paper = gclsPaper();
    struct Finished {
        qint16 type;
        const char *questions; // condition on the package's questions
        const char *right;     // '1' right, '0' wrong, by position (repeated)
    };
    static const Finished finished[] = {
        {1, "testno = 1", "1101110111"},   {1, "testno = 1", "11111111011111"}, {2, "testno = 2", "10010"},
        {0, "testno >= 0", "110"},         {-4, "demo in (1,3)", "1011"},        {-5, "testno >= 0", "0100"},
        {-11, "testno >= 0", "1110"},      {-2, "testno = -2", "1111111110"},   {-1, "testno >= 0", "10"},
        {-3, "testno >= 0", "111110"},
    };
    for (const Finished &test : finished) {
        QList<qint32> ques;
        const qint32 n = s.getQuestionsIdArray(
            ques,
            QStringLiteral("SELECT Id AS ID FROM Question WHERE Difficulty_level not in (10,12,13,14,15) and"
                           " (dragndrop is null or dragndrop = '') and ") + QLatin1String(test.questions),
            test.type == 1 || test.type == 2 || test.type == -2 ? 0 : 8);
        if (n <= 0 || s.createtestnew(0, paper.paperID, 30, 700, ques, test.type) == 0)
            continue;
        const QString pattern = QLatin1String(test.right);
        for (qint32 i = 0; i < s.sessionAvailableQues; ++i) {
            const bool right = pattern.at(i % pattern.size()) == u'1';
            QString answer;
            for (qint16 o = 1; o <= s.Answers.anstotal; ++o) {
                s.Answers.navigate(o);
                answer += (s.Answers.correct != 0) == right ? u'1' : u'0';
            }
            s.saveAns(answer, QString());
            s.navigateQuestion(QStringLiteral("n"));
        }
    }
    s.testMode = false;
}

// The test history and the two readiness reports over those tests.
void takeReportScreenshots(QPointer<main_mdi> window, const QDir &dir)
{
    TestScreens *screens = testScreens();
    if (!screens || !window)
        return;
    storeFinishedTests();
    const char *const files[] = {"report-history.png", "report-objectives.png", "report-tests.png"};
    for (qint16 kind = 0; kind < 3 && window; ++kind) {
        screens->showReport(kind);
        settle(900);
        if (window)
            save(window, dir.filePath(QLatin1String(files[kind])));
    }
    // The history at the smallest size: every button's caption whole.
    if (window) {
        atSmallestSize(window, [window, screens, dir] {
            screens->showReport(0);
            settle(900);
            inFront(window, QStringLiteral("document.getElementById('history').scrollIntoView()"));
            save(window, dir.filePath(QStringLiteral("report-history-small.png")));
        });
    }
    if (window)
        window->m_home_Click();
    settle(400);
}

// The interactive questions of the demo's Test B, one of each kind: each with
// an answer given through its page (a drag through the page's own pointer
// handlers, typed boxes, keys), then each in review after the test.
struct ModuleShot {
    qint32 qid;
    const char *name;
    const char *answer; // script run on the question's page
};

const ModuleShot kModuleShots[] = {
    {1103, "dragndrop",
     "(function(){function drag(f,t){var a=document.querySelector(f),b=document.querySelector(t);"
     "var r=a.getBoundingClientRect(),s=b.getBoundingClientRect(),x0=r.left+r.width/2,y0=r.top+r.height/2,"
     "x1=s.left+s.width/2,y1=s.top+s.height/2;function ev(k,e,x,y){e.dispatchEvent(new PointerEvent(k,{bubbles:true,"
     "cancelable:true,pointerId:5,isPrimary:true,button:k==='pointermove'?-1:0,buttons:k==='pointerup'?0:1,"
     "clientX:x,clientY:y}));}ev('pointerdown',a,x0,y0);for(var i=1;i<=6;i++)ev('pointermove',document,"
     "x0+(x1-x0)*i/6,y0+(y1-y0)*i/6);ev('pointerup',document,x1,y1);}"
     "drag('#SM0 .sm-box[key=router]','#SM0 .sm-box[key=layer3]');"
     "drag('#SM0 .sm-box[key=hub]','#SM0 .sm-box[key=layer2]');return true;})()"},
    {1101, "fill",
     "(function(){['192.168.10.64','192.168.10.127','64'].forEach(function(v,i){"
     "document.getElementById('blankbox'+i).value=v;});document.getElementById('blankbox2').focus();return true;})()"},
    {1105, "choose",
     "(function(){['0','1','3','2','7'].forEach(function(id){var o=document.querySelector("
     "'.sm-list-all [data-id=\"'+id+'\"]');if(o){o.focus();o.dispatchEvent(new KeyboardEvent('keydown',"
     "{key:'Enter',bubbles:true,cancelable:true}));}});return true;})()"},
    {1113, "treeview",
     "(function(){function place(t,l){var o=Array.prototype.filter.call(document.querySelectorAll("
     "'.sm-tree-pool .sm-option'),function(e){return e.textContent.trim()===t;})[0];"
     "var n=Array.prototype.filter.call(document.querySelectorAll(\".sm-tree-root:not([data-tree='2']) "
     ".sm-node-label\"),function(e){return e.textContent.trim()===l;})[0];"
     "function enter(e){e.focus();e.dispatchEvent(new KeyboardEvent('keydown',{key:'Enter',bubbles:true,"
     "cancelable:true}));}if(o&&n){enter(o);enter(n.closest('.sm-node-row'));}}"
     "place('HTTP','Application layer');place('TCP','Transport layer');place('IPv4','Internet layer');"
     "return true;})()"},
};

// Moves the test window to the question qid (from the first one).
bool showQuestion(TestScreens *screens, qint32 qid)
{
    clsSession &s = gclsSession();
    screens->moverecord(QStringLiteral("f"));
    for (qint32 i = 0; i < s.sessionAvailableQues && s.qid != qid && !s.isQuesEOF; ++i)
        screens->moverecord(QStringLiteral("n"));
    settle(600);
    return s.qid == qid;
}

void takeModuleScreenshots(QPointer<main_mdi> window, const QDir &dir)
{
    TestScreens *screens = testScreens();
    if (!screens || !window)
        return;
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });
    window->teststart(2);
    settle(900);
    screens->startFromOptions();
    settle(900);
    for (const ModuleShot &shot : kModuleShots) {
        MdiChild *front = window ? window->ActiveForm() : nullptr;
        if (!front || !front->wb1 || !showQuestion(screens, shot.qid))
            continue;
        front->wb1->eval(QString::fromLatin1(shot.answer));
        settle(400);
        save(window, dir.filePath(QStringLiteral("test-module-%1.png").arg(QLatin1String(shot.name))));
    }
    if (!window)
        return;
    screens->result_b_Click();
    settle(1000);
    window->m_result_Click();
    settle(900);
    for (const ModuleShot &shot : kModuleShots) {
        if (!window || !showQuestion(screens, shot.qid))
            continue;
        save(window, dir.filePath(QStringLiteral("test-module-%1-review.png").arg(QLatin1String(shot.name))));
    }
    if (window)
        window->m_home_Click();
    settle(500);
    // Test C's choose list whose order does not count: no sort buttons, and
    // its instruction names none.
    if (window) {
        window->teststart(3);
        settle(900);
        screens->startFromOptions();
        settle(900);
        if (showQuestion(screens, 1106))
            save(window, dir.filePath(QStringLiteral("test-module-choose-anyorder.png")));
        screens->result_b_Click();
        settle(1000);
    }
    if (window)
        window->m_home_Click();
    settle(500);
    platform::setMessageBoxHandler(nullptr);
}

// The case-study viewer on the demo: the short-form tabs with a sub-section
// chosen, the tagged form (the whole case study and a tab with the captions
// as headings, a sub-section) and its exhibit tab, an exhibit alone; then the
// notes review of the test's result.
void takeCaseStudyScreenshots(QPointer<main_mdi> window, const QDir &dir)
{
    TestScreens *screens = testScreens();
    if (!screens || !window)
        return;
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });
    QList<qint32> ids{1046, 1050, 1004, 1001, 1002, 0};
    if (gclsSession().createtestnew(0, gclsPaper().paperID, 90, 700, ids, 1, nullptr, 0, 0, 0, 0, 0) == 0)
        return;
    screens->openTestOnCurrentSession();
    settle(900);
    // Shows the viewer of the question in front on a tab (and sub-section).
    auto shoot = [&window, &dir](int tab, int section, const char *file) {
        if (!window)
            return;
        window->runMenuCommand(QStringLiteral("m_exhibit"));
        settle(700);
        QWidget *viewer = window ? window->forms().find(QStringLiteral("Case_study")) : nullptr;
        if (!viewer)
            return;
        if (auto *tabs = viewer->findChild<QTabBar *>(QStringLiteral("TabStrip1")); tabs && tabs->isVisible())
            tabs->setCurrentIndex(tab);
        settle(400);
        if (auto *option = viewer->findChild<QAbstractButton *>(QStringLiteral("op%1").arg(section)))
            option->click();
        settle(600);
        save(viewer, dir.filePath(QLatin1String(file)));
    };
    shoot(2, 1, "casestudy-tabs.png");
    shoot(0, 0, "casestudy-all.png");
    screens->moverecord(QStringLiteral("n"));
    settle(600);
    shoot(0, 0, "casestudy-tagged-all.png");
    shoot(2, 0, "casestudy-tagged-tab.png");
    shoot(2, 2, "casestudy-tagged.png");
    shoot(4, 0, "casestudy-exhibit-tab.png");
    screens->moverecord(QStringLiteral("n"));
    settle(600);
    shoot(0, 0, "casestudy-exhibit.png");
    if (!window)
        return;
    screens->moverecord(QStringLiteral("n"));
    screens->moverecord(QStringLiteral("n"));
    settle(500);
    screens->result_b_Click();
    settle(1000);
    if (!window)
        return;
    inFront(window, QStringLiteral("document.getElementById('actionList').value='notesreview';"));
    clickInFront(window, QStringLiteral("button[func=action]"));
    settle(900);
    save(window, dir.filePath(QStringLiteral("test-notesreview.png")));
    // Back to the result: its own toolbar.
    clickInFront(window, QStringLiteral("main > .actions button[func=startnotes]"));
    settle(900);
    save(window, dir.filePath(QStringLiteral("test-notesreview-back.png")));
    if (window)
        window->m_home_Click();
    settle(500);
    // Test C's choose list whose order does not count: no sort buttons, and
    // its instruction names none.
    if (window) {
        window->teststart(3);
        settle(900);
        screens->startFromOptions();
        settle(900);
        if (showQuestion(screens, 1106))
            save(window, dir.filePath(QStringLiteral("test-module-choose-anyorder.png")));
        screens->result_b_Click();
        settle(1000);
    }
    if (window)
        window->m_home_Click();
    settle(500);
    platform::setMessageBoxHandler(nullptr);
}

void runScreenshots(QPointer<main_mdi> window, const QDir &dir);

} // namespace

void takeScreenshots(main_mdi *mainWindow, const QString &folder)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    QPointer<main_mdi> window(mainWindow);

    // The pictures are taken from the event loop itself: a page written
    // while the browser control waits for another would only be shown once
    // that wait is over.
    QTimer::singleShot(0, [window, dir] { wb::deferWhileBusy([window, dir] { runScreenshots(window, dir); }); });
}

namespace {

void runScreenshots(QPointer<main_mdi> window, const QDir &dir)
{
    {
        settle(700);
        if (window && window->splashWindow() && window->splashWindow()->isVisible())
            save(window->splashWindow(), dir.filePath(QStringLiteral("splash.png")));
        // The splash closes on its own after two ticks.
        QElapsedTimer wait;
        wait.start();
        while (hooks::isSplashLoaded() && wait.elapsed() < 10000)
            settle(100);
        settle(800);
        if (!window)
            return;
        window->raise();
        window->activateWindow();
        settle(300);
        // A first start asks for the profile: its dialog (on the package's
        // run), also with its check message, then closed unsaved.
        if (auto *profile = qobject_cast<PageDialog *>(window->forms().find(QStringLiteral("frm_register_guest")))) {
            QPointer<PageDialog> guard(profile);
            settle(600);
            if (guard) {
                guard->raise();
                guard->activateWindow();
            }
            settle(300);
            if (guard && gclsPaper().isConnected) {
                save(profile, dir.filePath(QStringLiteral("profile.png")));
                profile->wb1->setValue(QStringLiteral("name"), QStringLiteral("Ann Lee"));
                profile->wb1->setValue(QStringLiteral("email"), QStringLiteral("ann at example"));
                Q_EMIT profile->wb1->Click(QStringLiteral("register"), PageElement(), PageElement());
                settle(800);
                if (guard) {
                    guard->raise();
                    settle(200);
                    save(guard, dir.filePath(QStringLiteral("profile-invalid.png")));
                }
            }
            if (guard)
                guard->unloadMe();
            settle(300);
        }
        if (!window)
            return;
        if (!gclsPaper().isConnected) {
            // A run without a package: the page that leads to one.
            window->m_home_Click();
            settle(1200);
            save(window, dir.filePath(QStringLiteral("nopackage.png")));
            platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });
            window->close();
            QCoreApplication::quit();
            return;
        }
        // The start page, once the site's news and banners have arrived.
        settle(2500);
        save(window, dir.filePath(QStringLiteral("main.png")));
        saveScreen(window, dir.filePath(QStringLiteral("screen.png")));
        // Its share links, opened.
        inFront(window, QStringLiteral("var s=document.querySelector('details.share');"
                                       "if(s){s.open=true;s.scrollIntoView({block:'center'});}"));
        save(window, dir.filePath(QStringLiteral("main-share.png")));
        inFront(window, QStringLiteral("var s=document.querySelector('details.share');if(s)s.open=false;"
                                       "window.scrollTo(0,0);"));

        window->m_selectpaper_Click();
        settle(1500);
        save(window, dir.filePath(QStringLiteral("catalog.png")));
        window->m_home_Click();
        settle(500);
        // Opened again: its page in the browser control the first one kept.
        window->m_selectpaper_Click();
        settle(1000);
        save(window, dir.filePath(QStringLiteral("catalog-again.png")));
        // A vendor chosen: its certifications under it; one of them chosen:
        // the list headed by its name.
        clickInFront(window, QStringLiteral("[func=category][code^='1Interlink']"));
        settle(800);
        save(window, dir.filePath(QStringLiteral("catalog-vendor.png")));
        clickInFront(window, QStringLiteral("[func=category][code^='2Interlink'][code$='Security Associate']"));
        settle(800);
        save(window, dir.filePath(QStringLiteral("catalog-certification.png")));
        window->m_home_Click();
        settle(500);
        // The package's rating as stored, in the start page built again.
        gclsVoting().setMyVote(gclsPaper().Drillpack_Code, QStringLiteral("pkt"), QStringLiteral("4"));
        if (catalogScreens())
            catalogScreens()->loadcover();
        settle(1200);
        save(window, dir.filePath(QStringLiteral("main-rating.png")));

        // A modal dialog once it is up and its page has painted: a busy
        // machine may take longer than any fixed wait to load its page.
        const auto shootDialog = [dir](const QString &file) {
            auto *poll = new QTimer;
            QObject::connect(poll, &QTimer::timeout, [poll, dir, file] {
                QWidget *dialog = QApplication::activeModalWidget();
                if (!dialog || !dialog->isVisible())
                    return;
                poll->stop();
                poll->deleteLater();
                settle(800);
                save(dialog, dir.filePath(file));
                dialog->close();
            });
            poll->start(100);
        };
        shootDialog(QStringLiteral("about.png"));
        window->m_about_Click();
        settle(300);

        // The preferences and the share settings, each as it opens.
        shootDialog(QStringLiteral("preferences.png"));
        if (window)
            window->m_options_Click();
        settle(300);
        shootDialog(QStringLiteral("sharesettings.png"));
        if (window)
            window->showSocialSettings();
        settle(300);

        // The annotation dialogs on the demo's first note.
        const QString note = QStringLiteral("2001");
        const QString kind = QStringLiteral("snt");
        gclsVoting().setTags(note, kind, QStringLiteral("subnetting, exam tips"));
        shootDialog(QStringLiteral("dialog-tags.png"));
        if (window)
            (new tags(window))->showTags(note, kind);
        settle(300);
        myCommentText() = QStringLiteral("Remember: a /26 leaves 62 hosts per subnet.");
        shootDialog(QStringLiteral("dialog-mycomment.png"));
        if (window)
            (new mycomment(window))->showComment();
        settle(300);
        shootDialog(QStringLiteral("dialog-feedback.png"));
        if (window)
            (new myfeedback(window))->showFeedback(note, kind);
        settle(300);
        shootDialog(QStringLiteral("dialog-discussion.png"));
        if (window)
            (new myparlwise(window))->showParlwise(note, kind);
        settle(300);
        // An entry that does not reach the site stays in the dialog.
        QTimer::singleShot(1500, [dir] {
            auto *dialog = qobject_cast<PageDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->wb1)
                return;
            QPointer<PageDialog> guard(dialog);
            const QString site = siteURL();
            siteURL() = buildsettings::defaultSiteURL();
            dialog->wb1->setValue(PageRef(QStringLiteral("tb")), QStringLiteral("Is a /26 mask right here?"));
            const std::shared_ptr<bool> told =
                shootNextMessage(dir.filePath(QStringLiteral("dialog-discussion-notsent.png")));
            clickCommand(dialog->wb1, QStringLiteral("#post"));
            settleUntil(told);
            siteURL() = site;
            if (guard) {
                settle(300);
                save(guard, dir.filePath(QStringLiteral("dialog-discussion-kept.png")));
                guard->close();
            }
        });
        if (window)
            (new myparlwise(window))->showParlwise(note, kind);
        settle(300);

        // The Create a Test dialog with the package's first chapters in its pool.
        QTimer::singleShot(1000, [dir] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            if (auto *chapters = dialog->findChild<QTreeView *>(QStringLiteral("lv_chapter"))) {
                const int rows = chapters->model()->rowCount();
                for (int r = 0; r < qMin(rows, 3); ++r)
                    chapters->selectionModel()->select(chapters->model()->index(r, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            if (auto *add = dialog->findChild<QPushButton *>(QStringLiteral("Command1")))
                add->click();
            settle(300);
            save(dialog, dir.filePath(QStringLiteral("createatest.png")));
            // The history tab, and a setting that the red line refuses.
            if (auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("TabStrip1")))
                tabs->setCurrentIndex(1);
            if (auto *count = dialog->findChild<QLineEdit *>(QStringLiteral("tot_ques")))
                count->setText(QStringLiteral("0"));
            if (auto *generate = dialog->findChild<QPushButton *>(QStringLiteral("ok")))
                generate->click();
            settle(300);
            save(dialog, dir.filePath(QStringLiteral("createatest-history.png")));
            dialog->close();
        });
        if (window)
            window->runMenuCommand(QStringLiteral("m_ramdomtest"));
        settle(300);

        if (!window)
            return;
        takeTestScreenshots(window, dir);
        if (window)
            takeModuleScreenshots(window, dir);
        if (window)
            takeCaseStudyScreenshots(window, dir);
        if (window)
            takeReportScreenshots(window, dir);

        if (!window)
            return;
        // The diagnostic window after a run on the open package.
        QTimer::singleShot(800, [dir] {
            QWidget *tool = QApplication::activeModalWidget();
            if (!tool || tool->objectName() != QLatin1String("diagnose"))
                return;
            if (auto *run = tool->findChild<QAbstractButton *>(QStringLiteral("cb_diagnose")))
                run->click();
            settle(500);
            save(tool, dir.filePath(QStringLiteral("diagnose.png")));
            tool->close();
        });
        window->runMenuCommand(QStringLiteral("m_diagnose"));
        settle(300);

        if (!window)
            return;
        takeStudyScreenshots(window, dir);
        if (window)
            takeReviewScreenshots(window, dir);

        if (!window)
            return;
        window->showExitPage();
        settle(800);
        save(window, dir.filePath(QStringLiteral("exit.png")));

        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });
        // The download manager while it fetches the package's update (the
        // loopback site sends it slowly); closing it stops the transfer.
        window->m_home_Click();
        settle(300);
        QTimer::singleShot(3500, [window, dir] {
            QWidget *dialog = window ? window->findChild<QWidget *>(QStringLiteral("downloadManager")) : nullptr;
            if (!dialog)
                return;
            save(dialog, dir.filePath(QStringLiteral("downloadmanager.png")));
            dialog->close();
        });
        window->updateDrillpack();
        settle(300);
        if (!window)
            return;

        // A package the site does not have: the dialog says so.
        QTimer::singleShot(3500, [dir] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != QLatin1String("downloadManager"))
                return;
            save(dialog, dir.filePath(QStringLiteral("downloadmanager-notoffered.png")));
            dialog->close();
        });
        if (catalogScreens())
            catalogScreens()->showDownloadManager(QStringLiteral("CL130"), QStringLiteral("dp"));
        settle(300);
        if (!window)
            return;

        // With the site elsewhere the development key vouches for nothing:
        // Start Download fetches nothing and says why.
        const QString elsewhere = QStringLiteral("https://www.quizmill.example/");
        if (!isKeyTrustedFor(trustedUpdateKey(), QUrl(elsewhere))) {
            const QString loopbackSite = siteURL();
            siteURL() = elsewhere;
            QTimer::singleShot(1500, [dir] {
                // The first dialog may linger hidden until its deletion.
                QWidget *dialog = QApplication::activeModalWidget();
                if (!dialog || dialog->objectName() != QLatin1String("downloadManager"))
                    return;
                if (auto *page = dialog->findChild<wb *>(QStringLiteral("wb1")))
                    page->exec(QStringLiteral("document.getElementById('cb_download').click();"));
                settle(800);
                save(dialog, dir.filePath(QStringLiteral("downloadmanager-refused.png")));
                dialog->close();
            });
            window->updateDrillpack();
            settle(300);
            siteURL() = loopbackSite;
            if (!window)
                return;
        }

        window->shouldexit = true;
        window->close();
        QCoreApplication::quit();
    }
}

} // namespace

