/*
 * Maps a key code to a test command, trying the answer keys first, so an option's letter wins over
 * a command on the same key.
 */
#include "sessions/testkeys.h"

TestKey testKey(qint32 keycode, qint32 optionCount)
{
    // Key 1 has code 49 and A has 65, giving 0 and 16. With four options, 3 and C both give answer
    // 2.
    const qint32 w = keycode - 49;
    if (w >= 0 && w < optionCount)
        return {TestKey::Answer, w};
    if (w >= 16 && w < optionCount + 16)
        return {TestKey::Answer, w - 16};
    switch (keycode) {
    case 78:
    case 32:
        return {TestKey::Next};
    case 36:
        return {TestKey::First};
    case 80:
        return {TestKey::Previous};
    case 35:
        return {TestKey::Last};
    case 79:
        return {TestKey::MyNotes};
    case 84:
        return {TestKey::Tags};
    case 191:
        return {TestKey::KeyboardHelp};
    case 82:
        return {TestKey::Feedback};
    case 83:
        return {TestKey::Discussion};
    case 86:
        return {TestKey::ItemReview};
    case 88:
        return {TestKey::Exhibit};
    case 77:
        return {TestKey::Bookmark};
    case 111:
        return {TestKey::Pause};
    default:
        return {};
    }
}
