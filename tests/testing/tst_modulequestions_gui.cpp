// Interactive questions of the demo package in the real test window: the
// user answers with drags, keys and typing; the answer is saved and scored
// when the user moves on, is there again on coming back, and review shows
// the correct answer.

#include "tests/modules/pagechecks.h"
#include "tests/testing/testingworld.h"

using namespace testing_world;

namespace {

constexpr qint32 kDrag = 1103;   // drag and drop: three layers, four devices
constexpr qint32 kFill = 1101;   // fill in the blank: three blanks, exact matching
constexpr qint32 kChoose = 1105; // choose and reorder: seven steps in order, two others
constexpr qint32 kTree = 1113;   // tree view: four layers, their protocols, and RJ-45

QString enterOn(const QString &selector)
{
    return QStringLiteral("(function(){var a=document.querySelector(%1);a.focus();a.dispatchEvent(new KeyboardEvent("
                          "'keydown',{key:'Enter',bubbles:true,cancelable:true}));return true;})()")
        .arg(wbjs::string(selector));
}

} // namespace

class tst_ModuleQuestions : public QObject
{
    Q_OBJECT

    World world;

    static QString js(testscreen *test, const QString &expression) { return test->wb1->eval(expression).toString(); }
    static bool moduleShown(testscreen *test, const QString &kind)
    {
        return test->wb1->eval(QStringLiteral("!!document.querySelector('.sm[data-sm=%1][data-sm-ready]')").arg(kind)).toBool();
    }
    // Typed into a box with the keyboard, after a click into it.
    static void typeInto(testscreen *test, const QString &selector, const QString &text)
    {
        QVERIFY(clickOn(test->wb1, selector));
        QTRY_COMPARE(js(test, QStringLiteral("document.activeElement.id")), selector.mid(1));
        QTest::keyClicks(test->wb1->browser()->focusProxy(), text);
        QTRY_COMPARE(js(test, QStringLiteral("document.querySelector(%1).value").arg(wbjs::string(selector))), text);
    }
    static QVariant stored(const QString &column, qint32 qid)
    {
        return World::value(QStringLiteral("SELECT %1 FROM Session_ques WHERE ques_id = ?").arg(column), {qid});
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void answerKeptScoredAndReviewed()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kDrag, kFill, kChoose});
        QVERIFY(test);

        // Drag and drop: a drag, the keyboard, and a tap on an item and then on a box.
        QTRY_VERIFY(moduleShown(test, QStringLiteral("dragndrop")));
        QVERIFY(test->wb1->eval(drag(QStringLiteral("#D3"), QStringLiteral("#L3"))).toBool());
        test->wb1->eval(enterOn(QStringLiteral("#D1")));
        test->wb1->eval(enterOn(QStringLiteral("#L2")));
        test->wb1->eval(enterOn(QStringLiteral("#D4")));
        test->wb1->eval(enterOn(QStringLiteral("#L1")));
        QCOMPARE(test->wb1->global(QStringLiteral("tot")).toInt(), 1);
        w->m_next_Click();
        QTRY_COMPARE(stored(QStringLiteral("qresult"), kDrag).toDouble(), 1.0);
        QVERIFY(stored(QStringLiteral("ansdetail"), kDrag).toString().contains(QStringLiteral("key=\"layer3\" userans=\"router\"")));

        // Fill in the blank, typed; the third blank wrong.
        QTRY_VERIFY(moduleShown(test, QStringLiteral("fillintheblank")));
        typeInto(test, QStringLiteral("#blankbox0"), QStringLiteral("192.168.10.64"));
        typeInto(test, QStringLiteral("#blankbox1"), QStringLiteral("192.168.10.127"));
        typeInto(test, QStringLiteral("#blankbox2"), QStringLiteral("64"));
        w->m_next_Click();
        QTRY_VERIFY(stored(QStringLiteral("ansdetail"), kFill).toString().contains(QStringLiteral("userans=\"64\"")));
        QCOMPARE(stored(QStringLiteral("qresult"), kFill).toDouble(), 0.0);

        // Choose and reorder: the first three steps, in their order, by the keyboard.
        QTRY_VERIFY(moduleShown(test, QStringLiteral("choose")));
        for (const char *id : {"0", "1", "2"})
            test->wb1->eval(enterOn(QStringLiteral(".sm-list-all [data-id='%1']").arg(QLatin1String(id))));
        QCOMPARE(js(test, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-list-user .sm-option'),"
                                         "function(o){return o.getAttribute('data-id');}).join(',')")),
                 QStringLiteral("0,1,2"));

        // Back to the first two: each shows the answer given.
        w->m_previous_Click();
        QTRY_VERIFY(moduleShown(test, QStringLiteral("fillintheblank")));
        QCOMPARE(js(test, QStringLiteral("document.getElementById('blankbox2').value")), QStringLiteral("64"));
        // 9 of the 21 raw marks, on a question worth 3: 1 mark.
        QTRY_COMPARE(stored(QStringLiteral("qresult"), kChoose).toDouble(), 0.33);
        QVERIFY(stored(QStringLiteral("ansdetail"), kChoose).toString().contains(QStringLiteral("useranscorrect=\"0,1,2\"")));
        w->m_previous_Click();
        QTRY_VERIFY(moduleShown(test, QStringLiteral("dragndrop")));
        QCOMPARE(js(test, QStringLiteral("document.querySelector('#L3 .sm-box-text').textContent")), QStringLiteral("Router"));
        QCOMPARE(World::count("SELECT marks FROM Session"), 1);

        // Review from the result page: each question with the correct answer.
        w->m_next_Click();
        w->m_next_Click();
        test->result_b_Click();
        result *page = resultWindow(w.get());
        QVERIFY(page);
        page->wb1->setValue(QStringLiteral("actionList"), QStringLiteral("reviewall"));
        QVERIFY(clickOn(page->wb1, QStringLiteral("button[func=action]")));
        QTRY_VERIFY(!resultWindow(w.get()) && testWindow(w.get()) && testWindow(w.get())->isVisible());
        test = testWindow(w.get());
        QVERIFY(!gclsSession().testMode);
        const QStringList correctFirst = {
            QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-dnd-correct .sm-holder .sm-box-text'),"
                           "function(t){return t.textContent;}).join(',')"),
            QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-fill-correct input'),"
                           "function(i){return i.value;}).join(',')"),
            QStringLiteral("String(document.querySelectorAll('.sm-list-correct .sm-option').length)")};
        const QStringList expected = {QStringLiteral("Router,Switch,Hub"),
                                      QStringLiteral("192.168.10.64,192.168.10.127,62"), QStringLiteral("7")};
        for (int n = 0; n < 3; ++n) {
            const QString kind = n == 0 ? QStringLiteral("dragndrop") : n == 1 ? QStringLiteral("fillintheblank")
                                                                               : QStringLiteral("choose");
            QTRY_VERIFY(moduleShown(test, kind));
            QVERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm.sm-review')")).toBool());
            QCOMPARE(js(test, correctFirst.at(n)), expected.at(n));
            if (n < 2)
                w->m_next_Click();
        }
    }

    // What a screen reader hears of the drop boxes and of the tree's placed
    // options, in the test, in learn mode and in review.
    void boxNamesAndTreeListsInEveryForm()
    {
        auto w = world.start();
        gclsOptions().learnnow = 1;
        testscreen *test = openOn(w.get(), {kDrag, kTree});
        QVERIFY(test);
        auto holderNames = [&] {
            return js(test, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-holder'),function(h){"
                                           "return h.getAttribute('aria-label');}).join('|')"));
        };
        auto problems = [&] { return js(test, pagechecks::accessibilityProblems()); };

        QTRY_VERIFY(moduleShown(test, QStringLiteral("dragndrop")));
        QCOMPARE(holderNames(), QStringLiteral("Drop here: empty|Drop here: empty|Drop here: empty"));
        test->wb1->eval(enterOn(QStringLiteral("#D3")));
        test->wb1->eval(enterOn(QStringLiteral("#L3")));
        QCOMPARE(holderNames(), QStringLiteral("Router, on Drop here|Drop here: empty|Drop here: empty"));
        QCOMPARE(problems(), QString());
        w->m_next_Click();
        QTRY_VERIFY(moduleShown(test, QStringLiteral("treeview")));
        // An option under a category, with the keyboard.
        test->wb1->eval(enterOn(QStringLiteral(".sm-tree-pool .sm-option")));
        test->wb1->eval(enterOn(QStringLiteral(".sm-tree-root:not([data-tree='2']) .sm-node-row")));
        QCOMPARE(js(test, QStringLiteral("String(document.querySelectorAll(\".sm-tree-root:not([data-tree='2']) .sm-placed\").length)")), QStringLiteral("1"));
        QCOMPARE(problems(), QString());

        // Learn mode shows the question with its answer.
        w->m_learnnow_Click();
        QVERIFY(gclsSession().QuesReview);
        QTRY_VERIFY(moduleShown(test, QStringLiteral("treeview")));
        QVERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm.sm-review')")).toBool());
        QCOMPARE(problems(), QString());
        w->m_previous_Click();
        QTRY_VERIFY(moduleShown(test, QStringLiteral("dragndrop")));
        w->m_learnnow_Click();
        QTRY_VERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm-dnd.sm-review[data-sm-ready]')")).toBool());
        QCOMPARE(problems(), QString());

        // Review after the test.
        test->result_b_Click();
        QTRY_VERIFY(resultWindow(w.get()));
        w->m_result_Click();
        QTRY_VERIFY(test->isVisible());
        for (const QString &kind : {QStringLiteral("dragndrop"), QStringLiteral("treeview")}) {
            QTRY_VERIFY(moduleShown(test, kind));
            QVERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm.sm-review')")).toBool());
            QCOMPARE(problems(), QString());
            w->m_next_Click();
        }
    }

    // Ending the test on an interactive question leaves it too: its answer is saved first.
    void endingTheTestSavesTheAnswer()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kChoose});
        QVERIFY(test);
        QTRY_VERIFY(moduleShown(test, QStringLiteral("choose")));
        for (const char *id : {"0", "1"})
            test->wb1->eval(enterOn(QStringLiteral(".sm-list-all [data-id='%1']").arg(QLatin1String(id))));
        QVERIFY(clickOn(test->wb1, QStringLiteral("#endtest")));
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
        QVERIFY(stored(QStringLiteral("ansdetail"), kChoose).toString().contains(QStringLiteral("useranscorrect=\"0,1\"")));
        // 6 of the 21 raw marks on a question worth 3: 0.86, rounded to 1 mark.
        QCOMPARE(stored(QStringLiteral("qresult"), kChoose).toDouble(), 0.33);
    }
};

QM_TESTING_MAIN(tst_ModuleQuestions)
#include "tst_modulequestions_gui.moc"
