/*
 * Builds the about page and gives the browser control the focus when the window becomes the active
 * one.
 */
#include "shell/about.h"

#include "render/clshtmlpages.h"
#include "render/wb.h"

#include <QEvent>

About::About(main_mdi *owner) : PageDialog(QStringLiteral("About"), 5805, 5820, owner)
{
    setWindowTitle(QStringLiteral("About"));
}

QString About::buildPage()
{
    clsHTMLPages &pages = gclsHTMLPages();
    pages.setAboutCaption = [this](const QString &caption) { setWindowTitle(caption); };
    const QString page = pages.getAboutPage();
    // The callback captures this, so it is cleared before the page is returned.
    pages.setAboutCaption = nullptr;
    return page;
}

void About::changeEvent(QEvent *event)
{
    PageDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && wb1)
        wb1->setfocus();
}
