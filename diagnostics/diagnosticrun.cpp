/*
 * Examines one package or every registered one and gives a text report for each, plus one summary
 * table for the whole run. For each package, the database behind gclsContentDB() is exchanged for
 * the one under examination, the checks run against it, and the former one is put back. The checks
 * share the package path, folder and number, and several append cells to summaryText while
 * returning their report text, so their order matters. Text goes both to the output callback and
 * to the log file.
 */
#include "diagnostics/diagnosticrun.h"

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsregistry.h"
#include "core/credentials.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "platform/messagebox.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");
const QString kFourBlanks = QStringLiteral("    ");

// The number of rows a query gives; 0 when it fails.
int countRows(const QString &sql)
{
    dao::RecordsetPtr rst;
    return gclsContentDB().getData(sql, rst);
}

// The file size with the locale's thousands separator.
QString groupedNumber(qint64 n)
{
    QLocale locale;
    // Clearing the omit flag forces grouping even where the default locale has it switched off;
    // 1234567 reads "1,234,567" in an English locale.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(n);
}

} // namespace

DiagnosticRun::DiagnosticRun()
{
    // The program folder may not be writable; the user's data folder is.
    if (!dataFolder().isEmpty())
        logPath = dataFolder() + QStringLiteral("/diagnostic.txt");
}

QString DiagnosticRun::headerLine()
{
    // The checks append their cells by position and never name a column, so a change to these
    // titles needs the same change in the order of cells, and the other way round. The first eight
    // belong to getpaperinfo().
    static const QStringList titles = {
        QStringLiteral("#"),
        QStringLiteral("Code"),
        QStringLiteral("Name"),
        QStringLiteral("Version No"),
        QStringLiteral("Total Time"),
        QStringLiteral("Pass Score "),
        QStringLiteral("Test Question"),
        QStringLiteral("Total Test"),
        QStringLiteral("Chapter"),
        QStringLiteral("Objective"),
        QStringLiteral("Test History"),
        QStringLiteral("Final Test"),
        QStringLiteral("Set A"),
        QStringLiteral("Set B"),
        QStringLiteral("Set C"),
        QStringLiteral("Set D "),
        QStringLiteral("Set E"),
        QStringLiteral("Set F"),
        QStringLiteral("Set G"),
        QStringLiteral("Set H "),
        QStringLiteral("Total Question"),
        QStringLiteral("Total Notes "),
        QStringLiteral("Question with image:"),
        QStringLiteral("Total HotSpot"),
        QStringLiteral("Drag n Drop"),
        QStringLiteral("Choose and reorder"),
        QStringLiteral("TreeView"),
        QStringLiteral("Relationship"),
        QStringLiteral("Quiz"),
        QStringLiteral("Pop & Regular"),
    };
    return titles.join(kTab);
}

void DiagnosticRun::log(const QString &text)
{
    // An empty path counts as a failed write. The failure is only remembered, so that run() can
    // report it once at the end instead of after every piece of text.
    if (logPath.isEmpty() || !saveTextFile(logPath, text, true))
        m_logFailed = true;
}

void DiagnosticRun::show(const QString &text)
{
    // The callback is optional; without one a run still writes its log.
    if (output)
        output(text);
}

// Sets the package number and folder before each call of examine(), since the checks rely on them.
// A package that cannot be opened gives a message box and the run goes on. The table is put out
// last, because every examined package adds its row to it.
void DiagnosticRun::run(bool allFiles)
{
    m_logFailed = false;
    QLocale locale;
    // The time stamp goes to the log only, not to the output callback.
    log(locale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + kCrLf);
    summaryText = headerLine();

    const clsPaper &paper = gclsPaper();
    if (!allFiles) {
        packageNumber = 1;
        packageFolder = paper.Drillpack_Path;
        // This also fails when the current paper has no path, as examine() refuses an empty one.
        if (!examine(paper.Drillpack_FullPath))
            platform::messageBox(QStringLiteral("unable to load paper code ") + paper.Drillpack_FullPath);
    } else {
        clsRegistry::Table installed =
            gclsRegistry().GetAllRegSettings(QStringLiteral("Software"), QStringLiteral("Orvanta/Database"));
        // The listing may end in empty rows; they are no packages.
        installed.removeIf([](const QStringList &row) { return row.value(0).isEmpty(); });
        // Sorting comes before numbering, so the package numbers follow the sorted listing.
        shellSortPairs(installed, true);
        qint16 number = 0;
        for (const QStringList &entry : std::as_const(installed)) {
            // The number is taken before the path is looked up, so an entry without a path leaves
            // a gap: if the second of three has none, the table shows 1 and 3.
            packageNumber = ++number;
            packagePath = gclsRegistry().GetRegSetting(QStringLiteral("Software"),
                                                       QStringLiteral("Orvanta/Database/") + entry.value(0),
                                                       QStringLiteral("path"), QString(), HKEY_CURRENT_USER);
            if (packagePath.isEmpty())
                continue;
            packageFolder = getFolderPath(packagePath);
            if (!examine(packagePath))
                platform::messageBox(QStringLiteral("unable to load paper code ") + packagePath);
        }
    }

    show(kCrLf + summaryText);
    log(kCrLf + summaryText);
    // Only the output callback is told, since the log is what failed.
    if (m_logFailed)
        show(kCrLf + QStringLiteral("The log file could not be written: ") + QDir::toNativeSeparators(logPath)
             + kCrLf);
}

// Opens the package, lets the checks run on it and closes it again. False means that it could not
// be opened and no check was run; findings in the package do not change the result. packagePath is
// set here, so it is also right for the single package, for which run() does not set it.
bool DiagnosticRun::examine(const QString &path)
{
    if (path.isEmpty())
        return false;
    packagePath = path;
    clsDB &content = gclsContentDB();
    // The workspace of the already opened content is used when it is open, and it is left open
    // afterwards.
    dao::WorkspacePtr workspace = content.wks;
    if (!workspace || !workspace->isOpen()) {
        // No package was opened yet: a workspace of the run's own.
        workspace = dao::DBEngine::instance().CreateWorkspace(QString(), credentials::workspaceUser(),
                                                              credentials::workspacePassword());
        if (!workspace)
            return false;
    }
    // Read-only: the checks never change a package, and nothing is left beside it.
    const dao::DatabasePtr examined = workspace->OpenDatabase(
        path, false, true, QStringLiteral(";pwd=") + credentials::databasePassword());
    if (!examined)
        return false;
    // The checks query through gclsContentDB(), so they see whatever dbsVastrum points to. The
    // former database must be back before the examined one is closed, or the rest of the program
    // would be left with a closed one. Do not add a return between the exchange and its reversal.
    const dao::DatabasePtr previous = content.dbsVastrum;
    content.dbsVastrum = examined;
    startdiagnose();
    // Released before the close, because the recordset may still stand on rows of the examined
    // database.
    contentRecordset.reset();
    content.dbsVastrum = previous;
    examined->Close();
    return true;
}

// Starts a new table row and runs all checks in a fixed order. The order decides both the sequence
// of the report and the column in which a cell lands, so a call cannot be moved by itself. The
// report is put out in one piece after the last check.
void DiagnosticRun::startdiagnose()
{
    summaryText += kCrLf;
    setchecking();
    QString report;
    report += getstat();
    report += getpaperinfo();
    report += getchapterinfo();
    report += getobjectiveinfo();
    report += gethistory();
    report += gettestinfo();
    report += getfactinfo();
    report += checkquestion();
    report += checkfact();
    report += checkcase();
    show(report);
    log(report);
}

void DiagnosticRun::setchecking()
{
    // Both switches are set anew for every package, so values given to them before a run do not
    // last.
    checkPictures = true;
    checkReferenceLine = false;
}

QString DiagnosticRun::getstat()
{
    // Gives the size line only for an existing file and adds no cell to the table, so leaving it
    // out shifts no column.
    const QFileInfo file(packagePath);
    if (packagePath.isEmpty() || !file.isFile())
        return QString();
    return kCrLf + QStringLiteral("Size of ") + packagePath + QStringLiteral("  ") + groupedNumber(file.size())
           + QStringLiteral(" Bytes") + kFourBlanks;
}

QString DiagnosticRun::getpaperinfo()
{
    dao::RecordsetPtr rst;
    // Without a row in Paper, neither the report part nor the number and the seven cells are
    // added. Only the first row is read.
    if (gclsContentDB().getData(QStringLiteral("SELECT * FROM Paper"), rst) <= 0)
        return QString();
    auto field = [&rst](const char *name) { return valueText(rst->Fields(QLatin1String(name))); };
    const QString code = field("paper_code");
    const QString name = field("name");
    const QString version = field("versionno");
    const QString totalTime = field("total_time");
    const QString passScore = field("pass_score");
    const QString totalQuestions = field("total_ques");
    const QString totalTests = field("total_test");

    // The number opens the row without a tab; each later cell brings its own tab in front, so no
    // row ends in a spare one.
    summaryText += QString::number(packageNumber);
    for (const QString &cell : {code, name, version, totalTime, passScore, totalQuestions, totalTests})
        summaryText += kTab + cell;

    QString text = kCrLf;
    text += QStringLiteral("Paper Code ") + code + kCrLf;
    text += QStringLiteral("Paper Name     ") + name + kCrLf;
    text += QStringLiteral("Paper Version No  ") + version + kCrLf;
    text += QStringLiteral("Paper Total Time  ") + totalTime + kCrLf;
    text += QStringLiteral("Paper Pass Score   ") + passScore + kCrLf;
    text += QStringLiteral("Paper Total Question  ") + totalQuestions + kCrLf;
    text += QStringLiteral("Paper Total Test  ") + totalTests + kCrLf;
    return text;
}

QString DiagnosticRun::getchapterinfo()
{
    // A failed query counts as 0, so the cell is added in any case and the following columns keep
    // their place. The objective and history counts work the same way.
    const int n = countRows(QStringLiteral("SELECT id FROM Chapter"));
    summaryText += kTab + QString::number(n);
    return kCrLf + QStringLiteral("Total Chapter ") + kFourBlanks + QString::number(n);
}

QString DiagnosticRun::getobjectiveinfo()
{
    const int n = countRows(QStringLiteral("SELECT id FROM Objectives"));
    summaryText += kTab + QString::number(n);
    return kCrLf + QStringLiteral("Total Objective ") + kFourBlanks + QString::number(n);
}

QString DiagnosticRun::gethistory()
{
    const int n = countRows(QStringLiteral("SELECT id FROM Session"));
    summaryText += kTab + QString::number(n);
    return kCrLf + QStringLiteral("Total Test History ") + kFourBlanks + QString::number(n);
}

// Turns one row per testno into report lines and cells. The ORDER BY puts -2, the final test,
// ahead of the sets, which are numbered from 1, and the cells are appended in that order.
QString DiagnosticRun::gettestinfo()
{
    dao::RecordsetPtr rst;
    const int groups = gclsContentDB().getData(
        QStringLiteral("SELECT testno, Count(id) AS total FROM Question GROUP BY testno ORDER BY testno"), rst);
    QString text;
    qint64 counted = 0;
    for (int i = 0; i < groups && rst && !rst->EOF(); ++i, rst->MoveNext()) {
        const std::optional<qint32> testno = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("testno")));
        const qint64 count = platform::wholeNumber<qint64>(rst->Fields(QStringLiteral("total"))).value_or(0);
        if (i == 0 && testno && *testno >= 0) {
            // No final-test group: its cell still stands first.
            text += kCrLf + QStringLiteral("Question Final Test   NA");
            summaryText += kTab + QStringLiteral("NA");
        }
        if (!testno)
            continue;
        if (*testno == -2) {
            text += kCrLf + QStringLiteral("Question Final Test    ") + QString::number(count);
        } else if (*testno > 0) {
            // Adding 64 makes 1 the letter A and 8 the letter H. The limit keeps the sum within
            // 0xFFFF, the largest value a char16_t holds.
            const QChar letter(char16_t(64 + qMin<qint64>(*testno, 0xFFFF - 64)));
            text += kCrLf + QStringLiteral("Question Set ") + letter + kFourBlanks + QString::number(count);
        } else {
            // Zero and negative numbers other than -2 get no line and no cell, and their questions
            // are missing from the total.
            continue;
        }
        counted += count;
        summaryText += kTab + QString::number(count);
    }
    for (int i = groups; i <= 7; ++i)
        summaryText += kTab + QStringLiteral("NA");
    text += kCrLf + QStringLiteral("Question Total Records ") + kFourBlanks + QString::number(counted);
    summaryText += kTab + QString::number(counted);
    return text;
}

QString DiagnosticRun::getfactinfo()
{
    // Notes placed under an objective, the kinds 4 to 6 (not notes) left out.
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(
        QStringLiteral("SELECT fact.id, fact.fact_type FROM fact INNER JOIN objective_fact "
                       "ON fact.id = objective_fact.fact_id"),
        rst);
    // The join gives one row for each objective a note is placed under, so the ids are gathered in
    // a set. Rows with the ids 7, 7 and 9, where 9 is of type 5, count as 1.
    QSet<qint32> facts;
    for (int i = 0; i < n && rst && !rst->EOF(); ++i, rst->MoveNext()) {
        const std::optional<qint32> type = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("fact_type")));
        // A type that is Null or not a whole number does not exclude the row; only a readable 4, 5
        // or 6 does.
        if (type && *type >= 4 && *type <= 6)
            continue;
        if (const std::optional<qint32> id = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("id"))))
            facts.insert(*id);
    }
    summaryText += kTab + QString::number(facts.size());
    return kCrLf + QStringLiteral("Fact Total Records ") + kFourBlanks + QString::number(facts.size());
}
