/*
 * Resolves a package name or path, opens the package's database and turns its Paper row into the
 * state of one shared clsPaper object. setpath must run first, because connectdrillpack opens the
 * file it stored. connectdrillpack then has getPaper reset the fields, read the row and the
 * counts, and apply the package's configuration text, theme and catalogue in that order, since
 * later steps use what earlier ones set. After that come the problem messages, the caption and the
 * version check. Two settings, the last package's code and path, carry the choice over to the next
 * start, where lastPackage reads them.
 */
#include "content/clspaper.h"

#include "content/contenthooks.h"
#include "core/buildsettings.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsxml.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "platform/messagebox.h"
#include "platform/xmldoc.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace {

// Owned here and created on first use by gclsPaper(); resetGclsPaper() swaps in a new object.
std::unique_ptr<clsPaper> g_paper;

const QString kMainKey = QStringLiteral("Software");
// This key lists the packages as code and name; a subkey per code holds the path and version.
// updateRegistry writes both levels and installedPath reads the path back.
const QString kDatabaseKey = QStringLiteral("Orvanta/Database");
const QString kLastPaperKey = QStringLiteral("Orvanta/Lastpaper");
const QString kDefaultCatalog = QStringLiteral("whatsnew");

// A number of a database column or a configuration text as a whole number
// of the given range, rounded halves to even; nothing when it is Null, not a
// number or out of range.
std::optional<qint64> toWhole(const QVariant &value, qint64 low, qint64 high)
{
    const std::optional<double> d = platform::numberOf(value);
    return d ? platform::wholeNumber(*d, low, high) : std::nullopt;
}

// The range equals that of qint16, so the cast cannot lose digits. A column holding 70000 gives
// nothing, and the callers then keep the field's earlier value.
std::optional<qint16> toInt16(const QVariant &value)
{
    if (auto v = toWhole(value, -32768, 32767))
        return qint16(*v);
    return std::nullopt;
}

// A count from a record count; a count that does not fit leaves the field.
void setCount(qint16 &field, qint32 n)
{
    if (n >= 0 && n <= 32767)
        field = qint16(n);
}

// Returns the row count as getData reports it and drops the recordset. Values in params are bound
// to the query's ? markers.
qint32 countRows(clsDB &db, const QString &sql, const QVariantList &params = {})
{
    dao::RecordsetPtr rst;
    return db.getData(sql, rst, params);
}

// Names from package content that become part of a file path must stay one
// plain name inside their folder.
bool isPlainName(const QString &name)
{
    // Refuses both slashes, the colon, wildcards, quotes, angle brackets, the bar and control
    // characters on all platforms, so a name is judged the same way wherever the package is
    // opened.
    static const QRegularExpression bad(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(bad);
}

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// What is wrong with the package being opened; the box must not hide behind
// the splash window.
void tellOpenProblem(const QString &text, const QString &title)
{
    // unloadSplash() returns a callable that may not be set, so it is tested before the second
    // pair of parentheses calls it.
    if (hooks::isSplashLoaded() && hooks::unloadSplash())
        hooks::unloadSplash()();
    platform::messageBox(text, clsMessage::StyleStop, title);
}

} // namespace

clsPaper &gclsPaper()
{
    if (!g_paper)
        g_paper = std::make_unique<clsPaper>();
    return *g_paper;
}

// Destroys the former object, so a reference obtained earlier from gclsPaper() must not be used
// after this call.
void resetGclsPaper()
{
    g_paper = std::make_unique<clsPaper>();
}

// ---------------------------------------------------------------- opening

QString clsPaper::unquoted(const QString &name)
{
    QString text = name;
    if (!text.isEmpty() && isQuote(text.front()))
        text.remove(0, 1);
    // The emptiness test is repeated because a text of one single quote is already empty after the
    // first removal. The two ends are handled independently: a quote at one end goes even when the
    // other end has none.
    if (!text.isEmpty() && isQuote(text.back()))
        text.chop(1);
    return text;
}

// Sets Drillpack_FullPath, Drillpack_Code and Drillpack_Path from a path or a package code and
// returns the full path. Empty args clear the full path and leave the other two as they were. An
// unknown code yields an empty path but is still kept in Drillpack_Code.
QString clsPaper::setpath(const QString &args)
{
    if (args.isEmpty()) {
        Drillpack_FullPath.clear();
        return Drillpack_FullPath;
    }
    QString text = unquoted(args);

    // A name without a folder is a file of the current folder when there is
    // one (a package started from its own folder), else a package code.
    const bool isPath = text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'))
                        || (!text.isEmpty() && QFileInfo(QDir::current(), text).isFile());
    if (isPath) {
        // Backslashes are turned first, because cleanPath takes them for ordinary characters on
        // systems other than Windows. With the current folder /home/u, packs\demo becomes
        // /home/u/packs/demo.
        text.replace(QLatin1Char('\\'), QLatin1Char('/'));
        text = QDir::cleanPath(QDir::current().absoluteFilePath(text)); // pages address the package's files by it
        Drillpack_FullPath = text;
        Drillpack_Code = getFileName(text, true);
        Drillpack_Path = getFolderPath(text);
    } else {
        Drillpack_Code = text;
        Drillpack_FullPath = installedPath(text);
        Drillpack_Path = Drillpack_FullPath.isEmpty() ? QString() : getFolderPath(Drillpack_FullPath);
    }
    return Drillpack_FullPath;
}

// Returns true when the database opened and getPaper accepted its Paper row. isConnected first
// holds the database's result; resetPaper, called by getPaper, clears it, and it becomes true
// again once the package code has passed its check. A package without usable questions is reported
// but stays connected.
bool clsPaper::connectdrillpack(bool donotshowerror)
{
    clsDB &db = gclsContentDB();
    db.dbPath = Drillpack_FullPath;
    isConnected = db.connectdrillpack(donotshowerror);
    if (isConnected) {
        if (!getPaper())
            reportReadFailure();
        else if (!haveQuestions)
            reportNoQuestions();
        setDrillpack();
    }
    return isConnected;
}

// Looks up the path saved for the code, then the package folders. The result has forward slashes
// when it comes from the settings, and is empty when neither place knows the code.
QString clsPaper::installedPath(const QString &code)
{
    QString path = gclsRegistry().GetRegSetting(kMainKey, kDatabaseKey + QLatin1Char('/') + code,
                                                QStringLiteral("path"), QString(), HKEY_CURRENT_USER);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The package list also counts a package in its own folder beside the
    // program's as installed.
    if (path.isEmpty() && !code.isEmpty() && isPackageCode(code)) {
        // isPackageCode also accepts an empty code, which is why the condition above tests for
        // that separately. The path is the first column of the first row found.
        const Table folders = listInstalledDrillpacks(code);
        if (!folders.isEmpty())
            path = folders.first().value(0).toString();
    }
    return path;
}

// Needs Drillpack_Code as read from the package, not as guessed from the file name, so getPaper
// calls it after setting the code. An empty path is saved deliberately: it overwrites the path of
// the package opened before, which lastPackage would otherwise return.
void clsPaper::rememberOpenedPath() const
{
    // A package that its code finds again needs no path: a new install of
    // it moves with its code. One opened from any other file keeps that file.
    const QString installed = installedPath(Drillpack_Code);
    const bool foundByCode = !installed.isEmpty() && QFileInfo(installed) == QFileInfo(Drillpack_FullPath);
    gclsRegistry().SaveRegSetting(kMainKey, kLastPaperKey, QStringLiteral("path"),
                                  foundByCode ? QString() : Drillpack_FullPath, HKEY_CURRENT_USER);
}

// Returns a path, a package code or an empty text. setpath accepts all three forms.
QString clsPaper::lastPackage()
{
    clsRegistry &registry = gclsRegistry();
    const QString code =
        registry.GetRegSetting(kMainKey, kLastPaperKey, QStringLiteral("paper"), QString(), HKEY_CURRENT_USER);
    // A value that is no plain code (a path, say) opens nothing.
    if (code.isEmpty() || !isPackageCode(code))
        return QString();
    const QString path =
        registry.GetRegSetting(kMainKey, kLastPaperKey, QStringLiteral("path"), QString(), HKEY_CURRENT_USER);
    // A file since gone leaves the code, which may still find the package.
    if (QDir::isAbsolutePath(path) && QFileInfo(path).isFile())
        return path;
    return code;
}

bool clsPaper::isPackageCode(const QString &code)
{
    // Stricter than isPlainName: two dots in a row are refused anywhere, so a..b is no code. An
    // empty code passes, and callers that need a code test for that themselves.
    return code.isEmpty() || (isPlainName(code) && !code.contains(QLatin1String("..")));
}

void clsPaper::reportReadFailure() const
{
    QString text;
    if (readFailure == ReadFailure::NoPaperRow)
        text = QStringLiteral("The file %1 is not a Drillpack: it holds no Drillpack description. "
                              "Please open a Drillpack file.");
    else if (readFailure == ReadFailure::BadCode)
        text = QStringLiteral("The Drillpack %1 cannot be opened: its Drillpack code is not a plain name. "
                              "Please download and reinstall the Drillpack.");
    else
        return;
    // The full path names the package here because resetPaper has already emptied Drillpack_Code
    // and does not touch Drillpack_FullPath.
    tellOpenProblem(text.arg(QDir::toNativeSeparators(Drillpack_FullPath)), QStringLiteral("Open Drillpack"));
}

void clsPaper::reportNoQuestions() const
{
    const QString text = questionRowsFound
        ? QStringLiteral("The questions of the Drillpack %1 have no answer options, so no test "
                         "can be taken from it. Please download and reinstall the Drillpack.")
        : QStringLiteral("The Drillpack %1 holds no questions, so no test can be taken from it. "
                         "Please download and reinstall the Drillpack.");
    tellOpenProblem(text.arg(QDir::toNativeSeparators(Drillpack_FullPath)), QStringLiteral("Open Drillpack"));
}

// Also runs after a failed read. The caption then stays as resetPaper left it, the menus are still
// reset, and compareversion returns early because the code is empty.
void clsPaper::setDrillpack()
{
    // Without a package the caption stays the reset one, never a bare ": ".
    if (isConnected)
        caption = QLatin1Char(' ') + Drillpack_Code + QStringLiteral(": ") + removeTrademarkSigns(PaperName);
    if (contenthooks::resetMenus())
        contenthooks::resetMenus()();
    compareversion();
}

void clsPaper::compareversion()
{
    if (contenthooks::isEditor() && contenthooks::isEditor()())
        return;
    if (Drillpack_Code.isEmpty())
        return;
    // A package without a version is not one for an older engine: say what it lacks.
    if (VersionNo.trimmed().isEmpty()) {
        // Both values go into one arg call, so a percent sign and digit inside the code are not
        // taken for a marker. The address at the end is the site followed by the code and .htm.
        tellOpenProblem(QStringLiteral("Drillpack %1 has no version number, so the Quizmill cannot tell whether it "
                                       "works with this version. Please download and reinstall the Drillpack %1 "
                                       "from %2%1.htm")
                            .arg(Drillpack_Code, siteURL()),
                        QStringLiteral("Warning"));
        return;
    }
    // The last two characters of the version are the package's revision. For a version ending in
    // 07, engine revisions 7 and 8 pass silently, 6 shows message -90 and 9 shows message -91.
    const std::optional<double> packageRevision = fieldNumber(VersionNo.right(2));
    const int engineRevision = buildsettings::engineRevision();
    // A revision that is not a number cannot be compared: warn as for a newer package.
    if (!packageRevision || engineRevision < *packageRevision)
        gclsMessage().showMessage(-90, QStringLiteral("Warning"));
    else if (engineRevision > *packageRevision + 1)
        gclsMessage().showMessage(-91, QStringLiteral("Warning"));
}

// Adds the open package to the list of installed ones if the user answers yes. The path saved here
// is the one installedPath finds for the code later.
void clsPaper::updateRegistry()
{
    if (gclsMessage().showMessage(1017, QStringLiteral("Error in Paper")) != platform::IDYES)
        return;
    clsRegistry &reg = gclsRegistry();
    const QString key = kDatabaseKey + QLatin1Char('/') + Drillpack_Code;
    reg.SaveRegSetting(kMainKey, kDatabaseKey, Drillpack_Code, PaperName, HKEY_CURRENT_USER);
    reg.SaveRegSetting(kMainKey, key, QStringLiteral("path"), Drillpack_FullPath, HKEY_CURRENT_USER);
    reg.SaveRegSetting(kMainKey, key, QStringLiteral("versionno"), VersionNo, HKEY_CURRENT_USER);
}

// ---------------------------------------------------------------- reading

void clsPaper::resetPaper()
{
    Drillpack_Code.clear();
    havehistory = false;
    VersionNo.clear();
    totalQuestion = 0;
    TotalQuiz = 0;
    totalTest = 0;
    PaperName.clear();
    isConnected = false;
    totalTime = 0;
    passScore = 0;
    minAdaptive = 0;
    paperID = 0;
    testQuestion = 0;
    caption = QStringLiteral("Quizmill");
    totalteststr.clear();
    havecasestudy = false;
    haveStudyGuide = false;
    eng_config.clear();
    isPreRelease = false;
    allowDiscussion = false;
    more.clear();
    // This and showadaptive start as true because applyAttribute can only switch them off; a
    // package that says nothing about them keeps both.
    haveGuarantee = true;
    haveArticles = false;
    haveQuiz = false;
    haveFinalTest = false;
    showadaptive = true;
    totalHowTos = 0;
    totalStudyTips = 0;
    totalArticles = 0;
    totalStudyGuide = 0;
    totalVideos = 0;
    totalAdditionalLearning = 0;
    totalKeyTerms = 0;
    totalGlossary = 0;
    totalOnlineRef = 0;
    totalHandsOn = 0;
    isMSReview = false;
    skin.clear();
    brand = buildsettings::makerName();
    brand_url = buildsettings::makerURL();
    brand_title = QStringLiteral("Learn, practice in real exam conditions & track your progress");
    catalog = kDefaultCatalog;
    demoQuestion = 0;
    haveQuestions = false;
    questionRowsFound = false;
    paper_key.clear();
}

// An open package's caption begins with a blank, so what needs none at its end. Brand B, what
// Test, code X1 and name N give "B - Test X1: N".
QString clsPaper::windowCaption(const QString &what) const
{
    return brand + QStringLiteral(" - ") + what + caption;
}

bool clsPaper::getPaper()
{
    // Set before the configuration is read, so a package that names no catalogue gets the default
    // one and not the one wanted by the package before it.
    wantedCatalog = kDefaultCatalog;
    resetPaper();
    readFailure = ReadFailure::None;

    dao::RecordsetPtr paper;
    if (gclsContentDB().getData(QStringLiteral("SELECT * FROM Paper;"), paper) <= 0 || !paper) {
        readFailure = ReadFailure::NoPaperRow;
        return false;
    }

    // A Null or missing value leaves the field as resetPaper set it. The number reader below does
    // the same for a value that is no number or does not fit.
    auto text = [&](const char *column, QString &field) {
        const QVariant v = paper->Fields(QLatin1String(column));
        if (v.isValid() && !v.isNull())
            field = v.toString();
    };
    auto number = [&](const char *column, qint16 &field) {
        if (auto v = toInt16(paper->Fields(QLatin1String(column))))
            field = *v;
    };
    // The code names settings keys and is stored as the package to open at
    // the next start: a code that could be read as a path is refused.
    QString code;
    // Read into a local variable first, so a refused code never reaches Drillpack_Code or the
    // settings.
    text("paper_code", code);
    if (!isPackageCode(code)) {
        readFailure = ReadFailure::BadCode;
        return false;
    }

    isConnected = true;
    Drillpack_Code = code;
    text("VersionNo", VersionNo);
    text("Name", PaperName);
    text("paper_key", paper_key);
    number("Total_time", totalTime);
    number("pass_score", passScore);
    number("min_adaptive", minAdaptive);
    if (auto id = toWhole(paper->Fields(QStringLiteral("id")), INT32_MIN, INT32_MAX))
        paperID = qint32(*id);
    text("eng_configuration", eng_config);
    // A value of 5 or less, which includes the 0 left by a Null column, counts as not given. A
    // time of 0 becomes 120, while 6 is kept.
    if (totalTime <= 5)
        totalTime = 120;
    if (passScore <= 5)
        passScore = 700;
    if (minAdaptive <= 5)
        minAdaptive = 25;

    // Must follow the reading of paperID, which the history query uses, and precede
    // applyEngineConfiguration, which may replace counts with those a pre-release package states.
    readCounts();

    gclsRegistry().SaveRegSetting(kMainKey, kLastPaperKey, QStringLiteral("paper"), Drillpack_Code,
                                  HKEY_CURRENT_USER);
    rememberOpenedPath();
    paper->Close();
    paper.reset();

    applyEngineConfiguration();
    applyTheme();

    // Turns the number of tests into the letter of the last one: 3 tests give 67, the letter C,
    // and the text " [A - C]". It is worked out after the configuration because that can change
    // totalTest.
    const int letter = 64 + totalTest;
    if (letter >= 0 && letter <= 255)
        totalteststr = QStringLiteral(" [A - ") + QChar(letter) + QLatin1Char(']');

    // The package's own catalogue is loaded before its vendor and exam code
    // are read, so they come from that catalogue.
    switchCatalogue();
    qint16 entry = 0;
    vendor = gclsWhatsNewXML().getWhatsNewDrillpack(QStringLiteral("vendor"), Drillpack_Code, entry);
    entry = 0;
    testCode = gclsWhatsNewXML().getWhatsNewDrillpack(QStringLiteral("TestCode"), Drillpack_Code, entry);

    // Waits until the configuration is applied, since the package may bring its own brand.
    if (contenthooks::setWebMenuCaption())
        contenthooks::setWebMenuCaption()(brand + QStringLiteral(" on the &Web"));
    return true;
}

// Fills the counts and the flags that follow from them. A count outside 0 to 32767 does not change
// its field, but the flags are still set from whatever the field holds.
void clsPaper::readCounts()
{
    clsDB &db = gclsContentDB();
    const qint32 questions = countRows(db, QStringLiteral("SELECT Question.Id FROM Question ;"));
    setCount(totalQuestion, questions);
    setCount(totalChapter, countRows(db, QStringLiteral("SELECT Chapter.id, Chapter.Name FROM Chapter;")));
    setCount(totalTest, countRows(db, QStringLiteral("SELECT testno FROM Question where testno > 0 group by testno;")));
    // Takes the tests as numbered from 1 without gaps: totalTest is the number of different
    // positive test numbers, and it also serves as the highest number asked for. kMaxCountedTest
    // limits the index into the array.
    for (int n = 1; n <= qMin<int>(totalTest, kMaxCountedTest); ++n)
        setCount(testQuestionCounts[n],
                 countRows(db, QStringLiteral("SELECT Question.id FROM Question where testno =%1;").arg(n)));
    setCount(TotalQuiz, countRows(db, QStringLiteral("SELECT Question.Id FROM Question where question.Difficulty_level in (10,11);")));
    haveQuiz = TotalQuiz > 0;
    setCount(totalFinalTest, countRows(db, QStringLiteral("select Question.id from question where testno =-2")));
    haveFinalTest = totalFinalTest > 0;
    // One answered question is enough to know that tests can run; a missing
    // Question or Answer table counts as none.
    questionRowsFound = questions > 0;
    haveQuestions = questionRowsFound
        && countRows(db,
                     QStringLiteral("SELECT TOP 1 Question.Id FROM Question INNER JOIN Answer "
                                    "ON Question.Id = Answer.Ques_id;"))
            > 0;
    // Leaves out the quiz levels 10 and 11 and the negative test numbers, among them the final
    // test's -2, so demo questions are counted from the remaining ones.
    setCount(demoQuestion, countRows(db, QStringLiteral("SELECT  Question.Id FROM Question  where question.Difficulty_level not in  (10,11) and question.demo in (1,3) and testno >=0 ;")));

    // The sessions are in the user's database, not in the package, and are matched by paperID.
    havehistory = countRows(gclsUserDB(),
                            QStringLiteral("SELECT * FROM  Session  WHERE Session.id >0 and session.paper_id = ?"),
                            {paperID})
                  > 0;

    setCount(totalCaseStudy,
             countRows(db, QStringLiteral("SELECT casestudy.casetitle FROM casestudy INNER JOIN Question ON casestudy.id = Question.caseid"
                                          "   Where casestudy.casetype <= 90 or casestudy.casetype is null"
                                          " GROUP BY casestudy.casetitle")));
    havecasestudy = totalCaseStudy > 0;

    setCount(totalStudyNotes,
             countRows(db, QStringLiteral("SELECT distinct fact.id FROM fact INNER JOIN objective_fact ON fact.id = objective_fact.fact_id"
                                          "   Where (cint(fact.fact_type) in (1,2,3,7,8,9,27))"
                                          " GROUP BY fact.id ")));
    // Nine notes are still too few; the flag needs at least ten.
    haveStudynote = totalStudyNotes > 9;

    // Ends in an equals sign so that a type number can be appended directly. Notes marked noshow
    // are left out of these counts.
    const QString kind = QStringLiteral(
        "SELECT fact.id FROM fact INNER JOIN  objective_fact on fact.id = objective_fact.fact_id "
        " Where (noshow = false or noshow is null) and cint(fact.fact_type) =");
    setCount(totalHowTos, countRows(db, kind + QStringLiteral("7")));
    setCount(totalArticles, countRows(db, kind + QStringLiteral("8")));
    setCount(totalAdditionalLearning, countRows(db, kind + QStringLiteral("47")));
    setCount(totalHandsOn, countRows(db, kind + QStringLiteral("11")));
    setCount(totalKeyTerms, countRows(db, kind + QStringLiteral("46")));
    setCount(totalGlossary, countRows(db, kind + QStringLiteral("10")));
    setCount(totalOnlineRef, countRows(db, kind + QStringLiteral("12")));
    setCount(totalStudyTips,
             countRows(db, QStringLiteral("SELECT fact.id FROM fact INNER JOIN  objective_fact on fact.id = objective_fact.fact_id "
                                          " Where (noshow = false or noshow is null) and cint(fact.fact_type) in  (9,27)")));
    haveArticles = int(totalHowTos) + int(totalStudyTips) + int(totalArticles) > 0;
}

// Reads the package's settings from the attributes of one XML element. Text that cannot be read as
// such leaves the defaults set below, and the pre-release step at the end still runs.
void clsPaper::applyEngineConfiguration()
{
    QString text = eng_config;
    // Values 0, 1 and 2 may stand without quotes when a blank follows.
    text.replace(QStringLiteral("=1 "), QStringLiteral("=\"1\" "));
    text.replace(QStringLiteral("=0 "), QStringLiteral("=\"0\" "));
    text.replace(QStringLiteral("=2 "), QStringLiteral("=\"2\" "));

    testQuestion = 50;
    skin = QStringLiteral("default");
    buy_url.clear();

    QList<QPair<QString, QString>> attributes;
    platform::XmlDoc doc;
    // The attributes are those of the first node: a declaration in front
    // leaves none.
    static const QRegularExpression declaration(QStringLiteral(R"(^\s*<\?xml[\s?])"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (doc.loadXml(text) && !declaration.match(text).hasMatch()) {
        const platform::XmlNode first = doc.documentNode().firstChild();
        if (first.isElement()) {
            attributes = first.attributes();
            // The same attribute written twice makes the element unreadable.
            QSet<QString> names;
            // The set holds a repeated name once, so a size smaller than the list's shows that a
            // name occurs twice.
            for (const auto &a : std::as_const(attributes))
                names.insert(a.first);
            if (names.size() != attributes.size())
                attributes.clear();
        }
    }

    const bool preRelease = paper_key.toLower().contains(QLatin1String("release"));
    for (const auto &a : std::as_const(attributes)) {
        // Drops a namespace prefix and the letter case: x:Skin gives skin. Without a colon
        // lastIndexOf returns -1, so the cut starts at 0 and keeps the whole name.
        const QString localName = a.first.mid(a.first.lastIndexOf(QLatin1Char(':')) + 1).toLower();
        applyAttribute(localName, a.second, preRelease);
    }
    if (preRelease) {
        // Comes after the loop because the attributes for the number of tests and the questions
        // per test may stand in any order. The counts read from the Question table are replaced by
        // the stated one.
        for (int i = 1; i <= qMin<int>(totalTest, kMaxCountedTest); ++i)
            testQuestionCounts[i] = testQuestion;
        isPreRelease = true;
    }
}

// Takes a name already in lower case and without prefix. The attributes down to catalog apply to
// all packages; after them, more is read for ordinary packages and the counts for pre-release
// ones. Unknown names are ignored.
void clsPaper::applyAttribute(const QString &name, const QString &value, bool preRelease)
{
    // True from n + 1 characters on, so a brand needs at least four and a catalogue name three.
    // Shorter values leave the default in place.
    auto longer = [&](int n) { return value.size() > n; };
    auto count = [&](qint16 &field) {
        if (auto v = toInt16(QVariant(value)))
            field = *v;
    };
    const std::optional<double> number = fieldNumber(value);

    if (name == QLatin1String("skin")) {
        // The theme name becomes a folder name: only a plain name is taken.
        if (value.isEmpty() || isPlainName(value))
            skin = value;
    } else if (name == QLatin1String("discuss")) {
        // Text that is not a number switches discussion on, whereas for guarantee and adaptive
        // below it switches the feature off.
        allowDiscussion = !number || *number > 0;
    } else if (name == QLatin1String("guarantee")) {
        if (!number || *number <= 0)
            haveGuarantee = false;
    } else if (name == QLatin1String("adaptive")) {
        if (!number || *number <= 0)
            showadaptive = false;
    } else if (name == QLatin1String("buy_url")) {
        if (longer(3))
            buy_url = value;
    } else if (name == QLatin1String("brand")) {
        if (longer(3))
            brand = value;
    } else if (name == QLatin1String("brand_url")) {
        if (longer(3))
            brand_url = value;
    } else if (name == QLatin1String("brand_title")) {
        if (longer(3))
            brand_title = value;
    } else if (name == QLatin1String("catalog")) {
        // The catalogue name becomes a file name in the data folder.
        if (longer(2) && isPlainName(value))
            wantedCatalog = value;
    } else if (!preRelease) {
        if (name == QLatin1String("more"))
            more = longer(3) ? value : QString();
    } else if (name == QLatin1String("totaltest")) {
        count(totalTest);
    } else if (name == QLatin1String("totalquestion")) {
        count(totalQuestion);
    } else if (name == QLatin1String("totalquiz")) {
        count(TotalQuiz);
    } else if (name == QLatin1String("totalfinaltest")) {
        count(totalFinalTest);
        // Only ever sets the flag; a stated 0 leaves what readCounts found.
        if (number && *number > 0)
            haveFinalTest = true;
    } else if (name == QLatin1String("totalstudynotes")) {
        count(totalStudyNotes);
    } else if (name == QLatin1String("testquestion")) {
        count(testQuestion);
    }
}

// Changes the options only when a matching folder with a style.css exists; otherwise the theme
// already in use remains.
void clsPaper::applyTheme()
{
    if (skin.isEmpty() || !isPlainName(skin))
        return;
    // Theme folders are matched without regard to letter case, as the
    // packages name them; the folder's own spelling is kept.
    const QDir themes(appPath() + QStringLiteral("/themes"));
    QString folder;
    const QStringList entries = themes.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(skin, Qt::CaseInsensitive) == 0) {
            folder = entry;
            // An exact match ends the search. Without one, the last folder that differs only in
            // letter case is taken: for skin blue, a folder blue wins over Blue.
            if (entry == skin)
                break;
        }
    }
    if (folder.isEmpty() || !fileExists(clsOptions::themeFolder(folder) + QStringLiteral("style.css")))
        return;
    gclsOptions().ThemeName = folder;
    gclsOptions().Theme_path = clsOptions::themeFolder(folder);
}

void clsPaper::switchCatalogue()
{
    clsXML &xml = gclsWhatsNewXML();
    // A catalogue that another package loaded must not stay behind for this one.
    const QString wantedFile = dataFolder() + QLatin1Char('/') + wantedCatalog + QStringLiteral(".xml");
    // resetPaper has already set catalog back to the default, so comparing names alone would miss
    // another package's file that is still loaded. The file name held by the XML object shows it.
    const bool otherLoaded = !xml.xmlfile.isEmpty() && xml.xmlfile != wantedFile;
    if (wantedCatalog == catalog && !otherLoaded)
        return;
    catalog = wantedCatalog;
    // Has to be done before getPaper looks up the vendor and the test code in this same object.
    // The hook then lets the display follow the new catalogue.
    xml.openxml(catalog, dataFolder());
    if (contenthooks::refreshCatalog())
        contenthooks::refreshCatalog()();
}
