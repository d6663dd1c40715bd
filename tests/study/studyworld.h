#pragma once
// A small world for the study builders: a package and a user database built
// from the shipped schemas plus a test's rows, a theme folder of the test's
// own templates (or the shipped Default theme), the real page templates
// behind the content markup, a menu host that records the menu states, and
// the message box recorded.

#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/notemarkup.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "render/clshtmlpages.h"
#include "render/clssmtemplates.h"
#include "content/contentwiring.h"
#include "render/renderwiring.h"
#include "sessions/clssession.h"
#include "shell/clsmenu.h"
#include "shell/mainmenus.h"
#include "shell/menuhost.h"
#include "study/clsppt.h"
#include "study/clsstudyguide.h"
#include "study/layerreset.h"
#include "study/studyhooks.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"

#include <QAction>
#include <QRegularExpression>
#include <QWidget>

namespace study_world {

// The main window's menus and toolbar without the window.
class MenuRecorder : public MenuHost
{
public:
    QWidget window;
    MainMenus menus{&window};
    QString status[6];

    QAction *menuControl(const QString &name) const override { return menus.control(name); }
    QAction *toolbarButton(const QString &key) const override { return menus.button(key); }
    void setToolbarHideAll() override
    {
        for (QAction *b : menus.buttons())
            b->setVisible(false);
    }
    void setToolbarSize() override {}
    void setToolbarStripVisible(bool) override {}
    void setStatusText(int panel, const QString &text) override { status[panel] = text; }

    bool enabled(const QString &name) const { return isControlEnabled(menus.control(name)); }
    bool buttonEnabled(const QString &key) const { return isControlEnabled(menus.button(key)); }
    QString tooltip(const QString &key) const { return menus.button(key)->toolTip(); }
    // "fpnl" with a capital for each enabled navigation command.
    QString navigation() const
    {
        QString s;
        const char *names[] = {"m_first", "m_previous", "m_next", "m_last"};
        const char letters[] = "fpnl";
        for (int i = 0; i < 4; ++i)
            s += enabled(QLatin1String(names[i])) ? QChar(letters[i]).toUpper() : QChar(letters[i]);
        return s;
    }
};

class World : public fixture::DatabaseWorld
{
public:
    fixture::RegistryFolder registry;
    MenuRecorder host;

    QString theme() const { return path(QStringLiteral("theme/")); }
    static QString shippedTheme() { return QStringLiteral(QM_TEST_SOURCE_DIR "/themes/Default/"); }

    bool setUp()
    {
        if (!dir.isValid() || !registry.isValid())
            return false;
        startRecording();
        return reset();
    }

    // Every one-instance object back to its start, the databases closed.
    bool reset()
    {
        fixture::closeDatabases();
        resetStudyLayer();
        wireContentSeams();
        wireRenderSeams();
        appPath() = path(QStringLiteral("app"));
        dataFolder() = path(QStringLiteral("data"));
        clsMenu::setHost(&host);
        gclsOptions().Theme_path = theme();
        gclsOptions().norand = 1;
        return useWorkgroup();
    }

    void tearDown()
    {
        fixture::closeDatabases();
        resetStudyLayer();
        stopRecording();
    }

    // The package from the shipped schema and rows, opened as the program
    // opens it, with the Paper row T1 (id 1) unless the rows bring their own.
    bool openPackage(const QStringList &rows, const QString &code = QStringLiteral("T1"), qint32 paperId = 1)
    {
        clsPaper &paper = gclsPaper();
        paper.Drillpack_Code = code;
        paper.paperID = paperId;
        paper.PaperName = QStringLiteral("Test Package");
        paper.Drillpack_Path = path(QStringLiteral("pack/"));
        return fixture::openFromSchema(gclsContentDB(), path(code + QStringLiteral(".ovp")),
                                       QStringLiteral("package.sql"), rows, true);
    }

    bool openUser(const QStringList &rows = {}) { return openUserDatabase(rows); }

    void writeTemplate(const QString &name, const QString &text)
    {
        fixture::writeText(theme() + name, text);
    }

    void useShippedTheme() { gclsOptions().Theme_path = shippedTheme(); }
};

// The values printed between "[" and "]" after a key: "[key ...]" occurrences, in order.
inline QStringList pieces(const QString &page, const QString &key)
{
    QStringList found;
    const QRegularExpression re(QStringLiteral("\\[") + QRegularExpression::escape(key) + QStringLiteral(" ([^\\]]*)\\]"));
    for (auto it = re.globalMatch(page); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// The value printed on the line "key=value".
inline QString line(const QString &page, const QString &key)
{
    const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral("=(.*)$"),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(page);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<absent>");
}

} // namespace study_world
