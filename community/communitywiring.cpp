#include "community/communitywiring.h"

#include "community/frm_register_guest.h"
#include "community/webposts.h"

void wireCommunitySeams()
{
    registerCommunityPosts(std::make_unique<WebPosts>());
    registerProfileDialog([](main_mdi *owner) { frm_register_guest::showProfile(owner); });
}
