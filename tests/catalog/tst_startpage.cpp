// The start page pass on a recording template (each block writes its name
// and the variables it shows): the frame with and without a package, the
// notices, the package section's tests, marks, features, chapters,
// collections and banners, and marks that cannot be read.

#include "catalog/startpage.h"
#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsuser.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "render/clstemplate.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Variables shown outside the blocks. recordingTemplate prints them all on one line after the word
// FRAME, so frameValue can read them whichever blocks the pass leaves in the page.
const QStringList kFrame = {"noProfile", "isNewQuizmillVersion", "newQuizmillVersion", "isNewVersion", "newVersion",
                            "drillPackVersionNo", "drillPackTotalQuestions", "drillPackTotalQuiz",
                            "drillPackTotalTests", "drillPackTotalTestQuestions", "nextstep", "announcements", "News",
                            "sharelist", "ftid", "ftques", "isHaveQuiz", "isNotHaveQuiz", "isHaveFinalTest",
                            "isNotHaveFinalTest", "ishaveGlossary", "isHaveVideo", "no_chapter", "with_chapter",
                            "tfailq", "tfailimgq", "tpassq", "tpassimgq", "tcompletedimgq"};

// Each block with the variables it prints. The order here is the order on the page, and the order
// of a block's variables fixes the strings the tests compare, such as
// "NoDrillpackActionBlock|nextstep=Download". A block with an empty list records only its name. A
// new variable added here changes every expected string for that block.
const QList<QPair<QString, QStringList>> kBlocks = {
    {"NewQuizmillBlock", {"newQuizmillVersion"}},
    {"RatingBlock", {"ratingIndexId", "ratingItemId", "userRating"}},
    {"newVersionBlock", {"newVersion"}},
    {"NoDrillpackHeadingBlock", {}},
    {"NoDrillpackActionBlock", {"nextstep"}},
    {"DrillpackHeadingBlock", {}},
    {"PreRelease", {}},
    {"PreReleasehead", {}},
    {"NOTPreRelease", {}},
    {"NOTPreReleasehead", {}},
    {"relatedCollections", {"collectionCode", "collectionName", "collectionIncludes", "savePercent"}},
    {"PreDefinedTestBlock", {"tid", "tname", "tques", "tfail", "tfailimg", "tpass", "tpassimg", "tcompletedimg"}},
    {"chapterTestBlock", {"cid", "chapter_name", "cfail", "cfailimg", "cpass", "cpassimg", "ccompletedimg"}},
    {"haveQuizBlock", {}},
    {"quiz", {}},
    {"haveAdaptiveBlock", {}},
    {"haveFinalTestBlock", {}},
    {"finaltest", {}},
    {"moreTestBlock", {}},
    {"haveArticlesBlock", {}},
    {"haveGlossary", {}},
    {"haveStudyGuideBlock", {}},
    {"StudyGuide", {}},
    {"haveStudyNotesBlock", {}},
    {"haveStudyNotes1Block", {}},
    {"haveArticleBlock", {}},
    {"topbanner", {"topbanner"}},
    {"sidebanner-top", {"sidebanner-top"}},
    {"sidebanner-bottom", {"sidebanner-bottom"}},
    {"bottombanner", {"bottombanner"}},
    {"ContentBlock", {}},
};

// Builds the index.html that initTestCase writes: one frame line, then one record in square
// brackets per block. The readers below depend on these separators. A frame value ends at "|" or a
// line break and a block record at "]", so test values must not contain them where they would cut
// the record short.
QString recordingTemplate()
{
    // FRAME marks where frameValue starts looking, so nothing before it in the finished page can
    // match.
    QString t = QStringLiteral("<html><body>\nFRAME");
    for (const QString &v : kFrame)
        t += QStringLiteral("|%1=${%1}").arg(v);
    // Ends the last frame variable. Without it the value of tcompletedimgq would run on into the
    // text of the first block.
    t += u'\n';
    for (const auto &block : kBlocks) {
        // The opening bracket stands inside the block markers, so a block that the pass drops
        // takes its record with it and blocksOf does not list it. arg fills every %1, which is why
        // one argument serves both the label and the placeholder in the loop below.
        t += QStringLiteral("<!-- $BeginBlock %1 -->[%1").arg(block.first);
        for (const QString &v : block.second)
            t += QStringLiteral("|%1=${%1}").arg(v);
        t += QStringLiteral("]\n<!-- $EndBlock %1 -->\n").arg(block.first);
    }
    return t + QStringLiteral("</body></html>");
}

// The blocks in page order, each with its values.
QStringList blocksOf(const QString &html)
{
    QStringList blocks;
    // The first group is the block's name, up to "|" or "]"; the second is the rest with its
    // leading "|". Joined again they give the record without brackets, so "[quiz]" becomes "quiz"
    // and "[newVersionBlock|newVersion=3.2.07]" keeps its value after the name.
    const QRegularExpression re(QStringLiteral("\\[([^\\]|]*)([^\\]]*)\\]"));
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        blocks << m.captured(1) + m.captured(2);
    }
    return blocks;
}

// Reads one frame variable. A name that is not in kFrame gives an empty string, which compares
// equal to a variable that is set to nothing, so a name must be spelled as in the list before an
// empty result means anything.
QString frameValue(const QString &html, const QString &name)
{
    // The leading "|" and the "=" pin the whole name: "tfailq" cannot match inside another name.
    // The first match wins, and since the frame line comes before the blocks, a name that a block
    // prints too, such as nextstep, is read from the frame.
    const QRegularExpression re(QStringLiteral("\\|%1=([^|\\n]*)").arg(QRegularExpression::escape(name)));
    return re.match(html.mid(html.indexOf(QLatin1String("FRAME")))).captured(1);
}

// Picks the records of one block. The name must be the whole record or be followed by "|", so
// asking for "PreRelease" does not return "PreReleasehead".
QStringList named(const QStringList &blocks, const QString &name)
{
    QStringList found;
    for (const QString &b : blocks) {
        if (b == name || b.startsWith(name + u'|'))
            found << b;
    }
    return found;
}

} // namespace

// Each test fills the process-wide objects (package, options, registry), writes a news file where
// it needs one, calls buildStartPage once or more and takes the returned HTML apart with the
// helpers above. The folders in m_world last for the whole class, while init puts the shared
// objects back before every test and every data row.
class tst_StartPage : public QObject
{
    Q_OBJECT

    fixture::DatabaseWorld m_world;
    fixture::RegistryFolder m_registry;

    // Must run before buildStartPage and after init, which empties the data folder. The file is
    // complete on disk when the helper returns, because QFile closes on leaving the scope. A
    // failing QVERIFY here ends only the helper; the calling test goes on, with the failure
    // recorded.
    void writeNews(const QString &xml)
    {
        QFile f(dataFolder() + QStringLiteral("/whatsnew.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
    }

    // An open package without a database: the fields the pass reads.
    void openPackage()
    {
        clsPaper &p = gclsPaper();
        p.isConnected = true;
        // The code the news files of these tests name, which is how their Drillpack entry finds
        // this package.
        p.Drillpack_Code = QStringLiteral("NF110");
        // The notices are measured against this version: 3.2.07 is newer, 3.1.99 is older.
        p.VersionNo = QStringLiteral("3.2.05");
        p.totalQuestion = 63;
        p.TotalQuiz = 8;
        // Three tests give the rows A, B and C with ids 1 to 3, and the final test then takes id
        // 4.
        p.totalTest = 3;
        p.catalog = QStringLiteral("whatsnew");
    }

private Q_SLOTS:
    // Runs once. The theme's index.html is the recording template, while the four other files are
    // the shipped ones, copied next to it so that the pass finds them in the same theme folder.
    void initTestCase()
    {
        QVERIFY(m_world.useWorkgroup());
        const QString theme = m_world.path(QStringLiteral("app/themes/Default"));
        QDir().mkpath(theme);
        QFile f(theme + QStringLiteral("/index.html"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(recordingTemplate().toUtf8());
        f.close();
        for (const char *name : {"News.html", "Announcements.html", "_head.html", "_serverhtml.html"})
            QFile::copy(QStringLiteral(QM_TEST_SOURCE_DIR "/themes/Default/") + QLatin1String(name),
                        theme + u'/' + QLatin1String(name));
    }

    // Runs before every test and every row of notices, so no package, option, registry value or
    // open database carries over from the one before.
    void init()
    {
        fixture::useRegistryIn(m_registry.path(), true);
        resetGclsRegistry();
        resetGclsPaper();
        resetGclsOptions();
        resetGclsUser();
        resetGclsWhatsNewXML();
        fixture::closeDatabases();
        appPath() = m_world.path(QStringLiteral("app"));
        // Has to be set before the removal below, which deletes whatever folder dataFolder() names
        // at that moment. Emptying it keeps one test's whatsnew.xml out of the next.
        dataFolder() = m_world.path(QStringLiteral("data"));
        QDir(dataFolder()).removeRecursively();
        QDir().mkpath(dataFolder());
        // Set after resetGclsOptions, since a reset would drop it again.
        gclsOptions().Theme_path = appPath() + QStringLiteral("/themes/Default/");
        gclsOptions().show_rating = 0;
    }

    // With no package open and none in the registry, the next step is to download one; a single
    // registry entry is enough to turn it into "Open".
    void withoutAPackage()
    {
        gclsOptions().show_rating = 1;
        StartPage page = buildStartPage();
        // Compares the complete list, so it also proves that the banner blocks and ContentBlock,
        // which come with an open package, are missing here.
        QCOMPARE(blocksOf(page.html), (QStringList{"NoDrillpackHeadingBlock", "NoDrillpackActionBlock|nextstep=Download"}));
        // With ratings switched on the page still asks for the rating call, although there is no
        // package to rate and the rating text stays empty.
        QVERIFY(page.callSetRating);
        QVERIFY(page.rating.isEmpty());
        // One package installed: "Open".
        QVERIFY(gclsRegistry().SaveRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Database"),
                                              QStringLiteral("NF110"), QStringLiteral("Networking")));
        page = buildStartPage();
        QCOMPARE(frameValue(page.html, QStringLiteral("nextstep")), QStringLiteral("Open"));
    }

    // engine and package are the versions the news file offers; the last two columns are the flags
    // the frame must show, "-1" for a notice and "0" for none.
    void notices_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("engineNotice");
        QTest::addColumn<QString>("packageNotice");
        QTest::newRow("both newer") << "3.2.09" << "3.2.07" << "-1" << "-1";
        // 9.0 here and 9.9.9 in the next row are higher numbers than the version in use, yet give
        // no notice: an offered version of three or five characters does not count.
        QTest::newRow("three characters") << "9.0" << "3.2.05" << "0" << "0";
        QTest::newRow("five characters") << "9.9.9" << "3.2.5" << "0" << "0";
        QTest::newRow("same versions") << "3.2.05" << "3.2.05" << "0" << "0";
        // 3.1.99 is older than 3.2.05 although its last part is larger, so the earlier parts must
        // decide first.
        QTest::newRow("older") << "3.1.09" << "3.1.99" << "0" << "0";
    }
    void notices()
    {
        QFETCH(QString, engine);
        QFETCH(QString, package);
        // The arguments go in as package, then engine: %1 is the Drillpack's version and %2 the
        // one in MetaData.
        writeNews(QStringLiteral("<Information><Drillpacks><Drillpack Code='NF110' version='%1'/></Drillpacks>"
                                 "<MetaData><Data Code='Quizmill' VersionNo='%2'/></MetaData></Information>")
                      .arg(package, engine));
        openPackage();
        const StartPage page = buildStartPage();
        QTEST(frameValue(page.html, QStringLiteral("isNewQuizmillVersion")), "engineNotice");
        QTEST(frameValue(page.html, QStringLiteral("isNewVersion")), "packageNotice");
        const QStringList blocks = blocksOf(page.html);
        // Only the first row offers 3.2.09 and 3.2.07, so only there may the two notice blocks
        // appear. The flags and the blocks are checked apart because the page carries both.
        QCOMPARE(named(blocks, QStringLiteral("NewQuizmillBlock")).size(), engine == QLatin1String("3.2.09") ? 1 : 0);
        QCOMPARE(named(blocks, QStringLiteral("newVersionBlock")).size(), package == QLatin1String("3.2.07") ? 1 : 0);
    }

    // An open package with nearly every feature set but no database, so marks and question counts
    // stay at their empty values while the blocks and totals come from the fields of clsPaper.
    void packageSection()
    {
        // InCollection has blanks and an empty entry on purpose: " A1 , ,B2" must yield A1 and B2
        // only. B2 has no Collection element and still gets a row, with empty fields. The name
        // decodes to "Bundle <one>" in the XML and is escaped again for the page, and "X1 | Y2|Z3"
        // comes out as "X1, Y2, Z3".
        writeNews(QStringLiteral("<Information><Drillpacks><Drillpack Code='NF110' InCollection=' A1 , ,B2'/></Drillpacks>"
                                 "<Collections><Collection Code='A1' ShortName='Bundle &lt;one&gt;' "
                                 "DrillpackIncludes='X1 | Y2|Z3' SavePercent='25'/></Collections></Information>"));
        openPackage();
        clsPaper &p = gclsPaper();
        p.haveFinalTest = true;
        p.totalFinalTest = 30;
        p.haveQuiz = true;
        p.showadaptive = false;
        p.totalGlossary = 2;
        // Ten notes are enough for the study notes blocks; withoutFinalTestQuizOrNotes uses nine
        // and expects none.
        p.totalStudyNotes = 10;
        // One article brings haveArticleBlock, while haveArticlesBlock, one letter longer, stays
        // away.
        p.totalArticles = 1;
        p.more = QStringLiteral("https://more.example/");
        gclsOptions().topbanner = QStringLiteral("<b>Offer</b>");
        gclsOptions().sidebanner_top = QStringLiteral("side");
        const StartPage page = buildStartPage();
        const QStringList blocks = blocksOf(page.html);
        QCOMPARE(named(blocks, QStringLiteral("PreDefinedTestBlock")),
                 (QStringList{"PreDefinedTestBlock|tid=1|tname=A|tques=0|tfail=|tfailimg=0|tpass=|tpassimg=0|tcompletedimg=0",
                              "PreDefinedTestBlock|tid=2|tname=B|tques=0|tfail=|tfailimg=0|tpass=|tpassimg=0|tcompletedimg=0",
                              "PreDefinedTestBlock|tid=3|tname=C|tques=0|tfail=|tfailimg=0|tpass=|tpassimg=0|tcompletedimg=0"}));
        // Three tests use ids 1 to 3, so the final test is 4, and it counts in the total of 4
        // tests.
        QCOMPARE(frameValue(page.html, QStringLiteral("ftid")), QStringLiteral("4"));
        // Not the 30 of totalFinalTest: the page shows 50 with a final test and 40 without one.
        QCOMPARE(frameValue(page.html, QStringLiteral("ftques")), QStringLiteral("50"));
        QCOMPARE(frameValue(page.html, QStringLiteral("drillPackTotalTests")), QStringLiteral("4"));
        // 63 questions less the 8 of the quiz.
        QCOMPARE(frameValue(page.html, QStringLiteral("drillPackTotalTestQuestions")), QStringLiteral("55"));
        QCOMPARE(frameValue(page.html, QStringLiteral("isHaveQuiz")), QStringLiteral("1"));
        QCOMPARE(frameValue(page.html, QStringLiteral("isNotHaveFinalTest")), QStringLiteral("0"));
        // The frame variable says 1 while the haveGlossary block is expected to be absent below,
        // so one cannot stand in for the other.
        QCOMPARE(frameValue(page.html, QStringLiteral("ishaveGlossary")), QStringLiteral("1"));
        // no_chapter and with_chapter are opposites, one "none" and the other empty. The next test
        // expects them the other way round, though neither test has a database with chapters.
        QCOMPARE(frameValue(page.html, QStringLiteral("no_chapter")), QStringLiteral("none"));
        QCOMPARE(frameValue(page.html, QStringLiteral("with_chapter")), QString());
        for (const char *present : {"DrillpackHeadingBlock", "NOTPreRelease", "NOTPreReleasehead", "haveQuizBlock",
                                    "quiz", "haveFinalTestBlock", "finaltest", "moreTestBlock", "haveStudyNotesBlock",
                                    "haveStudyNotes1Block", "haveArticleBlock", "ContentBlock"})
            QVERIFY2(named(blocks, QLatin1String(present)).size() == 1, present);
        for (const char *absent : {"PreRelease", "haveAdaptiveBlock", "haveGlossary", "haveArticlesBlock",
                                   "haveStudyGuideBlock", "NoDrillpackHeadingBlock", "RatingBlock"})
            QVERIFY2(named(blocks, QLatin1String(absent)).isEmpty(), absent);
        QCOMPARE(named(blocks, QStringLiteral("relatedCollections")),
                 (QStringList{"relatedCollections|collectionCode=A1|collectionName=Bundle &lt;one&gt;|"
                              "collectionIncludes=X1, Y2, Z3|savePercent=25",
                              "relatedCollections|collectionCode=B2|collectionName=|collectionIncludes=|savePercent="}));
        // Banners: each a block, always, the server's HTML escaped for the sanitiser.
        QCOMPARE(named(blocks, QStringLiteral("topbanner")), QStringList{"topbanner|topbanner=&lt;b&gt;Offer&lt;/b&gt;"});
        QCOMPARE(named(blocks, QStringLiteral("sidebanner-top")), QStringList{"sidebanner-top|sidebanner-top=side"});
        QCOMPARE(named(blocks, QStringLiteral("bottombanner")), QStringList{"bottombanner|bottombanner="});
        // The negation binds before the comparison: articlesHidden must be the opposite of
        // haveArticles.
        QVERIFY(!page.articlesHidden == p.haveArticles);
    }

    void withoutFinalTestQuizOrNotes()
    {
        // An empty file holds no Drillpack entry, so no related collections can show.
        writeNews(QString());
        openPackage();
        clsPaper &p = gclsPaper();
        // One below the ten that packageSection uses.
        p.totalStudyNotes = 9;
        p.isPreRelease = true;
        const StartPage page = buildStartPage();
        const QStringList blocks = blocksOf(page.html);
        for (const char *absent : {"haveQuizBlock", "quiz", "haveFinalTestBlock", "finaltest", "haveStudyNotesBlock",
                                   "relatedCollections", "NOTPreRelease"})
            QVERIFY2(named(blocks, QLatin1String(absent)).isEmpty(), absent);
        QCOMPARE(named(blocks, QStringLiteral("PreRelease")).size(), 1);
        QCOMPARE(frameValue(page.html, QStringLiteral("ftques")), QStringLiteral("40"));
        QCOMPARE(frameValue(page.html, QStringLiteral("isNotHaveQuiz")), QStringLiteral("1"));
        QCOMPARE(frameValue(page.html, QStringLiteral("no_chapter")), QString());
        QCOMPARE(frameValue(page.html, QStringLiteral("with_chapter")), QStringLiteral("none"));
        // Banners still come as blocks, empty.
        QCOMPARE(named(blocks, QStringLiteral("topbanner")), QStringList{"topbanner|topbanner="});
    }

    // The only test here with real databases: chapters come from the package file and marks from
    // the user's sessions, tied together by paper id 7.
    void chaptersAndMarks()
    {
        // 32 chapters with equal positions, ordered by id; sessions of Test A
        // (failed, then passed) and of the first chapter's test.
        QStringList rows{QStringLiteral("INSERT INTO Paper (id, paper_code, Name, VersionNo) VALUES (7, 'NF110', 'N', '3.2.05');")};
        // The ids run backwards, 99 down to 68, and the first two chapters share position 1.
        // Ordering by position and then id puts "Ch <2>" (id 98) before "Ch <1>" (id 99); ordering
        // by id alone would turn the whole list round.
        for (int i = 1; i <= 32; ++i)
            rows << QStringLiteral("INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (%1, 'Ch <%2>', %3, 7);")
                        .arg(100 - i)
                        .arg(i)
                        .arg(i <= 2 ? 1 : i);
        QVERIFY(fixture::openFromSchema(gclsContentDB(), m_world.path(QStringLiteral("pack.ovp")),
                                        QStringLiteral("package.sql"), rows));
        // test_type 1 is Test A, with 10 of 50 failed and 40 of 50 passed. A chapter's test is
        // stored as minus (10 + position): -11 is chapter 1 and -42 is chapter 32. Chapter 1 has
        // 35 of 50, or 70 percent, which counts as a pass against 700.
        QVERIFY(m_world.openUserDatabase(
            {QStringLiteral("INSERT INTO Session (id, paper_id, test_type, marks, total_ques, Passing_score, Date) VALUES "
                            "(1, 7, 1, 10, 50, 700, '2024-01-01'), (2, 7, 1, 40, 50, 700, '2024-02-01'), "
                            "(3, 7, -11, 35, 50, 700, '2024-03-01'), (4, 7, -42, 50, 50, 700, '2024-03-01');")}));
        openPackage();
        // Must equal the id in Paper, or neither the chapters nor the sessions would belong to the
        // open package.
        gclsPaper().paperID = 7;
        const StartPage page = buildStartPage();
        const QStringList blocks = blocksOf(page.html);
        // The later pass does not wipe out the earlier failure: both counts are 1 and both images
        // show.
        QCOMPARE(named(blocks, QStringLiteral("PreDefinedTestBlock")).first(),
                 QStringLiteral("PreDefinedTestBlock|tid=1|tname=A|tques=0|tfail=1|tfailimg=1|tpass=1|tpassimg=1|"
                                "tcompletedimg=1"));
        const QStringList chapters = named(blocks, QStringLiteral("chapterTestBlock"));
        QCOMPARE(chapters.size(), 32);
        // Equal positions by id: chapter 99 is second; the position, not the id, is cid.
        QCOMPARE(chapters.at(0), QStringLiteral("chapterTestBlock|cid=1|chapter_name=Ch &lt;2&gt;|cfail=|cfailimg=0|"
                                                "cpass=1|cpassimg=1|ccompletedimg=1"));
        QVERIFY(chapters.at(1).startsWith(QStringLiteral("chapterTestBlock|cid=2|chapter_name=Ch &lt;1&gt;|")));
        // Beyond the statistics' range a row shows no marks, never the row before's.
        QCOMPARE(chapters.at(31), QStringLiteral("chapterTestBlock|cid=32|chapter_name=Ch &lt;32&gt;|cfail=|cfailimg=0|"
                                                 "cpass=|cpassimg=0|ccompletedimg=0"));
        // Nothing runs init after the last test, so the databases are closed here, before m_world
        // goes away.
        fixture::closeDatabases();
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_StartPage)
#include "tst_startpage.moc"
