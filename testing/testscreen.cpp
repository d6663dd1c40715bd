#include "testing/testscreen.h"

#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/notemarkup.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/random.h"
#include "core/utility.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "sessions/testclock.h"
#include "sessions/testkeys.h"
#include "sessions/testpages.h"
#include "shell/annotationdialogs.h"
#include "shell/clsmenu.h"
#include "shell/communityposts.h"
#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/notepopup.h"
#include "shell/pagedialog.h"
#include "shell/shellstate.h"
#include "shell/shortcuthelp.h"
#include "testing/clockhold.h"
#include "testing/frm_moretime.h"
#include "testing/pausefrm.h"
#include "testing/testwindows.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace {

// One statement of a page update, kept from stopping the ones after it.
// The time left as the page shows it beside the question number.
QString timeLeftText(const clsSession &s, const QDateTime &now)
{
    const qint64 left = qint64(s.sessionTotalTime) * 60 - secondsBetween(s.testStartTime, now);
    return formatSeconds(qint32(qBound<qint64>(0, left, qint64(2147483647))));
}

// A page attribute as a whole number; 0 when it is missing or not one.
qint32 attributeNumber(const PageElement &element, const QString &name)
{
    return platform::wholeNumber<qint32>(element.attribute(name)).value_or(0);
}

// The tag line of the page: a text of more than two characters after ": ".
QString tagLine(QString tags)
{
    if (tags.size() > 2)
        tags = QStringLiteral(": ") + tags;
    return escapeUserText(tags);
}

const QString kQuestionItem = QStringLiteral("qus");

bool isSequential(const clsSession &s)
{
    return (s.sessionTestType == -1 || s.sessionTestType == -3) && s.testMode;
}

} // namespace

testscreen::testscreen(main_mdi *owner) : MdiChild(QStringLiteral("testscreen"), QStringLiteral("Test"), owner)
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    quiztimer = new QTimer(this);
    quiztimer->setInterval(1000);
    m_hold = new ClockHold(this);
    // A tick never runs inside a page read or another handler: it waits.
    QPointer<testscreen> self(this);
    connect(Timer1, &QTimer::timeout, this, [self] {
        wb::deferWhileBusy([self] {
            if (self)
                self->clockTick();
        });
    });
    connect(quiztimer, &QTimer::timeout, this, [self] {
        wb::deferWhileBusy([self] {
            if (self && self->quiztimer->isActive() && !self->m_hold->check())
                self->quizTimerTick(true);
        });
    });
}

testscreen::~testscreen()
{
    Form_Unload();
}

// ---- life ----------------------------------------------------------------------

void testscreen::Form_Load()
{
    main_mdi *mainWindow = owner();
    clsSession &s = gclsSession();
    QPointer<testscreen> self(this);
    connect(browser(), &wb::RClick, this, [this] { rbutton(); });
    connect(browser(), &wb::Input, this, [this] { holdModuleAnswer(); });
    if (mainWindow) {
        mainWindow->setToolbarHideAll();
        mainWindow->setToolbarStripVisible(true);
    }
    s.quesStartTime = QDateTime::currentDateTime();
    s.testStartTime = s.quesStartTime;
    if (s.sessionAvailableQues <= 0) {
        gclsMessage().showMessage(1004);
        if (self && mainWindow)
            mainWindow->forms().unload(this);
        return;
    }
    Timer1->start();
    resizeme();
    setMainCaption(sessionCaption());
    showInFront();
    if (!self)
        return;
    showQuestion();
    if (!self)
        return;
    if (mainWindow)
        mainWindow->isTestScreenOpen = true;
    resizeme();
}

void testscreen::Form_Activate()
{
    m_hold->check();
    activationSteps(true);
}

void testscreen::Form_Deactivate() { m_hold->check(); }

// What the menus of the test window depend on besides the question.
QString testscreen::menuStateKey() const
{
    const clsSession &s = gclsSession();
    const clsOptions &o = gclsOptions();
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(s.testMode)
        .arg(s.sessionTestType)
        .arg(s.sessionId)
        .arg(o.learnnow)
        .arg(o.testcomment)
        .arg(o.show_feedbackform)
        .arg(gclsPaper().allowDiscussion)
        .arg(currentScreen());
}

void testscreen::activationSteps(bool whole)
{
    isNotesOpen() = false;
    // From one question to the next the menus of the test stay as they
    // are: only the question's own parts (position, status) change, and
    // the window does not redraw its toolbar for every question.
    const bool menus = whole || m_menuState != menuStateKey();
    {
        // Each control takes its final state once, not every step's.
        clsMenu::Batch batch;
        if (menus)
            gclsMenu().setTestMenu();
        setStatusBar();
        setNavigation();
        if (main_mdi *mainWindow = owner(); mainWindow && menus)
            mainWindow->disableCommandsWithoutScreen();
    }
    if (menus) {
        m_menuState = menuStateKey();
        if (main_mdi *mainWindow = owner())
            mainWindow->setToolbarSize();
    }
    if (whole && wb1) {
        wb1->setfocus();
        wb1->focusElement(QStringLiteral("tb"));
    }
}

void testscreen::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    MdiChild::closeEvent(event);
}

void testscreen::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Timer1->stop();
    quiztimer->stop();
    if (main_mdi *mainWindow = owner())
        mainWindow->isTestScreenOpen = false;
    currentScreen().clear();
}

// ---- the question page -------------------------------------------------------------

void testscreen::showQuestion()
{
    clsSession &s = gclsSession();
    clsMenu &menu = gclsMenu();
    QPointer<testscreen> self(this);
    activationSteps(false);
    isShowingReview = false;
    if (!s.isQuesInReview()) {
        // Learn mode lasts one question.
        menu.buttoncaption(QStringLiteral("learnnow"), QStringLiteral("Learn"));
        menu.buttontooltip(QStringLiteral("learnnow"), QStringLiteral("Learn Now"));
        menu.menucaption(QStringLiteral("m_learnnow"), QStringLiteral("&Learn"));
    }
    if (s.isQuesEOF) {
        endOfQuestions();
        return;
    }
    {
        clsMenu::Batch batch;
        setNavigation();
        menu.setExhibitMenu(!s.figure.isEmpty() || s.caseID > 0);
        if (main_mdi *mainWindow = owner())
            mainWindow->disableCommandsWithoutScreen();
    }

    const QString page = s.getQuestionHTML(QStringLiteral("questions.html"));
    const bool inReview = s.isQuesInReview();

    // The page's state, set by a script at its end: it is in place when the
    // page shows, and every part stands on its own, so a missing element
    // skips only its own step.
    QStringList script{resultCaptionScript(inReview)};
    if (s.moduleType == 3)
        script << wbjs::statement(QStringLiteral("showAnsSIM(%1,'spm');")
                                       .arg(wbjs::string(s.smAnsXML.isEmpty() ? QStringLiteral("d") : QStringLiteral("u"))));
    if (!inReview && s.moduleType >= 1)
        script << wbjs::statement(QStringLiteral("tot=%1;").arg(wbjs::string(s.Answers.userAns)));
    if (gclsOptions().show_rating != 0)
        script << wbjs::statement(QStringLiteral("setRating(%1);").arg(wbjs::string(s.myvote)));
    script << wbjs::setChecked(QStringLiteral("bookmark"), s.sesQuesBookmark != 0);
    const bool quizRunning = s.sessionTestType == -3 && s.testMode;
    script << wbjs::setStyle(QStringLiteral("Timer"), QStringLiteral("display"), quizRunning ? QString() : QStringLiteral("none"));
    script << wbjs::setInner(QStringLiteral("taglist"), tagLine(gclsVoting().getTags(itemId(), kQuestionItem)));
    if (s.testMode)
        script << wbjs::setInner(QStringLiteral("timeleft"), timeLeftText(s, QDateTime::currentDateTime()));
    // After the test the same button leads back to the result. Its own
    // attributes stay as written (its command is known by them); the page
    // styles it by the body's class.
    if (!s.testMode)
        script << wbjs::setInner(QStringLiteral("endtest"), QStringLiteral("Show result"));
    script << wbjs::statement(QStringLiteral("document.body.classList.toggle('test-over',%1);")
                                  .arg(s.testMode ? QStringLiteral("false") : QStringLiteral("true")));
    // Keys go to the new page.
    script << wbjs::statement(QStringLiteral("(function(t){if(t)t.focus();})(document.getElementById('tb'));"));
    browser()->setdocument(page, script.join(QString()));
    if (!self)
        return;
    m_questionPage = wb1->documentIdentity();
    m_questionQid = s.qid;
    m_pageGoneQid = questionPageGone() ? s.qid : 0;

    setStatusBar();
    if (quizRunning)
        quiztimer->start();
    s.quesStartTime = QDateTime::currentDateTime();
    // The discussion of a question in review comes later, through setparlwise.
    if (inReview && gclsOptions().show_parlwise != 0 && gclsPaper().allowDiscussion) {
        if (main_mdi *mainWindow = owner())
            mainWindow->parlwise(QStringLiteral("get"), itemId(), kQuestionItem, QString(), QString());
    }
}

// The user asked for the next or the last question while on the last one.
void testscreen::endOfQuestions()
{
    clsSession &s = gclsSession();
    main_mdi *mainWindow = owner();
    if (s.testMode && s.sessionTestType != -1 && s.sessionTestType != -3) {
        s.isQuesEOF = false;
        if (mainWindow)
            mainWindow->m_itemreview_Click();
        return;
    }
    if (s.testMode) {
        if (ask(1001) != platform::IDYES)
            return;
    }
    s.isQuesEOF = false;
    currentScreen() = QStringLiteral("review");
    if (mainWindow)
        mainWindow->m_result_Click();
}

void testscreen::setStatusBar()
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    const clsSession &s = gclsSession();
    const qint64 p = qint64(qMax<qint32>(s.absolutePosition, 0)) + 1;
    QString text;
    if (s.sessionTestType == -5 && currentScreen() == QLatin1String("test")) {
        // A fixed-time test tells how far the user has got, not its size.
        text = p >= s.maxrecshown ? QStringLiteral("Question: %1").arg(p)
                                  : QStringLiteral("Question: %1 of %2").arg(p).arg(s.maxrecshown);
    } else {
        text = QStringLiteral("Question: %1 of %2").arg(p).arg(s.sessionAvailableQues);
    }
    mainWindow->setStatusText(1, text);
    mainWindow->setStatusText(4, QStringLiteral("Question ID:") + QString::number(s.qid));
    // The screen before (the notes' related questions) leaves nothing here.
    if (s.testMode)
        mainWindow->setStatusText(5, timeRemainingText(secondsBetween(s.testStartTime, QDateTime::currentDateTime()),
                                                       s.sessionTotalTime));
}

void testscreen::setNavigation()
{
    const clsSession &s = gclsSession();
    clsMenu &menu = gclsMenu();
    if (isSequential(s))
        menu.setNavigationMenu(-2);
    else if (s.isQuesFirst)
        menu.setNavigationMenu(-1);
    else
        menu.setNavigationMenu(2);
    // Next stays on at the last question: asking for one more ends the questions.
    if (s.sessionTestType == -5 && currentScreen() == QLatin1String("test")) {
        menu.menuenable(QStringLiteral("m_last"), false);
        menu.buttonenable(QStringLiteral("last"), false);
    }
}

void testscreen::setResultCaption(bool isReview)
{
    if (wb1)
        wb1->exec(resultCaptionScript(isReview));
}

QString testscreen::resultCaptionScript(bool isReview) const
{
    const clsSession &s = gclsSession();
    QString script = wbjs::setInner(QStringLiteral("qresult"), QString());
    if (!isReview)
        return script;
    QString text = escapeUserText(s.isCorrectStr);
    QString colour = QStringLiteral("#33F");
    if (fieldNumber(s.sesQuesResult).value_or(0) == 0) {
        colour = QStringLiteral("#F33");
    } else if (s.Answers.anstotal == 1 && s.Answers.moduleumarks != s.Answers.modulemarks) {
        text = QStringLiteral("<nobr>") + text + u' ' + escapeUserText(s.Answers.ansString) + QStringLiteral("</nobr>");
        colour = QStringLiteral("#C0C");
    }
    return script + wbjs::setInner(QStringLiteral("qresult"), text) + wbjs::setStyle(QStringLiteral("qresult"), QStringLiteral("color"), colour);
}

// ---- moving and answering ----------------------------------------------------------

void testscreen::moverecord(const QString &v)
{
    clsSession &s = gclsSession();
    QPointer<testscreen> self(this);
    if (!v.isEmpty() && s.sessionTestType == -3 && s.testMode && s.isQuesEOF) {
        // The user stayed on the last question (No to the end of the
        // questions): its time is over, and moving on asks again.
        endOfQuestions();
        return;
    }
    if (!v.isEmpty() && s.sessionTestType == -3 && s.testMode && s.QuesReview) {
        // A quiz showing the answer: the wait counts as over.
        s.quesElapseTime = s.quesTimeLeft;
        if (s.eachQTime > 0)
            quizTimerTick(true);
        return;
    }
    if (!v.isEmpty()) {
        if (s.moduleType > 0)
            saveAns();
        if (!self)
            return;
        if (s.testMode)
            s.QuesReview = false;
    }
    // The viewer shows the question being left.
    unloadCaseStudy(owner());
    s.navigateQuestion(v);
    showQuestion();
}

bool testscreen::questionPageShown() const
{
    const quint64 shown = wb1 ? wb1->shownIdentity() : 0;
    return shown != 0 && shown == m_questionPage;
}

void testscreen::saveAns()
{
    if (!wb1)
        return;
    QPointer<testscreen> self(this);
    storePageAnswer();
    clsSession &s = gclsSession();
    if (self && s.sessionTestType == -3) {
        // In a quiz every saved answer ends the question's time.
        s.quesElapseTime = s.quesTimeLeft;
        quizTimerTick(false);
    }
}

void testscreen::storePageAnswer()
{
    clsSession &s = gclsSession();
    if (!wb1)
        return;
    QPointer<testscreen> self(this);
    // Only a running test takes answers, and only for the question whose
    // page this is: once the session has moved (the end of the test walks
    // it to the first question) the page left holds none of that question.
    const auto open = [this, &s] {
        return s.testMode && !s.QuesReview && !isShowingReview && s.qid == m_questionQid;
    };
    // The answer is read from the question's own page only, while it is up
    // and answering: any other page in its place (the item-review list, ours
    // for a page that stopped or closed) holds none, and reading one would
    // take the stored answer back. What was read counts only when the page
    // was still that one afterwards.
    if (open() && questionPageShown()) {
        // An interactive question's module reads its answer from the page
        // first; afterwards "tot" holds the raw marks it earned.
        QString xml;
        bool placed = true;
        if (s.moduleType > 0) {
            xml = s.getANSXML(s.moduleType, *wb1);
            if (!self)
                return;
            placed = !isBlank(xml);
        }
        const QString tot = placed ? wb1->global(QStringLiteral("tot")).toString() : QString();
        if (!self)
            return;
        if (open() && questionPageShown()) {
            // Read on leaving, the page's answer is the last word.
            m_held = HeldAnswer();
            storeAnswer(xml, tot, placed);
        }
    }
    // The page went before the user left it (or as it was read): what they
    // gave there stays.
    if (open() && !questionPageShown())
        storeHeldAnswer();
}

void testscreen::storeAnswer(const QString &xml, const QString &tot, bool placed)
{
    clsSession &s = gclsSession();
    // Nothing placed or filled in: no answer, and one stored before goes.
    if (!placed) {
        s.takeBackAnswer();
        return;
    }
    const bool onlyZeros = tot.size() > 2 && tot.size() <= 16 && tot == QString(tot.size(), u'0');
    // Nothing chosen and nothing stored before: nothing to store. A
    // stored answer whose options were all unticked is cleared.
    if (onlyZeros && !s.hasStoredAnswer())
        return;
    s.saveAns(tot, xml);
}

bool testscreen::questionPageGone() const
{
    return wb1 && m_questionPage != 0 && wb1->documentIdentity() == m_questionPage && !questionPageShown();
}

void testscreen::storeHeldAnswer()
{
    if (m_held.page == 0 || m_held.page != m_questionPage || !questionPageGone())
        return;
    const HeldAnswer held = std::exchange(m_held, HeldAnswer());
    storeAnswer(held.xml, held.tot, !isBlank(held.xml));
}

void testscreen::holdModuleAnswer()
{
    clsSession &s = gclsSession();
    if (s.moduleType <= 0 || s.isQuesInReview() || isShowingReview || !questionPageShown())
        return;
    QPointer<testscreen> self(this);
    const quint64 page = m_questionPage;
    // Read as on leaving, by the module that rendered the page.
    const QString xml = s.getANSXML(s.moduleType, *wb1);
    if (!self)
        return;
    const bool placed = !isBlank(xml);
    const QString tot = placed ? wb1->global(QStringLiteral("tot")).toString() : QString();
    if (!self || !questionPageShown() || m_questionPage != page)
        return;
    m_held = HeldAnswer{page, xml, tot};
}

void testscreen::saveModuleAnswer()
{
    // An interactive question's answer is read from its page when the user
    // leaves it (until then it is only held); ending the test (or its time)
    // leaves it too.
    if (gclsSession().moduleType > 0 && gclsSession().testMode && !isShowingReview)
        storePageAnswer();
}

void testscreen::mark_Click()
{
    clsSession &s = gclsSession();
    if (!wb1)
        return;
    const bool marked = wb1->checked(QStringLiteral("bookmark"));
    gclsVoting().setBookMark(QString::number(s.qid), QStringLiteral("qus"),
                             marked ? QStringLiteral("True") : QStringLiteral("False"));
    s.Addmark(marked ? -1 : 0);
}

void testscreen::learnnow()
{
    clsSession &s = gclsSession();
    s.QuesReview = gclsMenu().toggleLearnMode();
    if (s.QuesReview && s.moduleType > 0) {
        // The arrangement in the page is kept before the answer shows.
        s.QuesReview = false;
        saveAns();
        s.QuesReview = true;
    }
    s.isQuesEOF = false;
    moverecord(QString());
}

// ---- clocks ------------------------------------------------------------------------------

void testscreen::clockTick()
{
    // A message shown by a tick runs its own event loop; the ticks meanwhile
    // hold, and must not show it again.
    if (m_inClockTick || m_unloaded || m_hold->check())
        return;
    QScopedValueRollback<bool> busy(m_inClockTick, true);
    QPointer<testscreen> self(this);
    clsSession &s = gclsSession();
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 elapsed = secondsBetween(s.testStartTime, now);
    if (!s.isQuesInReview()) {
        s.testElapseTime = qint32(qMin<qint64>(elapsed, 2147483647));
        if (isTestTimeOver(elapsed, s.sessionTotalTime)) {
            saveModuleAnswer();
            if (!self)
                return;
            if (s.sessionTestType == -5) {
                const bool goesOn = offerMoreTime(elapsed);
                if (!self || goesOn)
                    return;
                // The questions not reached are cut.
                s.removeExtraQues();
            } else {
                ask(1002, QStringLiteral("Time Over"));
                if (!self)
                    return;
            }
            currentScreen() = QStringLiteral("temp");
            result_b_Click();
            if (!self)
                return;
        }
    }
    // The time left runs on while a question shows its answer (learn mode,
    // a quiz's answer): shown as it is, though not checked until the
    // question is back in its test state.
    if (s.testMode) {
        if (main_mdi *mainWindow = owner())
            mainWindow->setStatusText(5, timeRemainingText(elapsed, s.sessionTotalTime));
        if (wb1)
            wb1->exec(wbjs::setInner(QStringLiteral("timeleft"), timeLeftText(s, now)));
    }
    s.quesElapseTime = qint32(qMin<qint64>(secondsBetween(s.quesStartTime, now), 2147483647));
    const qint64 left = qint64(s.quesTimeLeft) - s.quesElapseTime;
    if (left >= 1 && wb1)
        wb1->exec(wbjs::setInner(QStringLiteral("Timer"), QString::number(left) + QStringLiteral(" Seconds")));
}

bool testscreen::offerMoreTime(qint64 elapsed)
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return false;
    {
        ClockHold::Scope hold(m_hold);
        PageDialog::showModal(new frm_moretime(mainWindow, Timer1));
    }
    // The elapsed time measured before the dialog, against the total as it
    // now stands: the time the dialog was open does not count.
    return elapsed < qint64(gclsSession().sessionTotalTime) * 60;
}

void testscreen::pause()
{
    main_mdi *mainWindow = owner();
    if (!mainWindow || m_paused || m_unloaded)
        return;
    QScopedValueRollback<bool> paused(m_paused, true);
    QPointer<testscreen> self(this);
    if (QWidget *exhibit = mainWindow->forms().find(QStringLiteral("Case_study")))
        mainWindow->forms().unload(exhibit);
    // A quiz's timer stops for the pause and runs again after it, unless it
    // had stopped already (the last question kept after the end was refused).
    const bool quiz = gclsSession().sessionTestType == -3 && quiztimer->isActive();
    if (quiz)
        quiztimer->stop();
    {
        ClockHold::Scope hold(m_hold);
        PageDialog::showModal(new pausefrm(mainWindow, Timer1));
    }
    if (self && quiz && !m_unloaded)
        quiztimer->start();
}

qint16 testscreen::ask(qint32 message, const QString &title)
{
    // While the message is up its event loop runs the timers: the clocks
    // hold, so no tick shows a second message or moves the question, and
    // the time the user reads it does not count.
    ClockHold::Scope hold(m_hold);
    return gclsMessage().showMessage(message, title);
}

void testscreen::quizTimerTick(bool fromTimer)
{
    clsSession &s = gclsSession();
    QPointer<testscreen> self(this);
    switch (quizStep(s, fromTimer)) {
    case QuizStep::Ignore:
    case QuizStep::Wait:
        return;
    case QuizStep::StopTimer:
        quiztimer->stop();
        return;
    case QuizStep::Hold:
        break;
    case QuizStep::ShowAnswer:
        quiztimer->stop();
        s.QuesReview = true;
        moverecord(QString());
        s.quesTimeLeft = s.waittime;
        break;
    case QuizStep::NextQuestion: {
        quiztimer->stop();
        const bool answerShown = s.QuesReview;
        s.QuesReview = false;
        moverecord(QStringLiteral("n"));
        if (!self)
            return;
        if (s.isQuesEOF && s.testMode) {
            // No to the end of the questions: the last question stays as it
            // was shown, its time over. No new countdown starts for it.
            s.QuesReview = answerShown;
            s.quesTimeLeft = 0;
            if (wb1)
                wb1->exec(wbjs::setStyle(QStringLiteral("Timer"), QStringLiteral("display"), QStringLiteral("none")));
            return;
        }
        s.quesTimeLeft = s.eachQTime;
        break;
    }
    }
    if (self && !m_unloaded)
        quiztimer->start();
}

// ---- item review and the end of the test ------------------------------------------------

void testscreen::showItemReview()
{
    clsSession &s = gclsSession();
    QPointer<testscreen> self(this);
    const bool noReview = s.sessionTestType == -3 || s.sessionTestType == -1;
    // The answer of the page being left goes to its own question first:
    // the list takes the page's place, and ending walks the session.
    storePageAnswer();
    if (!self)
        return;
    if (noReview || isShowingReview) {
        // Ended, the result is in front and nothing of the test is set
        // again; refused, the list is built again (a quiz keeps its question).
        if (endTest() || !self || noReview)
            return;
    } else {
        // A page given up stays so behind the list.
        if (questionPageGone())
            m_pageGoneQid = s.qid;
        isShowingReview = true;
    }
    writeItemReview();
}

void testscreen::writeItemReview()
{
    clsSession &s = gclsSession();
    QPointer<testscreen> self(this);
    browser()->setdocument(getItemReviewHTML(s));
    if (!self)
        return;
    m_menuState.clear();
    clsMenu &menu = gclsMenu();
    menu.setNavigationMenu(2);
    menu.setFeedbackMenu(false);
    menu.setTagMenu(false);
    menu.setParlwiseMenu(false);
    menu.setItemReviewMenu(false);
    menu.buttonvisible(QStringLiteral("result"), true);
    menu.buttonvisible(QStringLiteral("close"), !isShowingReview);
    if (main_mdi *mainWindow = owner())
        mainWindow->setToolbarSize();
}

void testscreen::buildPageAgain()
{
    if (isShowingReview) {
        writeItemReview();
        return;
    }
    // The page comes back with the answer stored: first what the user gave
    // on the page that closed.
    if (!gclsSession().isQuesInReview())
        storeHeldAnswer();
    showQuestion();
}

void testscreen::review_Click(qint32 qid)
{
    gclsSession().moveselected(qid);
    moverecord(QString());
}

void testscreen::result_b_Click()
{
    endTest();
}

bool testscreen::endTest()
{
    clsSession &s = gclsSession();
    QPointer<testscreen> self(this);
    if (currentScreen() == QLatin1String("test")) {
        if (ask(1015, QStringLiteral("End Test")) != platform::IDYES)
            return false;
        if (!self)
            return true;
        saveModuleAnswer();
        if (!self)
            return true;
        // Every question shown stays; those never reached go.
        s.removeExtraQues();
    }
    if (questionPageGone() || m_pageGoneQid == s.qid) {
        // The question's page was given up (or closed), here or before the
        // item review took its place: it is not written again only to be
        // hidden, nor waited for a second time.
        unloadCaseStudy(owner());
        s.navigateQuestion(QString());
    } else {
        moverecord(QString());
    }
    if (!self)
        return true;
    currentScreen() = QStringLiteral("review");
    s.testMode = false;
    quiztimer->stop();
    hide();
    openResultWindow(owner());
    return true;
}

void testscreen::showShortHelp()
{
    ClockHold::RunBehind runs(m_hold);
    if (owner())
        PageDialog::showModal(new shortcuthelp(owner()));
}

void testscreen::rbutton()
{
    if (main_mdi *mainWindow = owner()) {
        if (QMenu *items = mainWindow->menus().topMenu(QStringLiteral("m_page")))
            items->popup(QCursor::pos());
    }
}

// ---- page events --------------------------------------------------------------------------

void testscreen::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("result")) {
        result_b_Click();
    } else if (funcName == QLatin1String("bookmark")) {
        mark_Click();
    } else if (funcName == QLatin1String("testform")) {
        saveAns();
    } else if (funcName == QLatin1String("caselink")) {
        runItem("m_exhibit");
    } else if (funcName == QLatin1String("questionreview")) {
        review_Click(attributeNumber(objWithFunc, QStringLiteral("qid")));
    } else if (funcName == QLatin1String("tag") || funcName == QLatin1String("btntags")) {
        setTags();
    } else if (funcName == QLatin1String("feedback")) {
        showFeedback();
    } else if (funcName == QLatin1String("vote")) {
        voting(objWithFunc);
    } else if (funcName == QLatin1String("btnparlwisesubmit")) {
        parlwisesubmit();
    } else if (funcName == QLatin1String("questioncontent") || funcName == QLatin1String("studynotescontent")) {
        // A note with an exercise in the question's text sends the notes' name.
        callAction();
    } else {
        MdiChild::wb1_Click(funcName, objWithFunc, srcObj);
    }
}

void testscreen::wb1_KeyDown(qint32 keycode, const PageElement &srcObj)
{
    if (keycode == 27) {
        showItemReview();
        return;
    }
    // The single keys are the page's own; with Ctrl, and the function keys,
    // are the main window's shortcuts, as are keys typed in a text field.
    const PageEvent *event = wb::eventInDelivery();
    const bool ctrl = event && event->ctrlKey;
    const bool functionKey = keycode >= 112 && keycode <= 123;
    if (!ctrl && !functionKey && !srcObj.takesTyping()) {
        shortcut(keycode);
        return;
    }
    MdiChild::wb1_KeyDown(keycode, srcObj);
}

void testscreen::shortcut(qint32 keycode)
{
    const TestKey key = testKey(keycode, gclsSession().Answers.anstotal);
    if (key.kind == TestKey::Answer) {
        answerKey(key.option);
        return;
    }
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    switch (key.kind) {
    case TestKey::Next:
        mainWindow->m_next_Click();
        break;
    case TestKey::First:
        mainWindow->m_first_Click();
        break;
    case TestKey::Previous:
        mainWindow->m_previous_Click();
        break;
    case TestKey::Last:
        mainWindow->m_last_Click();
        break;
    case TestKey::MyNotes:
        runItem("m_mycomment");
        break;
    case TestKey::Tags:
        runItem("m_tag");
        break;
    case TestKey::KeyboardHelp:
        mainWindow->m_keyboard_Click();
        break;
    case TestKey::Feedback:
        runItem("m_feedback");
        break;
    case TestKey::Discussion:
        runItem("m_parlwise");
        break;
    case TestKey::ItemReview:
        mainWindow->m_itemreview_Click();
        break;
    case TestKey::Exhibit:
        runItem("m_exhibit");
        break;
    case TestKey::Bookmark:
        toggleBookmark();
        break;
    case TestKey::Pause:
        runItem("m_pause");
        break;
    case TestKey::Answer:
    case TestKey::Nothing:
        break;
    }
}

void testscreen::toggleBookmark()
{
    // Only a question page has the box: the item review's list does not.
    QPointer<testscreen> self(this);
    const QVariant marked = wb1 ? wb1->property(QStringLiteral("bookmark"), QStringLiteral("checked")) : QVariant();
    if (!self || !marked.isValid() || marked.isNull())
        return;
    wb1->setChecked(QStringLiteral("bookmark"), !marked.toBool());
    mark_Click();
}

void testscreen::answerKey(qint32 index)
{
    clsSession &s = gclsSession();
    // The answer shows (learn mode, review), or a module takes the answer;
    // the item review's list has no options to tick.
    if (isShowingReview || s.isQuesInReview() || s.moduleType > 0 || !wb1)
        return;
    QPointer<testscreen> self(this);
    const PageRef input = PageRef::formElement(0, index);
    if (s.Answers.CorrectAns > 1)
        wb1->setChecked(input, !wb1->checked(input));
    else
        wb1->setChecked(input, true);
    if (!self)
        return;
    wb1->call(QStringLiteral("uans"), {-1});
    if (self)
        saveAns();
}

void testscreen::runItem(const char *item)
{
    const QString name = QLatin1String(item);
    if (main_mdi *mainWindow = owner(); mainWindow && gclsMenu().ismenuavailable(name))
        mainWindow->runMenuCommand(name);
}

// ---- annotations and the note pop-up ------------------------------------------------------

QString testscreen::itemId() const
{
    return QString::number(gclsSession().qid);
}

void testscreen::setTags()
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    const QString id = itemId();
    QPointer<testscreen> self(this);
    {
        ClockHold::RunBehind runs(m_hold);
        (new tags(mainWindow))->showTags(id, kQuestionItem);
    }
    // A quiz may have moved on behind the dialog: that page has its own tags.
    if (!self || !wb1 || id != itemId() || isShowingReview)
        return;
    wb1->setInnerHTML(QStringLiteral("taglist"), tagLine(gclsVoting().getTags(id, kQuestionItem)));
}

void testscreen::comment()
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    const QString id = itemId();
    clsVoting &votes = gclsVoting();
    myCommentText() = votes.getMyComment(id, kQuestionItem);
    QPointer<testscreen> self(this);
    {
        ClockHold::RunBehind runs(m_hold);
        (new mycomment(mainWindow))->showComment();
    }
    if (!self)
        return;
    votes.setMyComment(id, kQuestionItem, myCommentText());
    if (!wb1 || id != itemId() || isShowingReview)
        return;
    const QString text = myCommentText();
    wb1->setInnerHTML(QStringLiteral("MyComment"), text.isEmpty() ? QString() : votes.mycommnetHTML(text));
}

void testscreen::showFeedback()
{
    main_mdi *mainWindow = owner();
    if (!mainWindow)
        return;
    const QString id = itemId();
    QPointer<testscreen> self(this);
    {
        ClockHold::RunBehind runs(m_hold);
        (new myfeedback(mainWindow))->showFeedback(id, kQuestionItem);
    }
    if (!self || !wb1 || id != itemId() || isShowingReview)
        return;
    const qint16 rating = gclsVoting().getMyVote(id, kQuestionItem);
    wb1->setGlobal(QStringLiteral("myRating"), int(rating));
    if (self && wb1)
        wb1->call(QStringLiteral("setRating"), {int(rating)});
}

void testscreen::voting(const PageElement &star)
{
    if (main_mdi *mainWindow = owner())
        mainWindow->sendRating(kQuestionItem, itemId(), main_mdi::ratingOf(star));
}

void testscreen::feedback()
{
    if (main_mdi *mainWindow = owner())
        mainWindow->sendfeedback(browser());
}

void testscreen::showParlwise()
{
    ClockHold::RunBehind runs(m_hold);
    if (main_mdi *mainWindow = owner())
        (new myparlwise(mainWindow))->showParlwise(itemId(), kQuestionItem);
}

void testscreen::parlwisesubmit()
{
    QPointer<testscreen> self(this);
    const std::optional<BoxEntry> entry = takeDiscussionEntry(browser());
    if (self && entry && owner())
        owner()->parlwise(QStringLiteral("save"), itemId(), kQuestionItem, entry->text, entry->name);
}

void testscreen::setparlwise(const QString &text, const QString &itemType, const QString &itemId)
{
    Q_UNUSED(itemType)
    clsSession &s = gclsSession();
    // The offline notice names no item: it fills the box of the question
    // shown, whose discussion the site could not give either.
    const bool notice = itemId.trimmed().isEmpty();
    const std::optional<qint32> id = platform::wholeNumber<qint32>(itemId.trimmed());
    if ((!notice && (!id || *id != s.qid)) || isShowingReview || !s.isQuesInReview() || !wb1)
        return;
    // Server HTML enters the page only through the page's sanitiser; a page
    // without it gets the text alone.
    wb1->exec(wbjs::statement(
        QStringLiteral("(function(e,h){if(!e)return;e.hidden=false;"
                       "if(typeof window.fillServerHtml==='function'){e.setAttribute('data-html',h);window.fillServerHtml();}"
                       "else{e.textContent=new DOMParser().parseFromString(h,'text/html').body.textContent||'';}})(%1,%2);")
            .arg(PageRef(QStringLiteral("parlwisebox")).js(), wbjs::string(text))));
}

void testscreen::callAction()
{
    QPointer<testscreen> self(this);
    wb *b = browser();
    const QVariantList values = b->batch({QStringLiteral("window.factid"), QStringLiteral("window.actiontype")});
    if (!self)
        return;
    const qint32 fact = platform::wholeNumber<qint32>(values.value(0)).value_or(0);
    const qint32 action = platform::wholeNumber<qint32>(values.value(1)).value_or(0);
    // The page's values are used once.
    b->exec(QStringLiteral("actiontype=0;factid=0;"));
    if (action == 2 && owner()) {
        ClockHold::RunBehind runs(m_hold);
        showNotePopup(owner(), fact);
    }
}
