// Every page of the shipped theme, as the browser control shows it, is one a
// screen reader can follow: a title, a language, one main landmark and one
// top heading.

#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "platform/registrystore.h"
#include "render/clseditor.h"
#include "render/clstemplate.h"
#include "render/wbreset.h"
#include "render/wb.h"
#include "tests/common/browsertestmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString shippedTheme()
{
    return QStringLiteral(QM_TEST_SOURCE_DIR "/themes/Default/");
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
             {QStringLiteral("DrillpackHeadingBlock+ContentBlock"),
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
    }
};

QM_BROWSER_TEST_MAIN(TestThemePages)

#include "tst_themepages_gui.moc"
