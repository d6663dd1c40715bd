#pragma once
// The start of a test from the test-options window: the defaults it writes
// into its page for each test type, the categories of the fixed-time test,
// and the start itself, which reads the page's values, checks them and has
// the session made. The page is read through TestOptionsPage, so the rules
// hold without a display.

#include "content/clscontentcategory.h"

#include <QString>

// The options page as the start reads it.
class TestOptionsPage
{
public:
    virtual ~TestOptionsPage() = default;
    // The value of the element with that id; empty when there is none.
    virtual QString value(const QString &id) = 0;
    // The checked state of the element (index: among those sharing the id);
    // false when there is none.
    virtual bool checked(const QString &id, int index = -1) = 0;
};

// What the options page shows when it opens.
struct TestDefaults {
    qint32 count = 0;     // questions
    qint32 time = 0;      // minutes
    qint32 passScore = 0; // of 1000
    bool learn = false;   // learn mode ticked
    bool none = false;    // "None of the above" ticked
    bool keepOrder = false;
};

// The defaults of a test type (the current session's chapter for a chapter test).
TestDefaults testDefaults(qint16 testType);

// The question categories of the fixed-time test: not attempted, and
// answered wrongly once, twice or more often.
struct FixedTimeQuestions {
    clsContentCategory categories;
    qint32 notAttemptedCount = 0;
    qint32 incorrectCount = 0;

    // Sorts every question of the package (not the quiz questions) again.
    void load();
    // The ids of the incorrect categories, each once.
    QList<qint32> incorrectIds() const;
    // The ids of the not-attempted category in its order.
    QList<qint32> notAttemptedIds() const;
};

struct TestStartState {
    // The largest question count the start accepts.
    qint32 maxQuestions = 0;
    FixedTimeQuestions fixedTime;
};

// Reads and checks the options of the current session's test type and makes
// the new session the current one (for the custom test, the session made
// before stays current). Returns 0 when the test can start, else the number
// of the message to show in the page. The options read before a failed
// check are set in memory; nothing is stored and no session is written.
qint32 startTestFromOptions(TestOptionsPage &page, TestStartState &state);
