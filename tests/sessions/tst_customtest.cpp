// The custom test without its window: what each of the Create a Test
// dialog's lists holds, the ids behind a row, the pool, the checks of the
// settings and the draw into a new session.

#include "sessions/customtest.h"
#include "tests/sessions/customtestworld.h"

#include <QLocale>
#include <QtTest>

#include <cmath>

using customtest::sortedIds;

namespace {

// Pulls one column out of the rows, in row order, so a comparison checks order as well as content.
// A row with too few texts gives an empty string instead of an assert, which then shows up as a
// plain mismatch.
QStringList texts(const QList<ListRow> &rows, int column)
{
    QStringList out;
    for (const ListRow &row : rows)
        out << row.texts.value(column);
    return out;
}

QStringList keys(const QList<ListRow> &rows)
{
    QStringList out;
    for (const ListRow &row : rows)
        out << row.key;
    return out;
}

// Takes the numbers as strings because the request carries them as typed text; parsing and
// rounding happen in the code under test. The none field keeps its default here, so a test that
// needs it sets it on the returned request.
CustomTestRequest request(const QString &count, const QString &time, const QString &pass, bool learn = false)
{
    CustomTestRequest r;
    r.count = count;
    r.time = time;
    r.passScore = pass;
    r.learn = learn;
    return r;
}

// Works on its own copy, so the caller's list stays without the 0 and can still be compared with
// the drawn ids afterwards.
QList<qint32> withZero(QList<qint32> ids)
{
    ids << 0;
    return ids;
}

// Consecutive ids starting at first: range(5001, 30) gives 5001 to 5030. A count of 0 gives an
// empty list.
QList<qint32> range(qint32 first, qint32 count)
{
    QList<qint32> ids;
    for (qint32 i = 0; i < count; ++i)
        ids << first + i;
    return ids;
}

} // namespace

// One world serves the whole run. Qt Test calls init and cleanup around each test function, and
// around each data row of a data-driven one, while cleanupTestCase runs once at the end. Tests
// therefore should not build on what an earlier one left behind.
class TestCustomTest : public QObject {
    Q_OBJECT

    customtest::World world;

private Q_SLOTS:
    void init()
    {
        QVERIFY(world.setUp());
        // The same number before each test keeps the random draws independent of which tests ran
        // earlier or were selected on the command line.
        resetRandomGenerator(7);
    }
    void cleanup() { world.tearDown(); }
    void cleanupTestCase() { world.finish(); }

    // The right string and the widths need one entry per header, because the test indexes all
    // three with the same counter. "LLRR" stands for two left-aligned columns followed by two
    // right-aligned ones. The enum travels as an int and is cast back in the test.
    void columnsOfEachList_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("right"); // R right-aligned, L left, per column
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("chapter") << int(CustomTestList::Chapter) << QStringList{"#", "Chapters", "Available", "Total"}
                                 << "LLRR" << QList<int>{400, 5000, 850, 850};
        QTest::newRow("history") << int(CustomTestList::History)
                                 << QStringList{"#",           "Date",       "Questions", "Marks",
                                                "Total Marks", "Percentage", "Test Type"}
                                 << "LLRRRRL" << QList<int>{400, 1100, 1000, 900, 1200, 1200, 1300};
        QTest::newRow("notes") << int(CustomTestList::Notes)
                               << QStringList{"#", "Study Notes", "Chapter", "Available", "Total"} << "LLLRR"
                               << QList<int>{400, 2800, 2000, 850, 850};
        QTest::newRow("case study") << int(CustomTestList::CaseStudy)
                                    << QStringList{"#", "Case Study", "Available", "Total"} << "LLRR"
                                    << QList<int>{400, 5000, 850, 850};
        QTest::newRow("tagged") << int(CustomTestList::Tagged) << QStringList{"#", "Tag", "Available"} << "LLR"
                                << QList<int>{400, 5000, 850};
        QTest::newRow("pool") << int(CustomTestList::Pool) << QStringList{"#", "ID"} << "LR" << QList<int>{400, 850};
    }
    void columnsOfEachList()
    {
        QFETCH(int, list);
        QFETCH(QStringList, headers);
        QFETCH(QString, right);
        QFETCH(QList<int>, widths);
        const QList<ListColumn> columns = listColumns(CustomTestList(list));
        // The sizes are compared first: a failing QCOMPARE leaves the function, so the loop below
        // can't index past the end of the expected lists.
        QCOMPARE(columns.size(), headers.size());
        for (int i = 0; i < columns.size(); ++i) {
            QCOMPARE(columns.at(i).header, headers.at(i));
            QCOMPARE(columns.at(i).rightAligned, right.at(i) == u'R');
            QCOMPARE(columns.at(i).widthTwips, widths.at(i));
        }
    }

    void chapterList()
    {
        CustomTestSources sources;
        const QList<ListRow> rows = sources.fillChapterList();
        QCOMPARE(rows.size(), 11);
        QCOMPARE(rows.at(0).key, QStringLiteral("k1"));
        QCOMPARE(rows.at(10).key, QStringLiteral("k11"));
        // Index and id differ by one: the fourth row, index 3, carries chapter id 4, and its key
        // is that id behind a "k".
        QCOMPARE(rows.at(3).id, 4);
        QStringList names = customtest::chapterNames();
        names[1] = QStringLiteral("Security"); // markup stripped
        QCOMPARE(texts(rows, 1), names);
        QCOMPARE(texts(rows, 0).first(3), (QStringList{"1", "2", "3"}));
        // Test questions only: not the quiz-only, level-12 and final-test ones of chapter 1.
        QCOMPARE(texts(rows, 2).first(4), (QStringList{"5", "4", "2", "0"}));
        // In this list the Available and Total columns must show the same number on each row,
        // including the 0 of the fourth chapter.
        QCOMPARE(texts(rows, 3), texts(rows, 2));
        // Numbers sort as text in number order.
        QVERIFY(rows.at(8).sortTexts.at(0) < rows.at(9).sortTexts.at(0));
    }

    void historyList()
    {
        CustomTestSources sources;
        const QList<ListRow> rows = sources.fillTestHistoryList();
        // Only sessions of this package that hold questions: not 4, not -1, not 5 of paper 8.
        QCOMPARE(keys(rows), (QStringList{"k1", "k2", "k3", "k6"}));
        // Percentages are formatted with the system locale, so the expected text is built the same
        // way. A fixed "70.00" would fail on a machine that writes a decimal comma.
        const QLocale locale = QLocale::system();
        const ListRow &first = rows.at(0);
        QCOMPARE(first.texts.at(0), QStringLiteral("1"));
        QCOMPARE(first.texts.at(1), generalDateText(QDateTime(QDate(2024, 3, 5), QTime(10, 0))));
        // The line above takes its expected text from generalDateText itself and would accept
        // whatever that returns. This one checks independently that the year appears with four
        // digits.
        QVERIFY(first.texts.at(1).contains(QLatin1String("2024")));
        QCOMPARE(first.texts.mid(2, 3), (QStringList{"10", "700", "1000"}));
        // 700 of 1000 marks is 70 percent, shown with two decimals.
        QCOMPARE(first.texts.at(5), locale.toString(70.0, 'f', 2));
        QCOMPARE(first.texts.at(6), QStringLiteral("Test A"));
        QCOMPARE(rows.at(1).texts.at(6), QStringLiteral("Custom"));
        // 29 of 50 is 580, not 579.
        QCOMPARE(rows.at(3).texts.mid(2, 4), (QStringList{"50", "580", "1000", locale.toString(58.0, 'f', 2)}));
        QCOMPARE(rows.at(3).texts.at(6), QStringLiteral("Chapter 2"));
        // A date at midnight shows without its time; the date sorts by its ISO form.
        QCOMPARE(rows.at(3).texts.at(1), generalDateText(QDate(2024, 1, 2).startOfDay()));
        QVERIFY(!rows.at(3).texts.at(1).contains(u':'));
        // The ISO form puts year, month and day in that order at fixed width, so comparing the
        // strings compares the dates. The rows themselves are not in date order: session 1 is from
        // March 2024, and session 2 after it from December 2023.
        QCOMPARE(rows.at(1).sortTexts.at(1), QStringLiteral("2023-12-01T09:30:00"));
    }

    void historyOfAnotherPackageIsEmpty()
    {
        // Only the current paper changes; the sessions stay in the database. The empty list
        // therefore shows that the history is filtered by the paper id in force when the list is
        // filled.
        gclsPaper().paperID = 99;
        CustomTestSources sources;
        QVERIFY(sources.fillTestHistoryList().isEmpty());
    }

    void studyNotesList()
    {
        CustomTestSources sources;
        const QList<ListRow> rows = sources.fillStudyNotesList();
        // Note 12 stands under two objectives: listed once, at its first place,
        // and the number of its second place is skipped. Note 50 has no question.
        QCOMPARE(keys(rows), (QStringList{"k12", "k40"}));
        QCOMPARE(rows.at(0).texts, (QStringList{"1", "Cabling rules", "Networking", "2", "2"}));
        // The row after the repeated note keeps its own title, chapter and counts;
        // question 1007 is of a kind tests do not take.
        QCOMPARE(rows.at(1).texts, (QStringList{"3", "Keys", "Security", "1", "1"}));
    }

    void packageCodeIsBoundNotPasted()
    {
        // Pasted into the SQL text, the quote would end the string and the OR part would be true
        // for each row, so notes would appear. As a bound value the whole text is just a code that
        // matches no package.
        gclsPaper().Drillpack_Code = QStringLiteral("TP100' OR '1'='1");
        CustomTestSources sources;
        QVERIFY(sources.fillStudyNotesList().isEmpty());
        // An empty list could also come from a query that failed. No recorded message means that
        // no error was reported on the way.
        QVERIFY(world.messages.isEmpty());
    }

    void caseStudyList()
    {
        CustomTestSources sources;
        const QList<ListRow> rows = sources.fillCaseStudyList();
        // Type 95 is not listed; a case without a type is.
        QCOMPARE(keys(rows), (QStringList{"k5", "k7"}));
        QCOMPARE(rows.at(0).texts, (QStringList{"1", "The Office", "2", "2"}));
        QCOMPARE(rows.at(1).texts, (QStringList{"2", "No Type", "1", "1"}));
    }

    void tagList()
    {
        CustomTestSources sources;
        const QList<ListRow> rows = sources.fillTagList();
        // Sorted by the key's character codes, so by group digit first.
        QCOMPARE(keys(rows),
                 (QStringList{"0All", "1Not attempted", "2Incorrect 1", "3Incorrect 2", "5Not Rated", "6Rating 3",
                              "6Rating 5", "7Not Bookmarked", "8Bookmarked", "8Not Tagged", "9nets", "9tricky"}));
        // Numbers are given after sorting, so they run from 1 to 12 without gaps, unlike those of
        // the study notes.
        QCOMPARE(texts(rows, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
        // Each label is its key without the leading group digit: "2Incorrect 1" shows as
        // "Incorrect 1". The digit serves the ordering and must not reach the screen.
        QCOMPARE(texts(rows, 1),
                 (QStringList{"All", "Not attempted", "Incorrect 1", "Incorrect 2", "Not Rated", "Rating 3", "Rating 5",
                              "Not Bookmarked", "Bookmarked", "Not Tagged", "nets", "tricky"}));
        // The groups can be checked against the 13 of All: ratings give 11 + 1 + 1 and bookmarks
        // 12 + 1. Not attempted and the two incorrect rows give only 6 + 2 + 3 = 11, so two
        // questions are in none of them. Tags give 12 + 1 + 1 = 14, because a question with both
        // tags counts under each.
        QCOMPARE(texts(rows, 2), (QStringList{"13", "6", "2", "3", "11", "1", "1", "12", "1", "12", "1", "1"}));
        // The rows' ids come from the categories built here.
        QCOMPARE(sortedIds(sources.rowQuestionIds(CustomTestList::Tagged, rows.at(3), false)),
                 (QList<qint32>{1001, 1002, 1003}));
    }

    void idsBehindARow_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<qint32>("id");
        QTest::addColumn<bool>("wrongOnly");
        QTest::addColumn<QList<qint32>>("ids");
        QTest::newRow("chapter") << int(CustomTestList::Chapter) << 1 << false
                                 << QList<qint32>{1001, 1002, 1003, 1004, 1005};
        QTest::newRow("chapter of long ids")
            << int(CustomTestList::Chapter) << 3 << false << QList<qint32>{customtest::kLongId, customtest::kLongerId};
        QTest::newRow("empty chapter") << int(CustomTestList::Chapter) << 4 << false << QList<qint32>{};
        QTest::newRow("session, all") << int(CustomTestList::History) << 1 << false
                                      << QList<qint32>{1001, 1002, 1003, 1004, 1005};
        // Not fully right, and no interactive answer stored (1005 has one).
        QTest::newRow("session, wrong only") << int(CustomTestList::History) << 1 << true << QList<qint32>{1002, 1003};
        QTest::newRow("session without wrong answers") << int(CustomTestList::History) << 2 << true << QList<qint32>{};
        // The counterpart of the row before: session 2 does hold questions, so the empty result
        // there comes from the wrong-only filter and not from a missing session.
        QTest::newRow("same session, all") << int(CustomTestList::History) << 2 << false << QList<qint32>{1001, 2001};
        QTest::newRow("study note") << int(CustomTestList::Notes) << 12 << false << QList<qint32>{1001, 1002};
        QTest::newRow("case study") << int(CustomTestList::CaseStudy) << 5 << false << QList<qint32>{1001, 1002};
    }
    void idsBehindARow()
    {
        QFETCH(int, list);
        QFETCH(qint32, id);
        QFETCH(bool, wrongOnly);
        QFETCH(QList<qint32>, ids);
        // Nothing is filled first and the row has no texts: for these four kinds of list the id in
        // the row is enough to find the questions. Tag rows are left out here because they depend
        // on a filled tag list.
        CustomTestSources sources;
        ListRow row;
        row.id = id;
        row.key = u'k' + QString::number(id);
        QCOMPARE(sortedIds(sources.rowQuestionIds(CustomTestList(list), row, wrongOnly)), ids);
    }

    void sessionWithoutRowsLeavesTheList()
    {
        // The 42 stands for ids the caller already holds. Asking session 2 for wrong answers finds
        // none, so the call returns 0 and must leave both entries as they are.
        QList<qint32> ids = {42, 0};
        QCOMPARE(CustomTestSources::getSessionQuestionIds(2, ids, true), 0);
        QCOMPARE(ids, (QList<qint32>{42, 0}));
        QCOMPARE(CustomTestSources::getSessionQuestionIds(3, ids, false), 3);
        // Three ids plus the closing 0. The former 42 and its 0 are replaced, not added to;
        // appending would make the list longer than 4. The returned count leaves the closing 0
        // out.
        QCOMPARE(ids.size(), 4);
        QCOMPARE(ids.last(), 0);
    }

    void poolAddsEachIdOnce()
    {
        QuestionPool pool;
        // Ids of 0 or less and repeats inside one list add nothing.
        QCOMPARE(pool.addToPool({1001, 1002, 0, 1002, -5, 0}), 2);
        QCOMPARE(pool.addToPool({1002, 1003}), 1);
        QCOMPARE(pool.addToPool({1001, 1002, 1003}), 0);
        // Ids come out in the order they were added, and idList puts the closing 0 behind them
        // itself; the zeros passed in were dropped.
        QCOMPARE(pool.idList(), (QList<qint32>{1001, 1002, 1003, 0}));
        QCOMPARE(texts(pool.rows, 0), (QStringList{"1", "2", "3"}));
        // Pool rows use the prefix "m", while rows of the source lists use "k".
        QCOMPARE(keys(pool.rows), (QStringList{"m1001", "m1002", "m1003"}));
    }

    void poolNumbersAfterRemoving()
    {
        QuestionPool pool;
        pool.addToPool({11, 12, 13});
        // The second argument is a number of rows, not a last index: only 11 goes, and 12 and 13
        // stay. With two rows left, the next one added gets 2 + 1 = 3, a number that 13 already
        // shows.
        pool.removeRows(0, 1);
        QVERIFY(!pool.contains(11));
        // The rows keep their numbers; a new row takes the count plus 1.
        pool.addToPool({14});
        QCOMPARE(texts(pool.rows, 0), (QStringList{"2", "3", "3"}));
        QCOMPARE(texts(pool.rows, 1), (QStringList{"12", "13", "14"}));
        // A removed id can come back.
        QCOMPARE(pool.addToPool({11}), 1);
        // Asking for more rows than there are is allowed and empties the pool; four rows remain at
        // this point.
        pool.removeRows(0, 99);
        QCOMPARE(pool.count(), 0);
        QCOMPARE(pool.idList(), QList<qint32>{0});
    }

    void poolRemovesScatteredRowsInOnePass()
    {
        QuestionPool pool;
        pool.addToPool(range(1, 10));
        // These are row positions as they stand before the call, not ids: 0, 3, 4 and 9 hold the
        // ids 1, 4, 5 and 10. Counting positions anew after each removal would take out other
        // rows.
        pool.removeRowsAt({0, 3, 4, 9});
        QCOMPARE(pool.idList(), (QList<qint32>{2, 3, 6, 7, 8, 9, 0}));
        QCOMPARE(texts(pool.rows, 0), (QStringList{"2", "3", "6", "7", "8", "9"}));
        QVERIFY(!pool.contains(10));
        // Of the two ids only 10 was removed, so it is taken again, while 2 is still in the pool
        // and adds nothing.
        QCOMPARE(pool.addToPool({10, 2}), 1);
    }

    void longIdsSurviveThePool()
    {
        QuestionPool pool;
        // The ids go in from largest to smallest, so row order is the reverse of number order. As
        // plain text "7" would sort after "2000000001", which is why the sort texts are compared
        // separately from the shown ones.
        pool.addToPool({customtest::kLongerId, customtest::kLongId, 7});
        QCOMPARE(pool.idList(), (QList<qint32>{customtest::kLongerId, customtest::kLongId, 7, 0}));
        QCOMPARE(pool.rows.at(0).texts.at(1), QStringLiteral("2000000001"));
        QCOMPARE(pool.rows.at(0).key, QStringLiteral("m2000000001"));
        // Their sort texts keep number order.
        QVERIFY(pool.rows.at(2).sortTexts.at(1) < pool.rows.at(1).sortTexts.at(1));
        QVERIFY(pool.rows.at(1).sortTexts.at(1) < pool.rows.at(0).sortTexts.at(1));
    }

    // The number is read from the start of the text after blanks, as far as it still forms a
    // number, and the rest is ignored. Text without a number gives 0, so callers can't tell "abc"
    // from "0" by this value alone.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("digits") << "30" << 30.0;
        QTest::newRow("leading zero") << "012" << 12.0;
        QTest::newRow("blanks, then text") << "  12abc" << 12.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("fraction") << "2.5" << 2.5;
        QTest::newRow("bare fraction") << ".5" << 0.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        // An e counts as an exponent only when digits follow; otherwise reading stops before it
        // and 4 remains.
        QTest::newRow("exponent without digits") << "4e" << 4.0;
        QTest::newRow("tiny") << "1e-999" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // The leading colons are needed: inside the class the plain name finds this test slot,
        // which takes no argument, and hides the free function.
        QCOMPARE(::leadingNumber(text), value);
    }

    void hugeNumbersStayHuge()
    {
        // 1e999 is beyond the range of a double. It has to become infinity and not 0, so that a
        // later upper limit still sees it as too large.
        QVERIFY(std::isinf(::leadingNumber(QStringLiteral("1e999"))));
        QVERIFY(::leadingNumber(QStringLiteral("-1e999")) < 0);
    }

    void scrollValueOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("value"); // -1: the bar keeps its value
        QTest::newRow("in range") << "40" << 80 << 40;
        QTest::newRow("leading zero") << "012" << 80 << 12;
        QTest::newRow("blanks") << " 40 " << 80 << 40;
        // An exact half goes to the even neighbour: 2.5 becomes 2, where ordinary rounding up
        // would give 3.
        QTest::newRow("half to even") << "2.5" << 80 << 2;
        QTest::newRow("top") << "80" << 80 << 80;
        QTest::newRow("above the bar") << "85" << 80 << -1;
        QTest::newRow("negative") << "-1" << 80 << -1;
        QTest::newRow("letters") << "abc" << 80 << -1;
        // Empty text and letters must give no value at all. Read as the number 0 they would lie
        // within 0 to 80 and move the bar to its start.
        QTest::newRow("empty") << "" << 80 << -1;
        // The result is a qint16, which ends at 32767, so this number must be refused and not
        // wrapped into some other value.
        QTest::newRow("beyond 16 bits") << "70000" << 990 << -1;
    }
    void scrollValueOf()
    {
        QFETCH(QString, text);
        QFETCH(int, high);
        QFETCH(int, value);
        const std::optional<qint16> v = ::scrollValueOf(text, 0, high);
        // The low end is 0 in each row, so no valid result is negative and -1 is free to mean that
        // no value is expected.
        QCOMPARE(v.has_value(), value >= 0);
        if (v)
            QCOMPARE(int(*v), value);
    }

    // A message of 0 means the settings pass. Limits are inclusive: a pass score of 1000 and a
    // time of 360 are accepted, 1001 and 361 are not. The count may equal the pool size but not
    // exceed it.
    void checks_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("pool");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("message");
        QTest::newRow("all good") << "30" << 30 << "700"
                                  << "90" << 0;
        QTest::newRow("count 0") << "0" << 30 << "700"
                                 << "90" << 1020;
        // With an empty pool a count of 0 breaks no upper limit; it is still refused, with the
        // message for a missing count and not the one for a pool that is too small.
        QTest::newRow("count 0, empty pool") << "0" << 0 << "700"
                                             << "90" << 1020;
        QTest::newRow("count empty") << "" << 30 << "700"
                                     << "90" << 1020;
        QTest::newRow("count letters") << "abc" << 30 << "700"
                                       << "90" << 1020;
        // The check looks at the rounded number: 0.4 is above 0 as typed but would draw no
        // question.
        QTest::newRow("count rounds to 0") << "0.4" << 30 << "700"
                                           << "90" << 1020;
        QTest::newRow("count above the pool") << "31" << 30 << "700"
                                              << "90" << 1021;
        QTest::newRow("empty pool, count 5") << "5" << 0 << "700"
                                             << "90" << 1021;
        QTest::newRow("count with text behind") << "12abc" << 30 << "700"
                                                << "90" << 0;
        QTest::newRow("pass 1000") << "10" << 30 << "1000"
                                   << "90" << 0;
        QTest::newRow("pass 1001") << "10" << 30 << "1001"
                                   << "90" << 1019;
        QTest::newRow("pass letters") << "10" << 30 << "abc"
                                      << "90" << 1018;
        QTest::newRow("pass 0") << "10" << 30 << "0"
                                << "90" << 1018;
        QTest::newRow("pass negative") << "10" << 30 << "-5"
                                       << "90" << 1018;
        QTest::newRow("time 360") << "10" << 30 << "700"
                                  << "360" << 0;
        QTest::newRow("time 361") << "10" << 30 << "700"
                                  << "361" << 1013;
        QTest::newRow("time 0") << "10" << 30 << "700"
                                << "0" << 1012;
        QTest::newRow("time rounds to 0") << "10" << 30 << "700"
                                          << "0.4" << 1012;
        // Only the first failing check reports.
        QTest::newRow("count 0 and time 500") << "0" << 30 << "700"
                                              << "500" << 1020;
        QTest::newRow("pass and time both wrong") << "10" << 30 << "0"
                                                  << "0" << 1018;
    }
    void checks()
    {
        QFETCH(QString, count);
        QFETCH(int, pool);
        QFETCH(QString, pass);
        QFETCH(QString, time);
        QFETCH(int, message);
        // The helper takes count, time, pass, while the data columns run count, pool, pass, time.
        // All are strings, so a swap would compile without complaint.
        QCOMPARE(checkCustomTest(request(count, time, pass), pool), message);
    }

    void failedCheckWritesNothing()
    {
        // The snapshot is compared as a whole afterwards, so a row added, changed or removed in it
        // makes the test fail.
        const QString before = world.sessionTables();
        // Starting from 0 makes the last check meaningful: a nonzero value can then only come from
        // the call, whose request has learn mode on.
        gclsOptions().learnnow = 0;
        const CustomTestResult result =
            generateCustomTest(withZero(range(5001, 30)), request(QStringLiteral("31"), "90", "700", true));
        QCOMPARE(result.message, 1021);
        QCOMPARE(result.sessionId, 0);
        QCOMPARE(world.sessionTables(), before);
        // Learn mode is taken first, also when a check fails; any value but 0 is on.
        QVERIFY(gclsOptions().learnnow != 0);
    }

    void drawTakesTheAskedNumberOfPoolIds_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("expected");
        QTest::newRow("the whole pool") << "30" << 30;
        QTest::newRow("ten of thirty") << "10" << 10;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("half to even") << "2.5" << 2;
    }
    void drawTakesTheAskedNumberOfPoolIds()
    {
        QFETCH(QString, count);
        QFETCH(int, expected);
        const QList<qint32> pool = range(5001, 30);
        const CustomTestResult result =
            generateCustomTest(withZero(pool), request(count, QStringLiteral("45"), QStringLiteral("650")));
        QCOMPARE(result.message, 0);
        // The history test already lists a session 6, so a newly added one has to get a higher id.
        QVERIFY(result.sessionId > 6);
        const QList<qint32> drawn = world.column(
            QStringLiteral("SELECT ques_id FROM Session_ques WHERE session_id = ? ORDER BY id"), {result.sessionId});
        QCOMPARE(drawn.size(), expected);
        // A set drops repeats. If its size still equals the number of drawn rows, no question was
        // drawn twice; the loop below then checks that each comes from the pool.
        const QSet<qint32> distinct(drawn.begin(), drawn.end());
        QCOMPARE(distinct.size(), expected);
        for (qint32 id : drawn)
            QVERIFY(pool.contains(id));
        QCOMPARE(world.count(QStringLiteral("SELECT test_type FROM Session WHERE id = ?"), {result.sessionId}), 0);
        QCOMPARE(world.count(QStringLiteral("SELECT total_ques FROM Session WHERE id = ?"), {result.sessionId}),
                 expected);
        QCOMPARE(world.count(QStringLiteral("SELECT Total_time FROM Session WHERE id = ?"), {result.sessionId}), 45);
        QCOMPARE(world.count(QStringLiteral("SELECT Passing_score FROM Session WHERE id = ?"), {result.sessionId}),
                 650);
        // The new session is the current one.
        QCOMPARE(gclsSession().sessionId, result.sessionId);
        QCOMPARE(gclsSession().sessionTestType, qint16(0));
    }

    void wholePoolComesInRandomOrder()
    {
        const QList<qint32> pool = range(5001, 30);
        const CustomTestResult result = generateCustomTest(withZero(pool), request("30", "45", "650"));
        const QList<qint32> drawn = world.column(
            QStringLiteral("SELECT ques_id FROM Session_ques WHERE session_id = ? ORDER BY id"), {result.sessionId});
        // Taking 30 of 30 leaves nothing to choose, so only the order can vary. Sorted, the draw
        // must equal the pool; unsorted, it must differ from it.
        QCOMPARE(sortedIds(withZero(drawn)), pool);
        QVERIFY(drawn != pool);
    }

    void sessionTakesModeAndNoneOfTheAbove()
    {
        CustomTestRequest r = request("2", "45", "650", true);
        r.none = true;
        const CustomTestResult result = generateCustomTest(withZero({1001, 1002, 1003}), r);
        QVERIFY(result.sessionId != 0);
        // The flags are tested for being nonzero and not for equalling 1, since a true value may
        // be stored as another nonzero number.
        QVERIFY(world.count(QStringLiteral("SELECT learnMode FROM Session WHERE id = ?"), {result.sessionId}) != 0);
        QVERIFY(world.count(QStringLiteral("SELECT noneOftheAbove FROM Session WHERE id = ?"), {result.sessionId})
                != 0);
        QVERIFY(gclsSession().learnMode);
        QVERIFY(gclsOptions().learnnow != 0);

        // A second request in the same run, this time without learn mode, has to switch the option
        // off again and must not inherit it from the session before.
        const CustomTestResult test = generateCustomTest(withZero({1001, 1002, 1003}), request("2", "45", "650"));
        QCOMPARE(world.count(QStringLiteral("SELECT learnMode FROM Session WHERE id = ?"), {test.sessionId}), 0);
        QCOMPARE(gclsOptions().learnnow, qint16(0));
    }

    void longIdsReachTheSession()
    {
        const CustomTestResult result =
            generateCustomTest(withZero({customtest::kLongerId, customtest::kLongId}), request("2", "45", "650"));
        // The draw order is random and the query sets no order, so both sides are compared sorted.
        // Both ids are asked for out of a pool of two, so both must arrive unshortened.
        QCOMPARE(sortedIds(withZero(world.column(
                     QStringLiteral("SELECT ques_id FROM Session_ques WHERE session_id = ?"), {result.sessionId}))),
                 (QList<qint32>{customtest::kLongId, customtest::kLongerId}));
    }

    void sessionThatCannotBeWritten()
    {
        // The trigger makes SQLite abort each insert into Session with an error, which imitates a
        // failing write at the first step of storing a test.
        QVERIFY(world.exec(QStringLiteral(
            "CREATE TRIGGER session_fails BEFORE INSERT ON Session BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        const QString before = world.sessionTables();
        const CustomTestResult result = generateCustomTest(withZero({1001, 1002}), request("2", "45", "650"));
        QCOMPARE(result.message, 1009);
        QCOMPARE(result.sessionId, 0);
        // No question rows may stay behind either: without their session they would belong to
        // nothing.
        QCOMPARE(world.sessionTables(), before);
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCustomTest)
#include "tst_customtest.moc"
