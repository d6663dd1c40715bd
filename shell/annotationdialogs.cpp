/*
 * Runs the modal annotation dialogs. A show method stores what buildPage needs and hands the
 * dialog to runModal, which loads the page, places the focus and waits; the page's commands arrive
 * in wb1_Click, where "ok" stores or sends the input and a closing command unloads the dialog.
 * Work that can outlast the dialog is guarded by a QPointer, which turns null once the dialog is
 * destroyed. The discussion entry is answered through a callback, so that dialog stays open until
 * the outcome is known.
 */
#include "shell/annotationdialogs.h"

#include "content/clsvoting.h"
#include "core/clsoptions.h"
#include "core/clsuser.h"
#include "core/utility.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/shellstate.h"

#include <QPointer>

namespace {

// Shows a dialog modally after its page is written and the focus placed on
// the element focusId. The dialog is released afterwards.
template <class Dialog>
void runModal(Dialog *dialog, const QString &focusId)
{
    // The dialog may be destroyed during loading or while it is shown, so the guard is tested
    // before each later use. Because the end is deleteLater, the dialog must be allocated with new
    // and not used again by the caller.
    QPointer<Dialog> guard(dialog);
    dialog->Form_Load();
    if (guard && dialog->wb1)
        PageDialog::focusPage(dialog->wb1, focusId);
    if (guard)
        dialog->exec();
    if (guard)
        guard->deleteLater();
}

// The command words that close a dialog without storing, shared by the wb1_Click handlers.
bool closes(const QString &funcName)
{
    return funcName == QLatin1String("cancel") || funcName == QLatin1String("close");
}

} // namespace

// ---- tags ------------------------------------------------------------------

tags::tags(main_mdi *owner) : PageDialog(QStringLiteral("tags"), 5145, 2175, owner)
{
    setWindowTitle(QStringLiteral("Tags"));
}

void tags::showTags(const QString &id, const QString &typ)
{
    // Set before runModal, because buildPage looks up the existing tags with this pair and
    // saveTags writes back under the same pair.
    m_id = id;
    m_type = typ;
    runModal(this, QStringLiteral("tb"));
}

QString tags::buildPage()
{
    return gclsHTMLPages().getTagPage(gclsVoting().getTags(m_id, m_type));
}

void tags::saveTags()
{
    gclsVoting().setTags(m_id, m_type, wb1->value(QStringLiteral("tb")));
}

void tags::wb1_Click(const QString &funcName, const PageElement &, const PageElement &)
{
    if (funcName == QLatin1String("ok")) {
        // Saving runs code outside this class, which may destroy the dialog; unloadMe is called on
        // a live object only.
        QPointer<tags> self(this);
        saveTags();
        if (self)
            unloadMe();
    } else if (closes(funcName)) {
        unloadMe();
    }
}

// ---- my notes ----------------------------------------------------------------

mycomment::mycomment(main_mdi *owner) : PageDialog(QStringLiteral("mycomment"), 5145, 3375, owner)
{
    setWindowTitle(QStringLiteral("My Comments"));
}

void mycomment::showComment()
{
    runModal(this, QStringLiteral("tb"));
}

QString mycomment::buildPage()
{
    return gclsHTMLPages().getMyCommentInput(myCommentText());
}

void mycomment::saveComment()
{
    // myCommentText returns a reference, so this assignment changes the shared text that buildPage
    // shows the next time.
    myCommentText() = trimAll(wb1->value(QStringLiteral("tb")));
}

void mycomment::wb1_Click(const QString &funcName, const PageElement &, const PageElement &)
{
    if (funcName == QLatin1String("ok")) {
        QPointer<mycomment> self(this);
        saveComment();
        if (self)
            unloadMe();
    } else if (closes(funcName)) {
        unloadMe();
    }
}

// ---- rating and feedback -------------------------------------------------------

myfeedback::myfeedback(main_mdi *owner) : PageDialog(QStringLiteral("myfeedback"), 5145, 3390, owner)
{
    setWindowTitle(QStringLiteral("My Comments"));
}

void myfeedback::showFeedback(const QString &id, const QString &typ)
{
    m_id = id;
    m_type = typ;
    runModal(this, QStringLiteral("rating"));
}

QString myfeedback::buildPage()
{
    return gclsHTMLPages().getMyFeedbackInput(m_id, m_type, QStringLiteral("myFeedbackInput.html"),
                                              QStringLiteral("-1"), QStringLiteral("-1"));
}

void myfeedback::saveFeedback()
{
    // The reads from the page are followed by a check of self, since the members used next are
    // gone if the dialog was destroyed during the call.
    QPointer<myfeedback> self(this);
    // Empty or non-numeric text converts to 0.
    const qint64 rating = wb1->value(QStringLiteral("rating")).toLongLong();
    if (!self)
        return;
    const bool mistake = wb1->checked(PageRef(QStringLiteral("ftype2")));
    if (!self)
        return;
    // Written before sendfeedback is given the page: -1 when "ftype2" is checked, otherwise 1.
    wb1->setGlobal(QStringLiteral("feedbacktype"), mistake ? -1 : 1);
    if (main_mdi *mainWindow = m_owner) {
        // mainWindow is a local copy, so it can still be used after this call, while wb1 is a
        // member and needs self to be alive.
        mainWindow->sendRating(m_type, m_id, rating);
        if (self)
            mainWindow->sendfeedback(wb1);
    }
}

void myfeedback::wb1_Click(const QString &funcName, const PageElement &, const PageElement &)
{
    if (funcName == QLatin1String("ok")) {
        QPointer<myfeedback> self(this);
        saveFeedback();
        if (self)
            unloadMe();
    } else if (closes(funcName)) {
        unloadMe();
    }
}

// ---- discussion ------------------------------------------------------------------

myparlwise::myparlwise(main_mdi *owner) : PageDialog(QStringLiteral("myparlwise"), 5145, 3390, owner)
{
    setWindowTitle(QStringLiteral("My Comments"));
}

void myparlwise::showParlwise(const QString &id, const QString &typ)
{
    m_id = id;
    m_type = typ;
    runModal(this, QStringLiteral("tb"));
}

void myparlwise::pageLoaded()
{
    // Before the page is measured: the dialog fits the page without the box.
    wb1->setStyle(PageRef(QStringLiteral("namebox")), QStringLiteral("display"), QStringLiteral("none"));
    // The name from the options wins; the user's own name fills the box when that one is empty.
    const QString name = gclsOptions().username;
    wb1->setValue(PageRef(QStringLiteral("name")), name.isEmpty() ? gclsUser().username : name);
}

QString myparlwise::buildPage()
{
    return gclsHTMLPages().getPage(QStringLiteral("myparlwiseinput.html"));
}

void myparlwise::submitDiscussion()
{
    // Also captured by the callback below, which can run after the dialog has closed.
    QPointer<myparlwise> self(this);
    const QString comment = wb1->value(QStringLiteral("tb"));
    if (!self)
        return;
    const QString name = wb1->value(QStringLiteral("name"));
    if (!self)
        return;
    // Both texts are read before the button changes, and m_sending blocks a second "ok" from here
    // on.
    setSending(true);
    if (!self || !m_owner)
        return;
    // A copy of the input that the callback keeps, so the outcome can be handled without the
    // dialog.
    const DiscussionEntry entry{m_id, m_type, comment, name};
    // The answer may come at once (no connection): nothing of the dialog
    // is touched after the post.
    m_owner->postDiscussionEntry(entry, [self, entry](const EntryOutcome &outcome) {
        if (self) {
            self->entryDone(outcome);
            return;
        }
        // Closed meanwhile: the text goes where an entry of a page goes.
        discussionEntryOutcome(entry, outcome);
    });
}

void myparlwise::entryDone(const EntryOutcome &outcome)
{
    if (outcome.sent()) {
        unloadMe();
        return;
    }
    // Not sent: the post button is restored first, then the user is told, with wb1 still needed
    // for the message.
    QPointer<myparlwise> self(this);
    setSending(false);
    if (!self)
        return;
    // The text waits in its box, and so do the keys: the button that had
    // the focus was off while the entry was on its way.
    tellEntryNotSent(outcome, EntryKept::InBox, wb1, QStringLiteral("tb"));
}

void myparlwise::setSending(bool sending)
{
    // Recorded even without a page, so the check in wb1_Click does not depend on the button.
    m_sending = sending;
    if (!wb1)
        return;
    const PageRef post(QStringLiteral("post"));
    // The caption is read once, on the first call, while the button still has its own text; a
    // later read could pick up "Sending" and restore that instead.
    if (m_postCaption.isEmpty())
        m_postCaption = wb1->innerHTML(post);
    wb1->setProperty(post, QStringLiteral("disabled"), sending);
    wb1->setInnerHTML(post, sending ? QStringLiteral("Sending\u2026") : m_postCaption);
}

void myparlwise::wb1_Click(const QString &funcName, const PageElement &, const PageElement &)
{
    if (funcName == QLatin1String("ok")) {
        // One post at a time: the button waits for the site's answer.
        if (!m_sending)
            submitDiscussion();
    } else if (closes(funcName)) {
        unloadMe();
    }
}
