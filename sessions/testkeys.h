#pragma once
// The single keys of a question page: digits and letters choose answer
// options, and a few keys run the test's commands. Key codes are the
// platform's virtual-key codes (a letter's upper-case character code).

#include <QtGlobal>

struct TestKey {
    enum Kind {
        Nothing,
        Answer,       // option (0-based) is ticked
        Next,         // N, Space
        First,        // Home
        Previous,     // P
        Last,         // End
        MyNotes,      // O
        Tags,         // T
        KeyboardHelp, // the slash key: / and ?
        Feedback,     // R
        Discussion,   // S
        ItemReview,   // V
        Exhibit,      // X
        Bookmark,     // M
        Pause,        // the keypad's divide key
    };
    Kind kind = Nothing;
    qint32 option = -1;
};

// What a key does on a question of optionCount options: the digits 1 to 9
// and the letters A, B, ... name options first (a letter that names an
// option chooses it, so with 14 options N is option 14); other keys are
// the commands.
TestKey testKey(qint32 keycode, qint32 optionCount);
