/*
 * Fills the index.html template in one pass and returns the finished HTML with the few facts the
 * window needs after writing it. buildStartPage first opens the what's-new document and loads the
 * paper's statistics, then sets the variables of the frame, and ends with either the two blocks
 * for no open package or the content added by addPackageSection. The paper, the options and the
 * what's-new document are shared objects: addPackageSection fetches the same ones again and relies
 * on them being prepared already. setMarks and setCounts write only template variables and add no
 * block themselves.
 */
#include "catalog/startpage.h"

#include "catalog/whatsnewpages.h"
#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsuser.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "render/clstemplate.h"

#include <QUrl>

namespace {

QString number(qint64 n)
{
    return QString::number(n);
}

// Page flags written through here are "1" or "0". The two update notices in buildStartPage use
// "-1" for yes and so do not go through this function.
QString flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

void setCounts(clsTemplate &page, const clsPaper &paper)
{
    page.SetVariable(QStringLiteral("drillPackTotalQuestions"), number(paper.totalQuestion));
    page.SetVariable(QStringLiteral("drillPackTotalQuiz"), number(paper.TotalQuiz));
    page.SetVariable(QStringLiteral("drillPackTotalTests"), number(paper.totalTest + valueToFlag(paper.haveFinalTest)));
    // Test questions are what is left of the total once the quiz questions are taken off: 300
    // questions with 50 in the quiz give 250.
    page.SetVariable(QStringLiteral("drillPackTotalTestQuestions"), number(paper.totalQuestion - paper.TotalQuiz));
}

} // namespace

// Asks the shared paper for results 0, 1 and 3 of the type. A result without a value becomes an
// empty text, and its image flag is still written, because the rows of a loop reuse the same
// variable names. Of result 3 only the flag reaches the page, not its text.
void setMarks(clsTemplate &page, qint16 testType, const QString &fail, const QString &failImg, const QString &pass,
              const QString &passImg, const QString &completedImg)
{
    const clsPaper &paper = gclsPaper();
    const std::optional<QString> failed = paper.getStatistics(testType, 0);
    const std::optional<QString> passed = paper.getStatistics(testType, 1);
    const std::optional<QString> latest = paper.getStatistics(testType, 3);
    page.SetVariable(fail, failed.value_or(QString()));
    page.SetVariable(failImg, number(valueToFlag(failed)));
    page.SetVariable(pass, passed.value_or(QString()));
    page.SetVariable(passImg, number(valueToFlag(passed)));
    page.SetVariable(completedImg, number(valueToFlag(latest)));
}

// Needs the what's-new document opened and the statistics loaded beforehand, as it reads both
// without preparing them. In each repeated row the variables are set first and AddBlock follows,
// since the next row writes the same names again.
void addPackageSection(clsTemplate &page)
{
    clsPaper &paper = gclsPaper();
    clsXML &xml = gclsWhatsNewXML();
    const clsOptions &options = gclsOptions();

    page.AddBlock(QStringLiteral("DrillpackHeadingBlock"));
    setCounts(page, paper);
    if (paper.isPreRelease) {
        page.AddBlock(QStringLiteral("PreRelease"));
        page.AddBlock(QStringLiteral("PreReleasehead"));
    } else {
        page.AddBlock(QStringLiteral("NOTPreRelease"));
        page.AddBlock(QStringLiteral("NOTPreReleasehead"));
    }
    page.SetVariable(QStringLiteral("sharelist"), options.getSocialList(QString()));

    // Collections that include the package.
    const QStringList collections =
        splitTrimmed(QStringLiteral(","), xml.getWhatsNewDrillpack(QStringLiteral("InCollection"), paper.Drillpack_Code));
    for (const QString &part : collections) {
        const QString code = trimAll(part);
        // An empty entry gets no row: a list such as "A1,,B2" shows A1 and B2 only.
        if (code.isEmpty())
            continue;
        // The same code is written twice in different forms: percent-encoded for use in an
        // address, and HTML-escaped below for use as text.
        page.SetVariable(QStringLiteral("collectionUrl"), QString::fromUtf8(QUrl::toPercentEncoding(code)));
        page.SetVariable(QStringLiteral("collectionCode"), page.EscapeHtml(code));
        page.SetVariable(QStringLiteral("collectionName"),
                         page.EscapeHtml(xml.getWhatsNewCollection(QStringLiteral("ShortName"), code)));
        QString includes = xml.getWhatsNewCollection(QStringLiteral("DrillpackIncludes"), code);
        // The spaces go before the separators are replaced; the other way round, the space in each
        // new ", " would be removed too. "A1 | B2" becomes "A1|B2" and then "A1, B2".
        includes.remove(u' ');
        includes.replace(u'|', QStringLiteral(", "));
        page.SetVariable(QStringLiteral("collectionIncludes"), page.EscapeHtml(includes));
        page.SetVariable(QStringLiteral("savePercent"),
                         page.EscapeHtml(xml.getWhatsNewCollection(QStringLiteral("SavePercent"), code)));
        page.AddBlock(QStringLiteral("relatedCollections"));
    }

    // Marks outside a loop have their own set of names, told apart by the last letter (d here), so
    // they do not overwrite one another. The type numbers passed for them run from 0 down to -5.
    setMarks(page, -4, QStringLiteral("tfaild"), QStringLiteral("tfailimgd"), QStringLiteral("tpassd"),
             QStringLiteral("tpassimgd"), QStringLiteral("tcompletedimgd"));
    for (int i = 1; i <= paper.totalTest; ++i) {
        page.SetVariable(QStringLiteral("tid"), number(i));
        // The first 26 tests are named by letter, from 64 + 1 = 65, which is A, to 64 + 26 = 90,
        // which is Z. Test 27 and later show their number.
        page.SetVariable(QStringLiteral("tname"), (i >= 1 && i <= 26) ? QString(QChar(64 + i)) : number(i));
        page.SetVariable(QStringLiteral("tques"), number(paper.gettestq(qint16(i))));
        // A predefined test is its own type number, from 1 up, so it never meets the fixed types,
        // which are zero or negative.
        setMarks(page, qint16(i), QStringLiteral("tfail"), QStringLiteral("tfailimg"), QStringLiteral("tpass"),
                 QStringLiteral("tpassimg"), QStringLiteral("tcompletedimg"));
        page.AddBlock(QStringLiteral("PreDefinedTestBlock"));
    }
    // One past the last predefined test, so it cannot equal a tid from the loop above: with 4
    // tests it is 5.
    page.SetVariable(QStringLiteral("ftid"), number(paper.totalTest + 1));
    // The figure is the total plus 20 but never below 40: a total of 15 gives 40, a total of 30
    // gives 50.
    page.SetVariable(QStringLiteral("ftques"), number(qMax(paper.totalFinalTest + 20, 40)));
    setMarks(page, -2, QStringLiteral("tfailf"), QStringLiteral("tfailimgf"), QStringLiteral("tpassf"),
             QStringLiteral("tpassimgf"), QStringLiteral("tcompletedimgf"));
    page.SetVariable(QStringLiteral("isHaveQuiz"), flag(paper.haveQuiz));
    page.SetVariable(QStringLiteral("isNotHaveQuiz"), flag(!paper.haveQuiz));
    setMarks(page, -3, QStringLiteral("tfailq"), QStringLiteral("tfailimgq"), QStringLiteral("tpassq"),
             QStringLiteral("tpassimgq"), QStringLiteral("tcompletedimgq"));
    page.SetVariable(QStringLiteral("isHaveFinalTest"), flag(paper.haveFinalTest));
    page.SetVariable(QStringLiteral("isNotHaveFinalTest"), flag(!paper.haveFinalTest));
    setMarks(page, -1, QStringLiteral("tfaila"), QStringLiteral("tfailimga"), QStringLiteral("tpassa"),
             QStringLiteral("tpassimga"), QStringLiteral("tcompletedimga"));
    setMarks(page, -5, QStringLiteral("tfailt"), QStringLiteral("tfailimgt"), QStringLiteral("tpasst"),
             QStringLiteral("tpassimgt"), QStringLiteral("tcompletedimgt"));
    setMarks(page, 0, QStringLiteral("tfailc"), QStringLiteral("tfailimgc"), QStringLiteral("tpassc"),
             QStringLiteral("tpassimgc"), QStringLiteral("tcompletedimgc"));

    page.SetVariable(QStringLiteral("ishaveArticles"), flag(paper.haveArticles));
    page.SetVariable(QStringLiteral("ishaveStudyGuide"), flag(paper.haveStudyGuide));
    page.SetVariable(QStringLiteral("isNothaveArticles"), flag(!paper.haveArticles));
    page.SetVariable(QStringLiteral("isNothaveStudyGuide"), flag(!paper.haveStudyGuide));
    page.SetVariable(QStringLiteral("isHaveHistory"), flag(paper.havehistory));
    page.SetVariable(QStringLiteral("isNotHaveHistory"), flag(!paper.havehistory));
    // These flags turn on from a single item, while the matching blocks further down need three.
    // With two key terms the flag is "1" and the haveKeyTerms block is not added.
    page.SetVariable(QStringLiteral("ishaveAdditionalLearning"), flag(paper.totalAdditionalLearning >= 1));
    page.SetVariable(QStringLiteral("ishaveKeyTerms"), flag(paper.totalKeyTerms >= 1));
    page.SetVariable(QStringLiteral("ishaveGlossary"), flag(paper.totalGlossary >= 1));
    page.SetVariable(QStringLiteral("isHavenlineRef"), flag(paper.totalOnlineRef >= 1));
    page.SetVariable(QStringLiteral("isHaveHandsOn"), flag(paper.totalHandsOn >= 1));
    page.SetVariable(QStringLiteral("isHaveVideo"), flag(paper.totalVideos >= 1));

    dao::RecordsetPtr chapters;
    // Without an open content database the count is 0, which skips the chapter rows and leaves the
    // rest of the section as it is.
    const int n = gclsContentDB().dbsVastrum
        ? gclsContentDB().getData(clsPaper::chapterQuery(), chapters)
        : 0;
    if (n > 0 && chapters) {
        chapters->MoveFirst();
        // Both limits hold: the loop stops at the reported count or at the end of the records,
        // whichever comes first, so no field is read past the last record.
        for (int i = 1; i <= n && !chapters->EOF(); ++i) {
            page.SetVariable(QStringLiteral("cid"), number(i));
            page.SetVariable(QStringLiteral("chapter_name"),
                             page.EscapeHtml(valueText(chapters->Fields(QStringLiteral("Name")))));
            // Chapter 1 is type -11, chapter 2 is -12 and so on, which keeps chapters clear of the
            // fixed types 0 to -5 and of the predefined tests above zero.
            const int type = -(10 + i);
            // The lower bound is the smallest qint16. Without it chapter 32759, type -32769, would
            // wrap round to a positive number and read as a predefined test.
            setMarks(page, qint16(qMax(type, -32768)), QStringLiteral("cfail"), QStringLiteral("cfailimg"),
                     QStringLiteral("cpass"), QStringLiteral("cpassimg"), QStringLiteral("ccompletedimg"));
            page.AddBlock(QStringLiteral("chapterTestBlock"));
            chapters->MoveNext();
        }
    }

    // From here on the blocks are switched on by the same paper fields as the flags above; a block
    // that is not added here is simply left out of the pass.
    if (paper.haveQuiz) {
        page.AddBlock(QStringLiteral("haveQuizBlock"));
        page.AddBlock(QStringLiteral("quiz"));
    }
    if (paper.showadaptive)
        page.AddBlock(QStringLiteral("haveAdaptiveBlock"));
    if (paper.haveFinalTest) {
        page.AddBlock(QStringLiteral("haveFinalTestBlock"));
        page.AddBlock(QStringLiteral("finaltest"));
    }
    if (!paper.more.isEmpty())
        page.AddBlock(QStringLiteral("moreTestBlock"));
    if (paper.haveArticles)
        page.AddBlock(QStringLiteral("haveArticlesBlock"));
    if (paper.totalAdditionalLearning >= 3)
        page.AddBlock(QStringLiteral("haveAdditionalLearning"));
    if (paper.totalKeyTerms >= 3)
        page.AddBlock(QStringLiteral("haveKeyTerms"));
    if (paper.totalGlossary >= 3)
        page.AddBlock(QStringLiteral("haveGlossary"));
    if (paper.totalOnlineRef >= 3)
        page.AddBlock(QStringLiteral("haveOnlineRef"));
    if (paper.totalHandsOn >= 3)
        page.AddBlock(QStringLiteral("haveHandsOn"));
    if (paper.totalVideos >= 3)
        page.AddBlock(QStringLiteral("haveVideos"));
    if (paper.haveStudyGuide) {
        page.AddBlock(QStringLiteral("haveStudyGuideBlock"));
        page.AddBlock(QStringLiteral("StudyGuide"));
    }
    if (paper.havehistory)
        page.AddBlock(QStringLiteral("haveHistory"));
    if (paper.totalStudyTips != 0)
        page.AddBlock(QStringLiteral("haveStudyTipsBlock"));
    if (paper.totalHowTos != 0)
        page.AddBlock(QStringLiteral("haveHowTosBlock"));
    // Exactly one of no_chapter and with_chapter is "none" and the other is empty. With 10 notes
    // or more it is no_chapter, with 9 or fewer it is with_chapter, and both are set either way.
    if (paper.totalStudyNotes >= 10) {
        page.AddBlock(QStringLiteral("haveStudyNotesBlock"));
        page.AddBlock(QStringLiteral("haveStudyNotes1Block"));
        page.SetVariable(QStringLiteral("no_chapter"), QStringLiteral("none"));
        page.SetVariable(QStringLiteral("with_chapter"), QString());
    } else {
        page.SetVariable(QStringLiteral("no_chapter"), QString());
        page.SetVariable(QStringLiteral("with_chapter"), QStringLiteral("none"));
    }
    if (paper.totalArticles >= 1)
        page.AddBlock(QStringLiteral("haveArticleBlock"));

    // Banners are the server's HTML: they reach the page escaped, and the
    // page puts them in only through the sanitiser.
    const QList<QPair<QString, QString>> banners = {{QStringLiteral("topbanner"), options.topbanner},
                                                    {QStringLiteral("sidebanner-top"), options.sidebanner_top},
                                                    {QStringLiteral("sidebanner-bottom"), options.sidebanner_bottom},
                                                    {QStringLiteral("bottombanner"), options.bottombanner}};
    // Each name serves as variable and as block, so a new banner needs both in the template under
    // one name. The block is added even when the banner text is empty.
    for (const auto &banner : banners) {
        page.SetVariable(banner.first, page.EscapeHtml(banner.second));
        page.AddBlock(banner.first);
    }
    page.AddBlock(QStringLiteral("ContentBlock"));
}

// The order matters: the document and the statistics come before whatever reads them, and the
// output is generated only after the last variable and block. The opened document stays in the
// shared object after the return.
StartPage buildStartPage()
{
    StartPage result;
    clsPaper &paper = gclsPaper();
    const clsOptions &options = gclsOptions();

    const clsRegistry::Table installed =
        gclsRegistry().GetAllRegSettings(QStringLiteral("Software"), QStringLiteral("Orvanta/Database"));
    // Used only on the page for no open package: with nothing registered the next step is to
    // download, otherwise to open.
    const QString nextstep = installed.isEmpty() ? QStringLiteral("Download") : QStringLiteral("Open");

    clsXML &xml = gclsWhatsNewXML();
    // Must come before the first getWhatsNew call, here or in addPackageSection. A paper that
    // names no catalogue falls back to "whatsnew".
    xml.openxml(paper.catalog.isEmpty() ? QStringLiteral("whatsnew") : paper.catalog, dataFolder());

    const QString offeredEngine = xml.getWhatsNewMetaData(QStringLiteral("VersionNo"), QStringLiteral("Quizmill"));
    // An offered version of three characters or fewer raises no notice: "1.2" is ignored, while
    // "1.20" goes on to the comparison.
    const bool engineNotice = offeredEngine.size() > 3 && isNewerVersion(getEngineVersion(), offeredEngine);

    // Done before addPackageSection, whose setMarks calls ask the paper for its statistics.
    paper.loadStatistics();

    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("index.html"));
    page.setFont();
    page.SetVariable(QStringLiteral("noProfile"), gclsUser().noprofile ? QStringLiteral("1") : QStringLiteral("0"));
    page.SetVariable(QStringLiteral("announcements"), HtmlWhatsNewAnnouncement(xml));
    page.SetVariable(QStringLiteral("News"), HtmlWhatsNewNews(xml));
    page.SetVariable(QStringLiteral("isNewQuizmillVersion"), engineNotice ? QStringLiteral("-1") : QStringLiteral("0"));
    if (engineNotice) {
        page.SetVariable(QStringLiteral("newQuizmillVersion"), page.EscapeHtml(offeredEngine));
        page.AddBlock(QStringLiteral("NewQuizmillBlock"));
    }
    // The rating text needs an open package, but callSetRating below depends on the option alone.
    // With ratings shown and no package open, the window is told to make the call with an empty
    // text.
    if (paper.isConnected && options.show_rating != 0)
        result.rating = gclsVoting().setRatingHTML(page, paper.Drillpack_Code, QStringLiteral("pkt"), QString());
    page.SetVariable(QStringLiteral("drillPackVersionNo"), page.EscapeHtml(paper.VersionNo));
    const QString offeredPackage = xml.getWhatsNewDrillpack(QStringLiteral("version"), paper.Drillpack_Code);
    // The offered version is looked up by the package's code, so the comparison counts only while
    // a package is connected.
    const bool packageNotice = paper.isConnected && isNewerVersion(paper.VersionNo, offeredPackage);
    page.SetVariable(QStringLiteral("isNewVersion"), packageNotice ? QStringLiteral("-1") : QStringLiteral("0"));
    if (packageNotice) {
        page.SetVariable(QStringLiteral("newVersion"), page.EscapeHtml(offeredPackage));
        page.AddBlock(QStringLiteral("newVersionBlock"));
    }
    // Set here for both outcomes, so the counts are also filled on the page for no open package.
    setCounts(page, paper);
    if (!paper.isConnected) {
        page.SetVariable(QStringLiteral("nextstep"), nextstep);
        page.AddBlock(QStringLiteral("NoDrillpackHeadingBlock"));
        page.AddBlock(QStringLiteral("NoDrillpackActionBlock"));
    } else {
        addPackageSection(page);
    }
    result.html = page.GenerateOutputToString();
    result.callSetRating = options.show_rating != 0;
    result.articlesHidden = !paper.haveArticles;
    return result;
}
