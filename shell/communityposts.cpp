#include "shell/communityposts.h"

namespace {

std::unique_ptr<CommunityPosts> &slot()
{
    static std::unique_ptr<CommunityPosts> posts;
    return posts;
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
}
