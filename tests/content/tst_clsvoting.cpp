// The annotation store: one row per item, each setter's columns, tags and
// their vocabulary, and the rating and comment blocks.

#include "content/clsvoting.h"
#include "contentfixture.h"

#include <QtTest>

// Calls the setters and getters of the shared voting object and compares what comes back with the
// raw userfeedback rows, so a value that is merely remembered cannot pass for a stored one. The
// store is reset and the user database reopened before each test and each data row, because the
// tests reuse item ids and check exact rows and tag lists. Tests that need a broken or refusing
// table open the database again with their own statements. The rating and comment blocks are
// checked through fake templates, which log the variables and blocks they are given.
class TestClsVoting : public QObject
{
    Q_OBJECT

private:
    ContentWorld world;

    // Each row comes back as its columns in SELECT order joined by "|", with <null> for Null. The
    // ids are pasted into the SQL text, so an id holding a quote cannot be passed here; the "it's"
    // case is read back through the getter instead.
    static QStringList rowsOf(const QString &itemId, const QString &itemType)
    {
        return ContentWorld::userRows(QStringLiteral("SELECT item_id, item_type, rating, feedbacktype, feedback, "
                                                     "bookmark, tags, comment, flashanswer, flashgrade FROM userfeedback "
                                                     "WHERE item_id = '%1' AND item_type = '%2'")
                                          .arg(itemId, itemType));
    }

private slots:
    // If this check fails, QtTest skips the test functions, so they can rely on the folders and
    // hooks being in place.
    void initTestCase() { QVERIFY(world.setUp()); }

    void init()
    {
        // The object outlives a single test, so it is reset before the new database is opened.
        resetGclsVoting();
        // The option is global and ratingBlock() turns it off; setting it here keeps a failure
        // halfway through that test from reaching the next one.
        gclsOptions().show_rating = 1;
        world.useFakeTemplates();
        QVERIFY(world.openUserDatabase({
            // A saved review selection that shares its id with question 12.
            "INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags, comment) "
            "VALUES ('12', 'rev', 9, -1, 'review,stuff', 'review comment')",
        }));
    }

    void cleanupTestCase() { world.tearDown(); }

    void gettersWithoutRow()
    {
        clsVoting &v = gclsVoting();
        // The two out-parameters start with values no getter should return, so the compares below
        // prove that they are overwritten even when the item has no row.
        QString kind = QStringLiteral("x");
        qint16 grade = 7;
        QCOMPARE(v.getMyVote("12", "qus"), qint16(0));
        QCOMPARE(v.getMyFeedback("12", "qus", kind), QString());
        QCOMPARE(kind, QStringLiteral("0"));
        QCOMPARE(v.getBookmark("12", "qus"), qint16(0));
        QCOMPARE(v.getTags("12", "qus"), QString());
        QCOMPARE(v.getMyComment("12", "qus"), QString());
        QCOMPARE(v.getFlashCard("12", "qus", grade), QString());
        QCOMPARE(grade, qint16(0));
    }

    void firstAnnotationMakesTheRow()
    {
        clsVoting &v = gclsVoting();
        v.setBookMark("12", "qus", "True");
        // Read by column: rating 0, feedback type 0, no feedback, bookmark -1 for "True", then
        // Null tags, comment and answer, and grade 0.
        QCOMPARE(rowsOf("12", "qus"), QStringList{"12|qus|0|0|<null>|-1|<null>|<null>|<null>|0"});
        v.setMyVote("12", "qus", "4");
        // Still a single entry: the second setter changes the existing row and keeps the bookmark,
        // where an insert would give two rows.
        QCOMPARE(rowsOf("12", "qus"), QStringList{"12|qus|4|0|<null>|-1|<null>|<null>|<null>|0"});
        QCOMPARE(v.getMyVote("12", "qus"), qint16(4));
        QCOMPARE(v.getBookmark("12", "qus"), qint16(-1));
        // The review row is untouched and does not show through.
        QCOMPARE(rowsOf("12", "rev").size(), 1);
        // Item 12 has two rows by now, so a lookup by id alone could return 4 here or 9 above; id
        // and type together make the key.
        QCOMPARE(v.getMyVote("12", "rev"), qint16(9));
        QCOMPARE(v.getMyComment("12", "qus"), QString());
    }

    void bookmark_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("read");
        QTest::newRow("True") << "True" << -1;
        QTest::newRow("False") << "False" << 0;
        // The stored number is accepted as well as the word, so a value read from getBookmark()
        // can be passed back as text.
        QTest::newRow("-1") << "-1" << -1;
        QTest::newRow("0") << "0" << 0;
    }

    void bookmark()
    {
        QFETCH(QString, state);
        QFETCH(int, read);
        gclsVoting().setBookMark("7", "snt", state);
        // QCOMPARE needs both sides to have the same type, hence the cast of the int column.
        QCOMPARE(gclsVoting().getBookmark("7", "snt"), qint16(read));
    }

    void feedbackAndFlashCard()
    {
        clsVoting &v = gclsVoting();
        v.setMyFeedback("NF110", "pkt", "Typo in 3", "2");
        v.setFlashCard("NF110", "pkt", "my answer", 3);
        QString kind;
        qint16 grade = 0;
        QCOMPARE(v.getMyFeedback("NF110", "pkt", kind), QStringLiteral("Typo in 3"));
        QCOMPARE(kind, QStringLiteral("2"));
        QCOMPARE(v.getFlashCard("NF110", "pkt", grade), QStringLiteral("my answer"));
        QCOMPARE(grade, qint16(3));
        // Feedback and flash card went in through different setters but must share one row.
        QCOMPARE(rowsOf("NF110", "pkt").size(), 1);
        // Item ids with quotes are data, not SQL.
        v.setMyComment("it's", "obj", "quoted");
        QCOMPARE(v.getMyComment("it's", "obj"), QStringLiteral("quoted"));
    }

    // A row is stored whole or not at all, and a setter never says it was
    // stored when it was not.
    void failedWritesStoreNothing()
    {
        // A table without the grade column: the answer alone must not be stored either.
        QVERIFY(world.openUserDatabase({"DROP TABLE userfeedback",
                                        "CREATE TABLE userfeedback (item_id TEXT, item_type TEXT, rating INTEGER "
                                        "DEFAULT 0, bookmark BOOLEAN DEFAULT 0, comment TEXT, flashanswer TEXT)"}));
        clsVoting &v = gclsVoting();
        // The table has flashanswer but no flashgrade, and item 9 has no row yet. The failure must
        // take the new row with it, so the count stays 0.
        QVERIFY(!v.setFlashCard("9", "qus", "half an answer", 2));
        QCOMPARE(ContentWorld::userRows("SELECT count(*) FROM userfeedback WHERE item_id = '9'"), QStringList{"0"});
        QVERIFY(v.setMyComment("9", "qus", "kept"));
        // The same failure on an existing row: the answer must not stay behind, and the comment
        // written just before must survive.
        QVERIFY(!v.setFlashCard("9", "qus", "half an answer", 2));
        qint16 grade = 0;
        QCOMPARE(v.getFlashCard("9", "qus", grade), QString());
        QCOMPARE(v.getMyComment("9", "qus"), QStringLiteral("kept"));
        // The failed edit left nothing pending: the next setter works.
        QVERIFY(v.setMyVote("9", "qus", "3"));
        QCOMPARE(v.getMyVote("9", "qus"), qint16(3));
    }

    void refusedRowIsNotStored()
    {
        // The table itself is sound here, but the trigger aborts each insert, so the failure comes
        // when the row is saved and not when a column is set.
        QVERIFY(world.openUserDatabase({"CREATE TRIGGER refuse BEFORE INSERT ON userfeedback "
                                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"}));
        clsVoting &v = gclsVoting();
        QVERIFY(!v.setBookMark("4", "snt", "True"));
        QCOMPARE(v.getBookmark("4", "snt"), qint16(0));
        // The vocabulary is kept apart from the item's row.
        QVERIFY(!v.setTags("4", "snt", "kept"));
        // setTags() reports failure for the item, yet the word is in the vocabulary, since the
        // trigger guards userfeedback alone.
        QCOMPARE(v.getTagLists(), QStringLiteral("'kept'"));
    }

    void tags_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("vocabulary");
        // The text is split at commas and the parts trimmed: "net" repeats "Net", so the first
        // spelling stays, the empty part is dropped, and 'IP'/ loses its quotes and slash.
        QTest::newRow("normalised") << "Net, routing,net,,'IP'/" << "Net,routing,IP" << "'Net','routing','IP'";
        QTest::newRow("repeats ignore case") << "a,A,b" << "a,b" << "'a','b'";
        QTest::newRow("empty") << "" << "<null>" << "";
        // Nothing is left after cleaning, so Null is stored, as for an empty text, and the
        // vocabulary gains no empty word.
        QTest::newRow("only separators") << ",, '/\\ ,\"" << "<null>" << "";
    }

    void tags()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(QString, vocabulary);
        gclsVoting().setTags("5", "snt", given);
        QCOMPARE(ContentWorld::userRows("SELECT tags FROM userfeedback WHERE item_id = '5' AND item_type = 'snt'"),
                 QStringList{stored});
        // The getter turns Null into an empty string; "<null>" is just how userRows() prints it.
        QCOMPARE(gclsVoting().getTags("5", "snt"), stored == "<null>" ? QString() : stored);
        QCOMPARE(gclsVoting().getTagLists(), vocabulary);
    }

    void vocabularyGrowsOnce()
    {
        clsVoting &v = gclsVoting();
        v.setTags("1", "qus", "alpha, beta");
        // "ALPHA" matches the known "alpha" and is not added again; "gamma" goes to the end, so
        // the order is that of first use.
        v.setTags("2", "qus", "ALPHA,gamma");
        QCOMPARE(v.getTagLists(), QStringLiteral("'alpha','beta','gamma'"));
        // Words can be added without an item. The blank part is dropped, "beta" is already known,
        // and "delta" remains.
        v.saveTagList(" delta , ,beta");
        QCOMPARE(v.getTagLists(), QStringLiteral("'alpha','beta','gamma','delta'"));
        // Tags reach the page escaped.
        v.setTags("3", "qus", "<b>&co");
        QVERIFY(v.getTagLists().endsWith(QStringLiteral(",'&lt;b&gt;&amp;co'")));
        // Escaping belongs to the quoted list; the item's own tags come back as they were typed.
        QCOMPARE(v.getTags("3", "qus"), QStringLiteral("<b>&co"));
    }

    void comments()
    {
        clsVoting &v = gclsVoting();
        v.setMyComment("12", "qus", "Remember <this> & that");
        QCOMPARE(v.getMyComment("12", "qus"), QStringLiteral("Remember <this> & that"));

        FakeTemplate tpl("page.html", &world.templates);
        // The caller gets the plain comment while the template gets the escaped one, so the return
        // value is not ready for a page.
        QCOMPARE(v.setMycommnetHTML(tpl, "12", "qus"), QStringLiteral("Remember <this> & that"));
        QCOMPARE(world.templates.last()->variables.value("myComment"),
                 QStringLiteral("Remember &lt;this&gt; &amp; that"));
        QCOMPARE(world.templates.last()->blocks, QStringList{"myCommentBlock"});

        // This variant takes the text itself rather than an item, and renders it through its own
        // template file.
        QCOMPARE(v.mycommnetHTML("<script>x</script>"),
                 QStringLiteral("[myComment.html |myComment=&lt;script&gt;x&lt;/script&gt;]"));

        // Cleared: stored as Null, the template left alone.
        v.setMyComment("12", "qus", "");
        QCOMPARE(ContentWorld::userRows("SELECT comment FROM userfeedback WHERE item_id = '12' AND item_type = 'qus'"),
                 QStringList{"<null>"});
        FakeTemplate untouched("page.html", &world.templates);
        QCOMPARE(v.setMycommnetHTML(untouched, "12", "qus"), QString());
        QVERIFY(world.templates.last()->variables.isEmpty());
        QVERIFY(world.templates.last()->blocks.isEmpty());
    }

    void ratingBlock()
    {
        clsVoting &v = gclsVoting();
        gclsOptions().show_rating = 0;
        FakeTemplate off("page.html", &world.templates);
        // With the option off the template must stay untouched, which the empty log shows.
        QCOMPARE(v.setRatingHTML(off, "12", "qus"), QString());
        QVERIFY(world.templates.last()->variables.isEmpty());
        QVERIFY(world.templates.last()->blocks.isEmpty());

        gclsOptions().show_rating = 1;
        FakeTemplate unrated("page.html", &world.templates);
        // An item without a vote still gets its block, with "0" as the rating, so that it can be
        // rated.
        QCOMPARE(v.setRatingHTML(unrated, "12", "qus"), QStringLiteral("0"));
        QCOMPARE(world.templates.last()->variables.value("userRating"), QStringLiteral("0"));
        QCOMPARE(world.templates.last()->variables.value("ratingIndexId"), QStringLiteral("qus"));
        QCOMPARE(world.templates.last()->variables.value("ratingItemId"), QStringLiteral("12"));
        QCOMPARE(world.templates.last()->blocks, QStringList{"RatingBlock"});

        v.setMyVote("12", "qus", "3");
        FakeTemplate rated("page.html", &world.templates);
        QCOMPARE(v.setRatingHTML(rated, "12", "qus", "ident"), QStringLiteral("3"));
        QCOMPARE(world.templates.last()->variables.value("userRating"), QStringLiteral("3"));
    }

    void unavailableDatabase()
    {
        clsVoting &v = gclsVoting();
        v.setMyComment("12", "qus", "kept");
        // Reading once before closing matters: a row remembered from this call would show up in
        // the compares below.
        QCOMPARE(v.getMyComment("12", "qus"), QStringLiteral("kept"));
        gclsUserDB().CloseDatabase();
        // Neither the neutral values nor the last item's row: nothing.
        QCOMPARE(v.getMyComment("12", "qus"), QString());
        // The seeded review row holds 9, so 0 shows that nothing is read any more.
        QCOMPARE(v.getMyVote("12", "rev"), qint16(0));
        // The setters are called for the sake of returning at all; their effect is checked through
        // the empty vocabulary.
        v.setMyVote("12", "qus", "5");
        v.setTags("12", "qus", "x,y,z");
        QCOMPARE(v.getTagLists(), QString());
    }
};

// Runs without an application object, so the tested code cannot count on one. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestClsVoting)
#include "tst_clsvoting.moc"
