#include "shell/communityposts.h"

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

void registerProfileDialog(ProfileDialogOpener open)
{
    opener() = std::move(open);
}

const ProfileDialogOpener &profileDialogOpener()
{
    return opener();
}
