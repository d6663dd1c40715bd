/*
 * Checks the random draw, shuffle, sort, time text and list view functions of the core layer with
 * Qt Test. A slot ending in _data fills a table of rows, and the slot of the same name without
 * that ending runs once for each row, reading its columns with QFETCH. Before each run the shared
 * generator gets a fixed seed, so random inputs and draws repeat from one run to the next. The
 * draw and the shuffle are tested for their exact results and then, over many rounds, for an even
 * spread.
 */
#include "core/random.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

// Stands in for the choose-and-reorder item of the modules layer.
struct ChooseItem {
    QString item;
    QString id;
    qint16 isCorrect = 0;
    qint16 seqNo = 0;
};

// Chi-square bound far above the 0.999 quantile for these degrees of
// freedom: a fault that halves one slot's chance exceeds it by far.
constexpr double kChiSquareBound = 40.0;

// Adds up the squared distance from the expected count, divided by that count, so expected must
// not be 0. With 4000 expected, a count of 4010 adds 0.025, while a count of 2000 adds 1000 and
// breaks the bound alone.
double chiSquare(const QList<int> &counts, double expected)
{
    double sum = 0;
    for (int c : counts)
        sum += (c - expected) * (c - expected) / expected;
    return sum;
}

} // namespace

// Test slots that share their name with the function under test hide it inside the class, so those
// calls need the leading :: to reach the global function.
class TestRandom : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. Without the fixed seed a
    // uniformity test could pass in one run and fail in the next.
    void init() { resetRandomGenerator(20240611u); }

    void oneGenerator()
    {
        // The addresses are compared, so two equal copies of a generator would fail here.
        QCOMPARE(&randomGenerator(), &randomGenerator());
        resetRandomGenerator(7);
        const quint32 a = randomGenerator().generate();
        resetRandomGenerator(7);
        QCOMPARE(randomGenerator().generate(), a);
    }

    void pickRandomIds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("keepOrder");
        QTest::addColumn<int>("placed");
        QTest::newRow("two drawn") << 2 << false << 2;
        QTest::newRow("two in order") << 2 << true << 2;
        // A count of 0 or one above the three ids places all three.
        QTest::newRow("count 0 means all") << 0 << false << 3;
        QTest::newRow("count above the ids") << 7 << false << 3;
        QTest::newRow("all in order") << 0 << true << 3;
    }
    void pickRandomIds()
    {
        QFETCH(int, count);
        QFETCH(bool, keepOrder);
        QFETCH(int, placed);
        for (int round = 0; round < 50; ++round) {
            // The last 0 is an end mark, not an id. The function returns the number of ids placed
            // and leaves them followed by one 0, so drawing two gives a list of three entries.
            QList<qint32> ids{11, 12, 13, 0};
            QCOMPARE(::pickRandomIds(ids, count, keepOrder), placed);
            QCOMPARE(ids.size(), placed + 1);
            QCOMPARE(ids.last(), 0);
            const QList<qint32> drawn = ids.mid(0, placed);
            QCOMPARE(QSet<qint32>(drawn.begin(), drawn.end()).size(), placed); // no repeats
            for (qint32 id : drawn)
                QVERIFY(id >= 11 && id <= 13);
            // With keepOrder the result is the front of the list, not a random subset: a count of
            // 2 must give 11, 12 in each round.
            if (keepOrder)
                QCOMPARE(drawn, QList<qint32>({11, 12, 13}).mid(0, placed));
        }
    }

    void pickRandomIdsBadInput()
    {
        // A negative count places nothing and leaves the list as it was. An empty list does not
        // gain an end mark, and a list with only the mark keeps it.
        QList<qint32> ids{11, 12, 0};
        QCOMPARE(::pickRandomIds(ids, -1, false), 0);
        QCOMPARE(ids, QList<qint32>({11, 12, 0}));
        QList<qint32> empty;
        QCOMPARE(::pickRandomIds(empty, 3, false), 0);
        QVERIFY(empty.isEmpty());
        QList<qint32> none{0};
        QCOMPARE(::pickRandomIds(none, 0, false), 0);
        QCOMPARE(none, QList<qint32>({0}));
    }

    // Every id is equally likely in every slot, the first and last included.
    void pickRandomIdsIsUniform()
    {
        const int n = 5;
        const int rounds = 20000;
        QList<QList<int>> counts(n, QList<int>(n, 0)); // [slot][id]
        for (int round = 0; round < rounds; ++round) {
            // The ids 0 to 4 double as column indexes in counts. The first 0 is therefore an id to
            // be drawn like the others, and only the last entry is the end mark.
            QList<qint32> ids{0, 1, 2, 3, 4, 0};
            ::pickRandomIds(ids, 0, false);
            for (int slot = 0; slot < n; ++slot)
                ++counts[slot][ids.at(slot)];
        }
        // Each id is expected 20000 / 5 = 4000 times in each slot. Testing slot by slot shows
        // which position is favoured.
        for (int slot = 0; slot < n; ++slot)
            QVERIFY2(chiSquare(counts.at(slot), double(rounds) / n) < kChiSquareBound,
                     qPrintable(QStringLiteral("slot %1").arg(slot)));
    }

    void shuffleChooseItems()
    {
        QList<std::shared_ptr<ChooseItem>> items;
        for (int i = 0; i < 4; ++i) {
            items.append(std::make_shared<ChooseItem>());
            // A non-empty id marks the original items, so that an item created by the shuffle can
            // be told apart below.
            items.last()->id = QString::number(i);
        }
        // Copies the pointers, not the items, so the count below checks identity rather than equal
        // contents.
        const QList<std::shared_ptr<ChooseItem>> before = items;
        QCOMPARE(::shuffleChooseItems(items, 0), 4);
        QCOMPARE(items.size(), 4);
        for (const auto &item : before)
            QCOMPARE(items.count(item), 1); // the same objects, each once

        // An empty slot comes back as a new default item.
        items[2].reset();
        // 9 is more than the four slots and works like 0 above: the whole list is shuffled.
        QCOMPARE(::shuffleChooseItems(items, 9), 4);
        int fresh = 0;
        for (const auto &item : items) {
            QVERIFY(item);
            if (item->id.isEmpty()) {
                ++fresh;
                QCOMPARE(item->isCorrect, qint16(0));
                QCOMPARE(item->seqNo, qint16(0));
            }
        }
        QCOMPARE(fresh, 1);

        QList<std::shared_ptr<ChooseItem>> empty;
        QCOMPARE(::shuffleChooseItems(empty, 0), 0);
    }

    void shuffleChooseItemsIsUniform()
    {
        const int n = 4;
        const int rounds = 20000;
        QList<QList<int>> counts(n, QList<int>(n, 0)); // [slot][original index]
        QList<std::shared_ptr<ChooseItem>> originals;
        for (int i = 0; i < n; ++i) {
            originals.append(std::make_shared<ChooseItem>());
            // seqNo records the starting index. The rounds share these items, so the counts hold
            // only while the shuffle moves pointers and leaves seqNo alone.
            originals.last()->seqNo = qint16(i);
        }
        for (int round = 0; round < rounds; ++round) {
            // Each round starts from the same order; shuffling the previous result again would
            // hide a bias.
            QList<std::shared_ptr<ChooseItem>> items = originals;
            ::shuffleChooseItems(items, 0);
            for (int slot = 0; slot < n; ++slot)
                ++counts[slot][items.at(slot)->seqNo];
        }
        for (int slot = 0; slot < n; ++slot)
            QVERIFY2(chiSquare(counts.at(slot), double(rounds) / n) < kChiSquareBound,
                     qPrintable(QStringLiteral("slot %1").arg(slot)));
    }

    void quickSortTexts_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("upper"); // -1: not given
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("expected");
        // Upper-case letters have lower codes than lower-case ones, so C (67) comes before a (97).
        QTest::newRow("character codes") << QStringList{"b", "a", "C", "c"} << -1 << false
                                         << QStringList{"C", "a", "b", "c"};
        QTest::newRow("descending") << QStringList{"b", "a", "C", "c"} << -1 << true
                                    << QStringList{"c", "b", "a", "C"};
        // upper is the last index to sort, itself included: b and a at 0 and 1 change places,
        // while C and c stay.
        QTest::newRow("upper 1") << QStringList{"b", "a", "C", "c"} << 1 << false
                                 << QStringList{"a", "b", "C", "c"};
        // An upper bound past the end is cut to the last index.
        QTest::newRow("upper beyond") << QStringList{"b", "a"} << 9 << false << QStringList{"a", "b"};
        QTest::newRow("duplicates") << QStringList{"x", "a", "x", "a", "x"} << -1 << false
                                    << QStringList{"a", "a", "x", "x", "x"};
        QTest::newRow("one") << QStringList{"x"} << -1 << false << QStringList{"x"};
        QTest::newRow("empty") << QStringList{} << -1 << false << QStringList{};
    }
    void quickSortTexts()
    {
        QFETCH(QStringList, values);
        QFETCH(int, upper);
        QFETCH(bool, descending);
        QFETCH(QStringList, expected);
        ::quickSort(values, upper < 0 ? std::nullopt : std::optional<qint32>(upper), descending);
        QCOMPARE(values, expected);
    }

    void quickSortLargeAndValues()
    {
        // Sorted, reversed, equal and random inputs against std::sort.
        QList<QList<int>> inputs;
        QList<int> ascending(2000);
        std::iota(ascending.begin(), ascending.end(), 0);
        inputs << ascending;
        inputs << QList<int>(ascending.rbegin(), ascending.rend());
        // Equal values throughout are a hard case for a quicksort, whose partitions can become
        // lopsided.
        inputs << QList<int>(1000, 7);
        QList<int> random(5000);
        // 5000 values from 0 to 99 make sure of many duplicates.
        for (int &v : random)
            v = int(randomGenerator().bounded(100));
        inputs << random;
        for (QList<int> values : std::as_const(inputs)) {
            QList<int> expected = values;
            std::sort(expected.begin(), expected.end());
            QList<int> down = values;
            ::quickSort(values);
            QCOMPARE(values, expected);
            ::quickSort(down, std::nullopt, true);
            // Equal ints cannot be told apart, so the reversed ascending order is the only right
            // descending result.
            std::reverse(expected.begin(), expected.end());
            QCOMPARE(down, expected);
        }

        // int and double are compared as numbers; as text, 100 would come before 9.5.
        QVariantList mixed{10, 9.5, -1, 100};
        ::quickSort(mixed);
        QCOMPARE(mixed, QVariantList({-1, 9.5, 10, 100}));
    }

    void shellSortPairs_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("ascending") << true << QStringList{"A", "b", "c"};
        QTest::newRow("descending") << false << QStringList{"c", "b", "A"};
    }
    void shellSortPairs()
    {
        QFETCH(bool, ascending);
        QFETCH(QStringList, keys);
        Table pairs{{"b", "vb"}, {"A", "vA"}, {"c", "vc"}};
        ::shellSortPairs(pairs, ascending);
        QCOMPARE(pairs.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pairs.at(i).at(0).toString(), keys.at(i));
            QCOMPARE(pairs.at(i).at(1).toString(), "v" + keys.at(i)); // the value moves with its key
        }
    }

    void shellSortPairsLarge()
    {
        QList<QStringList> pairs;
        for (int i = 0; i < 300; ++i) {
            // Padding to four digits makes text order agree with number order, as in k0042 before
            // k0100.
            const QString key = QStringLiteral("k%1").arg(randomGenerator().bounded(1000), 4, 10, QLatin1Char('0'));
            // Odd rows get an upper-case key, and the second cell keeps the lower-case form. This
            // tests sorting without regard to case, and lets the last loop see whether both cells
            // moved together.
            pairs.append({i % 2 ? key.toUpper() : key, key});
        }
        ::shellSortPairs(pairs, true);
        for (int i = 1; i < pairs.size(); ++i)
            QVERIFY(pairs.at(i - 1).at(0).toLower() <= pairs.at(i).at(0).toLower());
        for (const QStringList &row : std::as_const(pairs))
            QCOMPARE(row.at(0).toLower(), row.at(1));
        Table empty;
        ::shellSortPairs(empty, true);
        QVERIFY(empty.isEmpty());
    }

    void formatSeconds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0 << "00:00:00";
        QTest::newRow("59") << 59 << "00:00:59";
        QTest::newRow("60") << 60 << "00:01:00";
        QTest::newRow("3599") << 3599 << "00:59:59";
        QTest::newRow("3600") << 3600 << "01:00:00";
        QTest::newRow("3660") << 3660 << "01:01:00";
        QTest::newRow("3661") << 3661 << "01:01:01";
        QTest::newRow("86399") << 86399 << "23:59:59";
        // 360000 / 3600 = 100, so the hours grow to three digits and do not wrap at 24.
        QTest::newRow("no upper limit") << 360000 << "100:00:00";
        // Hours and minutes come out as 0, and the sign stays with the seconds.
        QTest::newRow("negative") << -5 << "00:00:-05";
    }
    void formatSeconds()
    {
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        QCOMPARE(::formatSeconds(seconds), expected);
    }

    void sortListViewTextColumns()
    {
        TextListView view;
        view.rows = {{"b", "2"}, {"C", "1"}, {"a", "3"}};
        // Holds the view by reference, so each call reads the rows as the latest sort left them.
        auto column = [&view](int c) {
            QStringList texts;
            for (const QStringList &row : std::as_const(view.rows))
                texts << row.at(c);
            return texts;
        };
        ::sortListViewColumn(view, 1, QStringLiteral("Score"));
        QVERIFY(view.sorted);
        QCOMPARE(view.sortKey, 1);
        QVERIFY(!view.descending);
        QCOMPARE(column(1), QStringList({"1", "2", "3"}));
        ::sortListViewColumn(view, 1, QStringLiteral("Score"));
        // A second sort of the same column turns the direction round; moving to another column
        // starts ascending again.
        QVERIFY(view.descending);
        QCOMPARE(column(1), QStringList({"3", "2", "1"}));
        ::sortListViewColumn(view, 0, QStringLiteral("Name"));
        QVERIFY(!view.descending);
        QCOMPARE(view.sortKey, 0);
        QCOMPARE(column(0), QStringList({"a", "b", "C"})); // letter case ignored
    }

    void sortListViewDateColumn_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("byDate");
        // A header that contains Date, in exactly this letter case, selects the date sort.
        QTest::newRow("Date") << "Date" << true;
        QTest::newRow("Date inside") << "Test Date taken" << true;
        QTest::newRow("lower-case date") << "date" << false;
    }
    void sortListViewDateColumn()
    {
        QFETCH(QString, header);
        QFETCH(bool, byDate);
        for (int click = 0; click < 2; ++click) { // the same order at every click
            // A new view for each pass, already set as text-sorted on column 1. A toggled
            // direction would show as a changed row order.
            TextListView view;
            view.rows = {{"x", "2 March 2024"}, {"y", "1 March 2024"}, {"z", ""}, {"w", "not a date"}};
            view.sorted = true;
            view.sortKey = 1;
            ::sortListViewColumn(view, 1, header);
            if (byDate) {
                // The date sort places the rows itself and switches the view's own text sort off.
                QVERIFY(!view.sorted);
                QCOMPARE(view.sortKey, 1); // the text sort settings stay
                QCOMPARE(view.rows.at(2).at(0), QStringLiteral("y"));
                QCOMPARE(view.rows.at(3).at(0), QStringLiteral("x"));
                // The order between the two undated rows is left open, hence a set.
                QSet<QString> first{view.rows.at(0).at(0), view.rows.at(1).at(0)};
                QCOMPARE(first, QSet<QString>({"z", "w"})); // no readable date sorts first
            } else {
                QVERIFY(view.sorted);
            }
        }
    }

    void listDates()
    {
        TextListView view;
        // The first text is longer than the 31 characters returned, and the last row has no date
        // cell.
        view.rows = {{QString(40, u'a'), "2024-03-02"}, {"b", "2024-03-01"}, {"c"}};
        QString text;
        double date = 0;
        getListItemDate(0, view, text, date);
        QCOMPARE(text, QString(31, u'a'));
        // Dates are day counts from 30 December 1899, which makes 2 March 2024 day 45353.
        QCOMPARE(date, double(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 2))));
        date = 12;
        getListItemDate(2, view, text, date);
        QCOMPARE(date, 12.0); // left as passed
        QVERIFY(compareListDates(0, 1, view) > 0);
        QVERIFY(compareListDates(1, 0, view) < 0);
        QCOMPARE(compareListDates(1, 1, view), 0);
        // A row without a date sorts before a dated one.
        QVERIFY(compareListDates(2, 1, view) < 0);
        QVERIFY(!parseListDate(QStringLiteral("soon")));
    }
};

// Defines main without creating an application object. The moc include after it is needed because
// the class with Q_OBJECT is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestRandom)
#include "tst_random.moc"
