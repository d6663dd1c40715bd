/*
 * Feeds short HTML pieces to closeContentHTML and compares the returned text character by
 * character. closes() takes pieces that need a repair and then sends the expected result through
 * the function again, so an expected string in its table must itself come back unchanged.
 * balancedUnchanged() holds pieces that must pass through as they are, and
 * beyondLinearWorkIsText() covers the fallback that escapes the markup of a whole piece. The tests
 * share no state, so a row can be added or run alone.
 */
#include "core/closehtml.h"

#include <QtTest>

// Package HTML closed where it ends. The attack rows give what the page gets
// for a piece that would otherwise reach the page's markup after it; the
// balanced rows are the usual content, which must come back unchanged.
// tests/render/tst_closehtml_gui.cpp checks the same rows in the browser.
class TestCloseHtml : public QObject {
    Q_OBJECT
private slots:
    void closes_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("closed");
        // forms: dropped (a form stays the form of later fields after its end)
        QTest::newRow("unclosed form with an input") << "<form><input name=q>Enter" << "<input name=q>Enter";
        QTest::newRow("form after text") << "Name<form><input name=q>" << "Name<input name=q>";
        QTest::newRow("nested forms") << "<form><form><input></form></form>" << "<input>";
        QTest::newRow("form closed in a div") << "<div><form></div><input>" << "<div></div><input>";
        // The HTML parser keeps a form opened directly in a table as an empty element, yet still
        // ties later fields to it, so the tag is dropped here as well.
        QTest::newRow("form in a table") << "<table><form><input type=hidden></table>" << "<table><input type=hidden></table>";
        // Tag names match in either case. Kept tags stay as written, while added end tags are in
        // lower case, as in </foreignobject> further down.
        QTest::newRow("upper case") << "<FORM><INPUT><LABEL>x" << "<INPUT><LABEL>x</label>";
        // elements left open
        QTest::newRow("label") << "<label>Pick me" << "<label>Pick me</label>";
        QTest::newRow("link") << "<a href=\"x\">link" << "<a href=\"x\">link</a>";
        QTest::newRow("select with an option") << "<select><option value=buy>Buy" << "<select><option value=buy>Buy</option></select>";
        // The div tags go but their text stays, as in a browser that ignores such tags inside a
        // select.
        QTest::newRow("select drops what it ignores") << "<select><div>a</div><option>b" << "<select>a<option>b</option></select>";
        QTest::newRow("button") << "<button>Go" << "<button>Go</button>";
        // The parser puts a tbody around the row although the piece has none, so its end tag is
        // among those added.
        QTest::newRow("table") << "<table><tr><td>cell" << "<table><tr><td>cell</td></tr></tbody></table>";
        QTest::newRow("foster parented div") << "<table><div>x" << "<table><div>x</div></table>";
        // Outside a table the parser ignores these start tags, so there is nothing to close and
        // the text alone remains. In a template, as two rows below, a cell is real and gets its
        // end tag.
        QTest::newRow("cells outside a table") << "<td>a<tr>b" << "ab";
        QTest::newRow("caption outside a table") << "<caption>x" << "x";
        QTest::newRow("cells in a template") << "<template><td>x" << "<template><td>x</td></template>";
        QTest::newRow("object") << "<object><b>x" << "<object><b>x</b></object>";
        // The second li already ends the first, so one end tag is enough. The same holds for dt
        // and dd, p, headings and nobr below.
        QTest::newRow("list items") << "<li>a<li>b" << "<li>a<li>b</li>";
        QTest::newRow("definitions") << "<dl><dt>a<dd>b" << "<dl><dt>a<dd>b</dd></dl>";
        QTest::newRow("paragraphs") << "<p>a<p>b" << "<p>a<p>b</p>";
        QTest::newRow("headings") << "<h1>a<h2>b" << "<h1>a<h2>b</h2>";
        QTest::newRow("nobr twice") << "<nobr>a<nobr>b" << "<nobr>a<nobr>b</nobr>";
        // formatting elements the browser would open again after the piece
        QTest::newRow("b after its p") << "<p><b>x</p>y" << "<p><b>x</p>y</b>";
        // </b> also closes the i inside it, but the parser opens the i again for the y, so an </i>
        // is still due at the end.
        QTest::newRow("misnested b and i") << "<b><i>x</b>y" << "<b><i>x</b>y</i>";
        // Here </b> ends the b while the div around the y stays open, so only the div is closed.
        QTest::newRow("b around a div") << "<b><div>x</b>y" << "<b><div>x</b>y</div>";
        QTest::newRow("link around a p") << "<a href=1><p>x</a>" << "<a href=1><p>x</a></p>";
        // Closing the p does not end the b for good: the parser would open it again at the next
        // text of the page. The </b> after the </p> stops that.
        QTest::newRow("b in a closed p, nothing after") << "<p><b>x</p>" << "<p><b>x</p></b>";
        // raw text and comments
        QTest::newRow("textarea") << "<textarea>note" << "<textarea>note</textarea>";
        // An end tag without its > is still text of the textarea, so a complete end tag is added
        // after it.
        QTest::newRow("textarea end tag left open") << "<textarea></textarea" << "<textarea></textarea</textarea>";
        QTest::newRow("script") << "<script>x = 1" << "<script>x = 1</script>";
        QTest::newRow("script end tag cut") << "<script>a</scr" << "<script>a</scr</script>";
        // After <!--<script> the first </script> does not end the outer script. The comment has to
        // be closed with --> before a </script> takes effect.
        QTest::newRow("script escaped part") << "<script><!--<script>x</script>" << "<script><!--<script>x</script>--></script>";
        QTest::newRow("style") << "<style>b{color:red}" << "<style>b{color:red}</style>";
        QTest::newRow("title") << "<title>T" << "<title>T</title>";
        QTest::newRow("xmp") << "<xmp><b>" << "<xmp><b></xmp>";
        QTest::newRow("iframe") << "<iframe><b>" << "<iframe><b></iframe>";
        // The content counts as raw text, as in a browser with scripting on, so the form tag
        // inside is not dropped.
        QTest::newRow("noscript") << "<noscript><form>" << "<noscript><form></noscript>";
        QTest::newRow("noembed") << "<noembed>" << "<noembed></noembed>";
        QTest::newRow("noframes") << "<noframes>" << "<noframes></noframes>";
        QTest::newRow("comment") << "<!-- open" << "<!-- open-->";
        QTest::newRow("comment ended by --!>") << "<!-- a --!> b" << "<!-- a --!> b";
        // The dash already there is not taken as the start of the end mark; a full --> follows it.
        QTest::newRow("comment ending in dashes") << "x<!-- a -" << "x<!-- a --->";
        QTest::newRow("declaration") << "<!DOCTYPE html" << "<!DOCTYPE html>";
        // HTML reads this as a comment that ends at the first >, so a single > closes it. The next
        // two rows follow the same rule.
        QTest::newRow("processing instruction") << "<?php x" << "<?php x>";
        QTest::newRow("bogus end tag") << "</ x" << "</ x>";
        QTest::newRow("cdata in html is a comment") << "<![CDATA[x" << "<![CDATA[x>";
        // No end tag can close a plaintext element, so it becomes a pre. Its < and & are escaped
        // to keep the text literal: &amp; turns into &amp;amp;.
        QTest::newRow("plaintext becomes pre") << "<plaintext><button>&amp;" << "<pre>&lt;button>&amp;amp;</pre>";
        QTest::newRow("plaintext closes nothing of the page") << "a<plaintext>" << "a<pre></pre>";
        // tags and attribute values left open
        QTest::newRow("double quoted value") << "<b title=\"x" << "<b title=\"x\"></b>";
        QTest::newRow("single quoted value") << "<b title='x" << "<b title='x'></b>";
        QTest::newRow("unquoted value") << "<b title=x" << "<b title=x></b>";
        QTest::newRow("value missing") << "<div x=" << "<div x=></div>";
        QTest::newRow("tag name") << "<div" << "<div></div>";
        // The slash does not close an HTML element, so </i> is still needed. In svg it does, as
        // <circle/> below shows.
        QTest::newRow("self-closing slash") << "<i /" << "<i /></i>";
        QTest::newRow("end tag left open") << "<b>x</b" << "<b>x</b>";
        // An unfinished end tag is completed when it has an element to close, as in the row above,
        // and dropped when it has none.
        QTest::newRow("stray end tag left open") << "x</div" << "x";
        // Left as it is, this < could join with the page's next characters to form a tag.
        QTest::newRow("trailing <") << "x <" << "x &lt;";
        QTest::newRow("trailing </") << "x </" << "x &lt;/";
        // With the </div> removed, the < would touch the b and read as the start of a <b tag, so
        // it is escaped.
        QTest::newRow("< before a dropped tag") << "a<</div>b" << "a&lt;b";
        // stray end tags and document tags
        QTest::newRow("stray end tags") << "</form></table></div></body></html>" << "";
        QTest::newRow("stray span") << "</span>a" << "a";
        QTest::newRow("end tag behind a block") << "<span>a</div>b</span>" << "<span>ab</span>";
        // A </p> with no open p makes the parser insert an empty paragraph, or could close one of
        // the page. Inside a cell of the piece it stays within that cell, so the next row keeps
        // it.
        QTest::newRow("stray </p>") << "a</p>b" << "ab";
        QTest::newRow("</p> in a cell of the piece") << "<table><tr><td></p></table>" << "<table><tr><td></p></table>";
        QTest::newRow("</br> is a break") << "a</br>b" << "a</br>b";
        QTest::newRow("html and body") << "<html lang=x><body onload=x>text" << "text";
        QTest::newRow("frameset") << "<frameset><frame src=x>" << "";
        // Whether a table ends an open p depends on the page being in quirks mode, so the </p> is
        // written out.
        QTest::newRow("p before a table") << "<p>a<table><tr><td>b</td></tr></table>" << "<p>a</p><table><tr><td>b</td></tr></table>";
        // foreign content
        QTest::newRow("svg") << "<svg><circle/><text>x" << "<svg><circle/><text>x</text></svg>";
        QTest::newRow("math") << "<math><mi>x" << "<math><mi>x</mi></math>";
        // In svg this is a real CDATA section and needs ]]>, while the same text in HTML is a
        // comment ended by >.
        QTest::newRow("cdata in svg") << "<svg><![CDATA[<b>" << "<svg><![CDATA[<b>]]></svg>";
        QTest::newRow("html in foreignObject") << "<svg><foreignObject><div>x" << "<svg><foreignObject><div>x</div></foreignobject></svg>";
        // The encoding attribute is what makes the content HTML here; the div is closed before the
        // math elements.
        QTest::newRow("html in annotation-xml") << "<math><annotation-xml encoding=text/html><div>" << "<math><annotation-xml encoding=text/html><div></div></annotation-xml></math>";
        // A p cannot stand in svg: the parser leaves the svg first, so no </svg> is due. The b in
        // math and in the svg style below do the same.
        QTest::newRow("p leaves svg") << "<svg><p>x" << "<svg><p>x</p>";
        QTest::newRow("b leaves math") << "<math><b>x</math>" << "<math><b>x</b>";
        QTest::newRow("style in svg is markup") << "<svg><style><b>x" << "<svg><style><b>x</b>";
        QTest::newRow("</p> in svg") << "<svg></p>x" << "<svg>x</svg>";
    }
    void closes()
    {
        QFETCH(QString, piece);
        QFETCH(QString, closed);
        QCOMPARE(closeContentHTML(piece), closed);
        // What comes back is closed already.
        QCOMPARE(closeContentHTML(closed), closed);
    }

    void balancedUnchanged_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::newRow("empty") << "";
        QTest::newRow("plain text") << "Which two of these are true?";
        // A < followed by a space or a digit cannot start a tag, so it stays unescaped, unlike one
        // at the very end of a piece.
        QTest::newRow("text with < and >") << "a < b and c > d, 1<2";
        QTest::newRow("character references") << "&lt;form&gt; &amp;amp; &#60; &nbsp;";
        QTest::newRow("paragraphs and lists") << "<p>Which <b>two</b>?</p><ul><li>One</li><li>Two</li></ul>";
        QTest::newRow("optional end tags") << "<ol><li>a<li>b</ol><p>x<p>y</p>";
        QTest::newRow("table") << "<table border=1><tr><th>A</th></tr><tr><td>1</td></tr></table>";
        QTest::newRow("table with body") << "<table><tbody><tr><td>x</td></tr></tbody></table>";
        QTest::newRow("cells without end tags") << "<table><tr><td>a<td>b</table>";
        QTest::newRow("pictures and breaks") << "<img src='file:///p/x.png'><br>text<br/><hr>";
        QTest::newRow("link") << "<a href=\"http://x.example/?a=1&amp;b=2\">x</a>";
        QTest::newRow("pre") << "<pre>code &lt;tag&gt;\n  indented</pre>";
        QTest::newRow("nested blocks") << "<div class=\"note\"><p>a</p><p>b <span style=\"color:red\">c</span></p></div>";
        QTest::newRow("script with < and &&") << "<script>if (a < b && c > d) { s = '</div>'; }</script>";
        QTest::newRow("style") << "<style>p > b { color: red }</style>";
        QTest::newRow("comment") << "<!-- note --> text <!---->";
        QTest::newRow("svg") << "<svg width=10><rect x=1 /><path d='M0 0'/></svg>";
        QTest::newRow("font and sub") << "<font color=red>x</font> H<sub>2</sub>O x<sup>2</sup>";
        QTest::newRow("select") << "<select><option>a</option><optgroup><option>b</optgroup></select>";
        // </div> ends the span too, and a span, unlike b or i, is not opened again afterwards.
        QTest::newRow("closed div of spans") << "<div><span>a</div>";
        QTest::newRow("upper-case tags") << "<P>A<B>b</B></P>";
        // Such a marker is a comment that already ends at its own >.
        QTest::newRow("module markers") << "<!lc>text<!lc>";
    }
    void balancedUnchanged()
    {
        QFETCH(QString, piece);
        QCOMPARE(closeContentHTML(piece), piece);
    }

    // Structure that costs more than a linear amount of work to follow (the
    // browser's own reopening of many formatting elements in every paragraph)
    // comes back as text.
    void beyondLinearWorkIsText()
    {
        // 2,000 formatting elements closed with their paragraph, reopened
        // in each of 2,000 paragraphs after it.
        QString piece = QStringLiteral("<p>");
        // The differing ids matter: the parser reopens at most three identical formatting
        // elements, but these all count as distinct.
        for (int i = 0; i < 2000; ++i)
            piece += QStringLiteral("<b id=%1>").arg(i);
        // The x in each paragraph makes the parser reopen the 2,000 elements, about 4,000,000 in
        // total.
        for (int i = 0; i < 2000; ++i)
            piece += QStringLiteral("</p><p>x");
        const QString closed = closeContentHTML(piece);
        QVERIFY(!closed.contains(u'<'));
        QVERIFY(closed.startsWith(QLatin1String("&lt;p&gt;&lt;b id=0&gt;")));
    }
};

QTEST_GUILESS_MAIN(TestCloseHtml)
#include "tst_closehtml.moc"
