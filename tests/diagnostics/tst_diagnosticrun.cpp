// A diagnostic run: the report and summary row of a package, the test cells,
// the log file next to the user's data, All Files over the installed
// packages, packages opened read-only, and the demo package without a fault.

#include "tests/diagnostics/diagnosticsworld.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLocale>
#include <QtTest>

using diagfixture::Question;
using diagfixture::linesOf;
using diagfixture::plainQuestion;

namespace {

// The single Paper row shared by many of the tests. Its numbers come back as they stand in the
// report and summary: 90, 700, 3 and 2. The 3 is the stored total_ques column, not a count of
// Question rows, so a test may pair this row with a different number of questions.
const QString kPaper = QStringLiteral(
    "INSERT INTO Paper (id, paper_code, Name, VersionNo, Total_time, pass_score, total_ques, Total_test) "
    "VALUES (1, 'T1', 'Test package', '1.0.0.05', 90, 700, 3, 2)");

// Each pair is a test number and how many questions to give it. The id runs on across the groups
// so that no two questions share one: {{-2, 1}, {1, 2}} gives id 1 to test -2 and ids 2 and 3 to
// test 1.
QStringList questionsOfTests(const QList<QPair<int, int>> &groups)
{
    QStringList rows;
    qint32 id = 0;
    for (const auto &group : groups) {
        for (int i = 0; i < group.second; ++i) {
            Question q;
            q.id = ++id;
            q.testno = group.first;
            rows += plainQuestion(q);
        }
    }
    return rows;
}

// Every file below folder with the digest of its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Keyed by path, so two snapshots compare equal whatever order the iterator walks in, and a
    // file added, removed or changed makes them differ. Empty folders and timestamps do not show.
    QMap<QString, QByteArray> files;
    // Hidden and system files are asked for as well, because a side file left behind while reading
    // a package must also show up as a difference.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(file, QCryptographicHash::hash(fixture::readBytes(file), QCryptographicHash::Sha256));
    }
    return files;
}

// The report lines that are no counts: the findings.
QStringList faultsIn(const QString &report)
{
    // Matched as case-sensitive prefixes, trailing space included. A new count line in the report
    // needs its prefix here, or it is taken for a finding; a finding that began with one of these
    // prefixes would be missed.
    static const QStringList counts = {
        "Size of ",           "Paper ",           "Total Chapter ",   "Total Objective ",
        "Total Test History ", "Question Final Test ", "Question Set ", "Question Total Records ",
        "Fact Total Records ", "Question with image: ", "Question in Quiz: ",
        "Question both in Quiz and Predefined: "};
    QStringList faults;
    for (const QString &line : linesOf(report)) {
        // The report sets its parts apart with blank lines, which are neither counts nor findings.
        if (line.isEmpty())
            continue;
        const bool isCount = std::any_of(counts.cbegin(), counts.cend(),
                                         [&line](const QString &prefix) { return line.startsWith(prefix); });
        if (!isCount)
            faults << line;
    }
    return faults;
}

} // namespace

// Tests DiagnosticRun from outside: a test fills a package or registers installed ones through the
// world, starts a run and compares what was shown, the summary, the log and the collected
// messages. QtTest calls init() and cleanup() around every test function and every data row, so
// each gets a new world. The open package itself lives in program-wide objects such as
// gclsContentDB() and gclsPaper(), which is why several tests check that a run leaves them as it
// found them.
class TestDiagnosticRun : public QObject
{
    Q_OBJECT

private:
    diagfixture::World *world = nullptr;
    // Everything the run hands to its output, joined with nothing in between, so an exact
    // comparison also checks the line breaks.
    QString shown;

    // A run whose output collects in shown. The callback captures this test object, not the run,
    // so returning the run by value is fine. logPath keeps its default, and most callers then
    // point it into the world's folder.
    DiagnosticRun makeRun()
    {
        DiagnosticRun run;
        run.output = [this](const QString &text) { shown += text; };
        return run;
    }

    // Adds no separator of its own, so it relies on packageFolder() ending with one.
    QString package(const QString &name) const { return world->packageFolder() + name; }

private slots:
    // Sizes and the log's date follow the default locale. Fixing it to C keeps the expected texts
    // independent of the machine; a test that changes it has to put it back.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        world = new diagfixture::World;
        QVERIFY(world->setUp());
        // One test object serves all test functions, so text from the test before would still be
        // here.
        shown.clear();
    }

    void cleanup()
    {
        // Done here and not at the end of each test, because a failing QVERIFY or QCOMPARE returns
        // from the test at once.
        world->tearDown();
        delete world;
        world = nullptr;
    }

    void reportAndSummaryOfAPackage()
    {
        // Three fact rows go in, while the report and the summary both expect 2, so the figure is
        // not a plain count of the fact table. The questions are one of test -2, the final test,
        // and two of test 1, which is Set A.
        const QStringList rows = QStringList{kPaper}
                                 + QStringList{"INSERT INTO Chapter (Id, Name) VALUES (1, 'One')",
                                               "INSERT INTO Chapter (Id, Name) VALUES (2, 'Two')",
                                               "INSERT INTO Objectives (Id, Name) VALUES (1, 'One')",
                                               "INSERT INTO Session (id) VALUES (1)",
                                               "INSERT INTO fact (id, fact_type) VALUES (1, '1')",
                                               "INSERT INTO fact (id, fact_type) VALUES (2, '5')",
                                               "INSERT INTO fact (id, fact_type) VALUES (3, '27')",
                                               "INSERT INTO objective_fact VALUES (1, 1, 1)",
                                               "INSERT INTO objective_fact VALUES (1, 2, 1)",
                                               "INSERT INTO objective_fact VALUES (2, 1, 2)",
                                               "INSERT INTO objective_fact VALUES (3, 1, 3)"}
                                 + questionsOfTests({{-2, 1}, {1, 2}});
        QVERIFY(world->openPackage(package("T1.ovp"), rows));
        DiagnosticRun run = makeRun();
        run.logPath = world->path("diagnostic.txt");
        run.run(false);

        // The C locale leaves out group separators by default. Resetting the number options turns
        // them on, giving the form 12,345 that the report is expected to use.
        QLocale grouped = QLocale::c();
        grouped.setNumberOptions(QLocale::DefaultNumberOptions);
        const QString size = grouped.toString(QFileInfo(package("T1.ovp")).size());
        // Makes sure the package has at least 1,000 bytes; below that no separator would appear
        // and the grouping would go untested.
        QVERIFY(size.contains(u','));
        const QString report = QStringLiteral("\r\nSize of ") + package("T1.ovp") + QStringLiteral("  ") + size
                               + QStringLiteral(" Bytes    \r\n"
                                                "Paper Code T1\r\n"
                                                "Paper Name     Test package\r\n"
                                                "Paper Version No  1.0.0.05\r\n"
                                                "Paper Total Time  90\r\n"
                                                "Paper Pass Score   700\r\n"
                                                "Paper Total Question  3\r\n"
                                                "Paper Total Test  2\r\n"
                                                "\r\nTotal Chapter     2"
                                                "\r\nTotal Objective     1"
                                                "\r\nTotal Test History     1"
                                                "\r\nQuestion Final Test    1"
                                                "\r\nQuestion Set A    2"
                                                "\r\nQuestion Total Records     3"
                                                "\r\nFact Total Records     2"
                                                "\r\nQuestion with image: 0"
                                                "\r\nQuestion in Quiz: 0"
                                                "\r\nQuestion both in Quiz and Predefined: 0");
        // After the row number come the Paper values up to 3 and 2, then 2 chapters, 1 objective
        // and 1 session, then 1 final test question and 2 of Set A. NA stands for sets without
        // questions, and the 3 and 2 after them are the question and fact totals.
        const QString summary = DiagnosticRun::headerLine()
                                + QStringLiteral("\r\n1\tT1\tTest package\t1.0.0.05\t90\t700\t3\t2\t2\t1\t1"
                                                 "\t1\t2\tNA\tNA\tNA\tNA\tNA\tNA\t3\t2\t0\t0\t0\t0\t0\t0\t0\t0\t0");
        QCOMPARE(shown, report + QStringLiteral("\r\n") + summary);
        QCOMPARE(run.summaryText, summary);

        const QStringList log = fixture::readText(run.logPath).split(QStringLiteral("\r\n"));
        // The first log line is the time of the run, which cannot be known beforehand, so it is
        // only parsed back with the default locale's short format. A missing line gives an empty
        // string, which does not parse and fails the check.
        QVERIFY(QDateTime::fromString(log.value(0), QLocale().dateTimeFormat(QLocale::ShortFormat)).isValid());
        // Joining the remaining lines undoes the split, so every line break after the time is
        // compared too.
        QCOMPARE(log.mid(1).join(QStringLiteral("\r\n")),
                 QStringLiteral("\r\n") + report + QStringLiteral("\r\n\r\n") + summary + QStringLiteral("\r\n"));
        QVERIFY(world->messages.isEmpty());
    }

    void headerTitles()
    {
        // Positions count from 0. The trailing spaces are part of the titles, and the last title
        // has none. A title lost or added in the middle shifts the ones checked after it.
        const QStringList titles = DiagnosticRun::headerLine().split(u'\t');
        QCOMPARE(titles.size(), 30);
        QCOMPARE(titles.first(), QStringLiteral("#"));
        QCOMPARE(titles.at(5), QStringLiteral("Pass Score "));
        QCOMPARE(titles.at(15), QStringLiteral("Set D "));
        QCOMPARE(titles.at(19), QStringLiteral("Set H "));
        QCOMPARE(titles.at(21), QStringLiteral("Total Notes "));
        QCOMPARE(titles.last(), QStringLiteral("Pop & Regular"));
    }

    void testCells_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cells");
        // Tests 1, 2 and 3 become Sets A, B and C. A set without questions gets no line in the
        // text but an NA cell, while the final test keeps its line with NA.
        QTest::newRow("tests 1 to 3") << questionsOfTests({{1, 2}, {2, 1}, {3, 1}})
                                      << "\r\nQuestion Final Test   NA\r\nQuestion Set A    2\r\nQuestion Set B    1"
                                         "\r\nQuestion Set C    1\r\nQuestion Total Records     4"
                                      << "\tNA\t2\t1\t1\tNA\tNA\tNA\tNA\tNA\t4";
        QTest::newRow("final test and tests 1 to 3")
            << questionsOfTests({{-2, 3}, {1, 2}, {2, 1}, {3, 1}})
            << "\r\nQuestion Final Test    3\r\nQuestion Set A    2\r\nQuestion Set B    1"
               "\r\nQuestion Set C    1\r\nQuestion Total Records     7"
            << "\t3\t2\t1\t1\tNA\tNA\tNA\tNA\t7";
        // The 5 questions of test 0 appear nowhere: the total is 30 + 20 = 50, not 55.
        QTest::newRow("questions of no test are not counted")
            << questionsOfTests({{0, 5}, {1, 30}, {2, 20}})
            << "\r\nQuestion Final Test   NA\r\nQuestion Set A    30\r\nQuestion Set B    20"
               "\r\nQuestion Total Records     50"
            << "\tNA\t30\t20\tNA\tNA\tNA\tNA\tNA\t50";
        // Of the negative numbers, -2 is the final test and -3 is left out, so the total is 1 + 1
        // = 2. Test 4 is Set D.
        QTest::newRow("other negative test numbers")
            << questionsOfTests({{-3, 2}, {-2, 1}, {4, 1}})
            << "\r\nQuestion Final Test    1\r\nQuestion Set D    1\r\nQuestion Total Records     2"
            << "\t1\t1\tNA\tNA\tNA\tNA\tNA\t2";
        // With no question at all even the Final Test line goes, and the total of 0 remains.
        QTest::newRow("no questions") << QStringList() << "\r\nQuestion Total Records     0"
                                      << "\tNA\tNA\tNA\tNA\tNA\tNA\tNA\tNA\t0";
    }

    void testCells()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, text);
        QFETCH(QString, cells);
        QVERIFY(world->openPackage(package("T1.ovp"), rows));
        // No output is set and run() is not called. gettestinfo() works on the package opened
        // above, returns its text and adds its cells to a summary that is still empty, so neither
        // header nor paper cells get in the way.
        DiagnosticRun run;
        QCOMPARE(run.gettestinfo(), text);
        QCOMPARE(run.summaryText, cells);
    }

    void packageWithoutPaperRow()
    {
        QVERIFY(world->openPackage(package("T1.ovp"), {"INSERT INTO Chapter (Id) VALUES (1)"}));
        DiagnosticRun run = makeRun();
        run.logPath = world->path("diagnostic.txt");
        run.run(false);
        QVERIFY(!shown.contains(QStringLiteral("Paper Code")));
        const QStringList summary = run.summaryText.split(QStringLiteral("\r\n"));
        QCOMPARE(summary.size(), 2);
        // Without a Paper row the row number and paper cells are missing altogether, so the row
        // begins with the tab before the chapter count: 1 chapter, 0 objectives, 0 sessions, NA
        // for the final test.
        QVERIFY2(summary.last().startsWith(QStringLiteral("\t1\t0\t0\tNA")), qPrintable(summary.last()));
    }

    void sizeWithThousandsSeparators()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString file = world->path("big.ovp");
        // Plain bytes and no database: getstat() needs just the file's size, and 1234567 is long
        // enough for two separators.
        fixture::writeBytes(file, QByteArray(1234567, 'x'));
        DiagnosticRun run;
        run.packagePath = file;
        const QString stat = run.getstat();
        // Put back before the comparison, because a failing QCOMPARE leaves the function and the
        // later tests would then run with German formats.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(stat, QStringLiteral("\r\nSize of ") + file + QStringLiteral("  1.234.567 Bytes    "));
    }

    void runsPileUp()
    {
        QVERIFY(world->openPackage(package("T1.ovp"), QStringList{kPaper} + plainQuestion()));
        DiagnosticRun run = makeRun();
        run.logPath = world->path("diagnostic.txt");
        run.run(false);
        const QString once = shown;
        const QString logOnce = fixture::readText(run.logPath);
        run.run(false);
        // The second run of the same object shows exactly the same text, so the summary starts
        // afresh with its header and row number 1 instead of growing.
        QCOMPARE(shown, once + once);
        const QString log = fixture::readText(run.logPath);
        // The log, by contrast, is appended to. The two entries may carry different times, so the
        // old content is checked as a prefix and the rest by counting.
        QVERIFY(log.startsWith(logOnce));
        QCOMPARE(log.count(DiagnosticRun::headerLine()), 2);
        QCOMPARE(log.count(QStringLiteral("Paper Code T1")), 2);
    }

    void logLiesNextToTheUserData()
    {
        QVERIFY(world->openPackage(package("T1.ovp"), QStringList{kPaper}));
        DiagnosticRun run = makeRun();
        // The path is already set before run() and comes from dataFolder(), so the world has to be
        // set up before the run is constructed.
        QCOMPARE(run.logPath, dataFolder() + QStringLiteral("/diagnostic.txt"));
        run.run(false);
        QVERIFY(!run.logFailed());
        QVERIFY(fixture::readText(run.logPath).contains(QStringLiteral("Paper Code T1")));
        QVERIFY(!QFile::exists(appPath() + QStringLiteral("/diagnostic.txt")));
        QVERIFY(!shown.contains(QStringLiteral("could not be written")));
    }

    void failedLogWriteIsReported_data()
    {
        QTest::addColumn<QString>("logName");
        QTest::newRow("missing folder") << "gone/diagnostic.txt";
        QTest::newRow("a folder") << "app";
        QTest::newRow("no data folder") << "";
    }

    void failedLogWriteIsReported()
    {
        QFETCH(QString, logName);
        // The empty name has to become an empty path; passing it to world->path() would not test a
        // run that has no log path.
        const QString logPath = logName.isEmpty() ? QString() : world->path(logName);
        QVERIFY(world->openPackage(package("T1.ovp"), QStringList{kPaper}));
        DiagnosticRun run = makeRun();
        run.logPath = logPath;
        run.run(false);
        QVERIFY(run.logFailed());
        // The window still shows everything, then what went wrong.
        QVERIFY(shown.contains(QStringLiteral("Paper Code T1")));
        // The notice comes last and shows the path with native separators. With an empty path
        // nothing follows the colon.
        QVERIFY(shown.endsWith(QStringLiteral("\r\nThe log file could not be written: ")
                               + QDir::toNativeSeparators(logPath) + QStringLiteral("\r\n")));
    }

    void allFilesInTheOrderOfTheirCodes()
    {
        QVERIFY(world->openPackage(package("OPEN.ovp"), {kPaper}));
        // Kept to compare the handle itself afterwards: the run has to put this very database
        // back, not open the file a second time.
        const dao::DatabasePtr open = gclsContentDB().dbsVastrum;
        // Registered in another order than that of the codes, so the sorted rows expected below
        // cannot come from the order of installing.
        for (const QString code : {"b1", "A2", "c3"}) {
            const QString folder = world->path(code);
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(world->buildPackage(folder + u'/' + code + ".ovp",
                                        {QStringLiteral("INSERT INTO Paper (id, paper_code) VALUES (1, '%1')").arg(code)}));
            world->install(code, folder + u'/' + code + ".ovp");
        }
        // An installed code without a file. It is passed over silently: no row, and no message
        // among those counted below.
        world->install("d4", QString());
        // This file exists but cannot be opened as a package, so it yields one message and no row,
        // and the run still finishes.
        fixture::writeText(world->path("e5.ovp"), QStringLiteral("not a package"));
        world->install("e5", world->path("e5.ovp"));

        DiagnosticRun run = makeRun();
        run.logPath = world->path("diagnostic.txt");
        run.run(true);

        QStringList rows = run.summaryText.split(QStringLiteral("\r\n"));
        QCOMPARE(rows.takeFirst(), DiagnosticRun::headerLine());
        QStringList numbersAndCodes;
        // Cells 0 and 1 of a row are its running number and the paper code.
        for (const QString &row : rows)
            numbersAndCodes << row.section(u'\t', 0, 1);
        QCOMPARE(numbersAndCodes, (QStringList{"1\tA2", "2\tb1", "3\tc3"}));
        QCOMPARE(world->messages.size(), 1);
        QCOMPARE(world->messages.first().text, QStringLiteral("unable to load paper code ") + world->path("e5.ovp"));
        QVERIFY(shown.contains(QStringLiteral("Size of ") + world->path("b1/b1.ovp")));

        // The open package is back and untouched.
        QCOMPARE(gclsContentDB().dbsVastrum, open);
        QCOMPARE(gclsPaper().Drillpack_FullPath, package("OPEN.ovp"));
        dao::RecordsetPtr rst;
        // A query through the restored handle shows that it is still usable, and T1 is the code
        // kPaper gave to OPEN.ovp.
        QCOMPARE(gclsContentDB().getData(QStringLiteral("SELECT paper_code FROM Paper"), rst), 1);
        QCOMPARE(rst->Fields(QStringLiteral("paper_code")).toString(), QStringLiteral("T1"));
    }

    void allFilesWithNothingInstalled()
    {
        // This package is open but not installed, so All Files does not report on it.
        QVERIFY(world->openPackage(package("OPEN.ovp"), {kPaper}));
        const dao::DatabasePtr open = gclsContentDB().dbsVastrum;
        DiagnosticRun run = makeRun();
        run.logPath = world->path("diagnostic.txt");
        run.run(true);
        const QStringList log = fixture::readText(run.logPath).split(QStringLiteral("\r\n"));
        // The header is written even without rows. The last empty string is what follows the
        // closing line break.
        QCOMPARE(log.mid(1), (QStringList{"", "", DiagnosticRun::headerLine(), ""}));
        QCOMPARE(shown, QStringLiteral("\r\n") + DiagnosticRun::headerLine());
        QCOMPARE(gclsContentDB().dbsVastrum, open);
    }

    void allFilesWithoutAnOpenPackage()
    {
        const QString file = world->path("A2.ovp");
        QVERIFY(world->buildPackage(file, {kPaper}));
        world->install("A2", file);
        DiagnosticRun run = makeRun();
        run.logPath = world->path("diagnostic.txt");
        run.run(true);
        // The code shown is the one in the package's Paper row, T1, not the A2 it was installed
        // under.
        QVERIFY(shown.contains(QStringLiteral("Paper Code T1")));
        // No database was open before the run, so none may be left open after it.
        QVERIFY(!gclsContentDB().dbsVastrum);
    }

    void noOpenPackage()
    {
        DiagnosticRun run = makeRun();
        run.logPath = world->path("diagnostic.txt");
        run.run(false);
        QCOMPARE(world->messages.size(), 1);
        // There is no path to name, so the message ends after its fixed text, and the summary
        // stays at the header.
        QCOMPARE(world->messages.first().text, QStringLiteral("unable to load paper code "));
        QCOMPARE(run.summaryText, DiagnosticRun::headerLine());
    }

    void packagesAreOpenedReadOnly_data()
    {
        QTest::addColumn<bool>("allFiles");
        QTest::newRow("open package") << false;
        QTest::newRow("all files") << true;
    }

    void packagesAreOpenedReadOnly()
    {
        QFETCH(bool, allFiles);
        const QString file = package("T1.ovp");
        fixture::writeText(world->packageFolder() + "exists.png", "x");
        QVERIFY(world->openPackage(file, QStringList{kPaper} + plainQuestion()));
        // Matters for the all files case, where the same file is both the open package and the one
        // installed.
        world->install("T1", file);
        // Taken after the package has been opened, so that whatever the opening itself does to the
        // folder is not blamed on the run.
        const QMap<QString, QByteArray> before = snapshot(world->packageFolder());

        QList<bool> readOnly;
        DiagnosticRun run;
        run.logPath = world->path("diagnostic.txt");
        run.output = [&readOnly](const QString &) {
            // Looks at the current database at the moment of the callback, since the run may put
            // another one back before it returns. No database counts as not read-only.
            const dao::DatabasePtr db = gclsContentDB().dbsVastrum;
            readOnly << (db && db->isReadOnly());
        };
        run.run(allFiles);
        // Each report is shown while its package is the examined one.
        QCOMPARE(readOnly.size(), 2);
        // Only the state at the first call is checked; which database is current at the second is
        // left open.
        QVERIFY(readOnly.first());
        QCOMPARE(snapshot(world->packageFolder()), before);
    }

    void demoPackageHasNoFault()
    {
        const QString demo =
            QDir(QStringLiteral(QM_PROGRAM_DIR)).absoluteFilePath(QStringLiteral("../NF110/NF110.ovp"));
        QVERIFY2(QFileInfo::exists(demo), qPrintable(demo));
        const QString folder = QFileInfo(demo).absolutePath();
        const QMap<QString, QByteArray> before = snapshot(folder);
        // The paths are set directly and nothing is opened through the world, so the run has to
        // open the package itself.
        gclsPaper().Drillpack_FullPath = demo;
        gclsPaper().Drillpack_Path = folder + u'/';
        DiagnosticRun run = makeRun();
        run.logPath = world->path("diagnostic.txt");
        run.run(false);
        QVERIFY(shown.contains(QStringLiteral("Paper Code NF110")));
        // Cuts off everything from the summary header on. The summary row matches none of the
        // count prefixes and would otherwise pass for a finding.
        const QStringList faults = faultsIn(shown.section(DiagnosticRun::headerLine(), 0, 0));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(world->messages.isEmpty());
        // The demo package lies outside the temporary world, so a change made by the run would
        // last beyond the test.
        QCOMPARE(snapshot(folder), before);
    }
};

// Creates a QCoreApplication without a GUI, which suffices because the output goes to a callback
// and the messages are collected by the world.
QTEST_GUILESS_MAIN(TestDiagnosticRun)
#include "tst_diagnosticrun.moc"
