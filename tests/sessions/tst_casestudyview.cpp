// The views of the case-study viewer without a window: the tabs and
// sub-sections of both marker forms, and the exhibit picture, which is
// looked up only by a plain file name inside the package folder and says
// the picture's own words.

#include "sessions/casestudyview.h"

#include "content/clscasestudy.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Parts = QList<CaseStudyPart>;

// Flattens a part list into one string, so a single comparison checks captions, texts, number and
// order together. Two parts A/x and B/y give "A=x|B=y", and an empty list gives "". Rows are
// easiest to read when no caption or text holds '=' or '|' itself.
QString render(const Parts &parts)
{
    QStringList out;
    for (const CaseStudyPart &p : parts)
        out << p.caption + u'=' + p.text;
    return out.join(u'|');
}

} // namespace

class TestCaseStudyView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tabs");
        QTest::newRow("no markers") << "<p>only text</p>" << "";
        // In the short form the marker itself is dropped and the text after it is trimmed. "<TAB=
        // Data >\r\n numbers " becomes caption "Data" with text "numbers". "Intro" stands before
        // the first marker and so belongs to no tab.
        QTest::newRow("introduction and two short tabs")
            << "Intro <tab=Scenario> the scene <TAB= Data >\r\n numbers " << "Scenario=the scene|Data=numbers";
        // In the tagged form each text keeps a bare "<ov:cstab>" in front, in lower case and
        // without attributes, however the tag was written in the source.
        QTest::newRow("tagged tabs, both quotes and none")
            << "Intro<ov:cstab caption=\"One\">a<OV:CSTAB caption='Two'>b<ov:cstab caption=Three>c"
            << "One=<ov:cstab>a|Two=<ov:cstab>b|Three=<ov:cstab>c";
        QTest::newRow("tag without a caption") << "<ov:cstab title=x>a" << "=<ov:cstab>a";
        // Short markers are listed before tagged ones wherever they stand, and a tagged text is
        // not cut at a short marker: "Late" still holds "<tab=Early>y", which also appears as its
        // own tab.
        QTest::newRow("short form first, then tagged")
            << "<ov:cstab caption=Late>x<tab=Early>y" << "Early=y|Late=<ov:cstab>x<tab=Early>y";
        QTest::newRow("marker left open") << "text <tab=Open" << "Open=";
        // A caption is its text: references read, markup gone, blanks
        // collapsed; one of blanks alone as written.
        QTest::newRow("short caption as its text") << "<tab=&lt;img src=x&gt;TAB1  &amp;E>a"
                                                   << "<img src=x>TAB1 &E=a";
        // "&Tab;" is the HTML reference for a tab character, so its text would be blank. The
        // caption therefore stays as the five characters written, and the tab does not lose its
        // label.
        QTest::newRow("tagged captions as their text")
            << "<ov:cstab caption=\"<b>T2</b>\">b<ov:cstab caption='&Tab;'>c" << "T2=<ov:cstab>b|&Tab;=<ov:cstab>c";
        // The '>' in the quoted caption must not end the tag. If it did, " b' id=1>text" would
        // leak into the tab's text.
        QTest::newRow("a tag ends outside its quotes")
            << "<ov:cstab caption='a > b' id=1>text" << "a > b=<ov:cstab>text";
        // With neither a closing quote nor '>', the rest of the input is the caption. The text is
        // then empty, without the "<ov:cstab>" that a finished tag leaves in front.
        QTest::newRow("tag left open") << "x<ov:cstab caption=\"Open" << "Open=";
    }

    void tabs()
    {
        QFETCH(QString, text);
        QFETCH(QString, tabs);
        QCOMPARE(render(casestudy::tabs(text)), tabs);
    }

    void sections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sections");
        QTest::newRow("none") << "<p>a tab</p>" << "";
        QTest::newRow("two short") << "lead <rb=Q1> first <rb=Q2>second" << "Q1=first|Q2=second";
        QTest::newRow("tagged, quoted and not")
            << "<ov:csrb caption='Coverage'>c<ov:csrb caption=\"Interference\">i<ov:csrb caption=Scanners>s"
            << "Coverage=<ov:csrb>c|Interference=<ov:csrb>i|Scanners=<ov:csrb>s";
        // Tabs and sub-sections have separate markers, so text that holds only tab markers gives
        // an empty section list.
        QTest::newRow("tabs are no sections") << "<tab=T>x" << "";
    }

    void sections()
    {
        QFETCH(QString, text);
        QFETCH(QString, sections);
        QCOMPARE(render(casestudy::sections(text)), sections);
    }

    void exhibitNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("picture") << "wifi_channels.png" << true;
        QTest::newRow("blanks in the name") << "floor plan 2.svg" << true;
        // A dot and an extension are not enough: this name is refused for its length. The
        // "neither" row of views_data relies on the same rule with "a.b".
        QTest::newRow("three characters") << "a.p" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("parent folder") << "../secret.png" << false;
        QTest::newRow("dots inside") << "a..png" << false;
        QTest::newRow("absolute") << "/etc/hosts.png" << false;
        QTest::newRow("sub-folder") << "pics/a.png" << false;
        QTest::newRow("backslash") << "pics\\a.png" << false;
        QTest::newRow("drive") << "C:x.png" << false;
        // The name goes into a quoted src attribute. A quote in it would end the attribute and let
        // the rest be read as further attributes of the img tag.
        QTest::newRow("double quote") << "a.png\" onerror=\"alert(1)" << false;
        QTest::newRow("single quote") << "a'.png" << false;
        QTest::newRow("angle bracket") << "a.png><script>" << false;
        QTest::newRow("control character") << QStringLiteral("a\n.png") << false;
    }

    void exhibitNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(casestudy::isPlainFileName(name), plain);
        // The folder has a blank and a closing slash, so the expected URL shows both that the
        // folder is encoded ("NF%20110") and that no second slash is put before the name.
        const QString image = casestudy::exhibitImage(QStringLiteral("/packs/NF 110/"), name);
        // Both functions must agree on every row: a refused name gives no tag at all, not a tag
        // with an empty source.
        QCOMPARE(image.isEmpty(), !plain);
        if (plain) {
            QString encoded = name;
            encoded.replace(u' ', QStringLiteral("%20"));
            QVERIFY2(image.startsWith(QStringLiteral("<img class=\"exhibit\" src=\"file:///packs/NF%20110/") + encoded
                                      + u'"'),
                     qPrintable(image));
        }
    }

    void exhibitNeedsAPackage() { QVERIFY(casestudy::exhibitImage(QString(), QStringLiteral("wifi.png")).isEmpty()); }

    // What a picture says of itself, which the exhibit shows as its
    // alternative text.
    void pictureDescription_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // for an SVG file; a PNG is made with `text`
        QTest::addColumn<QString>("text");       // Description, or "Title:" and a title
        QTest::addColumn<QString>("description");
        QTest::newRow("svg title") << "a.svg"
                                   << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><title>\n  A plug,\n"
                                                 "  clip down </title><rect/></svg>")
                                   << ""
                                   << "A plug, clip down";
        // The title need not be the first child, but it must sit directly under the root. The next
        // row puts it inside a <g>, where it names only that part and is ignored.
        QTest::newRow("svg title after a part") << "a.svg" << QByteArray("<svg><defs/><title>Whole</title></svg>") << ""
                                                << "Whole";
        QTest::newRow("only a part has a title")
            << "a.svg" << QByteArray("<svg><g><title>Port 6</title></g></svg>") << ""
            << "";
        QTest::newRow("svg without title") << "a.svg" << QByteArray("<svg><rect/></svg>") << ""
                                           << "";
        QTest::newRow("not an svg") << "a.svg" << QByteArray("<html><title>Page</title></html>") << ""
                                    << "";
        // The title's text can be read before the parser meets the error. The expected empty
        // result means that a half-read document gives no description, not "Cut".
        QTest::newRow("broken svg") << "a.svg" << QByteArray("<svg><title>Cut") << ""
                                    << "";
        // The upper-case extension is on purpose, as the SVG check must ignore case. References
        // are resolved here, and the exhibit's alternative text escapes them again.
        QTest::newRow("svg title with markup characters")
            << "a.SVG" << QByteArray("<svg><title>\"A\" &amp; &lt;b&gt;</title></svg>") << ""
            << "\"A\" & <b>";
        QTest::newRow("png description") << "a.png" << QByteArray() << "Channels 1 to 11"
                                         << "Channels 1 to 11";
        QTest::newRow("png title") << "a.png" << QByteArray() << "Title:Spectrum"
                                   << "Spectrum";
        QTest::newRow("png without words") << "a.png" << QByteArray() << ""
                                           << "";
        // An empty file name tells the test to create nothing and ask for "gone.png", which then
        // does not exist.
        QTest::newRow("missing file") << "" << QByteArray() << ""
                                      << "";
    }

    void pictureDescription()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        QFETCH(QString, description);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(file.isEmpty() ? QStringLiteral("gone.png") : file);
        if (file.endsWith(QLatin1String(".png"))) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::white);
            // The six characters of "Title:" are cut off, and the rest is stored under the PNG
            // text key "Title". Other non-empty text goes under "Description", so each row sets at
            // most one of the two keys.
            if (text.startsWith(QLatin1String("Title:")))
                image.setText(QStringLiteral("Title"), text.mid(6));
            else if (!text.isEmpty())
                image.setText(QStringLiteral("Description"), text);
            QVERIFY(image.save(path, "PNG"));
        } else if (!file.isEmpty()) {
            // The file object lives only in this branch. Its destructor closes and flushes the
            // file before pictureDescription reads it below.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QCOMPARE(casestudy::pictureDescription(path), description);

        // The exhibit says the picture's words, escaped, or "Exhibit"; never
        // its file name, which may tell the answer.
        const QString image = casestudy::exhibitImage(dir.path(), QFileInfo(path).fileName());
        // Takes everything from the alt attribute to the end, so the comparison also fixes alt as
        // the last attribute and checks how the tag closes.
        const QString alt = image.mid(image.indexOf(QLatin1String(" alt=\"")));
        // toHtmlEscaped leaves the single quote alone, so the expected text replaces it separately
        // with "&#39;".
        QCOMPARE(alt,
                 QStringLiteral(" alt=\"")
                     + (description.isEmpty() ? QStringLiteral("Exhibit")
                                              : description.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;")))
                     + QStringLiteral("\">"));
        QVERIFY(!alt.contains(QFileInfo(path).fileName()));
    }

    void views_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("typeDesc");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("exhibitOnly");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("title");
        QTest::newRow("case study with tabs and an exhibit")
            << "Intro<tab=Scenario>s<tab=Data>d" << "Case Study: " << "wifi.png" << false << "Case Study: Harbor"
            << QStringList{"&All", "Scenario", "Data", "&Exhibit"} << "NF110 - Case Study: : Harbor";
        // Qt reads a single '&' in a tab label as the mark of a shortcut key, as in "&All". The
        // caption "R&D" must therefore be doubled to "R&&D" to show its own '&'.
        QTest::newRow("a caption's & is shown, no mnemonic")
            << "<tab=R&amp;D>r" << "" << "" << false << "Harbor" << QStringList{"&All", "R&&D"} << "NF110 - : Harbor";
        QTest::newRow("scenario without markers") << "  text  " << "" << "" << false << "Harbor"
                                                  << QStringList{"&All"} << "NF110 - : Harbor";
        QTest::newRow("exhibit only") << "" << "" << "wifi.png" << true << "Exhibit" << QStringList{"&Exhibit"}
                                      << "NF110 - Exhibit";
        // A refused picture name leaves no tab at all, yet the view still counts as exhibit only
        // and keeps its caption and title.
        QTest::newRow("exhibit with an unsafe name") << "" << "" << "../wifi.png" << true << "Exhibit"
                                                     << QStringList{} << "NF110 - Exhibit";
        QTest::newRow("neither") << "" << "" << "a.b" << true << "Exhibit" << QStringList{} << "NF110 - Exhibit";
    }

    void views()
    {
        QFETCH(QString, detail);
        QFETCH(QString, typeDesc);
        QFETCH(QString, figure);
        QFETCH(bool, exhibitOnly);
        QFETCH(QString, caption);
        QFETCH(QStringList, tabs);
        QFETCH(QString, title);
        clsCaseStudy cs;
        cs.csDetail = detail;
        // The title is filled only along with the text, so the rows without detail pass a wholly
        // empty case study to load.
        cs.csTitle = detail.isEmpty() ? QString() : QStringLiteral("Harbor");
        cs.csTypeDesc = typeDesc;
        CaseStudyView view;
        view.load(cs, figure, QStringLiteral("/packs/NF110/"), QStringLiteral("NF110"));
        QCOMPARE(view.exhibitOnly, exhibitOnly);
        QCOMPARE(view.caption, caption);
        QStringList captions;
        for (const CaseStudyPart &tab : view.tabs)
            captions << tab.caption;
        QCOMPARE(captions, tabs);
        QCOMPARE(view.documentTitle, title);
        // Exhibit-only views are left out because their tab list can be empty, and at(0) would
        // then assert.
        if (!exhibitOnly)
            QCOMPARE(view.tabs.at(0).text, detail.trimmed()); // the whole text, markers and all
    }
};

// Runs the tests without an application object, so the functions called here must not come to need
// one.
QTEST_APPLESS_MAIN(TestCaseStudyView)
#include "tst_casestudyview.moc"
