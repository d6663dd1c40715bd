// The presentation's slide table on a fixture package: the slides of a
// chapter and of every chapter, the quiz questions an objective shows, the
// closing slide's links, moving across chapters, the slide page, the chapter
// test and quiz, and a chapter with more slides than the table holds.

#include "studyworld.h"


#include <QtTest>

using namespace study_world;

namespace {

// Builds one package in a temporary database and checks the slide table that clsPPT makes from it,
// row by row. Each test loads a chapter by its display number with getChapters, which fills the
// table and sets maxslide, then reads cells, moves with navigate or renders with getPage. The
// package is opened once and shared by the tests, while the presentation object is reset before
// each of them. The template prints one key=value per line for line() to read; its blocks share
// the last line, so that line names the blocks getPage left in.
const char *const kSlide = "title=${Title}\nbody=${subTitle}\nzoom=${zoom}\nmax=${maxpage}\npage=${pageno}\n"
                           "chapter=${chaptertitle}\nblocks="
                           "<!-- $BeginBlock FirstPage -->first<!-- $EndBlock FirstPage -->"
                           "<!-- $BeginBlock HeadingsPage -->headings<!-- $EndBlock HeadingsPage -->"
                           "<!-- $BeginBlock SlidePage -->slide<!-- $EndBlock SlidePage -->"
                           "<!-- $BeginBlock LastPage -->last<!-- $EndBlock LastPage -->"
                           "<!-- $BeginBlock QuizPage -->quiz<!-- $EndBlock QuizPage -->\n";

// The title goes in twice, as the name and inside "Text of ...", which lets a test tell a slide's
// body from its title. It is pasted into the SQL between single quotes, so it must not contain
// one.
QString fact(int id, const QString &title, int type)
{
    return QStringLiteral("INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (%1, '%2', 'Text of %2', "
                          "'%3', 0)")
        .arg(id)
        .arg(title)
        .arg(type);
}

// Places a fact under an objective. The same fact may be linked more than once, as fact 8 is, and
// seqno gives its place within the objective.
QString link(int factId, int objective, int seqno)
{
    return QStringLiteral("INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (%1, %2, %3)")
        .arg(factId)
        .arg(objective)
        .arg(seqno);
}

// The objective's id is stored in Q_type; that is what ties a question to its objective. Level 10
// marks the quiz questions of this fixture and 0 the ordinary ones. The last two texts go in with
// one arg() call, so a percent sign with a digit in the analysis is not taken for a place marker.
QString question(int id, int objective, int level, const QString &analysis, int caseid = 0,
                 const QString &module = QString())
{
    return QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, caseid, Question, Analysis, "
                          "dragndrop) VALUES (%1, %2, 0, %3, %4, 'Question %1', '%5', '%6')")
        .arg(id)
        .arg(objective)
        .arg(level)
        .arg(caseid)
        .arg(analysis, module);
}

// The option's text carries its own id, so a check on "Option 10102" proves which row was printed.
QString answer(int id, int question, int correct)
{
    return QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, 'Option %1', %3)")
        .arg(id)
        .arg(question)
        .arg(correct);
}

} // namespace

class TestClsPPT : public QObject
{
    Q_OBJECT

    World world;
    // Counts calls of the test options hook, which stands in for the options screen.
    int m_optionsShown = 0;

    // A row beyond the filled ones reads as an empty string, and the tests use that to prove where
    // the table ends.
    static QString cell(int r, clsPPT::Column c) { return gclsPPT().cell(r, c); }

private slots:
    void initTestCase()
    {
        // Must come first: it resets the layers and closes the databases, and it points the theme
        // path at the folder the template is written to.
        QVERIFY(world.setUp());
        world.writeTemplate(QStringLiteral("ppt.html"), QString::fromLatin1(kSlide));
        // The refid is the id of fact 1, a note of objective 1001. A question carrying this text
        // therefore refers to a note of its own objective.
        const QString reference = QStringLiteral("See <snt refid=\"1\" style=\"inline\"> for this.");
        QStringList rows = {
            "INSERT INTO Paper (id, paper_code, Name) VALUES (1, 'T1', 'Test Package')",
            // Display order Alpha, Beta, Gamma, Delta, Huge (ids differ from it).
            "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (10, 'Alpha', 1, 1)",
            "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (40, 'Delta', 4, 1)",
            "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (20, 'Beta', 2, 1)",
            "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (30, 'Gamma', 3, 1)",
            "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (50, 'Huge', 5, 1)",
            "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (1001, 'Obj A1', 1, 10)",
            "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (1002, 'Obj A2', 2, 10)",
            "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (2001, 'Obj B1', 1, 20)",
            "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (4001, 'Obj D1', 1, 40)",
            "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (5001, 'Obj H1', 1, 50)",
        };
        // In this fixture facts of type 1 and 2 become note slides. Types 9, 10 and 27 get none,
        // which leaves chapter Beta without notes although two facts are linked there.
        rows << fact(1, "Note one", 1) << link(1, 1001, 1) << fact(2, "Note two", 2) << link(2, 1001, 2)
             << fact(3, "Note three", 3) << link(3, 4001, 1) << fact(4, "Glossary entry", 10) << link(4, 2001, 1)
             << fact(7, "Tip seven", 9) << link(7, 2001, 2) << fact(8, "Tip eight", 27) << link(8, 4001, 2)
             // a tip placed under two objectives
             << link(8, 5001, 1);
        // Objective A1: one ordinary question that refers to its note, one
        // that does not, two that the slides leave out, five quiz questions.
        rows << question(101, 1001, 0, reference) << question(102, 1001, 0, QStringLiteral("No reference."))
             << question(103, 1001, 0, reference, 5) << question(104, 1001, 0, reference, 0, QString(12, u'x'))
             << answer(10101, 101, 0) << answer(10102, 101, 1);
        // Five quiz questions are more than one objective shows, so the limit can be seen. Here
        // the first option is the right one, while in question 101 it is the second.
        for (int q = 105; q <= 109; ++q)
            rows << question(q, 1001, 10, QString()) << answer(q * 100 + 1, q, 1) << answer(q * 100 + 2, q, 0);
        // A chapter with more slides than the table holds.
        for (int f = 0; f < 1001; ++f)
            rows << fact(10000 + f, QStringLiteral("Huge note %1").arg(f), 1) << link(10000 + f, 5001, f);
        QVERIFY(world.openPackage(rows));
        clsPaper &paper = gclsPaper();
        // These values decide which links the closing slide offers. They are set by hand after the
        // package is open, so the links do not depend on the rows above.
        paper.haveQuiz = true;
        paper.haveArticles = true;
        paper.totalHowTos = 1;
        paper.totalVideos = 3;
        paper.totalGlossary = 2;
        studyhooks::showTestOptions() = [this] { ++m_optionsShown; };
    }

    void cleanupTestCase() { world.tearDown(); }

    void init()
    {
        // Gives each test an empty presentation. The hook's counter is not cleared here, so a test
        // that counts calls sets it to zero itself.
        resetGclsPPT();
        studyhooks::showTestOptions() = [this] { ++m_optionsShown; };
    }

    void chapterWithNotesAndQuestions()
    {
        clsPPT &ppt = gclsPPT();
        const QString contents = ppt.getChapters(1);
        QCOMPARE(contents, QStringLiteral("<li><b>Chapter 1:</b> Alpha</li>"));
        QCOMPARE(ppt.chapterId, 10);
        QCOMPARE(ppt.chapterName, QStringLiteral("Alpha"));
        // maxslide is the index of the last row, not the number of slides: contents 0, chapter 1,
        // overview 2, notes 3 and 4, questions 5 to 10, closing slide 11. Objective A2 has neither
        // notes nor questions and adds only its name to row 1.
        QCOMPARE(ppt.maxslide, 11);
        QCOMPARE(cell(0, clsPPT::Title), QStringLiteral("Test Package"));
        QCOMPARE(cell(0, clsPPT::Body), QStringLiteral("<ul>") + contents + QStringLiteral("</ul>"));
        QCOMPARE(cell(0, clsPPT::Kind), QStringLiteral("1"));
        QCOMPARE(cell(1, clsPPT::Title), QStringLiteral("Chapter 1: Alpha"));
        QCOMPARE(cell(1, clsPPT::Body), QStringLiteral("<li>Obj A1</li><li>Obj A2</li>"));
        QCOMPARE(cell(2, clsPPT::Title), QStringLiteral("Overview : Obj A1"));
        QCOMPARE(cell(2, clsPPT::Body), QStringLiteral("<li>Note one</li><li>Note two</li>"));
        QCOMPARE(cell(3, clsPPT::Title), QStringLiteral("Note one"));
        QCOMPARE(cell(3, clsPPT::Kind), QStringLiteral("3"));
        QCOMPARE(cell(4, clsPPT::Body), QStringLiteral("Text of Note two"));
        // One ordinary question that refers to a note of the objective, then
        // quiz questions for the rest, numbered on.
        const QStringList titles = {cell(5, clsPPT::Title), cell(6, clsPPT::Title), cell(7, clsPPT::Title),
                                    cell(8, clsPPT::Title), cell(9, clsPPT::Title), cell(10, clsPPT::Title)};
        // A question takes two rows with the same title, first the question and then its answer.
        // Three questions are shown for the objective: 101, then 105 and 106 to fill up.
        QCOMPARE(titles, (QStringList{"Quiz : 1", "Quiz : 1", "Quiz : 2", "Quiz : 2", "Quiz : 3", "Quiz : 3"}));
        QVERIFY(cell(5, clsPPT::Body).contains(QStringLiteral("Question 101")));
        QVERIFY(cell(7, clsPPT::Body).contains(QStringLiteral("Question 105")));
        QVERIFY(cell(9, clsPPT::Body).contains(QStringLiteral("Question 106")));
        for (int r = 5; r <= 10; ++r)
            QCOMPARE(cell(r, clsPPT::Kind), QStringLiteral("5"));
        // The question slide lists the options; the answer slide marks the right one.
        QVERIFY(cell(5, clsPPT::Body).contains(QStringLiteral("<tr><td valign=top><b>B:</b></td><td>Option 10102</td></tr>")));
        QVERIFY(cell(6, clsPPT::Body).contains(
            QStringLiteral("<tr class=ansrowcorrect><td valign=top class=ansseqcorrect><b>B:&nbsp;</b></td>"
                           "<td  class=ansincorrect>Option 10102</td></tr>")));
        QVERIFY(cell(6, clsPPT::Body).contains(QStringLiteral("<tr class=ansrowincorrect>")));
        // Each is left out for a different reason: 102 refers to no note, 103 has a caseid, 104
        // has text in dragndrop, and 107 comes after the three places are taken.
        for (const QString &left : {QStringLiteral("Question 102"), QStringLiteral("Question 103"),
                                    QStringLiteral("Question 104"), QStringLiteral("Question 107")}) {
            for (int r = 0; r <= ppt.maxslide; ++r)
                QVERIFY2(!cell(r, clsPPT::Body).contains(left), qPrintable(left));
        }
        QCOMPARE(cell(11, clsPPT::Title), QStringLiteral("What Next? "));
        QCOMPARE(cell(11, clsPPT::Kind), QStringLiteral("4"));
        QCOMPARE(cell(12, clsPPT::Title), QString());
    }

    void chapterWithoutNotes()
    {
        clsPPT &ppt = gclsPPT();
        ppt.getChapters(2);
        // Only contents, chapter slide and closing slide remain, since an objective without note
        // slides gets no overview either.
        QCOMPARE(ppt.maxslide, 2);
        QCOMPARE(cell(1, clsPPT::Body), QStringLiteral("<li>Obj B1</li>"));
        QCOMPARE(cell(2, clsPPT::Kind), QStringLiteral("4"));
    }

    void chapterWithoutObjectives()
    {
        clsPPT &ppt = gclsPPT();
        ppt.getChapters(3);
        QCOMPARE(ppt.maxslide, 2);
        QCOMPARE(cell(1, clsPPT::Title), QStringLiteral("Chapter 3: Gamma"));
        // With no objectives the chapter slide is still made, with an empty body.
        QCOMPARE(cell(1, clsPPT::Body), QString());
    }

    void closingLinks()
    {
        clsPPT &ppt = gclsPPT();
        ppt.getChapters(1);
        // Read through maxslide after every load, because the closing slide's row differs between
        // chapters.
        const QString first = cell(ppt.maxslide, clsPPT::Body);
        // Only a lower bound; the links checked below already come to ten.
        QVERIFY(first.count(QStringLiteral("<a href='javascript:void(0)' func=")) >= 8);
        QVERIFY(!first.contains(QStringLiteral("previous chapter")));
        // The link to the next chapter stands at both ends of the list with different wording,
        // "chapter : 2" first and "chapter (2)" last. The type is the display number of the
        // chapter to open, not its id.
        QVERIFY(first.startsWith(QStringLiteral("<li> <a href='javascript:void(0)' func=startpresentation type=2><b>&gt;&gt; "
                                                "Review next chapter : 2</b> - Beta</a></li>")));
        QVERIFY(first.endsWith(QStringLiteral("<li> <a href='javascript:void(0)' func=startpresentation type=2><b>&gt;&gt; "
                                              "Review next chapter (2)</b> - Beta</a></li>")));
        QVERIFY(first.contains(QStringLiteral("func=startTest>Take a practice test based on this chapter</a></li>")));
        QVERIFY(first.contains(QStringLiteral("func=startQuiz>Take a quiz based on this chapter</a></li>")));
        QVERIFY(first.contains(QStringLiteral("func=studynotes type='8'>Review more articles</a></li>")));
        QVERIFY(first.contains(QStringLiteral("func=studynotes type='7'>Review How tos</a></li>")));
        QVERIFY(first.contains(QStringLiteral("func=studynotes type='45'>Watch Videos</a></li>")));
        QVERIFY(!first.contains(QStringLiteral("type='10'"))); // two glossary entries are too few
        // Tips come from the whole package: this one belongs to chapter Beta, yet it is listed
        // when Alpha closes. The type is the fact's id.
        QVERIFY(first.contains(QStringLiteral("func=notes type='7'>Tip seven</a></li>")));
        // A tip is listed once per objective it is placed under.
        QCOMPARE(first.count(QStringLiteral("func=notes type='8'>Tip eight</a></li>")), 2);

        ppt.getChapters(2);
        const QString middle = cell(ppt.maxslide, clsPPT::Body);
        const QString previous = QStringLiteral("<li><a href='javascript:void(0)' func=startpresentation type=1><b>&lt;&lt; "
                                                "Review previous chapter (1)</b> - Alpha</a></li>");
        // Unlike the link forward, the link back has the same wording in both places, so one
        // string is counted twice.
        QCOMPARE(middle.count(previous), 2);
        QVERIFY(middle.startsWith(previous));
        QVERIFY(middle.contains(QStringLiteral("Review next chapter : 3</b> - Gamma")));
        QVERIFY(middle.contains(QStringLiteral("Review next chapter (3)</b> - Gamma")));

        ppt.getChapters(5);
        const QString last = cell(ppt.maxslide, clsPPT::Body);
        QVERIFY(!last.contains(QStringLiteral("next chapter")));
        QVERIFY(last.contains(QStringLiteral("Review previous chapter (4)</b> - Delta")));
    }

    void everyChapter()
    {
        clsPPT &ppt = gclsPPT();
        // Chapter number 0 loads all chapters into one table and leaves no single chapter current,
        // hence the empty name and id.
        const QString contents = ppt.getChapters(0);
        QCOMPARE(contents.count(QStringLiteral("<li><b>Chapter ")), 5);
        QCOMPARE(ppt.chapterId, 0);
        QCOMPARE(ppt.chapterName, QString());
        QCOMPARE(ppt.chapterNo, qint16(0));
        QCOMPARE(cell(1, clsPPT::Title), QStringLiteral("Chapter 1: Alpha"));
        // Beta starts at row 12 because rows 1 to 11 lie before it, as many as Alpha fills when
        // loaded alone.
        QCOMPARE(cell(12, clsPPT::Title), QStringLiteral("Chapter 2: Beta"));
    }

    void movingAcrossChapters_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("start");   // -1: the last slide
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("chapterAfter");
        QTest::addColumn<int>("positionAfter"); // -1: the last slide
        // Going back enters the earlier chapter at its end, while going forward enters the later
        // one at row 0. At either end of the package the position stays where it is.
        QTest::newRow("prior on the first slide of chapter 3") << 3 << 0 << "p" << 2 << -1;
        QTest::newRow("prior on the first slide of chapter 1") << 1 << 0 << "p" << 1 << 0;
        QTest::newRow("next on the closing slide of chapter 2") << 2 << -1 << "n" << 3 << 0;
        QTest::newRow("next on the closing slide of the last chapter") << 5 << -1 << "n" << 5 << -1;
        QTest::newRow("next in the middle") << 1 << 3 << "n" << 1 << 4;
        QTest::newRow("last") << 1 << 3 << "l" << 1 << -1;
        QTest::newRow("first") << 1 << 3 << "f" << 1 << 0;
        QTest::newRow("redraw") << 1 << 3 << "r" << 1 << 3;
        QTest::newRow("every chapter ends on its last slide") << 0 << -1 << "n" << 0 << -1;
    }

    void movingAcrossChapters()
    {
        QFETCH(int, chapter);
        QFETCH(int, start);
        QFETCH(QString, move);
        QFETCH(int, chapterAfter);
        QFETCH(int, positionAfter);
        clsPPT &ppt = gclsPPT();
        ppt.getChapters(qint16(chapter));
        // The mark -1 can be resolved only now, since maxslide is known once the chapter is
        // loaded.
        ppt.currentpos = start < 0 ? ppt.maxslide : start;
        ppt.navigate(move);
        QCOMPARE(int(ppt.chapterNo), chapterAfter);
        // maxslide is read again after the move and so belongs to the chapter arrived at: going
        // back from chapter 3 must end on row 2, the last of chapter 2.
        QCOMPARE(ppt.currentpos, positionAfter < 0 ? ppt.maxslide : positionAfter);
    }

    void slidePage()
    {
        clsPPT &ppt = gclsPPT();
        ppt.getChapters(1);
        ppt.zoom = 64;
        ppt.currentpos = 0;
        // An argument of -1 renders the slide at currentpos; the loop below relies on this by
        // setting currentpos before each call.
        QString page = ppt.getPage(-1);
        QCOMPARE(line(page, "title"), QStringLiteral("Test Package"));
        QCOMPARE(line(page, "page"), QStringLiteral("1"));
        // The page counts from 1, so the last index 11 is printed as 12 and row 0 as page 1.
        QCOMPARE(line(page, "max"), QStringLiteral("12"));
        QCOMPARE(line(page, "zoom"), QStringLiteral("64"));
        QCOMPARE(line(page, "chapter"), QStringLiteral("Chapter 1: Alpha"));
        QCOMPARE(line(page, "blocks"), QStringLiteral("first"));
        // One entry per row of chapter 1, in table order. If the fixture gains or loses a slide
        // this list must follow, as at() does not accept an index past its end. The overview in
        // row 2 uses the same block as the chapter slide.
        const QStringList kinds = {"first", "headings", "headings", "slide", "slide", "quiz", "quiz", "quiz",
                                   "quiz",  "quiz",     "quiz",     "last"};
        for (int i = 0; i <= ppt.maxslide; ++i) {
            ppt.currentpos = i;
            page = ppt.getPage(-1);
            QCOMPARE(line(page, "blocks"), kinds.at(i));
            QCOMPARE(line(page, "page"), QString::number(i + 1));
        }
        // Past the table: the last slide.
        QCOMPARE(line(ppt.getPage(5000), "title"), QStringLiteral("What Next? "));
    }

    void chapterTestAndQuiz()
    {
        clsPPT &ppt = gclsPPT();
        ppt.getChapters(4);
        // Earlier tests may have raised the counter, so it starts from zero here.
        m_optionsShown = 0;
        ppt.takeaTest();
        // A reference to the one session object, so the checks after takeaQuiz see its new values
        // without fetching it again.
        clsSession &session = gclsSession();
        QCOMPARE(session.sessionTestType, qint16(-14));
        QCOMPARE(session.chapter_id, 40);
        QCOMPARE(session.chapter_name, QStringLiteral("Delta"));
        QCOMPARE(m_optionsShown, 1);
        ppt.takeaQuiz();
        // The session type is what sets the quiz apart from the test here; both use chapter id 40,
        // the fourth in display order.
        QCOMPARE(session.sessionTestType, qint16(-3));
        QCOMPARE(session.chapter_id, 40);
        QCOMPARE(m_optionsShown, 2);
    }

    void moreSlidesThanTheTableHolds()
    {
        clsPPT &ppt = gclsPPT();
        ppt.getChapters(5);
        // Chapter slide, overview, 1001 notes, closing slide.
        QCOMPARE(ppt.countedSlides, 1004);
        QVERIFY(ppt.truncated());
        // Notes start at row 3, so note 996 in the row before the last puts the last row at 1000.
        // Notes 997 to 1000 have no place, and the closing slide takes the final row so that its
        // links stay within reach.
        QCOMPARE(ppt.maxslide, clsPPT::kLastRow);
        QCOMPARE(cell(clsPPT::kLastRow, clsPPT::Kind), QStringLiteral("4"));
        // One more than countedSlides, because the message includes the contents slide in row 0 as
        // well.
        QVERIFY(cell(clsPPT::kLastRow, clsPPT::Body).contains(QStringLiteral("This presentation has 1005 slides")));
        QVERIFY(cell(clsPPT::kLastRow, clsPPT::Body).contains(QStringLiteral("Review previous chapter (4)")));
        QCOMPARE(cell(clsPPT::kLastRow - 1, clsPPT::Title), QStringLiteral("Huge note 996"));
        QCOMPARE(cell(clsPPT::kLastRow + 1, clsPPT::Title), QString());
        ppt.navigate(QStringLiteral("l"));
        QCOMPARE(ppt.currentpos, clsPPT::kLastRow);
        // Chapter 5 is the last one, so moving on from its closing slide changes nothing, even
        // with a cut table.
        ppt.navigate(QStringLiteral("n"));
        QCOMPARE(ppt.currentpos, clsPPT::kLastRow);
        QCOMPARE(line(ppt.getPage(-1), "blocks"), QStringLiteral("last"));
        // A smaller chapter afterwards holds no slide of the large one.
        ppt.getChapters(2);
        QVERIFY(!ppt.truncated());
        // Row 500 held "Huge note 497" a moment ago. Reading it as empty proves that loading a
        // chapter clears the old rows and does not merely lower maxslide.
        QCOMPARE(cell(500, clsPPT::Title), QString());
    }
};

// Creates the application object before the test object, which is required here because World
// holds a QWidget as a member.
QTEST_MAIN(TestClsPPT)
#include "tst_clsppt.moc"
