// The notes review of the result window on the demo package: offered when
// the test's questions have study notes, shown in place of the result with
// the user's own notes, and left by its back button or the Result command;
// and the study-note window, which keeps its size and its note.

#include "tests/testing/testingworld.h"

#include "shell/f_smstudynotes.h"

using namespace testing_world;

class tst_NotesReview : public QObject
{
    Q_OBJECT

    World world;

    static bool offersNotes(result *page)
    {
        return page->wb1->eval(QStringLiteral("!!document.querySelector('#actionList option[value=notesreview]')")).toBool();
    }

    static void showNotes(result *page)
    {
        page->wb1->setValue(QStringLiteral("actionList"), QStringLiteral("notesreview"));
        QVERIFY(clickOn(page->wb1, QStringLiteral("button[func=action]")));
        QTRY_COMPARE(currentScreen(), QStringLiteral("studynotesreview"));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void notesOfTheTest()
    {
        auto w = world.start();
        gclsVoting().setMyComment(QStringLiteral("2001"), QStringLiteral("snt"), QStringLiteral("Revise <layers>"));
        result *page = finishedTestResult(w.get(), {1001, 1002});
        QVERIFY(page);
        QStringList ids = page->notesIds.split(u',');
        ids.sort();
        QCOMPARE(ids, (QStringList{"0", "2001", "2002"}));
        QVERIFY(offersNotes(page));
        showNotes(page);
        QCOMPARE(page->wb1->title(), QStringLiteral("Study Notes Review"));
        const QString text = page->wb1->eval(QStringLiteral("document.body.innerText")).toString();
        QVERIFY(text.contains(QStringLiteral("The OSI reference model")));
        // The other note of the test is not marked as shown: left out here.
        QVERIFY(!text.contains(QStringLiteral("The TCP/IP model and encapsulation")));
        // The user's own note, as typed.
        QVERIFY(text.contains(QStringLiteral("Revise <layers>")));
        // The package's picture in the note.
        QTRY_VERIFY(page->wb1->eval(QStringLiteral("(function(){var i=document.querySelector('.note-body img');"
                                                   "return !!i&&i.complete&&i.naturalWidth>0;})()"))
                        .toBool());
        QVERIFY(w->menus().button(QStringLiteral("result"))->isVisible());
        QVERIFY(gclsMenu().ismenuenable(QStringLiteral("m_result")));
        // The session is as it was.
        QCOMPARE(World::count("SELECT count(*) FROM Session"), 1);
    }

    void backButtonShowsTheResult()
    {
        auto w = world.start();
        result *page = finishedTestResult(w.get(), {1001, 1002});
        QVERIFY(page);
        showNotes(page);
        QVERIFY(clickOn(page->wb1, QStringLiteral("main > .actions button[func=startnotes]")));
        QTRY_COMPARE(currentScreen(), QStringLiteral("result"));
        QTRY_VERIFY(page->wb1->exists(QStringLiteral("grade")));
        QVERIFY(resultWindow(w.get())->isVisible());
    }

    // Back on the result from its notes review, the toolbar is the
    // result's, and each of its buttons, pressed, does what it says there.
    void resultToolbarAfterTheNotesReview_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Review: the questions in review") << "treview";
        QTest::newRow("Print: the result's page") << "print";
        QTest::newRow("Close: the start page") << "close";
    }
    void resultToolbarAfterTheNotesReview()
    {
        QFETCH(QString, button);
        auto w = world.start();
        result *page = finishedTestResult(w.get(), {1001, 1002});
        QVERIFY(page);
        const QStringList resultButtons = buttonsShown(w.get());
        QCOMPARE(resultButtons, (QStringList{"close", "print", "treview"}));
        showNotes(page);
        // The notes review offers the way back, and nothing that does not work there.
        QCOMPARE(buttonsShown(w.get()), (QStringList{"close", "result"}));
        QCOMPARE(gclsMenu().getmenucaption(QStringLiteral("m_result")), QStringLiteral("&Result"));
        QVERIFY(clickOn(page->wb1, QStringLiteral("main > .actions button[func=startnotes]")));
        QTRY_COMPARE(currentScreen(), QStringLiteral("result"));
        QTRY_VERIFY(page->wb1->exists(QStringLiteral("grade")));
        QCOMPARE(buttonsShown(w.get()), resultButtons);
        QCOMPARE(gclsMenu().getmenucaption(QStringLiteral("m_result")), QStringLiteral("&Review"));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Result"));

        QWidget *printedFrom = nullptr;
        wb::setPrintDialog([&printedFrom](QPrinter &, QWidget *parent) {
            printedFrom = parent;
            return false;
        });
        QWidget *pressed = w->Toolbarnav->widgetForAction(w->menus().button(button));
        QVERIFY(pressed && pressed->isVisible());
        QTest::mouseClick(pressed, Qt::LeftButton);
        if (button == QLatin1String("treview")) {
            QTRY_VERIFY(testWindow(w.get()) && w->ActiveForm() == testWindow(w.get()));
            QCOMPARE(currentScreen(), QStringLiteral("review"));
            QVERIFY(testWindow(w.get())->wb1->title().startsWith(QStringLiteral("Question 1 of 2")));
        } else if (button == QLatin1String("print")) {
            QTRY_COMPARE(printedFrom, static_cast<QWidget *>(page->wb1));
            QCOMPARE(w->ActiveForm(), page);
        } else {
            QTRY_VERIFY(!resultWindow(w.get()));
            QCOMPARE(w->ActiveForm(), w->whatsnewWindow(false));
        }
        wb::setPrintDialog(nullptr);
    }

    // A note of the review shows what its own page shows: the notes it
    // holds, inline and boxed, and its show-me items; no reference is left
    // unexpanded in the page.
    void reviewShowsTheWholeNote_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("note");
        QTest::addColumn<QStringList>("inside"); // elements within the note
        QTest::newRow("inline and boxed notes, a show-me")
            << 1007 << 2007
            << QStringList{".factinline[data-fact='2031']", "details.factbox[data-fact='2032']",
                           "details.showme iframe[data-showme$='sm_subnetting.htm']"};
        QTest::newRow("a show-me") << 1013 << 2014 << QStringList{"details.showme iframe[data-showme$='sm_dora.htm']"};
    }

    void reviewShowsTheWholeNote()
    {
        QFETCH(int, question);
        QFETCH(int, note);
        QFETCH(QStringList, inside);
        auto w = world.start();
        result *page = finishedTestResult(w.get(), {question});
        QVERIFY(page);
        QVERIFY(offersNotes(page));
        showNotes(page);
        QTRY_COMPARE(page->wb1->title(), QStringLiteral("Study Notes Review"));
        const QString article = QStringLiteral("article.objnote[data-fact='%1'] ").arg(note);
        for (const QString &selector : inside)
            QVERIFY2(page->wb1->eval(QStringLiteral("document.querySelectorAll(%1).length")
                                         .arg(wbjs::string(article + selector)))
                             .toInt()
                         == 1,
                     qPrintable(selector));
        QCOMPARE(page->wb1->eval(QStringLiteral("document.querySelectorAll('sme, snt').length")).toInt(), 0);
    }

    void resultCommandShowsTheResult()
    {
        auto w = world.start();
        result *page = finishedTestResult(w.get(), {1001, 1002});
        QVERIFY(page);
        showNotes(page);
        w->m_result_Click();
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
        QTRY_VERIFY(resultWindow(w.get())->wb1->exists(QStringLiteral("grade")));
        QCOMPARE(currentScreen(), QStringLiteral("result"));
    }

    void noNotesNoOffer()
    {
        auto w = world.start();
        // The interactive questions link no study note.
        result *page = finishedTestResult(w.get(), {1101});
        QVERIFY(page);
        QCOMPARE(page->notesIds, QStringLiteral("0"));
        QVERIFY(!offersNotes(page));
    }

    void studyNoteWindow()
    {
        auto w = world.start();
        auto page = [](const QString &heading, int paragraphs) {
            return QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>Note</title></head><body><main><h1>")
                + heading + QStringLiteral("</h1>") + QStringLiteral("<p>Line</p>").repeated(paragraphs)
                + QStringLiteral("</main></body></html>");
        };
        QPointer<f_SMStudyNotes> note = new f_SMStudyNotes(w.get());
        note->setTitle(QStringLiteral("The OSI reference model"));
        note->HTML = page(QStringLiteral("First"), 200);
        note->Form_Load();
        QVERIFY(note);
        QCOMPARE(note->windowTitle(), QStringLiteral("The OSI reference model"));
        // Its own size, whatever the length of the note; the page scrolls.
        QCOMPARE(note->size(), QSize(600, 457));
        QVERIFY(note->wb1->getHeight() > 457 * 15);
        // Sized by the user, the browser control fills it.
        note->show();
        note->resize(700, 520);
        QCOMPARE(note->wb1->geometry(), note->rect());
        note->resize(420, 300);
        QCOMPARE(note->wb1->geometry(), note->rect());
        // An empty text shows the note kept once more.
        note->setHTML(page(QStringLiteral("Second"), 1));
        note->wb1->setdocument(page(QStringLiteral("Something else"), 1));
        note->setHTML(QString());
        QTRY_COMPARE(note->wb1->eval(QStringLiteral("document.querySelector('h1').textContent")).toString(),
                     QStringLiteral("Second"));
        QVERIFY(note->HTML.contains(QStringLiteral("Second")));
        // Commands of the note's page start nothing behind the window.
        note->wb1->setdocument(page(QStringLiteral("Third"), 1).replace(
            QStringLiteral("</main>"), QStringLiteral("<button type=\"button\" func=\"starttest\" Type=\"1\">Go</button></main>")));
        QVERIFY(clickOn(note->wb1, QStringLiteral("button[func=starttest]")));
        settle(300);
        QVERIFY(!optionsWindow(w.get()));
        QVERIFY(note && note->isVisible());
        QVERIFY(!testWindow(w.get()));
        w->forms().unload(note);
    }
};

QM_TESTING_MAIN(tst_NotesReview)
#include "tst_notesreview_gui.moc"
