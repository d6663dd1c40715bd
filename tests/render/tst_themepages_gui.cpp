// Every page of the shipped theme, as the browser control shows it, is one a
// screen reader can follow: a title, a language, one main landmark, one top
// heading and lists made of list items. Every picture a page or a page
// builder names ships with the theme and shows, the focus ring marks only
// what the keyboard reached, and the pages of long lists hold their content
// behind no script that waits for a style sheet.

#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "platform/registrystore.h"
#include "render/clseditor.h"
#include "render/clstemplate.h"
#include "render/wb.h"
#include "render/wbreset.h"
#include "tests/common/browsertestmain.h"
#include "tests/common/contrast.h"
#include "tests/common/wbwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

namespace {

QString shippedTheme()
{
    return QStringLiteral(QM_TEST_SOURCE_DIR "/themes/Default/");
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The theme files a template or a style sheet of the theme names as
// pictures: theme addresses in the pages, url() in the styles (relative to
// the sheet, which lies in the theme's folder).
QStringList picturesNamedIn(const QString &file)
{
    static const QRegularExpression themeFile(QStringLiteral("file://\\$\\{themePath\\}([^\"'\\s)]+)"));
    static const QRegularExpression cssUrl(QStringLiteral("url\\(\\s*[\"']?([^\"')]+)[\"']?\\s*\\)"));
    static const QRegularExpression picture(QStringLiteral("\\.(svg|png|gif|jpe?g|webp|ico|bmp)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = readText(shippedTheme() + file);
    QStringList names;
    for (const QRegularExpression *re : {&themeFile, &cssUrl}) {
        for (auto it = re->globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (name.startsWith(QLatin1String("data:")) || name.contains(QLatin1String("${")))
                continue;
            if (picture.match(name).hasMatch())
                names << shippedTheme() + name;
        }
    }
    return names;
}

// The local files that the img elements of a builder's HTML show.
QStringList picturesShownBy(const QString &html)
{
    static const QRegularExpression img(QStringLiteral("<img[^>]*\\ssrc=['\"]([^'\"]+)['\"]"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    for (auto it = img.globalMatch(html); it.hasNext();)
        files << QUrl(it.next().captured(1)).toLocalFile();
    return files;
}

} // namespace

class TestThemePages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<wb> m_control;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        platform::registry::setLocations(m_dir.filePath(QStringLiteral("user.ini")),
                                         m_dir.filePath(QStringLiteral("system.ini")));
        resetWbLayer();
        // No template store: every page comes from the theme.
        appPath() = QStringLiteral(QM_TEST_SOURCE_DIR);
        dataFolder() = m_dir.path();
        gclsOptions().Theme_path = shippedTheme();
        wb::setWaitTimeout(20000);
        m_control = std::make_unique<wb>();
        m_control->resize(800, 600);
        m_control->show();
    }

    void cleanupTestCase()
    {
        m_control.reset();
        resetWbLayer();
    }

    void everyPageIsAccessible_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("block"); // the page's alternative shown, where it has some

        // Pages that show one of several blocks, by the blocks holding the
        // heading ("+" between blocks added in turn).
        const QMap<QString, QStringList> alternatives = {
            {QStringLiteral("articles.html"), {QStringLiteral("ArticleBlock")}},
            {QStringLiteral("ppt.html"),
             {QStringLiteral("FirstPage"), QStringLiteral("HeadingsPage"), QStringLiteral("SlidePage"),
              QStringLiteral("LastPage"), QStringLiteral("QuizPage")}},
            {QStringLiteral("index.html"),
             {QStringLiteral("RatingBlock+DrillpackHeadingBlock+ContentBlock"),
              QStringLiteral("NoDrillpackHeadingBlock+NoDrillpackActionBlock")}},
        };
        // Parts that the start page puts into itself, the quiz's chapter
        // rows that the test-instruction page embeds, the parts that builders
        // place into the notes' pages, and the questions and the answer key
        // that the printed test pages embed, and the objectives list of the
        // content review's selection page.
        const QStringList parts = {QStringLiteral("News.html"),          QStringLiteral("Announcements.html"),
                                   QStringLiteral("quizoptions.html"),   QStringLiteral("factTemplate.html"),
                                   QStringLiteral("QuestionTemplate.html"), QStringLiteral("showMeTemplate.html"),
                                   QStringLiteral("myComment.html"),     QStringLiteral("questions_print.html"),
                                   QStringLiteral("anskeys_print.html"), QStringLiteral("objectiveslectlist.html")};
        const QStringList files = QDir(shippedTheme()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        QVERIFY(files.contains(QStringLiteral("blankPage.html")));
        for (const QString &file : files) {
            if (file.startsWith(u'_') || parts.contains(file))
                continue; // parts included by the pages
            const QStringList blocks = alternatives.value(file, {QString()});
            for (const QString &block : blocks)
                QTest::newRow(qPrintable(block.isEmpty() ? file : file + u' ' + block)) << file << block;
        }
    }

    void everyPageIsAccessible()
    {
        QFETCH(QString, page);
        QFETCH(QString, block);
        clsTemplate html;
        html.ReadTemplateFromFile(page);
        // The viewer's title is all its builder's (the window's caption).
        if (page == QLatin1String("caseStudy.html"))
            html.SetVariable(QStringLiteral("documentTitle"), QStringLiteral("NF110 - Exhibit"));
        for (const QString &b : block.split(u'+', Qt::SkipEmptyParts))
            html.AddBlock(b);
        const QString text = html.GenerateOutputToString();
        QVERIFY(!text.isEmpty());
        m_control->setdocument(text);
        QVERIFY2(!m_control->title().trimmed().isEmpty(), "no title");
        QVERIFY2(!m_control->eval(QStringLiteral("document.documentElement.lang")).toString().isEmpty(),
                 "no language");
        QCOMPARE(m_control->eval(QStringLiteral("document.querySelectorAll('main,[role=main]').length")).toInt(), 1);
        QCOMPARE(m_control->eval(QStringLiteral("document.querySelectorAll('h1').length")).toInt(), 1);
        // A list holds list items only, and a list item stands in a list.
        const QString listFaults =
            m_control
                ->eval(QStringLiteral("(function(){var bad=[];"
                                      "document.querySelectorAll('ul:not([role]),ol:not([role]),"
                                      "ul[role=list],ol[role=list]').forEach(function(l){"
                                      "for(var i=0;i<l.children.length;i++){var c=l.children[i];"
                                      "if(c.tagName==='SCRIPT'||c.tagName==='TEMPLATE')continue;"
                                      "var r=c.getAttribute('role');"
                                      "if(c.tagName!=='LI'||(r&&r!=='listitem'))"
                                      "bad.push(l.tagName+'>'+c.tagName+(r?'[role='+r+']':''));}});"
                                      "document.querySelectorAll('li').forEach(function(i){"
                                      "var p=i.parentElement;"
                                      "if(!/^(UL|OL|MENU)$/.test(p.tagName)&&p.getAttribute('role')!=='list')"
                                      "bad.push('li in '+p.tagName);});return bad.join(', ');})()"))
                .toString();
        QVERIFY2(listFaults.isEmpty(), qPrintable(listFaults));
    }

    // The pages of long lists (a result's and the item review's questions,
    // the test history, the readiness reports) come in one run of the
    // parser: no script before the page's content waits for a style sheet
    // to come in (a script after the sheets held a history of 1,000 tests
    // about a fifth longer).
    void longPagesWaitForNoStyleSheet_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page :
             {"result.html", "itemReview.html", "testHistory.html", "objectivereadiness.html", "testreadiness.html"})
            QTest::newRow(page) << QString::fromLatin1(page);
    }

    void longPagesWaitForNoStyleSheet()
    {
        QFETCH(QString, page);
        clsTemplate html;
        html.ReadTemplateFromFile(page);
        m_control->setdocument(html.GenerateOutputToString());
        QCOMPARE(m_control->eval(QStringLiteral("document.querySelectorAll('main').length")).toInt(), 1);
        const QString waiting =
            m_control
                ->eval(QStringLiteral(
                    "(function(){var main=document.querySelector('main'),sheet=null,out=[];"
                    "document.querySelectorAll('link,script').forEach(function(e){"
                    "if(!(e.compareDocumentPosition(main)&Node.DOCUMENT_POSITION_FOLLOWING))return;"
                    "if(e.localName==='link'){if(/(^|\\s)stylesheet(\\s|$)/i.test(e.rel))sheet=sheet||e.href;}"
                    "else if(sheet&&!e.async&&!e.defer&&e.type!=='module')"
                    "out.push('a script after '+sheet.split('/').pop());});"
                    "return out.join(', ');})()"))
                .toString();
        QVERIFY2(waiting.isEmpty(), qPrintable(waiting));
    }

    void everyPictureIsShipped_data()
    {
        QTest::addColumn<QStringList>("pictures");
        const QStringList files =
            QDir(shippedTheme())
                .entryList({QStringLiteral("*.html"), QStringLiteral("*.HTML"), QStringLiteral("*.css")}, QDir::Files,
                           QDir::Name);
        for (const QString &file : files) {
            const QStringList pictures = picturesNamedIn(file);
            if (!pictures.isEmpty())
                QTest::newRow(qPrintable(file)) << pictures;
        }
        // The share links of the pages: every service of the default list
        // (21 at most in one list) and the "More" link.
        clsOptions &options = gclsOptions();
        options.socialservices = options.socialdeafult;
        QTest::newRow("share list") << picturesShownBy(options.getSocialList(QString()));
        options.socialservices = options.socialdeafult.section(u',', 21);
        QTest::newRow("share list, the last services") << picturesShownBy(options.getSocialList(QStringLiteral("7")));
    }

    void everyPictureIsShipped()
    {
        QFETCH(QStringList, pictures);
        QVERIFY(!pictures.isEmpty());
        QStringList missing;
        for (const QString &picture : pictures) {
            if (!QFileInfo(picture).isFile())
                missing << QDir(shippedTheme()).relativeFilePath(picture);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // The browser shows the share list's pictures (a picture the engine
    // cannot read shows as broken, however the file is named).
    void shareListPicturesShow_data()
    {
        QTest::addColumn<QString>("services");
        QTest::newRow("the default list") << clsOptions().socialdeafult;
        QTest::newRow("the last services") << clsOptions().socialdeafult.section(u',', 21);
    }

    void shareListPicturesShow()
    {
        QFETCH(QString, services);
        clsOptions &options = gclsOptions();
        options.socialservices = services;
        m_control->setdocument(QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>Share</title></head>"
                                              "<body><main>")
                               + options.getSocialList(QString()) + QStringLiteral("</main></body></html>"));
        const int pictures = m_control->eval(QStringLiteral("document.images.length")).toInt();
        QVERIFY(pictures > 1);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_control->eval(QStringLiteral("Array.from(document.images).every(function(i){return i.complete;})"))
                .toBool(),
            10000);
        const QString broken =
            m_control
                ->eval(QStringLiteral("Array.from(document.images).filter(function(i){return !i.naturalWidth;})"
                                      ".map(function(i){return i.src.split('/').pop();}).join(', ')"))
                .toString();
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        // Each picture stands beside its service's name and says nothing itself.
        QCOMPARE(m_control->eval(QStringLiteral("document.querySelectorAll('img[alt=\"\"]').length")).toInt(),
                 pictures);
    }

    // Each share link reads as its service's name, as the share settings
    // name it, with nothing before or after it inside the link (a blank
    // there shows underlined); a service they do not know shows its id.
    void shareListNamesTheServices_data()
    {
        QTest::addColumn<QString>("services");
        QTest::newRow("the default list") << clsOptions().socialdeafult;
        QTest::newRow("the last services") << clsOptions().socialdeafult.section(u',', 21);
        QTest::newRow("a service the settings do not know") << "facebook,myown";
    }

    void shareListNamesTheServices()
    {
        QFETCH(QString, services);
        QMap<QString, QString> named{{QStringLiteral("all"), QStringLiteral("More (207)")}};
        static const QRegularExpression button(
            QStringLiteral("<button[^>]*\\sid=\"([^\"]+)\"[^>]*func=\"selectsocial\"[^>]*>([^<]*)</button>"));
        for (auto it = button.globalMatch(readText(shippedTheme() + QStringLiteral("socialoption.html"))); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            named.insert(m.captured(1), m.captured(2));
        }
        QVERIFY(named.size() > 20);
        clsOptions &options = gclsOptions();
        options.socialservices = services;
        m_control->setdocument(QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>Share</title></head>"
                                              "<body><main>")
                               + options.getSocialList(QStringLiteral("7")) + QStringLiteral("</main></body></html>"));
        const QVariantList links =
            m_control
                ->eval(QStringLiteral("Array.from(document.querySelectorAll('.sharelist a')).map(function(a){"
                                      "return [new URL(a.href).searchParams.get('service'), a.textContent];})"))
                .toList();
        QVERIFY(links.size() > 1);
        for (const QVariant &link : links) {
            const QString service = link.toList().value(0).toString();
            const QString text = link.toList().value(1).toString();
            QCOMPARE(text, named.value(service, service));
        }
    }

    // The keyboard's focus shows as a ring that stands out from the page; a
    // page container that the program focuses (to take the keys) shows none.
    void focusRingOnlyWhereTheKeyboardWent_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("blocks"); // shown as the program shows them
        QTest::newRow("question") << "questions.html" << QStringList();
        QTest::newRow("item review") << "itemReview.html" << QStringList{QStringLiteral("endTest")};
        QTest::newRow("result") << "result.html" << QStringList();
        QTest::newRow("more time") << "moreTime.html" << QStringList();
    }

    void focusRingOnlyWhereTheKeyboardWent()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, blocks);
        clsTemplate html;
        html.ReadTemplateFromFile(page);
        for (const QString &block : blocks)
            html.AddBlock(block);
        m_control->setdocument(html.GenerateOutputToString());
        QVERIFY(QTest::qWaitForWindowActive(m_control.get()));
        // Tab to the first control of the page.
        const QString control =
            QStringLiteral("document.activeElement.matches('a[href],button,input,select,textarea,summary')");
        for (int i = 0; i < 10 && !m_control->eval(control).toBool(); ++i)
            QVERIFY(fixture::keyHere(m_control.get(), Qt::Key_Tab));
        QVERIFY2(m_control->eval(control).toBool(), "no control takes the keyboard");
        QVERIFY(m_control->eval(QStringLiteral("document.activeElement.matches(':focus-visible')")).toBool());
        const QVariantList ring =
            m_control
                ->eval(QStringLiteral("(function(){var s=getComputedStyle(document.activeElement);"
                                      "return [s.outlineStyle,parseFloat(s.outlineWidth),s.outlineColor,"
                                      "getComputedStyle(document.body).backgroundColor];})()"))
                .toList();
        QCOMPARE(ring.size(), 4);
        QVERIFY2(ring[0].toString() != QLatin1String("none") && ring[1].toDouble() >= 2,
                 qPrintable(ring[0].toString()));
        // Against the page and against a white card alike.
        for (const QColor &behind : {fixture::cssColour(ring[3].toString()), QColor(Qt::white)})
            QVERIFY2(fixture::contrastRatio(fixture::cssColour(ring[2].toString()), behind) >= 3.0,
                     qPrintable(ring[2].toString() + QStringLiteral(" on ") + behind.name()));

        // The program moves the focus to the page's container, as after a key.
        m_control->focusElement(QStringLiteral("tb"));
        QTRY_COMPARE(m_control->eval(QStringLiteral("document.activeElement.id")).toString(), QStringLiteral("tb"));
        QCOMPARE(m_control->eval(QStringLiteral("document.activeElement.tabIndex")).toInt(), -1);
        // The browser counts it as a keyboard focus, which is where the ring showed.
        QVERIFY(m_control->eval(QStringLiteral("document.activeElement.matches(':focus-visible')")).toBool());
        QCOMPARE(m_control->eval(QStringLiteral("getComputedStyle(document.activeElement).outlineStyle")).toString(),
                 QStringLiteral("none"));
    }

    // Only the keyboard's focus shows the ring, whatever a page focuses on a
    // press of the pointer, as the question modules do: a box that follows a
    // drag, a picture that takes a click. The next Tab shows the ring again.
    void focusRingOnlyForTheKeyboard_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("drag");
        QTest::addColumn<bool>("tabAfter");
        QTest::addColumn<bool>("ring");
        QTest::newRow("mouse drag") << "#box" << true << false << false;
        QTest::newRow("hot-spot click") << "#stage" << false << false << false;
        QTest::newRow("Tab after a drag") << "#box" << true << true << true;
        QTest::newRow("Tab after a click") << "#stage" << false << true << true;
    }

    void focusRingOnlyForTheKeyboard()
    {
        QFETCH(QString, pressed);
        QFETCH(bool, drag);
        QFETCH(bool, tabAfter);
        QFETCH(bool, ring);
        // A question page with a module that takes a press as the modules
        // do: the pressed element takes the focus, and the press goes no
        // further (no selection, no drag of the browser's own).
        clsTemplate html;
        html.ReadTemplateFromFile(QStringLiteral("questions.html"));
        html.SetVariable(QStringLiteral("spacialModuleHTML"),
                         QStringLiteral("<link rel=\"stylesheet\" href=\"file://%1modules.css\">"
                                        "<div class=\"sm\"><div id=\"box\" class=\"sm-box\" tabindex=\"0\" "
                                        "style=\"position:relative;width:160px;height:60px\">Box</div>"
                                        "<div id=\"stage\" class=\"sm-hs-stage\" tabindex=\"0\" "
                                        "style=\"width:320px;height:160px\"></div></div>"
                                        "<script>['box','stage'].forEach(function(id){var e=document.getElementById(id);"
                                        "e.addEventListener('pointerdown',function(p){p.preventDefault();"
                                        "e.focus({preventScroll:true});});});</script>")
                             .arg(shippedTheme()));
        html.AddBlock(QStringLiteral("SpecialModuleBlock"));
        m_control->setdocument(html.GenerateOutputToString());
        QVERIFY(QTest::qWaitForWindowActive(m_control.get()));
        QWidget *surface = m_control->browser()->focusProxy();
        QVERIFY(surface);
        const QString focused = QStringLiteral("document.activeElement.matches(%1)").arg(wbjs::string(pressed));
        // The engine drops input that comes before the page's first frame:
        // pressed again until the page has seen it.
        bool arrived = false;
        for (int attempt = 0; attempt < 20 && !arrived; ++attempt) {
            fixture::waitPainted(m_control.get());
            const QPoint at = fixture::centreOf(m_control.get(), pressed);
            QVERIFY(!at.isNull());
            QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, at);
            if (drag) {
                for (int step = 1; step <= 4; ++step)
                    QTest::mouseMove(surface, at + QPoint(10 * step, 5 * step));
            }
            QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, drag ? at + QPoint(40, 20) : at);
            arrived = QTest::qWaitFor([&] { return m_control->eval(focused).toBool(); }, 1000);
        }
        QVERIFY2(arrived, "the press never reached the page");
        if (tabAfter) {
            QTest::keyClick(surface, Qt::Key_Tab);
            QTRY_VERIFY_WITH_TIMEOUT(!m_control->eval(focused).toBool(), 10000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(
            m_control->eval(QStringLiteral("getComputedStyle(document.activeElement).outlineStyle")).toString()
                != QLatin1String("none"),
            ring, 10000);
    }
};

QM_BROWSER_TEST_MAIN(TestThemePages)

#include "tst_themepages_gui.moc"
