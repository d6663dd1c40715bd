#pragma once
// What the main window hands to the maker's web server: ratings, feedback
// and discussion requests of the community pages. Ratings and feedback are
// stored in the user database first, whether or not anything is sent. The
// community layer registers the sender; until it does, nothing is sent and
// no discussion reply comes.
//
// A discussion entry of the user's is never lost without a word: when it is
// not sent the user is told why, and the entry goes back into the box it
// was typed in, so it can be posted again; when its item is no longer shown,
// it comes back into the item's box each time the item is shown again in
// this run, until it is sent or the user clears it.

#include <optional>
#include <QString>

#include <functional>
#include <memory>

class main_mdi;
class wb;

// A discussion entry of the user's for an item.
struct DiscussionEntry
{
    QString itemId;
    QString itemType;
    QString text; // as posted: the text the user sees in a page's discussion box or in the dialog's
    QString name; // the poster name
};

// What became of a discussion entry.
struct EntryOutcome
{
    enum class Result {
        Sent,        // the site took it
        Offline,     // the system reports no connection: it did not leave
        Unreachable, // the site's host was not found or took no connection
        TimedOut,    // the site did not answer in time
        ErrorAnswer, // the site answered with another status than 200
    };
    Result result = Result::Sent;
    QString site;   // the site's host name
    int status = 0; // the HTTP status of an error answer
    bool sent() const { return result == Result::Sent; }
};
using EntryDone = std::function<void(const EntryOutcome &outcome)>;

class CommunityPosts
{
public:
    virtual ~CommunityPosts() = default;
    virtual void sendRating(const QString &itemType, const QString &itemId, const QString &rating) = 0;
    virtual void sendFeedback(const QString &itemType, const QString &itemId, const QString &feedback,
                              const QString &feedbackType) = 0;
    // "get" or "save"; the reply comes back through the main window. An
    // entry saved this way that is not sent goes where
    // discussionEntryOutcome() puts it.
    virtual void parlwise(const QString &action, const QString &itemId, const QString &itemType,
                          const QString &comment, const QString &name) = 0;
    // Saves the user's entry and tells done, once, what became of it. A
    // sender that cannot tell says it was taken.
    virtual void postEntry(const DiscussionEntry &entry, const EntryDone &done)
    {
        parlwise(QStringLiteral("save"), entry.itemId, entry.itemType, entry.text, entry.name);
        if (done)
            done(EntryOutcome());
    }
};

CommunityPosts *communityPosts();
void registerCommunityPosts(std::unique_ptr<CommunityPosts> posts);
void resetCommunityPosts();

// ---- the discussion box of a page ---------------------------------------------------------
// The entry typed in a page ("dt") and the poster name (the value of
// "name"), each as the user sees it: markup the user cannot see is not
// sent. Every window reads a page's entry here.
struct BoxEntry
{
    QString text;
    QString name;
};
// Reads the entry and the name, and empties the box (at once, before the
// site answers); nothing when the page has no box.
std::optional<BoxEntry> takeDiscussionEntry(wb *page);
// Puts an entry that was not sent back into the page's box, before what has
// been typed there since; false when the page has no box.
bool putBackDiscussionEntry(wb *page, const QString &text);
// An entry's text as the inner HTML of a page's box.
QString entryTextAsBoxHtml(const QString &text);

// Where an entry that was not sent is kept.
enum class EntryKept {
    InBox,          // in the box it was typed in, on screen
    WhenShownAgain, // back in its item's box once the item is shown again
};
QString entryNotSentMessage(const EntryOutcome &outcome, EntryKept kept);
// Tells the user why an entry was not sent. An entry kept in the box of page
// (the element box) gets the keys back there, after its text, once the
// message is closed, whatever closed it: what the user types next goes on
// with the entry, not to the page's commands.
void tellEntryNotSent(const EntryOutcome &outcome, EntryKept kept, wb *page = nullptr,
                      const QString &box = QString());
// An entry posted from a page's box is on its way: the box of its item shows
// it is sending until the outcome, which the returned callback takes.
EntryDone pageEntryOnItsWay(const DiscussionEntry &entry);
// The outcome of an entry: when it was not sent, it goes back into the box
// of the window that shows its item, or is held for the item's box, and the
// user is told.
void discussionEntryOutcome(const DiscussionEntry &entry, const EntryOutcome &outcome);
// A window shows the discussion box of an item: an entry of the item that
// was not sent comes back into it, and one on its way shows as sending.
void discussionBoxShown(const QString &itemType, const QString &itemId);

// The profile dialog of the community layer, opened by the main window's
// createProfile; until it is registered, createProfile opens nothing.
using ProfileDialogOpener = std::function<void(main_mdi *owner)>;
void registerProfileDialog(ProfileDialogOpener opener);
const ProfileDialogOpener &profileDialogOpener();
