// The content review without a window: the choice of a review set from the
// selection page, the moves through it, the saved review and its resumption,
// and the values of the selection, index, question and note pages.

#include "community/clsreview.h"
#include "community/layerreset.h"
#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/contentwiring.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "render/renderwiring.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Chapters 1 and 2 of package T1 (Paper id 1) and chapter 3 without
// objectives; chapter 9 belongs to another package. Questions 101 to 110 are
// ordinary (objective 10), 111 and 112 quiz questions, 113 a question of the
// other package's objective 90. Notes of every kind hang off objectives 10
// and 20; 208 is linked to both 10 and 11, 207 is hidden.
const QStringList kPackage = {
    QStringLiteral("INSERT INTO Paper (id, paper_code, Name) VALUES (1, 'T1', 'Test Package'), (2, 'T2', 'Other')"),
    QStringLiteral("INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Networks', 1, 1), (2, 'Storage', 2, 1),"
                   " (3, 'Appendix', 3, 1), (9, 'Elsewhere', 1, 2)"),
    QStringLiteral("INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (11, 'Routing', 2, 1), (10, 'Switching', 1, 1),"
                   " (20, 'Disks', 1, 2), (90, 'Foreign', 1, 9)"),
    QStringLiteral("INSERT INTO Question (Id, Q_type, Difficulty_level, Question, Analysis, dragndrop) VALUES"
                   " (101, 10, 1, 'Which <b>switch</b> mode forwards frames?', 'Option <seq no=\"C\" /> is right, not <seq no=\"A\" />.', ''),"
                   " (102, 10, 2, 'Q102', 'A102', ''), (103, 10, 3, 'Q103', 'A103', ''), (104, 10, 1, 'Q104', '', ''),"
                   " (105, 10, 1, 'Q105', '', ''), (106, 10, 1, 'Q106', '', ''), (107, 10, 1, 'Q107', '', ''),"
                   " (108, 10, 1, 'Q108', '', ''), (109, 10, 1, 'Q109', '', ''), (110, 10, 9, 'Q110', '', ''),"
                   " (111, 11, 10, 'Quiz one', '', ''), (112, 20, 11, 'Quiz two', '', ''), (113, 90, 1, 'Foreign', '', ''),"
                   " (114, 11, 1, 'Drag the layers', 'Order them.', '<SMXML type=\"1\"><broken')"),
    // Question 101: stored options 3001, 3003 and 3004 (no markers), the
    // second and third correct; question 102: one correct option.
    QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3001, 101, 'Store and forward', 0),"
                   " (3003, 101, 'Cut through', 1), (3004, 101, 'Fragment free', 1),"
                   " (3101, 102, 'Yes', 1), (3102, 102, 'No', 0)"),
    QStringLiteral("INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES"
                   " (201, 'VLANs', 'A VLAN splits a switch.', '1', 0), (202, 'How to trunk', 'Steps', '7', 0),"
                   " (203, 'An article', 'Text', '8', NULL), (204, 'Tip one', 'Tip', '9', 0), (205, 'Tip two', 'Tip', '27', 0),"
                   " (206, 'RFC index', 'Links', '12', 0), (207, 'Hidden note', 'x', '2', -1), (208, 'Shared note', 'y', '3', 0),"
                   " (209, 'Picture only', 'z', '5', 0), (210, '<!notitle>Untitled', 'Body', '0', 0)"),
    QStringLiteral("INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (201, 10, 1), (202, 10, 2), (203, 10, 3),"
                   " (204, 20, 1), (205, 20, 2), (206, 20, 3), (207, 10, 4), (208, 10, 5), (208, 11, 1), (209, 20, 4),"
                   " (210, 20, 5)"),
};

// Test templates that print what the builders set.
const char *const kIndex = "<!-- $BeginBlock item -->[row ${rowno}|${id}|${detail}|${rating}|${feedback}]<!-- $EndBlock item -->";
// Both answer blocks sit inside MultipleAnswerBlock, and the bare "[options]" follows them. It
// therefore prints once when the outer block is kept, however many options there are, and not at
// all when the outer block is dropped. Letter and number are printed side by side, so the second
// option begins with "B2".
const char *const kQuestion =
    "[q ${qno}/${totalq}|${qid}|${question}|${chapterName}|${objectiveName}]"
    "<!-- $BeginBlock SpecialModuleBlock -->[module ${spacialModuleHTML}]<!-- $EndBlock SpecialModuleBlock -->"
    "<!-- $BeginBlock MultipleAnswerBlock -->"
    "<!-- $BeginBlock AnswersReviewModeSingleCorrectBlock -->[single ${answerSeq}${answerSeqNo}|${answer}|${correct}|${userAns}]"
    "<!-- $EndBlock AnswersReviewModeSingleCorrectBlock -->"
    "<!-- $BeginBlock AnswersReviewModeMultipleCorrectBlock -->[multiple ${answerSeq}${answerSeqNo}|${answer}|${correct}]"
    "<!-- $EndBlock AnswersReviewModeMultipleCorrectBlock -->[options]"
    "<!-- $EndBlock MultipleAnswerBlock -->"
    "<!-- $BeginBlock ExplainationBlock -->[explanation ${Explaination}]<!-- $EndBlock ExplainationBlock -->"
    "[rating ${ratingIndexId}|${ratingItemId}|${myRating}]";
// The comment has a block of its own, so a dropped block, which leaves no piece, can be told from
// a kept one with an empty value, which leaves "[comment ]".
const char *const kNote = "[note ${fno}/${totalf}|${id}|${factTitle}|${factDetail}|${chapterName}|${objectiveName}|${btntype}]"
                          "<!-- $BeginBlock myCommentBlock -->[comment ${myComment}]<!-- $EndBlock myCommentBlock -->"
                          "[rating ${ratingIndexId}|${ratingItemId}|${myRating}]";
// Each optional part prints a fixed word from its own block, so the page shows which blocks the
// builder kept. The list made from kObjectives goes into ${objectives}, so one page carries both.
const char *const kSelect =
    "[label ${lastsessionname}]<!-- $BeginBlock lastsession -->[last]<!-- $EndBlock lastsession -->"
    "<!-- $BeginBlock articles -->[articles]<!-- $EndBlock articles -->"
    "<!-- $BeginBlock howto -->[howto]<!-- $EndBlock howto -->"
    "<!-- $BeginBlock tips -->[tips]<!-- $EndBlock tips -->"
    "<!-- $BeginBlock onlineref -->[onlineref]<!-- $EndBlock onlineref -->${objectives}";
// Objectives stand in round brackets because pieces() ends a piece at the first "]". Square
// brackets inside the chapter piece would cut it off after its first objective.
const char *const kObjectives = "[title ${studyNotesTitle}]<!-- $BeginBlock ChaptersBlock -->[chapter ${chapterID} ${chapterName}:"
                                "<!-- $BeginBlock ObjectivesBlock -->(${objectiveID} ${objectiveName})"
                                "<!-- $EndBlock ObjectivesBlock -->]<!-- $EndBlock ChaptersBlock -->";

// The "[key ...]" pieces of a page, in order.
QStringList pieces(const QString &page, const QString &key)
{
    QStringList found;
    // The blank after the key is part of the pattern, so "q" finds "[q 1/2|...]" but not a longer
    // word that begins with q. The captured text may be empty: "[module ]" yields one empty
    // string, while a missing piece yields none. Words without a value, such as "[options]" or
    // "[last]", can't be found this way and are searched for directly.
    const QRegularExpression re(QStringLiteral("\\[") + QRegularExpression::escape(key) + QStringLiteral(" ([^\\]]*)\\]"));
    for (auto it = re.globalMatch(page); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

} // namespace

// The slots that read a database or a page call open() first, so each of them starts from the rows
// of kPackage plus its own user rows. The fixture members live as long as the test object, and the
// folder and the templates are shared by all slots.
class tst_ReviewSet : public QObject
{
    Q_OBJECT

    fixture::DatabaseWorld world;
    fixture::RegistryFolder registry;

    // The trailing slash matters, because file names are appended directly to this path.
    QString theme() const { return world.path(QStringLiteral("theme/")); }

    // Puts the globals and both databases into a known state for one test. userRows are SQL
    // statements for the user database, such as ratings or a saved review; without them it starts
    // with no annotations.
    void open(const QStringList &userRows = {})
    {
        // The test before leaves its databases open, and the same T1.ovp path is used again below,
        // so they are closed before anything else is set up.
        fixture::closeDatabases();
        resetCommunityLayer();
        wireContentSeams();
        wireRenderSeams();
        appPath() = world.path(QStringLiteral("app"));
        dataFolder() = world.path(QStringLiteral("data"));
        gclsOptions().Theme_path = theme();
        QVERIFY(world.useWorkgroup());
        // This is the global object itself, not a copy, so what is set here is what the review
        // code sees. The id 1 has to agree with the Paper row in kPackage and with the item_id '1'
        // that savedRow() looks for.
        clsPaper &paper = gclsPaper();
        paper.Drillpack_Code = QStringLiteral("T1");
        paper.paperID = 1;
        paper.Drillpack_Path = world.path(QStringLiteral("pack/"));
        QVERIFY(fixture::openFromSchema(gclsContentDB(), world.path(QStringLiteral("T1.ovp")),
                                        QStringLiteral("package.sql"), kPackage, true));
        QVERIFY(world.openUserDatabase(userRows));
    }

    // The saved review row of package 1 as "feedback|feedbacktype|rating|flashgrade".
    static QString savedRow()
    {
        // The four columns carry the state of a clsReview: feedback its contentids, feedbacktype
        // its subcontenttype, rating its contenttype and flashgrade its curpos. Two study tips
        // left at the second one read "0,204,205|5|2|2".
        const dao::RecordsetPtr rst = gclsUserDB().dbsVastrum->OpenRecordset(
            QStringLiteral("SELECT feedback, feedbacktype, rating, flashgrade FROM userfeedback"
                           " WHERE item_id = '1' AND item_type = 'rev'"),
            dao::dbOpenSnapshot);
        // Any count but one comes back as text such as "<2 rows>", which no expected value equals,
        // so the failed comparison shows the count. A missing recordset is reported as -1.
        if (!rst || rst->RecordCount() != 1)
            return QStringLiteral("<%1 rows>").arg(rst ? rst->RecordCount() : -1);
        QStringList v;
        // Fields are read by position, so the order of the SELECT list decides the order of the
        // result.
        for (int i = 0; i < 4; ++i)
            v << rst->Fields(i).toString();
        return v.join(u'|');
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(world.dir.isValid() && registry.isValid());
        world.startRecording();
        // The first entry is spelled out as a pair because it fixes the element type of the list;
        // the braced entries after it convert to that type. The templates are written once, since
        // open() points Theme_path at the same folder for every test.
        for (const auto &[name, text] : {std::pair{"reviewindex.html", kIndex}, {"questionreivew.html", kQuestion},
                                         {"studynotesreviewnew.html", kNote}, {"reviewselect.html", kSelect},
                                         {"objectiveslectlist.html", kObjectives}})
            fixture::writeText(theme() + QLatin1String(name), QString::fromUtf8(text));
    }
    // The order is that of open(): the databases are closed before the layer is reset.
    void cleanupTestCase()
    {
        fixture::closeDatabases();
        resetCommunityLayer();
        world.stopRecording();
    }

    // ---- the selection --------------------------------------------------------------------

    void findContent_data()
    {
        QTest::addColumn<QString>("objectives");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("ids");
        // Objective lists begin with a 0 that matches no objective, so an empty choice is still a
        // valid list, "0".
        const QString all = QStringLiteral("0,10,11,20");
        // Difficulty separates questions from quiz questions: 110 with level 9 is still ordinary,
        // while 111 with 10 and 112 with 11 are missing here and make up the quiz row below. 113
        // is missing because its objective 90 is not in the list.
        QTest::newRow("questions") << all << "0" << "0" << "101,102,103,104,105,106,107,108,109,110,114";
        // Objective 11 holds 111 and 114, and 111 is a quiz question, so 114 alone remains.
        QTest::newRow("questions of one objective") << "0,11" << "0" << "0" << "114";
        QTest::newRow("quiz questions") << all << "1" << "0" << "111,112";
        // Fact types 0, 1 and 3 count as study notes here. 208 comes twice because it is linked to
        // objectives 10 and 11, and 209 with type 5 is in none of the kinds tested.
        QTest::newRow("study notes, once per link, hidden left out") << all << "2" << "0" << "201,208,208,210";
        QTest::newRow("how-tos") << all << "3" << "0" << "202";
        // 203 has NULL in noshow, which has to count as shown, just like 0.
        QTest::newRow("articles") << all << "4" << "0" << "203";
        // Two fact types make up this kind: 204 has type 9 and 205 has type 27.
        QTest::newRow("study tips") << all << "5" << "0" << "204,205";
        QTest::newRow("online references") << all << "6" << "0" << "206";
        QTest::newRow("kind outside the page's") << all << "7" << "0" << "";
        // The text reads as kind 0, so the result equals that of the row for objective 11 above.
        QTest::newRow("kind not a number acts as questions") << "0,11" << "x" << "0" << "114";
        QTest::newRow("limit not a number acts as all") << all << "3" << "some" << "202";
        QTest::newRow("no objective chosen") << "0" << "0" << "0" << "";
        QTest::newRow("another package's objective") << "0,90" << "2" << "0" << "";
        // Limit -1 keeps items without an annotation. The single article, 203, has a rating, so
        // nothing is left.
        QTest::newRow("never annotated") << all << "4" << "-1" << "";
        // Limit 1 is the opposite: 204 passes through its bookmark and 205 through its tags,
        // though neither has a rating.
        QTest::newRow("annotated only") << all << "5" << "1" << "204,205";
        QTest::newRow("never annotated notes") << all << "5" << "-1" << "";
    }
    void findContent()
    {
        QFETCH(QString, objectives);
        QFETCH(QString, kind);
        QFETCH(QString, limit);
        QFETCH(QString, ids);
        // A rating, a bookmark and tags each count as an annotation.
        open({QStringLiteral("INSERT INTO userfeedback (item_id, item_type, rating) VALUES ('203', 'snt', 4)"),
              QStringLiteral("INSERT INTO userfeedback (item_id, item_type, bookmark) VALUES ('204', 'snt', -1)"),
              QStringLiteral("INSERT INTO userfeedback (item_id, item_type, tags) VALUES ('205', 'snt', 'x')"),
              // Another item type does not count.
              QStringLiteral("INSERT INTO userfeedback (item_id, item_type, rating) VALUES ('202', 'qus', 2)")});
        // The database's own order: compared sorted.
        QStringList found = clsReview::findContent(objectives, kind, limit);
        // This is a text sort, which equals number order because the ids in the expected lists all
        // have three digits. Duplicates stay, so a note linked twice is still seen twice.
        found.sort();
        QCOMPARE(found.join(u','), ids);
    }

    // Limit 1 on questions, with written feedback on 103 and a rating on 105. Both count as
    // annotations; the other questions of objective 10 have none and drop out.
    void limitKeepsTheAnnotatedQuestions()
    {
        open({QStringLiteral("INSERT INTO userfeedback (item_id, item_type, feedback) VALUES ('103', 'qus', 'typo')"),
              QStringLiteral("INSERT INTO userfeedback (item_id, item_type, rating) VALUES ('105', 'qus', 3)")});
        clsReview review;
        // On success the ids are stored behind a leading 0, which stands for the index page,
        // giving "0,103,105".
        QVERIFY(review.chooseNewSet(QStringLiteral("0,10"), QStringLiteral("0"), QStringLiteral("1")));
        QCOMPARE(review.contentids, QStringLiteral("0,103,105"));
        // The count leaves out the leading 0: three entries, two items.
        QCOMPARE(review.setcontentarray(), 2);
        // The kind from the page is split into two fields: contenttype tells questions (1) from
        // notes (2), and subcontenttype keeps the kind itself, here "0".
        QCOMPARE(review.contenttype, qint16(1));
        QCOMPARE(review.subcontenttype, QStringLiteral("0"));
    }

    // A choice without a result must return false and leave the current set alone, so the review
    // already under way can go on.
    void nothingFoundChangesNothing()
    {
        open();
        clsReview review;
        review.contentids = QStringLiteral("0,201");
        review.contenttype = 2;
        review.subcontenttype = QStringLiteral("2");
        // The list "0" names no objective, so the search comes back empty and the fields set above
        // have to survive.
        QVERIFY(!review.chooseNewSet(QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0")));
        QCOMPARE(review.contentids, QStringLiteral("0,201"));
        QCOMPARE(review.contenttype, qint16(2));
    }

    // Each row describes one field of the selection page. The result starts as "0", and an
    // objective is added only when the box is checked and enabled, its cid is a number other than
    // 0 and its value is a whole number.
    void chosenObjectives_data()
    {
        QTest::addColumn<QString>("cid");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("list");
        QTest::newRow("checked") << "3" << "10" << true << false << "0,10";
        QTest::newRow("unchecked") << "3" << "10" << false << false << "0";
        // Disabled outweighs checked.
        QTest::newRow("disabled") << "3" << "10" << true << true << "0";
        QTest::newRow("cid 0") << "0" << "10" << true << false << "0";
        QTest::newRow("cid not a number") << "x" << "10" << true << false << "0";
        // The values end up in a list of ids for a query, so a value has to be a number as a
        // whole; one that merely starts with "10" is dropped, not shortened.
        QTest::newRow("value that is SQL") << "3" << "10) OR (1=1" << true << false << "0";
        QTest::newRow("value not whole") << "3" << "10.5" << true << false << "0";
    }
    void chosenObjectives()
    {
        QFETCH(QString, cid);
        QFETCH(QString, value);
        QFETCH(bool, checked);
        QFETCH(bool, disabled);
        QFETCH(QString, list);
        // The inner braces build one field, the outer ones the list holding it. No database is
        // opened, because the choice depends on the fields alone.
        QCOMPARE(clsReview::chosenObjectives({{cid, value, checked, disabled}}), list);
    }

    // The list is split at its commas into "0", "11) OR (1=1" and "20". The middle part is no
    // number and falls away, which leaves objective 20 and its two study tips.
    void objectiveIdsNeverReachTheQuery()
    {
        open();
        // Text in the objective list is dropped; the whole numbers still count.
        QCOMPARE(clsReview::findContent(QStringLiteral("0,11) OR (1=1,20"), QStringLiteral("5"), QStringLiteral("0")),
                 QStringList({QStringLiteral("204"), QStringLiteral("205")}));
    }

    void kindLabel_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("label");
        // Without a kind the label is that of kind 0, so a first visit to the page has a heading.
        QTest::newRow("none") << "" << "Questions";
        QTest::newRow("0") << "0" << "Questions";
        QTest::newRow("1") << "1" << "Quiz";
        QTest::newRow("2") << "2" << "Study Notes";
        QTest::newRow("3") << "3" << "How Tos..";
        QTest::newRow("4") << "4" << "Articles";
        QTest::newRow("5") << "5" << "Study Tips";
        QTest::newRow("6") << "6" << "Online References";
        // A number beyond the known kinds gets an empty label and does not fall back to
        // "Questions".
        QTest::newRow("outside") << "8" << "";
    }
    void kindLabel()
    {
        QFETCH(QString, typ);
        QFETCH(QString, label);
        QCOMPARE(clsReview::kindLabel(typ), label);
    }

    void selectPage_data()
    {
        QTest::addColumn<bool>("lastsession");
        QTest::addColumn<int>("onlineRefs");
        QTest::addColumn<QString>("blocks");
        // The package does hold how-to 202 and online reference 206, yet neither block is
        // expected: what decides is the values in the gclsPaper() fields, not the rows of the
        // database.
        QTest::newRow("fresh, no online references") << false << 0 << "articles,tips";
        QTest::newRow("saved review and online references") << true << 3 << "last,articles,tips,onlineref";
    }
    void selectPage()
    {
        QFETCH(bool, lastsession);
        QFETCH(int, onlineRefs);
        QFETCH(QString, blocks);
        open();
        clsPaper &paper = gclsPaper();
        paper.haveArticles = true;
        paper.totalStudyTips = 2;
        paper.totalOnlineRef = qint16(onlineRefs);
        // The kind "1" becomes the label "Quiz". The objectives on the page follow seqno and not
        // the order of insertion: 11 is inserted before 10 but has seqno 2, so it is listed
        // second.
        const QString page = clsReview::getSelectReviewPage(lastsession, QStringLiteral("1"));
        QCOMPARE(pieces(page, QStringLiteral("label")), QStringList{QStringLiteral("Quiz")});
        QStringList found;
        // The words are tried in template order, so the expected lists must keep that order too.
        for (const char *b : {"last", "articles", "howto", "tips", "onlineref"})
            if (page.contains(u'[' + QLatin1String(b) + u']'))
                found << QLatin1String(b);
        QCOMPARE(found.join(u','), blocks);
        // Chapters in order, each with its objectives; the chapter without
        // objectives is listed too, the other package's is not.
        QCOMPARE(pieces(page, QStringLiteral("chapter")),
                 QStringList({QStringLiteral("1 Networks:(10 Switching)(11 Routing)"), QStringLiteral("2 Storage:(20 Disks)"),
                              QStringLiteral("3 Appendix:")}));
        QCOMPARE(pieces(page, QStringLiteral("title")), QStringList{QStringLiteral("Exam Objectives")});
    }

    // ---- moves, saving and resuming ------------------------------------------------------------

    void navigate_data()
    {
        // All rows use the set "0,101,103,105": position 0 is the index, and positions 1 to 3 are
        // 101, 103 and 105. A move that would leave this range keeps the current position; nothing
        // wraps around.
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("rec");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("id");
        QTest::newRow("first") << 2 << "f" << 0 << "0";
        QTest::newRow("prior") << 2 << "p" << 1 << "101";
        QTest::newRow("prior at the index") << 0 << "p" << 0 << "0";
        QTest::newRow("next") << 1 << "n" << 2 << "103";
        QTest::newRow("next at the last") << 3 << "n" << 3 << "105";
        QTest::newRow("last") << 0 << "l" << 3 << "105";
        // A plain number jumps straight to that row of the index, so 2 opens 103.
        QTest::newRow("index row") << 0 << "2" << 2 << "103";
        // The set has three items, so 4 is the first row that is refused.
        QTest::newRow("row beyond the set") << 1 << "4" << 1 << "101";
        QTest::newRow("row far beyond") << 1 << "99999" << 1 << "101";
        // Row numbers start at 1. The index is reached with "f", not with 0.
        QTest::newRow("row 0") << 2 << "0" << 2 << "103";
        QTest::newRow("negative row") << 2 << "-1" << 2 << "103";
        QTest::newRow("anything else") << 2 << "x" << 2 << "103";
    }
    void navigate()
    {
        QFETCH(int, from);
        QFETCH(QString, rec);
        QFETCH(int, to);
        QFETCH(QString, id);
        open();
        clsReview review;
        review.contentids = QStringLiteral("0,101,103,105");
        review.contenttype = 1;
        review.subcontenttype = QStringLiteral("0");
        // Splits contentids into the entries that navigate() steps through, so it has to run
        // before the first move.
        review.setcontentarray();
        review.curpos = from;
        // The id comes back as a number, with 0 for the index, while curid holds the same id as
        // text.
        QCOMPARE(review.navigate(rec), id.toInt());
        QCOMPARE(review.curpos, to);
        QCOMPARE(review.curid, id);
        // Saved after the move, and only inside the set.
        QCOMPARE(savedRow(), QStringLiteral("0,101,103,105|0|1|%1").arg(to));
    }

    // Two review objects share nothing but the user database: the first lives in an inner scope
    // and is gone before the second one loads.
    void resumesTheSavedReview()
    {
        open();
        {
            clsReview review;
            // With no saved row this leaves lastsession false, which marks a first visit.
            review.loadLastSession();
            QVERIFY(!review.lastsession);
            QVERIFY(review.chooseNewSet(QStringLiteral("0,10,20"), QStringLiteral("5"), QStringLiteral("0")));
            review.item_type = QStringLiteral("snt");
            review.setcontentarray();
            review.navigate(QStringLiteral("f"));
            // No explicit save follows, because navigate() stores the position with each move; the
            // row read next must already hold position 2.
            review.navigate(QStringLiteral("l"));
        }
        QCOMPARE(savedRow(), QStringLiteral("0,204,205|5|2|2"));
        clsReview again;
        again.loadLastSession();
        QVERIFY(again.lastsession);
        QCOMPARE(again.contentids, QStringLiteral("0,204,205"));
        QCOMPARE(again.subcontenttype, QStringLiteral("5"));
        QCOMPARE(again.contenttype, qint16(2));
        // Loading restores the last position as it was saved, here the second of two items.
        QCOMPARE(again.curpos, 2);
        QCOMPARE(again.totalcontent, 2);
        QVERIFY(again.ondate.isValid());
        // The date is set when the review is saved, so it must lie less than a minute before the
        // present.
        QVERIFY(again.ondate.secsTo(QDateTime::currentDateTime()) < 60);
        // Resuming opens on the index; the next move shows item 1.
        again.navigate(QStringLiteral("f"));
        // From the index at 0 the next move goes to position 1, which is 204.
        QCOMPARE(again.navigate(QStringLiteral("n")), 204);
        QCOMPARE(again.curpos, 1);
    }

    void loadsASavedReview_data()
    {
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<int>("flashgrade");
        QTest::addColumn<bool>("last");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("position");
        // A set holding nothing but the index has no items, so it doesn't count as a review to
        // resume; an empty text is treated the same.
        QTest::newRow("index only") << "0" << 0 << false << 0 << 0;
        QTest::newRow("empty") << "" << 0 << false << 0 << 0;
        QTest::newRow("items") << "0,101,102" << 2 << true << 2 << 2;
        // The set ends at position 2, so 7 can't be kept and the review opens on the index. The
        // ids themselves stay usable.
        QTest::newRow("position beyond the set") << "0,101,102" << 7 << true << 2 << 0;
        QTest::newRow("negative position") << "0,101,102" << -3 << true << 2 << 0;
    }
    void loadsASavedReview()
    {
        QFETCH(QString, feedback);
        QFETCH(int, flashgrade);
        QFETCH(bool, last);
        QFETCH(int, total);
        QFETCH(int, position);
        // A row of type 'rev' keeps its time in the comment column and belongs to the package
        // named by item_id. The second row, for package 2, must not be picked up.
        open({QStringLiteral("INSERT INTO userfeedback (item_id, item_type, comment, feedback, feedbacktype, rating,"
                             " flashgrade) VALUES ('1', 'rev', '2026-01-02T03:04:05', '%1', 0, 1, %2)")
                  .arg(feedback)
                  .arg(flashgrade),
              // Another package's saved review.
              QStringLiteral("INSERT INTO userfeedback (item_id, item_type, feedback, flashgrade) VALUES"
                             " ('2', 'rev', '0,999', 1)")});
        clsReview review;
        review.loadLastSession();
        QCOMPARE(review.lastsession, last);
        QCOMPARE(review.totalcontent, total);
        QCOMPARE(review.curpos, position);
        // The time is read even when the set has no items, since this check holds for the two rows
        // without a review as well.
        QCOMPARE(review.ondate, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        // Saving writes the same row again, never a position outside the set.
        review.saveLastSession();
        // For a saved position of 7 the row now ends in 0. savedRow() insists on a single row, so
        // saving has to replace the old one and not add another.
        QCOMPARE(savedRow(), QStringLiteral("%1|0|1|%2").arg(feedback).arg(position));
    }

    // The saved ids split into "0", "101 OR 1=1" and "102". The damaged entry still takes up a
    // position, so the total is 2, but it must not be used to look anything up.
    void hostileSavedIdsGiveEmptyPages()
    {
        open({QStringLiteral("INSERT INTO userfeedback (item_id, item_type, feedback, feedbacktype, rating, flashgrade)"
                             " VALUES ('1', 'rev', '0,101 OR 1=1,102', 0, 1, 0)")});
        clsReview review;
        review.loadLastSession();
        // The saved row has no field for the item type in the columns read here, so the caller
        // names it before asking for a page.
        review.item_type = QStringLiteral("qus");
        QCOMPARE(review.totalcontent, 2);
        const QStringList rows = pieces(review.getHTML(), QStringLiteral("row"));
        // Row 1 shows the text as it was saved, with no question and rating 0; row 2 is looked up
        // as usual.
        QCOMPARE(rows, QStringList({QStringLiteral("1|101 OR 1=1||0|"), QStringLiteral("2|102|Q102|0|")}));
        // The move does reach position 1, but an id that is no number is returned as 0. The page
        // then counts "1/2" with question, chapter and objective left empty.
        QCOMPARE(review.navigate(QStringLiteral("n")), 0);
        QCOMPARE(pieces(review.getHTML(), QStringLiteral("q")), QStringList{QStringLiteral("1/2|0|||")});
    }

    // ---- pages -------------------------------------------------------------------------------------

    void indexPage()
    {
        // The feedback contains markup, which the index has to strip.
        open({QStringLiteral("INSERT INTO userfeedback (item_id, item_type, rating, feedback) VALUES ('101', 'qus', 4,"
                             " '<b>Option C</b> is wrong')")});
        clsReview review;
        review.contentids = QStringLiteral("0,101,999");
        review.contenttype = 1;
        review.item_type = QStringLiteral("qus");
        review.setcontentarray();
        // No move was made, so the position is 0 and the index is built. Markup is removed from
        // question and feedback, and feedback gets a leading blank that is absent when there is
        // none. 999 exists in no table but keeps its row, so the row numbers still match the
        // positions navigate() accepts.
        QCOMPARE(pieces(review.getHTML(), QStringLiteral("row")),
                 QStringList({QStringLiteral("1|101|Which switch mode forwards frames?|4| Option C is wrong"),
                              QStringLiteral("2|999||0|")}));
    }

    void questionPage()
    {
        open({QStringLiteral("INSERT INTO userfeedback (item_id, item_type, rating) VALUES ('101', 'qus', 3)")});
        clsReview review;
        review.contentids = QStringLiteral("0,101,102");
        review.contenttype = 1;
        review.item_type = QStringLiteral("qus");
        review.setcontentarray();
        // The number picks row 1 of the set, which is 101, not a question id.
        review.navigate(QStringLiteral("1"));
        const QString page = review.getHTML();
        // The question page keeps the markup of the question, unlike the index, which strips it.
        QCOMPARE(pieces(page, QStringLiteral("q")),
                 QStringList{QStringLiteral("1/2|101|Which <b>switch</b> mode forwards frames?|Networks|Switching")});
        // Two correct options: the multiple-correct block for every option.
        QCOMPARE(pieces(page, QStringLiteral("multiple")),
                 QStringList({QStringLiteral("A1|Store and forward|0"), QStringLiteral("B2|Cut through|1"),
                              QStringLiteral("C3|Fragment free|1")}));
        // The number of correct options selects one block for the whole question, so the two kinds
        // never mix on this page.
        QVERIFY(pieces(page, QStringLiteral("single")).isEmpty());
        QCOMPARE(page.count(QStringLiteral("[options]")), 1);
        // The option stored as C (id ending in 03) shows as B.
        QCOMPARE(pieces(page, QStringLiteral("explanation")),
                 QStringList{QStringLiteral("Option B is right, not A.")});
        // The parts are the item type, the id and the stored rating, which together name the
        // annotation the rating belongs to.
        QCOMPARE(pieces(page, QStringLiteral("rating")), QStringList{QStringLiteral("qus|101|3")});

        review.navigate(QStringLiteral("n"));
        const QString second = review.getHTML();
        // 102 has one correct option, so the single-correct block is used for both options. The
        // last value, the user's answer, is 0 because a review has none.
        QCOMPARE(pieces(second, QStringLiteral("single")),
                 QStringList({QStringLiteral("A1|Yes|1|0"), QStringLiteral("B2|No|0|0")}));
        QCOMPARE(pieces(second, QStringLiteral("explanation")), QStringList{QStringLiteral("A102")});
    }

    // Question 114 holds drag-and-drop text that breaks off inside a tag. The page must still come
    // out, with its explanation.
    void interactiveQuestionThatDoesNotParse()
    {
        open();
        clsReview review;
        review.contentids = QStringLiteral("0,114");
        review.contenttype = 1;
        review.item_type = QStringLiteral("qus");
        review.setcontentarray();
        review.navigate(QStringLiteral("l"));
        const QString page = review.getHTML();
        // One empty piece means the module block was kept with nothing in it; an empty list would
        // mean the block was dropped.
        QCOMPARE(pieces(page, QStringLiteral("module")), QStringList{QString()});
        // An interactive question shows no answer options, even when its module could not be
        // built.
        QVERIFY(!page.contains(QStringLiteral("[options]")));
        QCOMPARE(pieces(page, QStringLiteral("explanation")), QStringList{QStringLiteral("Order them.")});
    }

    void notePage_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("comment");
        // The comment is the user's plain text, so "&" has to appear escaped in the page.
        QTest::newRow("note with my comment") << 1 << "1/4|201|VLANs|A VLAN splits a switch.|Networks|Switching|7"
                                              << "mine &amp; only";
        // The first chapter and objective of a note linked to several.
        QTest::newRow("shared note") << 2 << "2/4|208|Shared note|y|Networks|Switching|7" << "";
        // Neither the title "Picture only" nor the text "z" is shown for this fact type, but
        // chapter and objective are.
        QTest::newRow("fact type 5") << 3 << "3/4|209|||Storage|Disks|7" << "";
        // The stored title begins with "<!notitle>", which blanks the whole title, the word after
        // it included, and leaves the text alone.
        QTest::newRow("no title") << 4 << "4/4|210||Body|Storage|Disks|7" << "";
    }
    void notePage()
    {
        QFETCH(int, position);
        QFETCH(QString, note);
        QFETCH(QString, comment);
        open({QStringLiteral("INSERT INTO userfeedback (item_id, item_type, comment, rating) VALUES ('201', 'snt',"
                             " 'mine & only', 5)")});
        clsReview review;
        review.contentids = QStringLiteral("0,201,208,209,210");
        review.contenttype = 2;
        review.item_type = QStringLiteral("snt");
        review.setcontentarray();
        // The set has no gaps, so positions 1 to 4 open 201, 208, 209 and 210.
        review.navigate(QString::number(position));
        const QString page = review.getHTML();
        QCOMPARE(pieces(page, QStringLiteral("note")), QStringList{note});
        // Without a comment the block must be missing altogether, hence an empty list and not a
        // list with one empty string.
        QCOMPARE(pieces(page, QStringLiteral("comment")), comment.isEmpty() ? QStringList() : QStringList{comment});
        // Only 201, at position 1, has a rating; the others show 0.
        QCOMPARE(pieces(page, QStringLiteral("rating")),
                 QStringList{QStringLiteral("snt|%1|%2").arg(review.curid).arg(position == 1 ? 5 : 0)});
    }
};

QTEST_GUILESS_MAIN(tst_ReviewSet)
#include "tst_reviewset.moc"
