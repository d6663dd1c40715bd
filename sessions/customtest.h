#pragma once
// The custom test, without a display: what the Create a Test dialog lists
// (the package's chapters, the user's past sessions of it, its study notes
// and case studies, the question categories), the question ids behind each
// listed row, the pool of questions the user assembles from them, the checks
// of the test's settings and the draw that writes the new session.
//
// Id lists follow clsSession's form: the ids, then a closing 0.

#include "content/clscontentcategory.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class SessionProgress;

// The dialog's lists.
enum class CustomTestList { Chapter, History, Notes, CaseStudy, Tagged, Pool };

struct ListColumn {
    QString header;
    bool rightAligned = false;
    qint32 widthTwips = 0;
};

// The columns of a list, left to right.
QList<ListColumn> listColumns(CustomTestList list);

// One row of a list: its key, the row's own id (chapter, session, note, case
// study or question; 0 for a category), the text shown in each column and
// the text each column sorts by. Numbers sort by their text padded on the
// left to one width, so that text order is number order; a date sorts by its
// ISO form, whatever the user's date format.
struct ListRow {
    QString key;
    qint32 id = 0;
    QStringList texts;
    QStringList sortTexts;

    // Appends a column whose sort text is its text.
    void addText(const QString &text);
    // Appends a number column.
    void addNumber(qint64 value);
    void addNumber(const QString &shown, const QString &sortable);
};

// A number's text padded on the left with blanks to the width of any 32-bit
// number (never cut, so a longer value keeps its digits).
QString sortableNumber(const QString &text);
// A date and time as the lists show it: the user's short date with the full
// year, then the time with seconds.
QString generalDateText(const QDateTime &when);
// A stored date (a date, a date and time, or their ISO text); invalid for
// Null or anything else.
QDateTime dateTimeOf(const QVariant &value);

// The lists' rows and the ids behind them. Each filler reads the open package
// or the user database as it is now; a failing query gives no rows (or a
// count of 0).
class CustomTestSources {
public:
    // The categories of the Tagged list, as fillTagList built them.
    clsContentCategory categories;

    QList<ListRow> fillChapterList();
    QList<ListRow> fillTestHistoryList();
    QList<ListRow> fillStudyNotesList();
    QList<ListRow> fillCaseStudyList();
    QList<ListRow> fillTagList();

    // The test questions of one case study or one study note, random unless
    // the keep-order preference is on. Returns their number.
    static qint32 getCaseStudyQuestionIds(qint32 caseId, QList<qint32> &ids);
    static qint32 getFactQuestionIds(qint32 noteId, QList<qint32> &ids);
    // The questions of one past session in random order (wrongOnly: those not
    // fully correct that hold no answer of an interactive question). With
    // none, ids is left as it was and the result is 0.
    static qint32 getSessionQuestionIds(qint32 sessionId, QList<qint32> &ids, bool wrongOnly);

    // The question ids of one listed row (a history row: all, or only the
    // incorrectly answered ones).
    QList<qint32> rowQuestionIds(CustomTestList list, const ListRow &row, bool wrongOnly);
};

// The pool: each question at most once, in the order added. A row shows the
// pool's row count when it was added plus 1, and the question id, which is
// kept as a number (an id of any length survives the pool).
class QuestionPool {
public:
    QList<ListRow> rows;

    qint32 count() const { return qint32(rows.size()); }
    bool contains(qint32 id) const { return m_ids.contains(id); }
    // The ids that adding `ids` would append: positive, not in the pool yet,
    // each once, in list order.
    QList<qint32> newIds(const QList<qint32> &ids) const;
    // Appends ids that newIds gave.
    void appendIds(const QList<qint32> &ids);
    // Both; returns the number of rows added.
    qint32 addToPool(const QList<qint32> &ids);
    // Removes count rows from index first on. The rows left keep their numbers.
    void removeRows(qint32 first, qint32 count);
    // Removes the rows at these indices (ascending, each once) in one pass.
    void removeRowsAt(const QList<int> &ascending);
    // The ids in row order, with the closing 0.
    QList<qint32> idList() const;

    static ListRow poolRow(qint32 id, qint32 number);

private:
    QSet<qint32> m_ids;
};

// A text's leading number as a real number (blanks before it allowed);
// 0 for an empty or non-numeric text.
double leadingNumber(const QString &text);
// A box's text as a value of its scroll bar: a 16-bit whole number (halves to
// even) within low..high, or nothing.
std::optional<qint16> scrollValueOf(const QString &text, qint32 low, qint32 high);

// What Generate Test reads from the dialog.
struct CustomTestRequest {
    QString count;     // the count box
    QString time;      // minutes
    QString passScore; // of 1000
    bool learn = false;
    bool none = false;
};

// 0 when the settings can make a test from a pool of poolRows questions;
// otherwise the number of the message that tells the first setting that
// cannot (1020, 1021, 1018, 1019, 1012, 1013, in that order of checks).
qint32 checkCustomTest(const CustomTestRequest &request, qint32 poolRows);

struct CustomTestResult {
    qint32 message = 0;   // the message to show; 0 when the test was made
    qint32 sessionId = 0; // the new session; 0 when none was written
};

// Generate Test: sets the learn-mode preference (also when a check fails),
// checks the settings, draws the asked number of different pool ids at random
// and writes them as a new custom session (test type 0), which becomes the
// current one. A session that cannot be written gives message 1009.
CustomTestResult generateCustomTest(const QList<qint32> &poolIds, const CustomTestRequest &request,
                                    SessionProgress *progress = nullptr);
