/*
 * Lists the known packages on a page and passes the chosen one to the start window. Form_Load
 * first gathers the entries with refreash_catalog, then loadpage turns them into HTML, so a later
 * refresh shows only after another loadpage. The "open" value written into a row comes back
 * through wb1_Click and goes on to whatsnew::openDrillpack.
 */
#include "shell/w_catalog.h"

#include "content/clspaper.h"
#include "core/clsregistry.h"
#include "core/files.h"
#include "render/clstemplate.h"
#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/whatsnew.h"

w_catalog::w_catalog(main_mdi *owner)
    : MdiChild(QStringLiteral("w_catalog"), QStringLiteral("Drillpacks"), owner)
{
}

QString w_catalog::templateName()
{
    return QStringLiteral("drillpacklist.html");
}

QList<w_catalog::Entry> w_catalog::mergeInstalled(const QList<QStringList> &registered, const Table &folders)
{
    QList<Entry> list;
    // Ignores case, so "abc" finds "ABC". The pointer leads into the list and is good only until
    // the next append.
    auto find = [&list](const QString &code) -> Entry * {
        for (Entry &e : list) {
            if (e.code.compare(code, Qt::CaseInsensitive) == 0)
                return &e;
        }
        return nullptr;
    };
    for (const QStringList &row : registered) {
        const QString code = row.value(0).trimmed();
        // Of several settings rows with one code the first wins; blank codes are dropped.
        if (code.isEmpty() || find(code))
            continue;
        list.append({code, row.value(1).trimmed(), QString(), code});
    }
    for (const QVariantList &row : folders) {
        const QString path = row.value(0).toString();
        const QString code = row.value(1).toString();
        if (code.isEmpty())
            continue;
        const QString fullName = row.value(2).toString().trimmed();
        const QString version = row.value(3).toString().trimmed();
        // The settings keep their code and name, while the folder supplies the path and, if it has
        // one, the version. Settings row ["A1", ""] with folder row [path, "a1", "Algebra", "2.0"]
        // gives code A1, name Algebra, version 2.0, opened by path. If two folders share a code,
        // the later path wins.
        if (Entry *known = find(code)) {
            // A folder beside the program is the surer road to the file.
            known->open = path;
            if (known->name.isEmpty())
                known->name = fullName;
            if (!version.isEmpty())
                known->version = version;
            continue;
        }
        list.append({code, fullName, version, path});
    }
    return list;
}

void w_catalog::refreash_catalog()
{
    const clsRegistry::Table registered =
        gclsRegistry().GetAllRegSettings(QStringLiteral("Software"), QStringLiteral("Orvanta/Database"));
    m_entries = mergeInstalled(registered, listInstalledDrillpacks());
    // A package known only to the settings shows the version registered with it.
    for (Entry &e : m_entries) {
        if (e.version.isEmpty())
            e.version = gclsRegistry().GetRegSetting(QStringLiteral("Software"),
                                                     QStringLiteral("Orvanta/Database/") + e.code,
                                                     QStringLiteral("versionno"));
    }
}

QString w_catalog::buildPage() const
{
    clsTemplate page;
    page.ReadTemplateFromFile(templateName());
    // Left empty when no package is connected; since mergeInstalled admits no empty code, no row
    // is then marked as open.
    const QString openCode = gclsPaper().isConnected ? gclsPaper().Drillpack_Code : QString();
    for (const Entry &e : m_entries) {
        page.SetVariable(QStringLiteral("packCode"), page.EscapeHtml(e.code));
        page.SetVariable(QStringLiteral("packName"), page.EscapeHtml(e.name.isEmpty() ? e.code : e.name));
        page.SetVariable(QStringLiteral("packVersion"), page.EscapeHtml(e.version));
        page.SetVariable(QStringLiteral("packOpen"), page.EscapeHtml(e.open));
        const bool isOpen = e.code.compare(openCode, Qt::CaseInsensitive) == 0;
        // Set on every pass, even to an empty string, so a row cannot show the state of the one
        // before it.
        page.SetVariable(QStringLiteral("packState"), isOpen ? QStringLiteral("open") : QString());
        page.AddBlock(isOpen ? QStringLiteral("openPackRow") : QStringLiteral("packRow"));
    }
    if (m_entries.isEmpty())
        page.AddBlock(QStringLiteral("noPacks"));
    return page.GenerateOutputToString();
}

void w_catalog::loadpage()
{
    browser()->setdocument(buildPage());
    resizeme();
}

void w_catalog::ok_Click()
{
    if (owner())
        owner()->forms().unload(this);
}

void w_catalog::Form_Load()
{
    resizeme();
    refreash_catalog();
    loadpage();
}

void w_catalog::Form_Activate()
{
    // Hides all buttons first and then brings back Close alone, so nothing is left over from the
    // previous screen; the size is set once the visible buttons are known.
    if (main_mdi *mainWindow = owner()) {
        mainWindow->setToolbarHideAll();
        if (QAction *close = mainWindow->toolbarButton(QStringLiteral("close"))) {
            close->setText(QStringLiteral("    Close    "));
            close->setVisible(true);
        }
        mainWindow->setToolbarSize();
        mainWindow->setToolbarStripVisible(true);
    }
    resizeme();
}

void w_catalog::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("opendrillpack")) {
        // The target is taken from the element's current value, or from its "value" attribute when
        // that is empty.
        const QString target = objWithFunc.value.isEmpty() ? objWithFunc.attribute(QStringLiteral("value"))
                                                           : objWithFunc.value;
        if (owner()) {
            if (whatsnew *home = owner()->whatsnewWindow())
                home->openDrillpack(target);
        }
    } else if (funcName == QLatin1String("starttest") || funcName == QLatin1String("close")) {
        ok_Click();
    } else {
        MdiChild::wb1_Click(funcName, objWithFunc, srcObj);
    }
}
