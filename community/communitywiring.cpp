/*
 * Registers with the shell one object that answers the review commands, one that posts to the
 * site, and a callback that opens the profile dialog. The review object keeps no window pointer:
 * it looks the window up in the main window's form list at every call, so start and navigate do
 * nothing once that window is gone.
 */
#include "community/communitywiring.h"

#include "community/frm_register_guest.h"
#include "community/frm_review.h"
#include "community/webposts.h"
#include "shell/main_mdi.h"
#include "shell/reviewscreens.h"

#include <QPointer>

namespace {

frm_review *reviewWindow()
{
    main_mdi *w = main_mdi::instance();
    return w ? qobject_cast<frm_review *>(w->forms().find(QStringLiteral("frm_review"))) : nullptr;
}

class ReviewWindow final : public ReviewScreens
{
public:
    void showReview() override
    {
        main_mdi *w = main_mdi::instance();
        if (!w)
            return;
        // An open window only comes to the front.
        if (frm_review *review = reviewWindow()) {
            review->showInFront();
            return;
        }
        // The window may be gone when Form_Load returns, hence the guarded pointer and the second
        // test.
        QPointer<frm_review> review = new frm_review(w);
        review->Form_Load();
        if (review)
            review->showInFront();
    }
    void startReview() override
    {
        if (frm_review *review = reviewWindow())
            review->ok_Click();
    }
    void navigateReview(const QString &direction) override
    {
        if (frm_review *review = reviewWindow())
            review->navigate(direction);
    }
};

} // namespace

void wireCommunitySeams()
{
    registerReviewScreens(std::make_unique<ReviewWindow>());
    registerCommunityPosts(std::make_unique<WebPosts>());
    registerProfileDialog([](main_mdi *owner) { frm_register_guest::showProfile(owner); });
}
