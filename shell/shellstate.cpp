/*
 * Holds the shell's shared values in one object and hands out references to its fields, so reading
 * and assigning use the same accessor.
 */
#include "shell/shellstate.h"

namespace {
struct ShellState {
    QString currentScreen;
    bool isNotesOpen = false;
    bool isReviewOpen = false;
    bool isPresentationOpen = false;
    bool engineUpgradePending = false;
    QString myCommentText;
};

ShellState &state()
{
    static ShellState s;
    return s;
}
} // namespace

QString &currentScreen() { return state().currentScreen; }
bool &isNotesOpen() { return state().isNotesOpen; }
bool &isReviewOpen() { return state().isReviewOpen; }
bool &isPresentationOpen() { return state().isPresentationOpen; }
bool &engineUpgradePending() { return state().engineUpgradePending; }
QString &myCommentText() { return state().myCommentText; }

// Assigns over the single object, so references handed out earlier stay valid.
void resetShellState() { state() = ShellState{}; }
