/*
 * Compares what sanitizeContentHTML and contentPlainText return with exact strings, one data row
 * for each kind of markup. Because the match is by character, the rows also fix the written form:
 * lower-case names, double quotes, the order of attributes and which end tags are added. Each
 * expected output is sanitized again and must not change, so a rewrite that piles up on a second
 * pass fails. The last tests use very long or deep pieces, where the output must grow in step with
 * the input or fall back to text alone.
 */
#include "core/contenthtml.h"

#include <QtTest>

// Package HTML as a page gets it: only the allow-list, written anew, closed
// where the piece ends. tests/render/tst_contenthtml_gui.cpp reads the same
// kind of pieces in the browser.
class TestContentHtml : public QObject {
    Q_OBJECT
private slots:
    // A new row's kept value must itself be a finished output, since sanitizes passes it through a
    // second time.
    void sanitizes_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("kept");
        // elements: kept, dropped with their text kept, dropped with their content
        QTest::newRow("paragraphs and lists") << "<p>Which <b>two</b>?</p><ul><li>One</li><li>Two</li></ul>"
                                              << "<p>Which <b>two</b>?</p><ul><li>One</li><li>Two</li></ul>";
        // The end tags of th, td and tr are not added, because the table's end tag closes them.
        // Values without quotes gain them.
        QTest::newRow("table") << "<table class=notes border=1><tr><th>A<td>1</table>"
                               << "<table class=\"notes\" border=\"1\"><tr><th>A<td>1</table>";
        QTest::newRow("pre, code, sub, sup, breaks") << "<pre>a &lt;b&gt;</pre><code>x</code>H<sub>2</sub>O<sup>2</sup><br/><hr>"
                                                     << "<pre>a &lt;b&gt;</pre><code>x</code>H<sub>2</sub>O<sup>2</sup><br><hr>";
        QTest::newRow("upper-case tags") << "<P ALIGN=center>A<B>b</B></P>" << "<p align=\"center\">A<b>b</b></p>";
        QTest::newRow("script") << "a<script>alert(1)</script>b" << "ab";
        // A script with no end tag runs to the end of the piece, so nothing after it is kept.
        QTest::newRow("script left open") << "a<script>alert(1)" << "a";
        QTest::newRow("style element") << "<style>b{position:fixed}</style>x" << "x";
        // The button's text stays but the option's goes with its select: "Go" and the "t" after
        // the select make "Got".
        QTest::newRow("form and controls") << "<form id=f><input name=q><button>Go</button><select><option>o</select>t</form>"
                                           << "Got";
        QTest::newRow("label for End test") << "<label for=endtest accesskey=q>Click</label>" << "Click";
        QTest::newRow("input of the page's form") << "<input form=answers>Enter" << "Enter";
        QTest::newRow("dialog") << "<dialog open><b>x</b></dialog>y" << "y";
        QTest::newRow("frames and objects") << "<iframe src=x>i</iframe><object data=x><b>o</b></object><embed src=x>t"
                                            << "t";
        QTest::newRow("document tags") << "<html><head><base href=//x.example/><meta http-equiv=refresh><link rel=stylesheet href=x></head><body onload=x>t"
                                       << "t";
        QTest::newRow("template") << "<template><b>x</b></template>y" << "y";
        QTest::newRow("svg") << "<svg onload=alert(1)><script>x</script><text>t</text></svg>u" << "u";
        QTest::newRow("math") << "<math><mi>x</mi></math>y" << "y";
        // In HTML parsing a p start tag ends the svg around it, so the paragraph is outside the
        // dropped part and is kept. In the next row the div sits in a foreignObject, stays inside
        // the svg and goes with it.
        QTest::newRow("p leaves svg") << "<svg><p>x" << "<p>x</p>";
        QTest::newRow("html in foreignObject") << "<svg><foreignObject><div>x</div></foreignObject></svg>y" << "y";
        QTest::newRow("unknown element") << "<blink>x</blink><custom-el a=1>y</custom-el>" << "xy";
        QTest::newRow("comment") << "a<!-- <b> -->b" << "ab";
        // After plaintext everything is text, so <b> is escaped and &amp; becomes &amp;amp;. It is
        // written as a pre, which, unlike plaintext, can be closed.
        QTest::newRow("plaintext") << "a<plaintext><b>&amp;" << "a<pre>&lt;b&gt;&amp;amp;</pre>";
        QTest::newRow("noscript") << "<noscript><p>x</p></noscript>y" << "y";
        QTest::newRow("textarea") << "<textarea><b>x</textarea>y" << "y";
        // attributes
        QTest::newRow("event attributes") << "<b onclick=alert(1) onmouseover='x' title=t>x</b>" << "<b title=\"t\">x</b>";
        QTest::newRow("program attributes") << "<span func=endtest Type=button data-mark=1 tabindex=0 autofocus contenteditable popover inert accesskey=j>x</span>"
                                            << "<span>x</span>";
        // HTML keeps the first of two attributes with the same name, and so does the output.
        QTest::newRow("first of two") << "<b title=a title=b>x</b>" << "<b title=\"a\">x</b>";
        // The value is decoded first, to a"b<c>&d, and then escaped anew, so &amp; does not turn
        // into &amp;amp;.
        QTest::newRow("values quoted and escaped") << "<b title='a\"b<c>&amp;d'>x</b>"
                                                   << "<b title=\"a&quot;b&lt;c&gt;&amp;d\">x</b>";
        QTest::newRow("unquoted value") << "<img alt=x src=p.png>" << "<img alt=\"x\" src=\"p.png\">";
        // Quote and tag are both cut off by the end of the piece; the element is still kept with
        // the value so far, and closed.
        QTest::newRow("value left open") << "<b title=\"x" << "<b title=\"x\"></b>";
        // colspan takes a number, so 2 stays, while "x()" costs the cell its rowspan but not the
        // cell itself.
        QTest::newRow("number attributes") << "<table><td colspan=2 rowspan=\"x()\">c</table>" << "<table><td colspan=\"2\">c</table>";
        QTest::newRow("font") << "<font color=red size=-1 face=Arial>x</font>"
                              << "<font color=\"red\" size=\"-1\" face=\"Arial\">x</font>";
        // (A web link opens in the system's browser whatever its target.)
        QTest::newRow("no target") << "<a href=http://x.example target=_blank>a</a><a href=http://x.example target=main>b</a>"
                                   << "<a href=\"http://x.example\">a</a><a href=\"http://x.example\">b</a>";
        // When no class of the list is kept, the whole attribute goes and no empty class="" is
        // left.
        QTest::newRow("program classes") << "<div class='sm-ghost qbar'>x</div><p class=btn-end>y</p>"
                                         << "<div>x</div><p>y</p>";
        QTest::newRow("content classes") << "<p class='instruction i1436 qbar'>x</p><div class='notes sm-ghost'>y</div>"
                                         << "<p class=\"instruction i1436\">x</p><div class=\"notes\">y</div>";
        // Tab and line feed part class names just as a blank does; the kept names are joined by
        // one blank.
        QTest::newRow("classes parted by any blank") << "<p class='qbar\tinstruction\ni1359'>x</p>"
                                                     << "<p class=\"instruction i1359\">x</p>";
        // addresses
        QTest::newRow("web link") << "<a href=\"https://x.example/?a=1&amp;b=2\">x</a>"
                                  << "<a href=\"https://x.example/?a=1&amp;b=2\">x</a>";
        // Addresses the browser resolves against the program's page go: a
        // click on them would move the page itself.
        QTest::newRow("relative link") << "<a href=page.htm>x</a>" << "x";
        // A link that is refused loses its tags and keeps its text, here and in the rows below.
        QTest::newRow("# alone") << "<a href=#>see</a>" << "see";
        QTest::newRow("query alone") << "<a href='?q=1'>x</a>" << "x";
        QTest::newRow("address without a scheme") << "<a href=//x.example/a>x</a>" << "x";
        QTest::newRow("backtick before a scheme") << "<a href='`javascript:x'>x</a>" << "x";
        QTest::newRow("quote before a scheme") << "<a href='\"javascript:x'>x</a>" << "x";
        // The C++ hex escape ends before the j, which is no hex digit, so the address starts with
        // the single character 7F.
        QTest::newRow("control before a scheme") << "<a href='\x7fjavascript:x'>x</a>" << "x";
        // The NUL is put in through arg, because a plain C string literal would end at it.
        QTest::newRow("NUL before a scheme") << QStringLiteral("<a href='%1javascript:x'>x</a>").arg(QChar(0))
                                             << "x";
        // A # link is kept only if the piece itself has the place it names. Here only "above"
        // exists, so the link goes, while the id stays with its prefix.
        QTest::newRow("link to a place the piece lacks") << "<a href=#below>see</a><p id=above>x</p>"
                                                         << "see<p id=\"user-content-above\">x</p>";
        // A name counts as a place too. Link and place get the same prefix, so they still match;
        // the place stands after the link, so the decision needs the whole piece.
        QTest::newRow("link to a named place") << "<a href=#n1>see</a><a name=n1>N</a>"
                                               << "<a href=\"#user-content-n1\">see</a><a name=\"user-content-n1\">N</a>";
        // An a start tag ends an a that is still open. That holds even when the inner link is
        // dropped, so b and c end up outside the kept link.
        QTest::newRow("a dropped link in a kept one")
            << "<a href=https://x.example/>a<a href=javascript:x>b</a>c</a>"
            << "<a href=\"https://x.example/\">a</a>bc";
        QTest::newRow("a kept link in a dropped one") << "<a href=x.htm title=t>a<a href=http://x.example/>b</a>c</a>"
                                                      << "a<a href=\"http://x.example/\">b</a>c";
        // The end tag of a dropped link goes with it, so it does not cut the b in two.
        QTest::newRow("a dropped link across a b") << "<a href=#no>d<b>e</a>f</b>" << "d<b>ef</b>";
        QTest::newRow("a dropped link around a p") << "<p><a href=x.htm>a</p><p>b</a>c</p>" << "<p>a</p><p>bc</p>";
        QTest::newRow("mail link") << "<a href=mailto:a@x.example>x</a>" << "<a href=\"mailto:a@x.example\">x</a>";
        QTest::newRow("javascript:") << "<a href=javascript:alert(1)>x</a>" << "x";
        QTest::newRow("JavaScript: with blanks") << "<a href=' JavaScript:alert(1)'>x</a>" << "x";
        // &#9; is a tab, and browsers remove tabs from an address, so this would be read as a
        // javascript: address. The scheme must be judged after references are decoded and tabs
        // removed.
        QTest::newRow("tab reference in the scheme") << "<a href=javascr&#9;ipt:eval(name) accesskey=j>x</a>" << "x";
        QTest::newRow("named tab in the scheme") << "<a href='java&Tab;script:x'>x</a>" << "x";
        QTest::newRow("hex colon") << "<a href='javascript&#x3A;x'>x</a>" << "x";
        // A numeric reference is read even without its semicolon: the digits end at the x, which
        // leaves a colon.
        QTest::newRow("colon without ;") << "<a href='javascript&#58x'>x</a>" << "x";
        QTest::newRow("tab in the scheme") << "<a href='java\tscript:x'>x</a>" << "x";
        QTest::newRow("vbscript:") << "<a href=vbscript:msgbox>x</a>" << "x";
        QTest::newRow("data: link") << "<a href='data:text/html,<script>x</script>'>x</a>" << "x";
        QTest::newRow("file: link") << "<a href=file:///etc/passwd>x</a>" << "x";
        // data: is accepted for a picture of an image type only; as a link it is refused, and with
        // another type the img stays without its src.
        QTest::newRow("data: picture") << "<img src='data:image/png;base64,AAAA'>"
                                       << "<img src=\"data:image/png;base64,AAAA\">";
        QTest::newRow("data: not a picture") << "<img src='data:text/html,x'>" << "<img>";
        QTest::newRow("package picture") << "<img src='file:///pkg/a.svg' alt=\"A\">"
                                         << "<img src=\"file:///pkg/a.svg\" alt=\"A\">";
        QTest::newRow("javascript: picture") << "<img src=javascript:x>" << "<img>";
        // An unknown reference is not decoded, so this address starts with the text "&foo;" and
        // has no accepted scheme. In a web address the same text stays, with its & escaped.
        QTest::newRow("unknown reference stays text") << "<a href='&foo;javascript:x'>x</a>" << "x";
        QTest::newRow("unknown reference in a web address") << "<a href='https://x.example/?a&foo;b'>x</a>"
                                                            << "<a href=\"https://x.example/?a&amp;foo;b\">x</a>";
        // ids and names
        QTest::newRow("id prefixed") << "<div id=endtest>x</div>" << "<div id=\"user-content-endtest\">x</div>";
        QTest::newRow("name prefixed") << "<a name=actionList>x</a>" << "<a name=\"user-content-actionList\">x</a>";
        QTest::newRow("link to an id of the piece") << "<a href=#part2>see</a><h2 id=part2>P</h2>"
                                                    << "<a href=\"#user-content-part2\">see</a><h2 id=\"user-content-part2\">P</h2>";
        QTest::newRow("empty id") << "<b id=''>x</b>" << "<b>x</b>";
        // style properties
        QTest::newRow("styles kept") << "<span style='color: red; font-weight:bold;text-align:center'>x</span>"
                                     << "<span style=\"color: red; font-weight: bold; text-align: center;\">x</span>";
        QTest::newRow("colour functions") << "<span style='background-color: rgb(1, 2, 3)'>x</span>"
                                          << "<span style=\"background-color: rgb(1, 2, 3);\">x</span>";
        // Each declaration is judged alone: position and z-index go, the colour stays. If none is
        // left, as in the next row, the style attribute goes too.
        QTest::newRow("position and stacking") << "<div style='position:fixed;z-index:9;color:red'>x</div>"
                                               << "<div style=\"color: red;\">x</div>";
        QTest::newRow("zoom, transform, opacity, filter") << "<div style='zoom:0.06;transform:scale(9);opacity:0;filter:blur(1px)'>x</div>"
                                                          << "<div>x</div>";
        QTest::newRow("clip, mask, pointer-events") << "<div style='clip-path:circle();mask:x;pointer-events:none;clip:rect(0,0,0,0)'>x</div>"
                                                    << "<div>x</div>";
        // Only the negative margin is dropped; a positive one on another side stays.
        QTest::newRow("negative margin") << "<p style='margin-top:-40px;margin-left:2em'>x</p>"
                                         << "<p style=\"margin-left: 2em;\">x</p>";
        // Brackets alone are no reason to drop a value, since rgb() above is kept, but a value
        // with url() is.
        QTest::newRow("url()") << "<p style='background-color:red;border:url(x.png)'>x</p>"
                               << "<p style=\"background-color: red;\">x</p>";
        // In CSS r\65 d reads as "red". A value with an escape or a comment is dropped as it
        // stands and not decoded first.
        QTest::newRow("escapes and comments") << "<p style='color:r\\65 d;width:1/**/px'>x</p>" << "<p>x</p>";
        QTest::newRow("expression()") << "<p style='width:expression(alert(1))'>x</p>" << "<p>x</p>";
        QTest::newRow("display and float") << "<p style='display:none;float:left'>x</p>" << "<p>x</p>";
        // &#58; is a colon. References are decoded before the style is split into declarations, so
        // this is read as color:red.
        QTest::newRow("style with references") << "<p style='color&#58;red'>x</p>" << "<p style=\"color: red;\">x</p>";
        // the expansion's markup
        QTest::newRow("note reference") << "See <snt style=\"inline\" refid=\"2001\"> here"
                                        << "See <snt id=\"2001\" style=\"inline\"> here";
        QTest::newRow("note reference, short form expanded") << "<snt style=\"Default\" id=2001>"
                                                             << "<snt id=\"2001\" style=\"Default\">";
        // A reference whose id is not a number is dropped, and the text after it stays.
        QTest::newRow("note reference without a number") << "<snt id=x onclick=y>t" << "t";
        QTest::newRow("show-me reference") << "<sme id=\"sm_dora.htm\" style=\"default\" title=\"Step by step\" width=\"640\" height=\"360\">"
                                           << "<sme id=\"sm_dora.htm\" style=\"default\" title=\"Step by step\" width=\"640\" height=\"360\">";
        // Values are cut down and not refused: the id keeps its letters, the style loses its
        // colon, the title ends before the >, and a width that is not a plain number goes.
        QTest::newRow("show-me reference, hostile values") << "<sme id='a\"><script>' style='position:fixed' title='t>\"' width=9x onclick=y>"
                                                           << "<sme id=\"ascript\" style=\"positionfixed\" title=\"t\">";
        QTest::newRow("guide references") << "<obj id=\"101\"><ques id=1001 style=\"inline\" onclick=x><obj id=x>"
                                          << "<obj id=\"101\"><ques id=\"1001\" style=\"inline\">";
        QTest::newRow("resource reference") << "text<iref source=\"RFC1918\">" << "text<iref source=\"RFC1918\">";
        // The tag name is matched in any case. Each marker is written as an empty element with its
        // own end tag, so the content after it stays outside.
        QTest::newRow("case-study captions")
            << "<p>i</p><ov:cstab caption=\"Overview\"><p>a</p><OV:CSTAB caption='Site survey'><ov:csrb caption=Coverage>c"
            << "<p>i</p><ov:cstab caption=\"Overview\"></ov:cstab><p>a</p><ov:cstab caption=\"Site survey\"></ov:cstab>"
               "<ov:csrb caption=\"Coverage\"></ov:csrb>c";
        // The caption is plain text: the blanks at its ends are cut and the markup in it is
        // escaped, so it shows as characters.
        QTest::newRow("case-study caption escaped") << "<ov:csrb caption=' <b>R&amp;D \"1\"</b> ' onclick=x>t"
                                                    << "<ov:csrb caption=\"&lt;b&gt;R&amp;D &quot;1&quot;&lt;/b&gt;\"></ov:csrb>t";
        QTest::newRow("case-study marker without a caption") << "<ov:cstab><ov:csrb caption=''>t</ov:csrb>" << "t";
        // This comment passes unchanged, while the comments in the row below and in the earlier
        // comment row are dropped.
        QTest::newRow("module mark") << "<p>a<!--SMXMLHere-->b</p>" << "<p>a<!--SMXMLHere-->b</p>";
        QTest::newRow("markup in a comment") << "<!--x<b>--><!--a--b-->" << "";
        // A raw U+E000 in the text comes out as a character reference. References in text are kept
        // as written, so a second pass leaves it alone.
        QTest::newRow("the mark character of the text") << QString::fromUtf16(u"a\uE000b<b>c</b>")
                                                        << QString::fromUtf16(u"a&#xE000;b<b>c</b>");
        // The same character after a plaintext must become a reference as well, without disturbing
        // the snt tag before it. That tag has no style and gets "Default".
        QTest::newRow("the mark character in plaintext") << QString::fromUtf16(u"<snt id=1>a<plaintext>\uE000")
                                                         << QString::fromUtf16(u"<snt id=\"1\" style=\"Default\">a<pre>&#xE000;</pre>");
        // broken and nested markup, closed where the piece ends
        QTest::newRow("unclosed elements") << "<div><p><b>x" << "<div><p><b>x</b></p></div>";
        QTest::newRow("stray end tags") << "</div></td></form>x</table>" << "x";
        // Crossed formatting tags are left in their order; only the i that is still open at the
        // end gets an end tag.
        QTest::newRow("misnested b and i") << "<b><i>x</b>y" << "<b><i>x</b>y</i>";
        // "1" is a relative address, so the link goes; the p is closed at the end of the piece.
        QTest::newRow("link around a p") << "<a href=1><p>x</a>" << "<p>x</p>";
        // HTML ignores cell and row tags outside a table, so only their text is left.
        QTest::newRow("cells outside a table") << "<td>a<tr>b" << "ab";
        QTest::newRow("unclosed tag") << "<div" << "<div></div>";
        QTest::newRow("trailing <") << "x <" << "x &lt;";
        QTest::newRow("text < and >") << "a < b > c" << "a &lt; b &gt; c";
        // References in text are copied as written: &#60; does not become &lt;, and &amp;amp; is
        // not decoded one step further.
        QTest::newRow("character references kept") << "&lt;form&gt; &amp;amp; &#60; &nbsp;" << "&lt;form&gt; &amp;amp; &#60; &nbsp;";
        QTest::newRow("form tags around a table") << "<table><form><tr><td>x</form></table>"
                                                  << "<table><tr><td>x</table>";
        // The p is closed in writing before the table, so the result does not depend on whether a
        // browser lets a table stand inside a paragraph.
        QTest::newRow("p before a table") << "<p>a<table><tr><td>b</td></tr></table>"
                                          << "<p>a</p><table><tr><td>b</td></tr></table>";
    }
    void sanitizes()
    {
        QFETCH(QString, piece);
        QFETCH(QString, kept);
        QCOMPARE(sanitizeContentHTML(piece), kept);
        // What comes back stays as it is.
        QCOMPARE(sanitizeContentHTML(kept), kept);
    }

    // The expected text is decoded, with real < and & characters. It is therefore text and not
    // HTML, unlike the text that sanitizeContentHTML falls back to.
    void plainText_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Which two?" << "Which two?";
        // The end of a paragraph gives one blank between words, while an inline b gives none.
        QTest::newRow("markup") << "<p>Which <b>two</b>?</p><p>Pick</p>" << "Which two? Pick";
        QTest::newRow("references read") << "a &lt;b&gt; &amp; &#67; &eacute;&nbsp;x" << QString::fromUtf16(u"a <b> & C \u00e9 x");
        QTest::newRow("hidden text") << "a<script>x()</script><style>p{}</style><!-- c --><svg><text>t</text></svg>b" << "ab";
        // A tag cut off by the end of the piece gives no text, and the blank before it is cut.
        QTest::newRow("trailing open tag") << "x <a href=javascr&#9;ipt:eval(name) accesskey=j" << "x";
        QTest::newRow("show-me reference") << "x<sme id=a title=b>y" << "xy";
    }
    void plainText()
    {
        QFETCH(QString, piece);
        QFETCH(QString, text);
        QCOMPARE(contentPlainText(piece), text);
    }

    // A long piece costs work in proportion to its length: each kind of
    // piece, ten times as long, gives ten times the output, whatever its
    // nesting (the browser's reopening of formatting elements included).
    void linearWork_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("paragraphs") << "<p class=a>Text <b>bold</b> <a href=http://x.example>l</a></p>";
        QTest::newRow("unclosed formatting") << "<b><i><u>x";
        // A thousand nested divs are far past the depth at which deepOrLargeIsText expects text
        // alone, so this row measures that path and not kept markup.
        QTest::newRow("nested divs") << "<div style='color:red'>x";
        QTest::newRow("table rows") << "<tr><td>a<td>b";
        QTest::newRow("dropped script") << "<script>x</script>y";
        QTest::newRow("attributes") << "<span title=a title=b onclick=c style='color:red;position:fixed'>x</span>";
    }
    void linearWork()
    {
        QFETCH(QString, unit);
        const QString small = sanitizeContentHTML(unit.repeated(1000));
        const QString large = sanitizeContentHTML(unit.repeated(10000));
        // Two empty results would meet both limits below, as 0 is neither more nor less than 0.
        QVERIFY(!small.isEmpty());
        // The limits leave room for what does not grow with the piece. Single letters joined by
        // blanks, for example, give 1,999 characters for 1,000 units and 19,999 for 10,000,
        // slightly more than ten times. It is the output that is measured, not the time.
        QVERIFY2(large.size() <= 11 * small.size(), qPrintable(QString::number(large.size())));
        QVERIFY2(large.size() >= 9 * small.size(), qPrintable(QString::number(large.size())));
    }

    // A piece nested deeper, or holding more elements, than exam content
    // does comes back as its text alone: the page it goes into stays light.
    void deepOrLargeIsText_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("text"); // empty: the markup kept
        const QString a150 = QStringList(150, QStringLiteral("a")).join(u' ');
        QTest::newRow("100,000 nested divs") << QStringLiteral("<div>").repeated(100000) + u'x' << "x";
        QTest::newRow("1,000,000 b") << QStringLiteral("<b>").repeated(1000000) + u'x' << "x";
        // Each unit opens a ul and an li, so 150 units nest 300 deep. The items are blocks, so
        // their letters are joined by blanks.
        QTest::newRow("300 nested list items") << QStringLiteral("<ul><li>a").repeated(150) << a150;
        // These b elements are inline, so their letters run together with no blank between them.
        QTest::newRow("100,001 elements side by side") << QStringLiteral("<b>x</b>").repeated(100001)
                                                       << QStringLiteral("x").repeated(100001);
        // The fallback is still HTML: & and < stay escaped, bare signs get escaped, and script,
        // style, comments and the snt leave nothing behind. The </b> inside the script string must
        // not end the script. The br and the div tags together give one blank.
        QTest::newRow("deep, with script, style, a comment and marks")
            << "<!-- <b>c</b> --><script>s('</b>')</script><p>A &amp; <i>b</i></p><STYLE>p{}</STYLE>"
               "<snt id=1>&lt;x&gt; 1 < 2 > 0<br>" + QStringLiteral("<div>").repeated(300) + "x<"
            << "A &amp; b &lt;x&gt; 1 &lt; 2 &gt; 0 x&lt;";
        QTest::newRow("200 nested divs") << QStringLiteral("<div>").repeated(200) + u'x' << QString();
        // Ten units of five tags nest 50 deep, below the 200 that are still kept.
        QTest::newRow("tables in lists in tables") << QStringLiteral("<table><tr><td><ul><li>x").repeated(10)
                                                   << QString();
        QTest::newRow("50,000 elements side by side") << QStringLiteral("<b>x</b>").repeated(50000) << QString();
    }
    void deepOrLargeIsText()
    {
        QFETCH(QString, piece);
        QFETCH(QString, text);
        const QString kept = sanitizeContentHTML(piece);
        // Looks only for the first tag at the start of the output, since the fallback would start
        // with text. A row with an empty text column must therefore begin with a tag that is
        // written back unchanged, such as <div>.
        if (text.isEmpty())
            QVERIFY(kept.startsWith(piece.left(piece.indexOf(u'>') + 1)));
        else
            QCOMPARE(kept, text);
    }

    // Structure that costs more than a linear amount of work to follow (the
    // browser's own reopening of many formatting elements in every paragraph)
    // comes back as its text alone.
    void beyondLinearWorkIsText()
    {
        // The piece has only 4,001 start tags, but HTML reopens all unclosed formatting elements
        // in each new paragraph: 2,000 b in 2,000 paragraphs make four million elements. The ids
        // must differ, because HTML keeps at most three identical elements for reopening.
        QString piece = QStringLiteral("<p>");
        for (int i = 0; i < 2000; ++i)
            piece += QStringLiteral("<b id=%1>").arg(i);
        for (int i = 0; i < 2000; ++i)
            piece += QStringLiteral("</p><p>x");
        const QString kept = sanitizeContentHTML(piece);
        // The first p holds no text and adds nothing, so 2,000 letters remain, joined by single
        // blanks.
        QCOMPARE(kept, QStringList(2000, QStringLiteral("x")).join(u' '));
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestContentHtml)
#include "tst_contenthtml.moc"
