#include "shell/communityposts.h"

#include "core/clsmessage.h"
#include "platform/messagebox.h"
#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/studyscreens.h"
#include "shell/testscreens.h"

#include <QHash>
#include <QPointer>
#include <QSet>

namespace {

std::unique_ptr<CommunityPosts> &slot()
{
    static std::unique_ptr<CommunityPosts> posts;
    return posts;
}

ProfileDialogOpener &opener()
{
    static ProfileDialogOpener open;
    return open;
}

const QString kEntryBox = QStringLiteral("dt");
const QString kSendingStatus = QStringLiteral("parlwisestatus");

// Entries of the user's that have not reached the site, by item ("type/id").
struct Held {
    QHash<QString, int> sending;    // entries on their way
    QHash<QString, QString> unsent; // the text not sent, until it is sent or cleared
    // The page whose box shows an item's held text, and that page's identity.
    QHash<const wb *, QPair<QString, quint64>> boxes;
    QSet<const wb *> watched; // pages whose edits are followed
};

Held &held()
{
    static Held entries;
    return entries;
}

QString itemKey(const QString &itemType, const QString &itemId)
{
    return itemType.trimmed().toLower() + u'/' + itemId.trimmed();
}

// The page that shows the item's discussion box, when a window does.
wb *discussionPageOf(const QString &itemType, const QString &itemId)
{
    main_mdi *mainWindow = main_mdi::instance();
    if (!mainWindow)
        return nullptr;
    if ((itemType == QLatin1String("snt") || itemType == QLatin1String("art")) && mainWindow->isStudyNotesOpen) {
        if (StudyScreens *screens = studyScreens()) {
            if (wb *page = screens->discussionPage(itemType, itemId))
                return page;
        }
    }
    mainWindow = main_mdi::instance();
    if (mainWindow && itemType == QLatin1String("qus") && mainWindow->isTestScreenOpen) {
        if (TestScreens *screens = testScreens())
            return screens->discussionPage(itemType, itemId);
    }
    return nullptr;
}

QString seenText(wb *page)
{
    QString text = page->property(kEntryBox, QStringLiteral("innerText")).toString();
    // The box's last line break is the editor's, not the user's.
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Beside the Post button of the page's box: an entry is on its way. The
// button stays as it is (the box takes another entry meanwhile).
void showSending(wb *page, bool sending)
{
    if (!page)
        return;
    QPointer<wb> guard(page);
    if (!page->exists(kSendingStatus) || !guard)
        return;
    page->setInnerHTML(kSendingStatus, sending ? QStringLiteral("Sending your entry\u2026") : QString());
}

// What the user does to the held text in the box is kept: edited, it comes
// back edited; cleared, it is gone.
void boxEdited(wb *page, const PageElement &source)
{
    Held &h = held();
    const auto box = h.boxes.constFind(page);
    if (box == h.boxes.constEnd() || source.id != kEntryBox)
        return;
    const QString key = box->first;
    if (page->documentIdentity() != box->second || !h.unsent.contains(key)) {
        h.boxes.remove(page);
        return;
    }
    QPointer<wb> guard(page);
    const QString text = seenText(page);
    if (!guard)
        return;
    if (text.trimmed().isEmpty())
        h.unsent.remove(key);
    else
        h.unsent.insert(key, text);
}

void watchBox(wb *page, const QString &key)
{
    Held &h = held();
    if (!h.watched.contains(page)) {
        h.watched.insert(page);
        QObject::connect(page, &wb::Input, page, [page](const PageElement &source) { boxEdited(page, source); });
        QObject::connect(page, &QObject::destroyed, [page] {
            held().boxes.remove(page);
            held().watched.remove(page);
        });
    }
    h.boxes.insert(page, {key, page->documentIdentity()});
}

} // namespace

CommunityPosts *communityPosts()
{
    return slot().get();
}

void registerCommunityPosts(std::unique_ptr<CommunityPosts> posts)
{
    slot() = std::move(posts);
}

void resetCommunityPosts()
{
    slot().reset();
    held().sending.clear();
    held().unsent.clear();
    opener() = nullptr;
}

std::optional<BoxEntry> takeDiscussionEntry(wb *page)
{
    QPointer<wb> guard(page);
    if (!page || !page->exists(kEntryBox) || !guard)
        return std::nullopt;
    // What goes out is what the user sees: the box's rendered text, not its
    // markup (text hidden there is not sent).
    const QString text = seenText(page);
    if (!guard)
        return std::nullopt;
    const QString name = page->value(QStringLiteral("name"));
    if (!guard)
        return std::nullopt;
    page->setInnerHTML(kEntryBox, QString());
    return BoxEntry{text, name};
}

bool putBackDiscussionEntry(wb *page, const QString &text)
{
    QPointer<wb> guard(page);
    if (!page || !page->exists(kEntryBox) || !guard)
        return false;
    const QString typed = page->innerHTML(kEntryBox);
    if (!guard)
        return false;
    const QString html = entryTextAsBoxHtml(text);
    page->setInnerHTML(kEntryBox, typed.trimmed().isEmpty() ? html : html + QStringLiteral("<br>") + typed);
    return true;
}

QString entryTextAsBoxHtml(const QString &text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(u'\n', QStringLiteral("<br>"));
    return html;
}

QString entryNotSentMessage(const EntryOutcome &outcome, EntryKept kept)
{
    const bool inBox = kept == EntryKept::InBox;
    const QString later = QStringLiteral("It will be back in the discussion box when you show its item again: ");
    if (outcome.result == EntryOutcome::Result::Sent)
        return QString();
    if (outcome.result == EntryOutcome::Result::Offline) {
        return QStringLiteral("Your discussion entry was not sent: this computer is not connected to the Internet. ")
            + (inBox ? QStringLiteral("Please connect to the Internet and post it again.")
                     : later + QStringLiteral("please connect to the Internet and post it again then."));
    }
    const QString site =
        outcome.site.isEmpty() ? QStringLiteral("the web site") : QStringLiteral("the web site ") + outcome.site;
    QString what;
    switch (outcome.result) {
    case EntryOutcome::Result::Sent:
    case EntryOutcome::Result::Offline: break;
    case EntryOutcome::Result::Unreachable: what = site + QStringLiteral(" could not be reached"); break;
    case EntryOutcome::Result::TimedOut: what = site + QStringLiteral(" did not answer in time"); break;
    case EntryOutcome::Result::ErrorAnswer:
        what = site + QStringLiteral(" answered with an error (HTTP status %1)").arg(outcome.status);
        break;
    }
    return QStringLiteral("Your discussion entry was not sent: %1. %2")
        .arg(what,
             inBox ? QStringLiteral("It stays in the discussion box: please post it again later.")
                   : later + QStringLiteral("please post it again then."));
}

void tellEntryNotSent(const EntryOutcome &outcome, EntryKept kept, wb *page, const QString &box)
{
    if (outcome.sent())
        return;
    QPointer<wb> guard(page);
    platform::messageBox(entryNotSentMessage(outcome, kept), clsMessage::StyleStop, QStringLiteral("Parlwise"));
    // The press that posted left the focus on Post.
    if (!guard || box.isEmpty())
        return;
    guard->focusElement(box);
    guard->exec(QStringLiteral("(function(e){if(!e||!e.isContentEditable)return;var r=document.createRange();"
                               "r.selectNodeContents(e);r.collapse(false);var s=window.getSelection();"
                               "s.removeAllRanges();s.addRange(r);})(document.getElementById(%1));")
                    .arg(wbjs::string(box)));
}

EntryDone pageEntryOnItsWay(const DiscussionEntry &entry)
{
    const QString key = itemKey(entry.itemType, entry.itemId);
    // What was held for the box went out with the box's text (or the user
    // took it out of the box before posting).
    held().unsent.remove(key);
    ++held().sending[key];
    showSending(discussionPageOf(entry.itemType, entry.itemId), true);
    return [entry, key](const EntryOutcome &outcome) {
        Held &h = held();
        if (h.sending.contains(key) && --h.sending[key] <= 0)
            h.sending.remove(key);
        if (!h.sending.contains(key))
            showSending(discussionPageOf(entry.itemType, entry.itemId), false);
        discussionEntryOutcome(entry, outcome);
    };
}

void discussionEntryOutcome(const DiscussionEntry &entry, const EntryOutcome &outcome)
{
    if (outcome.sent())
        return;
    const QString key = itemKey(entry.itemType, entry.itemId);
    Held &h = held();
    // Held either way: the box it goes back into may be left before the
    // user posts it again.
    const QString before = h.unsent.value(key);
    h.unsent.insert(key, before.isEmpty() ? entry.text : entry.text + u'\n' + before);
    // Back to the window that shows the item, as a discussion reply goes.
    QPointer<wb> page = discussionPageOf(entry.itemType, entry.itemId);
    const bool inBox = page && putBackDiscussionEntry(page, entry.text) && page;
    if (inBox) {
        // What was typed there meanwhile is held with it.
        const QString text = seenText(page);
        if (page && !text.trimmed().isEmpty())
            held().unsent.insert(key, text);
        if (page)
            watchBox(page, key);
    }
    tellEntryNotSent(outcome, inBox ? EntryKept::InBox : EntryKept::WhenShownAgain, inBox ? page : nullptr,
                     kEntryBox);
}

void discussionBoxShown(const QString &itemType, const QString &itemId)
{
    const QString key = itemKey(itemType, itemId);
    const Held &h = held();
    if (!h.unsent.contains(key) && !h.sending.contains(key))
        return;
    QPointer<wb> page = discussionPageOf(itemType, itemId);
    if (!page)
        return;
    if (h.unsent.contains(key) && putBackDiscussionEntry(page, h.unsent.value(key)) && page)
        watchBox(page, key);
    if (page && h.sending.contains(key))
        showSending(page, true);
}

void registerProfileDialog(ProfileDialogOpener open)
{
    opener() = std::move(open);
}

const ProfileDialogOpener &profileDialogOpener()
{
    return opener();
}
