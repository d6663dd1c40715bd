#pragma once
// The report pages over the user's stored sessions of the open package: the
// test history with its test-type filter, and the objective and test
// readiness, with the re-tests made of the questions behind the readiness
// rows. The report window writes the pages into its browser control and
// keeps the readiness tables for its re-test commands.

#include "content/clspaper.h"

#include <QList>
#include <QString>
#include <QStringList>

// ---- test history -----------------------------------------------------------

// The option elements of the history's test-type filter: ALL, the fixed
// types, one per chapter and predefined test, and the final test and quiz
// when the package has them.
QString getTestList();

// The figures of one history row for a score of 0..1000.
struct HistoryFigures {
    qint32 barWidth = 1;      // the score part of a 252-pixel bar, rounded
    QString barWidthAll;      // the rest, as a decimal number ("75.75", "251")
    QString marksPercent;     // "70.50%"
    bool havewrong = true;    // the score is below 1000
};
HistoryFigures historyFigures(qint32 score);

// The test-history page (performance.html): one row per session of the
// package with questions, in the order the user database gives them; the
// "no tests" block when none is listed. Sets clsPaper::havehistory to
// whether a row was listed.
QString getPerformanceHTML();

// ---- readiness ----------------------------------------------------------------

// The figures of one readiness row (columns 3, 6 and 7 of its table row):
// the bar's ready, not-ready and unattempted parts, 300 pixels in all, and
// the ready share in percent. A row without questions shows an empty bar.
struct ReadinessFigures {
    qint32 barWidth = 0;
    qint32 failWidth = 0;
    qint32 totalWidth = 300;
    qint32 percent = 0;
};
ReadinessFigures readinessFigures(const QStringList &row);

// The readiness pages (objectivereadiness.html, testreadiness.html); table
// gets the table the page was built from.
QString getobjectiveReadinessHTML(ReadinessTable &table);
QString gettestReadinessHTML(ReadinessTable &table);

// Which questions of the checked rows a readiness re-test takes.
enum class RetestKind { None, Correct, Wrong, All, Unattempted };
// "retestcorrect", "retestwrong", "retestall", "retestunattempted"; None for
// any other command.
RetestKind retestKind(const QString &command);

// The package's questions behind the checked rows (row numbers of the table;
// texts that are not a row of it are skipped), for a re-test of the kind:
// ques gets the ids in the session-list form (n ids and a closing 0), in
// random order unless the preference norand is set. Returns n.
qint32 readinessQuestions(const ReadinessTable &table, const QStringList &checkedRows, RetestKind kind,
                          QList<qint32> &ques);

// Minutes for a re-test of n questions: 5 per question and 5 more, at most 120.
qint16 retestMinutes(qint32 n);

// Creates the custom session of a readiness re-test of the n questions of
// ques and loads it in test mode. Returns its id, 0 when nothing was written.
qint32 createReadinessTest(const QList<qint32> &ques, qint32 n);
