#pragma once
// The rows of one list of the Create a Test dialog as an item model: filled
// in one go (one reset, not one repaint per row), sorted by the list-view
// column sort (a header with "Date" by the real date), and, for the pool,
// grown and shrunk by the pool's own rules. Selections survive a sort.

#include "core/random.h"
#include "sessions/customtest.h"

#include <QAbstractTableModel>
#include <QList>

class ListRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListRowsModel(CustomTestList list, QObject *parent = nullptr);

    CustomTestList list() const { return m_list; }
    const QList<ListColumn> &columns() const { return m_columns; }

    // Replaces every row.
    void setRows(QList<ListRow> rows);
    const QList<ListRow> &rows() const { return storage(); }
    const ListRow &row(int index) const { return storage().at(index); }
    int count() const { return int(storage().size()); }

    // A click on a column header.
    void sortColumn(int column);
    // The list's own sort settings (on at first: ascending by "#").
    ListViewRows &sortState() { return m_sorter; }
    const ListViewRows &sortState() const { return m_sorter; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    virtual QList<ListRow> &storage() { return m_rows; }
    virtual const QList<ListRow> &storage() const { return m_rows; }

private:
    // The column sort's view of the rows.
    class Sorter : public ListViewRows {
    public:
        explicit Sorter(ListRowsModel &model) : m_model(model) { }
        qint32 rowCount() const override { return m_model.count(); }
        QString cellText(qint32 row, qint32 column) const override;
        void reorderRows(const QList<qint32> &order) override { m_model.reorder(order); }

    private:
        ListRowsModel &m_model;
    };

    void reorder(const QList<qint32> &order);

    CustomTestList m_list;
    QList<ListColumn> m_columns;
    QList<ListRow> m_rows;
    Sorter m_sorter{*this};
};

// The pool's list: a QuestionPool seen as rows.
class PoolModel : public ListRowsModel {
    Q_OBJECT
public:
    explicit PoolModel(QObject *parent = nullptr);

    const QuestionPool &pool() const { return m_pool; }
    // Appends the ids not in the pool yet; returns the number of rows added.
    qint32 addToPool(const QList<qint32> &ids);
    // Removes the rows at these indices (any order, duplicates allowed).
    void removeRowsAt(QList<int> indices);

protected:
    QList<ListRow> &storage() override { return m_pool.rows; }
    const QList<ListRow> &storage() const override { return m_pool.rows; }

private:
    QuestionPool m_pool;
};
