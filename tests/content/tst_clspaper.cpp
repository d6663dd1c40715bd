// Opening a package and reading it into the open-package record: locating the
// file, the connect failure, the Paper row with its defaults, the counts and
// flags, the engine configuration, the theme, the catalogue and the version
// check.

#include "tst_clspaper_fixture.h"

#include "core/buildsettings.h"
#include "core/clsmessage.h"

#include <QFileInfo>
#include <QtTest>

namespace {

// Builds the insert for one Paper row. The values are SQL text for the nine columns in the order
// listed, so the caller quotes strings and can pass NULL.
QString paperRow(const QString &values)
{
    return QStringLiteral("INSERT INTO Paper (id, paper_code, Name, VersionNo, paper_key, Total_time, pass_score, "
                          "min_adaptive, eng_configuration) VALUES (%1);")
        .arg(values);
}

// Chapters, objectives, questions, case studies and notes chosen so that every
// count has rows that must be counted and rows that must not.
QStringList contentRows()
{
    // The rows refer to each other by id: chapters belong to paper 7, questions name an objective
    // in Q_type and a case study in caseid. Changing one row can shift several totals expected in
    // readsPackage.
    QStringList rows;
    rows << "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Basics', 1, 7), (2, 'Routing', 2, 7), "
            "(3, 'Empty chapter', 3, 7);"
         << "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (11, 'O11', 1, 1), (12, 'O12', 2, 1), "
            "(21, 'O21', 1, 2);"
         // Id, objective, testno, level, demo, case study
         << "INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid) VALUES "
            "(101, 11, 1, 1, 1, 0), (102, 11, 1, 1, 0, 1), (103, 12, 2, 1, 3, 2), (104, 12, 2, 11, 0, 0), "
            "(105, 21, 5, 1, 0, 3), (106, 21, -2, 1, 0, 0), (107, 21, 0, 10, 1, 0), (108, 21, -5, 1, 1, 0), "
            "(109, 11, NULL, 12, 0, 0), (110, 21, -2, 1, 4, 0);"
         << "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (10101, 101, 'Yes', 1), (10102, 101, 'No', 0);"
         << "INSERT INTO casestudy (id, casetitle, casetype) VALUES (1, 'Case One', NULL), (2, 'Case Two', 95), "
            "(3, 'Case Three', 84), (4, 'Unused', 0);";
    // Ten linked study notes of type 1..3 at most; the tests drop links to get nine.
    QString facts = "INSERT INTO fact (id, fact, fact_type, noshow) VALUES ";
    // The type is 1 + i % 3, which stays within 1 to 3: note 1 gets type 2, note 2 type 3 and note
    // 3 type 1. The first arg call fills both places of %1.
    for (int i = 1; i <= 8; ++i)
        facts += QStringLiteral("(%1, 'Note %1', '%2', 0), ").arg(i).arg(1 + i % 3);
    // The noshow column takes three forms: NULL and 0 for a visible note, -1 for a hidden one.
    // Notes 10 and 18 are hidden, and 11 is visible but gets no link below.
    facts += "(9, 'How to', '7', NULL), (10, 'Hidden tip', '9', -1), (11, 'Unlinked article', '8', 0), "
             "(12, 'Tip', '27', 0), (13, 'Glossary', '10', 0), (14, 'Key term', '46', 0), "
             "(15, 'More', '47', 0), (16, 'Lab', '11', 0), (17, 'Link', '12', 0), (18, 'Hidden how to', '7', -1), "
             "(19, 'Video', '45', 0);";
    rows << facts;
    QString links = "INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES ";
    // Links notes 1 to 10 to objective 11, using the note's id as its place in the order.
    for (int i = 1; i <= 10; ++i)
        links += QStringLiteral("(%1, 11, %1), ").arg(i);
    // Note 12 is linked to two objectives, which separates totals that count links from those that
    // count notes. Note 11 is skipped, so the package has an article that no objective uses.
    links += "(12, 11, 12), (12, 21, 1), (13, 21, 2), (14, 21, 3), (15, 21, 4), (16, 21, 5), (17, 21, 6), "
             "(18, 21, 7), (19, 21, 8);";
    rows << links;
    return rows;
}

// The entry for OWN holds deliberately wrong values. If a package with its own catalogue were
// looked up here instead, the test would see "Wrong Board".
const char *kWhatsNew = R"(<Information><Drillpacks>
<Drillpack Code="XYZ" Vendor="General Board" TestCode="GB-1"/>
<Drillpack Code="OWN" Vendor="Wrong Board" TestCode="WRONG"/>
</Drillpacks></Information>)";

// The catalogue that package OWN names in its configuration, with the values that must win.
const char *kOwnCatalogue = R"(<Information><Drillpacks>
<Drillpack Code="OWN" Vendor="Own Board" TestCode="OWN-7"/>
</Drillpacks></Information>)";

} // namespace

// Tests gclsPaper(), the one record of the open package, from locating a file to reading it and
// checking its version. PaperWorld supplies the folders, registry and databases and records
// messages, menu resets and catalogue refreshes, which the tests count. The pristine package is
// built once; init copies it, opens a user database with one session and clears the records, so
// each test may change its package. The usual path is setpath, then connectdrillpack, which reads
// the file; getPaper alone reads the open package again.
class tst_clsPaper : public QObject {
    Q_OBJECT

    PaperWorld world;
    // Built once in initTestCase and only copied after that, so it must not be opened by a test
    // that writes to its package.
    QString pristinePackage;
    QString mainPackage; // a fresh copy for each test, which may change it

    // setpath comes first because it stores the location that connectdrillpack then opens. Returns
    // whether the package was opened and accepted.
    bool openPackage(const QString &file)
    {
        gclsPaper().setpath(file);
        return gclsPaper().connectdrillpack(true);
    }
    // Rewrites the open package's Paper row and reads the package again.
    void rereadWith(const QString &config, const QString &key)
    {
        // A failing check here is recorded but returns only from this helper; the calling test
        // goes on.
        QVERIFY(gclsContentDB().dbsVastrum);
        // The two texts are bound as parameters, so a configuration full of quotes needs no
        // escaping.
        QVERIFY(gclsContentDB().dbsVastrum->Execute("UPDATE Paper SET eng_configuration = ?, paper_key = ?",
                                                    {config, key})
                >= 0);
        QVERIFY(gclsPaper().getPaper());
    }

private slots:
    void initTestCase()
    {
        // The package and the two catalogues written here are used by all the tests, so they have
        // to survive the tearDown that cleanup calls after each one.
        QVERIFY(world.setUp());
        // The configuration mixes an unquoted and a quoted value, and the name contains "(TM)",
        // which the caption must drop.
        pristinePackage = world.buildPackage(
            "pristine.ovp", QStringList{paperRow("7, 'XYZ', 'Exam(TM) Guide', '1.0.05', 'key', 90, 750, 30, "
                                            "'<cfg discuss=1 guarantee=\"0\" brand=\"Acme Learning\" />'")}
                           + contentRows());
        world.writeDataFile("whatsnew.xml", kWhatsNew);
        world.writeDataFile("owncat.xml", kOwnCatalogue);
    }

    void init()
    {
        QVERIFY(world.setUp());
        mainPackage = world.path("XYZ.ovp");
        // QFile::copy does not overwrite, so the copy left by the test before has to go first.
        QFile::remove(mainPackage);
        QVERIFY(QFile::copy(pristinePackage, mainPackage));
        // The session belongs to paper 7, the id in the pristine package, and so gives that
        // package a history.
        QVERIFY(world.openUserDatabase({"INSERT INTO Session (id, paper_id, test_type, marks, total_ques, "
                                        "Passing_score, Date) VALUES (1, 7, 1, 40, 50, 700, '2024-01-01 10:00:00');"}));
        // Reads the general catalogue again, since a test may have left another one loaded. The
        // records are cleared last, so that nothing done in this setup is counted.
        gclsWhatsNewXML().openxml("whatsnew", dataFolder());
        world.clearRecords();
    }

    void cleanup() { world.tearDown(); }

    void setpath_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("registryPath"); // stored for code ABC
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fullPath");

        // A path is taken from the current folder (a drive letter means nothing here).
        const QString here = QDir::currentPath() + QLatin1Char('/');
        // The drive letter is treated as a folder name: "C:\Exams\ABC.ovp" ends up as
        // C:/Exams/ABC.ovp below the current folder, with the quotes gone and the slashes turned.
        QTest::newRow("quoted windows path") << "\"C:\\Exams\\ABC.ovp\""
                                             << ""
                                             << "ABC" << here + "C:/Exams/" << here + "C:/Exams/ABC.ovp";
        QTest::newRow("path") << "/opt/exams/ABC.ovp" << "" << "ABC" << "/opt/exams/" << "/opt/exams/ABC.ovp";
        QTest::newRow("relative backslash path") << "Exams\\ABC.ovp"
                                                 << ""
                                                 << "ABC" << here + "Exams/" << here + "Exams/ABC.ovp";
        QTest::newRow("relative path up")
            << "../exams/./ABC.ovp"
            << ""
            << "ABC" << QDir::cleanPath(here + "../exams") + "/" << QDir::cleanPath(here + "../exams/ABC.ovp");
        // Only the last extension is cut off, so "A.B.ovp" gives the code "A.B". Single quotes are
        // stripped like double ones.
        QTest::newRow("name with two dots") << "'/x/A.B.ovp'" << "" << "A.B" << "/x/" << "/x/A.B.ovp";
        // A bare name that has no registry key is kept as the code, with folder and path left
        // empty.
        QTest::newRow("quoted code, no key") << "'ABC'" << "" << "ABC" << "" << "";
        QTest::newRow("code in registry") << "ABC" << "/packs/ABC/ABC.ovp" << "ABC" << "/packs/ABC/" << "/packs/ABC/ABC.ovp";
        // One quote is removed at each end even though the two differ.
        QTest::newRow("ends need not match") << "\"ABC'" << "/packs/ABC/ABC.ovp" << "ABC" << "/packs/ABC/" << "/packs/ABC/ABC.ovp";
        // Of two quotes at each end only the outer pair is removed. The remaining 'ABC' with its
        // quotes is then the code, and no package of that name is known.
        QTest::newRow("only one quote goes") << "''ABC''" << "" << "'ABC'" << "" << "";
    }

    void setpath()
    {
        QFETCH(QString, args);
        QFETCH(QString, registryPath);
        QFETCH(QString, code);
        QFETCH(QString, folder);
        QFETCH(QString, fullPath);
        // The path must be stored before setpath is called, as setpath looks it up by code.
        if (!registryPath.isEmpty())
            QVERIFY(gclsRegistry().SaveRegSetting("Software", "Orvanta/Database/ABC", "path", registryPath));
        clsPaper &p = gclsPaper();
        // The value returned is the same full path that is stored in the record.
        QCOMPARE(p.setpath(args), fullPath);
        QCOMPARE(p.Drillpack_Code, code);
        QCOMPARE(p.Drillpack_Path, folder);
        QCOMPARE(p.Drillpack_FullPath, fullPath);
    }

    // A name without a folder is a file of the current folder when one is
    // there (a package started from its own folder), else a package code.
    void setpathNameInTheCurrentFolder_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("file"); // relative to the current folder; empty: none found

        // The file exists in the current folder, so the name is taken as a path and its extension
        // is cut from the code.
        QTest::newRow("file name") << "ABC.ovp" << "ABC" << "ABC.ovp";
        QTest::newRow("quoted file name") << "\"ABC.ovp\"" << "ABC" << "ABC.ovp";
        QTest::newRow("file without extension") << "PLAIN" << "PLAIN" << "PLAIN";
        // Without such a file the whole text is taken as a code, extension included.
        QTest::newRow("no such file, no key") << "NOPE.ovp" << "NOPE.ovp" << "";
        // A folder called DIR exists there, but only a file counts, so the name is treated as a
        // code.
        QTest::newRow("code of a folder here") << "DIR" << "DIR" << "";
        // The registry path is returned as stored.
        QTest::newRow("installed code, no file") << "XYZ" << "XYZ" << "/packs/XYZ.ovp";
        // The package list counts a package in its folder beside the program's.
        QTest::newRow("code of a package beside the program") << "QRS" << "QRS" << "../QRS/QRS.ovp";
    }
    void setpathNameInTheCurrentFolder()
    {
        QFETCH(QString, args);
        QFETCH(QString, code);
        QFETCH(QString, file);
        // Restores the current folder when the test returns, also when a failed check leaves it
        // early. It must be created before setCurrent, because it notes the old folder on
        // construction.
        struct CurrentFolder {
            const QString before = QDir::currentPath();
            ~CurrentFolder() { QDir::setCurrent(before); }
        } keep;
        const QString here = world.path("here");
        QVERIFY(QDir().mkpath(here + "/DIR"));
        QVERIFY(QDir::setCurrent(here));
        fixture::writeBytes(here + "/ABC.ovp", "x");
        fixture::writeBytes(here + "/PLAIN", "x");
        QVERIFY(QDir().mkpath(world.path("QRS")));
        fixture::writeBytes(world.path("QRS/QRS.ovp"), "x");
        QVERIFY(gclsRegistry().SaveRegSetting("Software", "Orvanta/Database/XYZ", "path", "/packs/XYZ.ovp"));

        clsPaper &p = gclsPaper();
        // An empty or absolute expectation is used as it stands. Others are resolved from the
        // "here" folder, so "../QRS/QRS.ovp" becomes QRS/QRS.ovp in the test's own folder.
        const QString expected =
            file.isEmpty() || QDir::isAbsolutePath(file) ? file : QDir::cleanPath(here + "/" + file);
        QCOMPARE(p.setpath(args), expected);
        QCOMPARE(p.Drillpack_Code, code);
        QCOMPARE(p.Drillpack_FullPath, expected);
    }

    // The package read last is found again the way it was opened: by its
    // code when that finds its file, else by the file it came from.
    void lastPackageReopensAsItWasOpened_data()
    {
        // The word "same" stands for mainPackage, because init, which sets that path, runs after
        // the data function.
        QTest::addColumn<QString>("installed"); // the code's installed file: "" none, "same", or another
        QTest::addColumn<bool>("fileGone");
        QTest::addColumn<QString>("reopens"); // "code" or "path"

        QTest::newRow("opened by path, not installed") << "" << false << "path";
        QTest::newRow("opened from where it is installed") << "same" << false << "code";
        // The code would lead to a different file than the one that was open, so the path is
        // remembered instead.
        QTest::newRow("installed elsewhere, opened from another file") << "/packs/XYZ.ovp" << false << "path";
        // Neither the code nor the path finds a file now, and the code is what remains.
        QTest::newRow("the file it came from is gone") << "" << true << "code";
    }
    void lastPackageReopensAsItWasOpened()
    {
        QFETCH(QString, installed);
        QFETCH(bool, fileGone);
        QFETCH(QString, reopens);
        if (!installed.isEmpty())
            QVERIFY(gclsRegistry().SaveRegSetting("Software", "Orvanta/Database/XYZ", "path",
                                                  installed == "same" ? mainPackage : installed));
        // Opening the package is what stores the code and path that lastPackage reads later.
        QVERIFY(openPackage(mainPackage));
        // The database is closed before its file is removed, as an open file cannot be deleted on
        // every platform.
        gclsContentDB().CloseDatabase();
        if (fileGone)
            QVERIFY(QFile::remove(mainPackage));
        QCOMPARE(clsPaper::lastPackage(), reopens == "path" ? mainPackage : QString("XYZ"));
    }

    void lastPackageNeedsACode_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reopens");
        QTest::newRow("nothing remembered") << "" << "" << "";
        QTest::newRow("code only") << "XYZ" << "" << "XYZ";
        // A remembered code has to be a plain name. One that contains a path is refused, and the
        // row after next shows that a valid file beside it does not help.
        QTest::newRow("a path as the code") << "/tmp/XYZ.ovp" << "" << "";
        QTest::newRow("a file but no code") << "" << "FILE" << "";
        QTest::newRow("a file but a path as the code") << "../x" << "FILE" << "";
        // The stored path counts only when it is absolute; otherwise the code is used.
        QTest::newRow("a file that is not absolute") << "XYZ" << "XYZ.ovp" << "XYZ";
    }
    void lastPackageNeedsACode()
    {
        QFETCH(QString, paper);
        QFETCH(QString, path);
        QFETCH(QString, reopens);
        // "FILE" in the data stands for the package copy, whose path is set in init.
        if (path == "FILE")
            path = mainPackage;
        QVERIFY(gclsRegistry().SaveRegSetting("Software", "Orvanta/Lastpaper", "paper", paper));
        QVERIFY(gclsRegistry().SaveRegSetting("Software", "Orvanta/Lastpaper", "path", path));
        QCOMPARE(clsPaper::lastPackage(), reopens);
    }

    void setpathEmptyClearsOnlyFullPath()
    {
        clsPaper &p = gclsPaper();
        p.setpath("/opt/exams/ABC.ovp");
        // An empty argument clears the full path alone. Code and folder keep the values of the
        // call before, so they do not tell whether a file is set.
        QCOMPARE(p.setpath(QString()), QString());
        QCOMPARE(p.Drillpack_FullPath, QString());
        QCOMPARE(p.Drillpack_Code, QString("ABC"));
        QCOMPARE(p.Drillpack_Path, QString("/opt/exams/"));
    }

    void connectFailureKeepsPreviousPackage()
    {
        // A package is opened first, so that there are values a failed connection could damage.
        // Clearing the records then leaves only what the failure itself causes.
        QVERIFY(openPackage(mainPackage));
        world.clearRecords();
        const QString missing = world.path("missing/NOPE.ovp");
        // setpath accepts a path to a file that does not exist; the failure shows only when
        // connecting.
        QCOMPARE(gclsPaper().setpath(missing), missing);
        QVERIFY(!gclsPaper().connectdrillpack(false));
        QCOMPARE(gclsPaper().isConnected, false);
        QCOMPARE(world.messages.size(), 1);
        QVERIFY(world.messages[0].text.startsWith("Unable to connect to the Drillpack " + missing));
        // Nothing was read or reset: the previous package's values stay.
        QCOMPARE(gclsPaper().PaperName, QString("Exam(TM) Guide"));
        // The code was already changed by setpath, which takes it from the file name, while the
        // name above still belongs to the previous package.
        QCOMPARE(gclsPaper().Drillpack_Code, QString("NOPE"));
        QCOMPARE(world.resetMenusCalls, 0);
    }

    void readsPackage()
    {
        QVERIFY(openPackage(mainPackage));
        const clsPaper &p = gclsPaper();
        QVERIFY(p.isConnected);
        QCOMPARE(p.Drillpack_Code, QString("XYZ"));
        QCOMPARE(p.Drillpack_FullPath, mainPackage);
        QCOMPARE(p.PaperName, QString("Exam(TM) Guide"));
        // The caption is made from the code and the name, starts with a blank and drops "(TM)",
        // while PaperName keeps it.
        QCOMPARE(p.caption, QString(" XYZ: Exam Guide"));
        QCOMPARE(p.VersionNo, QString("1.0.05"));
        QCOMPARE(p.paperID, 7);
        QCOMPARE(p.totalTime, qint16(90));
        QCOMPARE(p.passScore, qint16(750));
        QCOMPARE(p.minAdaptive, qint16(30));

        // All ten questions count, whatever their test number, NULL included.
        QCOMPARE(p.totalQuestion, qint16(10));
        QCOMPARE(p.totalChapter, qint16(3));
        // Test numbers 1, 2 and 5: three tests, the third being test number 3.
        QCOMPARE(p.totalTest, qint16(3));
        // Questions 101 and 102 make up test 1, and 103 and 104 test 2. The third test gives 0,
        // because its only question has test number 5, not 3.
        QCOMPARE(p.gettestq(1), qint16(2));
        QCOMPARE(p.gettestq(2), qint16(2));
        QCOMPARE(p.gettestq(3), qint16(0));
        // Numbers outside the range of tests give 0 rather than reading past the stored counts.
        QCOMPARE(p.gettestq(21), qint16(0));
        QCOMPARE(p.gettestq(-1), qint16(0));
        // The last letter is the one at the place of totalTest: three tests end at C.
        QCOMPARE(p.totalteststr, QString(" [A - C]"));
        QCOMPARE(p.TotalQuiz, qint16(2));
        QVERIFY(p.haveQuiz);
        QCOMPARE(p.totalFinalTest, qint16(2));
        QVERIFY(p.haveFinalTest);
        QCOMPARE(p.demoQuestion, qint16(2));
        QVERIFY(p.havehistory);
        // Case Two is of kind 95, Unused has no question.
        QCOMPARE(p.totalCaseStudy, qint16(2));
        QVERIFY(p.havecasestudy);
        // Notes 1-8, the how-tos and tips (hidden ones too), the tip linked twice once.
        QCOMPARE(p.totalStudyNotes, qint16(12));
        QVERIFY(p.haveStudynote);
        // Only note 9 counts. The hidden how-to 18 is part of totalStudyNotes but not of this
        // total.
        QCOMPARE(p.totalHowTos, qint16(1));
        // This total counts links: the visible tip 12 hangs on two objectives and gives 2, while
        // the hidden tip 10 gives none.
        QCOMPARE(p.totalStudyTips, qint16(2));
        // The one article in the package has no link to an objective.
        QCOMPARE(p.totalArticles, qint16(0));
        QVERIFY(p.haveArticles);
        QCOMPARE(p.totalGlossary, qint16(1));
        QCOMPARE(p.totalKeyTerms, qint16(1));
        QCOMPARE(p.totalAdditionalLearning, qint16(1));
        QCOMPARE(p.totalHandsOn, qint16(1));
        QCOMPARE(p.totalOnlineRef, qint16(1));
        QCOMPARE(p.totalVideos, qint16(0));
        QCOMPARE(p.totalStudyGuide, qint16(0));
        QVERIFY(!p.haveStudyGuide);

        // This and the next two values come from the configuration of the pristine package:
        // discuss=1, guarantee="0" and the brand.
        QVERIFY(p.allowDiscussion);
        QVERIFY(!p.haveGuarantee);
        QCOMPARE(p.brand, QString("Acme Learning"));
        QCOMPARE(p.brand_url, buildsettings::makerURL());
        // Vendor and test code are not in the package. They are looked up in the catalogue by the
        // code XYZ.
        QCOMPARE(p.vendor, QString("General Board"));
        QCOMPARE(p.testCode, QString("GB-1"));
        QCOMPARE(p.catalog, QString("whatsnew"));

        // A successful read also stores the code as the package to reopen at the next start.
        QCOMPARE(gclsRegistry().GetRegSetting("Software", "Orvanta/Lastpaper", "paper"), QString("XYZ"));
        QCOMPARE(world.resetMenusCalls, 1);
        QCOMPARE(world.webMenuCaptions, QStringList{"Acme Learning on the &Web"});
        QCOMPARE(world.refreshCatalogCalls, 0);
        QVERIFY(world.messages.isEmpty()); // revision 05 against engine 5

        // What the rest of the program is told about the open package must agree with the record.
        const PackageFacts facts = hooks::currentPackage();
        QCOMPARE(facts.Drillpack_Code, QString("XYZ"));
        QCOMPARE(facts.totalTest, 3);
        QCOMPARE(facts.testCode, QString("GB-1"));
    }

    void codeComesFromPaperRowAndHistoryFromItsId()
    {
        // The file is called "renamed" and its row says ABC, so the code must change from the
        // file's name to the row's once the package is read.
        const QString file = world.buildPackage(
            "renamed.ovp", {paperRow("8, 'ABC', 'Other', '1.0.05', '', 60, 600, 25, NULL")});
        QVERIFY(openPackage(file));
        QCOMPARE(gclsPaper().Drillpack_Code, QString("ABC"));
        QVERIFY(!gclsPaper().havehistory); // the only session belongs to package 7
        // With no tests the last letter is the character before A, which is "@".
        QCOMPARE(gclsPaper().totalteststr, QString(" [A - @]"));
        QCOMPARE(gclsPaper().totalTest, qint16(0));
        QVERIFY(!gclsPaper().haveQuiz);
        // The configuration is NULL here, so the brand falls back to the maker's name.
        QCOMPARE(gclsPaper().brand, buildsettings::makerName());
    }

    void paperDefaults_data()
    {
        QTest::addColumn<QString>("totalTime");
        QTest::addColumn<QString>("passScore");
        QTest::addColumn<QString>("minAdaptive");
        QTest::addColumn<int>("expectedTime");
        QTest::addColumn<int>("expectedPass");
        QTest::addColumn<int>("expectedAdaptive");
        QTest::newRow("zero") << "0" << "0" << "0" << 120 << 700 << 25;
        // The limit lies between this row and the one for six: 5 is replaced by the default, 6 is
        // kept.
        QTest::newRow("five") << "5" << "5" << "5" << 120 << 700 << 25;
        QTest::newRow("null") << "NULL" << "NULL" << "NULL" << 120 << 700 << 25;
        QTest::newRow("six") << "6" << "6" << "6" << 6 << 6 << 6;
        // 40000 and 700000 are above the largest 16-bit value, 32767, and -40000 is below the
        // smallest, -32768. They give the defaults instead of wrapping round.
        QTest::newRow("out of 16-bit range") << "40000" << "-40000" << "700000" << 120 << 700 << 25;
    }

    void paperDefaults()
    {
        QFETCH(QString, totalTime);
        QFETCH(QString, passScore);
        QFETCH(QString, minAdaptive);
        QVERIFY(openPackage(mainPackage));
        // The values go into the statement as text, so that the word NULL becomes an SQL NULL and
        // not a string.
        QVERIFY(gclsContentDB().dbsVastrum->Execute(
                    QString("UPDATE Paper SET Total_time = %1, pass_score = %2, min_adaptive = %3")
                        .arg(totalTime, passScore, minAdaptive))
                >= 0);
        QVERIFY(gclsPaper().getPaper());
        // QTEST fetches the expected value by column name, which is why these three columns have
        // no QFETCH.
        QTEST(int(gclsPaper().totalTime), "expectedTime");
        QTEST(int(gclsPaper().passScore), "expectedPass");
        QTEST(int(gclsPaper().minAdaptive), "expectedAdaptive");
    }

    void emptyPaperTableLeavesRecordReset()
    {
        // Opens a full package first. Otherwise it would not be visible which values the reset
        // clears and which it keeps.
        QVERIFY(openPackage(mainPackage));
        const QString file = world.buildPackage("EMPTY.ovp", {});
        world.clearRecords();
        // The file opens as a database, but it has no Paper row and is refused.
        QVERIFY(!openPackage(file));
        const clsPaper &p = gclsPaper();
        QVERIFY(!p.isConnected);
        // No package, no package caption: never a bare " : ".
        QCOMPARE(p.caption, QString("Quizmill"));
        QCOMPARE(p.Drillpack_Code, QString());
        QCOMPARE(p.totalQuestion, qint16(0));
        // The reset sets this flag to true, unlike the initial state checked in
        // freshRecordIsEmpty.
        QVERIFY(p.haveGuarantee);
        // Kept by the reset: the previous package's values stay until a read sets them.
        QCOMPARE(p.totalChapter, qint16(3));
        QCOMPARE(world.resetMenusCalls, 1);
        QCOMPARE(world.messages.size(), 1); // the refusal; no version check without a code
    }

    void badFiles_data()
    {
        QTest::addColumn<QString>("file");     // "random", "empty", "no tables" or "package"
        QTest::addColumn<QStringList>("rows"); // of a package built from the schema
        QTest::addColumn<QString>("code");     // the code it opens with
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message"); // what the one message says; empty: none
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("read");     // a refused file got as far as its Paper table
        QTest::addColumn<bool>("testable"); // the record has questions to test

        // The code is quoted here, with single quotes doubled. The version is inserted as raw SQL,
        // so a caller passes its own quotes or NULL.
        auto paper = [](const QString &code, const QString &version = QStringLiteral("'1.0.05'")) {
            return paperRow(QStringLiteral("9, '%1', 'Other', %2, '', 0, 0, 0, NULL")
                                .arg(QString(code).replace("'", "''"), version));
        };
        // One question with one answer is the least a package needs to be testable. Rows leave out
        // one or the other to get the two "no test" messages.
        const QString question = "INSERT INTO Question (Id, Q_type, testno) VALUES (1, 11, 1);";
        const QString answer = "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101, 1, 'Yes', 1);";

        const QString notAFile = QStringLiteral("The file is not a Drillpack.");
        const QString notAPackage = QStringLiteral("is not a Drillpack");
        const QString badCode = QStringLiteral("its Drillpack code is not a plain name");
        const QString noVersion = QStringLiteral("Drillpack AB1 has no version number");
        const QString noQuestions = QStringLiteral("holds no questions, so no test can be taken from it");
        const QString noAnswers = QStringLiteral("have no answer options, so no test can be taken from it");
        const QStringList none;

        // A file that does not open leaves the record of the package before it.
        QTest::newRow("random bytes") << "random" << none << "" << false << notAFile << 0 << false << true;
        QTest::newRow("empty file") << "empty" << none << "" << false << "The file is empty: it is not a Drillpack."
                                    << 0 << false << true;
        // From here on the file does open as a database and is refused on its contents. That
        // resets the record, so unlike the two rows above nothing of the previous package can be
        // tested.
        QTest::newRow("no Paper table") << "no tables" << none << "" << false << notAPackage << 16 << true << false;
        QTest::newRow("no Paper row") << "package" << none << "" << false << notAPackage << 16 << true << false;
        // Each of these codes would be able to lead out of a folder or break a line if it were
        // used in a path or a message.
        const QList<QPair<const char *, QString>> badCodes = {
            {"code climbing out", "../../x"},      {"code with a slash", "a/b"},
            {"code with a backslash", "..\\x"},    {"code with a drive", "C:x"},
            {"code with two dots inside", "a..b"}, {"code of two dots", ".."},
            {"code with a line break", "AB\nC"}};
        for (const auto &[name, bad] : badCodes)
            QTest::newRow(name) << "package" << QStringList{paper(bad), question, answer} << "" << false << badCode
                                << 16 << true << false;
        // Dash, underscore and a single dot inside are allowed in a code.
        QTest::newRow("plain code") << "package" << QStringList{paper("NF-110_b.2"), question, answer} << "NF-110_b.2"
                                    << true << "" << 0 << true << true;
        // An empty code is accepted without a message, unlike a malformed one.
        QTest::newRow("no code") << "package" << QStringList{paper(""), question, answer} << "" << true << "" << 0
                                 << true << true;
        // Still a package to practise with, but one whose revision cannot be checked.
        QTest::newRow("no version") << "package" << QStringList{paper("AB1", "NULL"), question, answer} << "AB1" << true
                                    << noVersion << 16 << true << true;
        QTest::newRow("empty version") << "package" << QStringList{paper("AB1", "' '"), question, answer} << "AB1"
                                       << true << noVersion << 16 << true << true;
        // Open for its notes, with nothing to test.
        QTest::newRow("no Question table") << "package" << QStringList{paper("AB1"), "DROP TABLE Question;", answer}
                                           << "AB1" << true << noQuestions << 16 << true << false;
        QTest::newRow("no Answer table") << "package" << QStringList{paper("AB1"), question, "DROP TABLE Answer;"}
                                         << "AB1" << true << noAnswers << 16 << true << false;
        QTest::newRow("no questions") << "package" << QStringList{paper("AB1"), answer} << "AB1" << true << noQuestions
                                      << 16 << true << false;
        QTest::newRow("questions without answers")
            << "package" << QStringList{paper("AB1"), question} << "AB1" << true << noAnswers << 16 << true << false;
    }
    void badFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, rows);
        QFETCH(QString, code);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(bool, read);
        QFETCH(bool, testable);
        // A good package is open before the bad one, so anything wrongly kept or wrongly lost can
        // be seen.
        QVERIFY(openPackage(mainPackage));
        QVERIFY(gclsPaper().haveQuestions);
        const QString caption = gclsPaper().caption;
        world.clearRecords();

        // Gives every data row a file name of its own, so a row never writes over the file an
        // earlier one opened.
        static int n = 0;
        const QString path = world.path(QStringLiteral("bad%1.ovp").arg(++n));
        QString error;
        QVERIFY2(fixture::buildOddPackage(path, file, rows, &error), qPrintable(error));

        const bool opened = openPackage(path);
        const clsPaper &p = gclsPaper();
        QCOMPARE(opened, opens);
        QCOMPARE(p.isConnected, opened);
        // For a file that did not open, true is expected: the flag still belongs to the package
        // before it.
        QCOMPARE(p.haveQuestions, testable);
        const QString lastPaper = gclsRegistry().GetRegSetting("Software", "Orvanta/Lastpaper", "paper");
        if (message.isEmpty()) {
            QVERIFY2(world.messages.isEmpty(), qPrintable(world.messages.value(0).text));
        } else {
            // Exactly one message must appear; a refusal must not be followed by a second warning
            // about the version.
            QCOMPARE(world.messages.size(), 1);
            QVERIFY2(world.messages[0].text.contains(message), qPrintable(world.messages[0].text));
            QCOMPARE(world.messages[0].style, style);
        }
        if (opened) {
            QCOMPARE(p.Drillpack_Code, code);
            QCOMPARE(lastPaper, code);
            QCOMPARE(world.resetMenusCalls, 1);
            // The checks below are for refused files only. There, messages has an entry, because
            // each refused row expects a message.
            return;
        }
        // The message shows the path with the separators of the platform, so the expected text is
        // converted as well.
        QVERIFY(world.messages[0].text.contains(QDir::toNativeSeparators(path)));
        // Nothing of it is taken: not its code, not as the next start's package.
        QCOMPARE(lastPaper, QString("XYZ"));
        if (read) {
            QCOMPARE(p.Drillpack_Code, QString());
            QCOMPARE(p.caption, QString("Quizmill"));
            QCOMPARE(world.resetMenusCalls, 1);
        } else {
            // A file that did not open leaves the record and the menus as they were.
            QCOMPARE(p.caption, caption);
            QCOMPARE(world.resetMenusCalls, 0);
        }
    }

    void studyNoteThreshold()
    {
        QVERIFY(openPackage(mainPackage));
        // Execute returns the number of rows changed. Notes 1 and 2 have one link each, so the
        // total falls from 12 to 10, which is still enough.
        QVERIFY(gclsContentDB().dbsVastrum->Execute("DELETE FROM objective_fact WHERE fact_id in (1, 2)") == 2);
        QVERIFY(gclsPaper().getPaper());
        QCOMPARE(gclsPaper().totalStudyNotes, qint16(10));
        QVERIFY(gclsPaper().haveStudynote);
        // One note fewer gives 9, and the flag goes off: ten notes are the least that count.
        QVERIFY(gclsContentDB().dbsVastrum->Execute("DELETE FROM objective_fact WHERE fact_id = 3") == 1);
        QVERIFY(gclsPaper().getPaper());
        QCOMPARE(gclsPaper().totalStudyNotes, qint16(9));
        QVERIFY(!gclsPaper().haveStudynote);
    }

    void engineConfiguration_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("expected");
        const QString maker = buildsettings::makerName();
        // What the record holds when the configuration is missing or cannot be parsed. The rows
        // that "do not parse" expect all of it, so one bad attribute discards the good ones too.
        const QVariantMap defaults{{"skin", "default"}, {"buy_url", ""}, {"testQuestion", 50},
                                   {"allowDiscussion", false}, {"haveGuarantee", true}, {"showadaptive", true},
                                   {"brand", maker}, {"catalog", "whatsnew"}, {"more", ""}, {"isPreRelease", false}};

        QTest::newRow("empty") << "" << "" << defaults;
        // An unquoted 1 followed by a blank is put in quotes before parsing. In the next row it is
        // followed by "/>" instead, stays unquoted and makes the text invalid XML.
        QTest::newRow("unquoted 1 then quoted 0")
            << "<cfg discuss=1 guarantee=\"0\" />" << ""
            << QVariantMap{{"allowDiscussion", true}, {"haveGuarantee", false}};
        QTest::newRow("unquoted value last does not parse")
            << "<cfg guarantee=\"0\" discuss=1/>" << "" << defaults;
        // Attribute names are matched without regard to case, as BRAND and Brand_Url show.
        QTest::newRow("names in any case, long values")
            << "<cfg BRAND=\"Acme Learning\" Brand_Url=\"https://acme.example/\" brand_title=\"Study hard\" "
               "buy_url=\"https://acme.example/buy\" more=\"https://acme.example/more\" skin=\"Blue\"/>"
            << ""
            << QVariantMap{{"brand", "Acme Learning"}, {"brand_url", "https://acme.example/"},
                           {"brand_title", "Study hard"}, {"buy_url", "https://acme.example/buy"},
                           {"more", "https://acme.example/more"}, {"skin", "Blue"}};
        // Three letters are too few for brand, buy_url and more, and two for catalog, so each
        // keeps its default.
        QTest::newRow("short values ignored")
            << "<cfg brand=\"Abc\" brand_url=\"x\" buy_url=\"abc\" more=\"abc\" catalog=\"ab\"/>" << ""
            << QVariantMap{{"brand", maker}, {"brand_url", buildsettings::makerURL()}, {"buy_url", ""},
                           {"more", ""}, {"catalog", "whatsnew"}};
        // Values that are not numbers still have an effect. By default discuss is off and the
        // other two are on, and each ends up the other way.
        QTest::newRow("not numbers")
            << "<cfg discuss=\"yes\" adaptive=\"no\" guarantee=\"\"/>" << ""
            << QVariantMap{{"allowDiscussion", true}, {"showadaptive", false}, {"haveGuarantee", false}};
        // Any of the non-zero numbers here, 2 as well as 3, switches its flag on.
        QTest::newRow("zero and two")
            << "<cfg discuss=0 adaptive=2 guarantee=\"3\" />" << ""
            << QVariantMap{{"allowDiscussion", false}, {"showadaptive", true}, {"haveGuarantee", true}};
        // XML treats names that differ in case as two attributes, so the text parses and the later
        // one overwrites the first. The same spelling twice, in the next row, is not well-formed.
        QTest::newRow("later of the same name wins")
            << "<cfg brand=\"First Brand\" BRAND=\"Second Brand\"/>" << ""
            << QVariantMap{{"brand", "Second Brand"}};
        QTest::newRow("the same name twice does not parse")
            << "<cfg discuss=\"1\" discuss=\"1\"/>" << "" << defaults;
        QTest::newRow("namespace prefix dropped")
            << "<q:cfg xmlns:q=\"urn:cfg\" q:DISCUSS=\"1\"/>" << ""
            << QVariantMap{{"allowDiscussion", true}};
        // The text has to begin with its element. A declaration, or the comment in the next row,
        // leads to the defaults even though the XML itself is valid.
        QTest::newRow("declaration first") << "<?xml version=\"1.0\"?><cfg discuss=\"1\"/>" << "" << defaults;
        QTest::newRow("comment first") << "<!-- c --><cfg discuss=\"1\"/>" << "" << defaults;
        // The rule that quotes an unquoted 1 also matches inside the brand. It turns a=1 into
        // a="1", which ends the attribute value early.
        QTest::newRow("replacement inside a value breaks it")
            << "<cfg brand=\"a=1 b c\" discuss=\"1\"/>" << "" << defaults;
        QTest::newRow("not xml") << "discuss=1 guarantee=0" << "" << defaults;
        // A document type is not accepted, so the entity is never expanded into the brand.
        QTest::newRow("doctype refused")
            << "<!DOCTYPE cfg [<!ENTITY b \"Entity Brand\">]><cfg brand=\"&b;\"/>" << "" << defaults;
        // For an ordinary package the counts come from its tables: three tests, ten questions, and
        // two questions in test 1.
        QTest::newRow("ordinary package ignores counts")
            << "<cfg totaltest=\"9\" testquestion=\"30\" totalquestion=\"500\"/>" << ""
            << QVariantMap{{"totalTest", 3}, {"testQuestion", 50}, {"totalQuestion", 10}, {"gettestq1", 2}};
        // The word "release" in the paper key, in any case, marks a pre-release. Its counts come
        // from the configuration: four tests give the letters A to D and 30 questions each, and
        // the "more" address is ignored.
        QTest::newRow("pre-release")
            << "<cfg totaltest=\"4\" testquestion=\"30\" more=\"https://acme.example/more\" totalquestion=\"500\" "
               "totalquiz=\"7\" totalfinaltest=\"12\" totalstudynotes=\"3\" discuss=\"1\"/>"
            << "Pre-RELEASE build"
            << QVariantMap{{"totalTest", 4}, {"testQuestion", 30}, {"gettestq1", 30}, {"gettestq4", 30},
                           {"more", ""}, {"totalQuestion", 500}, {"TotalQuiz", 7}, {"totalFinalTest", 12},
                           {"totalStudyNotes", 3}, {"isPreRelease", true}, {"allowDiscussion", true},
                           {"totalteststr", " [A - D]"}};
        // Without a testquestion value each of the four tests gets the default of 50.
        QTest::newRow("pre-release default question count")
            << "<cfg totaltest=\"4\"/>" << "release"
            << QVariantMap{{"totalTest", 4}, {"gettestq4", 50}, {"isPreRelease", true}};
        // 2.5 becomes 2. 99999 does not fit 16 bits and leaves the default of 50, and "x" leaves
        // the quiz count read from the tables.
        QTest::newRow("pre-release rounding and range")
            << "<cfg totaltest=\"2.5\" testquestion=\"99999\" totalquiz=\"x\"/>" << "release"
            << QVariantMap{{"totalTest", 2}, {"testQuestion", 50}, {"TotalQuiz", 2}};
        // Skin and catalog name things in fixed folders, so a value that climbs out of them is
        // ignored.
        QTest::newRow("skin that is a path is ignored")
            << "<cfg skin=\"../../etc\" catalog=\"../owncat\"/>" << ""
            << QVariantMap{{"skin", "default"}, {"catalog", "whatsnew"}};
    }

    void engineConfiguration()
    {
        QFETCH(QString, config);
        QFETCH(QString, key);
        QFETCH(QVariantMap, expected);
        QVERIFY(openPackage(mainPackage));
        // Writes the row's configuration and key into the open package and reads it again.
        rereadWith(config, key);
        const clsPaper &p = gclsPaper();
        const QVariantMap actual{
            {"skin", p.skin}, {"buy_url", p.buy_url}, {"testQuestion", int(p.testQuestion)},
            {"allowDiscussion", p.allowDiscussion}, {"haveGuarantee", p.haveGuarantee},
            {"showadaptive", p.showadaptive}, {"brand", p.brand}, {"brand_url", p.brand_url},
            {"brand_title", p.brand_title}, {"catalog", p.catalog}, {"more", p.more},
            {"isPreRelease", p.isPreRelease}, {"totalTest", int(p.totalTest)},
            {"totalQuestion", int(p.totalQuestion)}, {"TotalQuiz", int(p.TotalQuiz)},
            {"totalFinalTest", int(p.totalFinalTest)}, {"totalStudyNotes", int(p.totalStudyNotes)},
            {"totalteststr", p.totalteststr}, {"gettestq1", int(p.gettestq(1))},
            {"gettestq4", int(p.gettestq(4))}};
        // Only the values a row names are compared, so a row can list just what it is about.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // Catches a misspelt name in the data, which would otherwise show up only as a
            // confusing empty value.
            QVERIFY2(actual.contains(it.key()), qPrintable(it.key()));
            QVERIFY2(actual.value(it.key()) == it.value(),
                     qPrintable(QString("%1: %2, expected %3")
                                    .arg(it.key(), actual.value(it.key()).toString(), it.value().toString())));
        }
    }

    void theme()
    {
        // Blue gets a style sheet and Bare does not. A folder without one is no usable theme.
        world.writeTheme("Blue", true);
        world.writeTheme("Bare", false);
        QVERIFY(openPackage(mainPackage));
        // Sets a known starting theme. The changes below build on each other, so their order
        // matters.
        gclsOptions().ThemeName = "Default";
        gclsOptions().Theme_path = clsOptions::themeFolder("Default");

        rereadWith("<cfg skin=\"Bare\"/>", "");
        QCOMPARE(gclsOptions().ThemeName, QString("Default")); // no style.css: unchanged
        // The skin is written in lower case but finds the folder Blue, and the option takes the
        // folder's spelling.
        rereadWith("<cfg skin=\"blue\"/>", "");
        QCOMPARE(gclsOptions().ThemeName, QString("Blue"));
        QCOMPARE(gclsOptions().Theme_path, appPath() + "/themes/Blue/");
        // A skin that does not exist leaves the theme of the read before in place; it does not go
        // back to Default.
        rereadWith("<cfg skin=\"Missing\"/>", "");
        QCOMPARE(gclsOptions().ThemeName, QString("Blue"));
    }

    void ownCatalogueGivesVendorAndCode()
    {
        // The configuration names a catalogue of its own, which has to be loaded before the vendor
        // is looked up.
        const QString file = world.buildPackage(
            "OWN.ovp", {paperRow("9, 'OWN', 'Own', '1.0.05', '', 60, 600, 25, '<cfg catalog=\"owncat\"/>'")});
        QVERIFY(openPackage(file));
        const clsPaper &p = gclsPaper();
        QCOMPARE(p.catalog, QString("owncat"));
        QCOMPARE(gclsWhatsNewXML().xmlfile, dataFolder() + "/owncat.xml");
        QCOMPARE(world.refreshCatalogCalls, 1);
        // The general catalogue also lists OWN, but with "Wrong Board", so this value can only
        // come from the package's own file.
        QCOMPARE(p.vendor, QString("Own Board"));
        QCOMPARE(p.testCode, QString("OWN-7"));

        // The next package without a catalogue of its own reads the what's-new file again.
        world.clearRecords();
        QVERIFY(openPackage(mainPackage));
        QCOMPARE(gclsPaper().catalog, QString("whatsnew"));
        QCOMPARE(gclsWhatsNewXML().xmlfile, dataFolder() + "/whatsnew.xml");
        QCOMPARE(world.refreshCatalogCalls, 1);
        QCOMPARE(gclsPaper().vendor, QString("General Board"));

        // Naming the what's-new file itself reloads nothing.
        world.clearRecords();
        // The what's-new file is already loaded, and the records were cleared just before, so any
        // reload would be counted.
        rereadWith("<cfg catalog=\"whatsnew\"/>", "");
        QCOMPARE(world.refreshCatalogCalls, 0);
    }

    void compareversion_data()
    {
        QTest::addColumn<QString>("versionNo");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<int>("message"); // 0: none; 1: that the package has no version
        QTest::newRow("same revision") << "1.0.05" << false << 0;
        // The engine's revision is 5 and the package's is the last part of its version. One below
        // is still accepted: 04 passes, 03 brings message -91, and 06 brings -90.
        QTest::newRow("one below") << "1.0.04" << false << 0;
        QTest::newRow("newer package") << "1.0.06" << false << -90;
        QTest::newRow("older package") << "1.0.03" << false << -91;
        // Without dots the whole text is taken as the revision, here 5.
        QTest::newRow("short text") << "5" << false << 0;
        // A last part that is not a number gives the same message as a package newer than the
        // engine.
        QTest::newRow("not a number") << "1.0.x5" << false << -90;
        // Nothing to compare is no sign of an older engine.
        QTest::newRow("empty") << "" << false << 1;
        QTest::newRow("blank") << "  " << false << 1;
        QTest::newRow("editor checks nothing") << "1.0.06" << true << 0;
    }

    void compareversion()
    {
        QFETCH(QString, versionNo);
        QFETCH(bool, editor);
        QFETCH(int, message);
        // The data rows are written for revision 5. If the engine's revision changes, this fails
        // first and points at the rows to adapt.
        QCOMPARE(buildsettings::engineRevision(), 5);
        world.editor = editor;
        // The check uses only the code and version in the record, so they are set directly and no
        // package is opened.
        clsPaper &p = gclsPaper();
        p.Drillpack_Code = "XYZ";
        p.VersionNo = versionNo;
        p.compareversion();
        if (message == 0) {
            QVERIFY(world.messages.isEmpty());
            return;
        }
        QCOMPARE(world.messages.size(), 1);
        if (message == 1) {
            // This message is built from the code, so its start and end are checked rather than a
            // fixed text by number.
            QVERIFY2(world.messages[0].text.startsWith("Drillpack XYZ has no version number"),
                     qPrintable(world.messages[0].text));
            QVERIFY(world.messages[0].text.endsWith(" the Drillpack XYZ from " + siteURL() + "XYZ.htm"));
        } else {
            QCOMPARE(world.messages[0].text, gclsMessage().msg(message));
        }
        QCOMPARE(world.messages[0].title, QString("Warning"));
        QCOMPARE(world.messages[0].style, 16);
    }

    void updateRegistry_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(platform::IDYES);
        QTest::newRow("no") << int(platform::IDNO);
    }

    void updateRegistry()
    {
        QFETCH(int, answer);
        // The reply the fixture gives to the question that updateRegistry asks.
        world.answer = answer;
        clsPaper &p = gclsPaper();
        p.Drillpack_Code = "ABC";
        p.PaperName = "Exam Guide";
        p.Drillpack_FullPath = "/packs/ABC/ABC.ovp";
        p.VersionNo = "1.0.05";
        p.updateRegistry();
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.messages[0].title, QString("Error in Paper"));
        // Nothing may be written without consent, so after "no" all three registry values must
        // still be empty.
        const bool written = answer == platform::IDYES;
        clsRegistry &reg = gclsRegistry();
        QCOMPARE(reg.GetRegSetting("Software", "Orvanta/Database", "ABC"), written ? p.PaperName : QString());
        QCOMPARE(reg.GetRegSetting("Software", "Orvanta/Database/ABC", "path"),
                 written ? p.Drillpack_FullPath : QString());
        QCOMPARE(reg.GetRegSetting("Software", "Orvanta/Database/ABC", "versionno"),
                 written ? p.VersionNo : QString());
        // Once the values are written, setpath has to find the package by its code alone.
        if (written)
            QCOMPARE(p.setpath("ABC"), p.Drillpack_FullPath);
    }

    void readsShippedDemoPackage()
    {
        // QM_PROGRAM_DIR is a string literal set at build time and is joined with the rest of the
        // path by the compiler.
        const QString demo = QDir::cleanPath(QStringLiteral(QM_PROGRAM_DIR "/../NF110/NF110.ovp"));
        if (!QFile::exists(demo))
            QSKIP("the demo package is not built");
        // Replaces the test catalogue with the shipped one, removing it first because copy does
        // not overwrite. initTestCase writes the test version only once, so tests added after this
        // one would see the shipped file.
        QFile::remove(world.path("data/whatsnew.xml"));
        QVERIFY(QFile::copy(QStringLiteral(QM_PROGRAM_DIR "/whatsnew.xml"), world.path("data/whatsnew.xml")));
        // init has already read the old catalogue, so the new file must be loaded by hand before
        // the package is opened.
        gclsWhatsNewXML().openxml("whatsnew", dataFolder());
        QVERIFY(openPackage(demo));
        const clsPaper &p = gclsPaper();
        QCOMPARE(p.Drillpack_Code, QString("NF110"));
        QCOMPARE(p.Drillpack_Path, QFileInfo(demo).path() + "/");
        QVERIFY(p.totalQuestion > 0);
        QVERIFY(p.totalTest > 0);
        QVERIFY(p.allowDiscussion);
        QVERIFY(p.brand.size() > 3);
        QVERIFY(world.messages.isEmpty());
    }

    void freshRecordIsEmpty()
    {
        // A separate record, not the shared one, shows the state before any read or reset.
        // haveGuarantee and showadaptive start as false here, while reading a package without a
        // configuration sets both to true.
        const clsPaper p;
        QVERIFY(p.caption.isEmpty());
        QVERIFY(p.brand.isEmpty());
        QVERIFY(!p.haveGuarantee);
        QVERIFY(!p.showadaptive);
        QCOMPARE(p.gettestq(1), qint16(0));
    }
};

// Unlike the APPLESS variant, this main creates a core application object, without any GUI.
QTEST_GUILESS_MAIN(tst_clsPaper)
#include "tst_clspaper.moc"
