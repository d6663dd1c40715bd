// The pages of the study-notes window on a fixture package and fixture
// templates that print what they were given: the note rows and their moves,
// the single-note and flash-card pages, the article page, the notes list
// with its categories and search, the objectives views, and the related
// questions with the practice they start.

#include "study/studynotespages.h"

#include "core/clsdb.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "studyworld.h"
#include "tests/common/packagemarkup.h"

#include <QDate>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using namespace study_world;
using Ids = QList<qint32>;

namespace {

// Both the single-note page and the flash card are printed from this text. The key=value lines are
// read back with line(), the bracketed words inside the blocks with pieces(), so a block the page
// drops shows up as an empty list. Bars keep the values of one line apart, which lets a test tell
// which of them is empty.
const char *const kNote =
    "font=${fontsize}|${zoom}\ntype=${notestype}|${btntype}\ntitle=${studyNotesTitle}\n"
    "where=${chapterID}|${chapterName}|${objID}|${objectiveName}\nfact=${factTitle}\ndetail=${factDetail}\n"
    "share=${sharelist}\nflash=${flashanswer}|${gradeselected0}|${gradeselected3}\n"
    "<!-- $BeginBlock ParlwiseBlock -->[parlwise ${namevisible}|${username}]<!-- $EndBlock ParlwiseBlock -->\n"
    "<!-- $BeginBlock myCommentBlock -->[comment ${myComment}]<!-- $EndBlock myCommentBlock -->\n"
    "<!-- $BeginBlock RatingBlock -->[rating ${ratingIndexId}|${ratingItemId}|${userRating}]<!-- $EndBlock RatingBlock -->\n";

// The comment block is nested in the article block, so a stored comment would be printed inside
// the article piece. The articles opened below have no stored comment, which is why their expected
// pieces end with the article text or with empty fields.
const char *const kArticle =
    "title=${studyNotesTitle}\n"
    "<!-- $BeginBlock ArticleBlock -->[article ${btntype}|${fid}|${display}|${factTitle}|${factDetail}"
    "<!-- $BeginBlock myCommentBlock -->(comment ${myComment})<!-- $EndBlock myCommentBlock -->]"
    "<!-- $EndBlock ArticleBlock -->\n"
    "<!-- $BeginBlock RatingBlock -->[rating ${ratingIndexId}|${ratingItemId}|${userRating}]<!-- $EndBlock RatingBlock -->\n"
    "<!-- $BeginBlock ParlwiseBlock -->[parlwise ${namevisible}]<!-- $EndBlock ParlwiseBlock -->\n";

// The three category blocks show where the page puts a category key. In the expectations below,
// keys starting with 0 or 2 come out as type, 9Search comes out as search, and the user's own ones
// from 5 to 9 come out as mine. Item codes go through the fid placeholder of the title block.
const char *const kList =
    "title=${studyNotesTitle}\nselected=${selectedcategory}\nsearch=${search}\n"
    "<!-- $BeginBlock notesCategoryType -->[type ${categorycode}|${category}]<!-- $EndBlock notesCategoryType -->\n"
    "<!-- $BeginBlock notesCategorySearch -->[search ${categorycode}|${category}]<!-- $EndBlock notesCategorySearch -->\n"
    "<!-- $BeginBlock notesCategory -->[mine ${categorycode}|${category}]<!-- $EndBlock notesCategory -->\n"
    "<!-- $BeginBlock notesTitle -->[item ${fid}|${title}]<!-- $EndBlock notesTitle -->\n"
    "<!-- $BeginBlock showQuestions -->[questions ${totalQforNotes}|${isare}]<!-- $EndBlock showQuestions -->\n"
    "<!-- $BeginBlock showFlashCard -->[cards ${totalFlashCard}|${isare}]<!-- $EndBlock showFlashCard -->\n";

// Chapters, objectives, notes and comments nest here, and each level has its own marks: square,
// round and curly brackets, then slashes. The patterns in packageMarkupStaysInItsField and the
// exact strings in objectives() depend on these marks, so a change here has to be carried over to
// both.
const char *const kObjectives =
    "head=${studyNotesTitle}|${notestype}|${btntype}\n"
    "<!-- $BeginBlock haveSt -->[haveSt]<!-- $EndBlock haveSt -->\n"
    "<!-- $BeginBlock ChaptersBlock -->[chapter ${chapterID}|${chapterName}"
    "<!-- $BeginBlock ObjectivesBlock -->(objective ${objectiveID}|${objectiveName}"
    "<!-- $BeginBlock studyNotesBlock -->{note ${factID}|${factTitle}|${factDetail}"
    "<!-- $BeginBlock myCommentBlock -->/comment ${myComment}/<!-- $EndBlock myCommentBlock -->}"
    "<!-- $EndBlock studyNotesBlock -->"
    "<!-- $BeginBlock FactWithSM -->{sm ${factID}|${factTitle}|${exerciseComment}}<!-- $EndBlock FactWithSM -->)"
    "<!-- $EndBlock ObjectivesBlock -->]<!-- $EndBlock ChaptersBlock -->\n"
    "<!-- $BeginBlock RatingBlock -->[rating ${ratingIndexId}|${ratingItemId}|${userRating}]<!-- $EndBlock RatingBlock -->\n";

// The word in braces tells which of the four forms the page picked for a note reference. The
// expectations below meet the inline form, for example {inline 5} where note 1 refers to note 5.
const char *const kFact = "<!-- $BeginBlock factBox -->{box ${factid}}<!-- $EndBlock factBox -->"
                          "<!-- $BeginBlock factInline -->{inline ${factid}}<!-- $EndBlock factInline -->"
                          "<!-- $BeginBlock factWithSM -->{sm ${factid}}<!-- $EndBlock factWithSM -->"
                          "<!-- $BeginBlock factWithSMInline -->{sminline ${factid}}<!-- $EndBlock factWithSMInline -->";

// Builds the insert for one note. The type is quoted because the package keeps it as text, while
// noshow goes in bare so that a caller can pass NULL as well as 0 or -1; the default 0 marks the
// note as shown.
QString fact(int id, const QString &title, const QString &body, const QString &type, const QString &noshow = "0")
{
    // Single quotes are doubled so that a title such as Bob's tip stays one SQL literal. The four
    // texts are passed to one arg() call, which fills their places in a single pass; chained calls
    // would also replace a percent sign with a digit found inside a title or body.
    return QStringLiteral("INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (%1, '%2', '%3', '%4', %5)")
        .arg(id)
        .arg(QString(title).replace(u'\'', QStringLiteral("''")), QString(body).replace(u'\'', QStringLiteral("''")),
             type, noshow);
}

// Hangs a note under an objective. The seqno decides its place there, and a note may be linked
// more than once: note 1 hangs under objectives 11 and 21 and therefore takes up two rows wherever
// links are listed.
QString link(int factId, int objective, int seqno)
{
    return QStringLiteral("INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (%1, %2, %3)")
        .arg(factId)
        .arg(objective)
        .arg(seqno);
}

// The package that the tests up to longList share. Expected ids, counts and row numbers throughout
// the class are worked out from these rows, so adding, relinking or hiding a note changes several
// expectations at once.
QStringList packageRows()
{
    // Chapter 3 has no objectives and objective 22 has no notes, to show that the objectives pages
    // still print them. Chapter 9 belongs to paper 2, so its objective 91 and note 13 must not
    // turn up in package T1.
    QStringList rows = {
        "INSERT INTO Paper (id, paper_code, Name) VALUES (1, 'T1', 'Test Package')",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'C1', 1, 1)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (2, 'C2', 2, 1)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (3, 'Empty chapter', 3, 1)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (9, 'Other package', 1, 2)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (11, 'O11', 1, 1)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (12, 'O12', 2, 1)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (21, 'O21', 1, 2)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (22, 'O22 without notes', 2, 2)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (91, 'O91', 1, 9)",
    };
    // Types 1 to 3 are walked as study notes, types above 4 as articles. Note 5 has no link and is
    // reached only through the reference in note 1 or by a direct query. Notes 6 and 14 are hidden
    // with -1, and note 2 has NULL there, which the notes list accepts but the objectives page
    // does not.
    rows << fact(1, "Routing basics", "Static and dynamic routes.<!&=5>", "1") << link(1, 11, 1)
         << fact(2, "<!notitle>Hidden title", "Body two on cloud-based backups", "2", "NULL") << link(2, 11, 2)
         << fact(3, "Cloud-based storage", "Line one\rLine two <P>upper</P>", "3") << link(3, 12, 1)
         << fact(4, "Storage in the cloud", "The cloud again", "1") << link(4, 21, 2)
         << fact(5, "Kind five", "five", "5") << fact(6, "Hidden note", "hidden", "1", "-1") << link(6, 12, 2)
         << fact(7, "How to route", "Use routes; %year% and %YEAR%", "7") << link(7, 11, 3)
         << fact(8, "<!NOTITLE>Article", "An article", "8") << link(8, 12, 3)
         << fact(9, "Tip", "Sleep", "27") << link(9, 21, 3) << fact(10, "Bob's tip", "Rest", "9") << link(10, 21, 4)
         << fact(11, "Glossary entry", "A word", "10") << link(11, 21, 5)
         << fact(12, "Note with exercise", "Try: <SMXML type=\"1\"><q/></SMXML>", "1") << link(12, 21, 6)
         << fact(14, "Secret route", "retired", "7", "-1") << link(14, 11, 4)
         << fact(13, "Other package note", "not ours", "1") << link(13, 91, 1)
         << link(1, 21, 1);
    // The related questions need to exist as rows of their own; the links below give three of them
    // to note 1 and one to article 8, so counts of 3, 1 and, for both together, 4 can be told
    // apart.
    for (int q = 100; q <= 103; ++q)
        rows << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, Question) VALUES (%1, 11, 0, 1, 'Q')")
                    .arg(q);
    rows << "INSERT INTO question_fact (ques_id, fact_id) VALUES (100, 1)"
         << "INSERT INTO question_fact (ques_id, fact_id) VALUES (101, 1)"
         << "INSERT INTO question_fact (ques_id, fact_id) VALUES (102, 1)"
         << "INSERT INTO question_fact (ques_id, fact_id) VALUES (103, 8)";
    return rows;
}

} // namespace

// Runs the page object against one fixture world that is opened once and shared by the test
// functions. Qt Test calls the private slots in the order they are declared, and a slot whose name
// ends in _data supplies the rows for the slot named before that ending. A test that changes the
// package, the totals or the hooks has to put them back, since later tests count on them.
class TestStudyNotesPages : public QObject
{
    Q_OBJECT

    World world;

    // Sets the paper's totals by hand to match packageRows(). Hidden notes are left out and a note
    // linked twice counts once: the five study notes are 1, 2, 3, 4 and 12, and the one how-to is
    // note 7, because note 14 is hidden. objectivesOfManyNotes() calls this again to undo its own
    // changes.
    void setKindCounts()
    {
        clsPaper &p = gclsPaper();
        p.totalHowTos = 1;
        p.totalArticles = 1;
        p.totalStudyTips = 2;
        p.totalGlossary = 1;
        p.totalStudyNotes = 5;
    }

    static qint32 rowFact(const StudyNotesPages &pages) { return pages.currentFactId(); }

private slots:
    // Templates are written before any page is built, then the package is opened and its totals
    // are set, and the user database comes last. The package is opened with code T1, which is also
    // the key of the objectives rating among the user's rows.
    void initTestCase()
    {
        QVERIFY(world.setUp());
        world.writeTemplate(QStringLiteral("studyNotes.html"), QString::fromLatin1(kNote));
        world.writeTemplate(QStringLiteral("flashCard.html"), QString::fromLatin1(kNote));
        world.writeTemplate(QStringLiteral("articles.html"), QString::fromLatin1(kArticle));
        world.writeTemplate(QStringLiteral("studyNotesList.html"), QString::fromLatin1(kList));
        world.writeTemplate(QStringLiteral("studyNotesComplete.html"), QString::fromLatin1(kObjectives));
        world.writeTemplate(QStringLiteral("factTemplate.html"), QString::fromLatin1(kFact));
        world.writeTemplate(QStringLiteral("myComment.html"), QStringLiteral("(mycomment ${myComment})"));
        QVERIFY(world.openPackage(packageRows()));
        setKindCounts();
        // Note 1 has a comment, a flash-card answer and grade 3 but neither rating nor bookmark;
        // note 3 has a rating, a bookmark and two tags. Markup characters are placed in the
        // comment, the answer and a tag so that the tests can see each of them escaped. A bookmark
        // is stored as -1.
        QVERIFY(world.openUser({
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags, comment, flashanswer, flashgrade) "
            "VALUES ('1', 'snt', 0, 0, 'ab', 'My <note> & more', 'my <answer>', 3)",
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) VALUES ('3', 'snt', 4, -1, "
            "'layer2,<img src=x onerror=y>')",
            "INSERT INTO userfeedback (item_id, item_type, rating) VALUES ('T1', 'obj', 2)",
        }));
    }

    void cleanupTestCase() { world.tearDown(); }

    // Runs before each test function and again before each of its data rows. Ratings and
    // discussion start switched off, so a test that wants those blocks turns them on itself and
    // leaves nothing switched on for the next one.
    void init()
    {
        clsOptions &options = gclsOptions();
        options.show_rating = 0;
        options.show_parlwise = 0;
        gclsPaper().allowDiscussion = false;
    }

    // ---- the note rows ----------------------------------------------------------------

    void noteRows()
    {
        StudyNotesPages pages;
        pages.loadStudyNotes();
        QVERIFY(pages.noteRows);
        // Every link of a study note of the package, hidden notes too, in the
        // order of chapters, objectives and links.
        Ids facts;
        // AbsolutePosition() drops below zero once the cursor has moved past the last row, which
        // ends the walk. currentFactId() follows the cursor of noteRows, so no column has to be
        // read here.
        for (pages.noteRows->MoveFirst(); pages.noteRows->AbsolutePosition() >= 0; pages.noteRows->MoveNext())
            facts << rowFact(pages);
        // Objective 11 gives 1 and 2, objective 12 gives 3 and the hidden 6, objective 21 gives 1
        // again, then 4 and 12. The links to articles 7, 8, 9, 10, 11 and 14 are passed over, and
        // note 13 belongs to another package.
        QCOMPARE(facts, (Ids{1, 2, 3, 6, 1, 4, 12}));
    }

    // The navigation text has one letter each for first, prior, next and last, in capitals when
    // the command is enabled. On the first row this reads fpNL, on the last FPnl, and in between
    // FPNL.
    void moves_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<qint32>("fact");
        QTest::addColumn<QString>("navigation");
        QTest::newRow("show the current row") << QStringList{"0"} << 1 << "fpNL";
        QTest::newRow("last") << QStringList{"l"} << 12 << "FPnl";
        // Moving beyond either end must stay on the end row instead of leaving the cursor without
        // a note, so the fact remains 12 here and 1 in the matching row for prior.
        QTest::newRow("next on the last") << QStringList{"l", "n"} << 12 << "FPnl";
        QTest::newRow("prior on the first") << QStringList{"p"} << 1 << "fpNL";
        QTest::newRow("next, next") << QStringList{"n", "n"} << 3 << "FPNL";
        QTest::newRow("first after moving") << QStringList{"n", "n", "f"} << 1 << "fpNL";
        QTest::newRow("prior from the last") << QStringList{"l", "p"} << 4 << "FPNL";
    }

    // Each row starts from freshly loaded rows standing on the first note, and the moves are
    // applied one after the other. For n, n the cursor goes from 1 to 2 to 3, the third of seven
    // rows, so all four commands are enabled.
    void moves()
    {
        QFETCH(QStringList, moves);
        QFETCH(qint32, fact);
        QFETCH(QString, navigation);
        StudyNotesPages pages;
        pages.loadStudyNotes();
        for (const QString &m : moves)
            QVERIFY(pages.navnow(m, pages.noteRows));
        QCOMPARE(rowFact(pages), fact);
        QCOMPARE(world.host.navigation(), navigation);
    }

    // With one row the cursor is on the first and the last note at once. After a step forward the
    // result is that of the last row: next and last are off while first and prior stay on.
    void singleRow()
    {
        StudyNotesPages pages;
        gclsContentDB().getData(QStringLiteral("SELECT id AS fact_id FROM fact WHERE id = 1"), pages.noteRows);
        QVERIFY(pages.navnow(QStringLiteral("n"), pages.noteRows));
        QCOMPARE(world.host.navigation(), QStringLiteral("FPnl"));
    }

    // ---- the single note and the flash card -----------------------------------------------

    // A note's text and title, its chapter's and objective's names carry
    // markup left open or closing what is not theirs: each field of the note
    // page and of the objectives view with the notes keeps it to itself.
    void packageMarkupStaysInItsField_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::newRow("a form with a field") << "<form action=x><input name=q>";
        QTest::newRow("a stray table end") << "</td></tr></table>";
        QTest::newRow("an option for a list") << "</select><option value=buy>Buy";
        QTest::newRow("a label for End test") << "<label for=endtest>End";
        QTest::newRow("a link left open") << "<a href='https://example.com/'>more";
        QTest::newRow("a table left open") << "<table><tr><td>cell";
        QTest::newRow("a comment left open") << "<!-- the rest";
    }
    void packageMarkupStaysInItsField()
    {
        QFETCH(QString, markup);
        dao::DatabasePtr db = gclsContentDB().dbsVastrum;
        // The value is bound as a parameter, so quotes in the markup reach the database unchanged.
        // A negative result from Execute() counts as failure.
        const auto set = [&db](const QString &sql, const QString &value) { return db->Execute(sql, {value}) >= 0; };
        // The guard also runs when a failing check returns early from the test, so the following
        // rows and tests find the original names. The explanation written here has to stay the
        // same as that of note 1 in packageRows(), including its reference to note 5.
        const auto restore = qScopeGuard([&] {
            set(QStringLiteral(
                    "UPDATE fact SET fact = ?, explanation = 'Static and dynamic routes.<!&=5>' WHERE id = 1"),
                QStringLiteral("Routing basics"));
            set(QStringLiteral("UPDATE Chapter SET Name = ? WHERE Id = 1"), QStringLiteral("C1"));
            set(QStringLiteral("UPDATE Objectives SET Name = ? WHERE Id = 11"), QStringLiteral("O11"));
        });
        // The new explanation leaves out the reference to note 5 on purpose: expanded, it would
        // print a closing brace inside the text, and the note pattern further down would end its
        // match there.
        QVERIFY(db->Execute(QStringLiteral("UPDATE fact SET fact = ?, explanation = ? WHERE id = 1"),
                            {QStringLiteral("Routing ") + markup, QStringLiteral("<p>Static routes.</p>") + markup})
                >= 0);
        QVERIFY(set(QStringLiteral("UPDATE Chapter SET Name = ? WHERE Id = 1"), QStringLiteral("C1 ") + markup));
        QVERIFY(set(QStringLiteral("UPDATE Objectives SET Name = ? WHERE Id = 11"), QStringLiteral("O11 ") + markup));
        QStringList problems;
        // Collects what is wrong with a field instead of stopping at the first one, so a single
        // failing row reports the chapter, objective, title and text of both pages together. An
        // empty result from leftOpen() means the field closes what it opens.
        const auto check = [&problems](const QString &where, const QString &field) {
            const QString wrong = fixture::leftOpen(field);
            if (!wrong.isEmpty())
                problems << where + QStringLiteral(": ") + wrong + QStringLiteral(" in ") + field;
        };

        StudyNotesPages pages;
        pages.moduleType = 1;
        pages.loadStudyNotes();
        const StudyPage page = pages.notePage(QStringLiteral("0"), 1);
        QCOMPARE(pages.currentFactId(), 1);
        // The line holds chapter id, chapter name, objective id and objective name. None of the
        // markup rows contains a bar, so the split gives exactly four parts and the names are
        // found at 1 and 3.
        const QStringList where = line(page.html, "where").split(u'|');
        QCOMPARE(where.size(), 4);
        check(QStringLiteral("note, chapter"), where[1]);
        check(QStringLiteral("note, objective"), where[3]);
        check(QStringLiteral("note, title"), line(page.html, "fact"));
        check(QStringLiteral("note, text"), line(page.html, "detail"));

        // The same four fields are looked up in the view that prints the whole package on one
        // page, where markup left open in one note would run on into the notes and chapters after
        // it.
        const StudyPage all = pages.objectivesPage(true);
        const auto match = [&all](const char *pattern) {
            return QRegularExpression(QString::fromLatin1(pattern)).match(all.html);
        };
        // The chapter name is taken as everything up to the next round bracket, which works
        // because no markup row contains one. The expected text around it comes from the
        // objectives template.
        const QRegularExpressionMatch chapter = match(R"(\[chapter 1\|([^(]*)\(objective 11\|)");
        QVERIFY2(chapter.hasMatch(), qPrintable(all.html));
        check(QStringLiteral("objectives, chapter"), chapter.captured(1));
        // An objective's name ends at the brace of its first note, or at the closing round bracket
        // if it has no notes, so the pattern accepts either.
        const QRegularExpressionMatch objective = match(R"(\(objective 11\|([^{)]*)[{)])");
        QVERIFY2(objective.hasMatch(), qPrintable(all.html));
        check(QStringLiteral("objectives, objective"), objective.captured(1));
        // The text is matched as short as possible and the stored comment is split off by the
        // optional last group. Note 1 is printed under two objectives; the match takes the first
        // of them.
        const QRegularExpressionMatch note = match(R"(\{note 1\|([^|]*)\|(.*?)(/comment [^}]*)?\})");
        QVERIFY2(note.hasMatch(), qPrintable(all.html));
        check(QStringLiteral("objectives, note title"), note.captured(1));
        check(QStringLiteral("objectives, note text"), note.captured(2));
        // Reported at the very end, so that the fields of the note page and those of the
        // objectives view are listed in one message.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
    }

    // Follows note 1 through the whole page result: placeholders in the html, status texts, window
    // title, annotations and related questions. Other tests vary one of these at a time and can
    // rely on this one for the rest.
    void singleNote()
    {
        StudyNotesPages pages;
        pages.moduleType = 1;
        pages.loadStudyNotes();
        const StudyPage page = pages.notePage(QStringLiteral("0"), 1);
        QCOMPARE(line(page.html, "type"), QStringLiteral("1|7"));
        QCOMPARE(line(page.html, "title"), QStringLiteral("Study Notes"));
        QCOMPARE(line(page.html, "where"), QStringLiteral("1|C1|11|O11"));
        QCOMPARE(line(page.html, "fact"), QStringLiteral("Routing basics"));
        // Note references are rendered inline.
        QCOMPARE(line(page.html, "detail"), QStringLiteral("Static and dynamic routes.{inline 5}"));
        QVERIFY(line(page.html, "share").contains(QStringLiteral("&id=1&")));
        // The user's comment is escaped.
        QCOMPARE(pieces(page.html, "comment"), QStringList{"My &lt;note&gt; &amp; more"});
        QVERIFY(pieces(page.html, "rating").isEmpty());
        QVERIFY(pieces(page.html, "parlwise").isEmpty());
        QCOMPARE(page.itemId, 1);
        // Counts rows and not different notes: the seven rows include the hidden note 6 and note 1
        // a second time.
        QCOMPARE(page.status1, QStringLiteral("1/7"));
        QCOMPARE(page.status4, QStringLiteral("Note ID: 1"));
        QCOMPARE(page.documentTitle, QStringLiteral("T1 - Study Notes ID: 1"));
        QVERIFY(page.annotated);
        QCOMPARE(page.tagLine, QStringLiteral("ab")); // two characters: no prefix
        QVERIFY(!page.bookmarked);
        QVERIFY(!page.notFound);
        // Three related questions.
        QCOMPARE(pages.relatedCount, qint16(3));
        // The list of ids ends with a 0 that is not a question, so it is one longer than
        // relatedCount. createPractice() is given lists of the same shape.
        QCOMPARE(pages.relatedQuestionIds, (Ids{100, 101, 102, 0}));
        QCOMPARE(world.host.tooltip(QStringLiteral("questions")), QStringLiteral("3 Questions are available."));
        QCOMPARE(world.host.status[5], QStringLiteral("3 Questions are available."));
    }

    void titleRules_data()
    {
        QTest::addColumn<qint32>("factId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::newRow("title shown") << 1 << "Routing basics" << "Static and dynamic routes.{inline 5}";
        QTest::newRow("no title, in any letter case") << 2 << "" << "Body two on cloud-based backups";
        // A note of this kind prints nothing on a page of its own, although references to it
        // inside other notes are still expanded.
        QTest::newRow("kind 5 shows neither") << 5 << "" << "";
    }

    // Builds noteRows by hand with the column names the note page reads, because note 5 has no
    // link and is of a type that loadStudyNotes() does not return. The page needs nothing else to
    // be loaded first.
    void titleRules()
    {
        QFETCH(qint32, factId);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        StudyNotesPages pages;
        gclsContentDB().getData(QStringLiteral("SELECT 1 AS chap_id, 'C1' AS chapname, 11 AS obj_id, 'O11' AS objname, "
                                               "id AS fact_id, fact, explanation, fact_type FROM fact WHERE id = ?"),
                                pages.noteRows, {factId});
        const StudyPage page = pages.notePage(QStringLiteral("0"), 1);
        QCOMPARE(line(page.html, "fact"), title);
        QCOMPARE(line(page.html, "detail"), detail);
    }

    // A category key is a digit followed by a name. Bookmarked and tag keys, with digits 8 and 9,
    // add their name after a colon, while the general and kind keys with 0 and 2 leave the plain
    // title. Tags are the user's own text and must be escaped here.
    void titleSuffix_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<qint16>("view");
        QTest::addColumn<QString>("title");
        QTest::newRow("bookmarked") << "8Bookmarked" << qint16(1) << "Study Notes: Bookmarked";
        QTest::newRow("a kind") << "2Glossary" << qint16(1) << "Study Notes";
        QTest::newRow("study notes") << "0Study Notes" << qint16(1) << "Study Notes";
        QTest::newRow("none") << "" << qint16(1) << "Study Notes";
        QTest::newRow("a tag is escaped") << "9<b>" << qint16(1) << "Study Notes: &lt;b&gt;";
        QTest::newRow("flash card") << "8Bookmarked" << qint16(6) << "Flash Card: Bookmarked";
        QTest::newRow("flash card, a kind") << "2Articles" << qint16(6) << "Flash Card";
    }

    // The view passed to notePage() decides between Study Notes and Flash Card; moduleType is left
    // alone in this test.
    void titleSuffix()
    {
        QFETCH(QString, category);
        QFETCH(qint16, view);
        QFETCH(QString, title);
        StudyNotesPages pages;
        pages.loadStudyNotes();
        pages.selectedCategory = category;
        QCOMPARE(line(pages.notePage(QStringLiteral("0"), view).html, "title"), title);
    }

    // Goes from note 1, which has a stored answer and grade, to note 2, which has no annotation
    // row. The second page must not keep the answer or grade of the first.
    void flashCard()
    {
        StudyNotesPages pages;
        pages.moduleType = 6;
        pages.loadStudyNotes();
        StudyPage page = pages.notePage(QStringLiteral("0"), 6);
        QCOMPARE(line(page.html, "type"), QStringLiteral("1|0"));
        // The three values are the answer, the mark for grade 0 and the mark for grade 3. Stored
        // grade 3 leaves the middle one empty and fills the last.
        QCOMPARE(line(page.html, "flash"), QStringLiteral("my &lt;answer&gt;||Selected"));
        QCOMPARE(line(page.html, "share"), QString());
        // A card without a stored answer selects grade 0.
        page = pages.notePage(QStringLiteral("n"), 6);
        QCOMPARE(line(page.html, "flash"), QStringLiteral("|Selected|"));
        QCOMPARE(pages.relatedCount, qint16(0)); // only the single-note view asks
    }

    // Turns on what init() switched off and checks both blocks on note 3, which has a rating, a
    // bookmark and tags.
    void discussionAndRating()
    {
        gclsPaper().allowDiscussion = true;
        gclsOptions().show_parlwise = 1;
        gclsOptions().show_rating = 1;
        gclsOptions().username = QStringLiteral("Ann <B>");
        StudyNotesPages pages;
        pages.loadStudyNotes();
        // This moves from row 1 to row 2, and the n passed to notePage() below moves on to row 3,
        // so the page shows note 3.
        pages.navnow(QStringLiteral("n"), pages.noteRows);
        const StudyPage page = pages.notePage(QStringLiteral("n"), 1);
        QCOMPARE(page.itemId, 3);
        QCOMPARE(pieces(page.html, "parlwise"), QStringList{"none|Ann &lt;B&gt;"});
        QCOMPARE(pieces(page.html, "rating"), QStringList{"snt|3|4"});
        QVERIFY(page.discussion);
        QVERIFY(page.ratingsShown);
        QCOMPARE(page.rating, qint16(4));
        QVERIFY(page.bookmarked);
        // A longer tag text gets a colon and a blank in front, unlike the two-character text of
        // note 1, and its markup is escaped.
        QCOMPARE(page.tagLine, QStringLiteral(": layer2,&lt;img src=x onerror=y&gt;"));
        // Only with both the package's and the user's consent.
        gclsOptions().show_parlwise = 0;
        // The package still allows discussion at this point; withdrawing the user's option alone
        // is enough to take it away.
        QVERIFY(!pages.notePage(QStringLiteral("0"), 1).discussion);
    }

    // No note has the id -1, so the rows exist but are empty. The page must cope with a cursor
    // that stands on no row: it reports notFound, counts 0/0 and offers no annotations.
    void noNotes()
    {
        StudyNotesPages pages;
        gclsContentDB().getData(QStringLiteral("SELECT id AS fact_id FROM fact WHERE id = -1"), pages.noteRows);
        const StudyPage page = pages.notePage(QStringLiteral("0"), 1);
        QVERIFY(page.notFound);
        QCOMPARE(page.status1, QStringLiteral("0/0"));
        QVERIFY(!page.annotated);
    }

    // ---- articles ------------------------------------------------------------------------

    void articleKinds_data()
    {
        QTest::addColumn<qint32>("type");
        QTest::addColumn<QString>("kind");
        const QList<QPair<int, const char *>> kinds = {
            {7, "How Tos..."},  {10, "Glossary"},       {11, "Hands On"},           {12, "Online References"},
            {45, "Videos"},     {46, "Key Terms"},      {47, "Additional Learning"}, {9, "Study Tips"},
            {27, "Study Tips"}, {8, "Articles"},        {13, "Articles"}};
        for (const auto &k : kinds)
            QTest::newRow(qPrintable(QString::number(k.first))) << qint32(k.first) << QString::fromLatin1(k.second);
    }

    void articleKinds()
    {
        QFETCH(qint32, type);
        QFETCH(QString, kind);
        QCOMPARE(StudyNotesPages::articleKind(type), kind);
    }

    // listPage() has to run first, because it fills the article rows that articlePage() searches
    // for curfid. With 0All these are 7, 8, 9, 10 and 11 in the order of their ids.
    void articlePage()
    {
        StudyNotesPages pages;
        pages.moduleType = 4;
        pages.selectedCategory = QStringLiteral("0All");
        pages.listPage();
        pages.curfid = 7;
        StudyPage page = pages.articlePage();
        QCOMPARE(line(page.html, "title"), QStringLiteral("How Tos..."));
        // The lower-case year mark in the text is replaced by the current year while the
        // upper-case one is printed as it stands, so the replacement depends on letter case.
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(pieces(page.html, "article"),
                 QStringList{QStringLiteral("7|7||How to route|Use routes; ") + year + QStringLiteral(" and %YEAR%")});
        QCOMPARE(page.status1, QString());
        QCOMPARE(page.status4, QStringLiteral("Note ID: 7"));
        QCOMPARE(page.itemId, 7);
        // The title marker is not interpreted for articles; its question is related.
        pages.curfid = 8;
        page = pages.articlePage();
        // On a note page the same marker would leave the title empty; here the title Article is
        // still printed.
        QVERIFY(pieces(page.html, "article").value(0).startsWith(QStringLiteral("7|8||Article|")));
        QCOMPARE(pages.relatedCount, qint16(1));
        // The article rows stay on the article: the next step goes on from there.
        page = pages.articleStep(QStringLiteral("n"));
        QCOMPARE(pages.curfid, 9);
        QCOMPARE(page.itemId, 9);
        // Not among the rows: the page without an article.
        pages.curfid = 999;
        page = pages.articlePage();
        QCOMPARE(line(page.html, "title"), QStringLiteral("Articles"));
        QCOMPARE(pieces(page.html, "article"), QStringList{"7|999|||"});
        QVERIFY(!page.annotated);
    }

    // Without a call to listPage() there are no article rows to step through, and the step must
    // leave the chosen article as it was.
    void articleStepsWithoutRows()
    {
        StudyNotesPages pages;
        pages.curfid = 42;
        pages.articleStep(QStringLiteral("n"));
        QCOMPARE(pages.curfid, 42);
    }

    // ---- the notes list ----------------------------------------------------------------------

    void firstOpening()
    {
        StudyNotesPages pages;
        const StudyPage page = pages.listPage();
        QCOMPARE(pages.selectedCategory, QStringLiteral("0Study Notes"));
        QCOMPARE(line(page.html, "title"), QStringLiteral("Study Notes List"));
        QCOMPARE(line(page.html, "selected"), QStringLiteral("Study Notes"));
        // Groups in the order of their digits; within them by character code.
        QCOMPARE(pieces(page.html, "type"),
                 (QStringList{"0All|All (11)", "0Study Notes|<b>Study Notes (6)</b>", "2Articles|Articles (1)",
                              "2Glossary|Glossary (1)", "2How Tos|How Tos (1)", "2Study Tips|Study Tips (2)"}));
        QVERIFY(pieces(page.html, "search").isEmpty());
        // Note 1 hangs under two objectives and shows twice, its one
        // annotation row notwithstanding.
        QCOMPARE(pieces(page.html, "mine"),
                 (QStringList{"5Not Rated|Not Rated (9)", "6Rating 4|Rating 4 (1)", "7Not Bookmarked|Not Bookmarked (9)",
                              "8Bookmarked|Bookmarked (1)", "8Not Tagged|Not Tagged (9)",
                              "9&lt;img src=x onerror=y&gt;|&lt;img src=x onerror=y&gt; (1)", "9layer2|layer2 (1)"}));
        // The study notes by row, a note under two objectives twice; hidden
        // notes and other packages' notes are not listed.
        const QStringList items = pieces(page.html, "item");
        QStringList codes;
        for (const QString &item : items)
            codes << item.section(u'|', 0, 0);
        // The codes number the listed rows from 1. Since note 6 is not listed, r4 is the second
        // place of note 1, and r5 and r6 are notes 4 and 12.
        QCOMPARE(codes, (QStringList{"r1", "r2", "r3", "r4", "r5", "r6"}));
        QVERIFY(items.value(0).startsWith(QStringLiteral("r1|<b>Routing basics </b> Static and dynamic routes.")));
        // The list shows the title as stored, without its markers.
        QVERIFY(items.value(1).startsWith(QStringLiteral("r2|<b>Hidden title </b> Body two")));
        QVERIFY(items.value(3).startsWith(QStringLiteral("r4|<b>Routing basics </b>")));
        QCOMPARE(pieces(page.html, "cards"), QStringList{"6|are"});
        // The three questions belong to note 1 and are counted once, although that note is listed
        // twice.
        QCOMPARE(pieces(page.html, "questions"), QStringList{"3|are"});
    }

    // Shows that choosing a category also replaces noteRows and articleRows, so stepping through
    // notes or articles afterwards stays within the category.
    void categoryAndKinds()
    {
        StudyNotesPages pages;
        pages.selectedCategory = QStringLiteral("2Study Tips");
        StudyPage page = pages.listPage();
        QCOMPARE(pieces(page.html, "item"), (QStringList{"a9|<b>Tip </b> Sleep", "a10|<b>Bob's tip </b> Rest"}));
        QVERIFY(pieces(page.html, "cards").isEmpty());
        // The list's rows are what the other views walk: no study note here.
        QCOMPARE(getRecordCount(pages.noteRows), 0);
        QCOMPARE(getRecordCount(pages.articleRows), 2);
        // A key the set does not hold falls back to the study notes.
        pages.selectedCategory = QStringLiteral("2Videos");
        page = pages.listPage();
        QCOMPARE(pages.selectedCategory, QStringLiteral("0Study Notes"));
        QCOMPARE(getRecordCount(pages.noteRows), 6);
    }

    // Row codes count within the result: r1 is note 2 for the first search but note 4 for the
    // second, where note 3 drops out because its words come in the other order.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("words in order, case ignored")
            << "CLOUD based" << "Search (2)" << QStringList{"r1", "r2"};
        QTest::newRow("words out of order") << "storage cloud" << "Search (1)" << QStringList{"r1"};
        QTest::newRow("nothing matches") << "zebra" << "Search (0)" << QStringList{};
        QTest::newRow("an apostrophe is data") << "Bob's" << "Search (1)" << QStringList{"a10"};
        // The text must reach the query as data. Taken as SQL, its OR part would be true for all
        // rows and the result would not be empty.
        QTest::newRow("quotes and brackets are data") << "x' OR '1'='1" << "Search (0)" << QStringList{};
        // Note 1 matches through its text and is listed for both of its links, followed by how-to
        // 7 and the hidden how-to 14. That makes four, although 14 is left out of the other
        // categories.
        QTest::newRow("how-tos are searched, hidden ones too")
            << "route" << "Search (4)" << QStringList{"r1", "r2", "a7", "a14"};
    }

    // The search runs when listPage() finds a text together with the category 9Search, and both
    // are set before the call. The category stays chosen even when nothing matches.
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QString, category);
        QFETCH(QStringList, items);
        StudyNotesPages pages;
        pages.searchText = text;
        pages.selectedCategory = QStringLiteral("9Search");
        const StudyPage page = pages.listPage();
        QCOMPARE(pages.selectedCategory, QStringLiteral("9Search"));
        QCOMPARE(pieces(page.html, "search"), QStringList{QStringLiteral("9Search|<b>") + category + QStringLiteral("</b>")});
        QStringList codes;
        for (const QString &item : pieces(page.html, "item"))
            codes << item.section(u'|', 0, 0);
        QCOMPARE(codes, items);
        QCOMPARE(line(page.html, "search"), escapeUserText(text));
    }

    // The match count is kept while another category is open, and Search is not bold because All
    // is the chosen one. The three matches for cloud are notes 2, 3 and 4.
    void searchStaysWithLaterCategories()
    {
        StudyNotesPages pages;
        pages.searchText = QStringLiteral("cloud");
        pages.selectedCategory = QStringLiteral("0All");
        const StudyPage page = pages.listPage();
        QCOMPARE(pieces(page.html, "search"), QStringList{"9Search|Search (3)"});
        // An empty search has no Search category: the study notes again.
        pages.searchText.clear();
        pages.selectedCategory = QStringLiteral("9Search");
        pages.listPage();
        QCOMPARE(pages.selectedCategory, QStringLiteral("0Study Notes"));
    }

    // callActionNotes() turns the code of a list item into the view to open: 1 for the single
    // note, 4 for an article and 0 when the code is refused. Note codes move the cursor of
    // noteRows, article codes set curfid.
    void itemCodes()
    {
        StudyNotesPages pages;
        pages.listPage();
        QCOMPARE(pages.callActionNotes(QStringLiteral("r3")), qint16(1));
        QCOMPARE(pages.currentFactId(), 3);
        // The number after the letter a is taken as the article id without a look into the
        // package, which has no note 1000; articlePage() deals with an id that is not among the
        // rows.
        QCOMPARE(pages.callActionNotes(QStringLiteral("a1000")), qint16(4));
        QCOMPARE(pages.curfid, 1000);
        // The old plain numbers: below 1000 a row, else an article.
        QCOMPARE(pages.callActionNotes(QStringLiteral("2")), qint16(1));
        QCOMPARE(pages.currentFactId(), 2);
        QCOMPARE(pages.callActionNotes(QStringLiteral("2040")), qint16(4));
        QCOMPARE(pages.curfid, 2040);
        // Refused are codes without a number, with a number outside the six listed rows, and with
        // anything else after the number. They must not change the article chosen before, which
        // the last check confirms.
        for (const char *bad : {"", "x", "r", "r0", "r99", "a", "1;DROP", "r-1"})
            QCOMPARE(pages.callActionNotes(QLatin1String(bad)), qint16(0));
        QCOMPARE(pages.curfid, 2040);
    }

    // A heading is cut at 130 characters with its bold tags counted in. The title of 140 letters
    // shows this: the opening tag takes 3, so 127 letters remain, and the closing tag is then
    // added beyond the limit.
    void itemHeadings_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("heading");
        QTest::newRow("no markup of the content") << "Title" << "Body" << "<b>Title </b> Body";
        QTest::newRow("less-than made text") << "a<b" << "x < y" << "<b>a&lt;b </b> x &lt; y";
        const QString longTitle(140, u'T');
        QTest::newRow("a long title keeps its bold part closed")
            << longTitle << "body" << QStringLiteral("<b>") + QString(127, u'T') + QStringLiteral("</b>");
        const QString body = QString(120, u'x') + QStringLiteral("&amp;yyyyy");
        // Title, blanks and tags take 10 characters here and the 120 letters fill the rest up to
        // 130, so the entity that follows is dropped whole. In the next row it starts at 120 and
        // fits. An entity already in the body is not escaped a second time.
        QTest::newRow("an entity is kept whole or left out")
            << "T" << body << QStringLiteral("<b>T </b> ") + QString(120, u'x');
        QTest::newRow("an entity that fits") << "T" << QString(110, u'x') + QStringLiteral("&lt;yy")
                                             << QStringLiteral("<b>T </b> ") + QString(110, u'x') + QStringLiteral("&lt;yy");
    }

    void itemHeadings()
    {
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QString, heading);
        const QString got = StudyNotesPages::itemHeading(title, body);
        QCOMPARE(got, heading);
        // The 4 is the closing bold tag, which may be added after the cut. Together with the equal
        // number of opening and closing tags this keeps a heading from turning the following list
        // items bold.
        QVERIFY(got.size() <= 130 + 4);
        QCOMPARE(got.count(QStringLiteral("<b>")), got.count(QStringLiteral("</b>")));
    }

    // Long bodies: only their start is stripped for the heading, which is
    // the heading of the whole body stripped, wherever the tags fall.
    void headingsOfLongBodies_data()
    {
        QTest::addColumn<QString>("body");
        const QString words = QStringLiteral("word, next. ");
        QString tagged;
        for (int i = 0; i < 300; ++i)
            tagged += QStringLiteral("<i>") + QString::number(i) + QStringLiteral("</i>") + (i % 3 ? u'.' : u' ');
        // The words come to 480 characters, so left(515) keeps all of them. The tag that follows
        // is over 900 characters long and runs far past 520, so its closing bracket is not within
        // the first stretch.
        QTest::newRow("a tag across the first cut")
            << words.repeated(40).left(515) + QStringLiteral("<img src=\"") + QString(900, u'a') + QStringLiteral("\">after")
                   + words.repeated(30);
        QTest::newRow("line breaks after a tag at the cut")
            << QString(512, u'x') + QStringLiteral("<br>\r\n\r\n, then") + words.repeated(30);
        QTest::newRow("a tag ending at the cut") << QString(515, u'y') + QStringLiteral("<br>.") + words.repeated(30);
        QTest::newRow("mostly markup") << QStringLiteral("Start<p>") + tagged + QStringLiteral("</p>");
        // The 429 empty bold pairs take 3003 characters, so with the two letters in front there
        // are 3005 characters that yield almost no text for a heading before the words begin.
        QTest::newRow("markup only at first") << QStringLiteral("Go") + QStringLiteral("<b></b>").repeated(429)
                                                     + words.repeated(50);
        QTest::newRow("blanks at the cut") << QString(519, u'z') + QString(40, u' ') + words.repeated(30);
    }

    // Compares the heading made from the raw body with the one made from text stripped beforehand;
    // the two must be the same however little of the raw body itemHeading() looks at.
    void headingsOfLongBodies()
    {
        QFETCH(QString, body);
        // The reference strips the whole body; its start, stripped again,
        // stays as it is as far as a heading reaches (no markup, no leading blank).
        const QString whole = stripHtmlTags(body.left(4 * 130 + 4096));
        // The stripped text passes through itemHeading() again below. A left-over tag or leading
        // blank would be altered by that and make the comparison worthless, so both are ruled out
        // first.
        QVERIFY(!whole.contains(u'<') && !whole.startsWith(u' '));
        QCOMPARE(StudyNotesPages::itemHeading(QStringLiteral("Title"), body),
                 StudyNotesPages::itemHeading(QStringLiteral("Title"), whole.left(300)));
    }

    // The rows of every category and search are those of the plain
    // queries over the category's ids written out.
    void listRowsOfEveryCategory_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        for (const char *key : {"0All", "0Study Notes", "2Articles", "2Glossary", "2How Tos", "2Study Tips",
                                "5Not Rated", "6Rating 4", "7Not Bookmarked", "8Bookmarked", "8Not Tagged", "9layer2"})
            QTest::newRow(key) << QString::fromLatin1(key) << QString();
        for (const char *text : {"cloud", "route", "zebra", "Bob's", "100%", "a_b", "x' OR '1'='1", "[x]", "  "})
            QTest::newRow(text) << QStringLiteral("9Search") << QString::fromLatin1(text);
    }

    // Checks the rows of the page against two simple queries built from the ids in noteCategories,
    // so it proves that ids, rows and printed items agree. Whether the right ids are in a category
    // is left to the tests with fixed counts.
    void listRowsOfEveryCategory()
    {
        QFETCH(QString, category);
        QFETCH(QString, search);
        StudyNotesPages pages;
        pages.searchText = search;
        pages.selectedCategory = category;
        const StudyPage page = pages.listPage();
        QCOMPARE(pages.selectedCategory, category);
        QString list;
        for (const qint32 id : pages.noteCategories->CA.value(category))
            list += QString::number(id) + u',';
        // The closing 0 completes the list after its last comma and keeps the IN clause valid when
        // a search finds nothing. No note has the id 0, so it adds no row.
        list += u'0';
        dao::RecordsetPtr notes;
        // The type is stored as text, hence the conversion before comparing. The joins give one
        // row for each link, so note 1 is expected twice, in the same order of chapter, objective
        // and link as on the page.
        gclsContentDB().getData(
            QStringLiteral("SELECT fact.id AS fact_id FROM Paper INNER JOIN Chapter ON Chapter.Paper_id = Paper.Id "
                           "INNER JOIN Objectives ON Objectives.Chap_id = Chapter.Id INNER JOIN objective_fact ON "
                           "objective_fact.object_id = Objectives.Id INNER JOIN fact ON fact.id = objective_fact.fact_id "
                           "WHERE Paper.Paper_Code = ? AND cint(fact.fact_type) < 4 AND fact.id IN (")
                + list
                + QStringLiteral(") ORDER BY Chapter.seqno, Chapter.Id, Objectives.seqno, Objectives.Id, "
                                 "objective_fact.seqno"),
            notes, {gclsPaper().Drillpack_Code});
        dao::RecordsetPtr articles;
        // Articles are read from the fact table alone, without the joins, so each is listed once
        // and by id whatever its links are.
        gclsContentDB().getData(QStringLiteral("SELECT id FROM fact WHERE cint(fact_type) > 4 AND id IN (") + list
                                    + QStringLiteral(") ORDER BY id"),
                                articles);
        // Accepts a missing or empty recordset and gives an empty list for it. Afterwards it goes
        // back to the first row, because the page's own rows are read through it and should not be
        // left past their end.
        const auto idsOf = [](const dao::RecordsetPtr &rst, const QString &column) {
            QList<qint32> ids;
            if (rst && rst->MoveFirst()) {
                for (; rst->AbsolutePosition() >= 0; rst->MoveNext())
                    ids << rst->Fields(column).toInt();
                rst->MoveFirst();
            }
            return ids;
        };
        QCOMPARE(idsOf(pages.noteRows, QStringLiteral("fact_id")), idsOf(notes, QStringLiteral("fact_id")));
        QCOMPARE(idsOf(pages.articleRows, QStringLiteral("id")), idsOf(articles, QStringLiteral("id")));
        QCOMPARE(pieces(page.html, "item").size(), getRecordCount(notes) + getRecordCount(articles));
    }

    // ---- the objectives -------------------------------------------------------------------

    void objectives()
    {
        StudyNotesPages pages;
        gclsOptions().show_rating = 1;
        StudyPage page = pages.objectivesPage(false);
        QCOMPARE(line(page.html, "head"), QStringLiteral("Exam Objectives|2|3"));
        QVERIFY(pieces(page.html, "haveSt").isEmpty()); // 5 notes
        // Chapters and objectives without content are still printed, while chapter 9 of the other
        // package is not.
        QCOMPARE(pieces(page.html, "chapter"),
                 (QStringList{"1|C1(objective 11|O11)(objective 12|O12)",
                              "2|C2(objective 21|O21)(objective 22|O22 without notes)", "3|Empty chapter"}));
        // The rating of the objectives is stored under the package code with type obj, not under a
        // note id.
        QCOMPARE(pieces(page.html, "rating"), QStringList{"obj|T1|2"});
        QCOMPARE(page.rating, qint16(2));
        QCOMPARE(page.documentTitle, QStringLiteral("T1 - Objectives"));

        gclsOptions().show_rating = 0;
        page = pages.objectivesPage(true);
        QCOMPARE(line(page.html, "head"), QStringLiteral("Objectives with Notes|3|2"));
        QVERIFY(pieces(page.html, "rating").isEmpty());
        const QStringList chapters = pieces(page.html, "chapter");
        // Only notes marked as shown (fact 2 has an empty mark); a title marker
        // in any case hides the title; without <p> the line breaks stay visible;
        // a note's references expanded as on its own page (note 5 inline).
        QCOMPARE(chapters.value(0),
                 QStringLiteral("1|C1(objective 11|O11{note 1|Routing basics|Static and dynamic routes.{inline 5}"
                                "/comment My &lt;note&gt; &amp; more/})"
                                "(objective 12|O12{note 3|Cloud-based storage|Line one<br>Line two <p>upper</p>})"));
        QCOMPARE(chapters.value(1),
                 QStringLiteral("2|C2(objective 21|O21{note 1|Routing basics|Static and dynamic routes.{inline 5}"
                                "/comment My &lt;note&gt; &amp; more/}{note 4|Storage in the cloud|The cloud again}"
                                "{sm 12|Note with exercise|})(objective 22|O22 without notes)"));
    }

    // Pins the limit: the block is absent at 10 study notes and present from 11. The totals belong
    // to the shared paper object and init() does not reset them, so they are set back at the end.
    void objectivesOfManyNotes()
    {
        StudyNotesPages pages;
        gclsPaper().totalStudyNotes = 10;
        QVERIFY(pieces(pages.objectivesPage(false).html, "haveSt").isEmpty());
        gclsPaper().totalStudyNotes = 11;
        QVERIFY(pages.objectivesPage(false).html.contains(QStringLiteral("[haveSt]")));
        setKindCounts();
    }

    // ---- items, related questions and practice ---------------------------------------------------

    void feedbackItems_data()
    {
        QTest::addColumn<qint16>("view");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::newRow("single note") << qint16(1) << "1" << "snt";
        QTest::newRow("article") << qint16(4) << "7" << "snt";
        QTest::newRow("objectives") << qint16(2) << "T1" << "obj";
        QTest::newRow("objectives with notes") << qint16(3) << "T1" << "obj";
        QTest::newRow("flash card") << qint16(6) << "1" << "snt";
    }

    void feedbackItems()
    {
        QFETCH(qint16, view);
        QFETCH(QString, id);
        QFETCH(QString, type);
        StudyNotesPages pages;
        pages.loadStudyNotes();
        pages.moduleType = view;
        // Set for every view, so that the rows expecting 1 show that the note views ignore the
        // chosen article.
        pages.curfid = 7;
        QString gotId, gotType;
        pages.feedbackItem(gotId, gotType);
        QCOMPARE(gotId, id);
        QCOMPARE(gotType, type);
    }

    // Counts questions over a list of note ids: none for 0, three for note 1 and one for article 8
    // make 4.
    void relatedQuestionsOfTheList()
    {
        StudyNotesPages pages;
        QCOMPARE(pages.loadRelatedQuestions(QStringLiteral("0,1,8")), qint16(4));
        // An item without questions keeps the list but counts none.
        QCOMPARE(pages.loadRelatedQuestions(QStringLiteral("4")), qint16(0));
        // The four ids and their closing 0 from the first call are still there, so relatedCount
        // and not the size of the list tells whether the current item has questions.
        QCOMPARE(pages.relatedQuestionIds.size(), 5);
        QCOMPARE(pages.relatedCount, qint16(0));
        QCOMPARE(world.host.tooltip(QStringLiteral("questions")), QStringLiteral("No question is available."));
        // A list that is not made of numbers finds nothing.
        QCOMPARE(pages.loadRelatedQuestions(QStringLiteral("1) OR (1=1")), qint16(0));
    }

    // The practice command needs related questions and also a hook that can open the test window.
    // The state is worked out when questions are loaded, so they are loaded again after the hook
    // is set. The hook is shared, so it is reset at the end.
    void practiceWithoutTestWindowKeepsTheCommandOff()
    {
        StudyNotesPages pages;
        pages.loadRelatedQuestions(QStringLiteral("1"));
        QVERIFY(!world.host.enabled(QStringLiteral("m_questions")));
        studyhooks::showTestWindow() = [] {};
        pages.loadRelatedQuestions(QStringLiteral("1"));
        QVERIFY(world.host.enabled(QStringLiteral("m_questions")));
        QVERIFY(world.host.buttonEnabled(QStringLiteral("questions")));
        studyhooks::reset();
    }

    // Both kinds of practice use the one scratch session with id -1; the flag passed to
    // createPractice() chooses the pop quiz, which adds the times per question and learn mode.
    void practiceSessions()
    {
        clsSession &session = gclsSession();
        // Set to 0 beforehand, so that the 1 found afterwards must have come from
        // createPractice().
        gclsOptions().learnnow = 0;
        QVERIFY(StudyNotesPages::createPractice({100, 101, 102, 0}, false));
        QCOMPARE(session.sessionId, -1);
        // The closing 0 of the id list is not counted as a question.
        QCOMPARE(session.sessionTotalQues, 3);
        QCOMPARE(session.sessionTotalTime, qint16(60));
        QCOMPARE(session.sessionPassingScore, qint16(730));
        QCOMPARE(session.sessionTestType, qint16(0));
        QCOMPARE(session.eachQTime, qint16(0));
        QVERIFY(!session.learnMode);
        QCOMPARE(gclsOptions().learnnow, qint16(1));
        // A pop quiz replaces the scratch session.
        QVERIFY(StudyNotesPages::createPractice({103, 0}, true));
        QCOMPARE(session.sessionId, -1);
        QCOMPARE(session.sessionTotalQues, 1);
        QCOMPARE(session.eachQTime, qint16(30));
        QCOMPARE(session.waittime, qint16(5));
        QVERIFY(session.learnMode);
        QVERIFY(session.showans);
        // The second practice must overwrite the stored session; a leftover row would make this 2.
        QCOMPARE(userValue(QStringLiteral("SELECT count(*) FROM Session WHERE id = -1")), QStringLiteral("1"));
        // Nothing to practise.
        QVERIFY(!StudyNotesPages::createPractice({0}, false));
    }

    // Last: it replaces the package.
    void longList()
    {
        QVERIFY(world.reset());
        world.writeTemplate(QStringLiteral("studyNotesList.html"), QString::fromLatin1(kList));
        QStringList rows = {"INSERT INTO Paper (id, paper_code, Name) VALUES (2, 'T2', 'Long')",
                            "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'C', 1, 2)",
                            "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (1, 'O', 1, 1)"};
        // Each note has the same number as id and as place in the objective, so the row opened can
        // be compared directly with the fact id.
        for (int i = 1; i <= 1005; ++i)
            rows << fact(i, QStringLiteral("Note %1").arg(i), QStringLiteral("Body"), "1") << link(i, 1, i);
        rows << fact(1000000, "An article", "x", "8") << link(1000000, 1, 2000);
        QVERIFY(world.openPackage(rows, QStringLiteral("T2"), 2));
        gclsPaper().totalArticles = 1;
        StudyNotesPages pages;
        pages.selectedCategory = QStringLiteral("0All");
        const QStringList items = pieces(pages.listPage().html, "item");
        QCOMPARE(items.size(), 1006);
        // Every row opens its own note, row 1000 and beyond included.
        for (int row : {999, 1000, 1005}) {
            const QString code = items.value(row - 1).section(u'|', 0, 0);
            QCOMPARE(pages.callActionNotes(code), qint16(1));
            QCOMPARE(pages.currentFactId(), row);
        }
        QCOMPARE(items.last().section(u'|', 0, 0), QStringLiteral("a1000000"));
        QCOMPARE(pages.callActionNotes(QStringLiteral("a1000000")), qint16(4));
        QCOMPARE(pages.curfid, 1000000);
    }

private:
    // Reads the first column of the first row from the user database, or an empty text if the
    // query fails or finds no row.
    static QString userValue(const QString &sql)
    {
        dao::RecordsetPtr rst = gclsUserDB().dbsVastrum->OpenRecordset(sql);
        return rst && rst->AbsolutePosition() >= 0 ? rst->Fields(0).toString() : QString();
    }
};

// Supplies main() and runs the slots of the class. The generated moc file is included after it
// because a class with Q_OBJECT that is declared in a source file has no header from which its
// meta-object code could be built.
QTEST_MAIN(TestStudyNotesPages)
#include "tst_studynotespages.moc"
