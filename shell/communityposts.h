#pragma once
// What the main window hands to the maker's web server: ratings, feedback
// and discussion requests of the community pages. Ratings and feedback are
// stored in the user database first, whether or not anything is sent. The
// community layer registers the sender; until it does, nothing is sent and
// no discussion reply comes.

#include <QString>

#include <functional>
#include <memory>

class main_mdi;

class CommunityPosts
{
public:
    virtual ~CommunityPosts() = default;
    virtual void sendRating(const QString &itemType, const QString &itemId, const QString &rating) = 0;
    virtual void sendFeedback(const QString &itemType, const QString &itemId, const QString &feedback,
                              const QString &feedbackType) = 0;
    // "get" or "save"; the reply comes back through the main window.
    virtual void parlwise(const QString &action, const QString &itemId, const QString &itemType,
                          const QString &comment, const QString &name) = 0;
};

CommunityPosts *communityPosts();
void registerCommunityPosts(std::unique_ptr<CommunityPosts> posts);
void resetCommunityPosts();

// The profile dialog of the community layer, opened by the main window's
// createProfile; until it is registered, createProfile opens nothing.
using ProfileDialogOpener = std::function<void(main_mdi *owner)>;
void registerProfileDialog(ProfileDialogOpener opener);
const ProfileDialogOpener &profileDialogOpener();
