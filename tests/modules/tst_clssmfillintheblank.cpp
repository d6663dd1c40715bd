// Fill in the blank: reading the question and the stored answer, the boxes of
// the test and review forms, matching by type, reading the page, the answer
// XML, and the authoring members.

#include "core/clsxml.h"
#include "modules/clssmfillintheblank.h"
#include "modulefixture.h"
#include "tests/common/fakepage.h"

#include <QtTest>

namespace {

// The text goes into the XML as it stands, so a caller writes markup as entities or sends plain
// text. The match type is a string so that a row can pass something that is no number.
QString question(const QString &text, const QString &matchType = QStringLiteral("0"))
{
    return QStringLiteral("<SMXML type=\"9\"><text matchtype=\"%1\">%2</text></SMXML>").arg(matchType, text);
}

// A page whose boxes hold these texts and correct answers.
FakePage pageWith(const QList<QPair<QString, QString>> &boxes)
{
    // Boxes are named blankbox0, blankbox1 and so on without a gap, because reading goes up by
    // number. In each pair the first text is what the user typed, the second the correct answer
    // the page holds.
    FakePage page;
    for (int n = 0; n < boxes.size(); ++n) {
        FakePage::Element &e = page.elements[QStringLiteral("blankbox%1").arg(n)];
        e.properties[QStringLiteral("value")] = boxes.at(n).first;
        e.properties[QStringLiteral("CorrectAns")] = boxes.at(n).second;
    }
    return page;
}

using Boxes = QList<QPair<QString, QString>>;

// The names the item template prints for each box. They are given again wherever the probe
// templates are reinstalled, so both uses stay in step.
const QStringList kBoxVariables = {QStringLiteral("filtext"), QStringLiteral("readonly"), QStringLiteral("userAns"),
                                   QStringLiteral("isCorrect"), QStringLiteral("blankboxno"),
                                   QStringLiteral("matchType"), QStringLiteral("size"), QStringLiteral("idSuffix")};

} // namespace

// The tests share world and its templates, and Qt Test runs them in the order they are declared.
// That order matters here: answerRoundTrip() leaves a reduced page template behind, so tests that
// read notes or form marks stand before it.
class TestFillInTheBlank : public QObject
{
    Q_OBJECT

    ModuleWorld world;

    // Boxes rendered by the probe item template, in the order they stand in the text.
    static QList<probe::Line> boxes(const QString &html) { return probe::lines(html, QStringLiteral("box")); }

private slots:
    void initTestCase()
    {
        QVERIFY(world.setUp());
        // Two templates are replaced: the page, which reports its strings and its form, and the
        // item, which is rendered once for each blank. Box lines therefore appear inside the
        // page's text where the blanks stood.
        QVERIFY(world.useTemplates(
            {{QStringLiteral("fillInTheBlank.html"),
              probe::templateText({QStringLiteral("userAnsString"), QStringLiteral("correctAnsString"),
                                   QStringLiteral("fillnotes")},
                                  {{QStringLiteral("testMode"), {}}, {QStringLiteral("reviewMode"), {}}})},
             {QStringLiteral("FillInTheBlankItemTemplate.html"), probe::line(QStringLiteral("box"), kBoxVariables)}}));
    }
    void cleanupTestCase() { world.tearDown(); }

    // The result is 1 for a match and -1 for none. 0 is not expected here; the page uses it for a
    // box that has not been judged.
    void matching_data()
    {
        QTest::addColumn<int>("matchType");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("result");
        QTest::newRow("exact: case counts") << 0 << "Paris" << "paris" << -1;
        QTest::newRow("exact: blanks around trimmed") << 0 << "Paris" << "  Paris  " << 1;
        // Types below 0 behave like 0 and types above 2 like 2, so each number has a defined way
        // of matching.
        QTest::newRow("below 0 is exact") << -3 << "Paris" << "PARIS" << -1;
        QTest::newRow("case ignored") << 1 << "paris" << "PARIS" << 1;
        QTest::newRow("case ignored, inner blank counts") << 1 << "Paris" << "Pa ris" << -1;
        // Type 2 strips both sides before comparing: "new york" and "New-York!" both become
        // "newyork".
        QTest::newRow("punctuation ignored") << 2 << "new york" << "New-York!" << 1;
        // 0 is among the characters removed, so "10" is reduced to "1" and matches. The row after
        // it shows that 2 is kept.
        QTest::newRow("the digit 0 is ignored") << 2 << "1" << "10" << 1;
        QTest::newRow("other digits count") << 2 << "1" << "12" << -1;
        QTest::newRow("a double quote counts") << 2 << "ab" << "a\"b" << -1;
        QTest::newRow("above 2 as 2") << 7 << "a.b" << "AB" << 1;
        // An empty correct answer is matched by an empty box and counts as right, not as
        // unanswered.
        QTest::newRow("empty against empty") << 0 << "" << "" << 1;
    }
    void matching()
    {
        QFETCH(int, matchType);
        QFETCH(QString, correct);
        QFETCH(QString, user);
        QFETCH(int, result);
        QCOMPARE(clsSMFillInTheBlank::isBlankCorrect(correct, user, matchType), result);
    }

    void stripPunctuation()
    {
        // All of these characters vanish, including the blank at the start and the 0 after the
        // brackets. The double quote is missing from the list because it is kept, as the next
        // check shows together with the lower-casing.
        QCOMPARE(clsSMFillInTheBlank::stripPunctuation(QStringLiteral(" ~`!@#$%^&*()0_-+={[}]|\\';:?/>.<,")), QString());
        QCOMPARE(clsSMFillInTheBlank::stripPunctuation(QStringLiteral("A1\"B9")), QStringLiteral("a1\"b9"));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("loaded");
        // The number of children of the SMXML element: 1 for an ordinary question, 0 without such
        // an element, and -1 if the question did not load.
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("matchType");
        QTest::addColumn<QStringList>("answers"); // id:userAns
        // The text is trimmed at both ends, and the answer's attribute names are accepted in any
        // case.
        QTest::newRow("question and answer")
            << question(QStringLiteral("  A %{b}% c  "), QStringLiteral("1"))
            << "<SMANS><blank ID=\"7\" USERANS=\"x\"/><blank id=\"8\" userans=\"y\"/></SMANS>" << true << 1
            << "A %{b}% c" << 1 << QStringList{"7:x", "8:y"};
        QTest::newRow("markup in the text kept")
            << question(QStringLiteral("&lt;b&gt;A&lt;/b&gt; %{b}%")) << "" << true << 1 << "<b>A</b> %{b}%" << 0
            << QStringList{":"};
        QTest::newRow("match type not a number") << question(QStringLiteral("t"), QStringLiteral("x")) << "" << true << 1
                                                 << "t" << 0 << QStringList{":"};
        // The first child is used whatever its name: its matchtype of 2 is taken, but its text is
        // not, and the text element behind it is not looked for. Both children count in total.
        QTest::newRow("first child not text") << "<SMXML type=\"9\"><other matchtype=\"2\">t</other><text>u</text></SMXML>"
                                              << "" << true << 2 << "" << 2 << QStringList{":"};
        QTest::newRow("no SMXML element") << "<Q><text>t</text></Q>" << "" << true << 0 << "" << 0 << QStringList{":"};
        // A broken answer does not make the question fail. It leaves one blank answer, the same as
        // when no answer is given.
        QTest::newRow("answer that does not load") << question(QStringLiteral("t")) << "<SMANS><blank" << true << 1
                                                   << "t" << 0 << QStringList{":"};
        QTest::newRow("question that does not load") << "<SMXML><text>" << "" << false << -1 << "" << 0
                                                     << QStringList{":"};
    }
    void parse()
    {
        QFETCH(QString, xml);
        QFETCH(QString, answer);
        QFETCH(bool, loaded);
        QFETCH(int, total);
        QFETCH(QString, text);
        QFETCH(int, matchType);
        QFETCH(QStringList, answers);
        clsSMFillInTheBlank m;
        // Something of an earlier question, which no parse may keep.
        QVERIFY(m.parseXML(question(QStringLiteral("old %{x}%"), QStringLiteral("1")),
                           QStringLiteral("<SMANS><blank userans=\"old\"/></SMANS>"), false, QString()));
        QCOMPARE(m.parseXML(xml, answer, true, QStringLiteral("/p/")), loaded);
        // The error text has to be empty exactly when the question loaded, so a broken answer must
        // not leave a message either.
        QCOMPARE(m.errorText.isEmpty(), loaded);
        QCOMPARE(m.total, total);
        QCOMPARE(m.questionText(), text);
        QCOMPARE(m.matchType, matchType);
        QCOMPARE(m.totalmarks, 1);
        QStringList got;
        for (const clsSMFillInTheBlankItem &a : m.answers())
            got << a.id + QLatin1Char(':') + a.userAns;
        QCOMPARE(got, answers);
        // The folder settings are stored in every row, including the one whose question does not
        // load.
        QVERIFY(m.useDrillpackPath);
        QCOMPARE(m.drillpackPath, QStringLiteral("/p/"));
    }

    void testForm()
    {
        clsSMFillInTheBlank m;
        // Two equal blanks, a single stored answer in different case, and an opening mark that is
        // never closed: each needs its own treatment when the boxes are put in.
        QVERIFY(m.parseXML(question(QStringLiteral("%{Paris}% and %{Paris}%; %{open"), QStringLiteral("1")),
                           QStringLiteral("<SMANS><blank userans=\"pARIS\"/></SMANS>"), false, QString()));
        const QString html = m.createHTML(false, 0, 0);
        QCOMPARE(probe::lines(html, QStringLiteral("testMode")).size(), 1);
        QVERIFY(probe::lines(html, QStringLiteral("reviewMode")).isEmpty());
        const probe::Line page = probe::page(html);
        QCOMPARE(page.value("fillnotes"), QStringLiteral("*Matching is case-insensitive."));
        QVERIFY(page.value("correctAnsString").isEmpty());
        // Two blanks with the same answer are two boxes; "%{" without its end stays text.
        const QList<probe::Line> b = boxes(html);
        QCOMPARE(b.size(), 2);
        QVERIFY(html.contains(QStringLiteral("; %{open")));
        QCOMPARE(b[0].value("blankboxno"), QStringLiteral("0"));
        QCOMPARE(b[0].value("userAns"), QStringLiteral("pARIS"));
        // The test form does not judge. "pARIS" would be right for match type 1, yet isCorrect
        // stays 0 so that the page gives nothing away.
        QCOMPARE(b[0].value("isCorrect"), QStringLiteral("0"));
        QCOMPARE(b[0].value("readonly"), QString());
        // The box for the five letters of "Paris" is 7 wide. The correct answer itself goes along
        // in filtext, where the page can hand it back for marking.
        QCOMPARE(b[0].value("size"), QStringLiteral("7"));
        QCOMPARE(b[0].value("filtext"), QStringLiteral("Paris"));
        QCOMPARE(b[1].value("blankboxno"), QStringLiteral("1"));
        QCOMPARE(b[1].value("userAns"), QString()); // fewer answers than blanks
    }

    void notesByMatchType_data()
    {
        QTest::addColumn<QString>("matchType");
        QTest::addColumn<QString>("note");
        QTest::newRow("0") << "0" << "*Exact matching is required.";
        QTest::newRow("1") << "1" << "*Matching is case-insensitive.";
        QTest::newRow("2") << "2" << "";
        // A type below 0 is matched exactly but gets no note; the note depends on the number being
        // 0 or 1.
        QTest::newRow("-1") << "-1" << "";
    }
    void notesByMatchType()
    {
        QFETCH(QString, matchType);
        QFETCH(QString, note);
        clsSMFillInTheBlank m;
        QVERIFY(m.parseXML(question(QStringLiteral("x"), matchType), QString(), false, QString()));
        QCOMPARE(probe::page(m.createHTML(false, 0, 0)).value("fillnotes"), note);
    }

    void reviewForm()
    {
        clsSMFillInTheBlank m;
        // Matching is exact here. " Paris " is right because blanks around it are trimmed, and
        // "rome" is wrong because case counts.
        QVERIFY(m.parseXML(question(QStringLiteral("%{Paris}% %{Rome}%")),
                           QStringLiteral("<SMANS><blank userans=\" Paris \"/><blank userans=\"rome\"/></SMANS>"), false,
                           QString()));
        const QString html = m.createHTML(true, 0, 0);
        QCOMPARE(probe::lines(html, QStringLiteral("reviewMode")).size(), 1);
        QVERIFY(probe::lines(html, QStringLiteral("testMode")).isEmpty());
        QVERIFY(probe::page(html).value("fillnotes").isEmpty());
        const QList<probe::Line> b = boxes(html);
        QCOMPARE(b.size(), 4); // the user's boxes, then the correct answer's
        QCOMPARE(b[0].value("isCorrect"), QStringLiteral("1"));
        QCOMPARE(b[1].value("isCorrect"), QStringLiteral("-1"));
        for (const probe::Line &box : b)
            QCOMPARE(box.value("readonly"), QStringLiteral(" readOnly "));
        // In the second set the correct answer is placed in userAns, so the same item template can
        // show it. These boxes are not judged and carry 0.
        QCOMPARE(b[2].value("userAns"), QStringLiteral("Paris"));
        QCOMPARE(b[3].value("userAns"), QStringLiteral("Rome"));
        QCOMPARE(b[3].value("isCorrect"), QStringLiteral("0"));
        // The correct answer's boxes leave the ids blankbox0.. to the user's.
        QCOMPARE(b[0].value("idSuffix"), QString());
        QCOMPARE(b[3].value("idSuffix"), QStringLiteral("correct"));
    }

    void atMost101Blanks()
    {
        QString text;
        for (int i = 0; i < 105; ++i)
            text += QStringLiteral("%{a}% ");
        clsSMFillInTheBlank m;
        QVERIFY(m.parseXML(question(text), QString(), false, QString()));
        const QString html = m.createHTML(false, 0, 0);
        // Blanks are numbered 0 to 100. Of the 105 here, the last 4 are left in the text as they
        // were written.
        QCOMPARE(boxes(html).size(), 101);
        QCOMPARE(html.count(QStringLiteral("%{a}%")), 4);
    }

    // What the user typed and what the package holds go into the page's
    // attributes escaped, so no quote or "<" can break out of them.
    void boxValuesAreEscaped()
    {
        clsSMFillInTheBlank m;
        QVERIFY(m.parseXML(question(QStringLiteral("%{a&quot;b}%")),
                           QStringLiteral("<SMANS><blank userans=\"&quot;&gt;&lt;img src=x onerror=alert(1)&gt;\"/></SMANS>"),
                           false, QString()));
        const probe::Line box = boxes(m.createHTML(false, 0, 0)).first();
        QCOMPARE(box.value("filtext"), QStringLiteral("a&quot;b"));
        // Quotes and angle brackets are escaped and the rest is left alone. The value stays one
        // attribute, and the user sees the text as it was typed.
        QCOMPARE(box.value("userAns"), QStringLiteral("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"));
    }

    // tot is all or nothing: 1 if no box read is wrong, otherwise 0. Two right out of three earn
    // nothing.
    void readingThePage_data()
    {
        QTest::addColumn<Boxes>("given");
        QTest::addColumn<int>("tot");
        using P = Boxes;
        QTest::newRow("all right") << P{{"Paris", "Paris"}, {" Rome", "Rome"}, {"Oslo", "Oslo"}} << 1;
        QTest::newRow("two of three right") << P{{"Paris", "Paris"}, {"Rome", "Rome"}, {"Bergen", "Oslo"}} << 0;
        // The answer is compared with the CorrectAns the page carries, so "Lyon" counts although
        // the question has no such blank.
        QTest::newRow("the page's answers count, not the question's") << P{{"Lyon", "Lyon"}} << 1;
        // With no box to read, none is wrong and the result is 1. Compare
        // failedParseEarnsNothing(), where a right box earns 0 because no question was loaded.
        QTest::newRow("no box") << P{} << 1;
    }
    void readingThePage()
    {
        QFETCH(Boxes, given);
        QFETCH(int, tot);
        clsSMFillInTheBlank m;
        // Four stored answers against at most three boxes, so the test can see whether the list
        // shrinks to what was read.
        QVERIFY(m.parseXML(question(QStringLiteral("%{Paris}% %{Rome}% %{Oslo}%")),
                           QStringLiteral("<SMANS><blank id=\"a\" userans=\"1\"/><blank id=\"b\" userans=\"2\"/>"
                                          "<blank id=\"c\" userans=\"3\"/><blank id=\"d\" userans=\"4\"/></SMANS>"),
                           false, QString()));
        FakePage page = pageWith(given);
        m.setUserAnsData(page);
        QCOMPARE(page.variables.value(QStringLiteral("tot")).toInt(), tot);
        if (given.isEmpty()) {
            QCOMPARE(m.answers().size(), 4); // nothing read: the stored answers stay
            return;
        }
        QCOMPARE(m.answers().size(), given.size());
        for (int n = 0; n < given.size(); ++n) {
            QCOMPARE(m.answers().at(n).userAns, given.at(n).first);
            QCOMPARE(m.answers().at(n).CorrectAns, given.at(n).second);
        }
        // The array is cut at each box read, so only the first stored id survives.
        QCOMPARE(m.answers().at(0).id, QStringLiteral("a"));
    }

    void unreadableBoxEndsTheReading()
    {
        clsSMFillInTheBlank m;
        QVERIFY(m.parseXML(question(QStringLiteral("%{a}% %{b}% %{c}%")), QString(), false, QString()));
        FakePage page = pageWith({{"a", "a"}, {"x", "b"}, {"c", "c"}});
        // Reading stops at the first box that lacks a value. Box 1 would have been wrong and box 2
        // is never reached, so one answer remains and tot is 1, judged on box 0 alone.
        page.elements[QStringLiteral("blankbox1")].properties.remove(QStringLiteral("CorrectAns"));
        m.setUserAnsData(page);
        QCOMPARE(m.answers().size(), 1);
        QCOMPARE(page.variables.value(QStringLiteral("tot")).toInt(), 1);
    }

    // Whatever the user typed comes back unchanged through the answer XML.
    void answerRoundTrip_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("plain") << "Paris";
        QTest::newRow("quotes and markup") << "say \"<b>hi</b>\" & 'bye'";
        // The user typed these entities literally. They must be escaped once more on writing, or
        // they would come back as "&" and "<".
        QTest::newRow("entity text") << "&amp; &lt;";
        // An XML reader turns a raw tab in an attribute into a blank, so the tab survives only as
        // a character reference. The blanks at the ends must not be trimmed either, although
        // matching ignores them.
        QTest::newRow("tab and blanks") << " a\tb ";
        QTest::newRow("not Latin") << "Zürich – 東京";
        QTest::newRow("empty") << "";
    }
    void answerRoundTrip()
    {
        QFETCH(QString, typed);
        world.useShippedTemplates();
        clsSMFillInTheBlank m;
        const QString q = question(QStringLiteral("%{x}% %{y}%"));
        QVERIFY(m.parseXML(q, QString(), false, QString()));
        FakePage page = pageWith({{typed, "x"}, {"y", "y"}});
        m.setUserAnsData(page);
        const QString xml = m.createUserAnsXML();
        clsXML check;
        QVERIFY2(check.loadXML(xml, false).isEmpty(), qPrintable(xml));
        // A second object reads the question and the answer XML, so the comparison depends on the
        // XML alone.
        clsSMFillInTheBlank again;
        QVERIFY(again.parseXML(q, xml, false, QString()));
        QCOMPARE(again.answers().size(), 2);
        QCOMPARE(again.answers().at(0).userAns, typed);
        QCOMPARE(again.answers().at(1).userAns, QStringLiteral("y"));
        // Puts probe templates back for the tests that follow, but this page prints only
        // userAnsString. A test that needs fillnotes or the form marks has to run earlier or
        // install the fuller set.
        QVERIFY(world.useTemplates({{QStringLiteral("fillInTheBlank.html"),
                                     probe::templateText({QStringLiteral("userAnsString")}, {})},
                                    {QStringLiteral("FillInTheBlankItemTemplate.html"),
                                     probe::line(QStringLiteral("box"), kBoxVariables)}}));
    }

    void failedParseEarnsNothing()
    {
        clsSMFillInTheBlank m;
        QVERIFY(!m.parseXML(QStringLiteral("<SMXML"), QString(), false, QString()));
        FakePage page = pageWith({{"a", "a"}});
        m.setUserAnsData(page);
        // The box on the page is right, yet tot is 0: after a failed load there is no question to
        // earn a mark for.
        QCOMPARE(page.variables.value(QStringLiteral("tot")).toInt(), 0);
    }

    // Authoring: the question XML reads back to the same question.
    void authoringRoundTrip()
    {
        world.useShippedTemplates();
        clsSMFillInTheBlank m;
        const QString text = QStringLiteral("<p>Say \"%{hi}%\" & 'wave'</p>");
        // CDATA lets the text hold quotes, an ampersand and tags unescaped. createXML() may write
        // it differently, as long as it reads back as the same text.
        QVERIFY(m.parseXML(QStringLiteral("<SMXML type=\"9\"><text matchtype=\"2\"><![CDATA[%1]]></text></SMXML>").arg(text),
                           QString(), false, QString()));
        QCOMPARE(m.questionText(), text);
        const QString xml = m.createXML();
        clsSMFillInTheBlank again;
        QVERIFY2(again.parseXML(xml, QString(), false, QString()), qPrintable(xml));
        QCOMPARE(again.questionText(), text);
        QCOMPARE(again.matchType, 2);

        // The authoring page's text with the match type read before.
        FakePage page;
        page.elements[QStringLiteral("fillStr")].properties[QStringLiteral("innerHTML")] = QStringLiteral("New %{one}%");
        // The result is true both here and for the page without the element further down, so it
        // does not tell whether a text was taken.
        QCOMPARE(again.setDataFromHTML(page), QVariant(true));
        // The page supplies only the text. The match type 2 has to come from the object and go out
        // again in the new XML.
        QVERIFY(again.parseXML(again.createXML(), QString(), false, QString()));
        QCOMPARE(again.questionText(), QStringLiteral("New %{one}%"));
        QCOMPARE(again.matchType, 2);
        FakePage empty; // no element: the text stays
        QCOMPARE(again.setDataFromHTML(empty), QVariant(true));
        QCOMPARE(again.questionText(), QStringLiteral("New %{one}%"));
        QVERIFY(again.createAuthoringScript().contains(QStringLiteral("id=\"fillStr\"")));
        // This kind of question has no items to add, so the call returns false and the question
        // stays as it was set.
        QVERIFY(!again.insertItem(1, clsSMProperties()));
        QVERIFY(world.useTemplates({{QStringLiteral("fillInTheBlank.html"),
                                     probe::templateText({QStringLiteral("userAnsString")}, {})},
                                    {QStringLiteral("FillInTheBlankItemTemplate.html"),
                                     probe::line(QStringLiteral("box"), kBoxVariables)}}));
    }
};

// No application object is created, since these tests only work on strings and the fake page. The
// .moc include has to follow the class it belongs to.
QTEST_APPLESS_MAIN(TestFillInTheBlank)
#include "tst_clssmfillintheblank.moc"
