// The program's pages on a package whose texts leave markup open: a form
// with a field in the package's name and in its notes, a select with an
// option in a chapter name, a table, label and link in a question and its
// options. Each screen builds its page from them; the program's own command
// elements after the package's text stay outside every element of the
// package (no form, label, link, select or table of the package holds them)
// and its selects get no option of the package's. No field of the package's
// reaches a page, and the start page takes the user's clicks.

#include "tests/testing/testingworld.h"

#include "study/studynotes.h"
#include "tests/common/dbfixture.h"

#include <functional>

using namespace testing_world;

namespace {

// How long a screen is given to come on a busy machine.
constexpr int kLong = fixture::kInputArrivesMs;

// Every element the package's texts make carries id=pkg (kept, prefixed, as
// user-content-pkg: so what the sanitizer keeps of them can be told apart).
const QString kNameTail = QStringLiteral("<form id=pkg><input id=pkg name=q><label id=pkg>");
const QString kNoteText = QStringLiteral("<p id=pkg>A note.</p><form id=pkg><input id=pkg name=n><label id=pkg>"
                                         "<a id=pkg href='#'>more");
const QString kChapterTail = QStringLiteral("<select id=pkg><option value=buy id=pkg>Buy");
const QString kQuestionText = QStringLiteral("<p>Which layer?</p><form id=pkg><input id=pkg name=x>"
                                             "<table id=pkg><tr><td>");
const QString kOptionText = QStringLiteral("<label id=pkg><a id=pkg href='#'>Layer");

QString sqlText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// What is wrong with the page shown: the program's command elements inside
// an element of the package or in its form, options of the package in a
// select, or fewer command elements than the screen has.
QString problems(wb *page, int commands)
{
    return page
        ->eval(
            QStringLiteral(
                "(function(){var p=[],n=0;document.querySelectorAll('[func]').forEach(function(e){"
                "if(e.id==='user-content-pkg')return;++n;var f=e.getAttribute('func'),"
                "o=e.parentElement.closest('#user-content-pkg');"
                "if(o)p.push(f+' inside the package\\'s '+o.nodeName);"
                "if(e.form&&e.form.id==='user-content-pkg')p.push(f+' in the package\\'s form');});"
                "document.querySelectorAll('select').forEach(function(s){if(s.querySelector('option#user-content-pkg'))"
                "p.push('an option of the package in '+(s.id||'a select'));});"
                "if(n<%1)p.push('only '+n+' commands');return p.join('; ');})()")
                .arg(commands))
        .toString();
}

} // namespace

class tst_PackageMarkup : public QObject
{
    Q_OBJECT

    World world;

    static studynotes *notesOf(main_mdi *w)
    {
        return qobject_cast<studynotes *>(w->forms().find(QStringLiteral("studynotes")));
    }

    // The page of the screen, once the package's text is in it; null, with
    // why, when the screen did not come.
    static wb *screen(main_mdi *w, const QString &which, QString *why)
    {
        const auto fail = [why](const char *what) {
            *why = QString::fromLatin1(what);
            return nullptr;
        };
        if (which == QLatin1String("start page")) {
            MdiChild *home = w->whatsnewWindow(false);
            return home ? home->wb1 : fail("no start page");
        }
        if (which.startsWith(QLatin1String("options of "))) {
            // The start page's command for that test, as the user clicks it.
            MdiChild *home = w->whatsnewWindow(false);
            if (!home)
                return fail("no start page");
            if (!clickOn(home->wb1, QStringLiteral("[func=starttest][type='%1']").arg(which.mid(11))))
                return fail("the click on the start page did not arrive");
            if (!QTest::qWaitFor([w] { return optionsWindow(w) && optionsWindow(w)->isVisible(); }, kLong))
                return fail("the click arrived, the options did not come");
            return optionsWindow(w)->wb1;
        }
        if (which == QLatin1String("question")) {
            testscreen *test = openOn(w, {1001, 1002});
            return test ? test->wb1 : fail("the test did not open");
        }
        if (which == QLatin1String("result")) {
            result *page = finishedTestResult(w, {1001, 1002});
            return page ? page->wb1 : fail("no result");
        }
        // The study views by their code: 1 the notes list, 3 the objectives with their notes.
        w->startnotes(which == QLatin1String("study note") ? 1 : 3);
        studynotes *notes = notesOf(w);
        if (!notes)
            return fail("no study notes");
        if (which != QLatin1String("study note"))
            return notes->wb1;
        // A single note: the first of the list, as the user opens it.
        if (!notes->wb1->waitReady(kLong))
            return fail("the notes list did not load");
        if (!clickOn(notes->wb1, QStringLiteral("[func=notestitle]")))
            return fail("the click on the notes list did not arrive");
        if (!QTest::qWaitFor([notes] { return notes->wb1->eval(QStringLiteral("!!document.querySelector('.note-body')")).toBool(); },
                             kLong))
            return fail("the note did not come");
        return notes->wb1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(world.prepare());
        // The demo package with the texts above.
        QStringList rows = fixture::readDemoRows();
        rows << QStringLiteral("UPDATE Paper SET Name = %1;").arg(sqlText(QStringLiteral("Networking") + kNameTail))
             << QStringLiteral("UPDATE fact SET explanation = %1 WHERE fact_type IN ('0','1','2','3');").arg(sqlText(kNoteText))
             << QStringLiteral("UPDATE Chapter SET Name = %1;").arg(sqlText(QStringLiteral("Network Models") + kChapterTail))
             << QStringLiteral("UPDATE Question SET Question = %1 WHERE Id IN (1001, 1002);").arg(sqlText(kQuestionText))
             << QStringLiteral("UPDATE Answer SET answer = %1 WHERE Ques_id IN (1001, 1002);").arg(sqlText(kOptionText));
        QVERIFY(QFile::remove(world.demo()));
        QString error;
        QVERIFY2(fixture::buildFromSchema(world.demo(), QStringLiteral("package.sql"), rows, &error), qPrintable(error));
    }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void commandsStayOutside_data()
    {
        QTest::addColumn<QString>("which");
        // The program's command elements the screen has at least.
        QTest::addColumn<int>("commands");
        QTest::newRow("start page: the package's name") << "start page" << 10;
        QTest::newRow("test options: the package's name") << "options of 1" << 1;
        QTest::newRow("quiz options: chapter names") << "options of -3" << 1;
        QTest::newRow("study note: its text") << "study note" << 3;
        QTest::newRow("objectives with notes: chapter names and note texts") << "objectives" << 2;
        QTest::newRow("question: its text and options") << "question" << 4;
        QTest::newRow("result: chapter names in the rows, the action list") << "result" << 4;
    }
    void commandsStayOutside()
    {
        QFETCH(QString, which);
        QFETCH(int, commands);
        auto w = world.start();
        QVERIFY(gclsPaper().isConnected);
        QVERIFY(gclsPaper().PaperName.endsWith(kNameTail));
        QString why;
        wb *page = screen(w.get(), which, &why);
        QVERIFY2(page, qPrintable(why));
        QVERIFY(page->waitReady(kLong));
        QCOMPARE(problems(page, commands), QString());
    }

    // A field of the package's, in a text that left its form open, never
    // reaches the page (no form, field, label or select of the package's),
    // and the user's own click gives its command, alone.
    void noPackageFieldInThePage_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("study note: its text") << "study note";
        QTest::newRow("question: its text") << "question";
    }
    void noPackageFieldInThePage()
    {
        QFETCH(QString, which);
        auto w = world.start();
        QString why;
        wb *page = screen(w.get(), which, &why);
        QVERIFY2(page, qPrintable(why));
        QVERIFY(page->waitReady(kLong));
        QStringList made;
        connect(page, &wb::Click, page, [&made](const QString &funcName) {
            if (!funcName.isEmpty())
                made << funcName;
        });
        QCOMPARE(page->eval(QStringLiteral("document.querySelectorAll('form#user-content-pkg, input#user-content-pkg, "
                                           "label#user-content-pkg, select#user-content-pkg, "
                                           "option#user-content-pkg').length"))
                     .toInt(),
                 0);
        QVERIFY(page->eval(QStringLiteral("document.querySelectorAll('#user-content-pkg').length")).toInt() > 0);
        QVERIFY(clickOn(page, QStringLiteral("#bookmark")));
        QTRY_VERIFY_WITH_TIMEOUT(!made.isEmpty() && made.constLast() == QLatin1String("bookmark"), kLong);
        QCOMPARE(made, QStringList{QStringLiteral("bookmark")});
    }

    // The start page shows the package's name as it is written, as text, and
    // takes the user's own Learn, Next and Start.
    void startPageTakesTheUsersClicks()
    {
        auto w = world.start();
        MdiChild *home = w->whatsnewWindow(false);
        QVERIFY(home);
        wb *page = home->wb1;
        QVERIFY(page->waitReady(kLong));
        QCOMPARE(page->eval(QStringLiteral("document.querySelectorAll('#package-title *').length")).toInt(), 0);
        QVERIFY(page->eval(QStringLiteral("document.getElementById('package-title').textContent"))
                    .toString()
                    .endsWith(kNameTail));
        const QString learnShown = QStringLiteral("getComputedStyle(document.getElementById('learntab')).display!=='none'");
        QVERIFY(!page->eval(learnShown).toBool());
        // The start page may be built again meanwhile (news, banners), and a
        // click's effect on the page before goes with it: the user clicks again.
        const auto pressUntil = [page](const QString &selector, const std::function<bool()> &done) {
            for (int attempt = 0; attempt < 6; ++attempt) {
                if (done() || (clickOn(page, selector) && QTest::qWaitFor(done, 5000)))
                    return true;
            }
            return done();
        };
        QVERIFY(pressUntil(QStringLiteral("[func=learntab]"), [&] { return page->eval(learnShown).toBool(); }));
        const QString tipNow = QStringLiteral("document.getElementById('Tip').textContent");
        const QString tip = page->eval(tipNow).toString();
        page->exec(QStringLiteral("document.querySelector('.tipnav button:last-child').scrollIntoView({block:'center'})"));
        QVERIFY(pressUntil(QStringLiteral(".tipnav button:last-child"), [&] { return page->eval(tipNow).toString() != tip; }));
        const QString practiceShown =
            QStringLiteral("getComputedStyle(document.getElementById('practicetab')).display!=='none'");
        QVERIFY(pressUntil(QStringLiteral("[func=practicetab]"), [&] { return page->eval(practiceShown).toBool(); }));
        QVERIFY(pressUntil(QStringLiteral("[func=starttest][type='1']"),
                           [&] { return optionsWindow(w.get()) && optionsWindow(w.get())->isVisible(); }));
    }
};

QM_TESTING_MAIN(tst_PackageMarkup)
#include "tst_packagemarkup_gui.moc"
