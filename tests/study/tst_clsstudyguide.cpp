// The study guide on fixture templates that print what they were given: the
// order of its parts and their table of contents, the objective and question
// tags, the questions of objectives, the placeholders (with includes off),
// and the print form.

#include "studyworld.h"

#include <QtTest>

using namespace study_world;
using Ids = QList<qint32>;

namespace {

// Drives the shared clsStudyGuide object against a small package and checks the text it produces.
// The two templates here wrap their placeholders in bracketed, bar-separated marks, so a test can
// read back which block was rendered and with which values. The package rows are built by the
// small SQL helpers and opened once before the tests; the tests then call createHTMLGuide and read
// HTML, or call the tag parsers directly. The guide object and the open package are shared by the
// tests, so the print flag is reset before each one and the test that swaps the package stands
// last.
const char *const kGuide =
    "<!-- $BeginBlock TableOfContentBlock -->[toc ${title}|${id}"
    "<!-- $BeginBlock TableOfContentSubBlock -->(sub ${subTitle})<!-- $EndBlock TableOfContentSubBlock -->]"
    "<!-- $EndBlock TableOfContentBlock -->\n"
    "<!-- $BeginBlock TableOfContentAppendixBlock -->[app ${title}|${id}]<!-- $EndBlock TableOfContentAppendixBlock -->\n"
    "<!-- $BeginBlock studyGuidePreface -->[preface ${prefaceID}|${prefaceTitle}|${prefaceDetail}]"
    "<!-- $EndBlock studyGuidePreface -->\n"
    "<!-- $BeginBlock studyGuideChapter -->[chapter ${chapternumber}|${factTitle}|${factID}|${haveQuiz}|${haveQuestion}|"
    "${factDetail}|quiz:${msgQuiz}|questions:${msgQuestion}]<!-- $EndBlock studyGuideChapter -->\n"
    "<!-- $BeginBlock studyGuideApendixAContent -->[A ${AppendixTitle}|${AppendixDetail}]"
    "<!-- $EndBlock studyGuideApendixAContent -->\n"
    "<!-- $BeginBlock studyGuideApendixBContent -->[B ${AppendixTitle}|${AppendixDetail}]"
    "<!-- $EndBlock studyGuideApendixBContent -->\n"
    "last=${title}|${id}\n";

// The mark inside the braces tells which section was picked: related or linked, their pdf forms,
// or inline. The two answer blocks sit inside the inline section, so (one ...) or (many ...) also
// shows which answer form was chosen.
const char *const kQuestion =
    "<!-- $BeginBlock RelatedQuestionSection -->{related ${QuestionType}|${isPopQuiz}|${actionquestionid}|"
    "${totalQuestion}|${actionobjectivesid}|${QuestionAvailable}}<!-- $EndBlock RelatedQuestionSection -->"
    "<!-- $BeginBlock PDFRelatedQuestionSection -->{pdfrelated ${QuestionType}|${totalQuestion}}"
    "<!-- $EndBlock PDFRelatedQuestionSection -->"
    "<!-- $BeginBlock linkedQuestionSection -->{linked ${actionquestionid}}<!-- $EndBlock linkedQuestionSection -->"
    "<!-- $BeginBlock PDFlinkedQuestionSection -->{pdflinked ${actionquestionid}}"
    "<!-- $EndBlock PDFlinkedQuestionSection -->"
    "<!-- $BeginBlock inlineQuestionSection -->{inline ${actionquestionid}|${question}|"
    "<!-- $BeginBlock AnswersReviewModeSingleCorrectBlock -->(one ${answerSeq}:${answer}:${correct})"
    "<!-- $EndBlock AnswersReviewModeSingleCorrectBlock -->"
    "<!-- $BeginBlock AnswersReviewModeMultipleCorrectBlock -->(many ${answerSeq}:${answer}:${correct})"
    "<!-- $EndBlock AnswersReviewModeMultipleCorrectBlock -->}<!-- $EndBlock inlineQuestionSection -->";

// Builds the row of one guide part. Apostrophes are doubled in the text but not in the title, so a
// title must not contain any. noshow goes in unquoted, as a number: "-1" hides the part, see the
// row Hidden.
QString fact(int id, const QString &title, const QString &text, int type, const QString &noshow = QStringLiteral("0"))
{
    return QStringLiteral("INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (%1, '%2', '%3', '%4', %5)")
        .arg(id)
        .arg(title, QString(text).replace(u'\'', QStringLiteral("''")))
        .arg(type)
        .arg(noshow);
}

// A part enters the guide through this row, and seqno gives its place among parts of the same
// type. The fact comes first in the arguments, then the objective.
QString link(int factId, int objective, int seqno)
{
    return QStringLiteral("INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (%1, %2, %3)")
        .arg(factId)
        .arg(objective)
        .arg(seqno);
}

// The objective is stored in Q_type. Level and testno are strings put in without quotes, so a
// caller can pass NULL as well as a number. Both %1 markers take the id, which is why question 13
// reads "Question 13". The last call fills %3 with testno and %4 with level, the reverse of the
// parameter order.
QString question(int id, int objective, const QString &level, const QString &testno = QStringLiteral("0"))
{
    return QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, Question) VALUES "
                          "(%1, %2, %3, %4, 'Question %1')")
        .arg(id)
        .arg(objective)
        .arg(testno, level);
}

// The text is put between quotes as it is, so it must hold no apostrophe.
QString answer(int id, int question, const QString &text, int correct)
{
    return QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, '%3', %4)")
        .arg(id)
        .arg(question)
        .arg(text)
        .arg(correct);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, so the position of a test in this
// class matters where it changes the open package.
class TestClsStudyGuide : public QObject
{
    Q_OBJECT

    World world;

    static QStringList packageRows()
    {
        // Questions 11 to 16 share objective 101 and differ in level and testno, to show which
        // count as quiz, practice or neither. Question 18 has no answers and 17 has two correct
        // ones, for the tag tests. Question 21 gives objective 12 something to find, so the zero
        // counts of the chapter "Only twelve" come from its short list and not from a lack of
        // questions.
        QStringList rows = {
            "INSERT INTO Paper (id, paper_code, Name) VALUES (1, 'T1', 'Test Package')",
            question(11, 101, "10"), question(12, 101, "11"), question(13, 101, "1"), question(14, 101, "NULL"),
            question(15, 101, "1", "-2"), question(16, 101, "10", "NULL"), question(17, 102, "2"),
            question(18, 102, "2"), question(21, 12, "1"), question(22, 123, "1"), question(23, 1, "10"),
            question(24, 2, "1"),
            answer(1301, 13, "Hub", 0), answer(1302, 13, "Switch", 1), answer(1303, 13, "Router", 0),
            answer(1701, 17, "TCP", 1), answer(1702, 17, "UDP", 1), answer(1703, 17, "ICMP", 0),
        };
        // Guide parts: a preface, three chapters (one naming no objective),
        // appendix A and B parts and the editors' parts, in link order.
        rows << fact(1, "Preface", "Welcome to ${drillPackName}.", 13) << link(1, 101, 1)
             << fact(2, "Basics", "<obj id=\"101\">Read this. <ques id=\"13\" style=\"INLINE\"> and <ques id=\"13\">", 15)
             << link(2, 101, 2) << fact(3, "Only twelve", "<obj id=\"12\">Short list.", 15) << link(3, 101, 3)
             << fact(4, "Two", "<obj id=\"1\"><obj id=\"2\">Small ids.", 15) << link(4, 101, 4)
             << fact(5, "Tip one", "Sleep.", 9) << link(5, 101, 5) << fact(6, "Checklist", "Bring ID.", 17)
             << link(6, 101, 6) << fact(7, "Tip two", "Eat.", 9) << link(7, 101, 7)
             << fact(8, "Map", "Editors only.", 14) << link(8, 101, 8) << fact(9, "Hidden", "Not shown.", 15, "-1")
             << link(9, 101, 9) << fact(10, "Lab", "Editors only.", 16) << link(10, 101, 10);
        return rows;
    }

private slots:
    // The include target is written with real content, so its absence from a result shows that the
    // include was not followed, not that the file was missing.
    void initTestCase()
    {
        QVERIFY(world.setUp());
        world.writeTemplate(QStringLiteral("studyGuide.html"), QString::fromLatin1(kGuide));
        world.writeTemplate(QStringLiteral("QuestionTemplate.html"), QString::fromLatin1(kQuestion));
        // A file the template engine would find for an include of package text.
        fixture::writeText(appPath() + QStringLiteral("/themes/Default/secret.html"), QStringLiteral("SECRET"));
        world.writeTemplate(QStringLiteral("secret.html"), QStringLiteral("SECRET"));
        QVERIFY(world.openPackage(packageRows()));
    }

    void cleanupTestCase() { world.tearDown(); }

    // printForm and some rows of questionTagForms switch the print form on in the shared guide
    // object. Without this reset the next test would get the pdf sections.
    void init() { gclsStudyGuide().PDF = false; }

    void guideParts()
    {
        clsStudyGuide &guide = gclsStudyGuide();
        guide.createHTMLGuide();
        const QString page = guide.HTML;
        // The preface before the chapters; chapters numbered by chapter rows only.
        QCOMPARE(pieces(page, "toc"), (QStringList{"Preface|1", "Chapter 1 - Basics|2(sub Chapter 1 - Quiz)(sub Chapter 1 - Questions)",
                                                   "Chapter 2 - Only twelve|3",
                                                   "Chapter 3 - Two|4(sub Chapter 3 - Quiz)(sub Chapter 3 - Questions)"}));
        // Appendix A (the tips) before appendix B.
        QCOMPARE(pieces(page, "app"), (QStringList{"Tip one|5", "Tip two|7", "Checklist|6"}));
        // The placeholder in the part's own text is resolved too: ${drillPackName} becomes the
        // Name of the Paper row.
        QCOMPARE(pieces(page, "preface"), QStringList{"1|Preface|Welcome to Test Package."});
        QCOMPARE(pieces(page, "A"), (QStringList{"Tip one|Sleep.", "Tip two|Eat."}));
        QCOMPARE(pieces(page, "B"), QStringList{"Checklist|Bring ID."});
        // The editors' parts add nothing; the page-level title and id are the last row's.
        QVERIFY(!page.contains(QStringLiteral("Editors only")));
        QVERIFY(!page.contains(QStringLiteral("Not shown")));
        // Rows are taken by type, so the last one is the Checklist of type 17, although the part
        // linked last is the Lab of type 16.
        QCOMPARE(line(page, "last"), QStringLiteral("Checklist|6"));
    }

    void chapterPractice()
    {
        clsStudyGuide &guide = gclsStudyGuide();
        guide.createHTMLGuide();
        const QStringList chapters = pieces(guide.HTML, "chapter");
        // This must come before the indexing below: a failed QCOMPARE leaves the test, while
        // chapters[2] on a shorter list would be out of range.
        QCOMPARE(chapters.size(), 3);
        // Objective 101: quiz questions 11, 12, 16 (levels 10 and 11, testno 0 or none);
        // practice questions 13 (15 is a final-test question, 14 has no level).
        QVERIFY2(chapters[0].startsWith(QStringLiteral("1|Chapter 1 - Basics|2|3|1|")), qPrintable(chapters[0]));
        // Read by the template: type PopQuizs, isPopQuiz 1, question id 0 because no single
        // question is meant, 3 questions in total, objective 101, 3 available.
        QVERIFY(chapters[0].contains(QStringLiteral("quiz:{related PopQuizs|1|0|3|101|3}")));
        QVERIFY(chapters[0].contains(QStringLiteral("questions:{related Questions|0|0|1|101|1}")));
        // A list of one objective below 100 is too short to count.
        QCOMPARE(chapters[1], QStringLiteral("2|Chapter 2 - Only twelve|3|0|0|Short list.|quiz:|questions:"));
        // Objectives 1 and 2 make a list of three characters: counted.
        QVERIFY2(chapters[2].startsWith(QStringLiteral("3|Chapter 3 - Two|4|1|1|")), qPrintable(chapters[2]));
    }

    void questionTags()
    {
        clsStudyGuide &guide = gclsStudyGuide();
        guide.createHTMLGuide();
        // value(0) gives an empty string when no chapter was rendered, so the checks below fail
        // with a message instead of indexing past the end.
        const QString chapter = pieces(guide.HTML, "chapter").value(0);
        // The inline form with the answers lettered; question tags are
        // resolved before the objectives are read.
        QVERIFY2(chapter.contains(QStringLiteral("{inline 13|Question 13|(one A:Hub:0)(one B:Switch:1)(one C:Router:0)}")),
                 qPrintable(chapter));
        QVERIFY(chapter.contains(QStringLiteral(" and {linked 13}")));
        QVERIFY(!chapter.contains(QStringLiteral("<ques")));
        QVERIFY(!chapter.contains(QStringLiteral("<obj")));
    }

    void questionTagForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("expected");
        // The number of correct answers picks the block for the whole question: with TCP and UDP
        // both correct, the wrong answer ICMP is printed as (many ...) as well.
        QTest::newRow("two correct answers") << "<ques id=\"17\" style=\"inline\">" << false
                                             << "{inline 17|Question 17|(many A:TCP:1)(many B:UDP:1)(many C:ICMP:0)}";
        QTest::newRow("no style: linked") << "x<ques id=\"13\">y" << false << "x{linked 13}y";
        // The id is not cut down to its leading 13; the whole tag is dropped and the text around
        // it closes up.
        QTest::newRow("id not a number") << "x<ques id=\"13 or 1=1\">y" << false << "xy";
        QTest::newRow("no answer rows") << "x<ques id=\"18\">y" << false << "xy";
        QTest::newRow("no such question") << "x<ques id=\"999\" style=\"inline\">y" << false << "xy";
        QTest::newRow("same tag twice") << "<ques id=\"13\">|<ques id=\"13\">" << false << "{linked 13}|{linked 13}";
        // In the print form the question is not looked up, so even the missing 999 gives a
        // section, with id 0, where the normal form drops the tag.
        QTest::newRow("print form reads nothing") << "x<ques id=\"999\">y" << true << "x{pdflinked 0}y";
        QTest::newRow("capitals") << "x<QUES id=\"13\">y" << false << "x{linked 13}y";
        // The tag name has to end after "ques"; a longer name that starts the same is left in the
        // text.
        QTest::newRow("name continues") << "x<question id=\"13\">y" << false << "x<question id=\"13\">y";
    }

    void questionTagForms()
    {
        QFETCH(QString, text);
        QFETCH(bool, pdf);
        QFETCH(QString, expected);
        clsStudyGuide &guide = gclsStudyGuide();
        guide.PDF = pdf;
        QString t = text;
        QCOMPARE(guide.parseQuestions(t), expected);
    }

    void objectiveTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("rest");
        QTest::newRow("one") << "<obj id=\"101\">a" << "101" << "a";
        // The id is listed once, but both tags are taken out of the text.
        QTest::newRow("twice the same") << "<obj id=\"101\">a<obj id=\"101\">b" << "101" << "ab";
        QTest::newRow("object element first") << "<object data=\"x\"></object><obj id=\"102\">b" << "102"
                                              << "<object data=\"x\"></object>b";
        QTest::newRow("capitals") << "<OBJ ID=\"103\">b<obj id=\"104\">" << "103,104" << "b";
        QTest::newRow("line break after the name") << "<obj\nid=\"105\">c" << "105" << "c";
        // A tag too short to hold an id stays in the text, and the scan must go on past it to find
        // 106.
        QTest::newRow("too short, then a tag") << "<obj >x<obj id=\"106\">" << "106" << "<obj >x";
        QTest::newRow("unquoted") << "<obj id=107>d" << "107" << "d";
        // A bad id adds nothing to the list, yet its tag is still removed. The list therefore
        // holds plain numbers.
        QTest::newRow("id not a number") << "<obj id=\"1) OR (1=1\">e<obj id=\"108\">" << "108" << "e";
        QTest::newRow("none") << "plain text" << "" << "plain text";
    }

    void objectiveTags()
    {
        QFETCH(QString, text);
        QFETCH(QString, ids);
        QFETCH(QString, rest);
        // parseObjectives returns the ids joined by commas and also cuts the tags out of its
        // argument, so the text is compared after the call.
        QString t = text;
        QCOMPARE(gclsStudyGuide().parseObjectives(t), ids);
        QCOMPARE(t, rest);
    }

    void objectiveScanStopsAtItsLimit()
    {
        QString text;
        // Sixty different ids are ten more than the scan takes: it returns 1 to 50 and leaves the
        // text starting at the tag of 51.
        for (int i = 1; i <= 60; ++i)
            text += QStringLiteral("<obj id=\"%1\">").arg(i);
        const QStringList ids = gclsStudyGuide().parseObjectives(text).split(u',');
        QCOMPARE(ids.size(), clsStudyGuide::kMaxPasses);
        QCOMPARE(ids.last(), QStringLiteral("50"));
        QVERIFY(text.startsWith(QStringLiteral("<obj id=\"51\">")));
    }

    void questionsOfObjectives_data()
    {
        QTest::addColumn<QString>("objectives");
        QTest::addColumn<bool>("popQuiz");
        QTest::addColumn<Ids>("expected");
        QTest::newRow("pop quiz") << "101" << true << Ids{11, 12, 16};
        QTest::newRow("practice") << "101" << false << Ids{13};
        QTest::newRow("two objectives") << "101,102" << false << Ids{13, 17, 18};
        // The list is split at commas and a part must be a number as a whole. "102 OR 1=1" is
        // dropped, not read as 102, so questions 17 and 18 are missing from the result.
        QTest::newRow("parts that are no numbers are left out") << "101, x,102 OR 1=1" << false << Ids{13};
        // With no usable id left the answer is no questions, not the questions of the whole
        // package.
        QTest::newRow("nothing usable") << "1) OR (1=1" << false << Ids{};
    }

    void questionsOfObjectives()
    {
        QFETCH(QString, objectives);
        QFETCH(bool, popQuiz);
        QFETCH(Ids, expected);
        Ids ques;
        // The count is returned and the ids are written to ques, so callers should read the first
        // n entries and not rely on the list's size.
        const qint32 n = gclsStudyGuide().questioninObjective(objectives, ques, popQuiz);
        QCOMPARE(n, qint32(expected.size()));
        Ids got = ques.mid(0, n);
        // Sorted because the order of the ids is not part of what is checked.
        std::sort(got.begin(), got.end());
        QCOMPARE(got, expected);
        // The entry after the last id is 0 or lies past the end; value() gives 0 in both cases.
        QCOMPARE(ques.value(n), 0);
    }

    void placeholdersWithoutIncludes()
    {
        clsPaper &paper = gclsPaper();
        paper.vendor = QStringLiteral("Vendor");
        paper.testCode = QStringLiteral("X-1");
        paper.totalStudyGuide = 4;
        clsStudyGuide &guide = gclsStudyGuide();
        // The include vanishes and joins "a" to "b", the unknown name becomes empty, and
        // ${totalChapter} takes the 4 set in totalStudyGuide.
        QCOMPARE(guide.resolveTemplateString(
                     QStringLiteral("a<!-- $Include secret.html -->b ${vendor} ${TestCode} ${drillPackCode} "
                                    "${totalChapter} ${unknown}.")),
                 QStringLiteral("ab Vendor X-1 T1 4 ."));
        // Text the template engine cannot read stays as it was.
        const QString broken = QStringLiteral("<!-- $BeginBlock x --> ${vendor}");
        // The block is opened but never closed. The text comes back whole, so even the valid
        // ${vendor} is not filled in.
        QCOMPARE(guide.resolveTemplateString(broken), broken);
    }

    void printForm()
    {
        clsStudyGuide &guide = gclsStudyGuide();
        // Must be set before the guide is built, since the form of the question sections is chosen
        // while the page is made.
        guide.PDF = true;
        guide.createHTMLGuide();
        const QString chapter = pieces(guide.HTML, "chapter").value(0);
        QVERIFY2(chapter.contains(QStringLiteral("quiz:{pdfrelated PopQuizs|3}")), qPrintable(chapter));
        // Both tags of the chapter text give the same section here: the INLINE style has no effect
        // in the print form.
        QVERIFY(chapter.contains(QStringLiteral("{pdflinked 0} and {pdflinked 0}")));
    }

    void navigateByIdAndPosition()
    {
        clsStudyGuide &guide = gclsStudyGuide();
        // Ten parts are linked and one is hidden, which leaves nine.
        QCOMPARE(guide.getStudyGuide(), qint16(9));
        QCOMPARE(guide.id, 5); // rows by type: the tips (9) first
        // Positions count from 1: the two tips come first, then the preface as the third. Type 9
        // before 13 also shows that types are ordered as numbers, since as text 9 would come last.
        guide.navigate(3);
        QCOMPARE(guide.title, QStringLiteral("Preface"));
        // Looks the part up by its fact id, not its position, and loads its fields. Its two
        // objective tags give the list "1,2".
        QVERIFY(guide.navigateID(4));
        QCOMPARE(guide.title, QStringLiteral("Two"));
        QCOMPARE(guide.objectives, QStringLiteral("1,2"));
        QVERIFY(!guide.navigateID(9)); // hidden
    }

    // Last: it replaces the package.
    void packageWithoutGuide()
    {
        QVERIFY(world.reset());
        // The text in front of the first block shows that the page is still written when there are
        // no parts to fill the blocks.
        world.writeTemplate(QStringLiteral("studyGuide.html"), QStringLiteral("[head]") + QString::fromLatin1(kGuide));
        QVERIFY(world.openPackage({"INSERT INTO Paper (id, paper_code, Name) VALUES (2, 'T2', 'Empty')"},
                                  QStringLiteral("T2"), 2));
        clsStudyGuide &guide = gclsStudyGuide();
        guide.createHTMLGuide();
        QVERIFY(guide.HTML.startsWith(QStringLiteral("[head]")));
        QVERIFY(pieces(guide.HTML, "toc").isEmpty());
        QVERIFY(pieces(guide.HTML, "chapter").isEmpty());
        // The guide object has served the earlier package with three chapters, so zero also shows
        // that no count is carried over.
        QCOMPARE(guide.totalChapter, qint16(0));
    }
};

QTEST_MAIN(TestClsStudyGuide)
#include "tst_clsstudyguide.moc"
