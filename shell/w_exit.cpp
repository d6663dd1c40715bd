/*
 * Shows a last page before the program ends and acts on the answer. Form_Load puts "exit" into the
 * shared currentScreen(), and cancelling, deactivating or pressing Esc clears it again. Confirming
 * unloads this page and closes the main window.
 */
#include "shell/w_exit.h"

#include "content/clspaper.h"
#include "core/utility.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/shellstate.h"

#include <QUrl>

w_exit::w_exit(main_mdi *owner) : MdiChild(QStringLiteral("w_exit"), QStringLiteral("Exit"), owner) {}

void w_exit::Form_Load()
{
    currentScreen() = QStringLiteral("exit");
    const clsPaper &paper = gclsPaper();
    const QString page = isBlank(paper.more) ? gclsHTMLPages().getExitPage()
                                             : gclsHTMLPages().getPage(QStringLiteral("moreTest.html"));
    browser()->setdocument(page);
    resizeme();
}

void w_exit::confirmExit()
{
    main_mdi *mainWindow = owner();
    // Has to be set before close(), which delivers the close event before it returns.
    if (mainWindow)
        mainWindow->shouldexit = true;
    if (mainWindow)
        mainWindow->forms().unload(this);
    if (mainWindow)
        mainWindow->close();
}

void w_exit::cancelExit()
{
    currentScreen().clear();
    if (owner())
        owner()->forms().unload(this);
}

void w_exit::Form_Deactivate()
{
    currentScreen().clear();
}

void w_exit::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("ok")) {
        confirmExit();
    } else if (funcName == QLatin1String("close")) {
        cancelExit();
    } else if (funcName == QLatin1String("upgrade")) {
        const clsPaper &paper = gclsPaper();
        if (!paper.buy_url.isEmpty()) {
            // Encoded so that characters with a meaning in a query stay part of the value: "a&b"
            // becomes "a%26b".
            const QString value = QString::fromUtf8(QUrl::toPercentEncoding(paper.more));
            openLink(paper.buy_url + QStringLiteral("?buy=") + value, true);
        } else {
            openLink(paper.more + QStringLiteral("cart/createacollection.php?buy="), true);
        }
    } else {
        MdiChild::wb1_Click(funcName, objWithFunc, srcObj);
    }
}

void w_exit::wb1_KeyDown(qint32 keycode, const PageElement &srcObj)
{
    // Esc (27) clears the screen name before the base class handles the key.
    if (keycode == 27)
        currentScreen().clear();
    MdiChild::wb1_KeyDown(keycode, srcObj);
}
