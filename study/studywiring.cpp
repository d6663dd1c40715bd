/*
 * Answers the shell's study commands by passing each one to the notes window or the presentation
 * window. No window pointer is kept here: a command looks its window up by name among the main
 * window's forms at the moment it runs. Only showNotes and showPresentation create a window; the
 * other commands do nothing, or return 0, false or null, when theirs is not found. wireStudySeams
 * has to run before any of this is reachable, since it registers the command object and fills the
 * two hooks that lead back from the study layer to the main window's tests.
 */
#include "study/studywiring.h"

#include "sessions/clssession.h"
#include "shell/main_mdi.h"
#include "shell/shellstate.h"
#include "shell/studyscreens.h"
#include "study/clsppt.h"
#include "study/frm_ppt.h"
#include "study/studyhooks.h"
#include "study/studynotes.h"

#include <QPointer>

namespace {

main_mdi *mainWindow()
{
    return main_mdi::instance();
}

// Null covers both a missing main window and a form that is not a studynotes, because qobject_cast
// checks the class; callers need just one test.
studynotes *notesWindow()
{
    main_mdi *w = mainWindow();
    return w ? qobject_cast<studynotes *>(w->forms().find(QStringLiteral("studynotes"))) : nullptr;
}

frm_PPT *presentationWindow()
{
    main_mdi *w = mainWindow();
    return w ? qobject_cast<frm_PPT *>(w->forms().find(QStringLiteral("frm_PPT"))) : nullptr;
}

class Screens : public StudyScreens
{
public:
    // Returns 0 when no notes window is found, so the caller needs no separate check for an open
    // window.
    qint16 notesView() const override
    {
        const studynotes *notes = notesWindow();
        return notes ? notes->moduleType() : qint16(0);
    }

    void showNotes() override
    {
        main_mdi *w = mainWindow();
        if (!w)
            return;
        studynotes *notes = notesWindow();
        if (!notes) {
            notes = new studynotes(w);
            // The guard turns null if the window is destroyed while Form_Load runs; the raw
            // pointer would then dangle in the showInFront call below.
            QPointer<studynotes> guard(notes);
            notes->Form_Load();
            if (!guard)
                return;
        }
        notes->showInFront();
    }

    void openNotesView(qint16 code) override
    {
        studynotes *notes = notesWindow();
        if (!notes)
            return;
        // Code 1 goes to Option7_Click with a text, not to Option1_Click, which serves code 0 and
        // every code not listed, such as 8 or 20. The codes from 10 up share Option7_Click and
        // differ only in the text passed, so that text has to match what the notes window expects.
        switch (code) {
        case 1: notes->Option7_Click(QStringLiteral("0Study Notes")); break;
        case 2: notes->Option2_Click(); break;
        case 3: notes->Option3_Click(); break;
        case 4: notes->Option4_Click(); break;
        case 5: notes->Option5_Click(); break;
        case 6: notes->Option6_Click(); break;
        case 7: notes->Option7_Click(QString()); break;
        case 10: notes->Option7_Click(QStringLiteral("2Glossary")); break;
        case 11: notes->Option7_Click(QStringLiteral("2Hands On")); break;
        case 12: notes->Option7_Click(QStringLiteral("2Online References")); break;
        case 17: notes->Option7_Click(QStringLiteral("2How Tos")); break;
        case 18: notes->Option7_Click(QStringLiteral("2Study Tips")); break;
        case 19: notes->Option7_Click(QStringLiteral("2Articles")); break;
        case 45: notes->Option7_Click(QStringLiteral("2Videos")); break;
        case 46: notes->Option7_Click(QStringLiteral("2Key Terms")); break;
        case 47: notes->Option7_Click(QStringLiteral("2Additional Learning")); break;
        default: notes->Option1_Click(); break;
        }
    }

    void navigateNotes(const QString &direction) override
    {
        if (studynotes *notes = notesWindow())
            notes->navigate(direction);
    }
    void comment() override
    {
        if (studynotes *notes = notesWindow())
            notes->comment();
    }
    void starttest() override
    {
        if (studynotes *notes = notesWindow())
            notes->starttest();
    }
    void setTags() override
    {
        if (studynotes *notes = notesWindow())
            notes->setTags();
    }
    void showFeedback() override
    {
        if (studynotes *notes = notesWindow())
            notes->showFeedback();
    }
    void showParlwise() override
    {
        if (studynotes *notes = notesWindow())
            notes->showParlwise();
    }
    void showNotesShortHelp() override
    {
        if (studynotes *notes = notesWindow())
            notes->showShortHelp();
    }
    void setparlwise(const QString &text, const QString &itemType, const QString &itemId) override
    {
        if (studynotes *notes = notesWindow())
            notes->setparlwise(text, itemType, itemId);
    }
    wb *discussionPage(const QString &itemType, const QString &itemId) override
    {
        studynotes *notes = notesWindow();
        return notes ? notes->discussionPage(itemType, itemId) : nullptr;
    }

    // The chapters are fetched before the window is looked up, so both paths work on the new cno.
    // An existing window is moved with navigate and then shown, while a new one is shown first and
    // loaded afterwards.
    void showPresentation(qint16 cno) override
    {
        main_mdi *w = mainWindow();
        if (!w)
            return;
        gclsPPT().getChapters(cno);
        frm_PPT *presentation = presentationWindow();
        if (!presentation) {
            presentation = new frm_PPT(w);
            // Needed because Form_Load is still to be called on this pointer after showInFront
            // returns.
            QPointer<frm_PPT> guard(presentation);
            presentation->showInFront();
            if (!guard)
                return;
            presentation->Form_Load();
            return;
        }
        presentation->navigate(QStringLiteral("f"));
        presentation->showInFront();
    }
    bool isPresentationLoaded() const override { return presentationWindow() != nullptr; }
    void navigatePresentation(const QString &direction) override
    {
        if (frm_PPT *presentation = presentationWindow())
            presentation->navigate(direction);
    }
    void showPresentationShortHelp() override
    {
        if (frm_PPT *presentation = presentationWindow())
            presentation->showShortHelp();
    }
};

} // namespace

void wireStudySeams()
{
    registerStudyScreens(std::make_unique<Screens>());
    // A chapter test or quiz of the presentation: the main window's test
    // start, for the test type the presentation has set.
    studyhooks::showTestOptions() = [] {
        // The test type is read when the hook runs, not at wiring, so it must be in the session
        // before the call.
        if (main_mdi *w = mainWindow())
            w->teststart(gclsSession().sessionTestType);
    };
    // A practice from the notes (session -1, made already): the test window
    // on the current session.
    studyhooks::showTestWindow() = [] {
        if (main_mdi *w = mainWindow())
            w->showPracticeTest();
    };
}
