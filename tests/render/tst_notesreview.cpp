// The notes review page of a result: which notes of the id list it shows,
// how it prepares their titles and texts, the user's comments, and that the
// id list cannot change what its query does.

#include "render/clshtmlpages.h"

#include "content/contentwiring.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "platform/registrystore.h"
#include "render/layerreset.h"
#include "render/renderwiring.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"
#include "tests/common/renderfolders.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Prints the page's fixed variables and one line per note block.
const char *const kReview =
    "title=${studyNotesTitle}\ntype=${notestype}\nbtn=${btntype}\nfont=${fontsize}\n"
    "<!-- $BeginBlock studyNotesBlock -->note ${factID}|${factTitle}|${factDetail}|"
    "<!-- $BeginBlock myCommentBlock -->comment:${myComment}<!-- $EndBlock myCommentBlock -->\n"
    "<!-- $EndBlock studyNotesBlock -->"
    "<!-- $BeginBlock FactWithSM -->exercise ${factID}|${factTitle}|${exerciseComment}\n<!-- $EndBlock FactWithSM -->";

// Builds one INSERT for the fact table. Only the title is quoted here. The text, type and noshow
// go in as raw SQL expressions, so a caller supplies its own quotes and can pass things a plain
// string could not carry, such as char(13) between two literals, or NULL.
QString fact(int id, const QString &title, const QString &text, const QString &type, const QString &noshow)
{
    // Doubles each single quote inside the title, then wraps it, so It's becomes 'It''s' and stays
    // one SQL literal.
    auto quoted = [](const QString &s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; };
    // The id fills %1 first. The other four values then go in with a single arg call, which
    // replaces %2 to %5 together, so a percent sign followed by a digit inside a title or text is
    // not taken for a placeholder.
    return QStringLiteral("INSERT INTO fact (id, fact, explanation, fact_type, noshow) VALUES (%1, %2, %3, %4, %5);")
        .arg(id)
        .arg(quoted(title), text, type, noshow);
}

// The "note" and "exercise" lines of a page, in order.
QStringList noteLines(const QString &page)
{
    // Relies on the test template ending each note and exercise with a line feed. A carriage
    // return inside a text does not split its line, which titlesAndTexts needs for note 12.
    QStringList lines;
    for (const QString &line : page.split(u'\n'))
        if (line.startsWith(QLatin1String("note ")) || line.startsWith(QLatin1String("exercise ")))
            lines << line;
    return lines;
}

// Reduces the page to its ids in page order: "note 11|Plain|..." gives "11". Exercises count as
// well, since a listed fact may come out in either block.
QStringList noteIds(const QString &page)
{
    QStringList ids;
    static const QRegularExpression re(QStringLiteral("^(?:note|exercise) (\\d+)\\|"));
    for (const QString &line : noteLines(page)) {
        const QRegularExpressionMatch m = re.match(line);
        if (m.hasMatch())
            ids << m.captured(1);
    }
    return ids;
}

} // namespace

// Each test asks for the page with a comma-separated id list and reads the result through the line
// format of kReview. QtTest runs init and cleanup around every data row, so a row that altered the
// package would not pass its changes on through an open database.
class TestNotesReview : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    fixture::MessageRecorder m_box;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_box.startRecording();
    }

    void init()
    {
        QVERIFY(fixture::useRenderFolders(m_dir.path()));
        // Replaces the theme's page with the short template, so the tests depend on the variables
        // and blocks filled in and not on real markup.
        fixture::writeText(path("app/themes/Default/studyNotesReview.html"), QString::fromLatin1(kReview));
        // The brackets show which route a comment took: exercise lines carry this template's text,
        // while plain notes use the comment block inside the page.
        fixture::writeText(path("app/themes/Default/myComment.html"), QStringLiteral("[my:${myComment}]"));

        // The facts differ in kind, noshow, title marker and text form, and the tests refer to
        // them by id. Adding or removing one changes the row count that listedNotes expects.
        const QStringList notes = {
            fact(11, "Plain", "'one' || char(13) || 'two'", "'1'", "0"),
            fact(12, "Paragraphs", "'<p>one</p>' || char(13) || '<p>two</p>'", "'0'", "0"),
            fact(13, "<!notitle>Hidden title", "'<p>text</p>'", "'4'", "0"),
            fact(14, "Article", "'<p>article</p>'", "'5'", "0"),
            fact(15, "Glossary", "'<p>glossary</p>'", "'7'", "0"),
            fact(16, "Hidden", "'<p>hidden</p>'", "'1'", "-1"),
            fact(17, "Unmarked", "'<p>unmarked</p>'", "'1'", "NULL"),
            fact(18, "Odd kind", "'<p>odd</p>'", "'x'", "0"),
            fact(19, "Exercise", "'<p>try it</p><SMXML type=\"1\"></SMXML>'", "'2'", "0"),
        };
        QVERIFY(fixture::openFromSchema(gclsContentDB(), path("pack.ovp"), QStringLiteral("package.sql"), notes));
        // Two comments belong to notes 11 and 19. The third has the id of note 12 but another item
        // type, so matching on the id alone would show it wrongly.
        QVERIFY(fixture::openFromSchema(
            gclsUserDB(), path("userData.ovp"), QStringLiteral("userdata.sql"),
            {QStringLiteral("INSERT INTO userfeedback (item_id, item_type, comment) VALUES ('11', 'snt', 'Mine <b>');"),
             QStringLiteral("INSERT INTO userfeedback (item_id, item_type, comment) VALUES ('19', 'snt', 'Try later');"),
             QStringLiteral("INSERT INTO userfeedback (item_id, item_type, comment) VALUES ('12', 'qus', 'Not a note');")}));
    }

    void cleanup()
    {
        // The check on wks covers an init that stopped before a database was opened.
        for (clsDB *db : {&gclsContentDB(), &gclsUserDB()})
            if (db->wks)
                db->wks->Close();
        resetRenderLayer();
        platform::registry::resetLocations();
    }

    void fixedParts()
    {
        // No fact has the id 0, so the list is valid but selects nothing, and only the fixed parts
        // remain.
        const QString page = gclsHTMLPages().getStudyNotesSimpleHTML(QStringLiteral("0"));
        QVERIFY(page.contains(QStringLiteral("title=Study Notes Review\n")));
        QVERIFY(page.contains(QStringLiteral("type=8\n")));
        QVERIFY(page.contains(QStringLiteral("btn=8\n")));
        // The size itself is left open; the test only rules out an empty value.
        QVERIFY(!page.contains(QStringLiteral("font=\n")));
        QVERIFY(noteLines(page).isEmpty());
    }

    void listedNotes_data()
    {
        QTest::addColumn<QString>("notesids");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("kinds up to 4, shown ones") << "0,11,12,13" << QStringList{"11", "12", "13"};
        QTest::newRow("kinds 5 and 7 are no study notes") << "0,14,15,11" << QStringList{"11"};
        // Fact 16 has noshow -1 and fact 17 has NULL; neither counts as shown, unlike the facts
        // with 0.
        QTest::newRow("hidden and unmarked notes") << "0,16,17" << QStringList{};
        QTest::newRow("a kind that is no number is listed") << "0,18" << QStringList{"18"};
        QTest::newRow("a note with an exercise") << "0,19" << QStringList{"19"};
        QTest::newRow("an id not in the package") << "0,99" << QStringList{};
        // Only whole numbers reach the query; the rest of the list is left out.
        QTest::newRow("a condition after an id") << "0,11) OR (1=1" << QStringList{};
        // The list is split at its commas: "11" is kept and "1=1 OR id>0" is dropped, so one bad
        // part does not discard the good ones.
        QTest::newRow("a condition as its own part") << "0,11,1=1 OR id>0" << QStringList{"11"};
        // Here the bad part is "12;DELETE FROM fact" as a whole, so note 12 is missing too.
        QTest::newRow("a second statement") << "0,12;DELETE FROM fact" << QStringList{};
        QTest::newRow("blanks around ids") << " 0 , 12 " << QStringList{"12"};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void listedNotes()
    {
        QFETCH(QString, notesids);
        QFETCH(QStringList, shown);
        const QString page = gclsHTMLPages().getStudyNotesSimpleHTML(notesids);
        QStringList ids = noteIds(page);
        // Page order is not tested. The sort is by text, so the expected lists must be written in
        // that order as well.
        ids.sort();
        QCOMPARE(ids, shown);
        QVERIFY(page.contains(QStringLiteral("title=Study Notes Review")));
        // The package is as it was.
        dao::RecordsetPtr rst;
        // getData returns the number of rows, and nine facts were inserted; a DELETE that got
        // through would lower it.
        QCOMPARE(gclsContentDB().getData(QStringLiteral("SELECT id FROM fact"), rst), 9);
    }

    void titlesAndTexts()
    {
        const QStringList lines = noteLines(gclsHTMLPages().getStudyNotesSimpleHTML(QStringLiteral("0,11,12,13")));
        QCOMPARE(lines.size(), 3);
        QStringList sorted = lines;
        sorted.sort();
        // Without paragraphs each carriage return becomes a break.
        QVERIFY2(sorted.at(0).startsWith(QStringLiteral("note 11|Plain|one<br>two|")), qPrintable(sorted.at(0)));
        // With paragraphs the text keeps its carriage returns.
        QVERIFY2(sorted.at(1).startsWith(QStringLiteral("note 12|Paragraphs|<p>one</p>\r<p>two</p>|")),
                 qPrintable(sorted.at(1)));
        // The title marker in any case empties the title.
        QVERIFY2(sorted.at(2).startsWith(QStringLiteral("note 13||<p>text</p>|")), qPrintable(sorted.at(2)));
    }

    void commentsStayWithTheirNotes()
    {
        const QStringList lines = noteLines(gclsHTMLPages().getStudyNotesSimpleHTML(QStringLiteral("0,19,12,11")));
        QCOMPARE(lines.size(), 3);
        // Lines are recognised by their start, because the page need not follow the order of the
        // id list.
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("note 11|")))
                QVERIFY2(line.endsWith(QStringLiteral("|comment:Mine &lt;b&gt;")), qPrintable(line));
            else if (line.startsWith(QLatin1String("note 12|")))
                QVERIFY2(line.endsWith(u'|'), qPrintable(line)); // the question's comment is not the note's
            else if (line.startsWith(QLatin1String("exercise 19|")))
                QVERIFY2(line.endsWith(QStringLiteral("|[my:Try later]")), qPrintable(line));
            else
                QFAIL(qPrintable(line));
        }
    }

    void withoutPackage()
    {
        // Closing the package after init leaves the user's database open; the page must still come
        // out with its title, just without notes.
        gclsContentDB().wks->Close();
        const QString page = gclsHTMLPages().getStudyNotesSimpleHTML(QStringLiteral("0,11"));
        QVERIFY(page.contains(QStringLiteral("title=Study Notes Review")));
        QVERIFY(noteLines(page).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestNotesReview)
#include "tst_notesreview.moc"
