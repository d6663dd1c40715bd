/*
 * Serves the rows of a list to its view and keeps view and data in step through every change. Rows
 * are reached through the virtual storage(), so the same display and sort code works on the
 * model's own list or on the pool's rows. A header click goes to sortColumn, whose sorter reads
 * cellText and hands the new order to reorder. The pool's changes are announced as inserts,
 * removals or a reset, and both adding and removing switch the sorted state off.
 */
#include "testing/listrowsmodel.h"

#include <algorithm>

ListRowsModel::ListRowsModel(CustomTestList list, QObject *parent)
    : QAbstractTableModel(parent), m_list(list), m_columns(listColumns(list))
{
    // The rows stand in "#" order when a list opens.
    m_sorter.sorted = true;
    m_sorter.sortKey = 0;
    m_sorter.descending = false;
}

void ListRowsModel::setRows(QList<ListRow> rows)
{
    beginResetModel();
    storage() = std::move(rows);
    endResetModel();
}

void ListRowsModel::sortColumn(int column)
{
    if (column < 0 || column >= m_columns.size())
        return;
    // The header text goes along because it decides how the column is compared.
    sortListViewColumn(m_sorter, column, m_columns.at(column).header);
}

int ListRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

int ListRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant ListRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || index.column() >= m_columns.size())
        return QVariant();
    const ListRow &r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return index.column() < r.texts.size() ? r.texts.at(index.column()) : QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (m_columns.at(index.column()).rightAligned ? Qt::AlignRight : Qt::AlignLeft));
    default: return QVariant();
    }
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return m_columns.at(section).header;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (m_columns.at(section).rightAligned ? Qt::AlignRight : Qt::AlignLeft));
    default: return QVariant();
    }
}

QString ListRowsModel::Sorter::cellText(qint32 row, qint32 column) const
{
    if (row < 0 || row >= m_model.count() || column < 0)
        return QString();
    // Sorting reads sortTexts, not the texts on display; a row with too few of them counts as
    // empty in that column.
    const QStringList &texts = m_model.row(row).sortTexts;
    return column < texts.size() ? texts.at(column) : QString();
}

void ListRowsModel::reorder(const QList<qint32> &order)
{
    QList<ListRow> &rows = storage();
    // order gives, for each new place, the old row index, each index once, since rows are moved
    // out as they are read. With rows A, B, C and order 2, 0, 1 the result is C, A, B, and
    // placeOf, the reverse map, becomes 1, 2, 0.
    if (order.size() != rows.size())
        return;
    // Has to come before persistentIndexList is read: views save their selection as persistent
    // indexes on this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<ListRow> sorted;
    sorted.reserve(rows.size());
    QList<int> placeOf(rows.size());
    for (qsizetype place = 0; place < order.size(); ++place) {
        sorted.append(std::move(rows[order.at(place)]));
        placeOf[order.at(place)] = int(place);
    }
    rows = std::move(sorted);
    // The selection and the current row move with their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? createIndex(placeOf.at(index.row()), index.column()) : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- the pool ---------------------------------------------------------------------

PoolModel::PoolModel(QObject *parent) : ListRowsModel(CustomTestList::Pool, parent) { }

qint32 PoolModel::addToPool(const QList<qint32> &ids)
{
    // New rows go to the end, even after a click on a header.
    sortState().sorted = false;
    const QList<qint32> added = m_pool.newIds(ids);
    if (added.isEmpty())
        return 0;
    // The last row is inclusive: 3 new ids in a pool of 5 announce rows 5 to 7. The announcement
    // must come before the pool grows.
    const int first = m_pool.count();
    beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
    m_pool.appendIds(added);
    endInsertRows();
    return qint32(added.size());
}

void PoolModel::removeRowsAt(QList<int> indices)
{
    sortState().sorted = false;
    // unique drops only neighbouring duplicates, so the sort comes first. In a pool of 10, the
    // indices 7, 3, 3, 4, -1 become 3, 4, 7 and then the runs 3-4 and 7-7.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    indices.erase(std::remove_if(indices.begin(), indices.end(), [this](int i) { return i < 0 || i >= count(); }),
                  indices.end());
    if (indices.isEmpty())
        return;
    // Runs of neighbouring rows, from the last to the first; a scattered
    // selection of a large pool goes in one pass instead.
    QList<std::pair<int, int>> runs;
    for (const int i : std::as_const(indices)) {
        if (!runs.isEmpty() && runs.last().second == i - 1)
            runs.last().second = i;
        else
            runs.append({i, i});
    }
    // Up to 16 runs are removed one by one, which keeps the selection of the other rows; a reset
    // loses it.
    if (runs.size() > 16) {
        beginResetModel();
        m_pool.removeRowsAt(indices);
        endResetModel();
        return;
    }
    // Going from the back keeps the earlier indices valid: 7 goes first, then 3 to 4, a count of 4
    // - 3 + 1 = 2.
    for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
        beginRemoveRows(QModelIndex(), run->first, run->second);
        m_pool.removeRows(run->first, run->second - run->first + 1);
        endRemoveRows();
    }
}
