// The shipped data: the three schemas, the demo package NF110, the XML files and the
// help. Builds the databases from their SQL the way the build tool does and reads them
// back with the raw engine.

#include "core/buildsettings.h"
#include "core/credentials.h"
#include "platform/dao/builder.h"
#include "platform/dao/keys.h"
#include "sessions/casestudyview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <pugixml.hpp>
#include <sqlite3.h>

namespace {

// Password of the databases this class builds in its temporary folder; build() and Db::open() must
// agree on it. The databases already in place in the program and site folders are opened with the
// keys from credentials instead.
const QString kKey = QStringLiteral("shipped-data-test-key");

// QM_TEST_DATA_DIR has to be a string literal given at compile time, since it is joined to the
// slash by literal concatenation. The path may climb out of the folder, as the theme pages are
// reached through "../themes/Default/".
QString dataPath(const QString &rel)
{
    return QStringLiteral(QM_TEST_DATA_DIR "/") + rel;
}

// One keyed connection; every helper turns an engine failure into a test failure.
class Db {
public:
    // Returns true once the file was opened, keyed and read successfully. The handle belongs to
    // this object: an earlier connection is closed first, and a handle left by a failed attempt
    // stays in m_db until the next open() or the destructor closes it.
    bool open(const QString &path, const QString &key, bool readOnly = false)
    {
        close();
        const QByteArray p = path.toUtf8();
        // Neither set of flags includes SQLITE_OPEN_CREATE, so a missing file makes the open fail
        // instead of leaving a new empty database behind.
        if (sqlite3_open_v2(p.constData(), &m_db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            return false;
        const QByteArray k = key.toUtf8();
        // The key has to be set before anything touches the file's pages, so this comes between
        // the open and the first query. The size is counted in UTF-8 bytes, not in characters.
        if (sqlite3_key(m_db, k.constData(), int(k.size())) != SQLITE_OK)
            return false;
        // A wrong key only shows on the first read.
        return sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Resetting the pointer makes a second call do nothing, which open() and the destructor rely
    // on because both call this without knowing whether a connection exists.
    void close()
    {
        if (m_db)
            sqlite3_close(m_db);
        m_db = nullptr;
    }
    ~Db() { close(); }

    // Rows of a query; a null column is an invalid QVariant.
    QList<QVariantList> rows(const QString &sql, const QVariantList &args = {}, QString *error = nullptr) const
    {
        // An empty result means either no matching rows or a statement that did not compile. Pass
        // error to tell the two apart; it is written when the statement does not compile.
        QList<QVariantList> out;
        sqlite3_stmt *st = nullptr;
        const QByteArray s = sql.toUtf8();
        // The length of -1 makes the engine read up to the terminating zero. One statement is
        // compiled per call, so scripts of several statements go through exec().
        if (sqlite3_prepare_v2(m_db, s.constData(), -1, &st, nullptr) != SQLITE_OK) {
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return out;
        }
        // Parameter numbers start at 1 in SQLite while the list starts at 0, hence the i + 1
        // below.
        for (int i = 0; i < args.size(); ++i) {
            const QVariant &a = args.at(i);
            // The bound type matters because SQLite does not treat the integer 7 and the text '7'
            // as equal unless a column's affinity converts one of them. Integers stay integers,
            // and other values are bound as their text, so an invalid QVariant becomes an empty
            // string rather than NULL.
            if (a.typeId() == QMetaType::Int || a.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i + 1, a.toLongLong());
            else {
                const QByteArray t = a.toString().toUtf8();
                // SQLITE_TRANSIENT makes the engine take its own copy. The byte array dies at the
                // end of this block, before sqlite3_step reads the parameter.
                sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // SQLite stores a type with each value and not just with the column, so the type
                // is asked for every cell. Two rows of one column can therefore give different
                // QVariant types.
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL: row << QVariant(); break;
                // Read as qlonglong so that a value taken from one query can be passed back as an
                // argument of another and is bound as an integer again, as happens with question
                // ids.
                case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, c)); break;
                default:
                    row << QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))));
                }
            }
            out << row;
        }
        // Releases the statement on the one path where it exists. After a failed prepare the
        // pointer is null, so the early return above has nothing to release.
        sqlite3_finalize(st);
        return out;
    }
    // The first column of the first row. No row, a failed statement and a null column all give an
    // invalid QVariant, which toInt() turns into 0; a caller that must tell these from a real zero
    // asks isValid() first, as demoBranches() does.
    QVariant value(const QString &sql, const QVariantList &args = {}) const
    {
        const auto r = rows(sql, args);
        return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
    }
    // Runs a whole script of statements separated by semicolons, which rows() cannot do, but takes
    // no arguments. Execution stops at the first statement that fails, and what ran before it
    // stays in effect unless the script opened a transaction.
    bool exec(const QString &sql, QString *error = nullptr) const
    {
        char *err = nullptr;
        const bool ok = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) == SQLITE_OK;
        if (!ok && error)
            *error = QString::fromUtf8(err ? err : "");
        // The message was allocated by the engine and must be released with its own function.
        // After a success the pointer is still null, which sqlite3_free accepts.
        sqlite3_free(err);
        return ok;
    }
    // table_info gives one row per column with the name in its second field, hence r.at(1). A
    // table that does not exist gives no rows rather than an error, so an empty list means the
    // table is missing.
    QStringList columns(const QString &table) const
    {
        QStringList names;
        for (const auto &r : rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
            names << r.at(1).toString();
        return names;
    }

private:
    sqlite3 *m_db = nullptr;
};

// The marker by which an explanation names an option: the option's own seq tag or short
// marker, else the seq tag of the letter its id ends in.
QString optionMarker(qlonglong id, const QString &text)
{
    // The tag is returned exactly as written, because the caller looks for it literally in the
    // explanation. For an option starting with <seq no="B" /> the tag begins at 0 and its "/>" is
    // at 12, so the 14 characters of the tag come back; other quotes or blanks in the explanation
    // would not match.
    const int seq = text.indexOf(QLatin1String("<seq no="));
    if (seq >= 0) {
        const int end = text.indexOf(QLatin1String("/>"), seq);
        // A tag that is never closed gives an empty string, which demoContentIsConsistent()
        // reports as an option without a marker.
        return end < 0 ? QString() : text.mid(seq, end + 2 - seq);
    }
    const int shortForm = text.indexOf(QLatin1String("<!$"));
    // The short marker is five characters long: the three searched for and the two after them, as
    // in <!$A>.
    if (shortForm >= 0)
        return text.mid(shortForm, 5);
    // The last two digits of the id number the option from 1, and 64 is one below the code of 'A'.
    // Option 100103 ends in 03, so it gives 64 + 3 = 67, the letter C. The check "answer letter
    // from id" keeps these digits between 1 and 20, that is A to T.
    const int n = QString::number(id).right(2).toInt();
    return QStringLiteral("<seq no=\"%1\" />").arg(QChar(64 + n));
}

// Returns a set because the result is compared with the rows of question_fact, where it does not
// matter how often or in which order a text mentions a note.
QSet<int> referencedFacts(const QString &text)
{
    QSet<int> ids;
    // Three spellings lead to a note: <!#=1200, <!&=1200 and refid="1200", the last with or
    // without the quote and with blanks around the equals sign. Each of them yields 1200, and a
    // text using all three still yields one entry.
    static const QRegularExpression re(QStringLiteral("(?:<!#=|<!&=|refid\\s*=\\s*\"?)(\\d+)"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        ids.insert(it.next().captured(1).toInt());
    return ids;
}

// Files of the package folder that a content text refers to.
QStringList referencedFiles(const QString &text)
{
    QStringList files;
    // The picture pattern wants src directly after the tag name and in single quotes. The show-me
    // pattern below takes its double-quoted id from anywhere among the attributes, and [^>]* keeps
    // it from running on into the next tag.
    static const QRegularExpression img(QStringLiteral("<img src='([^']+)'"));
    static const QRegularExpression sme(QStringLiteral("<sme\\s[^>]*\\bid\\s*=\\s*\"([^\"]+)\""));
    for (const auto *re : {&img, &sme})
        for (auto it = re->globalMatch(text); it.hasNext();)
            files << it.next().captured(1);
    return files;
}

// A text without "<p>" or "<BR>" has its line feeds removed before it is shown, so a
// line feed between two words would run them together.
QString brokenLineBreak(const QString &text)
{
    // Either tag, in exactly this case, marks a text whose line feeds are kept, so nothing in it
    // can be joined. An empty result from this function means there is nothing to report.
    if (text.contains(QLatin1String("<p>")) || text.contains(QLatin1String("<BR>")))
        return {};
    // Preformatted text depends on its line feeds, so without a <p> to keep them the whole block
    // would collapse. This is reported before single breaks are looked at.
    if (text.contains(QLatin1String("<pre"), Qt::CaseInsensitive))
        return QStringLiteral("<pre> without <p>");
    // The loop leaves out the first and last character so that both neighbours of a line feed can
    // be read without a bounds check.
    for (int i = 1; i + 1 < text.size(); ++i) {
        // A feed next to a tag separates no words, and one after a carriage return still has that
        // character before it. In "one\ntwo" the feed at 3 stands between e and t, so it is
        // reported with up to 15 characters before it, for the editor to find the place.
        if (text.at(i) == QLatin1Char('\n') && text.at(i - 1) != QLatin1Char('>')
            && text.at(i - 1) != QLatin1Char('\r') && text.at(i + 1) != QLatin1Char('<'))
            return text.mid(qMax(0, i - 15), 30);
    }
    return {};
}

// The words of a text in lower case, each between blanks, so that a search
// finds whole words only: "rj45_T568B.svg" gives " rj45 t568b svg ".
QString words(const QString &text)
{
    // Tags are removed before the punctuation is replaced; otherwise tag and attribute names would
    // count as words of the text.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString plain = QString(text).remove(tags).toLower();
    for (QChar &c : plain)
        if (!c.isLetterOrNumber())
            c = u' ';
    // The blank at each end lets the first and last word match like those in the middle. A text
    // without letters or digits gives two blanks, which trim to nothing, and callers use that to
    // skip it.
    return u' ' + plain.simplified() + u' ';
}

// The src and alt of every picture of a content text.
QStringList pictureTexts(const QString &text)
{
    QStringList out;
    // The search runs in two steps: this pattern cuts out one whole tag, and the next one reads
    // attributes inside it, so that an alt outside a picture is not picked up and the order of src
    // and alt does not matter.
    static const QRegularExpression img(QStringLiteral("<img\\s[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attr(QStringLiteral("\\b(src|alt)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = img.globalMatch(text); it.hasNext();) {
        const QString tag = it.next().captured(0);
        for (auto a = attr.globalMatch(tag); a.hasNext();) {
            const auto m = a.next();
            // Group 2 holds a value in double quotes and group 3 one in single quotes. The group
            // that did not take part is empty, so joining the two gives the value in either case.
            out << m.captured(2) + m.captured(3);
        }
    }
    return out;
}

} // namespace

// Builds three databases from the SQL sources once, then checks structure, defaults, demo content,
// catalogue and help against each other and against the files in place. Qt Test calls
// initTestCase() before the other slots and runs each function once for every row of its _data
// partner. The functions share the open package connection and only read through it; those that
// write make a user database of their own, so the shared one stays empty.
class TestShippedData : public QObject {
    Q_OBJECT

private:
    // Removed with its contents when the object is destroyed. It is declared before m_pkg because
    // members are destroyed in reverse order: the connection closes its file first, and only then
    // is the folder deleted.
    QTemporaryDir m_dir;
    QString m_package, m_user, m_store;
    // The built demo package, opened in initTestCase() and kept open for the whole run. The
    // content checks query it instead of opening the file again.
    Db m_pkg;

    // Runs the given SQL files into a database at path under kKey. The order of the list matters,
    // since a file with rows needs the tables of the schema before it. The callers see just true
    // or false, so the engine's message is logged here.
    bool build(const QString &path, const QStringList &files)
    {
        QString error;
        const bool ok = dao::buildDatabaseFromFiles(path, kKey, files, &error);
        if (!ok)
            qWarning("%s: %s", qPrintable(path), qPrintable(error));
        return ok;
    }

    // A user database of its own for a test that writes rows.
    bool openFreshUserDb(Db &db, const QString &name)
    {
        // Each caller passes a file name of its own, which keeps the rows one function writes out
        // of the counts another one makes.
        const QString path = m_dir.filePath(name);
        return build(path, {dataPath(QStringLiteral("schema/userdata.sql"))}) && db.open(path, kKey);
    }

private slots:
    // Qt Test runs this before the first test and skips all the others if it fails, so they may
    // take the three paths and the open package for granted.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_user = m_dir.filePath(QStringLiteral("userdata.ovp"));
        // A keyed SQLite database in spite of its extension: it is built from a schema and opened
        // with Db like the other two.
        m_store = m_dir.filePath(QStringLiteral("quizmill.js"));
        m_package = m_dir.filePath(QStringLiteral("NF110.ovp"));
        QVERIFY(build(m_user, {dataPath(QStringLiteral("schema/userdata.sql"))}));
        QVERIFY(build(m_store, {dataPath(QStringLiteral("schema/templatestore.sql"))}));

        // The package is the schema followed by the demo rows in name order, as shipped.
        QStringList files{dataPath(QStringLiteral("schema/package.sql"))};
        const QDir demo(dataPath(QStringLiteral("demo")));
        // The order is asked for explicitly, since the order in which a file system lists its
        // entries is not the same everywhere and rows are written file by file.
        for (const QString &f : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            files << demo.filePath(f);
        // The schema alone makes one entry. A wrong folder gives an empty listing rather than an
        // error, and without this line the package would be built with no rows in it.
        QVERIFY(files.size() > 1);
        QVERIFY(build(m_package, files));
        QVERIFY(m_pkg.open(m_package, kKey));
    }

    // Lists the columns that have to exist, by table and database. The check goes one way: a
    // schema may have further columns without failing, but one that is renamed or dropped is
    // reported by name.
    void tablesAndColumns_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        // The column names arrive as one string split at single blanks. Where a list runs over
        // several literals, the earlier one ends in a blank; without it two names would merge into
        // one that no table has.
        auto row = [](const char *name, const char *file, const char *table, const char *cols) {
            QTest::newRow(name) << QString::fromLatin1(file) << QString::fromLatin1(table)
                                << QString::fromLatin1(cols).split(QLatin1Char(' '));
        };
        row("Paper", "package", "Paper",
            "id paper_code Name VersionNo paper_key Total_time pass_score min_adaptive max_adaptive "
            "pass_adaptive Time_adaptive total_ques Total_test paper_slno build_date eng_configuration");
        row("Chapter", "package", "Chapter", "Id Name seqno Paper_id");
        row("Objectives", "package", "Objectives", "Id Name seqno Chap_id");
        row("Question", "package", "Question",
            "Id Q_type testno Difficulty_level demo caseid Question Analysis Figure dummy reference dragndrop");
        row("Answer", "package", "Answer", "Id Ques_id answer correct");
        row("casestudy", "package", "casestudy", "id casetitle content casetype dummy");
        row("fact", "package", "fact", "id fact explanation fact_type noshow fact_visible");
        row("objective_fact", "package", "objective_fact", "fact_id object_id seqno");
        row("question_fact", "package", "question_fact", "ques_id fact_id");
        // Row names have to differ for a failure to be traceable, hence the prefix: both the
        // package and the user database have a table called Session, with different columns.
        row("package Session", "package", "Session", "id");
        row("Session", "user", "Session",
            "id paper_id test_type marks Total_time Time_elaps Passing_score Date total_ques");
        row("Session_ques", "user", "Session_ques", "id session_id ques_id Mark ansdetail qresult");
        row("Session_Answer", "user", "Session_Answer", "Sess_Ques_id answer_id user_ans");
        row("userfeedback", "user", "userfeedback",
            "item_id item_type rating feedbacktype feedback bookmark tags comment flashanswer flashgrade");
        row("tags", "user", "tags", "tags");
        row("user", "user", "user", "Name preferences utype");
        row("templates", "store", "templates", "filename data");
    }
    void tablesAndColumns()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        Db db;
        // Any name other than "package" and "user" falls through to the template store, so a new
        // kind of database in the rows above needs a branch here as well.
        QVERIFY(db.open(file == QLatin1String("package") ? m_package
                        : file == QLatin1String("user") ? m_user : m_store, kKey));
        const QStringList have = db.columns(table);
        // Tested apart from the columns, so that a missing table is reported as such and not as
        // the absence of its first column.
        QVERIFY2(!have.isEmpty(), qPrintable(table + QLatin1String(" is missing")));
        for (const QString &c : columns)
            QVERIFY2(have.contains(c), qPrintable(table + QLatin1Char('.') + c + QLatin1String(" is missing")));
    }

    // The queries compare text without regard to case, as the engine the packages were
    // written for did.
    void textComparesIgnoringCase()
    {
        // SQLite compares text with regard to case unless a collation says otherwise. The queries
        // here name none, so the result depends on the collation declared with the columns in the
        // schema.
        Db user;
        QVERIFY(openFreshUserDb(user, QStringLiteral("case.ovp")));
        QVERIFY(user.exec(QStringLiteral("INSERT INTO tags (tags) VALUES ('Routing')")));
        QCOMPARE(user.value(QStringLiteral("SELECT count(*) FROM tags WHERE tags = 'routing'")).toInt(), 1);
        QVERIFY(user.exec(QStringLiteral("INSERT INTO userfeedback (item_id, item_type) VALUES ('NF110', 'pkt')")));
        QCOMPARE(user.value(QStringLiteral("SELECT count(*) FROM userfeedback WHERE item_id = 'nf110' AND item_type = 'PKT'")).toInt(), 1);

        Db store;
        QVERIFY(store.open(m_store, kKey));
        // The stored name is spelled sm__commonJS, as other checks look it up, so upper case finds
        // it only through the column's collation.
        QCOMPARE(store.value(QStringLiteral("SELECT count(*) FROM templates WHERE filename = 'SM__COMMONJS'")).toInt(), 1);
        QCOMPARE(m_pkg.value(QStringLiteral("SELECT count(*) FROM Paper WHERE paper_code = 'nf110'")).toInt(), 1);
    }

    // Looks at the user database as built. This holds whatever the order of the functions, because
    // those that insert rows work on a copy from openFreshUserDb().
    void userDatabaseStartsEmpty()
    {
        Db db;
        QVERIFY(db.open(m_user, kKey));
        for (const char *t : {"Session", "Session_ques", "Session_Answer", "userfeedback", "tags", "user"})
            QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QLatin1String(t))).toInt(), 0);
    }

    // What the session and annotation writers leave to the table defaults.
    void newRowsTakeTheirDefaults()
    {
        Db db;
        QVERIFY(openFreshUserDb(db, QStringLiteral("defaults.ovp")));
        QString error;
        // The first Session row leaves out marks and Time_elaps, the second also its times and
        // score, and the Session_ques rows give nothing but their two references. What is read
        // back for the omitted columns therefore comes from the schema.
        QVERIFY2(db.exec(QStringLiteral(
                     "INSERT INTO Session (id, paper_id, test_type, Total_time, Passing_score, Date, total_ques) "
                     "VALUES (1, 110, 1, 90, 700, '2024-06-01 00:00:00', 2);"
                     "INSERT INTO Session (id, paper_id, test_type, Date) VALUES (-1, 110, 0, '2024-06-01 00:00:00');"
                     "INSERT INTO Session_ques (session_id, ques_id) VALUES (1, 1001);"
                     "INSERT INTO Session_ques (session_id, ques_id) VALUES (1, 1002);"),
                     &error), qPrintable(error));
        QCOMPARE(db.value(QStringLiteral("SELECT marks FROM Session WHERE id = 1")).toInt(), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT Time_elaps FROM Session WHERE id = 1")).toInt(), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Session WHERE id = -1")).toInt(), 1);

        const auto q = db.rows(QStringLiteral("SELECT id, qresult, Mark, ansdetail FROM Session_ques ORDER BY rowid"));
        QCOMPARE(q.size(), 2);
        // The insert gave no id, so the table assigns it. The second row must get the higher one,
        // because the ids identify the question rows in Session_Answer further down.
        QVERIFY(q.at(1).at(0).toLongLong() > q.at(0).at(0).toLongLong());
        for (const auto &r : q) {
            QCOMPARE(r.at(1).toDouble(), 0.0);
            QCOMPARE(r.at(2).toInt(), 0);
            QVERIFY(!r.at(3).isValid());
        }
        // Unanswered questions are the ones a review of wrong answers shows.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Session_ques WHERE qresult < 1")).toInt(), 2);

        // Option rows come back in the order written, which is the display order.
        const qlonglong first = q.at(0).at(0).toLongLong(), second = q.at(1).at(0).toLongLong();
        // The two questions take turns and their answer ids are out of order. Rows sorted by
        // answer id or returned by someone else's question would then give a different list from
        // the one expected below.
        const QList<QPair<qlonglong, int>> writes{{first, 100103}, {second, 100204}, {first, 100101},
                                                  {second, 100201}, {first, 100104}, {first, 100102}};
        for (const auto &w : writes)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Session_Answer (Sess_Ques_id, answer_id) VALUES (%1, %2)")
                                .arg(w.first).arg(w.second)));
        QList<int> order;
        // The query has no ORDER BY on purpose of the check: the rows must come out as 100103,
        // 100101, 100104, 100102, the order of the writes. An index or key that made the engine
        // walk the table by answer id would change that.
        for (const auto &r : db.rows(QStringLiteral("SELECT answer_id, user_ans FROM Session_Answer WHERE Sess_Ques_id = ?"),
                                     {first})) {
            order << r.at(0).toInt();
            QVERIFY(!r.at(1).isValid());
        }
        QCOMPARE(order, (QList<int>{100103, 100101, 100104, 100102}));

        // An annotation row made by any setter reads as not rated and not bookmarked.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO userfeedback (item_id, item_type, comment) VALUES ('1001', 'qus', 'x')")));
        // The row was created by setting a comment alone. Rating and bookmark must then read as 0,
        // while tags must be null and not an empty text.
        const auto f = db.rows(QStringLiteral("SELECT rating, bookmark, tags FROM userfeedback WHERE item_id = '1001'"));
        QCOMPARE(f.size(), 1);
        QCOMPARE(f.first().at(0).toInt(), 0);
        QCOMPARE(f.first().at(1).toInt(), 0);
        QVERIFY(!f.first().at(2).isValid());
    }

    // One row is expected, no more and no less, and its data column must not be null. The length
    // of the script is not looked at.
    void templateStoreHoldsCommonScript()
    {
        Db db;
        QVERIFY(db.open(m_store, kKey));
        const auto r = db.rows(QStringLiteral("SELECT data FROM templates WHERE filename = 'sm__commonJS'"));
        QCOMPARE(r.size(), 1);
        QVERIFY(r.first().first().isValid()); // a null script would read as a missing row
    }

    void paperRow()
    {
        // The values are read by position below, so p.at(6) is eng_configuration and p.at(7) the
        // id. A column added to this query belongs at its end, or the numbers have to be moved
        // along.
        const auto r = m_pkg.rows(QStringLiteral(
            "SELECT paper_code, VersionNo, paper_key, Total_time, pass_score, min_adaptive, eng_configuration, "
            "id, total_ques, Total_test FROM Paper"));
        QCOMPARE(r.size(), 1);
        const QVariantList p = r.first();
        QCOMPARE(p.at(0).toString(), QStringLiteral("NF110"));
        // The engine accepts a package revision equal to its own or one below it.
        const int revision = p.at(1).toString().right(2).toInt();
        // The revision is the last two characters of VersionNo read as a number. A version ending
        // in 12 is thus accepted by an engine of revision 12 or 13 and refused by 11 or 14.
        const int engine = buildsettings::engineRevision();
        QVERIFY2(revision == engine || revision + 1 == engine, qPrintable(p.at(1).toString()));
        QVERIFY(!p.at(2).toString().contains(QLatin1String("release"), Qt::CaseInsensitive));
        // Positions 3 to 5 are Total_time, pass_score and min_adaptive.
        for (int i : {3, 4, 5})
            QVERIFY(p.at(i).toInt() > 5); // its own values, not the defaults
        // The paper row stores counts that can also be computed. Adding or removing a demo
        // question means changing total_ques too, and a new positive test number means changing
        // Total_test.
        QCOMPARE(p.at(8).toInt(), m_pkg.value(QStringLiteral("SELECT count(*) FROM Question")).toInt());
        QCOMPARE(p.at(9).toInt(),
                 m_pkg.value(QStringLiteral("SELECT count(DISTINCT testno) FROM Question WHERE testno > 0")).toInt());
        // The table holds a single paper, so a chapter with another Paper_id would belong to
        // nothing. The id was read as an integer and is bound as one.
        QCOMPARE(m_pkg.value(QStringLiteral("SELECT count(*) FROM Chapter WHERE Paper_id <> ?"), {p.at(7)}).toInt(), 0);

        // The engine quotes bare 0, 1 and 2 followed by a blank before it parses the element.
        QString config = p.at(6).toString();
        // XML requires quoted attribute values, so the text could not be parsed as stored. For
        // example skin=1 followed by a blank becomes skin="1" and the blank. A bare value directly
        // before the closing bracket is not matched and would make the parse below fail.
        for (const char *v : {"0", "1", "2"})
            config.replace(QStringLiteral("=%1 ").arg(QLatin1String(v)), QStringLiteral("=\"%1\" ").arg(QLatin1String(v)));
        pugi::xml_document doc;
        QVERIFY(doc.load_string(config.toUtf8().constData()));
        // In pugixml a missing node or attribute is an empty handle and not an error. The loop
        // below therefore tests whether the attributes exist; one with an empty value still passes
        // it.
        const pugi::xml_node e = doc.first_child();
        for (const char *a : {"skin", "discuss", "guarantee", "adaptive", "more", "buy_url", "brand", "brand_url",
                              "brand_title", "catalog"})
            QVERIFY2(!e.attribute(a).empty(), a);
        QVERIFY(e.attribute("discuss").as_int() > 0);
        for (const char *a : {"more", "buy_url", "brand_url"}) {
            // The ending .example is reserved for examples and belongs to no real site, so a link
            // followed from the demo package leads nowhere by accident. A text that is no valid
            // address has an empty host and fails as well.
            const QUrl url(QString::fromUtf8(e.attribute(a).value()));
            QVERIFY2(url.host().endsWith(QLatin1String(".example")), a);
        }
        QVERIFY(QString::fromUtf8(e.attribute("brand").value()).size() > 3);
    }

    // The program counts the distinct test numbers and offers Test A to that
    // letter: a gap would offer an empty test and hide the last one.
    void predefinedTestsNumberedWithoutGap()
    {
        // Numbers of 0 and below are left out, since they do not stand for a lettered test.
        const int tests =
            m_pkg.value(QStringLiteral("SELECT count(DISTINCT testno) FROM Question WHERE testno > 0")).toInt();
        QVERIFY(tests > 0);
        // The count equals the highest number only if the numbers run from 1 without a gap. Tests
        // 1, 2 and 4 give a count of 3 and a maximum of 4 and fail; 1, 2 and 3 pass.
        QCOMPARE(m_pkg.value(QStringLiteral("SELECT max(testno) FROM Question")).toInt(), tests);
    }

    // Every kind of row the program tells apart is present at least once.
    void demoBranches_data()
    {
        // Each row is a query that counts, with the smallest count that passes. The thresholds are
        // lower limits, so adding content needs no change here, while removing the last example of
        // a kind fails under that kind's name.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("atLeast");
        auto row = [](const char *name, const char *sql, int n = 1) {
            QTest::newRow(name) << QString::fromLatin1(sql) << n;
        };
        row("chapters", "SELECT count(*) FROM Chapter", 4);
        // Joins the table with itself to find a pair where the lower id has the higher seqno. With
        // one such pair in the data, sorting chapters by id gives a visibly different list from
        // sorting by seqno.
        row("chapter order differs from id order",
            "SELECT count(*) FROM Chapter a, Chapter b WHERE a.Id < b.Id AND a.seqno > b.seqno");
        row("objectives", "SELECT count(*) FROM Objectives", 10);
        row("questions", "SELECT count(*) FROM Question", 55);
        row("Test A", "SELECT count(*) FROM Question WHERE testno = 1", 10);
        row("Test B", "SELECT count(*) FROM Question WHERE testno = 2", 10);
        row("final test", "SELECT count(*) FROM Question WHERE testno = -2", 5);
        row("in no test", "SELECT count(*) FROM Question WHERE testno = 0");
        row("other negative test", "SELECT count(*) FROM Question WHERE testno < 0 AND testno <> -2");
        row("no test number", "SELECT count(*) FROM Question WHERE testno IS NULL");
        row("quiz only", "SELECT count(*) FROM Question WHERE Difficulty_level = 10", 3);
        row("quiz and tests", "SELECT count(*) FROM Question WHERE Difficulty_level = 11 AND testno > 0");
        row("left out of chapter tests", "SELECT count(*) FROM Question WHERE Difficulty_level IN (12,13,14,15)");
        row("slide questions", "SELECT count(*) FROM Question WHERE Difficulty_level = 0", 3);
        row("diagnostic 1", "SELECT count(*) FROM Question WHERE demo = 1", 5);
        row("diagnostic 3", "SELECT count(*) FROM Question WHERE demo = 3");
        row("diagnostic above 3", "SELECT count(*) FROM Question WHERE demo > 3");
        row("not diagnostic", "SELECT count(*) FROM Question WHERE demo IN (0, 2)");
        row("no demo mark", "SELECT count(*) FROM Question WHERE demo IS NULL");
        // In SQLite a comparison is 1 or 0, so the sum counts the correct options of a question
        // whatever positive number stands in the column. Three options with 0, 5 and 1 count as
        // two correct ones.
        row("one correct", "SELECT count(*) FROM (SELECT Ques_id FROM Answer GROUP BY Ques_id HAVING sum(correct > 0) = 1)", 10);
        row("two correct", "SELECT count(*) FROM (SELECT Ques_id FROM Answer GROUP BY Ques_id HAVING sum(correct > 0) = 2)");
        row("three correct", "SELECT count(*) FROM (SELECT Ques_id FROM Answer GROUP BY Ques_id HAVING sum(correct > 0) = 3)");
        row("four or more correct", "SELECT count(*) FROM (SELECT Ques_id FROM Answer GROUP BY Ques_id HAVING sum(correct > 0) >= 4)");
        row("short markers", "SELECT count(*) FROM Answer WHERE answer LIKE '<!$%'");
        row("seq markers", "SELECT count(*) FROM Answer WHERE answer LIKE '%<seq no=\"%'");
        // Inside an SQL string a single quote is written twice, so this looks for the tag with its
        // letter in single quotes.
        row("seq markers in single quotes", "SELECT count(*) FROM Answer WHERE answer LIKE '%<seq no=''%'");
        row("exhibit", "SELECT count(*) FROM Question WHERE length(Figure) > 3");
        row("picture in a question", "SELECT count(*) FROM Question WHERE Question LIKE '%<img src=''%'");
        row("show-me", "SELECT count(*) FROM Question WHERE Analysis LIKE '%<sme %'");
        row("note box", "SELECT count(*) FROM Question WHERE Analysis LIKE '%<!#=%'");
        row("note inline", "SELECT count(*) FROM Question WHERE Question || Analysis LIKE '%<!&=%'");
        row("note tag for the slides", "SELECT count(*) FROM Question WHERE Analysis LIKE '%<snt refid=\"%\" style=\"inline\"%'", 3);
        row("case study 0", "SELECT count(*) FROM casestudy c JOIN Question q ON q.caseid = c.id WHERE c.casetype = 0");
        row("case study 84", "SELECT count(*) FROM casestudy c JOIN Question q ON q.caseid = c.id WHERE c.casetype = 84");
        row("case study null", "SELECT count(*) FROM casestudy c JOIN Question q ON q.caseid = c.id WHERE c.casetype IS NULL");
        // A null casetype does not pass NOT IN, because the comparison is neither true nor false.
        // Such case studies are counted by the row above and not here.
        row("scenario without heading",
            "SELECT count(*) FROM casestudy c JOIN Question q ON q.caseid = c.id WHERE c.casetype NOT IN (0, 84) AND c.casetype <= 90");
        row("shared exhibit", "SELECT count(*) FROM casestudy c JOIN Question q ON q.caseid = c.id WHERE c.casetype > 90");
        row("tabs", "SELECT count(*) FROM casestudy WHERE content LIKE '%<tab=%' AND content LIKE '%<rb=%'");
        row("tagged tabs", "SELECT count(*) FROM casestudy WHERE content LIKE '%<ov:cstab%' AND content LIKE '%<ov:csrb%'");
        // char(13) is a carriage return, which cannot be typed into the pattern itself.
        row("plain line breaks", "SELECT count(*) FROM casestudy WHERE content LIKE '%' || char(13) || '%' AND content NOT LIKE '%<p>%'");
        row("hidden how-to", "SELECT count(*) FROM fact WHERE fact_type = '7' AND noshow = -1");
        row("untitled note", "SELECT count(*) FROM fact WHERE fact LIKE '%<!NOTITLE>%'");
        row("note under two objectives", "SELECT count(*) FROM (SELECT fact_id FROM objective_fact GROUP BY fact_id HAVING count(*) > 1)");
        row("resource credit", "SELECT count(*) FROM fact WHERE explanation LIKE '%<iref source=%'");
        // Each underscore in a LIKE pattern stands for exactly one character, so the objective id
        // must be three characters long.
        row("guide objective tags", "SELECT count(*) FROM fact WHERE fact_type = '15' AND explanation LIKE '%<obj id=\"___\">%'");
        row("guide inline question", "SELECT count(*) FROM fact WHERE explanation LIKE '%<ques id=%style=\"inline\">%'");
        // Interactive questions of each kind, in the current and the older forms, in the tests.
        row("fill in the blank", "SELECT count(*) FROM Question WHERE testno > 0 AND dragndrop LIKE '<SMXML type=\"9\"%'");
        // These patterns have no leading percent sign, so the module text must begin with the tag;
        // a blank or a line break before it would leave the question uncounted. All of them ask
        // for testno > 0, so an interactive question outside the lettered tests does not satisfy
        // them.
        row("fill in the blank, old form", "SELECT count(*) FROM Question WHERE testno > 0 AND dragndrop LIKE '<Question type=\"9\"%'");
        row("drag and drop", "SELECT count(*) FROM Question WHERE testno > 0 AND dragndrop LIKE '<SMXML type=\"1\"%'");
        row("drag and drop, old form", "SELECT count(*) FROM Question WHERE testno > 0 AND dragndrop LIKE '<Type=1>%<Key=%'");
        row("choose, order counts", "SELECT count(*) FROM Question WHERE testno > 0 AND dragndrop LIKE '<SMXML type=\"6\"%allowsort=\"1\"%'");
        row("choose, order free", "SELECT count(*) FROM Question WHERE testno > 0 AND dragndrop LIKE '<SMXML type=\"6\"%allowsort=\"0\"%'");
        row("choose, old form", "SELECT count(*) FROM Question WHERE testno > 0 AND dragndrop LIKE '<Question type=\"6\"%ListType=%'");
        row("choose, old type 5", "SELECT count(*) FROM Question WHERE testno > 0 AND dragndrop LIKE '<Type=5>%name=%'");
        // DISTINCT is needed because the join gives a note once for each objective it hangs under.
        // fact_type is cast as it is stored as text. whatsNewMatchesThePackage() compares the
        // catalogue's totalStudyNotes with the same count.
        row("study notes counted", "SELECT count(DISTINCT f.id) FROM fact f JOIN objective_fact o ON f.id = o.fact_id "
            "WHERE CAST(f.fact_type AS INTEGER) IN (1,2,3,7,8,9,27)", 10);
    }
    void demoBranches()
    {
        QFETCH(QString, sql);
        QFETCH(int, atLeast);
        // A query that fails gives an invalid value, which would otherwise be reported as a count
        // of 0. Checking it first shows the SQL at fault instead.
        const QVariant n = m_pkg.value(sql);
        QVERIFY2(n.isValid(), qPrintable(sql));
        QVERIFY2(n.toInt() >= atLeast, qPrintable(QStringLiteral("%1 < %2").arg(n.toInt()).arg(atLeast)));
    }

    void everyFactTypeIsPresent()
    {
        // The number is passed as text to match the stored form of fact_type. Types 4, 5 and 6 are
        // required here like the others, but are exempt from the rule below that a note hangs
        // under an objective.
        for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 27, 45, 46, 47}) {
            const int n = m_pkg.value(QStringLiteral("SELECT count(*) FROM fact WHERE fact_type = ?"),
                                      {QString::number(t)}).toInt();
            QVERIFY2(n > 0, qPrintable(QStringLiteral("fact type %1").arg(t)));
        }
        // Kinds the lists and guide read must hang under an objective to be seen.
        QCOMPARE(m_pkg.value(QStringLiteral(
                     "SELECT count(*) FROM fact WHERE CAST(fact_type AS INTEGER) NOT IN (4, 5, 6) "
                     "AND id NOT IN (SELECT fact_id FROM objective_fact)")).toInt(), 0);
        // The notes list reads codes below 1000 as row numbers.
        QCOMPARE(m_pkg.value(QStringLiteral("SELECT count(*) FROM fact WHERE id < 1000")).toInt(), 0);
    }

    // The queries are turned round compared with demoBranches_data(): each counts the rows that
    // break a rule, so 0 is the expected result for every one.
    void demoReferencesResolve_data()
    {
        QTest::addColumn<QString>("sql");
        auto row = [](const char *name, const char *sql) { QTest::newRow(name) << QString::fromLatin1(sql); };
        row("objective of a chapter", "SELECT count(*) FROM Objectives WHERE Chap_id NOT IN (SELECT Id FROM Chapter)");
        row("question of an objective", "SELECT count(*) FROM Question WHERE Q_type NOT IN (SELECT Id FROM Objectives)");
        row("objective with questions", "SELECT count(*) FROM Objectives WHERE Id NOT IN (SELECT Q_type FROM Question)");
        row("answer of a question", "SELECT count(*) FROM Answer WHERE Ques_id NOT IN (SELECT Id FROM Question)");
        // Questions fall into two groups by the dragndrop column: empty text means options to
        // choose from, of which there must be at least two, and anything else means a module
        // question.
        row("question with options", "SELECT count(*) FROM Question WHERE dragndrop = '' AND "
                                     "(SELECT count(*) FROM Answer WHERE Ques_id = Question.Id) < 2");
        // A module question's one answer row holds its marks.
        row("module question with its marks", "SELECT count(*) FROM Question WHERE dragndrop <> '' AND "
                                              "((SELECT count(*) FROM Answer WHERE Ques_id = Question.Id) <> 1 OR "
                                              "(SELECT min(correct) FROM Answer WHERE Ques_id = Question.Id) < 1)");
        // Division of integers drops the remainder, so answer 100103 splits into question 1001 and
        // option 3. optionMarker() derives the letter from the same two digits, and a question
        // cannot have more than 20 options under this scheme.
        row("answer letter from id", "SELECT count(*) FROM Answer WHERE Id / 100 <> Ques_id OR Id % 100 NOT BETWEEN 1 AND 20");
        row("case study of a question", "SELECT count(*) FROM Question WHERE caseid > 0 AND caseid NOT IN (SELECT id FROM casestudy)");
        row("objective_fact", "SELECT count(*) FROM objective_fact WHERE fact_id NOT IN (SELECT id FROM fact) "
                              "OR object_id NOT IN (SELECT Id FROM Objectives)");
        row("question_fact", "SELECT count(*) FROM question_fact WHERE fact_id NOT IN (SELECT id FROM fact) "
                             "OR ques_id NOT IN (SELECT Id FROM Question)");
        // Null is neither equal nor unequal to an empty text, so a question with a null here would
        // be passed over by both of the rules above that go by this column.
        row("module column never null", "SELECT count(*) FROM Question WHERE dragndrop IS NULL");
        // Casting to a number and back must give the same text. A type stored as '07' would come
        // back as '7' and be counted, since queries that compare with '7' would miss it.
        row("fact type is a number", "SELECT count(*) FROM fact WHERE CAST(CAST(fact_type AS INTEGER) AS TEXT) <> fact_type");
    }
    void demoReferencesResolve()
    {
        QFETCH(QString, sql);
        QCOMPARE(m_pkg.value(sql).toInt(), 0);
    }

    // The checks a content editor runs: explanation markers, answer instructions, quiz
    // rules, note links and the files the texts name.
    void demoContentIsConsistent()
    {
        // Faults are gathered over the whole package and reported together at the end, so one run
        // shows an editor everything there is to correct.
        const QString folder = dataPath(QStringLiteral("demo/files/"));
        QStringList faults;
        // Figure and caseid may be null. They are read as an empty text and 0, which the checks
        // below take to mean no exhibit and no case study.
        const auto questions = m_pkg.rows(QStringLiteral(
            "SELECT Id, Question, Analysis, Difficulty_level, ifnull(Figure, ''), ifnull(caseid, 0), dragndrop FROM Question"));
        for (const auto &q : questions) {
            const qlonglong id = q.at(0).toLongLong();
            const QString text = q.at(1).toString(), analysis = q.at(2).toString();
            const int level = q.at(3).toInt();
            const QString where = QString::number(id) + QLatin1String(": ");
            const QString firstLine = analysis.left(analysis.indexOf(QLatin1Char('\r')));
            int correct = 0, position = 0, correctInFirstFour = 0;
            // A module question has no options to check: its one answer row holds its marks.
            const bool module = !q.at(6).toString().isEmpty();
            // Sorting by Id puts the options in the order of their letters, which the count of the
            // first four below depends on.
            for (const auto &a : m_pkg.rows(QStringLiteral("SELECT Id, answer, correct FROM Answer WHERE Ques_id = ? ORDER BY Id"),
                                            {id})) {
                if (module)
                    break;
                ++position;
                const bool isCorrect = a.at(2).toInt() > 0;
                correct += isCorrect;
                correctInFirstFour += isCorrect && position <= 4;
                // The first line of the explanation names exactly the correct options.
                const QString marker = optionMarker(a.at(0).toLongLong(), a.at(1).toString());
                // The comparison catches both directions: a correct option the first line leaves
                // out and a wrong one it names. An explanation without a carriage return counts as
                // one line as a whole, since left() with -1 returns the full text.
                if (marker.isEmpty())
                    faults << where + QLatin1String("no marker for option ") + QString::number(a.at(0).toLongLong());
                else if (firstLine.contains(marker) != isCorrect)
                    faults << where + QLatin1String("first explanation line and ") + marker + QLatin1String(" disagree");
            }
            // If every option is correct the two counts are equal. A question without any options
            // is caught too, as both are then 0.
            if (!module && (correct == 0 || correct == position))
                faults << where + QLatin1String("no wrong or no right option");
            // Looks for the digits anywhere in the question text, so a longer number that contains
            // them would count as the code too.
            auto has = [&](int n) { return text.contains(QString::number(n)); };
            // Codes that ask for a number of answers. A question with two correct options may
            // carry 1436, 1437, 1440 or 1441, one with three 1438 to 1441, and one with four or
            // more just 1440 or 1441.
            const bool two = has(1436) || has(1437), three = has(1438) || has(1439), many = has(1440) || has(1441);
            // The conditions also forbid codes that do not fit. With one correct option none of
            // the six may appear, and a question with three that holds 1438 still fails if 1436 is
            // in its text as well.
            const bool instructionOk = correct == 1   ? !two && !three && !many
                                       : correct == 2 ? (two || many) && !three
                                       : correct == 3 ? (three || many) && !two
                                                      : many && !two && !three;
            if (!instructionOk && !module)
                faults << where + QLatin1String("instruction does not fit ") + QString::number(correct) + QLatin1String(" correct");
            // Twenty characters or fewer is too short. Levels of 10 and above are exempt from this
            // rule.
            if (level < 10 && analysis.size() <= 20)
                faults << where + QLatin1String("explanation too short");
            // The options of a module question are not counted, so correct stays 0 for it and such
            // a question cannot have a level of 10 or above. For the others, a right option in
            // fifth place fails even if it is the one correct option.
            if (level >= 10 && (correct != 1 || correctInFirstFour != 1))
                faults << where + QLatin1String("quiz needs one correct option among the first four");
            if (!q.at(4).toString().isEmpty() && !has(1355))
                faults << where + QLatin1String("exhibit without its instruction");
            // 1355 is also the code an exhibit needs, so a question with both an exhibit and a
            // case study can satisfy the two rules with this one code.
            if (q.at(5).toInt() > 0 && !has(1351) && !has(1359) && !has(1355))
                faults << where + QLatin1String("case study without its instruction");

            QSet<int> links;
            for (const auto &l : m_pkg.rows(QStringLiteral("SELECT fact_id FROM question_fact WHERE ques_id = ?"), {id}))
                links.insert(l.first().toInt());
            // The sets must be equal, which covers a row in question_fact that no text mentions as
            // well as a note mentioned without a row. A new note reference in a question or
            // explanation thus needs its row in the table.
            if (links != referencedFacts(text + analysis))
                faults << where + QLatin1String("question_fact does not match the note references");

            // Figure holds a bare file name and not a tag, so it is added to the names found in
            // the texts by hand.
            QStringList files = referencedFiles(text + analysis);
            if (!q.at(4).toString().isEmpty())
                files << q.at(4).toString();
            for (const QString &f : files)
                if (!QFile::exists(folder + f))
                    faults << where + QLatin1String("missing file ") + f;
        }

        // Puts the texts of all tables into one list. The first column names the kind and id of
        // each text, and the faults below begin with it.
        const QString all = QStringLiteral(
            "SELECT 'question ' || Id, Question FROM Question UNION ALL SELECT 'explanation ' || Id, Analysis FROM Question "
            "UNION ALL SELECT 'option ' || Id, answer FROM Answer UNION ALL SELECT 'note ' || id, explanation FROM fact "
            "UNION ALL SELECT 'case study ' || id, content FROM casestudy");
        // The ids are read once into a set, so that each reference below is a lookup and not a
        // query.
        const auto facts = m_pkg.rows(QStringLiteral("SELECT id FROM fact"));
        QSet<int> factIds;
        for (const auto &f : facts)
            factIds.insert(f.first().toInt());
        for (const auto &r : m_pkg.rows(all)) {
            const QString where = r.at(0).toString() + QLatin1String(": ");
            const QString text = r.at(1).toString();
            for (const QString &f : referencedFiles(text))
                if (!QFile::exists(folder + f))
                    faults << where + QLatin1String("missing file ") + f;
            // The note tables are checked by demoReferencesResolve(); this covers numbers written
            // inside texts, including those in options, notes and case studies, for which
            // question_fact has no row.
            for (int ref : referencedFacts(text))
                if (!factIds.contains(ref))
                    faults << where + QLatin1String("unknown note ") + QString::number(ref);
            const QString broken = brokenLineBreak(text);
            if (!broken.isEmpty())
                faults << where + QLatin1String("line break would join words: ") + broken;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // What a question shows of its pictures before it is answered (their file
    // names and their text alternatives) names none of its correct options, and
    // every picture has words for those who cannot see it.
    void demoPicturesTellNoAnswer()
    {
        const QString folder = dataPath(QStringLiteral("demo/files/"));
        QStringList faults;
        static const QRegularExpression img(QStringLiteral("<img\\s[^>]*>"), QRegularExpression::CaseInsensitiveOption);
        // Asks for a double-quoted alt with at least one letter, digit or underscore in it, so
        // alt="" and an alt made of blanks or dashes are reported.
        static const QRegularExpression alt(QStringLiteral("\\balt\\s*=\\s*\"[^\"]*\\w"),
                                            QRegularExpression::CaseInsensitiveOption);
        const QString all = QStringLiteral("SELECT 'question ' || Id, Question FROM Question UNION ALL SELECT "
                                           "'explanation ' || Id, Analysis FROM Question "
                                           "UNION ALL SELECT 'option ' || Id, answer FROM Answer UNION ALL SELECT "
                                           "'note ' || id, explanation FROM fact "
                                           "UNION ALL SELECT 'case study ' || id, content FROM casestudy");
        for (const auto &r : m_pkg.rows(all))
            for (auto it = img.globalMatch(r.at(1).toString()); it.hasNext();) {
                const QString tag = it.next().captured(0);
                if (!alt.match(tag).hasMatch())
                    faults << r.at(0).toString() + QLatin1String(": picture without words: ") + tag;
            }

        // The outer join keeps questions without a case study, whose content then reads as an
        // empty text. Module questions are left out because their one answer row holds marks and
        // not an answer to give away.
        const auto questions = m_pkg.rows(
            QStringLiteral("SELECT q.Id, q.Question, ifnull(q.Figure, ''), ifnull(c.content, '') FROM Question q "
                           "LEFT JOIN casestudy c ON c.id = q.caseid WHERE q.dragndrop = ''"));
        for (const auto &q : questions) {
            const QString where = q.at(0).toString() + QLatin1String(": ");
            QStringList shown = pictureTexts(q.at(1).toString()) + pictureTexts(q.at(3).toString());
            const QString figure = q.at(2).toString();
            // A Figure counts as an exhibit from four characters on, the same limit the "exhibit"
            // row of demoBranches_data() uses.
            if (figure.size() > 3) {
                const QString description = casestudy::pictureDescription(folder + figure);
                if (description.isEmpty())
                    faults << where + QLatin1String("exhibit without words: ") + figure;
                shown << figure << description;
            }
            // All names and descriptions go through words() as one text, as does each answer, so
            // the comparison ignores case and punctuation. With "rj45_T568B.svg" shown, the answer
            // "T568B" is found as " t568b ", while "568" is not, as it is no whole word there.
            const QString seen = words(shown.join(u' '));
            for (const auto &a :
                 m_pkg.rows(QStringLiteral("SELECT answer FROM Answer WHERE Ques_id = ? AND correct > 0"), {q.at(0)})) {
                const QString answer = words(a.first().toString());
                // Answers of a single character are passed over, since a lone digit or letter
                // would turn up in file names by chance.
                if (answer.trimmed().size() > 1 && seen.contains(answer))
                    faults << where + QLatin1String("a picture tells the answer ") + answer.trimmed();
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The catalogue the program ships lists the packages there are, the
    // site's and the demo as shipped, each at its own version: none that
    // the site does not offer.
    void catalogueListsThePackagesThereAre()
    {
        pugi::xml_document doc;
        QVERIFY(doc.load_file(QStringLiteral(QM_PROGRAM_DIR "/whatsnew.xml").toUtf8().constData()));
        const QDir site(QStringLiteral(QM_SITE_PACKAGES_DIR));
        // Each subfolder of the site's package folder stands for one package and is named after
        // its code. The minimum below fails the run when the path is wrong, as a missing folder
        // lists nothing.
        QStringList offered = site.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QVERIFY(offered.size() >= 5);
        QStringList listed;
        for (const pugi::xml_node entry : doc.child("Information").child("Drillpacks").children("Drillpack")) {
            const QString code = QString::fromUtf8(entry.attribute("Code").value());
            listed << code;
            QVERIFY2(offered.contains(code), qPrintable(code + QStringLiteral(" is not offered by the site")));
            // The demo is looked up beside the program and the other packages in the site's
            // folder. The two places also differ in how the files are keyed: the raw key for the
            // first, the password itself for the others.
            const bool demo = code == QLatin1String(QM_DEMO_CODE);
            const QString file = demo ? QStringLiteral(QM_PROGRAM_DIR "/../" QM_DEMO_CODE "/" QM_DEMO_CODE ".ovp")
                                      : site.filePath(code + u'/' + code + QStringLiteral(".ovp"));
            Db db;
            // Opened for reading, as these are the files in place and not copies made for this
            // run.
            QVERIFY2(demo ? db.open(file, QString::fromLatin1(dao::rawKeyText(credentials::databaseRawKey())), true)
                          : db.open(file, credentials::databasePassword(), true),
                     qPrintable(file));
            QCOMPARE(QString::fromUtf8(entry.attribute("version").value()),
                     db.value(QStringLiteral("SELECT VersionNo FROM Paper")).toString());
            QCOMPARE(QString::fromUtf8(entry.attribute("Status").value()), QStringLiteral("Available"));
        }
        // The folder names came sorted by name, so the codes must be sorted before the lists can
        // be compared. The comparison also finds a code listed twice and a package of the site
        // that the catalogue leaves out.
        listed.sort();
        QCOMPARE(listed, offered);
    }

    // The user's notes, tags, marks and answers are kept by item id alone,
    // so every package the site offers beside the demo (which it offers in a
    // later version, ids and all) gives its items ids no other package uses.
    void sitePackagesKeepIdsOfTheirOwn_data()
    {
        // Each kind of item is a row of its own, because ids are compared within a kind: a note
        // and a question may share a number.
        QTest::addColumn<QString>("ids");
        QTest::newRow("questions") << "SELECT Id FROM Question";
        QTest::newRow("notes") << "SELECT id FROM fact";
        QTest::newRow("case studies") << "SELECT id FROM casestudy";
        QTest::newRow("answer options") << "SELECT Id FROM Answer";
    }
    void sitePackagesKeepIdsOfTheirOwn()
    {
        QFETCH(QString, ids);
        // Runs the current row's query on one database and gathers the ids in a set, ready to be
        // intersected with those of another package.
        const auto idsOf = [&ids](const Db &db) {
            QSet<qlonglong> found;
            for (const QVariantList &row : db.rows(ids))
                found.insert(row.value(0).toLongLong());
            return found;
        };
        // The demo's ids come from the package built in initTestCase(), so the demo's file among
        // the site's is skipped in the loop.
        QMap<QString, QSet<qlonglong>> packages{{QStringLiteral(QM_DEMO_CODE), idsOf(m_pkg)}};
        const QDir site(dataPath(QStringLiteral("site")));
        for (const QString &file : site.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            const QString code = QFileInfo(file).completeBaseName();
            if (code == QLatin1String(QM_DEMO_CODE))
                continue;
            // The prefix keeps these files apart from the ones initTestCase() placed in the same
            // folder.
            const QString path = m_dir.filePath(QStringLiteral("site-") + code + QStringLiteral(".ovp"));
            QVERIFY(build(path, {dataPath(QStringLiteral("schema/package.sql")), site.filePath(file)}));
            Db db;
            QVERIFY(db.open(path, kKey, true));
            packages.insert(code, idsOf(db));
        }
        QVERIFY(packages.size() >= 5);
        QStringList shared;
        // The inner loop starts after the outer position, so each pair is compared once and no
        // package with itself. Five packages make ten pairs.
        for (auto a = packages.cbegin(); a != packages.cend(); ++a) {
            for (auto b = std::next(a); b != packages.cend(); ++b) {
                // intersect() changes the set it is called on, so it works on a copy; the entry in
                // the map is needed whole for the next pairs. The ids are sorted afterwards
                // because a set has no order and the message names the lowest one.
                QList<qlonglong> both = QSet<qlonglong>(a.value()).intersect(b.value()).values();
                std::sort(both.begin(), both.end());
                if (!both.isEmpty())
                    shared << QStringLiteral("%1 and %2 share %3 ids, from %4")
                                  .arg(a.key(), b.key())
                                  .arg(both.size())
                                  .arg(both.first());
            }
        }
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral("; "))));
    }

    void whatsNewMatchesThePackage()
    {
        pugi::xml_document doc;
        QVERIFY(doc.load_file(QStringLiteral(QM_PROGRAM_DIR "/whatsnew.xml").toUtf8().constData()));
        const pugi::xml_node info = doc.child("Information");
        QVERIFY(info);
        const pugi::xml_node pack = info.child("Drillpacks").find_child_by_attribute("Drillpack", "Code", "NF110");
        QVERIFY(pack);
        QVERIFY(!QString::fromUtf8(pack.attribute("Vendor").value()).isEmpty());
        QCOMPARE(QString::fromUtf8(pack.attribute("TestCode").value()), QStringLiteral("NF-110"));
        QCOMPARE(QString::fromUtf8(pack.attribute("version").value()),
                 m_pkg.value(QStringLiteral("SELECT VersionNo FROM Paper")).toString());

        // The catalogue shows the counts the program computes when it opens the package.
        const QList<QPair<const char *, const char *>> counts{
            {"TotalQuestions", "SELECT count(*) FROM Question"},
            {"TotalTests", "SELECT count(DISTINCT testno) FROM Question WHERE testno > 0"},
            {"TotalFinalTestQustions", "SELECT count(*) FROM Question WHERE testno = -2"},
            {"totalQuiz", "SELECT count(*) FROM Question WHERE Difficulty_level IN (10, 11)"},
            {"totalStudyNotes", "SELECT count(DISTINCT f.id) FROM fact f JOIN objective_fact o ON f.id = o.fact_id "
                                "WHERE CAST(f.fact_type AS INTEGER) IN (1,2,3,7,8,9,27)"}};
        // A missing attribute reads as -1, which no count can equal, so it fails here instead of
        // passing for a package that has 0 of something.
        for (const auto &c : counts)
            QVERIFY2(pack.attribute(c.first).as_int(-1) == m_pkg.value(QString::fromLatin1(c.second)).toInt(), c.first);

        // The package names its collection and the collection lists its packages. Both directions
        // are checked: this finds the collection by the package's entry, and the next check looks
        // for the package in its list.
        const pugi::xml_node coll = info.child("Collections").find_child_by_attribute(
            "Collection", "Code", pack.attribute("InCollection").value());
        QVERIFY(coll);
        // The list is split at the bars before the search, so NF110 must be an entry of its own
        // and not just part of a longer code.
        QVERIFY(QString::fromUtf8(coll.attribute("DrillpackIncludes").value()).split(QLatin1Char('|')).contains(QStringLiteral("NF110")));

        // Readers address news children by position over the whole group.
        for (const char *group : {"NewsGroup", "Announcements"}) {
            // A missing group gives an empty handle without children, so the check on the first
            // child covers both an absent and an empty group.
            const pugi::xml_node g = info.child(group);
            QVERIFY2(g.first_child(), group);
            for (const pugi::xml_node item : g.children()) {
                QVERIFY(!QString::fromUtf8(item.attribute("EndsOn").value()).isEmpty());
                for (const char *child : {"title", "details", "link"}) {
                    int n = 0;
                    // Exactly one of each is needed because positions run on from item to item. If
                    // the first of three items had no link, position 1 would give the link of the
                    // second, and each later one would be off by one as well.
                    for (auto c = item.child(child); c; c = c.next_sibling(child))
                        ++n;
                    QVERIFY2(n == 1, child);
                }
            }
        }
        const QString download = QString::fromUtf8(
            info.child("URLS").find_child_by_attribute("URL", "Code", "download").text().get()).trimmed();
        QVERIFY(QUrl(download).host().endsWith(QLatin1String(".example")));
        QVERIFY(QString::fromUtf8(info.child("MetaData").find_child_by_attribute("Data", "Code", "Quizmill")
                                      .attribute("VersionNo").value()).size() > 3);

        // Every resource a note cites has a credit line.
        static const QRegularExpression iref(QStringLiteral("<iref source=\"([^\"]+)\""));
        for (const auto &r : m_pkg.rows(QStringLiteral("SELECT explanation FROM fact WHERE explanation LIKE '%<iref%'"))) {
            const QString id = iref.match(r.first().toString()).captured(1);
            // The ID has to equal the source in the note to the letter. An unknown ID gives an
            // empty handle, and the check below then fails with the name of the resource.
            const pugi::xml_node res = info.child("Resources").find_child_by_attribute("resource", "ID", id.toUtf8().constData());
            QVERIFY2(res && QString::fromUtf8(res.first_child().text().get()).trimmed().size() > 3, qPrintable(id));
        }
    }

    // Tips must have text, and their number must lie between 15 and 20, both included. Of the vote
    // file only well-formed XML with a root element is asked.
    void tipsAndVote()
    {
        pugi::xml_document tips;
        QVERIFY(tips.load_file(dataPath(QStringLiteral("tips.xml")).toUtf8().constData()));
        int n = 0;
        for (const pugi::xml_node tip : tips.child("tips").children("tip")) {
            QVERIFY(!QString::fromUtf8(tip.text().get()).trimmed().isEmpty());
            ++n;
        }
        QVERIFY(n >= 15 && n <= 20);

        pugi::xml_document vote;
        QVERIFY(vote.load_file(dataPath(QStringLiteral("vote.xml")).toUtf8().constData()));
        QVERIFY(vote.document_element());
    }

    void helpLinksResolve()
    {
        const QDir help(dataPath(QStringLiteral("help")));
        QVERIFY(help.exists(QStringLiteral("help.html")));
        // A target with a # or a colon does not match, which leaves out jumps within pages and
        // addresses with a scheme. What remains is a file name relative to the help folder:
        // "tests.htm" is checked, "tests.htm#end" is not.
        static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#:]+)\""));
        for (const QString &page : help.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files)) {
            QFile f(help.filePath(page));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(help.exists(target), qPrintable(page + QLatin1String(" -> ") + target));
            }
        }
    }

    // The help says what the program does: how an ended test is scored and
    // which package a start opens.
    void helpSaysWhatTheProgramDoes_data()
    {
        // The patterns are written in lower case and with single blanks, because the page text is
        // brought into that form before the search. Rewording a help page means changing its
        // pattern here.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("said"); // a pattern within one sentence of the page's text
        QTest::newRow("ended early: the questions not reached are left out")
            << "tests.htm" << "end a test yourself[^.]*scored on the questions you were shown: the questions you had "
                              "not reached are taken out of the test";
        QTest::newRow("ended early: a question shown and left counts as wrong")
            << "tests.htm" << "a question you were shown and left unanswered counts as wrong";
        QTest::newRow("ended after the item review: all count")
            << "tests.htm" << "the item review lists every question[^.]*all of them count";
        QTest::newRow("time over: the questions not reached count as wrong")
            << "tests.htm" << "time of a test runs out[^.]*questions you did not reach count as wrong[^.]*only the "
                              "fixed-time test leaves them out";
        QTest::newRow("the package used last opens again, from its file")
            << "getting_started.htm" << "opens the drillpack you used last, from the file you opened it from";
        // Where [^.]* stops at the end of a sentence, .*? may pass over a full stop, such as one
        // in a file name standing between the two parts.
        QTest::newRow("a file or a code given at start")
            << "getting_started.htm" << "started with the name of a drillpack file .*?or the code of an installed "
                                        "drillpack, it opens that one";
        QTest::newRow("the profile is asked for at each start until saved")
            << "getting_started.htm" << "until you have saved a profile, quizmill asks for your name and e-mail "
                                        "address each time it starts";
        QTest::newRow("esc in a test opens the item review")
            << "keyboard.htm" << "in a test, esc opens the item review";
        QTest::newRow("esc on the start page asks to exit")
            << "keyboard.htm" << "esc[^.]*on the start page it asks whether to exit quizmill";
        QTest::newRow("ctrl+f4 in a test: end test") << "keyboard.htm" << "ctrl\\+f4[^.]*during a test, end test, "
                                                                          "which opens the item review";
        QTest::newRow("ctrl+f4 is off on the start page and in review")
            << "keyboard.htm" << "not available on the start page or while you review a test";
        QTest::newRow("a discussion entry not sent is kept while the program runs, not after")
            << "discussion.htm" << "could not be sent[^.]*is kept while quizmill runs.*?it is not kept when you close "
                                   "quizmill";
        // The blank is optional because removing the tags puts nothing in their place, so the key
        // and its description may end up directly next to each other.
        QTest::newRow("f1: the help") << "keyboard.htm" << "f1 ?help contents";
        QTest::newRow("ctrl+p: print") << "keyboard.htm" << "ctrl\\+p ?print the page shown";
    }
    void helpSaysWhatTheProgramDoes()
    {
        QFETCH(QString, page);
        QFETCH(QString, said);
        QFile f(dataPath(QStringLiteral("help/") + page));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The page's text as read: no markup, blanks collapsed, one case.
        QString text = QString::fromUtf8(f.readAll());
        // Markup goes first and blanks are collapsed afterwards, so a phrase broken over lines or
        // holding a bold word still reads as one run of text.
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        text = text.simplified().toLower();
        QVERIFY2(QRegularExpression(said).match(text).hasMatch(), qPrintable(page + QLatin1String(": ") + said));
    }

    // The help calls a thing of a screen by the name that screen gives it:
    // the name is read from the screen's page.
    void helpNamesWhatTheScreenShows_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("screen"); // a page of the theme
        QTest::addColumn<QString>("name");   // a pattern whose first group is the screen's name of the thing
        QTest::newRow("the question's bookmark box")
            << "tests.htm" << "questions.html" << "id=\"bookmark\"[^>]*>\\s*([^<]+?)\\s*</label>";
        // The part (?:(?!</li>).)*? moves on one character at a time and stops at the end of the
        // list item. The name and the command of type -5 therefore belong to the same entry, and
        // not to a name further up the page.
        QTest::newRow("the fixed-time test on the start page")
            << "tests.htm" << "index.html"
            << "<span class=\"name\">([^<]+)<small>(?:(?!</li>).)*?func=\"starttest\" Type=\"-5\"";
    }
    void helpNamesWhatTheScreenShows()
    {
        QFETCH(QString, page);
        QFETCH(QString, screen);
        QFETCH(QString, name);
        QFile theme(dataPath(QStringLiteral("../themes/Default/") + screen));
        QVERIFY(theme.open(QIODevice::ReadOnly));
        // The dot must match line breaks too, since an entry of the page may run over several
        // lines.
        const QRegularExpressionMatch shown = QRegularExpression(name, QRegularExpression::DotMatchesEverythingOption)
                                                  .match(QString::fromUtf8(theme.readAll()));
        QVERIFY2(shown.hasMatch(), qPrintable(screen + QLatin1String(": ") + name));
        QFile f(dataPath(QStringLiteral("help/") + page));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        // Unlike the search in helpSaysWhatTheProgramDoes(), this one keeps the case, so the help
        // has to write the name with the same capitals as the screen. Blanks are collapsed on both
        // sides.
        QVERIFY2(text.simplified().contains(shown.captured(1).simplified()),
                 qPrintable(page + QLatin1String(" does not name ") + shown.captured(1)));
    }

    // The build put every file where the program looks for it, under the raw
    // key of the real password that the program holds.
    void shippedFilesAreInPlace()
    {
        const QDir program(QStringLiteral(QM_PROGRAM_DIR));
        const QString packageDir = program.absoluteFilePath(QStringLiteral("../NF110/"));
        const QByteArray rawKey = credentials::databaseRawKey();
        // The program holds the derived key and the password separately. If one is changed without
        // the other, this fails before any file is opened.
        QCOMPARE(rawKey, dao::rawKeyFor(credentials::databasePassword()));
        const QString key = QString::fromLatin1(dao::rawKeyText(rawKey));
        // Each file comes with a query on a table it must have. A count is a valid value even when
        // it is 0, so this shows that the right kind of database is in place and not how many rows
        // it holds.
        const QList<QPair<QString, const char *>> databases{
            {program.filePath(QStringLiteral("userDataTemplate.ovp")), "SELECT count(*) FROM Session_ques"},
            {program.filePath(QStringLiteral("quizmill.js")),
             "SELECT count(*) FROM templates WHERE filename = 'sm__commonJS'"},
            {program.filePath(QStringLiteral("drillpack.ovs")), "SELECT count(*) FROM accounts"},
            {packageDir + QStringLiteral("NF110.ovp"), "SELECT count(*) FROM Paper WHERE paper_code = 'NF110'"}};
        for (const auto &d : databases) {
            // This must be true for the files under the raw key and false for the site's packages
            // below, so a file built with the wrong kind of key is noticed even before it is
            // opened.
            QVERIFY2(dao::carriesSalt(d.first, rawKey), qPrintable(d.first));
            Db db;
            QVERIFY2(db.open(d.first, key, true), qPrintable(d.first));
            QVERIFY(db.value(QString::fromLatin1(d.second)).isValid());
        }
        // The site's packages stand for the maker's: keyed with the password itself.
        const QDir site(QStringLiteral(QM_SITE_PACKAGES_DIR));
        const QStringList codes = site.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY(codes.contains(QStringLiteral(QM_DEMO_CODE)));
        for (const QString &code : codes) {
            const QString file = site.filePath(code + u'/' + code + QStringLiteral(".ovp"));
            // The site's packages are the other case: they are opened with the password text and
            // must not pass for files made with the program's raw key.
            QVERIFY2(!dao::carriesSalt(file, rawKey), qPrintable(file));
            Db db;
            QVERIFY2(db.open(file, credentials::databasePassword(), true), qPrintable(file));
            QVERIFY(db.value(QStringLiteral("SELECT count(*) FROM Paper")).isValid());
        }
        for (const char *f : {"whatsnew.xml", "tips.xml", "vote.xml", "help/help.html"})
            QVERIFY2(program.exists(QString::fromLatin1(f)), f);
        // The pictures and other files of the demo have to lie directly beside the package file.
        // The list comes from the source folder, so a file added there is expected in place
        // without a change here.
        const QDir files(dataPath(QStringLiteral("demo/files")));
        for (const QString &f : files.entryList(QDir::Files))
            QVERIFY2(QFile::exists(packageDir + f), qPrintable(f));
    }
};

// Makes a main() without an application object, so nothing in these checks may depend on one or on
// an event loop. The include after it is needed because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_APPLESS_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
