// The program's wiring: after it every seam is filled, the top layer's reset
// empties them all again, and the seams give the program's own answers
// (the open package, real page templates, the editor flag), also across the
// resets of the layers below.

#include "app/wiring.h"
#include "content/clspaper.h"
#include "content/contenthooks.h"
#include "content/notemarkup.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "render/clseditor.h"
#include "shell/clsmenu.h"
#include "catalog/layerreset.h"
#include "shell/menuhost.h"
#include "tests/common/messagerecorder.h"
#include "tests/common/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

class TestWiring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { resetCatalogLayer(); }
    void cleanupTestCase() { resetCatalogLayer(); }

    void everySeamFilled()
    {
        const QStringList empty = unfilledSeams();
        QVERIFY(!empty.isEmpty());
        wireProgram();
        QVERIFY2(unfilledSeams().isEmpty(), qPrintable(unfilledSeams().join(QLatin1String(", "))));
        resetCatalogLayer();
        QCOMPARE(unfilledSeams(), empty);
    }

    void packageFactsFollowTheOpenPackage()
    {
        wireProgram();
        gclsPaper().Drillpack_Code = QStringLiteral("NF110");
        gclsPaper().totalQuestion = 42;
        QCOMPARE(hooks::currentPackage().Drillpack_Code, QStringLiteral("NF110"));
        QCOMPARE(hooks::currentPackage().totalQuestion, 42);
        // A fresh package record is read too, without wiring again.
        resetGclsPaper();
        QCOMPARE(hooks::currentPackage().Drillpack_Code, QString());
        gclsPaper().Drillpack_Path = QStringLiteral("/packages/NF110/");
        QCOMPARE(hooks::currentPackage().Drillpack_Path, QStringLiteral("/packages/NF110/"));
    }

    void noteTemplatesRenderFromTheTheme()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        fixture::writeText(dir.filePath(QStringLiteral("themes/Default/factTemplate.html")),
                           QStringLiteral("<div class=\"fact\">${factText}</div>"));
        appPath() = dir.path();
        dataFolder() = dir.path();
        gclsOptions().Theme_path = dir.filePath(QStringLiteral("themes/Default/"));
        fixture::MessageRecorder recorder;
        recorder.startRecording();

        // Unwired, every template renders as empty text.
        std::unique_ptr<ContentTemplate> bare = contenttemplates::open(QStringLiteral("factTemplate.html"));
        bare->SetVariable(QStringLiteral("factText"), QStringLiteral("a note"));
        QCOMPARE(bare->GenerateOutputToString(), QString());

        wireProgram();
        std::unique_ptr<ContentTemplate> tpl = contenttemplates::open(QStringLiteral("factTemplate.html"));
        tpl->SetVariable(QStringLiteral("factText"), QStringLiteral("a note"));
        QCOMPARE(tpl->GenerateOutputToString(), QStringLiteral("<div class=\"fact\">a note</div>"));
        QVERIFY(contenttemplates::commonModuleScript().startsWith(QLatin1String("<Script>")));
        QVERIFY(recorder.messages.isEmpty());
    }

    void editorFlagAndMenusWithoutAWindow()
    {
        wireProgram();
        QVERIFY(!contenthooks::isEditor()());
        gclsEditor().IsEditor = true;
        QVERIFY(contenthooks::isEditor()());
        // Before the main window exists the menu writes reach nothing.
        MenuHost *host = clsMenu::host();
        QVERIFY(host);
        QVERIFY(!host->menuControl(QStringLiteral("m_exit")));
        contenthooks::resetMenus()();
        contenthooks::setWebMenuCaption()(QStringLiteral("Brand on the &Web"));
        contenthooks::refreshCatalog()();
        hooks::unloadSplash()();
        QCOMPARE(gclsMenu().getmenucaption(QStringLiteral("m_orvanta")), QString());
    }
};

QTEST_GUILESS_MAIN(TestWiring)
#include "tst_wiring.moc"
