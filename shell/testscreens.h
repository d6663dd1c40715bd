#pragma once
// How the main window reaches the screens of a test (the Create a Test
// dialog, the test-options window, the test window, the result window and
// the report window)
// without knowing them: the window
// layer that builds them registers one implementation at start-up. Until one
// is registered, the test commands do nothing.

#include <QString>

#include <memory>

class wb;

class TestScreens
{
public:
    virtual ~TestScreens() = default;

    // ---- the Create a Test dialog -------------------------------------------
    // Shows it modally; it makes the custom test's session and opens the
    // options window on it itself.
    virtual void showCreateATest() = 0;

    // ---- the test-options window -------------------------------------------
    // Discards an open options window.
    virtual void unloadOptions() = 0;
    // Opens a fresh options window for the current session's test type.
    virtual void showOptions() = 0;
    // Its start (OK): checks the options and starts the test; nothing when
    // no options window is open.
    virtual void startFromOptions() = 0;
    // Builds its page again (the preferences changed) and gives it the keys.
    virtual void reloadOptions() = 0;

    // ---- the test window (each does nothing while it is not loaded) --------
    virtual bool isTestWindowLoaded() const = 0;
    // "f", "p", "n", "l", or empty to show the current question again.
    virtual void moverecord(const QString &direction) = 0;
    virtual void showItemReview() = 0;
    // Ends the test (asking first while it runs) and shows the result.
    virtual void result_b_Click() = 0;
    virtual void learnnow() = 0;
    // Shows the test window; one not loaded is loaded on the current session.
    virtual void showTestWindow() = 0;
    // Opens the test window on the current session, made just before by
    // another screen (a practice from the notes); a test window still loaded
    // with an earlier session is unloaded first.
    virtual void openTestOnCurrentSession() = 0;
    // The pause dialog over the running test (the Pause command).
    virtual void pause() {}
    // The annotation commands on the question shown, and a discussion reply
    // for a question; each does nothing while the test window is not loaded.
    virtual void comment() {}
    virtual void setTags() {}
    virtual void showFeedback() {}
    virtual void showParlwise() {}
    virtual void setparlwise(const QString &text, const QString &itemType, const QString &itemId)
    {
        Q_UNUSED(text)
        Q_UNUSED(itemType)
        Q_UNUSED(itemId)
    }
    // The page that shows the discussion box of the question while the
    // window shows it in review; null when it does not.
    virtual wb *discussionPage(const QString &itemType, const QString &itemId)
    {
        Q_UNUSED(itemType)
        Q_UNUSED(itemId)
        return nullptr;
    }

    // ---- the case-study and exhibit viewer -----------------------------------
    // Opens it on the current question (an open one is replaced).
    virtual void showExhibit() {}
    // Closes it when it is open (moving on, pausing).
    virtual void unloadExhibit() {}

    // ---- the result window --------------------------------------------------
    virtual void hideResult() = 0;
    // Builds the result page again and sets its menus.
    virtual void reloadResult() = 0;

    // ---- printing -------------------------------------------------------------
    // The dialog that prints the current session as a test paper or an
    // answer key, modeless.
    virtual void showPrintDialog() = 0;

    // ---- the report window ------------------------------------------------------
    // Shows report kind (0 test history, 1 objective readiness, 2 test
    // readiness) in the report window, loading it when needed.
    virtual void showReport(qint16 kind) { Q_UNUSED(kind) }
};

// The registered screens; null while none is.
TestScreens *testScreens();
void registerTestScreens(std::unique_ptr<TestScreens> screens);
// Forgets the registered screens (tests).
void resetTestScreens();
