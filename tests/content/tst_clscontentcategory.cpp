// Content categories: questions by annotations and answering history, notes
// by kind, annotations and search.

#include "content/clscontentcategory.h"
#include "contentfixture.h"
#include "core/clsdb.h"
#include "platform/dao/dao.h"

#include <QtTest>

using Ids = QList<qint32>;

// Runs clsContentCategory::addData over one package and one user database, both opened once for
// all tests, and reads the resulting lists from CA by key. The kind "qus" sorts question ids by
// annotation and answering history; "snt" adds the package's notes of each kind and an optional
// search. For "snt" the global gclsPaper() record also matters, since its totals decide which
// kinds are read, so those tests set the totals before calling addData.
class TestClsContentCategory : public QObject
{
    Q_OBJECT

private:
    ContentWorld world;

    // Returns the ids of a category without the placeholder 0 at element 0. A missing key also
    // gives an empty list, so tests that care about the key itself ask CA.contains.
    static Ids ids(const clsContentCategory &c, const QString &key)
    {
        const Ids list = c.CA.value(key);
        return list.isEmpty() ? list : list.mid(1);
    }

    // Gives every kind of note the same total in the global paper record. The value outlives the
    // test that sets it, so a test that depends on the totals must set them itself.
    static void setKindCounts(qint16 n)
    {
        clsPaper &p = gclsPaper();
        p.totalHowTos = p.totalStudyTips = p.totalArticles = p.totalVideos = p.totalAdditionalLearning = n;
        p.totalHandsOn = p.totalKeyTerms = p.totalGlossary = p.totalOnlineRef = n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(world.setUp());
        // Facts 1 and 2 are study notes. Fact 13 is hidden and full of pattern characters, 17 has
        // no link, and 14 is linked twice. The last number of each link is its place in the order,
        // which runs across the kinds.
        QVERIFY(world.openPackage({
            "INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (1, 'Routing basics', 'Static and dynamic routes', '1', 0)",
            "INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (2, 'Switching', 'VLANs and trunks', '3', NULL)",
            "INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (3, 'Not a study note', 'glossary text', '10', 0)",
            "INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (12, 'How to route', 'Use the route command', '7', 0)",
            "INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (13, 'Hidden how to', 'secret [x] route*s #1', '7', -1)",
            "INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (14, 'Article', 'An article on subnets', '8', 0)",
            "INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (15, 'Tip', 'Sleep well', '27', 0)",
            "INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (16, 'Video', 'Watch this', '45', 0)",
            "INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (17, 'Unlinked tip', 'Sleep more', '9', 0)",
            "INSERT INTO objective_fact VALUES (12, 1, 2)",
            "INSERT INTO objective_fact VALUES (13, 1, 3)",
            "INSERT INTO objective_fact VALUES (14, 1, 1)",
            "INSERT INTO objective_fact VALUES (14, 2, 5)",
            "INSERT INTO objective_fact VALUES (15, 2, 4)",
            "INSERT INTO objective_fact VALUES (16, 2, 6)",
            "INSERT INTO objective_fact VALUES (3, 2, 7)",
        }));
        // The item_id column holds text, and one id may occur under several item types: 12 is a
        // review here and also a question id in the tests. Tags are a comma-separated list.
        QVERIFY(world.openUserDatabase({
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) VALUES ('123', 'qus', 4, -1, 'routing,IP')",
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) VALUES ('124', 'qus', 0, 0, 'IP')",
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) VALUES ('12', 'rev', 2, -1, 'review')",
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) VALUES ('2', 'snt', 5, 0, 'layer2, Search')",
            // Written otherwise than as a whole id: no annotation of note 1.
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) VALUES ('01', 'snt', 3, -1, 'zero')",
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) VALUES (' 1', 'snt', 3, -1, 'blank')",
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) VALUES ('1.0', 'snt', 3, -1, 'point')",
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) VALUES ('+1', 'snt', 3, -1, 'sign')",
            // Question 123: wrong twice, right once; 124 only right; 125 one unanswered row; 126 wrong once,
            // 127 wrong three times (partly correct counts as wrong).
            "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (1, 123, 0)",
            "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (2, 123, 0)",
            "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (3, 123, 1)",
            "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (1, 124, 1)",
            "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (1, 125, NULL)",
            "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (1, 126, 0)",
            "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (1, 127, 0)",
            "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (2, 127, 0.5)",
            "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (3, 127, 0)",
        }));
    }

    void cleanupTestCase() { world.tearDown(); }

    void questions()
    {
        clsContentCategory c;
        // The 0 in the given list is no question and must not show up in any category.
        c.addData({0, 12, 123, 124, 125, 126, 127}, "qus");
        QCOMPARE(ids(c, "0All"), (Ids{12, 123, 124, 125, 126, 127}));
        // Question 125 has a history row without a result. That row is enough to keep it out of
        // this category, though it is not counted as incorrect either.
        QCOMPARE(ids(c, "1Not attempted"), Ids{12});
        QCOMPARE(ids(c, "2Incorrect 1"), Ids{126});
        QCOMPARE(ids(c, "3Incorrect 2"), Ids{123});
        // The results of 127 are 0, 0.5 and 0. The half mark counts as wrong, which makes three
        // and puts it past the category for two.
        QCOMPARE(ids(c, "4Incorrect > 2"), Ids{127});
        QCOMPARE(ids(c, "6Rating 4"), Ids{123});
        QCOMPARE(ids(c, "8Bookmarked"), Ids{123});
        QCOMPARE(ids(c, "9routing"), Ids{123});
        // Both 123 and 124 carry the tag IP, yet it forms no category, and 124, which has no other
        // tag, is listed below as not tagged.
        QVERIFY(!c.CA.contains("9IP"));
        // Annotated rows first, then the given ids without a row, in order.
        QCOMPARE(ids(c, "5Not Rated"), (Ids{124, 12, 125, 126, 127}));
        QCOMPARE(ids(c, "7Not Bookmarked"), (Ids{124, 12, 125, 126, 127}));
        QCOMPARE(ids(c, "8Not Tagged"), (Ids{124, 12, 125, 126, 127}));
        // The review row of id 12 is no annotation of question 12.
        QVERIFY(!c.CA.contains("6Rating 2"));
        // Element 0 is 0 and the last index is the count.
        QCOMPARE(c.CA.value("3Incorrect 2"), (Ids{0, 123}));
        // The count leaves out the placeholder: the stored list has seven elements for six
        // questions.
        QCOMPARE(c.CA.idCount("0All"), 6);
    }

    void emptyListGivesNoQuestionCategories()
    {
        clsContentCategory c;
        // Without ids there is not even an "0All" category, so callers cannot rely on that key.
        c.addData({}, "qus");
        QVERIFY(c.CA.isEmpty());
    }

    void secondAddDataReplaces()
    {
        clsContentCategory c;
        c.addData({123, 126}, "qus");
        QVERIFY(c.CA.contains("2Incorrect 1"));
        // The same object is filled again. Question 124 was only answered correctly, so the
        // categories left by 123 and 126 would show if the first result were not dropped.
        c.addData({124}, "qus");
        QVERIFY(!c.CA.contains("2Incorrect 1"));
        QVERIFY(!c.CA.contains("3Incorrect 2"));
        QCOMPARE(ids(c, "0All"), Ids{124});
        // Each entry is the key, the count in brackets and a line end. The entries are not sorted
        // by key, as "0All" comes last.
        QCOMPARE(c.getList(), (QStringList{"5Not Rated (1)\r\n", "7Not Bookmarked (1)\r\n", "8Not Tagged (1)\r\n",
                                           "0All (1)\r\n"}));
    }

    void notes()
    {
        // A total of 1 is enough to have a kind read; the number of notes found need not agree
        // with it. Videos are then switched off although fact 16 is a visible, linked video.
        setKindCounts(1);
        gclsPaper().totalVideos = 0;
        clsContentCategory c;
        c.addData({1, 2, 3, 0}, "snt");
        // Fact 3 was given too, but its type is 10, so it is no study note and enters "0All"
        // through the glossary instead.
        QCOMPARE(ids(c, "0Study Notes"), (Ids{1, 2}));
        // Study notes first, then the kinds in their order, each fact once per link.
        QCOMPARE(ids(c, "0All"), (Ids{1, 2, 12, 15, 14, 14, 3}));
        // Fact 13 is also a linked how-to, but it is hidden and so left out.
        QCOMPARE(ids(c, "2How Tos"), Ids{12});
        // Fact 17 is a tip as well, but no objective links to it.
        QCOMPARE(ids(c, "2Study Tips"), Ids{15});
        QCOMPARE(ids(c, "2Articles"), (Ids{14, 14}));
        QCOMPARE(ids(c, "2Glossary"), Ids{3});
        QVERIFY(!c.CA.contains("2Videos"));
        // Its total is 1, but the package has no such note: a kind that yields nothing gets no
        // key.
        QVERIFY(!c.CA.contains("2Hands On"));
        QCOMPARE(ids(c, "6Rating 5"), Ids{2});
        QCOMPARE(ids(c, "9layer2"), Ids{2});
        // A tag spelled Search shares the search key.
        QCOMPARE(ids(c, "9Search"), Ids{2});
        // The "not" categories are drawn from the given ids only. Notes that come in through their
        // kind, such as 12 or 14, do not appear.
        QCOMPARE(ids(c, "5Not Rated"), (Ids{1, 3}));
        QCOMPARE(ids(c, "8Not Tagged"), (Ids{1, 3}));
        // Only a whole id written as such annotates its note.
        QVERIFY(!c.CA.contains("6Rating 3"));
        QVERIFY(!c.CA.contains("9zero"));
    }

    void kindsNeedTheirCount()
    {
        setKindCounts(0);
        clsContentCategory c;
        // No ids and no totals leave nothing to build. With the total for videos set below, the
        // same call finds fact 16.
        c.addData({}, "snt");
        QVERIFY(c.CA.isEmpty());
        gclsPaper().totalVideos = 1;
        c.addData({}, "snt");
        QCOMPARE(c.CA.keys(), (QStringList{"2Videos", "0All"}));
        QCOMPARE(ids(c, "0All"), Ids{16});
    }

    void search_data()
    {
        QTest::addColumn<Ids>("given");
        QTest::addColumn<QString>("search");
        QTest::addColumn<Ids>("found");
        // A search without a match still creates its key. The stored list is then 0, 0, and ids()
        // strips the first, which leaves the single 0 expected here.
        QTest::newRow("no match") << Ids{1} << "nothing like this" << Ids{0};
        QTest::newRow("words in order, any case") << Ids{1} << "STATIC routes" << Ids{1};
        QTest::newRow("words out of order") << Ids{1} << "routes static" << Ids{0};
        // Fact 12 is visible and 13 hidden, and both are found although no id was given.
        QTest::newRow("hidden how-tos and tips searched too") << Ids{} << "route" << Ids{12, 13};
        // The glossary note is searched only when its id is given; the next row runs the same
        // search without it and finds nothing.
        QTest::newRow("given ids of any kind") << Ids{3} << "glossary" << Ids{3};
        QTest::newRow("kinds outside the candidates") << Ids{} << "glossary" << Ids{0};
        // This row and the next two use characters that have a meaning in a pattern. Fact 13
        // contains them literally and must be the one match.
        QTest::newRow("brackets literal") << Ids{} << "[x]" << Ids{13};
        QTest::newRow("star literal") << Ids{} << "route*s" << Ids{13};
        QTest::newRow("hash literal") << Ids{} << "#1" << Ids{13};
        // As a wildcard the question mark would match "route"; taken literally it occurs in no
        // fact.
        QTest::newRow("question mark literal") << Ids{} << "rout?" << Ids{0};
        QTest::newRow("quotes are data") << Ids{} << "it's" << Ids{0};
        // A search of blanks shows the whole candidate set: the given id 1 and the facts of types
        // 7, 8, 9 and 27, including the hidden 13 and the unlinked 17. The video 16 and the notes
        // 2 and 3 are missing.
        QTest::newRow("blanks only match every candidate") << Ids{1} << "   " << Ids{1, 12, 13, 14, 15, 17};
    }

    void search()
    {
        QFETCH(Ids, given);
        QFETCH(QString, search);
        QFETCH(Ids, found);
        // With all totals at 0 no kind is read, which shows that the search does not depend on
        // them.
        setKindCounts(0);
        clsContentCategory c;
        c.addData(given, "snt", search);
        QCOMPARE(ids(c, "9Search"), found);
        // An empty list would already have failed the compare above, since no row expects one, so
        // first() has an element to return.
        QCOMPARE(c.CA.value("9Search").first(), 0);
    }

    void searchPattern()
    {
        // Stars go round the words and replace the blank between them, so words must occur in the
        // given order with anything in between.
        QCOMPARE(clsContentCategory::searchPattern("a b"), QStringLiteral("*a*b*"));
        // An opening bracket, star, question mark and hash are each wrapped in brackets to stand
        // for themselves. The closing bracket needs no wrapping.
        QCOMPARE(clsContentCategory::searchPattern("[*?#]"), QStringLiteral("*[[][*][?][#]]*"));
    }

    // An id list bound to a query: exactly its ids, whatever they are, and
    // as texts for a text column.
    void boundIds_data()
    {
        QTest::addColumn<Ids>("list");
        QTest::addColumn<Ids>("facts");
        QTest::addColumn<QStringList>("items");
        Ids many;
        // Five thousand ids that match nothing come before the two that do, so losing the end of a
        // long list would be noticed.
        for (qint32 id = 100000; id < 105000; ++id)
            many << id;
        many << 17 << 2;
        QTest::newRow("none") << Ids{} << Ids{} << QStringList{};
        QTest::newRow("one") << Ids{14} << Ids{14} << QStringList{};
        QTest::newRow("repeats and the placeholder") << Ids{0, 3, 3, 12, 0} << Ids{3, 12} << QStringList{"12"};
        // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an
        // int, and negating it would give a wider type.
        QTest::newRow("signs and the ends of the range")
            << Ids{-1, 2147483647, -2147483647 - 1, 16, 2} << Ids{2, 16} << QStringList{"2"};
        QTest::newRow("thousands") << many << Ids{2, 17} << QStringList{"2"};
    }

    void boundIds()
    {
        QFETCH(Ids, list);
        QFETCH(Ids, facts);
        QFETCH(QStringList, items);
        dao::RecordsetPtr rst;
        // inBoundIds() supplies the condition that follows the column name and boundIds() the
        // values for it, so the two must be used together. A repeated id does not repeat its row.
        gclsContentDB().getData(QStringLiteral("SELECT id FROM fact WHERE id") + clsContentCategory::inBoundIds()
                                    + QStringLiteral(" ORDER BY id"),
                                rst, clsContentCategory::boundIds(list));
        Ids found;
        // The position turns negative once the recordset has passed its last row, which ends the
        // loop.
        for (rst->MoveFirst(); rst && rst->AbsolutePosition() >= 0; rst->MoveNext())
            found << rst->Fields(0).toInt();
        QCOMPARE(found, facts);
        // Here the column holds text, and passing true asks for a condition that compares the ids
        // as texts. Id 3 therefore finds nothing, and 12 finds "12".
        gclsUserDB().getData(QStringLiteral("SELECT item_id FROM userfeedback WHERE item_id")
                                 + clsContentCategory::inBoundIds(true) + QStringLiteral(" ORDER BY item_id"),
                             rst, clsContentCategory::boundIds(list));
        QStringList texts;
        for (rst->MoveFirst(); rst && rst->AbsolutePosition() >= 0; rst->MoveNext())
            texts << rst->Fields(0).toString();
        QCOMPARE(texts, items);
    }

    // The kinds read together come in the order each kind's own reading
    // gives: its visible linked facts in link order, kind after kind.
    void kindsInTheirOwnOrder()
    {
        setKindCounts(1);
        clsContentCategory c;
        c.addData({}, "snt");
        Ids all;
        // Each key is paired with its fact types. The order of the pairs matters, because the ids
        // collected along it are compared with "0All" at the end.
        const QList<std::pair<QString, QString>> kinds = {{"2How Tos", "7"},        {"2Study Tips", "9,27"},
                                                          {"2Articles", "8"},       {"2Videos", "45"},
                                                          {"2Additional Learning", "47"}, {"2Hands On", "11"},
                                                          {"2Key Terms", "46"},     {"2Glossary", "10"},
                                                          {"2Online References", "12"}};
        for (const auto &[key, types] : kinds) {
            dao::RecordsetPtr rst;
            // The join gives one row for each link, so fact 14, linked at places 1 and 5, comes
            // twice. The type column is text and is converted before the comparison.
            gclsContentDB().getData(
                QStringLiteral("SELECT fact.id FROM fact INNER JOIN objective_fact ON fact.id = objective_fact.fact_id "
                               "WHERE (fact.noshow = False OR fact.noshow IS NULL) AND cint(fact.fact_type) IN (")
                    + types + QStringLiteral(") ORDER BY objective_fact.seqno"),
                rst);
            Ids own;
            for (rst->MoveFirst(); rst && rst->AbsolutePosition() >= 0; rst->MoveNext())
                own << rst->Fields(0).toInt();
            // A kind without rows has no key in CA. ids() then returns an empty list, which equals
            // the empty result of the query.
            QCOMPARE(ids(c, key), own);
            all << own;
        }
        QCOMPARE(ids(c, "0All"), all);
        QCOMPARE(ids(c, "2Articles"), (Ids{14, 14}));
        // Puts the totals in the shared paper record back to 0.
        setKindCounts(0);
    }

    void failedQueriesLeaveTheirCategoriesOut()
    {
        // Without the user database neither annotations nor history can be read.
        gclsUserDB().CloseDatabase();
        clsContentCategory c;
        c.addData({12, 123}, "qus");
        QCOMPARE(ids(c, "0All"), (Ids{12, 123}));
        // Question 123 has three history rows, but with the query failing it counts as not
        // attempted. The given ids themselves need no query.
        QCOMPARE(ids(c, "1Not attempted"), (Ids{12, 123}));
        QVERIFY(!c.CA.contains("6Rating 4"));
        // Opens the shared user database again, as it is opened only once for the whole class.
        QVERIFY(gclsUserDB().connectdrillpack(true));
    }
};

QTEST_APPLESS_MAIN(TestClsContentCategory)
#include "tst_clscontentcategory.moc"
