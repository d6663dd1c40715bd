// The study-notes window on the demo package and the shipped pages: how the
// main window opens its views, the keys, the page commands, the bookmark,
// flash card, my notes, tags, rating and feedback, the related questions and
// the study-guide links that start a practice, and the discussion relay.

#include "study/studynotes.h"

#include "content/clspaper.h"
#include "render/clstemplate.h"
#include "shell/f_smstudynotes.h"
#include "shell/shortcuthelp.h"
#include "shell/studyscreens.h"
#include "studywindows.h"

#include <QLabel>

using namespace study_windows;

// Drives the study-notes window through a real main window: tests open it by menu command or page
// code, act on its page with clicks and keys, then read the result from the page, the status
// panels, the database and the recorded posts. Page events reach the program through the event
// loop, so their effects are waited for with the QTRY macros, while direct calls into the windows
// are often checked at once. Qt Test runs init and cleanup around every test and data row, so a
// test must not rely on what another one stored.
class tst_StudyNotes : public QObject
{
    Q_OBJECT

    World world;

    // Finds the notes window by its form name, so null means that the main window holds none;
    // tests use this for opening and for closing. The pointer is a plain look-up result: after an
    // action that may close the window, look it up again or hold it in a QPointer.
    static studynotes *notesOf(main_mdi *w)
    {
        return qobject_cast<studynotes *>(w->forms().find(QStringLiteral("studynotes")));
    }
    // Evaluates a script in the page and returns the element's rendered text. A missing element
    // gives null in the script and so an empty string here, which means that an empty result does
    // not prove the element exists. wbjs::string quotes the selector, so selectors with quotes of
    // their own can be passed.
    static QString textOf(wb *page, const QString &selector)
    {
        return page->eval(QStringLiteral("(function(e){return e?e.innerText:null;})(document.querySelector(%1))")
                              .arg(wbjs::string(selector)))
            .toString();
    }
    // Takes an element id, not a selector. A missing element counts as not shown, so a negated
    // check also passes when the id is absent. The element's own display value is what is read: an
    // element inside a hidden parent would still count as shown.
    static bool shown(wb *page, const QString &id)
    {
        return page->eval(QStringLiteral("(function(e){return !!e&&getComputedStyle(e).display!=='none';})"
                                         "(document.getElementById(%1))")
                              .arg(wbjs::string(id)))
            .toBool();
    }
    // Reads one column of the feedback row that belongs to an item. The column name is pasted into
    // the SQL text, because a column cannot be a bound parameter, so pass fixed names; the item id
    // and type are bound. Notes are stored under type snt, the objectives page under obj.
    static QString feedbackValue(const QString &column, const QString &item, const QString &type)
    {
        return valueText(World::value(QStringLiteral("SELECT %1 FROM userfeedback WHERE item_id = ? AND item_type = ?")
                                          .arg(column),
                                      {item, type}));
    }
    // The tests read three panels: 1 holds the position as "n/total", 4 the note id and 5 the
    // number of related questions.
    static QString status(main_mdi *w, int panel) { return w->statusPanel(panel)->text(); }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so nothing runs on a half-prepared
    // world.
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    // Runs after a failed test too. The main window that a test holds in its local w has gone out
    // of scope by then, since a failed check returns from the test function.
    void cleanup() { world.tearDown(); }

    // ---- opening the views ------------------------------------------------------

    void viewsOfTheCommands_data()
    {
        // An empty category in a row means that the category is not compared. Several commands
        // share view 7, the list, and differ just by the category they select, so both columns are
        // needed to tell them apart.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Study Notes") << "m_studynotes" << 7 << "0Study Notes" << "Study Notes List";
        QTest::newRow("Exam Objectives") << "m_notesobjectives" << 2 << "" << "Objectives";
        QTest::newRow("Objectives with Notes") << "m_notesall" << 3 << "" << "Objectives with Notes";
        QTest::newRow("Flash Card") << "m_flashcard" << 6 << "" << "FlashCard";
        QTest::newRow("index") << "m_index" << 7 << "0Study Notes" << "Study Notes List";
        QTest::newRow("Articles") << "m_articles" << 7 << "2Articles" << "Study Notes List";
        QTest::newRow("Glossary") << "m_glossary" << 7 << "2Glossary" << "Study Notes List";
        QTest::newRow("How to") << "m_howto" << 7 << "2How Tos" << "Study Notes List";
        QTest::newRow("Study Tips") << "m_studytips" << 7 << "2Study Tips" << "Study Notes List";
        QTest::newRow("Key Terms") << "m_keyterms" << 7 << "2Key Terms" << "Study Notes List";
        QTest::newRow("Hands On") << "m_handson" << 7 << "2Hands On" << "Study Notes List";
        QTest::newRow("Online References") << "m_online_ref" << 7 << "2Online References" << "Study Notes List";
        // Videos are not counted: the list falls back to the study notes.
        QTest::newRow("Videos") << "m_videos" << 7 << "0Study Notes" << "Study Notes List";
    }

    void viewsOfTheCommands()
    {
        QFETCH(QString, item);
        QFETCH(int, view);
        QFETCH(QString, category);
        QFETCH(QString, caption);
        auto w = world.start();
        QVERIFY(w->runMenuCommand(item));
        studynotes *notes = notesOf(w.get());
        QVERIFY(notes);
        QCOMPARE(int(notes->moduleType()), view);
        // The objectives and flash card rows leave the category empty, as their views are not
        // chosen by one.
        if (!category.isEmpty())
            QCOMPARE(notes->pages.selectedCategory, category);
        const clsPaper &paper = gclsPaper();
        // The caption column is the middle part of the title: brand, " - ", caption, " for " and
        // the paper's caption. Both ends come from the loaded package rather than from fixed text.
        QCOMPARE(w->windowTitle(), paper.brand + QStringLiteral(" - ") + caption + QStringLiteral(" for ") + paper.caption);
        // The open state is kept in more than one place: a global query, a flag on the main window
        // and the active form. They have to agree after opening, and escapeClosesTheWindow checks
        // the first two again after closing.
        QVERIFY(isNotesOpen());
        QVERIFY(w->isStudyNotesOpen);
        QCOMPARE(w->ActiveForm(), notes);
        QVERIFY(w->tb->isVisible());
    }

    void codesOfThePages()
    {
        // Starts from the objectives (code 2), so that the window already exists and the codes
        // below act on an open window instead of creating one.
        auto w = world.start();
        // Codes outside the table open the single notes from the first note.
        w->startnotes(2);
        studynotes *notes = notesOf(w.get());
        QVERIFY(notes);
        for (qint16 code : {qint16(0), qint16(8), qint16(99)}) {
            // Goes back to the objectives before each code. Without this the second and third
            // rounds would begin in the single notes already, and the check for view 1 would pass
            // even if startnotes did nothing.
            notes->Option2_Click();
            w->startnotes(code);
            QCOMPARE(notes->moduleType(), qint16(1));
            QCOMPARE(notes->pages.currentFactId(), 2001);
        }
        // While the single notes show, code 1 only brings the window forward.
        w->startnotes(1);
        QCOMPARE(notes->moduleType(), qint16(1));
        // A page's code goes through the main window's dispatcher.
        PageElement element;
        // The element is built by hand instead of being read from a page, so its valid flag has to
        // be set here. Its type arrives as the text "19", the way an attribute does, and must end
        // up as view 7 with the Articles category.
        element.valid = true;
        element.attributes.insert(QStringLiteral("type"), QStringLiteral("19"));
        w->wb1_Click(QStringLiteral("startnotes"), element, element);
        QCOMPARE(notes->moduleType(), qint16(7));
        QCOMPARE(notes->pages.selectedCategory, QStringLiteral("2Articles"));
        // The single notes now walk the study notes of that list: none.
        notes->Option1_Click();
        // With nothing to walk, the current id is 0, the position reads "0/0" and the page shows
        // its notesnotfound block in place of notescontent. The three are checked together because
        // they are separate outputs of the same empty state.
        QCOMPARE(notes->pages.currentFactId(), 0);
        QVERIFY(!shown(notes->wb1, QStringLiteral("notescontent")));
        QVERIFY(shown(notes->wb1, QStringLiteral("notesnotfound")));
        QCOMPARE(status(w.get(), 1), QStringLiteral("0/0"));
    }

    void commandsWaitForTheirGate()
    {
        auto w = world.start();
        // Turning off this one menu item must stop all four codes below, although they lead to
        // different views: a single note, the study guide, the flash card and the articles list.
        gclsMenu().menuenable(QStringLiteral("m_studynotes"), false);
        for (qint16 code : {qint16(1), qint16(5), qint16(6), qint16(19)})
            w->startnotes(code);
        // The refusal has to come before the window is built: no form may exist, and the global
        // open state must stay false.
        QVERIFY(!notesOf(w.get()));
        QVERIFY(!isNotesOpen());
    }

    // ---- the single note ----------------------------------------------------------

    void singleNote()
    {
        auto w = world.start();
        // Placed after world.start(), whose own wiring brings a test window, and before the notes
        // open, so that the state of the questions command is worked out without one.
        world.withoutTestScreens();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        QVERIFY(notes && notes->wb1);
        wb *page = notes->wb1;
        QCOMPARE(textOf(page, QStringLiteral("h1 .title")), QStringLiteral("The OSI reference model"));
        QCOMPARE(page->title(), QStringLiteral("NF110 - Study Notes ID: 2001"));
        // The total is taken from the open record set, not written as a number, so the position
        // checks keep working when the package gains or loses notes.
        const long long rows = notes->pages.noteRows->RecordCount();
        QCOMPARE(status(w.get(), 1), QStringLiteral("1/") + QString::number(rows));
        QCOMPARE(status(w.get(), 4), QStringLiteral("Note ID: 2001"));
        QCOMPARE(status(w.get(), 5), QStringLiteral("4 Questions are available."));
        // The note's picture comes from the package folder.
        QVERIFY(page->documentText().contains(QStringLiteral("/NF110/osi_layers.svg")));
        clsMenu &menu = gclsMenu();
        // On the first note the backward command is off and the forward one on; the keys test
        // checks the opposite end, where next and last are off.
        QVERIFY(!menu.ismenuenable(QStringLiteral("m_first")));
        QVERIFY(menu.ismenuenable(QStringLiteral("m_next")));
        QCOMPARE(menu.getmenucaption(QStringLiteral("m_close")), QStringLiteral("&Close Notes"));
        QVERIFY(w->menus().button(QStringLiteral("questions"))->isVisible());
        // Without a test window a practice cannot run: the command stays off,
        // and the page's button writes no session.
        QVERIFY(!menu.ismenuenable(QStringLiteral("m_questions")));
        // The listener is set up before the click so that it cannot miss the event. Waiting for it
        // matters because the check that follows expects no session: without the wait it could
        // pass merely because the click had not been handled yet.
        const Heard pressed(page);
        QVERIFY(clickOn(page, QStringLiteral("[func=question]")));
        QTRY_VERIFY(Heard::done(pressed.clicks));
        // The practice session is stored under the fixed id -1, so counting that id shows whether
        // a practice was written.
        QVERIFY(World::value(QStringLiteral("SELECT count(*) FROM Session WHERE id = -1")).toInt() == 0);
    }

    void keys()
    {
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        wb *page = notes->wb1;
        const long long rows = notes->pages.noteRows->RecordCount();
        // The empty selector puts the focus on the page itself and not in a field, so that letters
        // and digits work as commands. keysInTextFieldsStayThere covers the other case.
        focusOn(page, QString());
        pressKey(page, Qt::Key_N);
        QTRY_COMPARE(status(w.get(), 1), QStringLiteral("2/") + QString::number(rows));
        // The page is taken from notes again after a move instead of through the local pointer, so
        // the test does not depend on the window keeping the same page object.
        pressKey(notes->wb1, Qt::Key_Space);
        QTRY_COMPARE(status(w.get(), 1), QStringLiteral("3/") + QString::number(rows));
        pressKey(notes->wb1, Qt::Key_End);
        QTRY_COMPARE(status(w.get(), 1), QString::number(rows) + u'/' + QString::number(rows));
        QVERIFY(!gclsMenu().ismenuenable(QStringLiteral("m_next")));
        QVERIFY(!gclsMenu().ismenuenable(QStringLiteral("m_last")));
        pressKey(notes->wb1, Qt::Key_N); // next on the last note stays
        pressKey(notes->wb1, Qt::Key_Home);
        QTRY_COMPARE(status(w.get(), 1), QStringLiteral("1/") + QString::number(rows));
        QVERIFY(fixture::waitPainted(notes->wb1, 20000));
        // P on the first note leaves the position as it is, so a waiting comparison would succeed
        // before the key had arrived. The listener proves that the program has had the key, and
        // just then does the unchanged "1/" count.
        const Heard previous(notes->wb1);
        pressKey(notes->wb1, Qt::Key_P);
        QTRY_VERIFY(previous.keyDone(Qt::Key_P));
        QCOMPARE(status(w.get(), 1), QStringLiteral("1/") + QString::number(rows));
        // The digits choose the views.
        const QList<QPair<Qt::Key, int>> views = {{Qt::Key_2, 2}, {Qt::Key_3, 3}, {Qt::Key_9, 7},
                                                  {Qt::Key_5, 6}, {Qt::Key_4, 4}, {Qt::Key_1, 1}};
        // The digit is not the view number: 9 gives view 7 and 5 gives view 6. The order makes
        // each step a real change, from view 1 through 2, 3, 7, 6 and 4 back to 1, so no wait can
        // be met by the view that was there before.
        for (const auto &v : views) {
            focusOn(notes->wb1, QString());
            pressKey(notes->wb1, v.first);
            QTRY_COMPARE(int(notes->moduleType()), v.second);
        }
    }

    void keysInTextFieldsStayThere()
    {
        auto w = world.start();
        // Code 7 opens the notes list, whose page has the search box the keys are typed into.
        w->startnotes(7);
        studynotes *notes = notesOf(w.get());
        focusOn(notes->wb1, QStringLiteral("#searchbox"));
        pressKey(notes->wb1, Qt::Key_1);
        pressKey(notes->wb1, Qt::Key_Space);
        // Both keys must arrive as text, including the space, which moves to the next note when
        // the focus is outside a field.
        QTRY_COMPARE(notes->wb1->value(QStringLiteral("searchbox")), QStringLiteral("1 "));
        // The last key let go has reached the program: so have those before it.
        const Heard typed(notes->wb1);
        pressKey(notes->wb1, Qt::Key_2);
        QTRY_COMPARE(notes->wb1->value(QStringLiteral("searchbox")), QStringLiteral("1 2"));
        QTRY_VERIFY(Heard::done(typed.inputs));
        QCOMPARE(notes->moduleType(), qint16(7));
        // The same keys as a text field reports them do nothing here either.
        PageElement field;
        field.valid = true;
        field.type = QStringLiteral("textarea");
        // These are the ASCII codes of 1, 2, 9, N, space and M, which act as commands outside a
        // field. localKey returning false means the key was not taken, and the view must also stay
        // as it was.
        for (qint32 key : {49, 50, 57, 78, 32, 77})
            QVERIFY(!notes->localKey(key, field));
        QCOMPARE(notes->moduleType(), qint16(7));
    }

    // A dialog over a note holds it: the keys in the dialog's page do not
    // move the notes behind to another note; Esc closes the dialog only.
    void dialogHoldsTheNote_data()
    {
        QTest::addColumn<int>("opener");
        QTest::addColumn<int>("key");
        const QList<std::pair<const char *, Qt::Key>> dialogs = {
            {"tags", Qt::Key_T}, {"my notes", Qt::Key_O}, {"keyboard help", Qt::Key_Slash}};
        const QList<std::pair<const char *, Qt::Key>> keys = {
            {"F7", Qt::Key_F7},       {"F6", Qt::Key_F6}, {"F8", Qt::Key_F8}, {"Page Down", Qt::Key_PageDown},
            {"Right", Qt::Key_Right}, {"N", Qt::Key_N},   {"P", Qt::Key_P},   {"Esc", Qt::Key_Escape}};
        // Crosses the three dialogs with the eight keys, giving 24 rows with names such as "tags,
        // F7". A new dialog or key needs one entry in its list and is then tried in every
        // combination.
        for (const auto &[dialog, opener] : dialogs) {
            for (const auto &[name, key] : keys)
                QTest::addRow("%s, %s", dialog, name) << int(opener) << int(key);
        }
    }
    void dialogHoldsTheNote()
    {
        QFETCH(int, opener);
        QFETCH(int, key);
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        const QString rows = QString::number(notes->pages.noteRows->RecordCount());
        focusOn(notes->wb1, QString());
        // Moves to the second note first, so that a step in either direction would show. On the
        // first note a stray P would change nothing and go unnoticed.
        pressKey(notes->wb1, Qt::Key_N);
        QTRY_COMPARE(status(w.get(), 1), QStringLiteral("2/") + rows);
        // What the callback sees is kept in these locals and compared after the dialog has closed.
        // A failed check inside the lambda returns from the lambda alone, so "opened" alone does
        // not show that its later steps ran.
        bool opened = false;
        bool stillOpen = false;
        QString whileOpen;
        // Registered before the key that opens the dialog, because the dialog is modal and has to
        // be handled while it is up.
        whenModal(this, [&](PageDialog *dialog) {
            opened = true;
            // The key under test may close the dialog, as Esc does, and the object may go with it.
            // The guarded pointer turns null in that case, which the checks below rely on.
            QPointer<PageDialog> guard(dialog);
            QVERIFY(fixture::waitPainted(dialog->wb1));
            QVERIFY(fixture::keyHere(dialog->wb1, Qt::Key_Tab));
            // Starts listening after the Tab has been delivered, so what is waited for is the key
            // under test.
            const Heard inDialog(dialog->wb1);
            if (guard)
                QVERIFY(fixture::keyHere(dialog->wb1, Qt::Key(key)));
            // The key has been through the dialog's page and the program.
            QVERIFY(QTest::qWaitFor([&] { return !guard || !guard->isVisible() || inDialog.keyDone(Qt::Key(key)); }, 20000));
            whileOpen = status(w.get(), 1);
            stillOpen = guard && guard->isVisible();
            // A dialog still open is closed here. Left up, it would keep the test from getting
            // past the wait for no active modal widget.
            if (guard && guard->isVisible())
                guard->reject();
        });
        QVERIFY(fixture::keyHere(notes->wb1, Qt::Key(opener)));
        QTRY_VERIFY_WITH_TIMEOUT(opened, 20000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(whileOpen, QStringLiteral("2/") + rows);
        // Esc is the one key of the eight that may close the dialog; with the other seven it must
        // still be visible.
        QCOMPARE(stillOpen, key != Qt::Key_Escape);
        // A key of no command on the note: once the program has had it, it
        // has had all that came before it.
        QPointer<studynotes> still(notesOf(w.get()));
        QVERIFY(still);
        const Heard after(still->wb1);
        pressKey(still->wb1, Qt::Key_Shift);
        QTRY_VERIFY(!still || after.keyDone(Qt::Key_Shift));
        QVERIFY(notesOf(w.get()));
        // Checked again with the dialog gone, since a key held back while it was open could
        // otherwise move the note afterwards. The comparison of whileOpen covers the time before
        // that.
        QCOMPARE(status(w.get(), 1), QStringLiteral("2/") + rows);
    }

    // The function keys and the key table's Ctrl keys give their commands
    // from the page's text fields and lists as from a question's blank: F7
    // moves on, F1 opens the help, Ctrl+M the note's notes; letters type.
    // In the my-notes dialog the note behind is held (F7 leaves it) and
    // Ctrl+M leaves the one dialog.
    void commandKeysInFields_data()
    {
        QTest::addColumn<QString>("field"); // "discussion", "grade" or "mynotes"
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("gives"); // "next", "help", "mynotes" or "nothing"
        // The modifier is stored as an int, like the key, and turned back into Qt's flag type when
        // the key is sent.
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("discussion box, F7") << "discussion" << int(Qt::Key_F7) << 0 << "next";
        QTest::newRow("discussion box, F1") << "discussion" << int(Qt::Key_F1) << 0 << "help";
        QTest::newRow("discussion box, Ctrl+M") << "discussion" << int(Qt::Key_M) << ctrl << "mynotes";
        QTest::newRow("grade list, F7") << "grade" << int(Qt::Key_F7) << 0 << "next";
        QTest::newRow("grade list, F1") << "grade" << int(Qt::Key_F1) << 0 << "help";
        QTest::newRow("grade list, Ctrl+M") << "grade" << int(Qt::Key_M) << ctrl << "mynotes";
        QTest::newRow("my-notes box, F7") << "mynotes" << int(Qt::Key_F7) << 0 << "nothing";
        QTest::newRow("my-notes box, F1") << "mynotes" << int(Qt::Key_F1) << 0 << "help";
        QTest::newRow("my-notes box, Ctrl+M") << "mynotes" << int(Qt::Key_M) << ctrl << "nothing";
    }
    void commandKeysInFields()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, gives);
        QStringList help;
        // Records the file name of what the program asks to have opened. The help command is
        // judged by this list: "help.html" once when the key gives help, and an empty list for the
        // other rows.
        platform::setShellOpenHandler([&help](const QUrl &url, int) {
            help << url.fileName();
            return true;
        });
        auto w = world.start();
        const bool grade = field == QLatin1String("grade");
        if (grade)
            w->startnotes(1); // flash cards walk the study notes of the list
        // The grade list is on the flash card page, so those rows open view 6; the discussion and
        // my-notes rows use the single note.
        w->startnotes(grade ? 6 : 0);
        studynotes *notes = notesOf(w.get());
        wb *page = notes->wb1;
        QVERIFY(fixture::waitPainted(page));
        // The note id shown before the key is the reference for "next". The prefix check makes
        // sure that there is a note at all, since otherwise a changed or unchanged panel would say
        // nothing.
        const QString note = status(w.get(), 4);
        QVERIFY(note.startsWith(QStringLiteral("Note ID: ")));
        QStringList dialogs;
        QString typed;
        // Optional because the listener can be created just when the key is about to be sent,
        // inside pressIn, yet must outlive that call: the callers wait on it afterwards.
        std::optional<Heard> lastKey; // the events of the page the key went to
        // Puts the focus in the field, types two letters there where they are
        // text, then presses the key once.
        const auto pressIn = [&](wb *in, const QString &selector, bool letters) {
            // For a list the focusing key is Shift, which types nothing, so no letter can disturb
            // the selection. For a text box it is A, the first of the two letters expected in it.
            QVERIFY(fixture::keyOn(in, selector, letters ? Qt::Key_A : Qt::Key_Shift));
            if (letters) {
                QVERIFY(fixture::keyOn(in, selector, Qt::Key_B));
                // (The key's letter goes in after its key-down, which is what
                // keyOn waits for: a slow machine is given time for it.)
                const auto read = [&] {
                    // Reads value where the element has one and innerText otherwise, so the same
                    // code serves a form field and an editable element.
                    typed = in->eval(QStringLiteral("(function(e){return e.value!==undefined?e.value:e.innerText;})"
                                                    "(document.querySelector(%1))")
                                         .arg(wbjs::string(selector)))
                                .toString()
                                .trimmed();
                    return typed == QLatin1String("ab");
                };
                (void)QTest::qWaitFor(read, 3000);
            }
            // Created after the letters, so that it watches for the command key and not for the
            // typing before it.
            lastKey.emplace(in);
            // Sent to the focus proxy of the browser widget, and without waiting here, because
            // what to wait for depends on the row: a new note for "next", the handled key for the
            // others.
            QTest::keyClick(in->browser()->focusProxy(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        };
        // The my-notes box is inside a dialog, so the whole key press has to happen in the modal
        // callback. The other fields are on the note's own page.
        if (field == QLatin1String("mynotes")) {
            whenModal(this, [&](PageDialog *dialog) {
                QPointer<PageDialog> guard(dialog);
                // The dialog's own name goes in first and stray ones are added after it, so the
                // list shows whether the key opened a second dialog on top.
                dialogs << dialog->objectName();
                // A second dialog over this one is noted and closed.
                StrayModals over(dialog);
                QVERIFY(fixture::waitPainted(dialog->wb1));
                pressIn(dialog->wb1, QStringLiteral("#tb"), true);
                // The key has been through the dialog's page and the program.
                QVERIFY(QTest::qWaitFor([&] { return !guard || !guard->isVisible() || lastKey->keyDone(Qt::Key(key)); }, 20000));
                dialogs << over.names;
                if (guard)
                    guard->reject();
            });
            QVERIFY(fixture::keyHere(page, Qt::Key_O));
            QTRY_VERIFY_WITH_TIMEOUT(!dialogs.isEmpty(), 20000);
            QTRY_VERIFY(!QApplication::activeModalWidget());
        } else {
            // Any dialog that opens is noted and closed.
            StrayModals opened(nullptr);
            if (grade) {
                // The grade list appears after the first press of the card's button, so it has to
                // be revealed before it can take the focus.
                QVERIFY(clickOn(page, QStringLiteral("#btnflashcard")));
                QTRY_VERIFY(shown(page, QStringLiteral("gradedetail")));
                pressIn(page, QStringLiteral("#grade"), false);
            } else {
                pressIn(page, QStringLiteral("#dt"), true);
            }
            // The key has been through the program: with the next note, its
            // page has taken the old one's events with it.
            if (gives == QLatin1String("next"))
                QTRY_VERIFY_WITH_TIMEOUT(status(w.get(), 4) != note && !wb::isBusy(), 20000);
            else
                QTRY_VERIFY_WITH_TIMEOUT(lastKey->keyDone(Qt::Key(key)), 20000);
            // Copied before the collector goes out of scope at the end of this block.
            dialogs = opened.names;
        }
        // The grade rows type no letters, so the text stays empty. In the other rows "ab" shows
        // that the letters went into the box and that the command key added nothing to them.
        if (grade)
            QCOMPARE(typed, QString());
        else
            QCOMPARE(typed, QStringLiteral("ab"));
        const bool next = gives == QLatin1String("next");
        // Covers both directions in one comparison: the note must change for "next" and must stay
        // the same for the other outcomes.
        QCOMPARE(status(w.get(), 4) != note, next);
        QCOMPARE(help, gives == QLatin1String("help") ? QStringList{QStringLiteral("help.html")} : QStringList());
        QStringList expected;
        // One name at most is expected in any row. The my-notes rows list the dialog the test
        // opened itself; for the other fields it is there when Ctrl+M gives it. A second
        // "mycomment" would mean that Ctrl+M opened another dialog over the first.
        if (field == QLatin1String("mynotes"))
            expected << QStringLiteral("mycomment");
        if (gives == QLatin1String("mynotes"))
            expected << QStringLiteral("mycomment");
        QCOMPARE(dialogs, expected);
    }

    void escapeClosesTheWindow()
    {
        auto w = world.start();
        w->startnotes(2);
        studynotes *notes = notesOf(w.get());
        focusOn(notes->wb1, QString());
        pressKey(notes->wb1, Qt::Key_Escape);
        // The notes window goes away as a result of the key, so the local notes pointer must not
        // be used from here on.
        QTRY_VERIFY(!notesOf(w.get()));
        QVERIFY(!isNotesOpen());
        QVERIFY(!w->isStudyNotesOpen);
        // The start page comes back.
        QTRY_VERIFY(w->forms().find(QStringLiteral("whatsnew")));
        QTRY_COMPARE(w->ActiveForm(), w->forms().find(QStringLiteral("whatsnew")));
        // Home while the notes are open builds the start page once, undisturbed.
        w->startnotes(0);
        QVERIFY(notesOf(w.get()));
        w->m_home_Click();
        // Waits for several things together: the notes gone, another form active, that form's page
        // complete (ready state 4) and no page work pending. Counting the forms earlier could miss
        // a second start page still being built.
        QTRY_VERIFY(!notesOf(w.get()) && w->ActiveForm() && w->ActiveForm()->wb1->ReadyState() == 4 && !wb::isBusy());
        QCOMPARE(w->ActiveForm(), w->forms().find(QStringLiteral("whatsnew")));
        int homes = 0;
        // Counts through the whole form list, because a look-up by name returns one form and would
        // hide a duplicate.
        for (QWidget *form : w->forms().forms())
            homes += form->objectName() == QLatin1String("whatsnew") ? 1 : 0;
        QCOMPARE(homes, 1);
    }

    void pageViewCodes()
    {
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        // The page's Type is a view of this window: 3 the objectives with notes,
        // 10 (no view) the single notes. (Elements of the program's own, as a
        // page builder writes them: what script writes on a page gives no
        // command.)
        fixture::addOwnMarkup(notes->wb1, QStringLiteral("</main>"),
                              QStringLiteral("<button id=view func=startnotes Type=3>view</button>"));
        // Type 3 must lead to view 3, the objectives with notes; the title is checked as well, so
        // that the page shown belongs to that view and not just the number.
        QVERIFY(clickOn(notes->wb1, QStringLiteral("#view")));
        QTRY_COMPARE(notes->moduleType(), qint16(3));
        QCOMPARE(notes->wb1->title(), QStringLiteral("NF110 - Objectives with Notes"));
        // Back to the single notes, whose page then needs the button added again: the first one
        // was put into the page shown before the view changed.
        notes->Option1_Click();
        fixture::addOwnMarkup(notes->wb1, QStringLiteral("</main>"),
                              QStringLiteral("<button id=view func=startnotes Type=10>view</button>"));
        QVERIFY(clickOn(notes->wb1, QStringLiteral("#view")));
        QTRY_COMPARE(notes->moduleType(), qint16(1));
    }

    // ---- annotations ------------------------------------------------------------------

    // A note under its objective shows what its own page shows: the notes
    // it holds, inline and boxed, and its show-me items; no reference is
    // left unexpanded in the page.
    void objectivesShowTheWholeNote_data()
    {
        // The show-me selectors compare the end of the attribute, so the folder in front of the
        // file name does not matter.
        QTest::addColumn<int>("note");
        QTest::addColumn<QStringList>("inside"); // elements within the note
        QTest::newRow("inline and boxed notes, a show-me")
            << 2007
            << QStringList{".factinline[data-fact='2031']", "details.factbox[data-fact='2032']",
                           "details.showme iframe[data-showme$='sm_subnetting.htm']"};
        QTest::newRow("a show-me") << 2014 << QStringList{"details.showme iframe[data-showme$='sm_dora.htm']"};
    }

    void objectivesShowTheWholeNote()
    {
        QFETCH(int, note);
        QFETCH(QStringList, inside);
        auto w = world.start();
        QVERIFY(w->runMenuCommand(QStringLiteral("m_notesall")));
        studynotes *notes = notesOf(w.get());
        QVERIFY(notes && notes->wb1);
        wb *page = notes->wb1;
        QVERIFY(page->waitReady(20000));
        const QString article = QStringLiteral("article.objnote[data-fact='%1'] ").arg(note);
        // Each selector is searched within the article of the note under test, for example
        // article.objnote[data-fact='2007'] followed by .factinline[data-fact='2031']. Exactly one
        // match is required: none means the part was left out, two that it was expanded twice.
        for (const QString &selector : inside)
            QVERIFY2(page->eval(QStringLiteral("document.querySelectorAll(%1).length")
                                    .arg(wbjs::string(article + selector)))
                             .toInt()
                         == 1,
                     qPrintable(selector));
        // sme and snt are the elements that stand for a reference in the note text, so none may
        // remain anywhere on the page, not just in this note.
        QCOMPARE(page->eval(QStringLiteral("document.querySelectorAll('sme, snt').length")).toInt(), 0);
    }

    void bookmark()
    {
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        // A set bookmark is stored as -1 and a cleared one as 0, so clearing keeps the row in the
        // table. The final count of one relies on that.
        QVERIFY(clickOn(notes->wb1, QStringLiteral("#bookmark")));
        QTRY_COMPARE(feedbackValue(QStringLiteral("bookmark"), QStringLiteral("2001"), QStringLiteral("snt")),
                     QStringLiteral("-1"));
        focusOn(notes->wb1, QString());
        pressKey(notes->wb1, Qt::Key_M);
        QTRY_COMPARE(feedbackValue(QStringLiteral("bookmark"), QStringLiteral("2001"), QStringLiteral("snt")),
                     QStringLiteral("0"));
        QVERIFY(!notes->wb1->checked(QStringLiteral("bookmark")));
        // M where there is no note to mark stores nothing.
        notes->Option2_Click();
        focusOn(notes->wb1, QString());
        // Here too nothing is expected to happen, so the listener is what shows that M has been
        // handled before the rows are counted.
        const Heard mark(notes->wb1);
        pressKey(notes->wb1, Qt::Key_M);
        QTRY_VERIFY(mark.keyDone(Qt::Key_M));
        // The one row is that of note 2001 from the steps above. A second row would mean that M
        // had stored a mark for the objectives view.
        QCOMPARE(World::value(QStringLiteral("SELECT count(*) FROM userfeedback")).toInt(), 1);
    }

    void flashCard()
    {
        auto w = world.start();
        w->startnotes(1); // flash cards walk the study notes of the list
        w->startnotes(6);
        studynotes *notes = notesOf(w.get());
        wb *page = notes->wb1;
        // The text of the note is hidden at first; the first press of the button reveals it.
        QVERIFY(!shown(page, QStringLiteral("cmdetail")));
        // The angle brackets check that the answer is kept as plain text, both in the table and
        // when it is put back on the card.
        page->setValue(QStringLiteral("flashanswer"), QStringLiteral("Seven layers <all of them>"));
        // The button works in two steps. The first press shows the note and the grade list, stores
        // the answer and changes the caption to "Grade Now!"; the second press, below, stores the
        // chosen grade.
        QVERIFY(clickOn(page, QStringLiteral("#btnflashcard")));
        QTRY_VERIFY(shown(page, QStringLiteral("cmdetail")));
        QVERIFY(shown(page, QStringLiteral("gradedetail")));
        QCOMPARE(page->value(QStringLiteral("btnflashcard")), QStringLiteral("Grade Now!"));
        QTRY_COMPARE(feedbackValue(QStringLiteral("flashanswer"), QStringLiteral("2001"), QStringLiteral("snt")),
                     QStringLiteral("Seven layers <all of them>"));
        page->setValue(QStringLiteral("grade"), QStringLiteral("4"));
        QVERIFY(clickOn(page, QStringLiteral("#btnflashcard")));
        QTRY_COMPARE(feedbackValue(QStringLiteral("flashgrade"), QStringLiteral("2001"), QStringLiteral("snt")),
                     QStringLiteral("4"));
        // Shown again, the card holds the answer and the grade.
        notes->navigate(QStringLiteral("0"));
        // Both values must have been read back from storage, as the page has been drawn anew since
        // they were entered.
        QCOMPARE(notes->wb1->value(QStringLiteral("flashanswer")), QStringLiteral("Seven layers <all of them>"));
        QCOMPARE(notes->wb1->value(QStringLiteral("grade")), QStringLiteral("4"));
    }

    void myNotes()
    {
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        whenModal(this, [](PageDialog *dialog) {
            // The spaces around the text and the line break are trimmed before storing, leaving
            // "Remember" and the bracketed word. Reading the same text from the page shows that
            // the brackets were escaped there and not taken as an element.
            dialog->wb1->setValue(QStringLiteral("tb"), QStringLiteral("  Remember <this> \n"));
            clickOn(dialog->wb1, QStringLiteral("[func=ok]"));
        });
        QVERIFY(clickOn(notes->wb1, QStringLiteral("[func=mycomment]")));
        QTRY_COMPARE(feedbackValue(QStringLiteral("comment"), QStringLiteral("2001"), QStringLiteral("snt")),
                     QStringLiteral("Remember <this>"));
        QTRY_COMPARE(textOf(notes->wb1, QStringLiteral("#MyComment .mycomment")), QStringLiteral("Remember <this>"));
        // Cancel keeps the comment.
        whenModal(this, [](PageDialog *dialog) {
            dialog->wb1->setValue(QStringLiteral("tb"), QStringLiteral("other"));
            clickOn(dialog->wb1, QStringLiteral("[func=cancel]"));
        });
        // Calls the command directly instead of clicking. The dialog is finished when the call
        // returns, so the value can be compared without waiting.
        w->m_mycomment_Click();
        QCOMPARE(feedbackValue(QStringLiteral("comment"), QStringLiteral("2001"), QStringLiteral("snt")),
                 QStringLiteral("Remember <this>"));
        // Emptied, the comment goes and so does its box.
        whenModal(this, [](PageDialog *dialog) {
            dialog->wb1->setValue(QStringLiteral("tb"), QStringLiteral(" \n "));
            clickOn(dialog->wb1, QStringLiteral("[func=ok]"));
        });
        w->m_mycomment_Click();
        // A comment of blanks and a line break is empty once trimmed. The column must then read as
        // null, not as an empty string, and the comment box on the page must have no content left.
        QVERIFY(World::value(QStringLiteral("SELECT comment FROM userfeedback WHERE item_id = '2001'")).isNull());
        QCOMPARE(notes->wb1->innerHTML(QStringLiteral("MyComment")), QString());
    }

    void tags()
    {
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        whenModal(this, [](PageDialog *dialog) {
            // One input for several rules: the leading space goes, the second ospf is dropped, the
            // single quotes around the last tag are removed, and the order is kept. The result is
            // ospf, bgp and the bracketed x, joined by commas.
            dialog->wb1->setValue(QStringLiteral("tb"), QStringLiteral(" ospf,ospf, bgp,'<x>'"));
            clickOn(dialog->wb1, QStringLiteral("[func=ok]"));
        });
        QVERIFY(clickOn(notes->wb1, QStringLiteral("[func=btntags]")));
        QTRY_COMPARE(feedbackValue(QStringLiteral("tags"), QStringLiteral("2001"), QStringLiteral("snt")),
                     QStringLiteral("ospf,bgp,<x>"));
        QTRY_COMPARE(textOf(notes->wb1, QStringLiteral("#taglist")), QStringLiteral(": ospf,bgp,<x>"));
        // The new tags are categories of the notes list.
        notes->Option7_Click(QString());
        // A tag's category code is the digit 9 followed by the tag. In the page source the code is
        // an attribute, so the brackets of the third tag must appear there as entities.
        QVERIFY(notes->wb1->documentText().contains(QStringLiteral("code=\"9ospf\"")));
        QVERIFY(notes->wb1->documentText().contains(QStringLiteral("code=\"9&lt;x&gt;\"")));
    }

    void ratingAndFeedback()
    {
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        QVERIFY(clickOn(notes->wb1, QStringLiteral(".stars [data-rating='4']")));
        QTRY_COMPARE(feedbackValue(QStringLiteral("rating"), QStringLiteral("2001"), QStringLiteral("snt")),
                     QStringLiteral("4"));
        // A rating is stored and also posted. The recorded post joins its parts with bars: the
        // kind, the item type, the item id and the value.
        QVERIFY(world.posts.contains(QStringLiteral("rating|snt|2001|4")));
        // The dialog must open with the stored rating of 4 filled in, which the star click above
        // has set; the callback then changes it to 2.
        whenModal(this, [](PageDialog *dialog) {
            QCOMPARE(dialog->wb1->value(QStringLiteral("rating")), QStringLiteral("4"));
            dialog->wb1->setValue(QStringLiteral("rating"), QStringLiteral("2"));
            dialog->wb1->setValue(QStringLiteral("feedbacktext"), QStringLiteral("A typo & more"));
            // The ticked box is stored as -1, the same form the bookmark uses, and is the last
            // part of the feedback post.
            dialog->wb1->setChecked(QStringLiteral("ftype2"), true);
            clickOn(dialog->wb1, QStringLiteral("[func=ok]"));
        });
        w->m_feedback_Click();
        QCOMPARE(feedbackValue(QStringLiteral("rating"), QStringLiteral("2001"), QStringLiteral("snt")), QStringLiteral("2"));
        QCOMPARE(feedbackValue(QStringLiteral("feedback"), QStringLiteral("2001"), QStringLiteral("snt")),
                 QStringLiteral("A typo & more"));
        QCOMPARE(feedbackValue(QStringLiteral("feedbacktype"), QStringLiteral("2001"), QStringLiteral("snt")),
                 QStringLiteral("-1"));
        QVERIFY(world.posts.contains(QStringLiteral("feedback|snt|2001|A typo & more|-1")));
        // The page shows the new rating at once.
        QCOMPARE(notes->wb1->global(QStringLiteral("myRating")).toString(), QStringLiteral("2"));
        // On the objectives the package's objectives page is rated.
        notes->Option2_Click();
        whenModal(this, [](PageDialog *dialog) {
            dialog->wb1->setValue(QStringLiteral("rating"), QStringLiteral("5"));
            clickOn(dialog->wb1, QStringLiteral("[func=ok]"));
        });
        QVERIFY(clickOn(notes->wb1, QStringLiteral("[func=feedback]")));
        // In this view the feedback is filed under the package name with type obj, so it cannot
        // mix with the rating of note 2001.
        QTRY_COMPARE(feedbackValue(QStringLiteral("rating"), QStringLiteral("NF110"), QStringLiteral("obj")),
                     QStringLiteral("5"));
    }

    // ---- practice ----------------------------------------------------------------------

    void relatedQuestions()
    {
        world.withTestScreens();
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        QVERIFY(gclsMenu().ismenuenable(QStringLiteral("m_questions")));
        QVERIFY(clickOn(notes->wb1, QStringLiteral("[func=question]")));
        QTRY_COMPARE(world.testWindowShown, 1);
        clsSession &session = gclsSession();
        QCOMPARE(session.sessionId, -1);
        // The same four questions that the status panel announces for note 2001 in singleNote.
        QCOMPARE(session.sessionTotalQues, 4);
        QCOMPARE(gclsOptions().learnnow, qint16(1));
        // The keyboard's Q does the same through the menu command.
        focusOn(notes->wb1, QString());
        pressKey(notes->wb1, Qt::Key_Q);
        QTRY_COMPARE(world.testWindowShown, 2);
        // The second practice takes the place of the first: after two starts there is still one
        // row with id -1.
        QCOMPARE(World::value(QStringLiteral("SELECT count(*) FROM Session WHERE id = -1")).toInt(), 1);
    }

    // With the program's own wiring the practice opens the real test window
    // on the practice session.
    void practiceOpensTheTestWindow()
    {
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        QVERIFY(gclsMenu().ismenuenable(QStringLiteral("m_questions")));
        QVERIFY(clickOn(notes->wb1, QStringLiteral("[func=question]")));
        QTRY_VERIFY(w->forms().find(QStringLiteral("testscreen")));
        QCOMPARE(gclsSession().sessionId, -1);
        QCOMPARE(gclsSession().sessionTotalQues, 4);
        QCOMPARE(currentScreen(), QStringLiteral("test"));
    }

    void studyGuideLinks()
    {
        world.withTestScreens();
        auto w = world.start();
        w->startnotes(5);
        studynotes *notes = notesOf(w.get());
        QCOMPARE(notes->moduleType(), qint16(5));
        wb *page = notes->wb1;
        QVERIFY(page->documentText().contains(QStringLiteral("Chapter 1 - Network models and media")));
        // The pop quiz of the first chapter.
        QVERIFY(clickOn(page, QStringLiteral(".practice-link[data-popquiz='1'] button")));
        QTRY_COMPARE(world.testWindowShown, 1);
        // A reference to the one global session, so the checks after the second start below see
        // the values of that new practice.
        clsSession &session = gclsSession();
        QCOMPARE(session.sessionId, -1);
        // The pop quiz brings its own times, 30 for each question and 5 to wait. The single linked
        // question further down must have a question time of 0, which shows that the quiz's value
        // is not carried over.
        QCOMPARE(session.eachQTime, qint16(30));
        QCOMPARE(session.waittime, qint16(5));
        QVERIFY(session.sessionTotalQues > 0);
        // The page's values are used once.
        QCOMPARE(page->global(QStringLiteral("actiontype")).toInt(), 0);
        // One linked question.
        QVERIFY(clickOn(page, QStringLiteral("button.inline-link")));
        QTRY_COMPARE(world.testWindowShown, 2);
        QCOMPARE(session.sessionTotalQues, 1);
        QCOMPARE(session.eachQTime, qint16(0));
        // A link without questions starts nothing.
        page->exec(QStringLiteral("actiontype=1;objectivesid='12';questionid=0;"));
        notes->callAction();
        QCOMPARE(world.testWindowShown, 2);
        // A note in its own window.
        page->exec(QStringLiteral("actiontype=2;factid=2002;"));
        QString title;
        whenModal(this, [&title](PageDialog *dialog) {
            title = dialog->windowTitle();
            clickOn(dialog->wb1, QStringLiteral("[func=close]"));
        });
        notes->callAction();
        QCOMPARE(title, QStringLiteral("The TCP/IP model and encapsulation"));
    }

    // ---- the notes list -------------------------------------------------------------------

    void notesList()
    {
        auto w = world.start();
        w->startnotes(1);
        studynotes *notes = notesOf(w.get());
        wb *page = notes->wb1;
        QVERIFY(clickOn(page, QStringLiteral("[func=category][code='2Glossary']")));
        QTRY_COMPARE(notes->pages.selectedCategory, QStringLiteral("2Glossary"));
        // The page is read from the window again after the category has changed, before it is
        // searched for the new list.
        page = notes->wb1;
        QTRY_VERIFY(page->documentText().contains(QStringLiteral("<b>Glossary (3)</b>")));
        focusOn(page, QStringLiteral("#searchbox"));
        // The apostrophe shows that the text survives quoting on its way through the search and
        // back into the box.
        page->setValue(QStringLiteral("searchbox"), QStringLiteral("subnet's zero"));
        QVERIFY(clickOn(page, QStringLiteral("#searchgo")));
        QTRY_COMPARE(notes->pages.selectedCategory, QStringLiteral("9Search"));
        QCOMPARE(notes->pages.searchText, QStringLiteral("subnet's zero"));
        QTRY_COMPARE(notes->wb1->value(QStringLiteral("searchbox")), QStringLiteral("subnet's zero"));
        // Enter in the search box searches too.
        notes->wb1->setValue(QStringLiteral("searchbox"), QStringLiteral("subnet"));
        QVERIFY(fixture::keyOn(notes->wb1, QStringLiteral("#searchbox"), Qt::Key_Return));
        QTRY_VERIFY(notes->wb1->documentText().contains(QStringLiteral("func=\"notestitle\" code=\"r1\"")));
        QVERIFY(clickOn(notes->wb1, QStringLiteral("[func=notestitle][code='r1']")));
        QTRY_COMPARE(notes->moduleType(), qint16(1));
        // The single notes now walk the notes found.
        QCOMPARE(status(w.get(), 1).section(u'/', 0, 0), QStringLiteral("1"));
        // The line above the title names the list being walked. Its case is ignored because
        // innerText returns the text as styled, and a style may turn it into capitals.
        QVERIFY(textOf(notes->wb1, QStringLiteral("h1 .eyebrow")).contains(QStringLiteral("Search"), Qt::CaseInsensitive));
        // An article of the list opens in the article view.
        w->startnotes(19);
        QVERIFY(clickOn(notes->wb1, QStringLiteral("[func=notestitle]")));
        // The same kind of title link leads to view 4 for an article and to view 1 for a study
        // note, so the view follows from the item and not from the link's command.
        QTRY_COMPARE(notes->moduleType(), qint16(4));
        QVERIFY(notes->curfid() >= 2040);
        QCOMPARE(status(w.get(), 4), QStringLiteral("Note ID: ") + QString::number(notes->curfid()));
    }

    // Each category's count is the number of items its list shows; an
    // article under two objectives is listed, and counted, once.
    void countsAreWhatTheListsShow()
    {
        auto w = world.start();
        w->startnotes(19);
        studynotes *notes = notesOf(w.get());
        QVERIFY(notes);
        QTRY_COMPARE(notes->pages.selectedCategory, QStringLiteral("2Articles"));
        // The codes are collected before the first click, because choosing a category draws the
        // list again.
        const QStringList categories =
            notes->wb1->eval(QStringLiteral("Array.from(document.querySelectorAll('[func=category]'),"
                                            "function(e){return e.getAttribute('code');})"))
                .toStringList();
        // Without these two checks an empty or shortened collection would let the loop below pass
        // while comparing little or nothing.
        QVERIFY(categories.contains(QStringLiteral("2Articles")));
        QVERIFY(categories.contains(QStringLiteral("0All")));
        for (const QString &code : categories) {
            const QString selector = QStringLiteral("[func=category][code='%1']").arg(code);
            QVERIFY2(clickOn(notes->wb1, selector), qPrintable(code));
            QTRY_COMPARE(notes->pages.selectedCategory, code);
            wb *page = notes->wb1;
            // Waits until the clicked category is marked as current in the page. The selected
            // category in the window may change before the new list is there, and counting then
            // would count the old items.
            QTRY_VERIFY(!textOf(page, selector + QStringLiteral("[aria-current] b")).isEmpty());
            const QString label = textOf(page, selector);
            // Takes what is between the last opening bracket and the closing one after it, so
            // "Glossary (3)" gives "3". Working from the last bracket keeps a category name with
            // brackets of its own from spoiling the count.
            const QString count = label.section(u'(', -1).section(u')', 0, 0);
            const int items = page->eval(QStringLiteral("document.querySelectorAll('[func=notestitle]').length")).toInt();
            // A category without items is not expected in the list, so a zero fails even if the
            // label also says 0.
            QVERIFY2(items > 0, qPrintable(label));
            QVERIFY2(count == QString::number(items),
                     qPrintable(label + QStringLiteral(" lists ") + QString::number(items)));
        }
    }

    // ---- discussion --------------------------------------------------------------------------

    void discussion()
    {
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        // Opening a note asks for its discussion at once. The post carries the command, the item
        // id and the type, with the text and the name left empty.
        QVERIFY(world.posts.contains(QStringLiteral("parlwise|get|2001|snt||")));
        // A reply can arrive after the user has moved on, so one that names item 2002 must be
        // dropped while 2001 is on screen.
        w->routeDiscussionReply(QStringLiteral("<p>For another note</p>"), QStringLiteral("snt"), QStringLiteral("2002"));
        QVERIFY(!notes->wb1->innerHTML(QStringLiteral("parlwisebox")).contains(QStringLiteral("another")));
        // The type given is art although the note is a study note, and the reply is still shown:
        // the item id decides, not the type.
        w->routeDiscussionReply(QStringLiteral("<p>Well put</p>"), QStringLiteral("art"), QStringLiteral("2001"));
        QCOMPARE(notes->wb1->innerHTML(QStringLiteral("parlwisebox")), QStringLiteral("<p>Well put</p>"));
        // The offline notice has no item: it is shown whatever the note.
        w->routeDiscussionReply(QStringLiteral("<i>offline</i>"), QStringLiteral("snt"), QString());
        QCOMPARE(notes->wb1->innerHTML(QStringLiteral("parlwisebox")), QStringLiteral("<i>offline</i>"));
        // An entry typed in the page.
        gclsOptions().username = QStringLiteral("Ann");
        // Drawn again after the name is set and before the entry is typed, because the entry lives
        // in the page and not in the window.
        notes->navigate(QStringLiteral("0"));
        notes->wb1->setInnerHTML(QStringLiteral("dt"), QStringLiteral("My view"));
        QVERIFY(clickOn(notes->wb1, QStringLiteral("[func=btnparlwisesubmit]")));
        QTRY_VERIFY(world.posts.contains(QStringLiteral("parlwise|save|2001|snt|My view|Ann")));
        // The box is emptied once the entry has been sent, so a second press does not find the
        // same text there.
        QCOMPARE(notes->wb1->innerHTML(QStringLiteral("dt")), QString());
        // The discussion dialog posts the same way; a longer name is remembered.
        whenModal(this, [](PageDialog *dialog) {
            // The dialog offers the remembered name. The one entered instead goes out with the
            // post and also replaces the name in the options.
            QCOMPARE(dialog->wb1->value(QStringLiteral("name")), QStringLiteral("Ann"));
            dialog->wb1->setValue(QStringLiteral("tb"), QStringLiteral("From the dialog"));
            dialog->wb1->setValue(QStringLiteral("name"), QStringLiteral("Annette"));
            clickOn(dialog->wb1, QStringLiteral("[func=ok]"));
        });
        w->m_parlwise_Click();
        QVERIFY(world.posts.contains(QStringLiteral("parlwise|save|2001|snt|From the dialog|Annette")));
        QCOMPARE(gclsOptions().username, QStringLiteral("Annette"));
    }

    void keyboardHelp()
    {
        auto w = world.start();
        w->startnotes(0);
        studynotes *notes = notesOf(w.get());
        QString page;
        whenModal(this, [&page](PageDialog *dialog) {
            // The text is copied while the dialog is up and examined after it has closed, when its
            // page can no longer be relied on.
            page = dialog->wb1->documentText();
            clickOn(dialog->wb1, QStringLiteral("[func=close]"));
        });
        w->m_keyboard_Click();
        QVERIFY(page.contains(QStringLiteral("In the study notes")));
        Q_UNUSED(notes)
    }

    void shippedPagesCarryTheirNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("funcs");
        QTest::newRow("studyNotes") << "studyNotes.html"
                                    << QStringList{"notescontent", "notesnotfound", "taglist", "bookmark", "MyComment"}
                                    << QStringList{"bookmark", "mycomment", "btntags", "question", "startnotes"};
        QTest::newRow("flashCard") << "flashCard.html"
                                   << QStringList{"cmdetail", "otdetail", "gradedetail", "btnflashcard", "grade",
                                                  "flashanswer", "taglist", "bookmark", "notescontent", "notesnotfound"}
                                   << QStringList{"btnflashcard", "bookmark"};
        QTest::newRow("articles") << "articles.html" << QStringList{"taglist", "bookmark", "MyComment"}
                                  << QStringList{"bookmark", "mycomment", "btntags", "question"};
        QTest::newRow("studyNotesList") << "studyNotesList.html" << QStringList{"searchbox"} << QStringList{"search"};
        // The names are written with the case used here, HTML included, since on a case-sensitive
        // file system a different spelling would not find the file.
        QTest::newRow("suggestBox") << "suggestBox.HTML" << QStringList{"tb"} << QStringList{"ok", "cancel"};
        QTest::newRow("myCommentInput") << "myCommentInput.HTML" << QStringList{"tb"} << QStringList{"ok", "cancel"};
        QTest::newRow("myFeedbackInput") << "myFeedbackInput.html" << QStringList{"rating", "feedbacktext", "ftype2"}
                                         << QStringList{"ok", "cancel"};
    }

    // The ids and commands the windows rely on, in the shipped pages.
    void shippedPagesCarryTheirNames()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, funcs);
        clsTemplate t;
        // Reads the pages from the theme folder of the source tree, so what is checked is the
        // files as shipped and not a page a window has filled in. The path ends in a slash.
        t.themePath = QStringLiteral(QM_TEST_SOURCE_DIR "/themes/Default/");
        t.ReadTemplateFromFile(name, QStringLiteral("shipped"));
        const QString text = t.TemplateString();
        // A plain search of the text, so the ids must be written with double quotes. An id in
        // single quotes or without any would work in a browser but fail here.
        for (const QString &id : ids)
            QVERIFY2(text.contains(QStringLiteral("id=\"") + id + u'"'), qPrintable(id));
        for (const QString &f : funcs)
            QVERIFY2(text.contains(QStringLiteral("func=\"") + f + u'"'), qPrintable(f));
    }
};

// The moc output has to be included at the end, because the class with Q_OBJECT is declared in
// this source file and not in a header.
QM_STUDY_MAIN(tst_StudyNotes)
#include "tst_studynotes_gui.moc"
