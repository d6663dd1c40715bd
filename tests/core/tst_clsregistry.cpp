/*
 * Exercises clsRegistry against a registry store that a fixture sets up for each test. The store
 * is filled through the platform layer, or through SaveRegSetting itself, and then read back
 * through the class, so lookups, listings and writes are judged by their results. The table-driven
 * tests come in pairs: a _data method supplies rows and the method of the same name runs once per
 * row. The conversion tests at the end call static functions and need no stored values.
 */
#include "core/clsregistry.h"
#include "core/layerreset.h"
#include "platform/registrystore.h"
#include "tests/common/registryfixture.h"

#include <QtTest>

#include <memory>

namespace reg = platform::registry;

using Entries = QStringList; // "key|name|data"
using Rows = QList<QStringList>;

namespace {
// Full key paths for direct writes to the store. The calls under test get the same path in two
// pieces, "Software" and the rest, so a row that finds its value also shows that the pieces are
// joined properly.
const QString kProgram = "Software/Orvanta/Quizmill";
const QString kDatabase = "Software/Orvanta/Database";
} // namespace

class TestClsRegistry : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::RegistryFolder> dir_;

    // Seeds both scopes from "key|name|data" strings. The split keeps empty parts, so
    // "key||default" writes the unnamed value and "key|userName|" writes empty text, but neither
    // key, name nor data may contain a bar. A failed QVERIFY leaves just this helper; the calling
    // test is marked as failed yet carries on. Entries are written in list order, which the
    // listing tests depend on.
    static void fill(const Entries &user, const Entries &machine)
    {
        for (const QString &e : user) {
            const QStringList p = e.split('|');
            QVERIFY(reg::writeValue(reg::Scope::User, p[0], p[1], p[2]));
        }
        for (const QString &e : machine) {
            const QStringList p = e.split('|');
            QVERIFY(reg::writeSystemValue(p[0], p[1], p[2]));
        }
    }

private slots:
    // Qt Test runs init and cleanup around each data row, not just around each test function, so a
    // row can't see values written by the one before. The fixture folder is created first and the
    // core layer is reset while it exists; saveRegSetting counts on finding no keys at its start.
    void init()
    {
        dir_ = std::make_unique<fixture::RegistryFolder>();
        QVERIFY(dir_->isValid());
        resetCoreLayer();
    }
    void cleanup()
    {
        dir_.reset();
    }

    // The rule behind these rows is that the choice between user and machine depends on whether
    // the user key exists, not on whether it holds the value. With the user key present and "zoom"
    // absent, the answer is the default "dflt" even though the machine has 90; with the user key
    // absent, 90 is returned.
    void getRegSetting_data()
    {
        QTest::addColumn<Entries>("user");
        QTest::addColumn<Entries>("machine");
        QTest::addColumn<QString>("subKey");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("root");
        QTest::addColumn<QString>("expected");
        const int cu = HKEY_CURRENT_USER;
        const int lm = HKEY_LOCAL_MACHINE;
        const QString p = kProgram + "|";
        QTest::newRow("user value") << Entries{p + "zoom|120"} << Entries{p + "zoom|90"} << "Orvanta/Quizmill" << "zoom" << cu << "120";
        QTest::newRow("names without case") << Entries{p + "Zoom|120"} << Entries{} << "ORVANTA/quizmill" << "zOOm" << cu << "120";
        QTest::newRow("backslash sub-key") << Entries{p + "zoom|120"} << Entries{} << "Orvanta\\Quizmill" << "zoom" << cu << "120";
        QTest::newRow("user has the key but not the value: no fallback")
            << Entries{p + "other|1"} << Entries{p + "zoom|90"} << "Orvanta/Quizmill" << "zoom" << cu << "dflt";
        QTest::newRow("user lacks the key: machine value")
            << Entries{} << Entries{p + "zoom|90"} << "Orvanta/Quizmill" << "zoom" << cu << "90";
        // Writing to Quizmill/Sub also brings the parent key Quizmill into existence, without
        // values. That is enough to block the machine value, so the default comes back.
        QTest::newRow("user has only a key below: no fallback")
            << Entries{kProgram + "/Sub|x|1"} << Entries{p + "zoom|90"} << "Orvanta/Quizmill" << "zoom" << cu << "dflt";
        QTest::newRow("machine key lacks the value") << Entries{} << Entries{p + "other|1"} << "Orvanta/Quizmill" << "zoom" << cu << "dflt";
        QTest::newRow("neither key") << Entries{} << Entries{} << "Orvanta/Quizmill" << "zoom" << cu << "dflt";
        QTest::newRow("machine root asked") << Entries{p + "zoom|120"} << Entries{p + "zoom|90"} << "Orvanta/Quizmill" << "zoom" << lm << "90";
        // The root travels through an int column, so the unsigned constant needs the cast. An
        // unrecognised root reads from the machine scope here, whereas saveRegSetting shows that
        // writes and key checks refuse one.
        QTest::newRow("unknown root falls back to machine")
            << Entries{p + "zoom|120"} << Entries{p + "zoom|90"} << "Orvanta/Quizmill" << "zoom" << int(0x80000003u) << "90";
        QTest::newRow("empty sub-key") << Entries{"Software|top|5"} << Entries{} << "" << "top" << cu << "5";
        // Empty stored text must come back as empty, not as "dflt"; callers can tell a blank value
        // from a missing one by their choice of default.
        QTest::newRow("stored empty text is not missing") << Entries{p + "userName|"} << Entries{} << "Orvanta/Quizmill" << "userName" << cu << "";
        // The length limit is sharp: 249 characters come back whole, while 250 give the default
        // rather than a shortened text. The rows below show the same limit for the machine scope.
        QTest::newRow("249 characters read") << Entries{p + "s|" + QString(249, 'x')} << Entries{}
                                             << "Orvanta/Quizmill" << "s" << cu << QString(249, 'x');
        QTest::newRow("250 characters read as missing") << Entries{p + "s|" + QString(250, 'x')} << Entries{}
                                                        << "Orvanta/Quizmill" << "s" << cu << "dflt";
        QTest::newRow("machine value of 250 read as missing") << Entries{} << Entries{p + "s|" + QString(250, 'x')}
                                                              << "Orvanta/Quizmill" << "s" << cu << "dflt";
        // QString keeps its own length, so the five characters with the NUL in the middle reach
        // the store intact, and the cut to "ab" has to occur on reading.
        QTest::newRow("text after NUL dropped") << Entries{p + "s|ab" + QChar(0) + "cd"} << Entries{}
                                                << "Orvanta/Quizmill" << "s" << cu << "ab";
    }
    void getRegSetting()
    {
        QFETCH(Entries, user);
        QFETCH(Entries, machine);
        QFETCH(QString, subKey);
        QFETCH(QString, name);
        QFETCH(int, root);
        QFETCH(QString, expected);
        fill(user, machine);
        QCOMPARE(gclsRegistry().GetRegSetting("Software", subKey, name, "dflt", root), expected);
    }

    void saveRegSetting()
    {
        clsRegistry &r = gclsRegistry();
        // Proves the starting point is empty; otherwise the existence checks after the save would
        // show nothing.
        QVERIFY(!r.RegKeyExists(HKEY_CURRENT_USER, "Software/Orvanta"));
        // One save must create the whole chain of keys. The checks below find each level from
        // Software/Orvanta down to NF110, with either slash, and find nothing under the machine
        // root.
        QVERIFY(r.SaveRegSetting("Software", "Orvanta/Database/NF110", "path", "/opt/NF110/NF110.ovp", HKEY_CURRENT_USER));
        QVERIFY(r.RegKeyExists(HKEY_CURRENT_USER, "Software/Orvanta"));
        QVERIFY(r.RegKeyExists(HKEY_CURRENT_USER, "Software\\Orvanta\\Database"));
        QVERIFY(r.RegKeyExists(HKEY_CURRENT_USER, "Software/Orvanta/Database/NF110"));
        QVERIFY(!r.RegKeyExists(HKEY_LOCAL_MACHINE, "Software/Orvanta/Database/NF110"));
        // The root is left to its default argument and the name is spelt in another case, yet the
        // value just written for the user is found.
        QCOMPARE(r.GetRegSetting("Software", "Orvanta/Database/NF110", "PATH", ""), QString("/opt/NF110/NF110.ovp"));

        // Same value, other spelling: replaced, not added.
        QVERIFY(r.SaveRegSetting("Software", "Orvanta/Quizmill", "zoom", "100"));
        QVERIFY(r.SaveRegSetting("Software", "Orvanta/Quizmill", "Zoom", "125"));
        // The replaced value keeps the spelling of its first write, "zoom", and takes the data of
        // the second, "125". The extra parentheses stop the macro from splitting the braced list
        // at its commas.
        QCOMPARE(r.GetAllRegSettings("Software", "Orvanta/Quizmill"), (Rows{{"zoom", "125"}}));

        // The machine-wide store is read-only; unknown roots too.
        QVERIFY(!r.SaveRegSetting("Software", "Orvanta/Quizmill", "zoom", "1", HKEY_LOCAL_MACHINE));
        QVERIFY(!r.SaveRegSetting("Software", "Orvanta/Quizmill", "zoom", "1", RegRootKey(0x80000000u)));
        // A refused write must not leave an empty key behind. For the unknown root the check asks
        // for "Software", which the user scope has by now, so a false answer also shows that such
        // a root isn't treated as the user's.
        QVERIFY(!r.RegKeyExists(HKEY_LOCAL_MACHINE, "Software/Orvanta/Quizmill"));
        QVERIFY(!r.RegKeyExists(RegRootKey(0x80000000u), "Software"));
    }

    // The result has as many rows as both scopes have values together, and an entry that is left
    // out turns into an empty pair at the end. In the first case 2 user and 2 machine values make
    // 4 rows: A, B and C, then one blank for the machine's B, which the user's B hides. Code that
    // walks the list must expect such blanks.
    void getAllRegSettings_data()
    {
        QTest::addColumn<Entries>("user");
        QTest::addColumn<Entries>("machine");
        QTest::addColumn<Rows>("expected");
        const QString d = kDatabase + "|";
        QTest::newRow("user then new machine names, one empty row for the duplicate")
            << Entries{d + "A|ua", d + "B|ub"} << Entries{d + "B|mb", d + "C|mc"}
            << Rows{{"A", "ua"}, {"B", "ub"}, {"C", "mc"}, {"", ""}};
        // Guards against matching names by prefix: AB is contained in ABC but is a different name,
        // so it counts as new.
        QTest::newRow("a machine name that begins a user name is listed")
            << Entries{d + "ABC|u"} << Entries{d + "AB|m"} << Rows{{"ABC", "u"}, {"AB", "m"}};
        // Unlike single-value lookups, which ignore case, the merge treats nf110 and NF110 as two
        // names and lists both.
        QTest::newRow("names compared with case") << Entries{d + "nf110|u"} << Entries{d + "NF110|m"}
                                                  << Rows{{"nf110", "u"}, {"NF110", "m"}};
        QTest::newRow("user only, in writing order") << Entries{d + "Z|1", d + "A|2"} << Entries{}
                                                     << Rows{{"Z", "1"}, {"A", "2"}};
        QTest::newRow("machine only") << Entries{} << Entries{d + "A|1"} << Rows{{"A", "1"}};
        // A user key that exists without values doesn't hide the machine's list, in contrast to
        // GetRegSetting, where the mere existence of the key stops the fallback.
        QTest::newRow("user key without values, machine values")
            << Entries{kDatabase + "/NF110|path|x"} << Entries{d + "A|1"} << Rows{{"A", "1"}};
        QTest::newRow("neither key") << Entries{} << Entries{} << Rows{};
        QTest::newRow("the unnamed value is skipped") << Entries{d + "|default", d + "A|1"} << Entries{}
                                                      << Rows{{"A", "1"}, {"", ""}};
        // Data is limited more tightly here than in GetRegSetting: 199 characters pass and 200 do
        // not. The skipped entry comes first in the store, yet "ok" takes the first row and the
        // blank moves to the end.
        QTest::newRow("data of 199 listed, of 200 skipped")
            << Entries{d + "long|" + QString(200, 'x'), d + "ok|" + QString(199, 'y')} << Entries{}
            << Rows{{"ok", QString(199, 'y')}, {"", ""}};
        QTest::newRow("name of 249 listed, of 250 skipped")
            << Entries{d + QString(250, 'n') + "|1", d + QString(249, 'm') + "|2"} << Entries{}
            << Rows{{QString(249, 'm'), "2"}, {"", ""}};
        QTest::newRow("data cut at NUL") << Entries{d + "A|x" + QChar(0) + "y"} << Entries{} << Rows{{"A", "x"}};
    }
    void getAllRegSettings()
    {
        QFETCH(Entries, user);
        QFETCH(Entries, machine);
        QFETCH(Rows, expected);
        fill(user, machine);
        QCOMPARE(gclsRegistry().GetAllRegSettings("Software", "Orvanta/Database"), expected);
    }

    void truncateAtNull_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no NUL") << "plain text" << "plain text";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("starts with NUL") << QString(QChar(0)) + "abc" << "";
        // With two NULs in the text the first one decides, so "c" is lost as well.
        QTest::newRow("NUL inside") << QString("ab") + QChar(0) + "c" + QChar(0) << "ab";
    }
    void truncateAtNull()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(clsRegistry::TruncateAtNull(text), expected);
    }

    // Covers text to 16-bit conversion through rounding, with halves going to the even neighbour:
    // 2.5 gives 2 and 3.5 gives 4. The range is checked after rounding, which is why 32767.5
    // fails: it becomes 32768. Text that isn't wholly a number yields no value instead of a
    // partial one. The 0 in failing rows is a filler that is never compared.
    void toInt16_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole") << "2" << true << 2;
        QTest::newRow("negative flag") << "-1" << true << -1;
        QTest::newRow("blanks around") << " 3 " << true << 3;
        QTest::newRow("half to even down") << "2.5" << true << 2;
        QTest::newRow("half to even up") << "3.5" << true << 4;
        QTest::newRow("negative half") << "-0.5" << true << 0;
        QTest::newRow("exponent") << "1e3" << true << 1000;
        QTest::newRow("largest") << "32767" << true << 32767;
        QTest::newRow("smallest") << "-32768" << true << -32768;
        QTest::newRow("too large") << "32768" << false << 0;
        QTest::newRow("rounds out of range") << "32767.5" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("not a number") << "abc" << false << 0;
        QTest::newRow("number then text") << "12px" << false << 0;
        QTest::newRow("not finite") << "inf" << false << 0;
        QTest::newRow("NaN") << "nan" << false << 0;
        QTest::newRow("far too large") << "1e300" << false << 0;
        QTest::newRow("group separator") << "1,000" << false << 0;
    }
    void toInt16()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, expected);
        const std::optional<qint16> v = clsRegistry::toInt16(text);
        QCOMPARE(bool(v), ok);
        if (ok)
            QCOMPARE(int(*v), expected);
    }

    void toBool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1 none, 0 false, 1 true
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("false any case") << "fALSE" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("ticked box") << "-1" << 1;
        // A number is true when it isn't zero, with no rounding beforehand; going through toInt16
        // would turn 0.5 into 0 and the answer into false.
        QTest::newRow("fraction") << "0.5" << 1;
        QTest::newRow("word") << "yes" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void toBool()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const std::optional<bool> v = clsRegistry::toBool(text);
        // Folds the three outcomes into one int, so that "no value" and false stay distinct in the
        // comparison.
        QCOMPARE(v ? int(*v) : -1, expected);
    }

    void toSingle()
    {
        // 1500.5 has an exact float form, so the comparison leaves no rounding in doubt. 1e40 is a
        // fine double but exceeds the float range of about 3.4e38, and must give no value rather
        // than infinity.
        QCOMPARE(clsRegistry::toSingle("1500.5").value_or(0), 1500.5f);
        QVERIFY(!clsRegistry::toSingle("1e40"));
        QVERIFY(!clsRegistry::toSingle("x"));
    }
};

QTEST_APPLESS_MAIN(TestClsRegistry)
#include "tst_clsregistry.moc"
