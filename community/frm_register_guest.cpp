/*
 * Shows a modeless form for name and e-mail, checks what was typed, stores it in the shared
 * clsUser and asks the web posts to sign the user up. showProfile makes the dialog and loadpage
 * fills it through buildPage; a click on "register" runs registerProfile, and the dialog closes
 * only if that returns true. The dialog may be destroyed during a browser call, so a QPointer to
 * it is tested before its members are used again.
 */
#include "community/frm_register_guest.h"

#include "community/webposts.h"
#include "content/clspaper.h"
#include "core/clsuser.h"
#include "core/utility.h"
#include "platform/numbers.h"
#include "render/clstemplate.h"
#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/mdichild.h"

#include <QPointer>

bool isSignedUp(const QString &utype)
{
    // Text that is not a whole number counts as not signed up: "0" and "abc" give false, "15"
    // gives true.
    const std::optional<qint64> code = platform::wholeNumber<qint64>(utype);
    return code && *code != 0;
}

frm_register_guest::frm_register_guest(main_mdi *owner)
    : PageDialog(QStringLiteral("frm_register_guest"), 7635, 4395, owner)
{
    setWindowTitle(QStringLiteral("Profile"));
    setModal(false);
    setWindowFlag(Qt::Tool, true);
    // Key downs reach no shortcut of the main window from here; Esc closes.
    disconnect(wb1, &wb::KeyDown, this, nullptr);
    // The inherited connection has to go before the new one is made: this disconnect names no slot
    // and would remove both.
    disconnect(wb1, &wb::KeyUp, this, nullptr);
    connect(wb1, &wb::KeyUp, this, [this](qint32 keycode, const PageElement &) { wb1_KeyUp(keycode); });
}

frm_register_guest *frm_register_guest::showProfile(main_mdi *owner)
{
    if (owner) {
        if (auto *open = qobject_cast<frm_register_guest *>(owner->forms().find(QStringLiteral("frm_register_guest")))) {
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    auto *dialog = new frm_register_guest(owner);
    QPointer<frm_register_guest> guard(dialog);
    dialog->loadpage();
    if (!guard)
        return nullptr;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    if (dialog->wb1)
        focusPage(dialog->wb1, QStringLiteral("name"));
    return guard;
}

QString frm_register_guest::buildPage()
{
    const clsUser &user = gclsUser();
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("createprofile.html"));
    page.SetVariableEsc(QStringLiteral("name"), user.username);
    page.SetVariableEsc(QStringLiteral("email"), user.email);
    return page.GenerateOutputToString();
}

void frm_register_guest::loadpage()
{
    QPointer<frm_register_guest> self(this);
    Form_Load();
    if (!self || !wb1)
        return;
    const qint32 pageWidth = wb1->getWidth();
    // The page width divided by 15 gives the dialog's width, so 7500 becomes 500. A page width of
    // 600 or less leaves the dialog as it is.
    if (self && pageWidth - 500 > 100)
        resize(pageWidth / 15, height());
}

bool frm_register_guest::registerProfile()
{
    QPointer<frm_register_guest> self(this);
    const QString email = trimAll(wb1->value(QStringLiteral("email")));
    if (!self)
        return false;
    const QString name = trimAll(wb1->value(QStringLiteral("name")));
    if (!self)
        return false;
    // The length is taken after trimming. The typed text is escaped because showError writes its
    // argument into the page as HTML.
    if (name.size() < 2) {
        showError(QStringLiteral("Invalid Name: ") + name.toHtmlEscaped());
        return false;
    }
    if (email.size() < 3 || !isValidEmail(email)) {
        showError(QStringLiteral("Invalid Email: ") + email.toHtmlEscaped());
        return false;
    }
    clsUser &user = gclsUser();
    // A changed profile goes back to type "0", so the test below signs the new values up even if
    // the old ones had been accepted. An unchanged profile is not stored again, but its sign-up is
    // retried while the type is still "0".
    if (name != user.username || email != user.email || user.noprofile) {
        user.utype = QStringLiteral("0");
        user.email = email;
        user.username = name;
        user.registerUser();
    }
    if (!isSignedUp(user.utype)) {
        // signUp only queues a request. True from this method therefore means kept locally, not
        // accepted by the site; the answer sets utype later.
        if (WebPosts *posts = webPosts())
            posts->signUp(user.username, user.email, gclsPaper().Drillpack_Code);
        // The start page stops offering a profile.
        if (m_owner) {
            MdiChild *home = m_owner->whatsnewWindow(true);
            if (home && home->wb1)
                home->wb1->setClassName(QStringLiteral("profile"), QStringLiteral("hide0"));
        }
    }
    return true;
}

void frm_register_guest::showError(const QString &html)
{
    QPointer<frm_register_guest> self(this);
    wb1->setInnerHTML(QStringLiteral("ErrMsg"), html);
    // The message makes the page longer: the dialog grows with it.
    const qint32 pageHeight = wb1->getHeight();
    if (self && pageHeight / 15 > height())
        resize(width(), pageHeight / 15);
}

void frm_register_guest::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("register")) {
        QPointer<frm_register_guest> self(this);
        if (registerProfile() && self)
            unloadMe();
    } else if (funcName == QLatin1String("close")) {
        wb1->setInnerHTML(QStringLiteral("ErrMsg"), QString());
        unloadMe();
    } else {
        PageDialog::wb1_Click(funcName, objWithFunc, srcObj);
    }
}

void frm_register_guest::wb1_KeyUp(qint32 keycode)
{
    // Esc leaves the profile as it was: nothing is saved or sent.
    if (keycode == 27)
        unloadMe();
}
