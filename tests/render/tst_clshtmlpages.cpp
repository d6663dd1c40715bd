// The common page builders on small fixture templates that print what they
// were given, the session score, and the shipped Default theme: every page
// parses and carries the element ids and commands its window relies on.

#include "render/clshtmlpages.h"

#include "content/clspaper.h"
#include "content/contentwiring.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "core/utility.h"
#include "platform/registrystore.h"
#include "render/clseditor.h"
#include "render/clssmtemplates.h"
#include "render/clstemplate.h"
#include "render/layerreset.h"
#include "render/minitemplator.h"
#include "render/renderwiring.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"
#include "tests/common/renderfolders.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The macro is a string literal that the compiler joins with the rest. The trailing slash is
// needed because file names such as style.css are appended directly.
QString shippedTheme() { return QStringLiteral(QM_TEST_SOURCE_DIR "/themes/Default/"); }

// Fixture templates: each prints its variables between markers.
const char *const kAbout =
    "v=${quizmillVersion}\nn=${drillPackName}\nver=${drillPackVersion}\nq=${totalQuesions}\n"
    "f=${totalFinalTestQuesions}\nhq=${have_quiz}\nhs=${have_studynotes}\nhf=${have_final_test}\n"
    "qq=${totalQuizQuesions}\nt=${totalTests}\nsn=${totalStudyNotes}\nblocks="
    "<!-- $BeginBlock drillpackInfo -->[info:${drillPackName}]<!-- $EndBlock drillpackInfo -->";
// Each block prints a token of its own, so the "blocks" line shows which were added, in template
// order. Three of them also print drillPackTotalTests, because a block can carry another value of
// it than the page does.
const char *const kExit =
    "font=${fontsize}/${zoom}\ng=${guarantee}\ntq=${drillPackTotalQuestions}\ntt=${drillPackTotalTests}\n"
    "x=${totalAdditionalLearning},${totalKeyTerms},${totalGlossary},${totalOnlineRef},${totalHandsOn},${totalVideos}\n"
    "blocks="
    "<!-- $BeginBlock evalquiz -->[evalquiz:${drillPackTotalTests}]<!-- $EndBlock evalquiz -->"
    "<!-- $BeginBlock haveStudyNotesBlock -->[notes]<!-- $EndBlock haveStudyNotesBlock -->"
    "<!-- $BeginBlock haveStudyNotes1Block -->[notes1]<!-- $EndBlock haveStudyNotes1Block -->"
    "<!-- $BeginBlock finaltest -->[finaltest:${drillPackTotalTests}]<!-- $EndBlock finaltest -->"
    "<!-- $BeginBlock evalArticle -->[articles]<!-- $EndBlock evalArticle -->"
    "<!-- $BeginBlock additionallearning -->[additionallearning]<!-- $EndBlock additionallearning -->"
    "<!-- $BeginBlock keyterms -->[keyterms]<!-- $EndBlock keyterms -->"
    "<!-- $BeginBlock glossary -->[glossary]<!-- $EndBlock glossary -->"
    "<!-- $BeginBlock onlineref -->[onlineref]<!-- $EndBlock onlineref -->"
    "<!-- $BeginBlock handson -->[handson]<!-- $EndBlock handson -->"
    "<!-- $BeginBlock videos -->[videos]<!-- $EndBlock videos -->"
    "<!-- $BeginBlock studyguide -->[studyguide:${drillPackTotalTests}]<!-- $EndBlock studyguide -->";
// Each history row is put in braces with its fields split by bars, which lets the tests cut the
// rows out of the page and compare each as one string, empty fields included.
const char *const kHistory =
    "font=${fontsize}\nsel=${selectedTestID}\nblocks="
    "<!-- $BeginBlock tests -->{${selected}|${rowno}|${testType}|${testID}|${testDate}|${marksObtaind}|"
    "${totalQues}|${maxScore}|${marksPercent}|${rowClass}}<!-- $EndBlock tests -->"
    "<!-- $BeginBlock NoTests -->[none]<!-- $EndBlock NoTests -->";

// The value printed on the line "key=value".
QString field(const QString &page, const QString &key)
{
    // The key is anchored to the start of a line, so asking for "n" does not find "sn=", and it is
    // escaped so that it counts as plain text. A line that is missing gives "<absent>", which
    // keeps it apart from a variable that printed nothing.
    const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral("=(.*)$"),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(page);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<absent>");
}

// Tags (the text from "<" to ">") of the page that carry a func attribute.
QStringList funcTags(const QString &html)
{
    QStringList tags;
    // Only opening tags match, as a letter must follow the "<". The tag ends at the first ">", and
    // the word boundary keeps names that merely end in "func" out.
    static const QRegularExpression re(QStringLiteral("<[a-zA-Z][^>]*\\bfunc\\s*=[^>]*>"));
    for (auto it = re.globalMatch(html); it.hasNext();)
        tags << it.next().captured(0);
    return tags;
}

} // namespace

// Each test runs against shared global objects: it fills the paper, sets the options it needs,
// asks for a page and reads the result back. init() lays out the small templates before each test
// or data row, and cleanup() resets the shared state after it, so no test may count on what
// another one set.
class TestHtmlPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    fixture::MessageRecorder m_box;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void writeFile(const QString &name, const QString &text) { fixture::writeText(path(name), text); }

    void fillPaper()
    {
        // Works on the one shared paper, so tests call this first and then change single fields.
        // The numbers are picked to be told apart on a page: 5 tests and a final test make 6, and
        // paperID 7 is what the history rows refer to.
        clsPaper &p = gclsPaper();
        p.Drillpack_Code = QStringLiteral("NF110");
        // The "(R)" shows how a page treats the name: the about page turns it into an entity, and
        // getTestPage prints it as it stands.
        p.PaperName = QStringLiteral("Networking(R) Fundamentals");
        p.caption = QStringLiteral("Networking Fundamentals Practice");
        p.VersionNo = QStringLiteral("2.4");
        p.paperID = 7;
        p.totalQuestion = 250;
        p.totalFinalTest = 12;
        p.TotalQuiz = 30;
        p.totalStudyNotes = 42;
        p.totalTest = 5;
        // Starts with a blank of its own, which is why the expected texts have two blanks after
        // the number, as in "6  [A - E]".
        p.totalteststr = QStringLiteral(" [A - E]");
        p.haveFinalTest = true;
        p.haveQuiz = true;
        p.haveStudynote = true;
        p.haveGuarantee = true;
    }

    void openUserDatabase(const QStringList &rows)
    {
        // The rows are whole INSERT statements, given along with the schema. A failed QVERIFY
        // leaves only this helper, not the test that called it.
        QVERIFY(fixture::openFromSchema(gclsUserDB(), path("userData.ovp"), QStringLiteral("userdata.sql"), rows));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(fixture::useWorkgroup(path("drillpack.ovs")));
        m_box.startRecording();
    }

    void init()
    {
        // The folders are set before the templates are written, as the files go into the theme
        // folder below m_dir that the pages are then read from. Each test gets them written
        // afresh.
        QVERIFY(fixture::useRenderFolders(m_dir.path())); // no store: every page comes from the theme
        writeFile("app/themes/Default/about.html", kAbout);
        writeFile("app/themes/Default/exit.html", kExit);
        writeFile("app/themes/Default/testHistory.html", kHistory);
        writeFile("app/themes/Default/splash.html", "v=${quizmillVersion}");
        writeFile("app/themes/Default/tip.html", "tip=${tip}");
        writeFile("app/themes/Default/test.html",
                  "t=${testTitle};n=${drillPackName};q=${TestQuestions};m=${testTime}");
        writeFile("app/themes/Default/plain.html", "c=${drillPackCode};f=${fontsize}");
    }

    void cleanup()
    {
        // Only the history tests open the user database, so in the others there may be nothing to
        // close. It is closed before the render layer is reset.
        if (gclsUserDB().wks)
            gclsUserDB().wks->Close();
        resetRenderLayer();
        platform::registry::resetLocations();
    }

    // ---- about and splash ----

    void aboutPage()
    {
        fillPaper();
        QStringList captions;
        // Collects each caption that the page builder announces. The comparison below with a
        // one-element list also proves that it is announced just once.
        gclsHTMLPages().setAboutCaption = [&captions](const QString &c) { captions << c; };
        const QString page = gclsHTMLPages().getAboutPage();
        QCOMPARE(field(page, "v"), getEngineVersion());
        // Adding drillpackInfo puts the standard name back, entities and all.
        QCOMPARE(field(page, "n"), QStringLiteral("Networking&#174; Fundamentals"));
        QCOMPARE(field(page, "blocks"), QStringLiteral("[info:Networking&#174; Fundamentals]"));
        QCOMPARE(field(page, "ver"), QStringLiteral("2.4"));
        QCOMPARE(field(page, "q"), QStringLiteral("250"));
        // The 6 is totalTest 5 plus the final test, followed by totalteststr and a phrase that
        // appears only when there is a final test.
        QCOMPARE(field(page, "t"), QStringLiteral("6  [A - E] + a Final Test"));
        QCOMPARE(field(page, "qq"), QStringLiteral("30"));
        QCOMPARE(field(page, "sn"), QStringLiteral("42"));
        QCOMPARE(captions, QStringList{QStringLiteral("About - Networking Fundamentals Practice")});
        // The same caption is also kept in a member, for callers that did not set the hook.
        QCOMPARE(gclsHTMLPages().aboutCaption, QStringLiteral("About - Networking Fundamentals Practice"));
    }

    void aboutPageCounts_data()
    {
        QTest::addColumn<int>("finalQuestions");
        QTest::addColumn<int>("quiz");
        QTest::addColumn<int>("notes");
        QTest::addColumn<bool>("finalTest");
        QTest::addColumn<QString>("f");
        QTest::addColumn<QString>("hq");
        QTest::addColumn<QString>("hs");
        QTest::addColumn<QString>("hf");
        QTest::addColumn<QString>("t");
        // Quiz 5 and notes 10 are the smallest counts here that show their parts, with an empty
        // value; the next row has 4 and 9 and gets "none". So the limits lie between 4 and 5, and
        // between 9 and 10.
        QTest::newRow("12 final questions: 40") << 12 << 5 << 10 << true << "40" << "" << "" << "" << "6  [A - E] + a Final Test";
        QTest::newRow("25 final questions: 45") << 25 << 4 << 9 << true << "45" << "none" << "none" << "" << "6  [A - E] + a Final Test";
        // Without a final test the number of tests falls back from 6 to 5 and the added phrase
        // goes, yet the count of final questions is still printed.
        QTest::newRow("9 final questions, no final test") << 9 << 30 << 42 << false << "40" << "" << "" << "none" << "5  [A - E]";
    }

    void aboutPageCounts()
    {
        QFETCH(int, finalQuestions);
        QFETCH(int, quiz);
        QFETCH(int, notes);
        QFETCH(bool, finalTest);
        fillPaper();
        // The columns are int while the paper's fields are 16 bits wide, hence the casts.
        gclsPaper().totalFinalTest = qint16(finalQuestions);
        gclsPaper().TotalQuiz = qint16(quiz);
        gclsPaper().totalStudyNotes = qint16(notes);
        gclsPaper().haveFinalTest = finalTest;
        const QString page = gclsHTMLPages().getAboutPage();
        // QTEST compares with the data column of that name, so the expected values need no QFETCH.
        QTEST(field(page, "f"), "f");
        QTEST(field(page, "hq"), "hq");
        QTEST(field(page, "hs"), "hs");
        QTEST(field(page, "hf"), "hf");
        QTEST(field(page, "t"), "t");
    }

    void aboutPageWithoutPackageKeepsCaption()
    {
        fillPaper();
        gclsPaper().Drillpack_Code.clear();
        const QString page = gclsHTMLPages().getAboutPage();
        // With no package code the name comes from the caption, and not from PaperName.
        QCOMPARE(field(page, "n"), QStringLiteral("Networking Fundamentals Practice"));
        // An empty string means that the "blocks" line is there but drillpackInfo was not added; a
        // missing line would have given "<absent>".
        QCOMPARE(field(page, "blocks"), QString());
    }

    void versionInEditorMode_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("normal") << false << "";
        QTest::newRow("editor") << true << " For Editors";
    }

    void versionInEditorMode()
    {
        QFETCH(bool, editor);
        QFETCH(QString, suffix);
        gclsEditor().IsEditor = editor;
        // The suffix follows the version directly, so it has to bring its own leading blank.
        gclsEditor().EditorString = suffix;
        // The splash template holds nothing but the version, so the whole page can be compared; on
        // the about page the same text is one line among others.
        QCOMPARE(gclsHTMLPages().getSplashPage(), "v=" + getEngineVersion() + suffix);
        QCOMPARE(field(gclsHTMLPages().getAboutPage(), "v"), getEngineVersion() + suffix);
    }

    // ---- exit page ----

    void exitPageBlocks_data()
    {
        QTest::addColumn<int>("notes");
        QTest::addColumn<int>("onlineRef");
        QTest::addColumn<bool>("quiz");
        QTest::addColumn<bool>("guide");
        QTest::addColumn<QString>("blocks");
        // The two note blocks come and go together, and 6 notes are enough while 5 are not. The
        // final test block is there in each row because fillPaper() sets haveFinalTest.
        QTest::newRow("6 notes: both note blocks")
            << 6 << 0 << false << false << "[notes][notes1][finaltest:6]";
        QTest::newRow("5 notes: neither") << 5 << 0 << false << false << "[finaltest:6]";
        QTest::newRow("one online reference") << 0 << 1 << false << false << "[finaltest:6][onlineref]";
        // The same variable prints 6 in the quiz and final test blocks, which count the final
        // test, and 5 in the study guide block.
        QTest::newRow("quiz and guide see the two test counts")
            << 0 << 0 << true << true << "[evalquiz:6][finaltest:6][studyguide:5]";
    }

    void exitPageBlocks()
    {
        QFETCH(int, notes);
        QFETCH(int, onlineRef);
        QFETCH(bool, quiz);
        QFETCH(bool, guide);
        QFETCH(QString, blocks);
        fillPaper();
        gclsPaper().totalStudyNotes = qint16(notes);
        gclsPaper().totalOnlineRef = qint16(onlineRef);
        gclsPaper().haveQuiz = quiz;
        gclsPaper().haveStudyGuide = guide;
        gclsOptions().FontSize = 2;
        gclsOptions().zoom = 115;
        const QString page = gclsHTMLPages().getExitPage();
        QCOMPARE(field(page, "blocks"), blocks);
        // FontSize is a step and not a size in itself: step 2 prints as 14, while zoom is printed
        // unchanged.
        QCOMPARE(field(page, "font"), QStringLiteral("14/115"));
        // The page level counts the predefined tests only.
        QCOMPARE(field(page, "tt"), QStringLiteral("5"));
        QCOMPARE(field(page, "tq"), QStringLiteral("250"));
        // A boolean reaches the template as the word True or False, with a capital.
        QCOMPARE(field(page, "g"), QStringLiteral("True"));
    }

    void exitPageExtras()
    {
        fillPaper();
        gclsPaper().haveFinalTest = false;
        gclsPaper().haveQuiz = false;
        gclsPaper().totalStudyNotes = 0;
        gclsPaper().haveArticles = true;
        // Each count is different, so two mixed-up variables would show in the "x" line. The
        // online references are left out on purpose: they must print as 0 and bring no block,
        // while the fields around them do.
        gclsPaper().totalAdditionalLearning = 1;
        gclsPaper().totalKeyTerms = 2;
        gclsPaper().totalGlossary = 3;
        gclsPaper().totalHandsOn = 4;
        gclsPaper().totalVideos = 5;
        gclsPaper().haveGuarantee = false;
        const QString page = gclsHTMLPages().getExitPage();
        QCOMPARE(field(page, "x"), QStringLiteral("1,2,3,0,4,5"));
        // The order is that of the template and not that of the assignments above. The notes, quiz
        // and final test blocks are gone because their fields were switched off.
        QCOMPARE(field(page, "blocks"),
                 QStringLiteral("[articles][additionallearning][keyterms][glossary][handson][videos]"));
        QCOMPARE(field(page, "g"), QStringLiteral("False"));
    }

    // ---- pages with the standard variables ----

    void getPage()
    {
        fillPaper();
        // getPage() fills in the drill pack code but not the font size, and a variable without a
        // value prints as nothing, not as its placeholder.
        QCOMPARE(gclsHTMLPages().getPage(QStringLiteral("plain.html")), QStringLiteral("c=NF110;f="));
        // A template that does not exist gives an empty page and no error to handle.
        QCOMPARE(gclsHTMLPages().getPage(QStringLiteral("missing.html")), QString());
    }

    void testPage()
    {
        fillPaper();
        // Questions and time are passed as strings and printed as given; only the name comes from
        // the paper.
        QCOMPARE(gclsHTMLPages().getTestPage(QStringLiteral("test.html"), QStringLiteral("Test A"),
                                              QStringLiteral("50"), QStringLiteral("90")),
                 QStringLiteral("t=Test A;n=Networking(R) Fundamentals;q=50;m=90"));
    }

    void tipPage()
    {
        writeFile("data/tips.xml", "<?xml version=\"1.0\"?><tips><tip>first</tip><tip>second</tip><tip>third</tip></tips>");
        // The tips have to be opened before the first page without a given tip is asked for, as
        // that page picks from them.
        gclsTipsXML().openxml(QStringLiteral("tips"), path("data"));
        // A given tip leaves the tip counter alone.
        QCOMPARE(gclsHTMLPages().getTipPage(QStringLiteral("<b>given</b>")), QStringLiteral("tip=<b>given</b>"));
        // Reads the stored counter anew at each call. "none" is the default for a value that is
        // not there, so it means that no tip has been counted yet.
        const auto counter = [] {
            return gclsRegistry().GetRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Quizmill"),
                                                QStringLiteral("Tip"), QStringLiteral("none"), HKEY_CURRENT_USER);
        };
        QCOMPARE(counter(), QStringLiteral("none"));
        // Without one, the next tip is shown and the counter moves on.
        const QString page = gclsHTMLPages().getTipPage();
        // Which tip comes first is left open; the test asks only that it is one of the three and
        // that the counter has been stored afterwards.
        QVERIFY2(QStringList({"tip=first", "tip=second", "tip=third"}).contains(page), qPrintable(page));
        QVERIFY(counter() != QLatin1String("none"));
    }

    // ---- test history ----

    void testHistoryRows()
    {
        fillPaper();
        gclsOptions().FontSize = 1;
        // Six sessions, of which three belong on the page: 3, 4 and 9. Session 5 has no questions,
        // 6 is of another paper and -1 has a negative id.
        openUserDatabase({
            "INSERT INTO Session (id, paper_id, test_type, marks, total_ques, Date) VALUES (3, 7, 1, 37, 50, '2024-03-15 10:20:30')",
            "INSERT INTO Session (id, paper_id, test_type, marks, total_ques, Date) VALUES (4, 7, -3, NULL, 10, '2024-03-16 00:00:00')",
            "INSERT INTO Session (id, paper_id, test_type, marks, total_ques, Date) VALUES (5, 7, 2, 4, 0, '2024-03-17 00:00:00')",
            "INSERT INTO Session (id, paper_id, test_type, marks, total_ques, Date) VALUES (6, 8, 1, 9, 10, '2024-03-18 00:00:00')",
            "INSERT INTO Session (id, paper_id, test_type, marks, total_ques, Date) VALUES (-1, 7, 1, 9, 10, '2024-03-18 00:00:00')",
            "INSERT INTO Session (id, paper_id, test_type, marks, total_ques, Date) VALUES (9, 7, 0, 3, 3, NULL)",
        });
        // Asks for a session that is not listed. The page then marks the first row, session 3,
        // while the caller's variable keeps its 5.
        qint16 selected = 5;
        const QString page = gclsHTMLPages().getTestHistoryHTML(selected);
        QCOMPARE(selected, qint16(5));
        QCOMPARE(field(page, "font"), QStringLiteral("11"));
        QCOMPARE(field(page, "sel"), QStringLiteral("3"));
        // A row is all between two braces, and no field holds a closing brace, so each match is
        // exactly one row.
        static const QRegularExpression rowRe(QStringLiteral("\\{([^}]*)\\}"));
        QStringList rows;
        for (auto it = rowRe.globalMatch(page); it.hasNext();)
            rows << it.next().captured(1);
        QCOMPARE(rows.size(), 3);
        // 37 of 50 is 74.00 percent, and on the scale of 1000 it is 740. The row number counts the
        // rows shown, so it differs from the session id next to it.
        QCOMPARE(rows[0], QStringLiteral(" checked  |1|Test A|3|3/15/2024 10:20:30 AM|740|50|1000|74.00|itemrowselected"));
        // A row whose score cannot be computed shows none (not the row before's).
        QCOMPARE(rows[1], QStringLiteral("|2|Quiz|4|3/16/2024||10|1000||itemrows"));
        // Midnight leaves the time off, as in the row above, and a NULL date leaves the field
        // empty. 3 of 3 gives the full 1000. The test types 1, -3 and 0 come out as Test A, Quiz
        // and Custom.
        QCOMPARE(rows[2], QStringLiteral("|3|Custom|9||1000|3|1000|100.00|itemrows"));
        QVERIFY(!page.contains(QStringLiteral("[none]")));
    }

    void testHistoryWithoutSessions()
    {
        fillPaper();
        // The only session belongs to paper 8, so paper 7 has none even though the table is not
        // empty.
        openUserDatabase({"INSERT INTO Session (id, paper_id, test_type, marks, total_ques) VALUES (1, 8, 1, 1, 2)"});
        qint16 selected = 3;
        const QString page = gclsHTMLPages().getTestHistoryHTML(selected);
        // With no row to mark, the caller's selection is set to 0, unlike in the test above, where
        // rows were found and it was left alone.
        QCOMPARE(selected, qint16(0));
        QCOMPARE(field(page, "blocks"), QStringLiteral("[none]"));
    }

    // A database that was never opened gives the same page and the same 0 as one without sessions.
    void testHistoryWithoutUserDatabase()
    {
        fillPaper();
        qint16 selected = 3;
        const QString page = gclsHTMLPages().getTestHistoryHTML(selected);
        QCOMPARE(selected, qint16(0));
        QCOMPARE(field(page, "blocks"), QStringLiteral("[none]"));
    }

    // ---- the shipped Default theme ----

    void shippedTemplatesParse_data()
    {
        QTest::addColumn<QString>("name");
        // The rows come from the folder itself, so a template added to the theme is checked
        // without a change here, and it must meet the rules for a full page unless it is named
        // below.
        const QStringList files = QDir(shippedTheme()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        // A wrong source folder would give an empty list and a test without rows; the lower bound
        // turns that into a failure.
        QVERIFY(files.size() >= 15);
        for (const QString &f : files)
            QTest::newRow(qPrintable(f)) << f;
    }

    void shippedTemplatesParse()
    {
        QFETCH(QString, name);
        fillPaper();
        clsTemplate t;
        t.themePath = shippedTheme();
        t.ReadTemplateFromFile(name, QStringLiteral("shipped"));
        // Attribute names ignore case: a button's HTML type would swallow
        // the Type that its page command reads.
        static const QRegularExpression typeTwice(QStringLiteral("<[^>]*\\btype=[^>]*\\bType=[^>]*>|<[^>]*\\bType=[^>]*\\btype=[^>]*>"));
        // The raw template text is searched, not the finished page, so tags inside blocks that are
        // never added are covered as well.
        QVERIFY2(!typeTwice.match(t.TemplateString()).hasMatch(), qPrintable(typeTwice.match(t.TemplateString()).captured()));
        // Parts that builders place into pages (a note in a note, a show-me
        // box, a comment, the guide's question markup): blocks only.
        static const QStringList fragments = {QStringLiteral("factTemplate.html"), QStringLiteral("QuestionTemplate.html"),
                                              QStringLiteral("showMeTemplate.html"), QStringLiteral("myComment.html")};
        if (fragments.contains(name)) {
            // With blocks only, the output would be empty even for a good template, so the parser
            // is asked directly.
            QVERIFY2(t.isValid(), "the template does not parse");
            QVERIFY(!t.TemplateString().contains(QStringLiteral("<html"), Qt::CaseInsensitive));
            // Inside fragments only a button or an input may carry a command; a tabindex on
            // another tag is accepted in full pages only.
            for (const QString &tag : funcTags(t.TemplateString()))
                QVERIFY2(tag.startsWith(QStringLiteral("<button")) || tag.startsWith(QStringLiteral("<input")), qPrintable(tag));
            return;
        }
        // No block is added here, so the checks below see the page with its optional parts left
        // out.
        const QString page = t.GenerateOutputToString();
        // Parts of other pages: the included files, the news and
        // announcements that the start page puts into itself, the quiz's
        // chapter rows that the test-instruction page embeds, and the
        // questions and the answer key of the printed test pages, and the
        // objectives list that the content review's selection page embeds.
        const bool part = name.startsWith(u'_') || name == QLatin1String("News.html")
                          || name == QLatin1String("objectiveslectlist.html")
                          || name == QLatin1String("Announcements.html") || name == QLatin1String("quizoptions.html")
                          || name == QLatin1String("questions_print.html") || name == QLatin1String("anskeys_print.html");
        // Some parts may rightly print nothing until a builder adds their blocks, so empty output
        // counts as a failed parse only for full pages.
        QVERIFY2(part || !page.trimmed().isEmpty(), "the template does not parse");
        // An include that was not replaced would leave its command in the output. Parts have to
        // pass this as well, and only then are they let off the rest.
        QVERIFY(!page.contains(QStringLiteral("$Include"), Qt::CaseInsensitive));
        if (part)
            return;
        // The address has to be the full one made from themePath, which shows that the template's
        // path variable was filled in and the style sheet is taken from the theme.
        QVERIFY(page.contains(QStringLiteral("file://") + shippedTheme() + QStringLiteral("style.css")));
        QVERIFY(page.trimmed().endsWith(QStringLiteral("</html>")));
        // Nothing from outside the program folder.
        QVERIFY(!page.contains(QStringLiteral("http://")));
        QVERIFY(!page.contains(QStringLiteral("https://")));
        // Every command is reachable from the keyboard.
        for (const QString &tag : funcTags(page)) {
            // Buttons and inputs take the focus by themselves; any other tag that carries a
            // command needs a tabindex.
            const bool focusable = tag.startsWith(QStringLiteral("<button")) || tag.startsWith(QStringLiteral("<input"))
                                   || tag.contains(QStringLiteral("tabindex"));
            QVERIFY2(focusable, qPrintable(tag));
        }
    }

    void shippedPagesCarryTheirElements_data()
    {
        // An empty list of ids means that only the commands of that page are checked. Both lists
        // name what must be there; further ids or commands on the page do no harm.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("funcs");
        QTest::newRow("about") << "about.html" << QStringList{} << QStringList{"close"};
        QTest::newRow("exit") << "exit.html" << QStringList{} << QStringList{"ok", "close"};
        QTest::newRow("moreTest") << "moreTest.html" << QStringList{} << QStringList{"ok", "close", "upgrade"};
        QTest::newRow("keyboardhelp") << "keyboardhelp.html" << QStringList{} << QStringList{"close"};
        QTest::newRow("keyboardhelpstudynotes") << "keyboardhelpstudynotes.html" << QStringList{} << QStringList{"close"};
        QTest::newRow("pause") << "pause.html" << QStringList{"time"} << QStringList{"close"};
        QTest::newRow("moreTime") << "moreTime.html" << QStringList{"time", "tb"} << QStringList{"ok", "cancel"};
        QTest::newRow("myparlwiseinput") << "myparlwiseinput.html" << QStringList{"tb", "name", "namebox"}
                                         << QStringList{"ok", "cancel"};
        QTest::newRow("downloadmanager") << "downloadmanager.html" << QStringList{"ck_closewhenfinihsed"}
                                         << QStringList{"closewhenfinish"};
        QTest::newRow("globalOption")
            << "globalOption.html"
            << QStringList{"Check1", "cb_window", "cb_exhibit", "cb_info", "cb_mycomment", "cb_rating", "None",
                           "norand", "cb_digg", "cb_tweet", "cb_share", "cb_feedback", "cb_parlwise", "parlwise",
                           "fontsize1", "fontsize2", "fontsize3", "fontsize4", "zoom90", "zoom100", "zoom115", "zoom130"}
            << QStringList{"ok", "cancel", "reset", "apply"};
        // One list serves as the ids of the page and, in the test below, as the names of the tags
        // that must carry the selectsocial command.
        QStringList services = QStringLiteral("facebook,email,print,favorites,twitter,myspace,google,digg,livejournal,"
                                              "delicious,stumbleUpon,reddit,blogger,technorati,aim_share,y_mail,ask,"
                                              "orkut,viadeo,gmail,myaol,newsvine,buzz")
                                   .split(u',');
        QTest::newRow("socialoption") << "socialoption.html" << services << QStringList{"ok", "cancel", "reset", "apply"};
    }

    void shippedPagesCarryTheirElements()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, funcs);
        // Points the program folder and the theme at the source tree. The theme that init() wrote
        // has an about.html and an exit.html of its own, and those would be read otherwise.
        appPath() = QStringLiteral(QM_TEST_SOURCE_DIR);
        gclsOptions().Theme_path = shippedTheme();
        const QString page = gclsHTMLPages().getPage(name);
        // The search is for the exact text with double quotes, so a template that writes an id in
        // single quotes or with blanks around the equals sign fails.
        for (const QString &id : ids)
            QVERIFY2(page.contains(QStringLiteral("id=\"%1\"").arg(id)), qPrintable(id));
        for (const QString &f : funcs)
            QVERIFY2(page.contains(QStringLiteral("func=\"%1\"").arg(f)), qPrintable(f));
        if (name == QLatin1String("socialoption.html")) {
            for (const QString &id : ids)
                QVERIFY(page.contains(
                    QStringLiteral("id=\"%1\" class=\"sociallist\" func=\"selectsocial\"").arg(id)));
        }
        if (name == QLatin1String("globalOption.html")) {
            // Four buttons share each name, matching the ids fontsize1 to fontsize4 and zoom90 to
            // zoom130 in the list. A differing name would take a button out of its group, and two
            // could then be chosen at once.
            QCOMPARE(page.count(QStringLiteral("name=\"fontsize\"")), 4);
            QCOMPARE(page.count(QStringLiteral("name=\"zoom\"")), 4);
        }
    }

    void shippedBuildersFillTheirPages()
    {
        fillPaper();
        // Study guide and online references are not set by fillPaper(), and the exit page shows
        // their parts only when they are.
        gclsPaper().haveStudyGuide = true;
        gclsPaper().totalOnlineRef = 1;
        appPath() = QStringLiteral(QM_TEST_SOURCE_DIR);
        gclsOptions().Theme_path = shippedTheme();
        const QString about = gclsHTMLPages().getAboutPage();
        QVERIFY(about.contains(QStringLiteral("Networking&#174; Fundamentals")));
        QVERIFY(about.contains(QStringLiteral("6  [A - E] + a Final Test")));
        QVERIFY(about.contains(getEngineVersion()));
        QVERIFY(gclsHTMLPages().getSplashPage().contains(getEngineVersion()));
        const QString exit = gclsHTMLPages().getExitPage();
        QVERIFY(exit.contains(QStringLiteral("<span class=\"count\">250</span><span class=\"label\">Practice questions")));
        // The page counts the 5 predefined tests without the final test, while the about page
        // above says 6.
        QVERIFY(exit.contains(QStringLiteral("<span class=\"count\">5</span><span class=\"label\">Practice tests")));
        QVERIFY(exit.contains(QStringLiteral("<span class=\"count\">1</span><span class=\"label\">Online references")));
        QVERIFY(exit.contains(QStringLiteral("Study guide")));
        // The word printed for the boolean becomes part of a longer name in the markup, so its
        // capital letter matters to the theme.
        QVERIFY(exit.contains(QStringLiteral("guarantee-True")));
        qint16 selected = 1;
        // No user database is open in this test, so the page must fall back to its text for an
        // empty history.
        QVERIFY(gclsHTMLPages().getTestHistoryHTML(selected).contains(QStringLiteral("not taken a test")));
        // With the tip given, no tips file is needed.
        QVERIFY(gclsHTMLPages().getTipPage(QStringLiteral("Rest well.")).contains(QStringLiteral("Rest well.")));
    }
};

// Runs the tests without creating an application object, so nothing in them may rely on one.
QTEST_APPLESS_MAIN(TestHtmlPages)
#include "tst_clshtmlpages.moc"
