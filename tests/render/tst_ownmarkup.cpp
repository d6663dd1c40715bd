// The marks of the program's own command elements: which start tags of the
// program's markup get one, and how a load of a page turns them into values
// of its own with the list of the tags written.

#include "render/clseditor.h"
#include "render/ownmarkup.h"

#include <QSet>
#include <QRegularExpression>
#include <QtTest>

class TestOwnMarkup : public QObject
{
    Q_OBJECT

    // The text with "@" standing for the mark.
    static QString withMark(QString text) { return text.replace(u'@', ownmarkup::mark()); }
    // A pattern of an issued mark, its value captured; "@" stands for the
    // mark's attribute.
    static QRegularExpression issuedMark(const QString &value = QStringLiteral("[0-9a-f]+"))
    {
        return QRegularExpression(QStringLiteral(" %1=\"(%2)\"").arg(ownmarkup::attributeName(), value));
    }
    static QStringList valuesIn(const QString &text)
    {
        QStringList values;
        for (auto it = issuedMark().globalMatch(text); it.hasNext();)
            values << it.next().captured(1);
        return values;
    }

private Q_SLOTS:
    void marked_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected"); // "@": the mark, "%": the script mark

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
                                     << "<script%>var s='<div func=go>';</script><b@ func=x>";
        QTest::newRow("text of a text area and a title")
            << "<textarea><label></textarea><title><a func=x></title>"
            << "<textarea@><label></textarea><title><a func=x></title>";
        QTest::newRow("style text") << "<style>a[func=x]{}</style>" << "<style>a[func=x]{}</style>";
        QTest::newRow("comments and block commands")
            << "<!-- <div func=go> --><!-- $BeginBlock row --><td func=review>r</td><!-- $EndBlock row -->"
            << "<!-- <div func=go> --><!-- $BeginBlock row --><td@ func=review>r</td><!-- $EndBlock row -->";
        // A comment ends at the first "-->" or "--!>" after its "<!--", as
        // the browser's tokenizer ends it.
        QTest::newRow("comment ended by --!>")
            << "<!-- <a func=x> --!><b func=go>--><i func=y>" << "<!-- <a func=x> --!><b@ func=go>--><i@ func=y>";
        QTest::newRow("comment: --> before --!>")
            << "<!-- a --><b func=go>--!><i func=y>" << "<!-- a --><b@ func=go>--!><i@ func=y>";
        QTest::newRow("comments ended at once")
            << "<!--><b func=go><!---><i func=y>" << "<!--><b@ func=go><!---><i@ func=y>";
        QTest::newRow("comment: brackets and dashes inside")
            << "<!-- <a>-> ->- -!> <b func=x> --><i func=y>" << "<!-- <a>-> ->- -!> <b func=x> --><i@ func=y>";
        QTest::newRow("comments ended right after their opening")
            << "<!---->a<b func=go><!----!><i func=y><!--!><a func=x>-->"
            << "<!---->a<b@ func=go><!----!><i@ func=y><!--!><a func=x>-->";
        QTest::newRow("comment left open") << "<!-- <b func=go> -- >" << "<!-- <b func=go> -- >";
        QTest::newRow("the content of a template element")
            << "<template><div func=go></div></template><div func=go></div>"
            << "<template><div func=go></div></template><div@ func=go></div>";
        QTest::newRow("elements never taken as ours")
            << "<body func=go><html func=go>" << "<body func=go><html func=go>";
        QTest::newRow("end tags") << "</div func=go>" << "</div func=go>";
        QTest::newRow("a less-than sign in text") << "a < b <span func=go>" << "a < b <span@ func=go>";
        QTest::newRow("a tag left open at the end") << "<div func=go" << "<div@ func=go";
        QTest::newRow("the fields a command reads")
            << "<input id=n><textarea id=t></textarea><select><option value=1>a</select><div contenteditable>"
            << "<input@ id=n><textarea@ id=t></textarea><select@><option@ value=1>a</select><div@ contenteditable>";
    }

    void marked()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(ownmarkup::marked(html), withMark(expected).replace(u'%', ownmarkup::scriptMark()));
    }

    void theMarkIsNotKnownBeforeTheRun()
    {
        const QRegularExpression form(QStringLiteral("^ %1=\"[0-9a-f]{32}\"$").arg(ownmarkup::attributeName()));
        QVERIFY(form.match(ownmarkup::mark()).hasMatch());
        QCOMPARE(ownmarkup::mark(), ownmarkup::mark());
    }

    void issue()
    {
        const QString text = withMark(QStringLiteral("<div class=q><div@ func=Go>a</div><label@ for=b>l</label>"
                                                     "<a@ href='x' func=Next>n"));
        const ownmarkup::Issued first = ownmarkup::issue(text);
        QVERIFY(!first.text.contains(ownmarkup::mark()));
        // Each mark a value of its own: a key, then its place among the marks.
        const QRegularExpression value = issuedMark(QStringLiteral("[0-9a-f]{16}[1-9a-f]?[0-9a-f]*"));
        QStringList values;
        for (auto it = value.globalMatch(first.text); it.hasNext();)
            values << it.next().captured(1);
        QCOMPARE(values.size(), 3);
        QCOMPARE(QSet<QString>(values.cbegin(), values.cend()).size(), 3);
        QCOMPARE(QString(first.text).replace(value, QString()),
                 QStringLiteral("<div class=q><div func=Go>a</div><label for=b>l</label><a href='x' func=Next>n"));
        // The program finds each tag again by its value.
        const auto tagOf = [&](int k) { return first.written.tag(values.at(k)); };
        QVERIFY(tagOf(0) && tagOf(1) && tagOf(2));
        QCOMPARE(tagOf(0)->name, QStringLiteral("div"));
        QCOMPARE(tagOf(0)->attribute(QStringLiteral("func")), QStringLiteral("Go"));
        QCOMPARE(tagOf(1)->name, QStringLiteral("label"));
        QCOMPARE(tagOf(1)->attribute(QStringLiteral("for")), QStringLiteral("b"));
        QCOMPARE(tagOf(2)->attributes,
                 (QList<QPair<QString, QString>>{{QStringLiteral("href"), QStringLiteral("x")},
                                                  {QStringLiteral("func"), QStringLiteral("Next")}}));
        // Another load of the same text gets other values, which this one
        // did not issue.
        const ownmarkup::Issued second = ownmarkup::issue(text);
        for (const QString &v : std::as_const(values)) {
            QVERIFY(!second.text.contains(v));
            QVERIFY(!second.written.tag(v));
        }
        // A text without marks stays as it is.
        const ownmarkup::Issued none = ownmarkup::issue(QStringLiteral("<div func=Go data-x=\"x\">a</div>"));
        QCOMPARE(none.text, QStringLiteral("<div func=Go data-x=\"x\">a</div>"));
        QVERIFY(none.written.isEmpty());
    }

    // Values the load did not issue give no tag.
    void valueNotIssued_data()
    {
        QTest::addColumn<QString>("change"); // applied to the second value issued
        QTest::newRow("as issued") << "";
        QTest::newRow("another key") << "key";
        QTest::newRow("another place") << "place";
        QTest::newRow("a place past the last") << "past";
        QTest::newRow("the place with a leading zero") << "zero";
        QTest::newRow("upper case") << "upper";
        QTest::newRow("a blank after it") << "blank";
        QTest::newRow("the key alone") << "key only";
    }

    void valueNotIssued()
    {
        QFETCH(QString, change);
        const ownmarkup::Issued issued =
            ownmarkup::issue(withMark(QStringLiteral("<b@ func=A>a</b><b@ func=B>b</b><b@ func=C>c</b>")));
        const QRegularExpression value = issuedMark();
        QStringList values;
        for (auto it = value.globalMatch(issued.text); it.hasNext();)
            values << it.next().captured(1);
        QCOMPARE(values.size(), 3);
        QString v = values.at(1);
        QCOMPARE(v.mid(16), QStringLiteral("1"));
        if (change == QLatin1String("key"))
            v[3] = v[3] == u'0' ? u'1' : u'0';
        else if (change == QLatin1String("place"))
            v = v.left(16) + QStringLiteral("2");
        else if (change == QLatin1String("past"))
            v = v.left(16) + QStringLiteral("3");
        else if (change == QLatin1String("zero"))
            v = v.left(16) + QStringLiteral("01");
        else if (change == QLatin1String("upper"))
            v = v.toUpper();
        else if (change == QLatin1String("blank"))
            v += u' ';
        else if (change == QLatin1String("key only"))
            v = v.left(16);
        const std::optional<ownmarkup::WrittenTag> tag = issued.written.tag(v);
        if (change.isEmpty()) {
            QVERIFY(tag);
            QCOMPARE(tag->attribute(QStringLiteral("func")), QStringLiteral("B"));
        } else if (tag) {
            // (Upper case of a key without letters is the same value.)
            QVERIFY2(change == QLatin1String("upper") && v == values.at(1), qPrintable(v));
        }
    }

    // A whole page without script of its own: each value is its tag's place
    // alone. Where the page may hold script, and for a body written into a
    // page shown, a key comes first.
    void valuesOfAPage_data()
    {
        QTest::addColumn<QString>("page"); // "@": the mark, "%": the script mark
        QTest::addColumn<bool>("whole");   // a whole page (or a body written in place)
        QTest::addColumn<bool>("keyed");

        const QString quiet = QStringLiteral("<script%>f()</script><b@ func=A>a</b><b@ func=B>b</b><b@ func=C>c</b>");
        QTest::newRow("a whole page without script of its own") << quiet << true << false;
        QTest::newRow("a body written in place") << quiet << false << true;
        QTest::newRow("a whole page with script of its own")
            << quiet + QStringLiteral("<img src=x onerror=f()>") << true << true;
        QTest::newRow("a whole page with script of its own before the marks")
            << QStringLiteral("<script>f()</script>") + quiet << true << true;
    }

    void valuesOfAPage()
    {
        QFETCH(QString, page);
        QFETCH(bool, whole);
        QFETCH(bool, keyed);
        const ownmarkup::Issued issued =
            ownmarkup::issue(withMark(page).replace(u'%', ownmarkup::scriptMark()),
                             whole ? ownmarkup::Values::PlaceOnQuietPage : ownmarkup::Values::Keyed);
        QCOMPARE(issued.written.keyed(), keyed);
        const QStringList values = valuesIn(issued.text);
        QCOMPARE(values.size(), 3);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(values.at(k).size(), keyed ? 17 : 1);
            QCOMPARE(values.at(k).right(1), QString::number(k));
            QCOMPARE(issued.written.tag(values.at(k))->attribute(QStringLiteral("func")),
                     QString(QChar(u'A' + k)));
        }
        // The place in the other form gives nothing.
        const QString other = keyed ? values.at(1).mid(16) : QStringLiteral("0123456789abcdef") + values.at(1);
        QVERIFY(!issued.written.tag(other));
    }

    // The spellings of a place alone that the load did not issue.
    void placeNotIssued_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("a leading zero") << "01";
        QTest::newRow("past the last") << "c";
        QTest::newRow("a blank after it") << "1 ";
        QTest::newRow("a sign") << "+1";
        QTest::newRow("empty") << "";
        QTest::newRow("upper case") << "B";
        QTest::newRow("past the last, in seventeen digits") << "10000000000000001";
    }

    void placeNotIssued()
    {
        QFETCH(QString, value);
        QString page;
        for (int k = 0; k < 12; ++k)
            page += QStringLiteral("<b@ func=F%1>x</b>").arg(k);
        const ownmarkup::Issued issued = ownmarkup::issue(withMark(page), ownmarkup::Values::PlaceOnQuietPage);
        QVERIFY(!issued.written.keyed());
        QVERIFY(issued.written.tag(QStringLiteral("b")));
        QVERIFY(!issued.written.tag(value));
    }

    // The page's own markup carries no mark of ours: one written in it is
    // renamed as the text is issued wherever the browser reads it as an
    // attribute of an element, on every page. Text that is no such
    // attribute stays as it is.
    void foreignMarkRenamed_data()
    {
        QTest::addColumn<QString>("package");  // "#": the mark's attribute, "^": the same in upper case
        QTest::addColumn<QString>("expected"); // "~": the name it gets

        QTest::newRow("a mark") << "<div #=0 func=Buy>x</div>" << "<div ~=0 func=Buy>x</div>";
        QTest::newRow("in upper case") << "<div ^=\"0\">x</div>" << "<div ~=\"0\">x</div>";
        QTest::newRow("after a slash") << "<div/#=0>x</div>" << "<div/~=0>x</div>";
        QTest::newRow("without a value") << "<input #>" << "<input ~>";
        QTest::newRow("after another attribute") << "<div id=t #='0'>" << "<div id=t ~='0'>";
        QTest::newRow("twice") << "<div # #=0>" << "<div ~ ~=0>";
        QTest::newRow("inside a template") << "<template><b #=0>b</b></template>" << "<template><b ~=0>b</b></template>";
        QTest::newRow("in a comment") << "<!-- <b #=0> --><p>a</p>" << "<!-- <b #=0> --><p>a</p>";
        QTest::newRow("in the text of a text area") << "<textarea><b #=0></textarea>" << "<textarea><b #=0></textarea>";
        QTest::newRow("in a value") << "<b title=' #=0'>b</b>" << "<b title=' #=0'>b</b>";
        QTest::newRow("in text") << "<p>#=0</p>" << "<p>#=0</p>";
        QTest::newRow("in longer names") << "<b #x=0 x#=0>" << "<b #x=0 x#=0>";
        QTest::newRow("on an end tag (no attribute there)") << "<b>b</b #=0>" << "<b>b</b #=0>";
    }

    void foreignMarkRenamed()
    {
        QFETCH(QString, package);
        QFETCH(QString, expected);
        const QString name = ownmarkup::attributeName();
        const auto spelt = [&](QString text) {
            return text.replace(u'#', name).replace(u'^', name.toUpper()).replace(u'~', QStringLiteral("data-qm-foreign"));
        };
        for (const auto values : {ownmarkup::Values::PlaceOnQuietPage, ownmarkup::Values::Keyed}) {
            const ownmarkup::Issued issued =
                ownmarkup::issue(withMark(QStringLiteral("<button@ func=Go>go</button>")) + spelt(package), values);
            const QStringList issuedValues = valuesIn(issued.text);
            QCOMPARE(issuedValues.size(), 1);
            QCOMPARE(QString(issued.text).remove(issuedMark()), QStringLiteral("<button func=Go>go</button>") + spelt(expected));
            QCOMPARE(issued.written.tag(issuedValues.at(0))->name, QStringLiteral("button"));
        }
    }

    // The element a marked tag gives, as the browser reads it.
    void writtenTag_data()
    {
        QTest::addColumn<QString>("tag");      // "@": the mark
        QTest::addColumn<QString>("expected"); // name, then attribute=value, separated by "|"

        QTest::newRow("names in lower case") << "<BUTTON@ Func=Go TYPE=button>" << "button|func=Go|type=button";
        QTest::newRow("quoted, unquoted and missing values")
            << "<input@ type=\"radio\" value='a b' checked name=x/>" << "input|type=radio|value=a b|checked=|name=x/";
        QTest::newRow("a name given twice keeps the first") << "<div@ func=Go func=Buy>" << "div|func=Go";
        QTest::newRow("line ends in a value") << "<div@ title=\"a\r\nb\rc\" func=Go>" << "div|title=a\nb\nc|func=Go";
        QTest::newRow("character references in values")
            << "<div@ title=\"a&amp;b &lt;&#65;&#x42;&quot;\" func=Go>" << "div|title=a&b <AB\"|func=Go";
        QTest::newRow("a reference the program does not write stays")
            << "<div@ title=\"a&hellip;b&c\" func=Go>" << "div|title=a&hellip;b&c|func=Go";
        QTest::newRow("the script mark is no attribute")
            << "<button@% onclick=\"f()\" func=Go>" << "button|onclick=f()|func=Go";
    }

    void writtenTag()
    {
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        const ownmarkup::Issued issued =
            ownmarkup::issue(withMark(tag).replace(u'%', ownmarkup::scriptMark()) + QStringLiteral("x"));
        const QRegularExpression value = issuedMark();
        const std::optional<ownmarkup::WrittenTag> written = issued.written.tag(value.match(issued.text).captured(1));
        QVERIFY(written);
        QStringList got{written->name};
        for (const auto &a : written->attributes)
            got << a.first + u'=' + a.second;
        QCOMPARE(got.join(u'|'), expected);
        QVERIFY(!issued.text.contains(QLatin1String("data-qm-script")));
    }

    // Whether a page holds script of its own: anything that may run script
    // and is not the program's markup read from a template.
    void scriptFree_data()
    {
        QTest::addColumn<QString>("page"); // "%": the script mark (the program's markup)
        QTest::addColumn<bool>("free");

        QTest::newRow("no script") << "<p>a <b>b</b></p><button func=Go>go</button>" << true;
        QTest::newRow("the program's script") << "<script%>var a='<img onerror=x>';</script><p>a</p>" << true;
        QTest::newRow("the program's event handler") << "<button% onclick=\"f()\">b</button>" << true;
        QTest::newRow("a script") << "<p>a</p><script>x()</script>" << false;
        QTest::newRow("a script in upper case") << "<SCRIPT>x()</SCRIPT>" << false;
        QTest::newRow("an event handler") << "<img src=x onerror=x()>" << false;
        QTest::newRow("an event handler without quotes or blanks") << "<svg/onload=x()>" << false;
        QTest::newRow("a frame's document") << "<iframe srcdoc=\"&lt;script&gt;x()&lt;/script&gt;\"></iframe>" << false;
        QTest::newRow("a frame") << "<iframe src=\"page.html\"></iframe>" << false;
        QTest::newRow("an object") << "<object data=x></object>" << false;
        QTest::newRow("foreign content") << "<math><mi>x</mi></math>" << false;
        QTest::newRow("a script address") << "<a href=\"javascript:x()\">a</a>" << false;
        QTest::newRow("a script address with references")
            << "<a href=\"&#106;avascript&colon;x()\">a</a>" << false;
        QTest::newRow("a script address with a tab") << "<a href=\"java\tscript:x()\">a</a>" << false;
        QTest::newRow("a refresh") << "<meta http-equiv=refresh content=\"0;url=x\">" << false;
        QTest::newRow("a base address") << "<base href=\"x/\">" << false;
        QTest::newRow("a script inside a comment") << "<!-- <script>x()</script> --><p>a</p>" << true;
        QTest::newRow("a script as the text of a text area")
            << "<textarea><script>x()</script></textarea><title><img onerror=x></title>" << true;
        QTest::newRow("a script after a text area") << "<textarea>a</textarea><script>x()</script>" << false;
        QTest::newRow("the script mark of another run") << "<script data-qm-script=\"00\">x()</script>" << false;
        QTest::newRow("a script inside a template") << "<template><img onerror=x()></template>" << false;
        QTest::newRow("words of a script in text") << "<p>javascript: onload=x</p>" << true;
    }

    void scriptFree()
    {
        QFETCH(QString, page);
        QFETCH(bool, free);
        QCOMPARE(ownmarkup::issue(QString(page).replace(u'%', ownmarkup::scriptMark())).scriptFree, free);
    }

    // A whole page is read and written in one pass: it is the text that
    // the body's issue (read first, then written) gives, with the head put
    // in at its place, wherever the page shows script of its own and
    // however long it is.
    void pageInOnePass_data()
    {
        QTest::addColumn<QString>("page"); // "@": the mark, "%": the script mark
        QTest::addColumn<bool>("keyed");   // Values::Keyed (else a place on a quiet page)

        // Longer than the blocks the page is read in; not all ASCII.
        const QString text = QStringLiteral("Un paquet routé — 😀 ").repeated(300);
        QString marks;
        for (int k = 0; k < 40; ++k)
            marks += QStringLiteral("<b@ func=F%1 title='é%1'>%2</b>").arg(k).arg(k % 7 ? QString() : text);
        const QString script = QStringLiteral("<img src=x onerror=f()>");
        QTest::newRow("an empty page") << "" << false;
        QTest::newRow("text alone") << text << false;
        QTest::newRow("a page ending in an open bracket") << text + QStringLiteral("<b@ func=A>a<") << false;
        QTest::newRow("a quiet page") << QStringLiteral("<script%>f()</script>") + marks << false;
        QTest::newRow("a quiet page, keyed") << marks << true;
        QTest::newRow("script before the marks") << script + marks << false;
        QTest::newRow("script after marks, pages of text later") << marks + script + marks << false;
        QTest::newRow("script in the last tag") << marks + script << false;
        QTest::newRow("script on the first mark's own tag")
            << QStringLiteral("<b@ func=A onclick=f()>a</b>") + marks << false;
        QTest::newRow("script inside a comment after the marks")
            << marks + QStringLiteral("<!-- <script>x()</script> -->") + marks << false;
        QTest::newRow("a doctype in front") << QStringLiteral(" <!DOCTYPE html>") + marks << false;
        QTest::newRow("a doctype in front, script after the marks")
            << QStringLiteral("<!doctype html>") + marks + script << false;
        // Renamed marks write more than the room that their text takes.
        QTest::newRow("marks of the page's own, thousands")
            << QStringLiteral("<b qm qm qm qm qm qm qm qm>").repeated(3000) + QStringLiteral("<i@ func=A>a</i>") + script
            << false;
    }

    void pageInOnePass()
    {
        QFETCH(QString, page);
        QFETCH(bool, keyed);
        page = withMark(page).replace(u'%', ownmarkup::scriptMark());
        const auto values = keyed ? ownmarkup::Values::Keyed : ownmarkup::Values::PlaceOnQuietPage;
        // The head after a leading doctype, as the control puts it; the
        // quiet page's head is the longer one, by more bytes than characters.
        const QRegularExpression doctype(QStringLiteral("^\\s*<!doctype[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch front = doctype.match(page);
        const qsizetype headAt = front.hasMatch() ? front.capturedEnd() : 0;
        const auto head = [](bool quiet) {
            return (quiet ? QStringLiteral("<meta name=é>") : QString()) + QStringLiteral("<meta name=h>");
        };
        const ownmarkup::IssuedPage issued = ownmarkup::issuePage(page, values, headAt, head);
        const ownmarkup::Issued body = ownmarkup::issue(page, values);
        QCOMPARE(issued.scriptFree, body.scriptFree);
        QCOMPARE(issued.written.keyed(), body.written.keyed());
        QCOMPARE(issued.written.size(), body.written.size());
        const QString blanks(head(true).toUtf8().size() - head(false).toUtf8().size(), u' ');
        const QString expected = body.text.left(headAt) + (body.scriptFree ? head(true) : blanks + head(false))
            + body.text.mid(headAt);
        const QString got = QString::fromUtf8(issued.bytes);
        // (The keys are the load's own.)
        const QRegularExpression key(QStringLiteral("qm=\"[0-9a-f]{16}"));
        QCOMPARE(QString(got).replace(key, u"qm=\"K"_qs), QString(expected).replace(key, u"qm=\"K"_qs));
        // Each value written finds its tag.
        const QStringList written = valuesIn(got), read = valuesIn(body.text);
        QCOMPARE(written.size(), read.size());
        for (qsizetype k = 0; k < written.size(); ++k) {
            const std::optional<ownmarkup::WrittenTag> tag = issued.written.tag(written.at(k));
            QVERIFY2(tag, qPrintable(written.at(k)));
            QCOMPARE(tag->attributes, body.written.tag(read.at(k))->attributes);
        }
    }

    // The script the program puts before each page it writes is its own: a
    // page of the program's with it holds no script of the page's.
    void editorScriptIsTheProgramsOwn()
    {
        gclsEditor().IsEditor = false;
        const QString script = gclsEditor().Script();
        QVERIFY(script.contains(QLatin1String("<script")));
        QVERIFY(ownmarkup::issue(script + QStringLiteral("\r\n<p>a</p><button func=Go>go</button>")).scriptFree);
    }

    // The program's markup as templates are read: its script marked as such.
    void scriptMarked_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected"); // "@": the mark, "%": the script mark

        QTest::newRow("a script") << "<script>var s='<b onclick=x>';</script>" << "<script%>var s='<b onclick=x>';</script>";
        QTest::newRow("an event handler on a command")
            << "<button onclick=\"f()\" func=Go>" << "<button@% onclick=\"f()\" func=Go>";
        QTest::newRow("a form's handler") << "<form onsubmit=\"return false\">" << "<form% onsubmit=\"return false\">";
        QTest::newRow("no script") << "<p title=\"javascript\">a</p>" << "<p title=\"javascript\">a</p>";
    }

    void scriptMarked()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(ownmarkup::marked(html), withMark(expected).replace(u'%', ownmarkup::scriptMark()));
    }
};

QTEST_APPLESS_MAIN(TestOwnMarkup)

#include "tst_ownmarkup.moc"
