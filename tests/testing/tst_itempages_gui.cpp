// The windows that page through items (the test window's questions of every
// kind, in the test, in learn mode and in review; the single notes, the flash
// cards and the articles of the notes window; the content review; the
// slides) keep their page and write the next item in its place. Each item's
// page must be what a page written whole gives: the same body, title, form
// values, focus and page variables, and no global left by the item before.
// Items whose page carries script of its own are written whole.

#include "render/clseditor.h"
#include "shell/reviewscreens.h"
#include "shell/studyscreens.h"
#include "tests/common/wbwindow.h"
#include "tests/testing/testingworld.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace testing_world;

namespace {

// What a page holds once its scripts have run: the body without its script
// elements, the head without its title, the title, form values, the element
// with the focus, the page variables the program reads, and the names of
// every global that is not the browser's own; without other users' comments,
// which the window puts in whenever the web site answers (the window's, not
// the item's).
const char kSnapshot[] = R"js(
(function () {
  var native = /\{\s*\[native code\]\s*\}\s*$/;
  var names = Object.getOwnPropertyNames(window).filter(function (n) {
    var v;
    try { v = window[n]; } catch (e) { return true; }
    return !(typeof v === 'function' && native.test(Function.prototype.toString.call(v)));
  }).sort();
  var body = document.body.cloneNode(true);
  Array.prototype.forEach.call(body.querySelectorAll('script'), function (s) { s.remove(); });
  Array.prototype.forEach.call(body.querySelectorAll('#parlwisebox'), function (b) { b.innerHTML = ''; });
  var head = document.head.cloneNode(true);
  Array.prototype.forEach.call(head.querySelectorAll('title'), function (t) { t.remove(); });
  var values = Array.prototype.map.call(document.querySelectorAll('input,select,textarea'), function (e) {
    return (e.id || e.name) + '=' + (e.checked ? 'x' : '') + e.value;
  });
  var globals = {};
  ['tot', 'myRating', 'factid', 'actiontype', 'ratingIndexId', 'ratingItemId', 'questionid', 'objectivesid',
   'isPopQuiz', 'chapterId', 'lastObjID', 'g_userAnsStr'].forEach(function (n) {
    if (n in window) globals[n] = String(window[n]);
  });
  var a = document.activeElement;
  return JSON.stringify({ title: document.title, head: head.innerHTML, body: body.outerHTML, values: values,
                          globals: globals, names: names, focus: a ? a.tagName + '#' + a.id : '' });
})()
)js";

} // namespace

class tst_ItemPages : public QObject
{
    Q_OBJECT

    World world;
    QWidget *m_referenceWindow = nullptr;
    wb *m_reference = nullptr;
    int m_inPlace = 0;
    int m_whole = 0;

    static QJsonObject snapshot(wb *page)
    {
        return QJsonDocument::fromJson(page->eval(QString::fromLatin1(kSnapshot)).toString().toUtf8()).object();
    }

    // The page shown, as a control that writes it whole shows it.
    QJsonObject whole(wb *page)
    {
        QString text = page->documentText();
        const QString prefix = gclsEditor().Script() + QStringLiteral("\r\n");
        if (text.startsWith(prefix))
            text.remove(0, prefix.size());
        m_reference->setdocument(QStringLiteral("<body></body>"));
        m_reference->setdocument(text);
        if (m_reference->writtenInPlace())
            return {};
        return snapshot(m_reference);
    }

    // The item shown equals its page written whole; counts how it came.
    void compareWithWhole(wb *page, const QString &where)
    {
        (page->writtenInPlace() ? m_inPlace : m_whole)++;
        const QJsonObject shown = snapshot(page);
        const QJsonObject reference = whole(page);
        QVERIFY2(!shown.isEmpty() && !reference.isEmpty(), qPrintable(where));
        for (const QString &key : reference.keys()) {
            QVERIFY2(shown.value(key) == reference.value(key),
                     qPrintable(QStringLiteral("%1 (%2): %3\nin place: %4\nwhole: %5")
                                    .arg(where, page->writtenInPlace() ? QStringLiteral("in place") : QStringLiteral("whole"),
                                         key,
                                         QString::fromUtf8(QJsonDocument(QJsonObject{{key, shown.value(key)}}).toJson()),
                                         QString::fromUtf8(QJsonDocument(QJsonObject{{key, reference.value(key)}}).toJson()))));
        }
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init()
    {
        world.setUp();
        m_reference = fixture::showBrowserWindow(m_referenceWindow, 1100, 700);
        m_inPlace = m_whole = 0;
    }
    void cleanup()
    {
        delete m_referenceWindow;
        m_referenceWindow = nullptr;
        m_reference = nullptr;
        world.tearDown();
    }

    void questionsOfEveryKind()
    {
        auto w = world.start();
        // Ordinary questions around each kind of interactive question and a
        // question of a case study, so that a plain page follows each kind.
        const QList<qint32> ids{1001, 1002, 1101, 1003, 1103, 1004, 1105, 1005, 1109, 1006, 1112, 1007,
                                1113, 1008, 1106, 1009, 1046, 1010, 1047, 1011};
        testscreen *test = openOn(w.get(), ids);
        QVERIFY(test);
        for (int i = 0; i < ids.size(); ++i) {
            compareWithWhole(test->wb1, QStringLiteral("question %1 forward").arg(i + 1));
            if (i + 1 < ids.size())
                w->m_next_Click();
        }
        for (int i = ids.size() - 1; i > 0; --i) {
            w->m_previous_Click();
            compareWithWhole(test->wb1, QStringLiteral("question %1 back").arg(i));
        }
        // Learn mode on one, then the next.
        gclsOptions().learnnow = 1;
        w->m_learnnow_Click();
        compareWithWhole(test->wb1, QStringLiteral("learn mode"));
        w->m_next_Click();
        compareWithWhole(test->wb1, QStringLiteral("after learn mode"));
        // In review after the test.
        test->result_b_Click();
        QTRY_VERIFY(resultWindow(w.get()));
        w->m_result_Click();
        QTRY_VERIFY(test->isVisible());
        for (int i = 0; i < ids.size(); ++i) {
            compareWithWhole(test->wb1, QStringLiteral("review %1").arg(i + 1));
            w->m_next_Click();
        }
        // Plain pages followed plain pages: those were written in place.
        QVERIFY2(m_inPlace >= 10, qPrintable(QString::number(m_inPlace)));
        QVERIFY(m_whole >= 10);
    }

    void notesFlashCardsAndArticles_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("single notes") << 0;
        QTest::newRow("flash cards") << 6;
        QTest::newRow("articles") << 8;
    }
    void notesFlashCardsAndArticles()
    {
        QFETCH(int, view);
        auto w = world.start();
        w->startnotes(1);
        w->startnotes(qint16(view));
        MdiChild *notes = w->ActiveForm();
        QVERIFY(notes && notes->wb1);
        for (int i = 0; i < 6; ++i) {
            compareWithWhole(notes->wb1, QStringLiteral("item %1").arg(i + 1));
            w->m_next_Click();
        }
        for (int i = 0; i < 3; ++i) {
            w->m_previous_Click();
            compareWithWhole(notes->wb1, QStringLiteral("back %1").arg(i + 1));
        }
        QVERIFY(m_inPlace >= 6);
    }

    void contentReview()
    {
        auto w = world.start();
        QVERIFY(reviewScreens());
        w->runMenuCommand(QStringLiteral("m_review"));
        w->Toolbarnav_ButtonClick(w->menus().button(QStringLiteral("start")));
        MdiChild *review = w->ActiveForm();
        QVERIFY(review && review->wb1);
        for (int i = 0; i < 8; ++i) {
            w->m_next_Click();
            compareWithWhole(review->wb1, QStringLiteral("item %1").arg(i + 1));
        }
        w->m_previous_Click();
        compareWithWhole(review->wb1, QStringLiteral("back"));
        QVERIFY(m_inPlace >= 4);
    }

    void slides()
    {
        auto w = world.start();
        StudyScreens *screens = studyScreens();
        QVERIFY(screens);
        w->PPT(1);
        MdiChild *slides = w->ActiveForm();
        QVERIFY(slides && slides->wb1);
        for (int i = 0; i < 12; ++i) {
            compareWithWhole(slides->wb1, QStringLiteral("slide %1").arg(i + 1));
            screens->navigatePresentation(QStringLiteral("n"));
        }
        screens->navigatePresentation(QStringLiteral("p"));
        compareWithWhole(slides->wb1, QStringLiteral("back"));
        QVERIFY(m_inPlace >= 8);
    }
};

QM_TESTING_MAIN(tst_ItemPages)
#include "tst_itempages_gui.moc"
