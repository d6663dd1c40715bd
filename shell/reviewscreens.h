#pragma once
// How the main window reaches the content-review window without knowing it:
// the community layer registers one implementation at start-up. Until one
// is registered, the review command does nothing.

#include <QString>

#include <memory>

class ReviewScreens
{
public:
    virtual ~ReviewScreens() = default;
    // Loads the window on its selection page, or brings the loaded one to
    // the front as it is.
    virtual void showReview() = 0;
    // The toolbar's "start": builds or resumes the review set.
    virtual void startReview() = 0;
    // "f", "p", "n", "l"; nothing while the window is not loaded.
    virtual void navigateReview(const QString &direction) = 0;
};

// The registered window; null while none is.
ReviewScreens *reviewScreens();
void registerReviewScreens(std::unique_ptr<ReviewScreens> screens);
