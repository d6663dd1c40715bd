// The marks of the program's own command elements: which start tags of the
// program's markup get one, and how a load of a page turns them into values
// of its own with the list of the tags written.

#include "render/ownmarkup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

class TestOwnMarkup : public QObject
{
    Q_OBJECT

    // The text with "@" standing for the mark.
    static QString withMark(QString text) { return text.replace(u'@', ownmarkup::mark()); }

private Q_SLOTS:
    void marked_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected"); // "@": the mark

        QTest::newRow("an element with func") << "<p>a</p><div func=Go>x</div>" << "<p>a</p><div@ func=Go>x</div>";
        QTest::newRow("func in any case and quoting")
            << "<DIV class=\"c\" Func = 'Go'>x</DIV>" << "<DIV@ class=\"c\" Func = 'Go'>x</DIV>";
        QTest::newRow("a label")
            << "<label for=go>l</label><label>x</label>" << "<label@ for=go>l</label><label@>x</label>";
        QTest::newRow("a void element closed with a slash")
            << "<input type=radio func=\"testform\"/>" << "<input@ type=radio func=\"testform\"/>";
        QTest::newRow("template variables among the attributes")
            << "<input type=\"radio\" ${Checked} func=\"testform\" value=\"${v}\">"
            << "<input@ type=\"radio\" ${Checked} func=\"testform\" value=\"${v}\">";
        QTest::newRow("no func")
            << "<div id=x functional=1 data-func=go>x</div>" << "<div id=x functional=1 data-func=go>x</div>";
        QTest::newRow("func only inside an attribute value")
            << "<div title=\"<a func=go>\" alt='func=x'>x</div>" << "<div title=\"<a func=go>\" alt='func=x'>x</div>";
        QTest::newRow("a value holding a closing bracket")
            << "<div title=\"a>b\" func=Go>x</div>" << "<div@ title=\"a>b\" func=Go>x</div>";
        QTest::newRow("script text") << "<script>var s='<div func=go>';</script><b func=x>"
                                     << "<script>var s='<div func=go>';</script><b@ func=x>";
        QTest::newRow("text of a text area and a title")
            << "<textarea><label></textarea><title><a func=x></title>"
            << "<textarea><label></textarea><title><a func=x></title>";
        QTest::newRow("style text") << "<style>a[func=x]{}</style>" << "<style>a[func=x]{}</style>";
        QTest::newRow("comments and block commands")
            << "<!-- <div func=go> --><!-- $BeginBlock row --><td func=review>r</td><!-- $EndBlock row -->"
            << "<!-- <div func=go> --><!-- $BeginBlock row --><td@ func=review>r</td><!-- $EndBlock row -->";
        QTest::newRow("the content of a template element")
            << "<template><div func=go></div></template><div func=go></div>"
            << "<template><div func=go></div></template><div@ func=go></div>";
        QTest::newRow("elements never taken as ours")
            << "<body func=go><html func=go>" << "<body func=go><html func=go>";
        QTest::newRow("end tags") << "</div func=go>" << "</div func=go>";
        QTest::newRow("a less-than sign in text") << "a < b <span func=go>" << "a < b <span@ func=go>";
        QTest::newRow("a tag left open at the end") << "<div func=go" << "<div@ func=go";
    }

    void marked()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(ownmarkup::marked(html), withMark(expected));
    }

    void theMarkIsNotKnownBeforeTheRun()
    {
        const QRegularExpression form(QStringLiteral("^ data-qm-own=\"[0-9a-f]{32}\"$"));
        QVERIFY(form.match(ownmarkup::mark()).hasMatch());
        QCOMPARE(ownmarkup::mark(), ownmarkup::mark());
    }

    void issue()
    {
        const QString text = withMark(QStringLiteral("<div class=q><div@ func=Go>a</div><label@ for=b>l</label>"
                                                     "<a@ href='x' func=Next>n"));
        const ownmarkup::Issued first = ownmarkup::issue(text);
        QVERIFY(!first.text.contains(ownmarkup::mark()));
        const QJsonObject tags = QJsonDocument::fromJson(first.tags.toUtf8()).object();
        QCOMPARE(tags.size(), 3);
        // Each mark a value of its own, listed with the element its tag gives.
        const QRegularExpression value(QStringLiteral(" data-qm-own=\"([0-9a-f]{24})\""));
        QStringList values;
        for (auto it = value.globalMatch(first.text); it.hasNext();)
            values << it.next().captured(1);
        QCOMPARE(values.size(), 3);
        const QString own = QStringLiteral("data-qm-own");
        QCOMPARE(tags.value(values.at(0)).toArray(),
                 QJsonArray({QStringLiteral("div"), own, values.at(0), QStringLiteral("func"), QStringLiteral("Go")}));
        QCOMPARE(tags.value(values.at(1)).toArray(),
                 QJsonArray({QStringLiteral("label"), own, values.at(1), QStringLiteral("for"), QStringLiteral("b")}));
        QCOMPARE(tags.value(values.at(2)).toArray(),
                 QJsonArray({QStringLiteral("a"), own, values.at(2), QStringLiteral("href"), QStringLiteral("x"),
                             QStringLiteral("func"), QStringLiteral("Next")}));
        QCOMPARE(QString(first.text).replace(value, QString()),
                 QStringLiteral("<div class=q><div func=Go>a</div><label for=b>l</label><a href='x' func=Next>n"));
        // Another load of the same text gets other values.
        const ownmarkup::Issued second = ownmarkup::issue(text);
        for (const QString &v : std::as_const(values))
            QVERIFY(!second.text.contains(v));
        // A text without marks stays as it is, with an empty list.
        const ownmarkup::Issued none = ownmarkup::issue(QStringLiteral("<div func=Go data-qm-own=\"x\">a</div>"));
        QCOMPARE(none.text, QStringLiteral("<div func=Go data-qm-own=\"x\">a</div>"));
        QCOMPARE(none.tags, QStringLiteral("{}"));
    }

    // The element a marked tag gives, as the browser reads it.
    void issuedTag_data()
    {
        QTest::addColumn<QString>("tag");      // "@": the mark
        QTest::addColumn<QString>("expected"); // JSON [name, attribute, value, ...] without the mark; empty: as written

        QTest::newRow("names in lower case")
            << "<BUTTON@ Func=Go TYPE=button>" << "[\"button\",\"func\",\"Go\",\"type\",\"button\"]";
        QTest::newRow("quoted, unquoted and missing values")
            << "<input@ type=\"radio\" value='a b' checked name=x/>"
            << "[\"input\",\"type\",\"radio\",\"value\",\"a b\",\"checked\",\"\",\"name\",\"x/\"]";
        QTest::newRow("a name given twice keeps the first")
            << "<div@ func=Go func=Buy>" << "[\"div\",\"func\",\"Go\"]";
        QTest::newRow("line ends in a value")
            << "<div@ title=\"a\r\nb\rc\" func=Go>" << "[\"div\",\"title\",\"a\\nb\\nc\",\"func\",\"Go\"]";
        QTest::newRow("a character reference in a value") << "<div@ title=\"a&amp;b\" func=Go>" << "";
        QTest::newRow("foreign content") << "<svg@ func=Go viewBox='0 0 1 1'>" << "";
    }

    void issuedTag()
    {
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        const ownmarkup::Issued issued = ownmarkup::issue(withMark(tag) + QStringLiteral("x"));
        const QJsonObject tags = QJsonDocument::fromJson(issued.tags.toUtf8()).object();
        QCOMPARE(tags.size(), 1);
        const QString value = tags.keys().first();
        const QJsonValue got = tags.value(value);
        if (expected.isEmpty()) {
            // As written, with its value, for the browser to read.
            const QString written =
                withMark(tag).replace(ownmarkup::mark(), QStringLiteral(" data-qm-own=\"%1\"").arg(value));
            QCOMPARE(got.toString(), written);
        } else {
            QJsonArray parsed = QJsonDocument::fromJson(expected.toUtf8()).array();
            parsed.insert(1, QStringLiteral("data-qm-own"));
            parsed.insert(2, value);
            QCOMPARE(got.toArray(), parsed);
        }
    }

    void listElement()
    {
        QCOMPARE(ownmarkup::listElement(QStringLiteral("{\"a\":\"<b x=\\\"1&2\\\">\"}")),
                 QStringLiteral("<meta name=\"qm-own\" "
                                "content=\"{&quot;a&quot;:&quot;&lt;b x=\\&quot;1&amp;2\\&quot;&gt;&quot;}\">"));
    }
};

QTEST_APPLESS_MAIN(TestOwnMarkup)

#include "tst_ownmarkup.moc"
