/*
 * Edits a working copy of the stored service list. buildPage takes the copy before the page is
 * made, pageLoaded marks it on the finished page, and clicks arrive in wb1_Click, which changes
 * the copy and the element's class together. The stored options change only through
 * saveSocialSelection, and function names not handled here go on to the main window.
 */
#include "shell/social.h"

#include "core/clsoptions.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "shell/main_mdi.h"

#include <QEvent>
#include <QPointer>

namespace {

const QString kChosen = QStringLiteral("sociallist1");
const QString kNotChosen = QStringLiteral("sociallist");

} // namespace

Social::Social(main_mdi *owner) : PageDialog(QStringLiteral("Social"), 11355, 6930, owner, TitleBar)
{
    setWindowTitle(QStringLiteral("Social Media Preferences"));
}

QString Social::buildPage()
{
    selectedServices = gclsOptions().socialservices;
    return gclsHTMLPages().getPage(QStringLiteral("socialoption.html"));
}

void Social::pageLoaded()
{
    markSelectedServices();
}

void Social::markSelectedServices()
{
    // The first 401 elements of the document, in document order.
    static const QString script = QStringLiteral(
        "(function(list){var all=document.getElementsByTagName('*');"
        "for(var i=0;i<=400&&i<all.length;i++){try{var e=all[i];"
        "if(e.className==='sociallist1')e.className='sociallist';"
        "if(e.id&&list.indexOf(','+e.id+',')>=0)e.className='sociallist1';}catch(x){}}})(%1);");
    // The list gets a comma at both ends so that an id matches only as a whole entry: "a,b" is
    // searched as ",a,b,", where ",a," is found but an id "ab" is not.
    wb1->exec(script.arg(wbjs::string(u',' + selectedServices + u',')));
}

QString Social::withoutService(const QString &list, const QString &id)
{
    QStringList entries = list.split(u',');
    entries.removeAll(id);
    return entries.join(u',');
}

void Social::toggleService(const PageElement &service)
{
    if (service.isNull())
        return;
    if (service.className == kNotChosen) {
        wb1->setClassName(service, kChosen);
        // Clicks that arrive before the page shows the first one's change
        // read the old class: keep the service once, at the end.
        selectedServices = withoutService(selectedServices, service.id) + u',' + service.id;
    } else {
        wb1->setClassName(service, kNotChosen);
        selectedServices = withoutService(selectedServices, service.id);
    }
    // Joins up around empty entries: adding b to "a," gives "a,,b", which becomes "a,b". Added to
    // an empty list, b gives ",b", and that single leading comma stays.
    selectedServices.replace(QStringLiteral(",,"), QStringLiteral(","));
}

void Social::saveSocialSelection()
{
    clsOptions &options = gclsOptions();
    options.socialservices = selectedServices;
    options.saveSocialServices();
}

void Social::closeSocial()
{
    unloadMe();
}

void Social::confirmSocial()
{
    // Copied before unloadMe so that nothing after the unload reads a member of this dialog; the
    // pointer turns null if the main window is destroyed meanwhile.
    QPointer<main_mdi> mainWindow = m_owner;
    saveSocialSelection();
    unloadMe();
    if (mainWindow)
        mainWindow->showchanges();
}

void Social::applySocial()
{
    QPointer<main_mdi> mainWindow = m_owner;
    saveSocialSelection();
    if (mainWindow)
        mainWindow->showchanges();
}

void Social::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("selectsocial")) {
        toggleService(objWithFunc);
    } else if (funcName == QLatin1String("close") || funcName == QLatin1String("cancel")) {
        closeSocial();
    } else if (funcName == QLatin1String("ok")) {
        confirmSocial();
    } else if (funcName == QLatin1String("reset")) {
        selectedServices = gclsOptions().socialdeafult;
        markSelectedServices();
    } else if (funcName == QLatin1String("apply")) {
        applySocial();
    } else if (m_owner) {
        m_owner->wb1_Click(funcName, objWithFunc, srcObj);
    }
}

void Social::changeEvent(QEvent *event)
{
    PageDialog::changeEvent(event);
    // Hands the keyboard to the page when the dialog becomes the active window, not when it loses
    // activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && wb1)
        wb1->setfocus();
}
