// Keys pressed at once on the test window's own pages that are not live
// question pages: the page of ours after a question's page process died,
// and the item review. Each press acts once, in the order given, through
// the real keys on the window, as on a question's page.

#include "render/wbqueue.h"
#include "shell/communityposts.h"
#include "tests/testing/testingworld.h"

#include <csignal>
#include <sys/types.h>

using namespace testing_world;

namespace {

const QList<qint32> kQuestions{1001, 1002, 1003, 1004, 1005};

QWidget *surfaceOf(wb *page) { return page->browser()->focusProxy(); }

// Presses Shift (which does nothing) until the page is heard taking keys.
bool takesKeys(wb *page)
{
    bool heard = false;
    QObject listening;
    QObject::connect(page, &wb::KeyDown, &listening, [&heard](qint32 code, const PageElement &) {
        heard = heard || code == 16;
    });
    for (int attempt = 0; attempt < 20 && !heard; ++attempt) {
        QTest::keyClick(surfaceOf(page), Qt::Key_Shift);
        heard = QTest::qWaitFor([&heard] { return heard; }, 1000);
    }
    return heard;
}

// Nothing awaited and nothing held.
bool quiet() { return !wbqueue::isBusy() && wbqueue::pending() == 0; }

// The program is done with what it was given: quiet, and the page it last
// wrote up.
bool idle(wb *page)
{
    return quiet() && page->shownIdentity() != 0 && page->shownIdentity() == page->documentIdentity();
}

Qt::Key keyOf(const QString &name)
{
    static const QHash<QString, Qt::Key> keys{{"n", Qt::Key_N}, {"3", Qt::Key_3}, {"F7", Qt::Key_F7},
                                              {"F9", Qt::Key_F9}, {"F12", Qt::Key_F12}};
    return keys.value(name, Qt::Key_unknown);
}

} // namespace

class tst_PressesAtOnce : public QObject
{
    Q_OBJECT

    World world;

    static bool killPage(wb *page)
    {
        const qint64 process = page->Document()->renderProcessPid();
        return process > 0 && ::kill(pid_t(process), SIGKILL) == 0;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init()
    {
        world.setUp();
        // The profile dialog of a start without a profile would take the keys.
        registerProfileDialog(nullptr);
    }
    void cleanup() { world.tearDown(); }

    // On the first question's page after its process died, or on the item
    // review over it, keys pressed one right after the other; then what the
    // window shows: the question reached (by its place), and on it an option
    // picked, the item review, or the End Test question asked.
    void eachPressActsOnceInOrder_data()
    {
        QTest::addColumn<bool>("crashed");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("then");
        for (const bool crashed : {true, false}) {
            const char *screen = crashed ? "page closed" : "item review";
            QTest::addRow("%s: n n", screen) << crashed << "n n" << 3 << "question";
            QTest::addRow("%s: F7 F7", screen) << crashed << "F7 F7" << 3 << "question";
            QTest::addRow("%s: n n n", screen) << crashed << "n n n" << 4 << "question";
            QTest::addRow("%s: n 3", screen) << crashed << "n 3" << 2 << "option 3";
            QTest::addRow("%s: n F9", screen) << crashed << "n F9" << 2 << "item review";
            QTest::addRow("%s: n F12", screen) << crashed << "n F12" << 2 << "end test asked";
        }
    }
    void eachPressActsOnceInOrder()
    {
        QFETCH(bool, crashed);
        QFETCH(QString, presses);
        QFETCH(int, place);
        QFETCH(QString, then);
        auto w = world.start();
        testscreen *test = openOn(w.get(), kQuestions);
        QVERIFY(test);
        wb *page = test->wb1;
        QTRY_VERIFY(page->title().startsWith(QLatin1String("Question 1 ")));
        if (crashed) {
            QVERIFY(killPage(page));
            QTRY_COMPARE_WITH_TIMEOUT(page->title(), QStringLiteral("Page closed"), 20000);
        } else {
            w->m_itemreview_Click();
            QTRY_COMPARE(page->title(), QStringLiteral("Item review"));
        }
        QVERIFY(takesKeys(page));
        QTRY_VERIFY(quiet());
        // The End Test question is answered No: the test goes on.
        world.answer = platform::IDNO;

        const QStringList keys = presses.split(u' ');
        int heard = 0;
        connect(page, &wb::KeyDown, test, [&heard](qint32 code, const PageElement &) { heard += code == 16 ? 0 : 1; });
        for (const QString &key : keys)
            QTest::keyClick(surfaceOf(page), keyOf(key));

        QTRY_COMPARE_WITH_TIMEOUT(heard, int(keys.size()), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(idle(page) && !page->title().isEmpty(), 20000);
        QCOMPARE(heard, int(keys.size()));
        QCOMPARE(gclsSession().absolutePosition + 1, place);
        QVERIFY(gclsSession().testMode);
        const qint32 qid = kQuestions.at(place - 1);
        QCOMPARE(gclsSession().qid, qid);
        if (then == QLatin1String("item review")) {
            QVERIFY(test->isShowingReview);
            QCOMPARE(page->title(), QStringLiteral("Item review"));
            return;
        }
        QVERIFY(!test->isShowingReview);
        QCOMPARE(page->title(), QStringLiteral("Question %1 of %2").arg(place).arg(kQuestions.size()));
        QCOMPARE(world.messagesWith(gclsMessage().msg(1015)), then == QLatin1String("end test asked") ? 1 : 0);
        const QString ticked = page->eval(QStringLiteral("Array.prototype.map.call(document.querySelectorAll("
                                                         "'#answers li.opt input'),function(i){return i.checked?'1':'0';})"
                                                         ".join('')"))
                                   .toString();
        QCOMPARE(ticked.indexOf(u'1'), then == QLatin1String("option 3") ? 2 : -1);
        QCOMPARE(ticked.count(u'1'), then == QLatin1String("option 3") ? 1 : 0);
    }
};

QM_TESTING_MAIN(tst_PressesAtOnce)
#include "tst_pressesatonce_gui.moc"
