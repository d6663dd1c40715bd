#pragma once
// How the main window reaches the study screens (the study-notes window and
// the presentation) without knowing them: the window layer that builds them
// registers one implementation at start-up. Until one is registered, the
// study commands do nothing.

#include <QString>

#include <memory>

class wb;

class StudyScreens
{
public:
    virtual ~StudyScreens() = default;

    // ---- the study-notes window ----------------------------------------------
    // The view it shows (1 to 7); 0 while it is not loaded.
    virtual qint16 notesView() const = 0;
    // Loads the window when needed and brings it to the front.
    virtual void showNotes() = 0;
    // The view of a study-material code (the main window's codes: 1 the
    // notes list of the study notes, 10 to 47 the article lists, any code
    // outside the table the single notes).
    virtual void openNotesView(qint16 code) = 0;
    // Each of these does nothing while the window is not loaded.
    virtual void navigateNotes(const QString &direction) = 0;
    virtual void comment() = 0;
    virtual void starttest() = 0;
    virtual void setTags() = 0;
    virtual void showFeedback() = 0;
    virtual void showParlwise() = 0;
    virtual void showNotesShortHelp() = 0;
    // A discussion reply for a note or article.
    virtual void setparlwise(const QString &text, const QString &itemType, const QString &itemId) = 0;
    // The page that shows the discussion box of the note or article while
    // the window shows it; null when it does not.
    virtual wb *discussionPage(const QString &itemType, const QString &itemId)
    {
        Q_UNUSED(itemType)
        Q_UNUSED(itemId)
        return nullptr;
    }

    // ---- the presentation ------------------------------------------------------
    // Builds the slides of chapter number cno (0: every chapter) and shows
    // the presentation.
    virtual void showPresentation(qint16 cno) = 0;
    virtual bool isPresentationLoaded() const = 0;
    virtual void navigatePresentation(const QString &direction) = 0;
    virtual void showPresentationShortHelp() = 0;
};

// The registered screens; null while none is.
StudyScreens *studyScreens();
void registerStudyScreens(std::unique_ptr<StudyScreens> screens);
// Forgets the registered screens (tests).
void resetStudyScreens();
