// Package HTML as the sanitizer keeps it, read by the real browser control,
// in the places where the pages put package text: the page's own markup
// after the piece stays outside everything the piece made (no form, label,
// link, select, table or other element of the piece holds it, and no element
// of the page is closed early by the piece), and what the browser made of the
// piece holds only the allow-list's elements and attributes.

#include "core/contenthtml.h"
#include "render/wb.h"
#include "render/wbreset.h"
#include "tests/common/browsertestmain.h"
#include "tests/common/wbwindow.h"

#include <QtTest>

namespace {

// Used both for wb::setWaitTimeout in init() and for waitReady() in shown(), so each page load is
// bounded by the same figure.
constexpr int kLong = 20000;

// Where the page puts the piece: the page's elements carry data-page, the
// page's element that holds the piece is #ctx, and #after is the page's
// button after it.
struct Place
{
    const char *name;
    // before and after are converted with QString::fromLatin1, so their text has to stay within
    // Latin-1; the piece goes between them unchanged.
    const char *before;
    const char *after;
};
// Each place is open to different breakage: the cell to stray td and tr tags, the form and label
// to early end tags and a changed form owner. The last has no doctype, so it is read in quirks
// mode, where a table does not end an open p. The first has no #ctx, and kProblems then takes
// document.body as the holder. Only the third has #pf and #last; elsewhere #after must have no
// form at all.
const Place kPlaces[] = {
    {"body", "<!DOCTYPE html><html><head><title>t</title></head><body><div id=before></div>",
     "<button id=after>After</button><p id=tail>t</p></body></html>"},
    {"cell", "<!DOCTYPE html><html><head><title>t</title></head><body><table data-page><tr data-page><td id=ctx data-page>",
     "<button id=after>After</button></td></tr></table><p id=tail>t</p></body></html>"},
    {"label in a form",
     "<!DOCTYPE html><html><head><title>t</title></head><body><form id=pf data-page><div data-page><label id=ctx data-page>",
     "<button id=after>After</button></label></div><input id=last></form><p id=tail>t</p></body></html>"},
    {"quirks mode", "<html><head><title>t</title></head><body><div id=ctx data-page>",
     "<button id=after>After</button></div><p id=tail>t</p></body></html>"},
};

// What is wrong with the page shown: empty when the page's markup after the
// piece is where the page put it.
const char *const kProblems = R"((function(){
var p=[],a=document.getElementById('after');
if(!a)return 'no #after: the piece swallowed it';
var ctx=document.getElementById('ctx')||document.body;
if(a.parentNode!==ctx)p.push('#after in '+a.parentNode.nodeName);
for(var e=a.parentNode;e&&e!==document;e=e.parentNode)
 if(/^(LABEL|A|SELECT|TABLE|FORM|BUTTON|OPTION|TEMPLATE)$/.test(e.nodeName)&&!e.hasAttribute('data-page'))
  p.push('#after inside a '+e.nodeName+' of the piece');
var pf=document.getElementById('pf');
if(a.form!==pf)p.push('#after in the form '+(a.form?(a.form.id||'of the piece'):'none'));
if(pf){var l=document.getElementById('last');if(!l||l.form!==pf)p.push('#last out of the page form');}
var t=document.getElementById('tail');if(!t||t.parentNode!==document.body)p.push('#tail misplaced');
if(document.body.hasAttribute('data-piece')||document.documentElement.hasAttribute('data-piece'))
 p.push('attributes on the body');
var kept=/^(A|ABBR|ACRONYM|ADDRESS|ARTICLE|ASIDE|B|BDI|BDO|BIG|BLOCKQUOTE|BR|CAPTION|CENTER|CITE|CODE|COL|COLGROUP|DD|DEL|DETAILS|DFN|DIV|DL|DT|EM|FIGCAPTION|FIGURE|FONT|FOOTER|H[1-6]|HEADER|HGROUP|HR|I|IMG|INS|KBD|LI|MARK|NOBR|OL|P|PRE|Q|RP|RT|RUBY|S|SAMP|SECTION|SMALL|SPAN|STRIKE|STRONG|SUB|SUMMARY|SUP|TABLE|TBODY|TD|TFOOT|TH|THEAD|TIME|TR|TT|U|UL|VAR|WBR)$/;
var own={before:1,after:1,tail:1,last:1,ctx:1,pf:1},all=document.body.getElementsByTagName('*');
for(var i=0;i<all.length;++i){var e=all[i];
 if(e.hasAttribute('data-page')||own[e.id])continue;
 if(e.namespaceURI!=='http://www.w3.org/1999/xhtml'||!kept.test(e.nodeName))p.push('a '+e.nodeName+' of the piece');
 if(e.nodeName==='A'&&!e.hasAttribute('href')&&!e.hasAttribute('name'))p.push('a link without its address');
 for(var j=0;j<e.attributes.length;++j){var a=e.attributes[j],n=a.name.toLowerCase();
  if(!/^(align|bgcolor|border|class|dir|height|id|lang|style|title|valign|width|href|name|target|span|datetime|color|face|size|alt|hspace|src|vspace|type|value|reversed|start|cellpadding|cellspacing|frame|rules|summary|abbr|colspan|nowrap|rowspan|scope)$/.test(n))
   p.push('attribute '+n+' on a '+e.nodeName);
  if((n==='id'||n==='name')&&a.value.indexOf('user-content-')!==0)p.push(n+' '+a.value);
  if((n==='href'||n==='src')&&/^(javascript|vbscript):$/.test(new URL(a.value,location.href).protocol))p.push('script address');
  if(n==='style'&&/position|z-index|zoom|transform|opacity|filter|clip|mask|pointer|url/i.test(a.value))p.push('style '+a.value);
  if(n==='href'&&!/^(https?:|mailto:|#user-content-)/i.test(a.value))p.push('address '+a.value+' of the page');
  if(n==='class'&&!/^(notes|instruction|i1351|i1355|i1359|i143[6-9]|i144[01])( (notes|instruction|i1351|i1355|i1359|i143[6-9]|i144[01]))*$/.test(a.value))
   p.push('class '+a.value);}}
return p.join('; ');})())";

} // namespace

// QtTest runs init() and cleanup() around each data row, so a row starts with its own window and
// control, and the places of that row are loaded one after another into that control.
class TestContentHtmlGui : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        resetWbLayer();
        wb::setWaitTimeout(kLong);
        wb::setStartupTimeout(30000);
        m_control = fixture::showBrowserWindow(m_window);
        // When this fails, QtTest skips the test body for the row, so shown() does not run on a
        // control without a document.
        QVERIFY(m_control->documentLoaded());
    }
    void cleanup()
    {
        // Deleting a null window does nothing, so this also works when init() stopped early. The
        // control gets no delete of its own; both pointers are cleared so that nothing stale
        // reaches the next row.
        delete m_window;
        m_window = nullptr;
        m_control = nullptr;
    }

    void pageMarkupStaysOutside_data()
    {
        QTest::addColumn<QString>("piece");
        // Whether the piece as written breaks the page (takes the page's markup
        // into itself, or holds what the allow-list leaves out), so the row
        // proves something; false where only the closing is checked.
        QTest::addColumn<bool>("rawBreaks");
        QTest::newRow("unclosed form with an input") << "<form><input name=q>Enter" << true;
        // The div's end tag takes the form off the parser's stack, but the parser still remembers
        // it as the current form. #after then sits outside it in the tree and yet belongs to it,
        // which only the a.form check can see.
        QTest::newRow("form closed in a div") << "<div><form></div><input>" << true;
        QTest::newRow("nested forms") << "<form><form><input></form>" << true;
        QTest::newRow("form in a table") << "<table><form><input type=hidden></table>" << true;
        // In the place with a form this end tag closes the page's own form, so #last, which comes
        // after the label, no longer belongs to #pf.
        QTest::newRow("form end tag") << "<input></form>" << true;
        QTest::newRow("label") << "<label>Pick me" << true;
        QTest::newRow("label with a block") << "<label><div>x</label>" << true;
        QTest::newRow("link") << "<a href=\"x\">link" << true;
        QTest::newRow("link around a p") << "<a href=1><p>x</a>" << true;
        QTest::newRow("b after its p") << "<p><b>x</p>y" << true;
        QTest::newRow("select with an option") << "<select><option value=buy>Buy" << true;
        QTest::newRow("select with a div") << "<select><div>a" << true;
        QTest::newRow("button") << "<button>Go" << false; // the page's own button ends it
        QTest::newRow("table") << "<table><tr><td>cell" << true;
        QTest::newRow("foster parented div") << "<table><div>x" << true;
        // In a plain body the parser drops cell tags, so nothing moves there; in the page's table
        // they end #ctx and open new cells, and #after lands in the last of them.
        QTest::newRow("cells") << "<td>a</td><tr><td>b" << true;
        // With a doctype the table ends the p and the label inside it. In quirks mode the table
        // stays in the p, so the label is still open when #after arrives.
        QTest::newRow("p and table") << "<p><label>a<table><tr><td>b</td></tr></table>" << true;
        // Template content is a separate fragment that getElementById does not search, so the
        // page's button counts as swallowed.
        QTest::newRow("template") << "<template><td>x" << true;
        QTest::newRow("object") << "<object><b>x" << true;
        QTest::newRow("list items") << "<li>a<li>b" << true;
        // From here several rows open an element whose content is read as text up to its own end
        // tag. The page never supplies that tag, so the rest of the page, #after included, turns
        // into text.
        QTest::newRow("textarea") << "<textarea>note" << true;
        QTest::newRow("script") << "<script>var x = 1;" << true;
        // Inside the comment opener the second script tag starts a nested level, and the one end
        // tag closes just that level; the outer script stays open.
        QTest::newRow("script escaped part") << "<script><!--<script>x</script>" << true;
        QTest::newRow("style") << "<style>b{color:red}" << true;
        QTest::newRow("title") << "<title>T" << true;
        QTest::newRow("xmp") << "<xmp><b>" << true;
        QTest::newRow("iframe") << "<iframe><b>" << true;
        QTest::newRow("noscript") << "<noscript><form>" << true;
        QTest::newRow("comment") << "<!-- open" << true;
        // An unfinished declaration runs to the next closing angle bracket, which is that of the
        // page's button tag, so #after is never created.
        QTest::newRow("declaration") << "<!DOCTYPE html" << true;
        QTest::newRow("processing instruction") << "<?php x" << true;
        QTest::newRow("plaintext") << "<plaintext><form>" << true;
        QTest::newRow("double quoted value") << "<b title=\"x" << true;
        QTest::newRow("single quoted value") << "<b title='x" << true;
        // The value runs on into the page's button tag, and the b element itself receives
        // id=after. It has no form property, so a.form is undefined rather than null and the
        // comparison with pf reports it.
        QTest::newRow("unquoted value") << "<b title=x" << true;
        QTest::newRow("value missing") << "<div x=" << true;
        QTest::newRow("tag name") << "<div" << true;
        QTest::newRow("trailing </") << "x </" << true;
        // Taking out the td end tag alone would join the lone angle bracket to the b after it and
        // make a tag out of text.
        QTest::newRow("< before a dropped tag") << "a<</td>b" << true;
        QTest::newRow("stray end tags") << "</form></table></div></label></td></body></html>" << true;
        // A p end tag without an open p makes an empty p, which the list keeps, and the div still
        // closes where it should.
        QTest::newRow("stray </p>") << "<div>a</p>b</div>" << false;
        // The parser copies attributes from later html and body tags onto the existing elements,
        // which is what the data-piece check looks for.
        QTest::newRow("html and body attributes") << "<html data-piece=1><body data-piece=1>text" << true;
        QTest::newRow("frameset") << "<frameset><frame src=x>" << false;
        // A button tag does not end foreign content, so the page's button would become an SVG
        // element inside text.
        QTest::newRow("svg") << "<svg><circle/><text>x" << true;
        QTest::newRow("cdata in svg") << "<svg><![CDATA[<b>" << true;
        QTest::newRow("html in foreignObject") << "<svg><foreignObject><label>x" << true;
        QTest::newRow("math") << "<math><mi><label>x" << true;
        QTest::newRow("upper case") << "<FORM><INPUT><LABEL>x" << true;
        QTest::newRow("character references") << "&lt;form&gt;&lt;label&gt;" << false;
        // What the browser makes of hostile markup holds only what the allow-list keeps.
        QTest::newRow("event attributes") << "<img src=x onerror=ran=1><b onclick=x onmouseover=y>b</b>" << true;
        QTest::newRow("label for the page's button") << "<label for=after accesskey=q>End</label>" << true;
        QTest::newRow("input of the page's form") << "<input form=pf name=q>" << true;
        // The reference is a tab, which URL parsing removes. That is why kProblems resolves the
        // address and looks at its protocol instead of matching the raw value.
        QTest::newRow("script address") << "<a href=javascr&#9;ipt:eval(name) accesskey=j tabindex=1>a</a>" << true;
        // getElementById returns the first match in the page, so an unprefixed id in the piece
        // would stand in for the page's own #after.
        QTest::newRow("ids of the page") << "<span id=after name=ctx>x</span><a name=tail>t</a>" << true;
        QTest::newRow("styles over the page") << "<div style='position:fixed;inset:0;z-index:9;zoom:.06;opacity:0'>x</div>" << true;
        QTest::newRow("dialog and popover") << "<dialog open><p popover>x</p></dialog><div contenteditable autofocus>y</div>" << true;
        QTest::newRow("svg with script") << "<svg><script>ran=1</script><a href=javascript:x><text>t</text></a></svg>" << true;
        QTest::newRow("math with a link") << "<math><mi xlink:href=javascript:x>x</mi></math>" << true;
        QTest::newRow("foreign breakout") << "<svg><p onclick=x>y</p><style>b{}</style>" << true;
        QTest::newRow("</br>") << "a</br>b" << false;
        QTest::newRow("addresses of the page") << "<a href=#>a</a><a href='?q=1'>b</a><a href=x.htm>c</a>"
                                                  "<a href=#nowhere>d</a><a href=//x.example/>e</a>"
                                               << true;
        // A second a start tag ends the first link in the browser, so a dropped link inside a kept
        // one still affects where the kept one stops. No A may be left without href or name.
        QTest::newRow("a dropped link in a kept one")
            << "<a href=https://x.example/>a<a href=javascript:x>b</a>c</a><a href=#no>d<b>e</a>f</b>" << true;
        QTest::newRow("a kept link after a dropped one") << "<a href=x.htm title=t>a<a href=http://x.example/>b</a>c"
                                                         << true;
        QTest::newRow("classes of the program") << "<div class='sm-ghost qbar'>x</div><p class=btn-end>y</p>" << true;
    }
    void pageMarkupStaysOutside()
    {
        QFETCH(QString, piece);
        QFETCH(bool, rawBreaks);
        const QString closed = sanitizeContentHTML(piece);
        // One place that breaks is enough. The row "cells", for example, is harmless in the first
        // place and breaks the second.
        bool rawBroke = false;
        for (const Place &place : kPlaces) {
            const QString before = QString::fromLatin1(place.before);
            const QString after = QString::fromLatin1(place.after);
            QCOMPARE(shown(before + closed + after), QString());
            // Raw pages are loaded only until one breaks, which saves page loads on the remaining
            // places.
            if (rawBreaks && !rawBroke)
                rawBroke = !shown(before + piece + after).isEmpty();
            if (QTest::currentTestFailed()) {
                qWarning() << "in" << place.name << "closed:" << closed;
                return;
            }
        }
        // Catches a row marked true whose raw text breaks nowhere. For a row marked false no raw
        // page is loaded, so both sides are false.
        QCOMPARE(rawBroke, rawBreaks);
    }

private:
    // The page's problems once it is shown (see kProblems).
    QString shown(const QString &page)
    {
        m_control->setdocument(page, false);
        // The message is not empty, so a load that times out counts as a problem: it fails a
        // sanitized page and counts as broken for a raw one.
        if (!m_control->waitReady(kLong))
            return QStringLiteral("the page did not load");
        // The script has to run after the load is complete, because it looks for #tail and #last
        // at the very end of the page.
        return m_control->eval(QString::fromLatin1(kProblems)).toString();
    }

    QWidget *m_window = nullptr;
    wb *m_control = nullptr;
};

// The class has Q_OBJECT and is defined in this source file, so the moc output has to be included
// after it.
QM_BROWSER_TEST_MAIN(TestContentHtmlGui)
#include "tst_contenthtml_gui.moc"
