#pragma once
// Chance and order: random selection of question ids, shuffling of
// choose-and-reorder items, in-place sorts, clock texts and the list-view
// column sort. The program has one random generator, seeded once.

#include "core/utility.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <utility>

// The program's one generator, seeded from the system on first use.
QRandomGenerator &randomGenerator();
// Reseeds it with a fixed seed (tests).
void resetRandomGenerator(quint32 seed);
// A whole number drawn uniformly from 0 to maxInclusive (0 when it is below 1).
qint32 drawIndex(qint32 maxInclusive);

// ids: ids in slots 0 to U - 1, slot U holds the closing 0. Replaced by
// count ids (random unless keepOrder) and a closing 0. Returns count.
qint32 pickRandomIds(QList<qint32> &ids, qint32 count, bool keepOrder);

// Puts slots 0 to count (count 0: all) of items into random order; empty
// slots come back as new default items. Returns the number of slots filled.
template <class T>
qint32 shuffleChooseItems(QList<std::shared_ptr<T>> &items, qint32 count)
{
    if (items.isEmpty() || count < 0)
        return 0;
    const qint32 upper = qint32(items.size()) - 1;
    if (count == 0 || upper < count)
        count = upper;
    QList<std::shared_ptr<T>> copy = items;
    QList<std::shared_ptr<T>> result(count + 1);
    qint32 n = count;
    for (qint32 i = 0; i <= count; ++i) {
        const qint32 r = drawIndex(n);
        if (!copy[r])
            copy[r] = std::make_shared<T>();
        result[i] = copy[r];
        if (!copy[n])
            copy[n] = std::make_shared<T>();
        copy[r] = copy[n];
        --n;
    }
    items = result;
    return count + 1;
}

namespace sortdetail {
// Texts by character codes, numbers numerically.
bool valueLess(const QVariant &a, const QVariant &b);
inline bool valueLess(const QString &a, const QString &b) { return a < b; }
template <class T>
bool valueLess(const T &a, const T &b) { return a < b; }
} // namespace sortdetail

// Iterative quick sort of values[lower bound .. upper] with a fixed stack.
// Equal elements may change their order.
template <class T>
void quickSort(QList<T> &values, std::optional<qint32> upper = std::nullopt, bool descending = false)
{
    if (values.isEmpty())
        return;
    qint32 ub = upper.value_or(qint32(values.size()) - 1);
    if (ub > qint32(values.size()) - 1)
        ub = qint32(values.size()) - 1;
    const qint32 lb = 0;
    if (ub <= lb)
        return;
    T *a = values.data();
    auto before = [descending](const T &x, const T &y) {
        return descending ? sortdetail::valueLess(y, x) : sortdetail::valueLess(x, y);
    };
    // The smaller part is sorted first, so the depth stays below log2(n) + 2.
    std::array<std::pair<qint32, qint32>, 34> stack;
    int level = 1;
    stack[1] = {lb, ub};
    qint32 low = lb;
    qint32 high = ub;
    for (;;) {
        while (low < high) {
            const T pivot = a[high];
            qint32 i = low - 1;
            qint32 j = high;
            do {
                do {
                    ++i;
                } while (before(a[i], pivot));
                do {
                    --j;
                } while (j > low && before(pivot, a[j]));
                std::swap(a[i], a[j]);
            } while (i < j);
            // Undo the last swap and put the pivot in place.
            T t = std::move(a[j]);
            a[j] = std::move(a[i]);
            a[i] = std::move(a[high]);
            a[high] = std::move(t);
            ++level;
            if (high - i < i - low) {
                stack[level] = {low, i - 1};
                low = i + 1;
            } else {
                stack[level] = {i + 1, high};
                high = i - 1;
            }
        }
        if (level == 1)
            break;
        low = stack[level].first;
        high = stack[level].second;
        --level;
    }
}

// Sorts the rows of a two-column table by column 0 (text, ignoring case, in
// the user's locale); the rest of a row moves with its key.
void shellSortPairs(Table &pairs, bool ascending = true);
void shellSortPairs(QList<QStringList> &pairs, bool ascending = true);

// hh:mm:ss, each at least two digits; hours have no upper limit.
QString formatSeconds(qint32 seconds);

// ---- list-view column sort -------------------------------------------------

// What the column sort needs of a list view: its rows of text and its own
// sort settings. The window layer adapts its widget to this.
class ListViewRows
{
public:
    virtual ~ListViewRows() = default;
    virtual qint32 rowCount() const = 0;
    virtual QString cellText(qint32 row, qint32 column) const = 0;
    // order[i] is the present index of the row that goes to place i.
    virtual void reorderRows(const QList<qint32> &order) = 0;

    bool sorted = false;     // the list keeps itself sorted by text
    qint32 sortKey = 0;      // column of that sort
    bool descending = false; // order of that sort
};

// A list view held as rows of text.
class TextListView : public ListViewRows
{
public:
    QList<QStringList> rows;

    qint32 rowCount() const override { return qint32(rows.size()); }
    QString cellText(qint32 row, qint32 column) const override;
    void reorderRows(const QList<qint32> &order) override;
};

// A header click: a header text with "Date" sorts by the date of column 1,
// earliest first, with the list's own sorting off; any other header switches
// the text sort on (ascending for a new column, flipped for the same one).
void sortListViewColumn(ListViewRows &listView, qint32 column, const QString &headerText);
// Negative, 0 or positive as the first row's date is earlier, equal, later.
qint32 compareListDates(qint32 row1, qint32 row2, const ListViewRows &listView);
// text: column 0 of the row; date: the day count of column 1's date, left as
// passed when the cell is empty or not a date. Cells are read up to 31
// characters.
void getListItemDate(qint32 row, const ListViewRows &listView, QString &text, double &date);
// A text read as a date of the user's locale, as a day count (0: 30 Dec 1899).
std::optional<double> parseListDate(const QString &text);
