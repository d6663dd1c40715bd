/*
 * Draws random picks from one shared generator and puts rows in order, both in plain tables and in
 * list views. The picks go through drawIndex, so a fixed seed makes them repeatable. Table rows
 * are sorted in place by a gap sort, while the list-view sort reads its keys first, sorts row
 * indexes and then hands the finished order to reorderRows in one step. Row texts are compared
 * through compareKeys, dates as day counts.
 */
#include "core/random.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <numeric>

// ---- the generator -----------------------------------------------------------

namespace {
QRandomGenerator &generatorInstance()
{
    static QRandomGenerator generator(QRandomGenerator::system()->generate());
    return generator;
}
} // namespace

QRandomGenerator &randomGenerator()
{
    return generatorInstance();
}

void resetRandomGenerator(quint32 seed)
{
    generatorInstance().seed(seed);
}

qint32 drawIndex(qint32 maxInclusive)
{
    // The + 1 below turns the inclusive limit into the exclusive one that bounded() expects; it is
    // done unsigned so that the largest qint32 cannot overflow.
    if (maxInclusive < 1)
        return 0;
    // Every slot equally likely (a rounded u * max would give the two end
    // slots half the chance of the others).
    return qint32(randomGenerator().bounded(quint32(maxInclusive) + 1u));
}

// ---- random selection --------------------------------------------------------

qint32 pickRandomIds(QList<qint32> &ids, qint32 count, bool keepOrder)
{
    if (ids.isEmpty() || count < 0)
        return 0;
    // This index equals the number of ids, so a count of 0 or one that is too large is set to it.
    const qint32 upper = qint32(ids.size()) - 1; // the closing 0
    if (count == 0 || upper < count)
        count = upper;
    QList<qint32> copy = ids;
    qint32 k = upper;
    QList<qint32> result(count + 1, 0);
    for (qint32 i = 0; i < count; ++i) {
        if (keepOrder) {
            result[i] = copy.at(i);
            continue;
        }
        // The drawn id is replaced by the last one not yet drawn, so no slot is used twice. With
        // 5, 7, 9, 0 and k at 3, k drops to 2; drawing slot 0 gives 5, 9 moves into slot 0, and
        // the next draw is between 9 and 7.
        --k;
        const qint32 r = drawIndex(k);
        result[i] = copy.at(r);
        copy[r] = copy.at(k);
        copy[k] = 0;
    }
    ids = result;
    return count;
}

// ---- sorting -----------------------------------------------------------------

namespace sortdetail {

bool valueLess(const QVariant &a, const QVariant &b)
{
    // Only two numbers are compared by value; a number paired with a text goes by characters, so
    // 10 comes before "9".
    if (isNumberValue(a) && isNumberValue(b))
        return numberValue(a) < numberValue(b);
    return valueText(a) < valueText(b);
}

} // namespace sortdetail

namespace {

// Text order of the user's locale, ignoring letter case: -1, 0 or 1.
int compareKeys(const QString &a, const QString &b)
{
    const int c = QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString keyOf(const QVariantList &row) { return row.isEmpty() ? QString() : valueText(row.at(0)); }
QString keyOf(const QStringList &row) { return row.isEmpty() ? QString() : row.at(0); }

template <class Row>
void shellSortRows(QList<Row> &pairs, bool ascending)
{
    const qint32 lb = 0;
    const qint32 ub = qint32(pairs.size()) - 1;
    if (ub < 1)
        return;
    const int d = ascending ? 1 : -1;
    // For five rows (ub is 4) h climbs through 1, 4 and 13, and the passes then run with gaps 4
    // and 1.
    qint32 h = lb;
    while (h <= ub)
        h = 3 * h + 1;
    do {
        h = h / 3;
        if (h < 1)
            break; // a pass with gap 0 moves nothing
        for (qint32 i = lb + h; i <= ub; ++i) {
            // Slot i is empty from here until the row is put back; the loop reads only slot j - h,
            // never the emptied slot j.
            Row aside = std::move(pairs[i]);
            const QString key = keyOf(aside);
            qint32 j = i;
            // Rows with equal keys do not pass each other here, but a pass with a larger gap can
            // still change their order.
            while (d * compareKeys(keyOf(pairs.at(j - h)), key) > 0) {
                pairs[j] = std::move(pairs[j - h]);
                j -= h;
                if (j < h)
                    break;
            }
            pairs[j] = std::move(aside);
        }
    } while (h > lb);
}

} // namespace

void shellSortPairs(Table &pairs, bool ascending)
{
    shellSortRows(pairs, ascending);
}

void shellSortPairs(QList<QStringList> &pairs, bool ascending)
{
    shellSortRows(pairs, ascending);
}

QString formatSeconds(qint32 seconds)
{
    auto two = [](qint32 n) {
        // As a "00" format writes it: the sign, then at least two digits.
        const QString digits = QString::number(qAbs(qint64(n))).rightJustified(2, u'0');
        return n < 0 ? u'-' + digits : digits;
    };
    // Division rounds toward zero, so each part carries the sign: 3725 gives 01:02:05 and -3661
    // gives -01:-01:-01.
    const qint32 hours = seconds / 3600;
    const qint32 minutes = (seconds % 3600) / 60;
    const qint32 secs = seconds % 60;
    return two(hours) + u':' + two(minutes) + u':' + two(secs);
}

// ---- list-view column sort ---------------------------------------------------

QString TextListView::cellText(qint32 row, qint32 column) const
{
    if (row < 0 || row >= rows.size() || column < 0)
        return QString();
    const QStringList &cells = rows.at(row);
    return column < cells.size() ? cells.at(column) : QString();
}

void TextListView::reorderRows(const QList<qint32> &order)
{
    // Built aside because the old rows are still read by index; an index missing from order would
    // drop its row.
    QList<QStringList> sortedRows;
    sortedRows.reserve(order.size());
    for (qint32 index : order)
        sortedRows.append(rows.at(index));
    rows = sortedRows;
}

std::optional<double> parseListDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QDateTime when;
    const QLocale locales[] = {QLocale::system(), QLocale::c()};
    for (const QLocale &locale : locales) {
        for (QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat}) {
            // The first reading that works wins: the user's locale before the C locale, the short
            // format before the long one, and a date with a time before a date alone.
            if (!when.isValid())
                when = locale.toDateTime(t, format);
            if (!when.isValid()) {
                const QDate date = locale.toDate(t, format);
                if (date.isValid())
                    when = date.startOfDay();
            }
        }
    }
    if (!when.isValid())
        when = QDateTime::fromString(t, Qt::ISODate);
    if (!when.isValid())
        when = QDateTime::fromString(t, Qt::TextDate);
    if (!when.isValid()) {
        static const char *const formats[] = {"d MMMM yyyy", "d MMM yyyy", "MMMM d, yyyy", "MMM d, yyyy",
                                              "M/d/yyyy", "yyyy-MM-dd"};
        for (const char *format : formats) {
            const QDate date = QLocale::c().toDate(t, QString::fromLatin1(format));
            if (date.isValid()) {
                when = date.startOfDay();
                break;
            }
        }
    }
    if (!when.isValid())
        return std::nullopt;
    // Noon on 1 January 1900 gives 2.5: two whole days and half of the 86400000 milliseconds of a
    // day.
    const double days = double(QDate(1899, 12, 30).daysTo(when.date()));
    return days + double(when.time().msecsSinceStartOfDay()) / 86400000.0;
}

void getListItemDate(qint32 row, const ListViewRows &listView, QString &text, double &date)
{
    // Both outputs stay as passed for a row that does not exist, so callers set their own start
    // values.
    if (row < 0 || row >= listView.rowCount())
        return;
    // The cells are read through a buffer of 32 characters.
    text = listView.cellText(row, 0).left(31);
    const QString dateText = listView.cellText(row, 1).left(31);
    if (dateText.isEmpty())
        return;
    if (const std::optional<double> d = parseListDate(dateText))
        date = *d;
}

qint32 compareListDates(qint32 row1, qint32 row2, const ListViewRows &listView)
{
    QString text;
    // A row without a readable date keeps this 0 and so compares as 30 December 1899.
    double first = 0;
    double second = 0;
    getListItemDate(row1, listView, text, first);
    getListItemDate(row2, listView, text, second);
    return first < second ? -1 : (first > second ? 1 : 0);
}

void sortListViewColumn(ListViewRows &listView, qint32 column, const QString &headerText)
{
    QList<qint32> order(listView.rowCount());
    std::iota(order.begin(), order.end(), 0);
    // The match is on the header text with a capital D, not on the column number; the dates are
    // read from column 1 whichever column was clicked.
    if (headerText.contains(QLatin1String("Date"), Qt::CaseSensitive)) {
        // Earliest first at every click; the text sort settings stay.
        listView.sorted = false;
        QList<double> dates(order.size(), 0.0);
        for (qint32 row : order) {
            QString text;
            getListItemDate(row, listView, text, dates[row]);
        }
        // Stable, so rows of the same date keep their present order; rows without a date count as
        // 0.
        std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return dates[a] < dates[b]; });
        listView.reorderRows(order);
        return;
    }
    // Must run before sortKey is replaced, since the old key tells whether the same column was
    // clicked again.
    listView.descending = (listView.sortKey == column) ? !listView.descending : false;
    listView.sortKey = column;
    listView.sorted = true;
    // Read once up front, so that the comparisons below need no further calls to the list view.
    QStringList keys;
    keys.reserve(order.size());
    for (qint32 row : order)
        keys.append(listView.cellText(row, column));
    const bool descending = listView.descending;
    // Descending turns the test round instead of reversing the result, so rows with equal keys
    // keep their order in both directions.
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        const int c = compareKeys(keys.at(a), keys.at(b));
        return descending ? c > 0 : c < 0;
    });
    listView.reorderRows(order);
}
