/*
 * Shows one of two keyboard-help templates as a dialog page; the notes flag is read when the page
 * is built, not when the dialog is constructed.
 */
#include "shell/shortcuthelp.h"

#include "render/clshtmlpages.h"
#include "shell/shellstate.h"

shortcuthelp::shortcuthelp(main_mdi *owner) : PageDialog(QStringLiteral("shortcuthelp"), 7170, 6555, owner)
{
    setWindowTitle(QStringLiteral("Keyboard Help"));
}

QString shortcuthelp::templateName()
{
    return isNotesOpen() ? QStringLiteral("keyboardhelpstudynotes.html") : QStringLiteral("keyboardhelp.html");
}

QString shortcuthelp::buildPage()
{
    return gclsHTMLPages().getPage(templateName());
}
