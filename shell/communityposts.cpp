#include "shell/communityposts.h"

#include "core/clsmessage.h"
#include "platform/messagebox.h"
#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/studyscreens.h"
#include "shell/testscreens.h"

#include <QPointer>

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
    opener() = nullptr;
}

std::optional<BoxEntry> takeDiscussionEntry(wb *page)
{
    QPointer<wb> guard(page);
    if (!page)
        return std::nullopt;
    const wb::Typed text = page->typed(kEntryBox);
    if (!guard)
        return std::nullopt;
    const wb::Typed name = page->typed(QStringLiteral("name"));
    if (!guard)
        return std::nullopt;
    // Only what the user typed goes out (and only the user's typing renames
    // them): text the page's script put in stays where the user can see it.
    if ((text.found && !text.byUser) || (name.found && !name.byUser)) {
        platform::messageBox(entryNotTypedMessage(), clsMessage::StyleStop, QStringLiteral("Parlwise"));
        return std::nullopt;
    }
    page->setInnerHTML(kEntryBox, QString());
    return BoxEntry{text.text, name.text};
}

QString entryNotTypedMessage()
{
    return QStringLiteral("Your discussion entry was not sent: the page put text into the discussion box or the name "
                          "field that you did not type there. Please check both and post it again.");
}

bool putBackDiscussionEntry(wb *page, const QString &entryHtml)
{
    QPointer<wb> guard(page);
    if (!page || !page->exists(kEntryBox) || !guard)
        return false;
    const QString typed = page->innerHTML(kEntryBox);
    if (!guard)
        return false;
    page->setInnerHTML(kEntryBox, typed.trimmed().isEmpty() ? entryHtml : entryHtml + QStringLiteral("<br>") + typed);
    return true;
}

QString entryTextAsBoxHtml(const QString &text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(u'\n', QStringLiteral("<br>"));
    return html;
}

QString entryNotSentMessage(const EntryOutcome &outcome, bool kept)
{
    const QString site =
        outcome.site.isEmpty() ? QStringLiteral("the web site") : QStringLiteral("the web site ") + outcome.site;
    QString what;
    switch (outcome.result) {
    case EntryOutcome::Result::Sent: return QString();
    case EntryOutcome::Result::Offline:
        return QStringLiteral("Your discussion entry was not sent: this computer is not connected to the Internet. "
                              "Please connect to the Internet and post it again.");
    case EntryOutcome::Result::Unreachable: what = site + QStringLiteral(" could not be reached"); break;
    case EntryOutcome::Result::TimedOut: what = site + QStringLiteral(" did not answer in time"); break;
    case EntryOutcome::Result::ErrorAnswer:
        what = site + QStringLiteral(" answered with an error (HTTP status %1)").arg(outcome.status);
        break;
    }
    return QStringLiteral("Your discussion entry was not sent: %1. %2")
        .arg(what,
             kept ? QStringLiteral("It stays in the discussion box: please post it again later.")
                  : QStringLiteral("Please post it again later."));
}

void tellEntryNotSent(const EntryOutcome &outcome, bool kept)
{
    if (!outcome.sent())
        platform::messageBox(entryNotSentMessage(outcome, kept), clsMessage::StyleStop, QStringLiteral("Parlwise"));
}

void discussionEntryOutcome(const DiscussionEntry &entry, const EntryOutcome &outcome)
{
    if (outcome.sent())
        return;
    // Back to the window that shows the item, as a discussion reply goes.
    bool kept = false;
    main_mdi *mainWindow = main_mdi::instance();
    const QString &type = entry.itemType;
    if (mainWindow && (type == QLatin1String("snt") || type == QLatin1String("art")) && mainWindow->isStudyNotesOpen) {
        if (StudyScreens *screens = studyScreens())
            kept = screens->returnDiscussionEntry(entry.text, type, entry.itemId);
    }
    mainWindow = main_mdi::instance();
    if (!kept && mainWindow && type == QLatin1String("qus") && mainWindow->isTestScreenOpen) {
        if (TestScreens *screens = testScreens())
            kept = screens->returnDiscussionEntry(entry.text, type, entry.itemId);
    }
    tellEntryNotSent(outcome, kept);
}

void registerProfileDialog(ProfileDialogOpener open)
{
    opener() = std::move(open);
}

const ProfileDialogOpener &profileDialogOpener()
{
    return opener();
}
