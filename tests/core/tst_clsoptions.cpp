/*
 * Exercises the options object: loading it from the registry store, saving it back, and building
 * the share table and font markup from its fields. A test usually writes raw text with store(),
 * calls GetOption() to convert it into the fields, and uses stored() to see what is in the store
 * afterwards. The share table is built from the fields in memory together with siteURL() and the
 * package facts, so those tests set the fields directly and skip the loading. Each row gets a
 * fresh registry folder and a reset core layer, so stored values and theme files do not carry
 * over.
 */
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "core/layerreset.h"
#include "platform/registrystore.h"
#include "tests/common/registryfixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace reg = platform::registry;

namespace {
const QString kProgram = "Software/Orvanta/Quizmill";
const QString kSite = "http://www.quizmill.example/";

// An empty optional means that the value does not exist, which differs from a stored empty string.
// Tests for "not written" therefore use !stored(name); value_or("") is used where a non-empty text
// is expected.
std::optional<QString> stored(const QString &name)
{
    return reg::readValue(reg::Scope::User, kProgram, name);
}

// QVERIFY returns only from this helper. A failed write is recorded as a failure, but the calling
// test carries on.
void store(const QString &name, const QString &value)
{
    QVERIFY(reg::writeValue(reg::Scope::User, kProgram, name, value));
}
} // namespace

class TestClsOptions : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::RegistryFolder> dir_;

    // Needs dir_, which exists only between init() and cleanup(), so the _data slots cannot use
    // it. init() puts the same path into appPath(), and the expected theme paths are built from
    // it.
    QString programDir() const { return dir_->filePath("Quizmill"); }

    // A theme folder as shipped: the name spelled with a capital.
    void shipTheme(const QString &folder)
    {
        QVERIFY(QDir().mkpath(programDir() + "/themes/" + folder));
        QFile css(programDir() + "/themes/" + folder + "/style.css");
        // Opening the file for writing creates it. It stays empty, as the tests only need the
        // style sheet to exist.
        QVERIFY(css.open(QIODevice::WriteOnly));
    }

    // The services the share table links, in order.
    static QStringList shownServices(const QString &html)
    {
        // Reads the service names back out of the generated links: "?&service=email&id=" gives
        // "email". The pattern stops at a quote as well as at "&", so a match cannot run past the
        // end of an attribute.
        QStringList out;
        // The services linked, the "More" link to all of them left out.
        static const QRegularExpression re("[?&]service=([^&']*)&");
        for (auto it = re.globalMatch(html); it.hasNext();) {
            const QString service = QUrl::fromPercentEncoding(it.next().captured(1).toLatin1());
            if (service != "all")
                out << service;
        }
        return out;
    }

private slots:
    // The registry folder is made first, so that the reset and everything after it work on the new
    // folder. appPath() and siteURL() are assigned after resetCoreLayer(), so that the reset
    // cannot clear them.
    void init()
    {
        dir_ = std::make_unique<fixture::RegistryFolder>();
        QVERIFY(dir_->isValid());
        resetCoreLayer();
        QVERIFY(QDir().mkpath(programDir()));
        appPath() = programDir();
        siteURL() = kSite;
    }
    // Reverse order of init(): the core layer is reset while the folder still exists, and the
    // folder object is destroyed last.
    void cleanup()
    {
        resetCoreLayer();
        dir_.reset();
    }

    // A new object has its built-in service list but no preferences yet: FontSize is 0 here and
    // becomes 2 only when GetOption() runs on an empty store.
    void creation()
    {
        clsOptions o;
        QCOMPARE(o.socialdeafult,
                 QString("facebook,email,print,favorites,twitter,myspace,google,digg,livejournal,delicious,"
                         "stumbleUpon,reddit,blogger,technorati,aim_share,y_mail,ask,orkut,viadeo,gmail,myaol,"
                         "newsvine,buzz"));
        QCOMPARE(o.FontSize, qint16(0));
        QVERIFY(o.socialservices.isEmpty());
        QVERIFY(&gclsOptions() == &gclsOptions());
    }

    void firstStartGivesDefaults()
    {
        clsOptions &o = gclsOptions();
        // Set to something other than the default to show that GetOption() overwrites it.
        o.learnnow = 1;
        o.GetOption();
        QCOMPARE(o.learnnow, qint16(0));
        QCOMPARE(o.Dwn, qint16(1));
        QCOMPARE(o.extra, qint16(1));
        QCOMPARE(o.Max, qint16(0));
        QCOMPARE(o.FontSize, qint16(2));
        QCOMPARE(o.zoom, qint16(100));
        QCOMPARE(o.top, qint16(0));
        QCOMPARE(o.None, qint16(0));
        QCOMPARE(o.toolicon, qint16(0));
        QCOMPARE(o.nohover, qint16(0));
        QCOMPARE(o.testcomment, qint16(1));
        QCOMPARE(o.showTip, false);
        QCOMPARE(o.norand, qint16(0));
        QCOMPARE(o.digg, qint16(1));
        QCOMPARE(o.tweet, qint16(1));
        QCOMPARE(o.Social, qint16(1));
        QCOMPARE(o.socialservices, o.socialdeafult);
        for (qint16 v : {o.help_diagnostic, o.help_createatest, o.help_test, o.help_adaptive, o.help_quiz,
                         o.help_finaltest, o.show_rating, o.show_feedbackform, o.show_parlwise, o.autoCloseDownload})
            QCOMPARE(v, qint16(1));
        QCOMPARE(o.username, QString());
        // With no GUID stored, GetOption() makes one and writes it at once; without that the next
        // start would get a different one.
        QVERIFY(QRegularExpression("^[0-9A-F]{32}$").match(o.guid).hasMatch());
        QCOMPARE(stored("GUID").value_or(""), o.guid);
        QCOMPARE(o.ThemeName, QString("default"));
        QCOMPARE(o.Theme_path, programDir() + "/themes/default/");
        // No style sheet in the theme: "themes" is put back to the default.
        QCOMPARE(stored("themes").value_or(""), QString("default"));
        // Nothing else is written at start-up.
        QVERIFY(!stored("zoom"));
    }

    // With the style sheet in place, Theme_path takes the folder's spelling on disk, "Default",
    // while ThemeName stays in lower case. Nothing is written to "themes", unlike a start without
    // the style sheet.
    void shippedThemeFolderIsFoundWithoutCase()
    {
        shipTheme("Default");
        gclsOptions().GetOption();
        QCOMPARE(gclsOptions().ThemeName, QString("default"));
        QCOMPARE(gclsOptions().Theme_path, programDir() + "/themes/Default/");
        QVERIFY(!stored("themes"));
    }

    // A missing value gives the default, but a value that is present and cannot be converted gives
    // 0: "big" makes the font size 0, not 2. 40000 is above 32767, the largest 16-bit value, and
    // also ends as 0. A half goes to the even neighbour, so 112.5 becomes 112.
    void storedValuesConvert_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("ticked box") << "open window" << "-1" << -1;
        QTest::newRow("name without case") << "FONT SIZE" << "3" << 3;
        QTest::newRow("font size not a number gives 0, not the default") << "font size" << "big" << 0;
        QTest::newRow("empty zoom gives 0") << "zoom" << "" << 0;
        QTest::newRow("half to even") << "zoom" << "112.5" << 112;
        QTest::newRow("too large for 16 bits keeps 0") << "zoom" << "40000" << 0;
        // "mynotes" fills testcomment, which is 1 when nothing is stored, so the 0 shows that the
        // stored text was used.
        QTest::newRow("blanks around") << "mynotes" << " 0 " << 0;
    }
    void storedValuesConvert()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, expected);
        store(name, text);
        clsOptions &o = gclsOptions();
        o.GetOption();
        const QString key = name.toLower();
        // Picks the field for the value name in lower case. Names not listed end at testcomment,
        // so a row for another value needs its own branch here.
        const qint16 field = key == "open window" ? o.Max
                             : key == "font size" ? o.FontSize
                             : key == "zoom"      ? o.zoom
                                                  : o.testcomment;
        QCOMPARE(int(field), expected);
    }

    // Both the words and numbers are accepted, and any text that is neither leaves the field at
    // false, without an error.
    void showTipConverts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("True") << "True" << true;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("number") << "-1" << true;
        QTest::newRow("not a truth value keeps false") << "maybe" << false;
    }
    void showTipConverts()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        store("ShowTip", text);
        gclsOptions().GetOption();
        QCOMPARE(gclsOptions().showTip, expected);
    }

    // The length decides, and the limit is 10: nine characters are replaced and ten are kept,
    // whatever the form. Whether kept or new, the GUID in memory must equal the stored one
    // afterwards.
    void guidIsReplacedWhenShort_data()
    {
        QTest::addColumn<QString>("storedGuid");
        QTest::addColumn<bool>("kept");
        QTest::newRow("9 characters replaced") << "123456789" << false;
        QTest::newRow("10 characters kept") << "123456789A" << true;
        QTest::newRow("full one kept") << "0123456789ABCDEF0123456789ABCDEF" << true;
        QTest::newRow("empty replaced") << "" << false;
    }
    void guidIsReplacedWhenShort()
    {
        QFETCH(QString, storedGuid);
        QFETCH(bool, kept);
        store("GUID", storedGuid);
        gclsOptions().GetOption();
        const QString guid = gclsOptions().guid;
        QCOMPARE(guid == storedGuid, kept);
        if (!kept)
            QCOMPARE(guid.size(), 32);
        QCOMPARE(stored("GUID").value_or(""), guid);
    }

    void createGuidString()
    {
        const QRegularExpression form("^[0-9A-F]{32}$");
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i) {
            // The leading :: is needed, because this test slot has the same name as the free
            // function and would otherwise call itself.
            const QString g = ::createGuidString();
            QVERIFY2(form.match(g).hasMatch(), qPrintable(g));
            seen.insert(g);
        }
        QCOMPARE(seen.size(), 50);
    }

    void saveOptionWritesThePreferences()
    {
        // Stored in lower case beforehand, so that the save has an existing value to meet under a
        // different spelling.
        store("zoom", "100");
        store("show_parlwise", "1");
        clsOptions &o = gclsOptions();
        o.GetOption();
        // A copy taken before the field is changed below, to prove that saveOption() leaves the
        // stored GUID alone.
        const QString guid = o.guid;
        o.Max = -1;
        o.zoom = 150;
        o.showTip = true;
        o.FontSize = 4;
        o.show_parlwise = 0;
        o.guid = "changed in memory";
        o.username = "Ann O'Neil";
        o.socialservices = "email, print";
        o.ThemeName = "Blue";
        o.saveOption();

        QCOMPARE(stored("open window").value_or(""), QString("-1"));
        QCOMPARE(stored("ShowTip").value_or(""), QString("True"));
        QCOMPARE(stored("font size").value_or(""), QString("4"));
        QCOMPARE(stored("userName").value_or(""), QString("Ann O'Neil"));
        QCOMPARE(stored("socialservices").value_or(""), QString("email, print"));
        QCOMPARE(stored("themes").value_or(""), QString("Blue"));
        QCOMPARE(stored("help_adaptive").value_or(""), QString("1"));
        // "Zoom" is the same value as "zoom".
        QCOMPARE(stored("zoom").value_or(""), QString("150"));
        // Counts the names without regard to case. A save that added "Zoom" beside "zoom" would
        // give 2, and reading the value back could then find either one.
        const auto values = reg::listValues(reg::Scope::User, kProgram);
        QVERIFY(values);
        int zooms = 0;
        for (const auto &v : *values)
            zooms += v.name.compare("zoom", Qt::CaseInsensitive) == 0;
        QCOMPARE(zooms, 1);
        // The discussion setting is kept for the next start; the GUID is not written.
        QCOMPARE(stored("show_parlwise").value_or(""), QString("0"));
        QCOMPARE(stored("GUID").value_or(""), guid);
        // saveOption() also brings Theme_path in line with the new ThemeName, even though no
        // "Blue" folder was made here.
        QCOMPARE(o.Theme_path, programDir() + "/themes/Blue/");

        // The next start reads back what was saved; the theme starts as the default again.
        resetGclsOptions();
        // Fetch the object again after the reset and do not go on using o, which refers to the
        // object from before it.
        clsOptions &next = gclsOptions();
        next.GetOption();
        QCOMPARE(next.Max, qint16(-1));
        QCOMPARE(next.zoom, qint16(150));
        QCOMPARE(next.showTip, true);
        QCOMPARE(next.show_parlwise, qint16(0));
        QCOMPARE(next.guid, guid);
        QCOMPARE(next.ThemeName, QString("default"));
    }

    // The text goes into the store as it is, blanks included; tidying the list is left to
    // getSocialList(). The changed zoom must stay in memory only.
    void saveSocialServicesWritesOnlyThatValue()
    {
        clsOptions &o = gclsOptions();
        o.socialservices = "  twitter ,facebook";
        o.zoom = 99;
        o.saveSocialServices();
        QCOMPARE(stored("socialservices").value_or(""), QString("  twitter ,facebook"));
        QVERIFY(!stored("zoom"));
    }

    // The write itself succeeds, as store() checks, but on loading the 250 characters are not
    // taken over and the built-in list is used instead.
    void longServiceListCannotBeReadBack()
    {
        store("socialservices", QString(250, 'x'));
        gclsOptions().GetOption();
        QCOMPARE(gclsOptions().socialservices, gclsOptions().socialdeafult);
    }

    void socialListWithTwoServices()
    {
        hooks::packageFacts() = [] {
            PackageFacts f;
            f.testCode = "NF110";
            return f;
        };
        // GetOption() is not called, so the table depends only on the fields set here. The blank
        // entry in the middle is dropped and the names are trimmed.
        clsOptions &o = gclsOptions();
        o.Theme_path = "/opt/qm/themes/default/";
        o.socialservices = " facebook , ,email ";
        const QString link = kSite + "a/social/share.php?&service=";
        // The part shared by the three links: the rest of the query, the end of the href and the
        // start of the image address. The theme path becomes a file address, and the services and
        // the "More" link differ only in what follows.
        const QString tail = "&id=Q12&code=NF110&type=a'><img src='file:///opt/qm/themes/default/images/";
        const QString expected =
            "<table class=sharelist cellpadding=2>"
            "<tr><td><a href='" + link + "facebook" + tail + "social/facebook.svg' alt='' width=16 height=16>Facebook</a></td>"
            "<td><a href='" + link + "email" + tail + "social/email.svg' alt='' width=16 height=16>E-mail</a></td></tr>"
            "<tr><td>&nbsp;</td><td><a href='" + link + "all" + tail + "yes-1.svg' alt='' width=16 height=16>More (207)</a></td></tr>"
            "</table>";
        QCOMPARE(o.getSocialList("Q12"), expected);
    }

    // Two cells make a row and "More" takes one of them, so the row count is services / 2 + 1 in
    // whole numbers: 21 gives 10 + 1 = 11, 3 gives 2 and 0 gives 1. With an even count "More"
    // starts a new row and needs a blank cell before it.
    void socialListShapes_data()
    {
        QTest::addColumn<QString>("services");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("blankBeforeMore");
        const QStringList defaults = QString("facebook,email,print,favorites,twitter,myspace,google,digg,livejournal,"
                                             "delicious,stumbleUpon,reddit,blogger,technorati,aim_share,y_mail,ask,"
                                             "orkut,viadeo,gmail,myaol").split(',');
        // The built-in list has 23 names, but only the first 21 are shown; newsvine and buzz are
        // left out. The list comes from a temporary object, since the shared one is reset only
        // later, in init().
        QTest::newRow("default list: 21 services in 11 rows") << clsOptions().socialdeafult << defaults << 11 << false;
        QTest::newRow("empty list: only the More row") << "" << QStringList{} << 1 << true;
        QTest::newRow("blanks only") << " , ," << QStringList{} << 1 << true;
        QTest::newRow("three: More beside the third") << "a,b,c" << QStringList{"a", "b", "c"} << 2 << false;
    }
    void socialListShapes()
    {
        QFETCH(QString, services);
        QFETCH(QStringList, shown);
        QFETCH(int, rows);
        QFETCH(bool, blankBeforeMore);
        clsOptions &o = gclsOptions();
        o.socialservices = services;
        const QString html = o.getSocialList(QString());
        QCOMPARE(shownServices(html), shown);
        QCOMPARE(html.count("<tr>"), rows);
        // Equal counts of opening and closing tags show that a half-filled last row is closed too.
        QCOMPARE(html.count("</tr>"), rows);
        QVERIFY(html.endsWith(">More (207)</a></td></tr></table>"));
        QCOMPARE(html.contains("<tr><td>&nbsp;</td>"), blankBeforeMore);
    }

    // An empty id gives type=p, any other gives type=a. Each expected query ends with the quote
    // that closes the href, so nothing may follow the type. Quotes inside a value must become %27,
    // or they would end the attribute early.
    void socialLinksEncodeTheirValues_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("query");
        QTest::newRow("package") << "" << "NF110" << "?&service=email&id=&code=NF110&type=p'";
        QTest::newRow("item") << "17" << "NF110" << "?&service=email&id=17&code=NF110&type=a'";
        QTest::newRow("quotes and separators") << "a b&c='x'" << "N#1"
                                               << "?&service=email&id=a%20b%26c%3D%27x%27&code=N%231&type=a'";
    }
    void socialLinksEncodeTheirValues()
    {
        QFETCH(QString, id);
        QFETCH(QString, code);
        QFETCH(QString, query);
        hooks::packageFacts() = [code] {
            PackageFacts f;
            f.testCode = code;
            return f;
        };
        clsOptions &o = gclsOptions();
        o.socialservices = "email";
        // A folder name with both a quote and a blank, the two characters that need encoding in
        // the image address.
        o.Theme_path = "/home/o'brien/my themes/default/";
        // Kept to show that getSocialList() does not change its argument while encoding it.
        const QString idBefore = id;
        const QString html = o.getSocialList(id);
        QVERIFY2(html.contains(kSite + "a/social/share.php" + query), qPrintable(html));
        QCOMPARE(id, idBefore);
        // A quote in the program folder does not end the attribute.
        QVERIFY2(html.contains("src='file:///home/o%27brien/my%20themes/default/images/social/email.svg'"),
                 qPrintable(html));
    }

    // Zero and the three negative numbers each have a field of their own, and 5 stands for a
    // predefined test. -4 belongs to no field: setting it changes nothing and reading it gives 0.
    void helpDoNotShow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("field");
        QTest::newRow("custom test") << 0 << "help_createatest";
        QTest::newRow("predefined test") << 5 << "help_test";
        QTest::newRow("adaptive") << -1 << "help_adaptive";
        QTest::newRow("final test") << -2 << "help_finaltest";
        QTest::newRow("quiz") << -3 << "help_quiz";
        QTest::newRow("other") << -4 << "";
    }
    void helpDoNotShow()
    {
        QFETCH(int, type);
        QFETCH(QString, field);
        clsOptions o;
        // No type leads to this field, so a value of its own shows that the call below does not
        // touch it.
        o.help_diagnostic = 9;
        o.setHelpDoNotShow(qint16(type), 7);
        // Checks all the fields for every type: the chosen one must be 7 and the others still 0,
        // so a write to the wrong field is caught as well as a missing one.
        const QMap<QString, qint16> fields{{"help_createatest", o.help_createatest}, {"help_test", o.help_test},
                                           {"help_adaptive", o.help_adaptive}, {"help_finaltest", o.help_finaltest},
                                           {"help_quiz", o.help_quiz}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            QCOMPARE(int(it.value()), it.key() == field ? 7 : 0);
        QCOMPARE(int(o.getHelpDoNotShow(qint16(type))), field.isEmpty() ? 0 : 7);
        QCOMPARE(o.help_diagnostic, qint16(9));
        QVERIFY(!stored(field.isEmpty() ? "help_quiz" : field)); // not saved
    }

    // The size comes from FontSize as it stands, without loading. The blank before the closing tag
    // is added by setFont() and is part of the result.
    void setFont()
    {
        clsOptions o;
        o.FontSize = 3;
        QCOMPARE(o.setFont("Hello"), QString("<font face=Verdana size=3>Hello </font>"));
    }
};

QTEST_APPLESS_MAIN(TestClsOptions)
#include "tst_clsoptions.moc"
