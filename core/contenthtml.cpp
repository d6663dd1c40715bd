/*
 * Turns a piece of package HTML into allow-listed, closed markup, or into plain text, by following
 * how a browser would read it. A run walks the input once: each tag goes to a model of the
 * parser's open elements and formatting list, and the verdict decides whether it stays, goes or is
 * rewritten. Sanitizing writes the kept markup anew, repeats that when a link has no target in the
 * piece, closes the result in a further run, then puts the held-out expansion marks back in order.
 * Work is charged to a budget, and a piece that overruns it comes back as bare text.
 */
#include "core/contenthtml.h"

#include <QSet>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// ---- tag names ---------------------------------------------------------------

// The names the rules below tell apart, in the order of kNames.
enum Tag : quint8 {
    // Zero, for a name outside the table; an element with this tag carries its name as text
    // instead. The order of the list matters twice: lookupTag derives the value from the position
    // in kNames, and isHeading needs H1 to H6 side by side. A new tag therefore goes into both
    // lists at the same alphabetical place.
    Other,
    A, Address, AnnotationXml, Applet, Area, Article, Aside, B, Base, Basefont, Bgsound, Big, Blockquote, Body, Br,
    Button, Caption, Center, Code, Col, Colgroup, Dd, Desc, Details, Dialog, Dir, Div, Dl, Dt, Em, Embed, Fieldset,
    Figcaption, Figure, Font, Footer, ForeignObject, Form, Frame, Frameset, H1, H2, H3, H4, H5, H6, Head, Header,
    Hgroup, Hr, Html, I, Iframe, Image, Img, Input, Keygen, Li, Link, Listing, Main, Malignmark, Marquee, Math, Menu,
    Meta, Mglyph, Mi, Mn, Mo, Ms, Mtext, Nav, Nobr, Noembed, Noframes, Noscript, Object, Ol, Optgroup, Option, P,
    Param, Plaintext, Pre, Rb, Rp, Rt, Rtc, Ruby, S, Script, Search, Section, Select, Small, Source, Span, Strike,
    Strong, Style, Sub, Summary, Sup, Svg, Table, Tbody, Td, Template, Textarea, Tfoot, Th, Thead, Title, Tr, Track,
    Tt, U, Ul, Var, Wbr, Xmp,
    TagCount
};

// Sorted, for the binary search; kNames[t - 1] is the name of t.
constexpr const char *kNames[] = {
    "a", "address", "annotation-xml", "applet", "area", "article", "aside", "b", "base", "basefont", "bgsound", "big",
    "blockquote", "body", "br", "button", "caption", "center", "code", "col", "colgroup", "dd", "desc", "details",
    "dialog", "dir", "div", "dl", "dt", "em", "embed", "fieldset", "figcaption", "figure", "font", "footer",
    "foreignobject", "form", "frame", "frameset", "h1", "h2", "h3", "h4", "h5", "h6", "head", "header", "hgroup", "hr",
    "html", "i", "iframe", "image", "img", "input", "keygen", "li", "link", "listing", "main", "malignmark", "marquee",
    "math", "menu", "meta", "mglyph", "mi", "mn", "mo", "ms", "mtext", "nav", "nobr", "noembed", "noframes",
    "noscript", "object", "ol", "optgroup", "option", "p", "param", "plaintext", "pre", "rb", "rp", "rt", "rtc",
    "ruby", "s", "script", "search", "section", "select", "small", "source", "span", "strike", "strong", "style", "sub",
    "summary", "sup", "svg", "table", "tbody", "td", "template", "textarea", "tfoot", "th", "thead", "title", "tr",
    "track", "tt", "u", "ul", "var", "wbr", "xmp"};
// TagCount counts Other too, which has no name, hence the minus one. This checks the number of
// names only; that both lists have the same order is up to whoever edits them.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == TagCount - 1, "one name per tag");

// Runs at compile time. The comparison is strict, so a name listed twice fails the check just as
// one out of order does.
constexpr bool namesSorted()
{
    for (size_t i = 1; i < sizeof(kNames) / sizeof(kNames[0]); ++i) {
        if (!(std::string_view(kNames[i - 1]) < std::string_view(kNames[i])))
            return false;
    }
    return true;
}
static_assert(namesSorted(), "kNames must stay sorted");

// The longest name in kNames, and the size of lookupTag's buffer. A longer name added to the table
// without raising this would be looked up as Other.
constexpr int kMaxNameLength = 14; // "annotation-xml", "foreignobject"

bool isAsciiAlpha(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Lowers ASCII letters only, as HTML compares names. Full Unicode lowering would turn the Kelvin
// sign into a k, so a name the browser holds for unknown would match a known one here.
char16_t asciiLower(char16_t u)
{
    return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
}

// The tokenizer's white space (a carriage return reads as a line feed).
bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\f' || u == '\r';
}

QString asciiLowered(QStringView name)
{
    QString out(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = QChar(asciiLower(name[i].unicode()));
    return out;
}

// Copies the name in lower case into a small buffer and searches kNames by halves. The position
// found plus one is the tag, since zero is Other: "A" becomes "a", is found at position 0 and
// gives tag 1. Names that are empty, too long or not plain ASCII cannot be in the table and give
// Other.
Tag lookupTag(QStringView name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength)
        return Other;
    char buf[kMaxNameLength + 1];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = asciiLower(name[i].unicode());
        // Must come before the narrowing to char below: U+0161 cut to eight bits is 0x61, the
        // letter a, and would pass for a link.
        if (u >= 0x80 || u == 0)
            return Other;
        buf[i] = char(u);
    }
    buf[name.size()] = 0;
    const std::string_view key(buf, size_t(name.size()));
    const auto *begin = std::begin(kNames);
    const auto *end = std::end(kNames);
    const auto *it = std::lower_bound(begin, end, key,
                                      [](const char *a, std::string_view b) { return std::string_view(a) < b; });
    if (it == end || std::string_view(*it) != key)
        return Other;
    return Tag(int(it - begin) + 1);
}

bool inSet(Tag t, std::initializer_list<Tag> set)
{
    return std::find(set.begin(), set.end(), t) != set.end();
}

// A range test, so it holds only while the six heading tags stay consecutive in the enum.
bool isHeading(Tag t)
{
    return t >= H1 && t <= H6;
}

// The elements that also go on the list of formatting elements. When a block's end closes one of
// them too early, reconstruct opens it again, and their end tags go through adoption instead of a
// plain walk down the stack.
bool isFormatting(Tag t)
{
    return inSet(t, {A, B, Big, Code, Em, Font, I, Nobr, S, Small, Strike, Strong, Tt, U});
}

// The start tags that close an open p (those with their own rule aside).
bool closesP(Tag t)
{
    return inSet(t, {Address, Article, Aside, Blockquote, Center, Details, Dialog, Dir, Div, Dl, Fieldset, Figcaption,
                     Figure, Footer, Header, Hgroup, Main, Menu, Nav, Ol, P, Section, Summary, Ul});
}

// The end tags that close their element when it is in scope.
bool isBlockEnd(Tag t)
{
    return inSet(t, {Address, Article, Aside, Blockquote, Button, Center, Details, Dialog, Dir, Div, Dl, Fieldset,
                     Figcaption, Figure, Footer, Header, Hgroup, Listing, Main, Menu, Nav, Ol, Pre, Section, Summary,
                     Ul});
}

// The elements generateImplied closes without an end tag of their own, as when the end of a list
// closes its last li.
bool isImpliedEnd(Tag t)
{
    return inSet(t, {Dd, Dt, Li, Optgroup, Option, P, Rb, Rp, Rt, Rtc});
}

// The start tags that cannot stand inside a cell or a caption: startTag closes the open cell or
// caption first and then reads the tag again.
bool isTablePart(Tag t)
{
    return inSet(t, {Caption, Col, Colgroup, Tbody, Td, Tfoot, Th, Thead, Tr});
}

// The start tags that leave SVG and MathML for HTML.
bool isBreakout(Tag t)
{
    return isHeading(t)
        || inSet(t, {B, Big, Blockquote, Body, Br, Center, Code, Dd, Div, Dl, Dt, Em, Embed, Head, Hr, I, Img, Li,
                     Listing, Menu, Meta, Nobr, Ol, P, Pre, Ruby, S, Small, Span, Strong, Strike, Sub, Sup, Table, Tt,
                     U, Ul, Var});
}

// Special elements are the barriers of the tree walks: an unknown end tag does not reach past one,
// the search for an open li, dd or dt stops at most of them, and the adoption agency takes the
// first one above a formatting element as its furthest block.
bool isSpecialHtml(Tag t)
{
    // "search" counts here though an older engine does not know it: its end
    // tag is then dropped where either reading would ignore it.
    return isHeading(t)
        || inSet(t, {Address, Applet, Area, Article, Aside, Base, Basefont, Bgsound, Blockquote, Body, Br, Button,
                     Caption, Center, Col, Colgroup, Dd, Details, Dir, Div, Dl, Dt, Embed, Fieldset, Figcaption, Figure,
                     Footer, Form, Frame, Frameset, Head, Header, Hgroup, Hr, Html, Iframe, Img, Input, Keygen, Li, Link,
                     Listing, Main, Marquee, Menu, Meta, Nav, Noembed, Noframes, Noscript, Object, Ol, P, Param,
                     Plaintext, Pre, Script, Search, Section, Select, Source, Style, Summary, Table, Tbody, Td, Template,
                     Textarea, Tfoot, Th, Thead, Title, Tr, Track, Ul, Wbr, Xmp});
}

// ---- what a page keeps of a package's HTML -------------------------------------------

// Elements kept of package text, sorted: text, headings, paragraphs, lists,
// tables, pictures, line breaks, pre/code, sub/sup, span/div and links. No
// script, style, form, control, label, dialog, frame, object, embed, base,
// meta, link, template, SVG or MathML.
constexpr std::string_view kKeptElements[] = {
    "a",      "abbr",   "acronym", "address",    "article", "aside", "b",      "bdi",    "bdo",   "big",
    "blockquote", "br", "caption", "center",     "cite",    "code",  "col",    "colgroup", "dd",  "del",
    "details", "dfn",   "div",     "dl",         "dt",      "em",    "figcaption", "figure", "font", "footer",
    "h1",     "h2",     "h3",      "h4",         "h5",      "h6",    "header", "hgroup", "hr",    "i",
    "img",    "ins",    "kbd",     "li",         "mark",    "nobr",  "ol",     "p",      "pre",   "q",
    "rp",     "rt",     "ruby",    "s",          "samp",    "section", "small", "span",  "strike", "strong",
    "sub",    "summary", "sup",    "table",      "tbody",   "td",    "tfoot",  "th",     "thead", "time",
    "tr",     "tt",     "u",       "ul",         "var",     "wbr"};

// Elements whose content goes with them: what the page would not show, or
// shows only through script or a control.
constexpr std::string_view kDroppedWithContent[] = {"applet", "audio", "canvas", "datalist", "dialog", "head",
                                                    "map",    "math",  "object", "select",   "svg",    "template",
                                                    "video"};

// Attributes kept on any kept element.
constexpr std::string_view kCommonAttributes[] = {"align", "bgcolor", "border", "class", "dir",   "height",
                                                  "id",    "lang",    "style",  "title", "valign", "width"};

// The attributes an element keeps beyond kCommonAttributes. Both the element and its attribute
// names are written in lower case, because attributeKept compares them exactly.
struct ElementAttributes
{
    std::string_view element;
    std::initializer_list<std::string_view> names;
};
const ElementAttributes kElementAttributes[] = {
    {"a", {"href", "name"}},
    {"col", {"span"}},
    {"colgroup", {"span"}},
    {"del", {"datetime"}},
    {"font", {"color", "face", "size"}},
    {"img", {"alt", "hspace", "name", "src", "vspace"}},
    {"ins", {"datetime"}},
    {"li", {"type", "value"}},
    {"ol", {"reversed", "start", "type"}},
    {"table", {"cellpadding", "cellspacing", "frame", "rules", "summary"}},
    {"td", {"abbr", "colspan", "nowrap", "rowspan", "scope"}},
    {"th", {"abbr", "colspan", "nowrap", "rowspan", "scope"}},
    {"time", {"datetime"}},
    {"ul", {"type"}},
};

// Style properties that keep an element in its own box: no position,
// z-index, zoom, transform, opacity, filter, clip, mask, pointer-events,
// display, float or pictures.
constexpr std::string_view kKeptStyles[] = {
    "background-color", "border", "border-bottom", "border-bottom-color", "border-bottom-style",
    "border-bottom-width", "border-collapse", "border-color", "border-left", "border-left-color", "border-left-style",
    "border-left-width", "border-radius", "border-right", "border-right-color", "border-right-style",
    "border-right-width", "border-spacing", "border-style", "border-top", "border-top-color", "border-top-style",
    "border-top-width", "border-width", "caption-side", "color", "direction", "empty-cells", "font", "font-family",
    "font-size", "font-style", "font-variant", "font-weight", "height", "letter-spacing", "line-height", "list-style",
    "list-style-position", "list-style-type", "margin", "margin-bottom", "margin-left", "margin-right", "margin-top",
    "max-height", "max-width", "min-height", "min-width", "overflow-wrap", "padding", "padding-bottom",
    "padding-left", "padding-right", "padding-top", "table-layout", "text-align", "text-decoration",
    "text-decoration-color", "text-decoration-line", "text-decoration-style", "text-indent", "text-transform",
    "vertical-align", "white-space", "width", "word-break", "word-spacing", "word-wrap"};

// The classes package text keeps: those exam content uses (notes, the
// instruction line and its kinds), which the theme styles as text only. Any
// other class could take one of the program's own rules: the drag-and-drop
// ghost is fixed above the page and lets clicks through, the question bar
// sticks over the page.
constexpr std::string_view kContentClasses[] = {"i1351", "i1355", "i1359", "i1436",       "i1437", "i1438",
                                                "i1439", "i1440", "i1441", "instruction", "notes"};

// Exam content nests a few dozen elements at most (a table in a list in a
// table cell is about a dozen deep) and holds some thousands. A piece deeper
// or larger than this would only cost the page its answers (its layout and
// its script run without end): it comes back as its text alone, as a piece
// does whose structure costs more than linear work. The depth stays well
// under the browser's own cap (512), below which it reads the piece as we do.
constexpr size_t kMaxDepth = 256;
constexpr int kMaxElements = 100000;

// The one prefix of package ids and names (contentId).
constexpr QLatin1StringView kIdPrefix("user-content-");

// Case-blind search of a short list. The name is lowered and the list entry is not, so entries
// must be in lower case. Names over 32 characters are refused before the copy into the 33-byte
// buffer; an entry longer than that could not be found.
template <size_t N>
bool listed(const std::string_view (&list)[N], QStringView name)
{
    if (name.isEmpty() || name.size() > 32)
        return false;
    char buf[33];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u >= 0x80 || u == 0)
            return false;
        buf[i] = char(asciiLower(u));
    }
    const std::string_view key(buf, size_t(name.size()));
    for (const std::string_view &n : list) {
        if (n == key)
            return true;
    }
    return false;
}

// Expects both names already lowered. The common attributes are tried first, then the rows of the
// one element; a name found in neither is left out of the output.
bool attributeKept(QStringView element, QStringView attribute)
{
    if (listed(kCommonAttributes, attribute))
        return true;
    for (const ElementAttributes &e : kElementAttributes) {
        if (element != QLatin1StringView(e.element.data(), qsizetype(e.element.size())))
            continue;
        for (const std::string_view &n : e.names) {
            if (attribute == QLatin1StringView(n.data(), qsizetype(n.size())))
                return true;
        }
    }
    return false;
}

// The named character references read in attribute values: HTML 4's set and
// the ASCII ones an address may hide its scheme with.
struct NamedReference
{
    const char *name;
    char32_t code;
};
// Sorted by character code, capitals before small letters, because namedReference searches by
// halves. Case counts: "Dagger" and "dagger" are two different signs. No check at compile time
// guards the order, so a new name must be put in its place by hand, and one over eight characters
// needs a larger buffer in namedReference.
constexpr NamedReference kReferences[] = {
    {"AElig", 0xC6}, {"Aacute", 0xC1}, {"Acirc", 0xC2}, {"Agrave", 0xC0}, {"Alpha", 0x391}, {"Aring", 0xC5},
    {"Atilde", 0xC3}, {"Auml", 0xC4}, {"Beta", 0x392}, {"Ccedil", 0xC7}, {"Chi", 0x3A7}, {"Dagger", 0x2021},
    {"Delta", 0x394}, {"ETH", 0xD0}, {"Eacute", 0xC9}, {"Ecirc", 0xCA}, {"Egrave", 0xC8}, {"Epsilon", 0x395},
    {"Eta", 0x397}, {"Euml", 0xCB}, {"Gamma", 0x393}, {"Hat", 0x5E}, {"Iacute", 0xCD}, {"Icirc", 0xCE},
    {"Igrave", 0xCC}, {"Iota", 0x399}, {"Iuml", 0xCF}, {"Kappa", 0x39A}, {"Lambda", 0x39B}, {"Mu", 0x39C},
    {"NewLine", 0xA}, {"Ntilde", 0xD1}, {"Nu", 0x39D}, {"OElig", 0x152}, {"Oacute", 0xD3}, {"Ocirc", 0xD4},
    {"Ograve", 0xD2}, {"Omega", 0x3A9}, {"Omicron", 0x39F}, {"Oslash", 0xD8}, {"Otilde", 0xD5}, {"Ouml", 0xD6},
    {"Phi", 0x3A6}, {"Pi", 0x3A0}, {"Prime", 0x2033}, {"Psi", 0x3A8}, {"Rho", 0x3A1}, {"Scaron", 0x160},
    {"Sigma", 0x3A3}, {"THORN", 0xDE}, {"Tab", 0x9}, {"Tau", 0x3A4}, {"Theta", 0x398}, {"Uacute", 0xDA},
    {"Ucirc", 0xDB}, {"Ugrave", 0xD9}, {"Upsilon", 0x3A5}, {"Uuml", 0xDC}, {"Xi", 0x39E}, {"Yacute", 0xDD},
    {"Yuml", 0x178}, {"Zeta", 0x396}, {"aacute", 0xE1}, {"acirc", 0xE2}, {"acute", 0xB4}, {"aelig", 0xE6},
    {"agrave", 0xE0}, {"alefsym", 0x2135}, {"alpha", 0x3B1}, {"amp", 0x26}, {"and", 0x2227}, {"ang", 0x2220},
    {"apos", 0x27}, {"aring", 0xE5}, {"ast", 0x2A}, {"asymp", 0x2248}, {"atilde", 0xE3}, {"auml", 0xE4},
    {"bdquo", 0x201E}, {"beta", 0x3B2}, {"brvbar", 0xA6}, {"bsol", 0x5C}, {"bull", 0x2022}, {"cap", 0x2229},
    {"ccedil", 0xE7}, {"cedil", 0xB8}, {"cent", 0xA2}, {"chi", 0x3C7}, {"circ", 0x2C6}, {"clubs", 0x2663},
    {"colon", 0x3A}, {"comma", 0x2C}, {"commat", 0x40}, {"cong", 0x2245}, {"copy", 0xA9}, {"crarr", 0x21B5},
    {"cup", 0x222A}, {"curren", 0xA4}, {"dArr", 0x21D3}, {"dagger", 0x2020}, {"darr", 0x2193}, {"deg", 0xB0},
    {"delta", 0x3B4}, {"diams", 0x2666}, {"divide", 0xF7}, {"dollar", 0x24}, {"eacute", 0xE9}, {"ecirc", 0xEA},
    {"egrave", 0xE8}, {"empty", 0x2205}, {"emsp", 0x2003}, {"ensp", 0x2002}, {"epsilon", 0x3B5}, {"equals", 0x3D},
    {"equiv", 0x2261}, {"eta", 0x3B7}, {"eth", 0xF0}, {"euml", 0xEB}, {"euro", 0x20AC}, {"excl", 0x21},
    {"exist", 0x2203}, {"fnof", 0x192}, {"forall", 0x2200}, {"frac12", 0xBD}, {"frac14", 0xBC}, {"frac34", 0xBE},
    {"frasl", 0x2044}, {"gamma", 0x3B3}, {"ge", 0x2265}, {"grave", 0x60}, {"gt", 0x3E}, {"hArr", 0x21D4},
    {"harr", 0x2194}, {"hearts", 0x2665}, {"hellip", 0x2026}, {"iacute", 0xED}, {"icirc", 0xEE}, {"iexcl", 0xA1},
    {"igrave", 0xEC}, {"image", 0x2111}, {"infin", 0x221E}, {"int", 0x222B}, {"iota", 0x3B9}, {"iquest", 0xBF},
    {"isin", 0x2208}, {"iuml", 0xEF}, {"kappa", 0x3BA}, {"lArr", 0x21D0}, {"lambda", 0x3BB}, {"lang", 0x2329},
    {"laquo", 0xAB}, {"larr", 0x2190}, {"lceil", 0x2308}, {"lcub", 0x7B}, {"ldquo", 0x201C}, {"le", 0x2264},
    {"lfloor", 0x230A}, {"lowast", 0x2217}, {"lowbar", 0x5F}, {"loz", 0x25CA}, {"lpar", 0x28}, {"lrm", 0x200E},
    {"lsaquo", 0x2039}, {"lsqb", 0x5B}, {"lsquo", 0x2018}, {"lt", 0x3C}, {"macr", 0xAF}, {"mdash", 0x2014},
    {"micro", 0xB5}, {"middot", 0xB7}, {"minus", 0x2212}, {"mu", 0x3BC}, {"nabla", 0x2207}, {"nbsp", 0xA0},
    {"ndash", 0x2013}, {"ne", 0x2260}, {"ni", 0x220B}, {"not", 0xAC}, {"notin", 0x2209}, {"nsub", 0x2284},
    {"ntilde", 0xF1}, {"nu", 0x3BD}, {"num", 0x23}, {"oacute", 0xF3}, {"ocirc", 0xF4}, {"oelig", 0x153},
    {"ograve", 0xF2}, {"oline", 0x203E}, {"omega", 0x3C9}, {"omicron", 0x3BF}, {"oplus", 0x2295}, {"or", 0x2228},
    {"ordf", 0xAA}, {"ordm", 0xBA}, {"oslash", 0xF8}, {"otilde", 0xF5}, {"otimes", 0x2297}, {"ouml", 0xF6},
    {"para", 0xB6}, {"part", 0x2202}, {"percnt", 0x25}, {"period", 0x2E}, {"permil", 0x2030}, {"perp", 0x22A5},
    {"phi", 0x3C6}, {"pi", 0x3C0}, {"piv", 0x3D6}, {"plus", 0x2B}, {"plusmn", 0xB1}, {"pound", 0xA3},
    {"prime", 0x2032}, {"prod", 0x220F}, {"prop", 0x221D}, {"psi", 0x3C8}, {"quest", 0x3F}, {"quot", 0x22},
    {"rArr", 0x21D2}, {"radic", 0x221A}, {"rang", 0x232A}, {"raquo", 0xBB}, {"rarr", 0x2192}, {"rceil", 0x2309},
    {"rcub", 0x7D}, {"rdquo", 0x201D}, {"real", 0x211C}, {"reg", 0xAE}, {"rfloor", 0x230B}, {"rho", 0x3C1},
    {"rlm", 0x200F}, {"rpar", 0x29}, {"rsaquo", 0x203A}, {"rsqb", 0x5D}, {"rsquo", 0x2019}, {"sbquo", 0x201A},
    {"scaron", 0x161}, {"sdot", 0x22C5}, {"sect", 0xA7}, {"semi", 0x3B}, {"shy", 0xAD}, {"sigma", 0x3C3},
    {"sigmaf", 0x3C2}, {"sim", 0x223C}, {"sol", 0x2F}, {"spades", 0x2660}, {"sub", 0x2282}, {"sube", 0x2286},
    {"sum", 0x2211}, {"sup", 0x2283}, {"sup1", 0xB9}, {"sup2", 0xB2}, {"sup3", 0xB3}, {"supe", 0x2287},
    {"szlig", 0xDF}, {"tau", 0x3C4}, {"there4", 0x2234}, {"theta", 0x3B8}, {"thetasym", 0x3D1}, {"thinsp", 0x2009},
    {"thorn", 0xFE}, {"tilde", 0x2DC}, {"times", 0xD7}, {"trade", 0x2122}, {"uArr", 0x21D1}, {"uacute", 0xFA},
    {"uarr", 0x2191}, {"ucirc", 0xFB}, {"ugrave", 0xF9}, {"uml", 0xA8}, {"upsih", 0x3D2}, {"upsilon", 0x3C5},
    {"uuml", 0xFC}, {"verbar", 0x7C}, {"weierp", 0x2118}, {"xi", 0x3BE}, {"yacute", 0xFD}, {"yen", 0xA5},
    {"yuml", 0xFF}, {"zeta", 0x3B6}, {"zwj", 0x200D}, {"zwnj", 0x200C},
};

// Unlike the tag lookup this keeps the case of the name. The length limit of eight fits the
// longest name listed, "thetasym", and keeps the copy inside the buffer.
std::optional<char32_t> namedReference(QStringView name)
{
    if (name.isEmpty() || name.size() > 8)
        return std::nullopt;
    char buf[9];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u >= 0x80)
            return std::nullopt;
        buf[i] = char(u);
    }
    const std::string_view key(buf, size_t(name.size()));
    const auto *it = std::lower_bound(std::begin(kReferences), std::end(kReferences), key,
                                      [](const NamedReference &r, std::string_view k) { return std::string_view(r.name) < k; });
    if (it == std::end(kReferences) || std::string_view(it->name) != key)
        return std::nullopt;
    return it->code;
}

// Zero, the surrogate range and anything above 0x10FFFF are no characters and become U+FFFD, the
// replacement character. Going through UCS-4 makes a code above 0xFFFF the surrogate pair that
// QString needs.
void appendCode(QString &out, char32_t c)
{
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    const char32_t one[1] = {c};
    out += QString::fromUcs4(one, 1);
}

// A value with its character references read: numeric ones and the named
// ones of kReferences. Any other stays as written, and the value is written
// out again with every "&" escaped, so the browser reads exactly this value.
QString decodeReferences(QStringView in)
{
    if (!in.contains(u'&'))
        return in.toString();
    QString out;
    out.reserve(in.size());
    const qsizetype n = in.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = in[i];
        if (c != u'&') {
            out += c;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        if (j < n && in[j] == u'#') {
            ++j;
            const bool hex = j < n && (in[j] == u'x' || in[j] == u'X');
            if (hex)
                ++j;
            const qsizetype digits = j;
            char32_t value = 0;
            while (j < n) {
                const char16_t u = in[j].unicode();
                int d = -1;
                if (u >= '0' && u <= '9')
                    d = u - '0';
                else if (hex && u >= 'a' && u <= 'f')
                    d = u - 'a' + 10;
                else if (hex && u >= 'A' && u <= 'F')
                    d = u - 'A' + 10;
                if (d < 0)
                    break;
                // Held at 0x110000, one past the last code point, so a long run of digits cannot
                // overflow: the largest step is 0x110000 times 16 plus 15, well inside 32 bits. A
                // value held there is turned into U+FFFD by appendCode.
                value = std::min<char32_t>(char32_t(0x110000), value * (hex ? 16 : 10) + char32_t(d));
                ++j;
            }
            if (j == digits) {
                out += c; // "&#" without digits is text
                ++i;
                continue;
            }
            // The semicolon of a numeric reference is optional: #65 after an ampersand gives A
            // with or without it, and a semicolon that is there is consumed.
            if (j < n && in[j] == u';')
                ++j;
            appendCode(out, value);
            i = j;
            continue;
        }
        // Reads up to nine letters or digits, one more than the longest name, so an overlong name
        // is recognised without scanning the rest of the value. Only a name followed by its
        // semicolon counts as a reference here; otherwise the ampersand is copied and reading goes
        // on behind it.
        while (j < n && j - i <= 9 && in[j].isLetterOrNumber() && in[j].unicode() < 0x80)
            ++j;
        if (j < n && in[j] == u';') {
            if (const auto code = namedReference(in.sliced(i + 1, j - i - 1))) {
                appendCode(out, *code);
                // Reading resumes after the semicolon, so the character just produced is not read
                // again. An escaped ampersand followed by "lt;" yields the text of a reference,
                // not a less-than sign, which is the single decoding a browser does too.
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// For a value between double quotes. U+E000 is written as a numeric reference, since a literal one
// would be taken for a held-out mark when sanitizeContentHTML puts the marks back, and would shift
// the later marks by one.
void appendEscaped(QString &out, QStringView value)
{
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case 0xE000: out += QLatin1String("&#xE000;"); break;
        default: out += c; break;
        }
    }
}

// The text without the blanks and control characters at its ends.
QString withoutBlanksAround(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    return text.sliced(b, e - b);
}

// An address as the browser reads it (tabs and line breaks taken out, blanks
// and controls trimmed), or nothing when the element may not use it: for
// links web and mail addresses and a place in the piece ("#name"), nothing
// the browser would resolve against the page's own address (which would take
// the program's page away); for pictures web, package-file and data
// addresses, and relative ones.
std::optional<QString> keptAddress(QStringView value, bool picture)
{
    // (The browser reads a NUL as another character: not a blank to trim.)
    if (value.contains(QChar(0)))
        return std::nullopt;
    QString url;
    url.reserve(value.size());
    for (const QChar c : value) {
        if (c != u'\t' && c != u'\n' && c != u'\r')
            url += c;
    }
    url = withoutBlanksAround(url);
    // Looks for the colon that ends a scheme. A scheme starts with a letter and goes on with
    // letters, digits, plus, minus and dot; the first other character ends the search. So "a/b:c"
    // and "1:x" have no scheme and count as relative, while "mailto:x" gives colon 6.
    qsizetype colon = -1;
    for (qsizetype i = 0; i < url.size(); ++i) {
        const char16_t u = url[i].unicode();
        if (u == ':') {
            colon = i;
            break;
        }
        const bool schemeChar = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')
            || (i > 0 && ((u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.'));
        if (!schemeChar)
            break;
    }
    // Covers both no colon and a colon as the first character, where the scheme would be empty.
    if (colon < 1) {
        if (picture)
            return url; // relative
        if (url.size() > 1 && url.startsWith(u'#'))
            return url; // kept while the piece holds its target
        return std::nullopt;
    }
    const QString scheme = url.left(colon).toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url;
    if (!picture && scheme == QLatin1String("mailto"))
        return url;
    if (picture && scheme == QLatin1String("file"))
        return url;
    // Of data addresses only pictures pass, and only for a picture's source; the media type is
    // compared without regard to case.
    if (picture && scheme == QLatin1String("data")
        && QStringView(url).sliced(colon + 1).startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
        return url;
    return std::nullopt;
}

// Bounds the length and the characters rather than proving a number: any short word of letters
// passes as well, which lets keywords through. Spaces pass, but quotes, colons, slashes and
// parentheses do not.
bool numberValue(QStringView v)
{
    // "12", "12px", "50%", "-1" and the like: no script, no address.
    if (v.isEmpty() || v.size() > 16)
        return false;
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u == '%' || u == ' ' || u == '+' || u == '-' || (u >= 'a' && u <= 'z')
              || (u >= 'A' && u <= 'Z') || u == '#'))
            return false;
    }
    return true;
}

// One style value: words, numbers, colours, quoted font names, and only the
// colour functions; no address, no escape, no comment, nothing negative.
bool styleValueKept(QStringView v)
{
    if (v.isEmpty() || v.size() > 200)
        return false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t u = v[i].unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' '
            || u == '#' || u == '%' || u == '.' || u == ',' || u == '!' || u == '"' || u == '\'' || u == ')'
            || u == '/';
        if (plain) {
            // A slash alone is allowed, as between font size and line height; followed by an
            // asterisk it would open a comment and swallow the declarations after it.
            if (u == '/' && i + 1 < v.size() && v[i + 1] == u'*')
                return false;
            continue;
        }
        if (u == '-') {
            // A hyphen of a word ("sans-serif"), never a minus.
            if (i + 1 < v.size() && (v[i + 1].isDigit() || v[i + 1] == u'.'))
                return false;
            continue;
        }
        // Steps back over the letters before the parenthesis to get the function's name:
        // "rgb(0,0,0)" gives "rgb" and passes, "url(" fails, and a parenthesis with no name before
        // it gives an empty name and fails too. The closing one needs no check, since it was
        // accepted as a plain character.
        if (u == '(') {
            qsizetype k = i;
            while (k > 0 && v[k - 1].isLetter())
                --k;
            const QStringView fn = v.sliced(k, i - k);
            if (fn.compare(QLatin1String("rgb"), Qt::CaseInsensitive) != 0
                && fn.compare(QLatin1String("rgba"), Qt::CaseInsensitive) != 0
                && fn.compare(QLatin1String("hsl"), Qt::CaseInsensitive) != 0
                && fn.compare(QLatin1String("hsla"), Qt::CaseInsensitive) != 0)
                return false;
            continue;
        }
        // Reached by whatever is not listed above, among it the backslash, the colon, control
        // characters and letters outside ASCII. One such character costs the whole declaration,
        // not just itself.
        return false;
    }
    return true;
}

// The declarations of a style attribute that kKeptStyles lists, with values
// styleValueKept takes; the rest are left out.
QString keptStyle(QStringView style)
{
    // Rebuilds the attribute from the declarations that pass, so spacing and the case of the
    // property names come out uniform: "Color:red;position:fixed" gives "color: red;". If none
    // passes the result is empty, and writeTag then leaves the attribute out.
    QString out;
    for (const QStringView decl : style.tokenize(u';')) {
        const qsizetype colon = decl.indexOf(u':');
        if (colon < 0)
            continue;
        const QStringView name = decl.first(colon).trimmed();
        const QStringView value = decl.sliced(colon + 1).trimmed();
        if (!listed(kKeptStyles, name) || !styleValueKept(value))
            continue;
        if (!out.isEmpty())
            out += u' ';
        out += name.toString().toLower() + QLatin1String(": ") + value.toString() + u';';
    }
    return out;
}

// The text of a value for the expansion's markup, which reads it as written.
QString markupValue(QStringView v)
{
    // Characters that could end the quotes or the tag are dropped, not escaped, because the reader
    // of this markup does not decode references.
    QString out;
    for (const QChar c : v) {
        if (c != u'"' && c != u'<' && c != u'>' && c != QChar(0xE000))
            out += c;
    }
    return out.trimmed();
}

// All or nothing: ASCII digits, at most nine of them after trimming, or an empty string. " 12 "
// gives "12" while "12px" gives nothing. Nine digits also fit a 32-bit integer.
QString digitsOf(QStringView v)
{
    const QStringView t = v.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return QString();
    for (const QChar c : t) {
        if (!c.isDigit() || c.unicode() >= 0x80)
            return QString();
    }
    return t.toString();
}

// Filters where digitsOf refuses: other characters are skipped and the letters around them join,
// so "show-me 2" gives "showme". It can return an empty string, for which the callers put a
// default or leave the attribute out.
QString lettersOf(QStringView v)
{
    QString out;
    for (const QChar c : v.trimmed()) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            out += c;
    }
    return out;
}

// A comment kept for the expansion: one word of letters, digits and single
// hyphens (the expansion places a module at such a mark).
bool markComment(QStringView text)
{
    // With no hyphen at either end and no two in a row, the text cannot complete a comment's end
    // when it is written back between the comment signs.
    if (text.isEmpty() || text.size() > 64 || text.startsWith(u'-') || text.endsWith(u'-') || text.contains(u"--"))
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-'))
            return false;
    }
    return true;
}

// Elements after which the text of a piece reads as a new word.
bool breaksWords(QStringView name)
{
    // The list names the elements that do not part words, so an unknown name counts as parting
    // them. Text around a br or a td gets a blank between, text around a b does not; wbr is only a
    // chance to break and joins.
    static constexpr std::string_view inlineNames[] = {"a",   "abbr", "acronym", "b",   "bdi",    "bdo",  "big",
                                                       "cite", "code", "del",    "dfn", "em",     "font", "i",
                                                       "ins", "kbd",  "mark",    "nobr", "q",     "s",    "samp",
                                                       "small", "span", "strike", "strong", "sub", "sup",  "time",
                                                       "tt",  "u",    "var",     "wbr"};
    return !listed(inlineNames, name);
}

// ---- the piece's elements ------------------------------------------------------

enum class Ns : quint8 { Html, Svg, Math };
// The parser's insertion modes, cut down to those a piece inside a page's body can reach. Each
// open element stores its own, so taking an element off the stack brings back the mode below
// without further bookkeeping.
enum class Mode : quint8 { Body, Table, TableBody, Row, Cell, Caption, ColGroup, Select, Template };
// How the text after a start tag is read. Text runs to the end tag of the same name, Script does
// so too but heeds its escaped parts, and Plain runs to the end of the piece. While one is in
// force no tag inside is seen.
enum class Raw : quint8 { None, Text, Script, Plain };
// Which elements stop a search for an open element. Default is the common set, ListItem and Button
// add to it, and Table and Select have sets of their own; isBoundary spells them out.
enum class Scope : quint8 { Default, ListItem, Button, Table, Select };

struct Element
{
    Tag tag = Other;
    Ns ns = Ns::Html;
    Mode mode = Mode::Body; // the insertion mode while this is the innermost element of its kind
    bool htmlPoint = false; // an HTML integration point
    bool mathTextPoint = false;
    // Set on a select that has a table open below it with no template between, and passed on to
    // its options. Table tags then close the select instead of being ignored.
    bool selectInTable = false;
    bool unlinked = false; // a link whose address the page does not keep: not written
    // Unique within a run and the index into m_alive. Formatting entries refer to elements by this
    // number, because positions in the stack move and references into it do not last.
    int id = 0;
    QString name; // lower case; for a tag the table does not name
};

struct Entry // of the list of formatting elements
{
    // A marker is a fence, put down with a cell, caption, template, applet, marquee or object.
    // Formatting opened before it is neither reopened nor closed from inside, so a bold begun
    // outside a table cell does not run into the cell.
    bool marker = false;
    Tag tag = Other;
    QString attrs; // what tells two such elements apart
    int id = 0;
    bool unlinked = false; // as Element::unlinked
};

struct Attr
{
    // Half-open ranges into the input, not copies, with the quotes left out of the value. An
    // attribute without a value has an empty range, which is how it differs from one that is
    // absent.
    qsizetype nameBegin, nameEnd, valueBegin, valueEnd;
};

struct Token
{
    bool end = false;
    bool selfClosing = false;
    bool unlinked = false; // a link start tag whose address goes
    Tag tag = Other;
    QString name; // lower case
    qsizetype begin = 0;
    // Points at the closer's one attribute buffer, which the next parseTag overwrites, so a token
    // is good only until then. It is null in the tokens close makes up; attr and pushFormatting
    // allow for that, writeTag and addressDropped expect a parsed token.
    std::vector<Attr> *attrs = nullptr;
};

// The verdict on one tag. Keep leaves the tag where it is, Drop takes it out and undoes what it
// had changed in the tree, and Plaintext puts a pre start tag in its place.
enum class Action { Keep, Drop, Plaintext };

// What a run writes: the piece closed where it ends (everything else as
// written), the allow-list's elements and the text written anew (not yet
// closed), or the text alone.
enum class Output { Closed, Kept, Text };

// Stands in the kept text for a piece of the expansion's markup, which the
// closing pass must not take for an element; literal ones are escaped.
constexpr char16_t kMarkHolder = 0xE000;

// Reads one piece once and serves for a single call of run. It keeps a reference to the input and
// a pointer to the known targets, so both must outlive it. When only closing, m_out is the input
// with edits, copied up to m_copied; when writing anew, m_out is built from the tokens and the
// insertions and removals of the first kind have no effect on it.
class Closer
{
public:
    // targets: where a second writing knows the piece's ids and names, those
    // of the first; a link to a place not among them goes as a link.
    explicit Closer(const QString &in, Output output = Output::Closed, const QSet<QString> *targets = nullptr)
        : m_in(in), m_budget(qsizetype(64) * in.size() + 4096), m_output(output), m_knownTargets(targets)
    {
        m_attrs.reserve(8);
    }

    QString run();
    // The expansion's markup held out of the kept text, in order.
    const std::vector<QString> &marks() const { return m_marks; }
    // The ids and names written; whether a link written goes to a place the
    // piece does not hold.
    const QSet<QString> &targets() const { return m_targets; }
    bool linksWithoutTarget() const;

private:
    // output
    void flushTo(qsizetype pos);
    void dropRange(qsizetype b, qsizetype e);
    void insertAt(qsizetype pos, QStringView text);
    void append(QStringView text) { insertAt(m_in.size(), text); }

    // tokenizer
    qsizetype parseTag(qsizetype pos, bool end, Token &tok, QString &suffix);
    qsizetype findRawEnd(qsizetype pos, bool &escaped);
    qsizetype handleTag(qsizetype pos, bool end);
    qsizetype comment(qsizetype lt);
    qsizetype cdata(qsizetype lt);
    qsizetype bogusComment(qsizetype from);
    void characters(qsizetype b, qsizetype e);

    // writing anew (Output::Kept and Output::Text)
    bool writes() const { return m_output != Output::Closed; }
    void writeText(qsizetype b, qsizetype e);
    void writeTag(const Token &tok);
    void writeMark(const QString &markup);
    bool writeMarkup(const QString &name, const Token &tok);
    // A link whose address the allow-list does not keep is its text alone:
    // neither its start tag nor the end tag that closes it is written.
    bool addressDropped(const Token &tok) const;
    bool closesUnlinked() const;

    // tree
    bool spend(qsizetype n = 1);
    // With nothing of the piece open, the mode is that of a page's body, the place the piece is
    // read for.
    Mode mode() const { return m_stack.empty() ? Mode::Body : m_stack.back().mode; }
    const Element *top() const { return m_stack.empty() ? nullptr : &m_stack.back(); }
    bool topIs(Tag t) const { return top() && top()->ns == Ns::Html && top()->tag == t; }
    bool isHtml(const Element &e, Tag t) const { return e.ns == Ns::Html && e.tag == t; }
    bool isSpecial(const Element &e) const;
    bool isBoundary(const Element &e, Scope scope) const;
    QString nameOf(const Element &e) const { return e.tag == Other ? e.name : QString::fromLatin1(kNames[e.tag - 1]); }
    bool sameName(const Element &e, const Token &t) const
    {
        // Tags of the table compare by number. Two names outside it share the number Other, so
        // those must be compared as text.
        return e.tag == Other ? (t.tag == Other && e.name == t.name) : e.tag == t.tag;
    }

    // index of the innermost element matching, or -1 (blocked by the scope)
    // or -2 (not among the piece's elements)
    template <class Pred>
    int findInScope(Pred pred, Scope scope);
    // An element none of which is open is in no scope: no walk down the stack.
    bool inScope(Tag t, Scope scope)
    {
        // The count answers the frequent case, that no such element is open, without a walk that
        // would be charged to the budget.
        return m_htmlOpen[t] > 0
            && findInScope([t](const Element &e) { return e.ns == Ns::Html && e.tag == t; }, scope) >= 0;
    }
    // The tags here are those entries of kDroppedWithContent that the tag table also names; the
    // others, such as audio and video, arrive as Other and are looked up by name. A change to that
    // list must be followed here for names that have a tag.
    static bool hidesContent(const Element &e)
    {
        return e.tag == Other ? listed(kDroppedWithContent, e.name)
                              : inSet(e.tag, {Applet, Dialog, Head, Math, Object, Select, Svg, Template});
    }
    void countOpen(const Element &e, int by)
    {
        if (e.ns == Ns::Html)
            m_htmlOpen[e.tag] += by;
        if (writes() && (e.ns != Ns::Html || hidesContent(e)))
            m_hidden += by;
    }
    // A marker's id is -1 and therefore not alive.
    bool alive(int id) const { return id >= 0 && size_t(id) < m_alive.size() && m_alive[size_t(id)]; }
    int indexOf(int id) const;
    int listIndexOf(int id) const;
    int lastMarker() const;

    Element &push(Tag t, Ns ns, const QString &name = QString());
    void pop();
    void popTo(int index); // pops the element at index and all above it
    void removeAt(int index);
    void popUntilTag(Tag t);
    void generateImplied(Tag except = Other, bool thoroughly = false);
    void clearToMarker();
    void pushMarker() { m_list.push_back(Entry{true, Other, QString(), -1, false}); }
    void pushFormatting(const Token &tok);
    void reconstruct();
    void closeP();
    void closeCell();
    void clearBackTo(std::initializer_list<Tag> stops);
    bool hasTemplate();

    Action startTag(Token &tok);
    Action startInBody(Token &tok);
    Action endTag(Token &tok, bool html = false);
    Action endInBody(Token &tok);
    Action anyOtherEnd(Token &tok);
    Action adoption(Token &tok);
    bool runAdoption(Tag subject);
    Action endTemplate();
    bool useForeign(const Token &tok) const;
    QString attr(const Token &tok, const char *name) const;

    void close();

    struct Snapshot
    {
        // A full copy of both lists. Tags that change the tree and might still be refused need a
        // way back, and copying is simpler than undoing each step.
        std::vector<Element> stack;
        std::vector<Entry> list;
    };
    void save();
    void restore();

    const QString &m_in;
    QString m_out;
    // Input before this position has been dealt with, either copied to m_out or left out on
    // purpose. It moves forward only.
    qsizetype m_copied = 0;
    // Stays false until the first edit. A piece that needs none is returned as the input string
    // itself, with nothing copied.
    bool m_changed = false;
    // Starts at 64 steps for each character plus 4096, so 100 characters have 10,496 steps.
    // Ordinary pieces stay far below that; input that makes the tree walks grow faster than its
    // length uses it up and is flattened.
    qsizetype m_budget;
    // Indexed by the tag, whose type has 256 values, so no tag can fall outside it.
    std::array<int, 256> m_htmlOpen{}; // open HTML elements on the stack, by tag
    bool m_overBudget = false;

    std::vector<Element> m_stack;
    std::vector<Entry> m_list;
    // One entry for each id handed out, 1 while that element is on the stack. Entries are not
    // removed, since ids are not used again.
    std::vector<char> m_alive;
    int m_nextId = 0;
    std::vector<Attr> m_attrs;

    // Set by startInBody and acted on by run before it looks for the next tag. The raw-text
    // element itself does not go on the stack; this field is the only trace of it being open.
    Raw m_raw = Raw::None;
    QString m_rawName;
    QString m_before; // what goes before the tag being read

    std::vector<Snapshot> m_saved; // at most one, for the token being read

    Output m_output;
    int m_hidden = 0; // open elements whose content is dropped with them
    std::vector<QString> m_marks;
    // The ids and names written, and the links to "#" + one of them
    // (where the attribute stands in m_out, and the id it names).
    QSet<QString> m_targets;
    QStringList m_fragmentTargets;
    const QSet<QString> *m_knownTargets;
};

// ---- output --------------------------------------------------------------------

void Closer::flushTo(qsizetype pos)
{
    // When writing anew nothing is copied from the input, so only the position moves.
    if (writes()) {
        m_copied = std::max(m_copied, pos);
        return;
    }
    if (!m_changed) {
        m_changed = true;
        m_out.reserve(m_in.size() + 64);
    }
    // A second call for the same position copies nothing, so several insertions at one place
    // simply follow each other.
    if (pos > m_copied) {
        m_out.append(QStringView(m_in).sliced(m_copied, pos - m_copied));
        m_copied = pos;
    }
}

void Closer::dropRange(qsizetype b, qsizetype e)
{
    if (writes()) {
        m_copied = e;
        return;
    }
    flushTo(b);
    // A "<" of the text before it would begin a tag with what follows.
    if (b > 0 && m_in[b - 1] == u'<' && m_out.endsWith(u'<')) {
        // Take a less-than sign that is text, followed by a stray end tag and "b>". Once the end
        // tag is gone the sign would meet the b and begin a tag nobody wrote, so it is replaced by
        // its escaped form.
        m_out.chop(1);
        m_out += QLatin1String("&lt;");
    }
    m_copied = e;
}

void Closer::insertAt(qsizetype pos, QStringView text)
{
    if (writes())
        return; // the closing pass closes what is written anew
    flushTo(pos);
    m_out.append(text);
}

// ---- the tree's bookkeeping ------------------------------------------------------

bool Closer::spend(qsizetype n)
{
    // Running out is not an error path of its own: the flag stays set, the loops that test it end,
    // and run returns the flattened text. Callers deep in a tree operation may ignore the result
    // and finish their step.
    m_budget -= n;
    if (m_budget < 0)
        m_overBudget = true;
    return !m_overBudget;
}

bool Closer::isSpecial(const Element &e) const
{
    switch (e.ns) {
    case Ns::Html: return isSpecialHtml(e.tag);
    case Ns::Math: return inSet(e.tag, {Mi, Mo, Mn, Ms, Mtext, AnnotationXml});
    case Ns::Svg: return inSet(e.tag, {ForeignObject, Desc, Title});
    }
    return false;
}

bool Closer::isBoundary(const Element &e, Scope scope) const
{
    // The select scope is turned round: everything except option and optgroup stops the search.
    // The table scope is the narrowest and passes through cells and foreign elements.
    if (scope == Scope::Select)
        return !(e.ns == Ns::Html && (e.tag == Optgroup || e.tag == Option));
    if (scope == Scope::Table)
        return e.ns == Ns::Html && inSet(e.tag, {Html, Table, Template});
    switch (e.ns) {
    case Ns::Math: return inSet(e.tag, {Mi, Mo, Mn, Ms, Mtext, AnnotationXml});
    case Ns::Svg: return inSet(e.tag, {ForeignObject, Desc, Title});
    case Ns::Html: break;
    }
    if (inSet(e.tag, {Applet, Caption, Html, Table, Td, Th, Marquee, Object, Template}))
        return true;
    if (scope == Scope::ListItem)
        return e.tag == Ol || e.tag == Ul;
    if (scope == Scope::Button)
        return e.tag == Button;
    return false;
}

// Walks from the innermost element outwards. The match is tested before the boundary, so a table
// is found in table scope though it is itself a boundary. The two failures differ: -1 means an
// element of the piece blocked the way, -2 that the walk left the piece and the browser would go
// on into the page's own elements. The end tag of a p depends on that difference.
template <class Pred>
int Closer::findInScope(Pred pred, Scope scope)
{
    for (int i = int(m_stack.size()) - 1; i >= 0; --i) {
        spend();
        const Element &e = m_stack[size_t(i)];
        if (pred(e))
            return i;
        if (isBoundary(e, scope))
            return -1;
    }
    return -2;
}

int Closer::indexOf(int id) const
{
    // The check on the id spares the walk for elements already closed, the common case for entries
    // waiting to be reopened.
    if (!alive(id))
        return -1;
    for (int i = int(m_stack.size()) - 1; i >= 0; --i) {
        if (m_stack[size_t(i)].id == id)
            return i;
    }
    return -1;
}

int Closer::listIndexOf(int id) const
{
    for (int i = int(m_list.size()) - 1; i >= 0; --i) {
        if (!m_list[size_t(i)].marker && m_list[size_t(i)].id == id)
            return i;
    }
    return -1;
}

int Closer::lastMarker() const
{
    for (int i = int(m_list.size()) - 1; i >= 0; --i) {
        if (m_list[size_t(i)].marker)
            return i;
    }
    // Callers loop down while the index is greater than the marker, so -1 lets them cover the
    // whole list when there is none.
    return -1;
}

// Opens an element and works out the mode that holds inside it. The reference returned points into
// the stack and is good only until the next push. Nothing is written here: the tree follows what
// the browser will do, including elements that the browser makes without a tag.
Element &Closer::push(Tag t, Ns ns, const QString &name)
{
    spend();
    // Beyond the depth or the number of elements the piece is given up, but the push still
    // happens, so callers can rely on the returned element. The number counts every id, those of
    // reopened and cloned formatting elements too.
    if (m_stack.size() >= kMaxDepth || m_nextId >= kMaxElements)
        m_overBudget = true;
    Element e;
    e.tag = t;
    e.ns = ns;
    if (t == Other)
        e.name = name;
    e.id = m_nextId++;
    m_alive.push_back(1);
    // Read before the new element goes on the stack, as it is the mode of its parent. It is kept
    // unless the element has a mode of its own: a div in a cell is still in a cell.
    const Mode below = mode();
    e.mode = below;
    if (below == Mode::Select)
        e.selectInTable = m_stack.back().selectInTable; // an option in it
    if (ns == Ns::Html) {
        switch (t) {
        case Table: e.mode = Mode::Table; break;
        case Tbody:
        case Thead:
        case Tfoot: e.mode = Mode::TableBody; break;
        case Tr: e.mode = Mode::Row; break;
        case Td:
        case Th: e.mode = Mode::Cell; break;
        case Caption: e.mode = Mode::Caption; break;
        case Colgroup: e.mode = Mode::ColGroup; break;
        case Template: e.mode = Mode::Template; break;
        case Select:
            e.mode = Mode::Select;
            for (int i = int(m_stack.size()) - 1; i >= 0; --i) {
                spend();
                const Element &a = m_stack[size_t(i)];
                if (isHtml(a, Template))
                    break;
                if (isHtml(a, Table)) {
                    e.selectInTable = true;
                    break;
                }
            }
            break;
        default: break;
        }
    } else {
        // The points inside SVG and MathML where HTML rules apply again. annotation-xml is missing
        // here because it depends on the encoding attribute, which startTag reads after the push.
        e.htmlPoint = ns == Ns::Svg && inSet(t, {ForeignObject, Desc, Title});
        e.mathTextPoint = ns == Ns::Math && inSet(t, {Mi, Mo, Mn, Ms, Mtext});
    }
    countOpen(e, 1);
    m_stack.push_back(std::move(e));
    return m_stack.back();
}

// Needs a non-empty stack. The element's entry in the formatting list stays, and that is how
// reconstruct later knows it was closed before its own end tag.
void Closer::pop()
{
    spend();
    m_alive[size_t(m_stack.back().id)] = 0;
    countOpen(m_stack.back(), -1);
    m_stack.pop_back();
}

void Closer::popTo(int index)
{
    while (int(m_stack.size()) > index && !m_stack.empty())
        pop();
}

// Takes one element out of the middle and leaves those above it open, which only the adoption
// agency and the rule for nested links need. The charge is the number of elements that have to
// move down.
void Closer::removeAt(int index)
{
    spend(qsizetype(m_stack.size()) - index);
    m_alive[size_t(m_stack[size_t(index)].id)] = 0;
    countOpen(m_stack[size_t(index)], -1);
    m_stack.erase(m_stack.begin() + index);
}

// Closes everything down to and including the nearest element of that tag. With none open it would
// empty the stack, so callers first make sure there is one.
void Closer::popUntilTag(Tag t)
{
    while (!m_stack.empty()) {
        const bool last = isHtml(m_stack.back(), t);
        pop();
        if (last)
            return;
    }
}

// Closes elements whose end tags may be left out, from the top, until one that needs its own. The
// exception is the element the caller is about to close itself. The thorough form, for the end of
// a template, also closes table parts.
void Closer::generateImplied(Tag except, bool thoroughly)
{
    while (const Element *e = top()) {
        if (e->ns != Ns::Html || e->tag == except)
            return;
        if (!isImpliedEnd(e->tag)
            && !(thoroughly && inSet(e->tag, {Caption, Colgroup, Tbody, Td, Tfoot, Th, Thead, Tr})))
            return;
        pop();
    }
}

// Removes the entries made since the last marker and the marker itself. Each element that put down
// a marker must end here, or its fence would stay and keep formatting outside from being reopened.
void Closer::clearToMarker()
{
    while (!m_list.empty()) {
        spend();
        const bool marker = m_list.back().marker;
        m_list.pop_back();
        if (marker)
            return;
    }
}

// Opens a formatting element and enters it in the list under the same id. The entry holds a
// signature of the attributes, since the limit on repeats counts only elements that are alike in
// tag and attributes.
void Closer::pushFormatting(const Token &tok)
{
    QString attrs;
    if (tok.attrs && !tok.attrs->empty()) {
        // The attributes by name (the first of a name counts), with their values.
        QVarLengthArray<QString, 8> pairs;
        for (const Attr &a : *tok.attrs) {
            spend();
            QString pair = asciiLowered(QStringView(m_in).sliced(a.nameBegin, a.nameEnd - a.nameBegin));
            const QString name = pair;
            // A zero character parts name from value, so that "col" is not taken for the start of
            // "color" when looking for a repeated name.
            pair += QChar(0);
            pair += QStringView(m_in).sliced(a.valueBegin, a.valueEnd - a.valueBegin);
            bool seen = false;
            for (const QString &p : pairs)
                seen = seen || p.startsWith(name + QChar(0));
            if (!seen)
                pairs.append(pair);
        }
        // Sorting makes the order of the attributes irrelevant: a font with size then color and
        // one with color then size get the same signature. Values are compared as written, with
        // references not decoded.
        std::sort(pairs.begin(), pairs.end());
        for (const QString &p : pairs) {
            attrs += p;
            attrs += QChar(1);
        }
    }
    // At most three equal entries after the last marker: the earliest goes.
    int count = 0;
    int earliest = -1;
    for (int i = int(m_list.size()) - 1; i >= 0; --i) {
        spend();
        const Entry &e = m_list[size_t(i)];
        if (e.marker)
            break;
        if (e.tag == tok.tag && e.attrs == attrs) {
            ++count;
            earliest = i;
        }
    }
    // A fourth equal element pushes the first of the three out of the list. Its element stays on
    // the stack, which is the case adoption handles first.
    if (count >= 3)
        m_list.erase(m_list.begin() + earliest);
    Element &el = push(tok.tag, Ns::Html);
    el.unlinked = tok.unlinked;
    m_list.push_back(Entry{false, tok.tag, attrs, el.id, tok.unlinked});
}

// Opens again the formatting elements closed by something else than their own end tag. In "p, b,
// one, end of p, two" the end of p takes the b off the stack but not off the list, so the text
// "two" brings it back. Only the tree changes, because the browser reopens them by itself.
void Closer::reconstruct()
{
    if (m_list.empty())
        return;
    const Entry &last = m_list.back();
    if (last.marker || alive(last.id))
        return;
    // Goes back to the first entry after the last marker or after one still open, so that the
    // elements are reopened in the order in which they were first opened.
    size_t k = m_list.size() - 1;
    while (k > 0) {
        spend();
        const Entry &before = m_list[k - 1];
        if (before.marker || alive(before.id))
            break;
        --k;
    }
    for (; k < m_list.size(); ++k) {
        Element &el = push(m_list[k].tag, Ns::Html);
        el.unlinked = m_list[k].unlinked;
        // The entry now stands for the new element. With the old id the end tag would find nothing
        // open.
        m_list[k].id = el.id;
    }
}

// Button scope, so a p outside a button is left alone by a block inside it. Without an open p
// nothing happens.
void Closer::closeP()
{
    if (inScope(P, Scope::Button)) {
        generateImplied(P);
        popUntilTag(P);
    }
}

// Pops through the nearest td or th, whichever it is, and then clears the formatting of the cell
// down to the marker put down when the cell was opened.
void Closer::closeCell()
{
    generateImplied();
    while (!m_stack.empty()) {
        const bool cell = isHtml(m_stack.back(), Td) || isHtml(m_stack.back(), Th);
        pop();
        if (cell)
            break;
    }
    clearToMarker();
}

// Pops until one of the wanted table elements is on top. A template stops it as well, because a
// table part may stand in a template without its table.
void Closer::clearBackTo(std::initializer_list<Tag> stops)
{
    while (const Element *e = top()) {
        if (e->ns == Ns::Html && (inSet(e->tag, stops) || e->tag == Template))
            return;
        pop();
    }
}

bool Closer::hasTemplate()
{
    for (const Element &e : m_stack) {
        spend();
        if (isHtml(e, Template))
            return true;
    }
    return false;
}

// Call this before the first change made for a tag that may yet be dropped. Only the first call
// for a tag copies anything, as later ones would save a state already changed; the copy is charged
// by its size, so many such tags in a deep tree use up the budget.
void Closer::save()
{
    if (m_saved.empty()) {
        spend(qsizetype(m_stack.size() + m_list.size()));
        m_saved.push_back(Snapshot{m_stack, m_list});
    }
}

void Closer::restore()
{
    // The living marks are taken from the present elements first and given back to the saved ones
    // below, since some are in both. The id counter is not set back, so the ids of discarded
    // elements are not handed out a second time.
    for (const Element &e : m_stack)
        m_alive[size_t(e.id)] = 0;
    Snapshot &s = m_saved.front();
    m_stack = std::move(s.stack);
    m_list = std::move(s.list);
    m_htmlOpen.fill(0);
    for (const Element &e : m_stack) {
        m_alive[size_t(e.id)] = 1;
        countOpen(e, 1);
    }
    m_saved.clear();
}

// The first attribute of a name counts, as in the browser. A missing one gives a null string and
// one without a value an empty string; the font rule in startTag depends on telling these apart.
QString Closer::attr(const Token &tok, const char *name) const
{
    if (!tok.attrs)
        return QString();
    const QLatin1StringView wanted(name);
    for (const Attr &a : *tok.attrs) {
        const QStringView n = QStringView(m_in).sliced(a.nameBegin, a.nameEnd - a.nameBegin);
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return QStringView(m_in).sliced(a.valueBegin, a.valueEnd - a.valueBegin).toString();
    }
    return QString();
}

// ---- start tags -----------------------------------------------------------------

bool Closer::useForeign(const Token &tok) const
{
    // Decides between the rules of SVG and MathML and those of HTML by the innermost element. End
    // tags stay with the foreign rules even at an integration point, while start tags there are
    // read as HTML. The exceptions are the two MathML glyph elements, and svg directly in
    // annotation-xml, which HTML rules open.
    const Element *e = top();
    if (!e || e->ns == Ns::Html)
        return false;
    if (tok.end)
        return true;
    if (e->mathTextPoint && tok.tag != Mglyph && tok.tag != Malignmark)
        return false;
    if (e->ns == Ns::Math && e->tag == AnnotationXml && tok.tag == Svg)
        return false;
    return !e->htmlPoint;
}

// Applies a start tag to the tree in rounds: a branch that closes or opens something and then
// continues reads the same tag again in the new mode. Such a branch calls save first, because a
// later round may still refuse the tag and its changes must then be undone. Branches that return
// Keep at once need no copy.
Action Closer::startTag(Token &tok)
{
    for (;;) {
        if (!spend())
            return Action::Drop;
        if (useForeign(tok)) {
            // A font leaves SVG or MathML only with one of its three HTML attributes; a plain one
            // remains a foreign element.
            const bool font = tok.tag == Font
                && (!attr(tok, "color").isNull() || !attr(tok, "face").isNull() || !attr(tok, "size").isNull());
            if (isBreakout(tok.tag) || font) {
                save();
                while (const Element *e = top()) {
                    if (e->ns == Ns::Html || e->htmlPoint || e->mathTextPoint)
                        break;
                    pop();
                }
                continue;
            }
            // A foreign element takes the namespace of its parent, so an svg keeps its whole
            // subtree in SVG up to an integration point.
            Element &el = push(tok.tag, top()->ns, tok.name);
            if (el.ns == Ns::Math && tok.tag == AnnotationXml) {
                const QString enc = attr(tok, "encoding");
                el.htmlPoint = enc.compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0
                    || enc.compare(QLatin1String("application/xhtml+xml"), Qt::CaseInsensitive) == 0;
            }
            // The closing slash counts only in foreign content; on an HTML element such as a div
            // it has no effect and the element stays open.
            if (tok.selfClosing)
                pop();
            return Action::Keep;
        }
        const Tag t = tok.tag;
        switch (mode()) {
        case Mode::Body: return startInBody(tok);
        case Mode::Cell:
            // With a cell open and another td coming, the first cell is closed, which brings back
            // the row's mode, and the next round opens the second cell there. If no cell is in
            // table scope the tag is ignored.
            if (isTablePart(t)) {
                if (findInScope([this](const Element &e) { return isHtml(e, Td) || isHtml(e, Th); }, Scope::Table) < 0)
                    return Action::Drop;
                save();
                closeCell();
                continue;
            }
            return startInBody(tok);
        case Mode::Caption:
            if (isTablePart(t)) {
                if (!inScope(Caption, Scope::Table))
                    return Action::Drop;
                save();
                generateImplied();
                popUntilTag(Caption);
                clearToMarker();
                continue;
            }
            return startInBody(tok);
        case Mode::Template:
            // The first start tag inside a template sets how its content reads.
            save();
            // A td as the first tag sets the row mode, and the next round opens the cell straight
            // in the template without a row around it. Tags such as script or another template say
            // nothing about the content and leave the question open for the next one.
            if (inSet(t, {Caption, Colgroup, Tbody, Tfoot, Thead}))
                m_stack.back().mode = Mode::Table;
            else if (t == Col)
                m_stack.back().mode = Mode::ColGroup;
            else if (t == Tr)
                m_stack.back().mode = Mode::TableBody;
            else if (t == Td || t == Th)
                m_stack.back().mode = Mode::Row;
            else if (!inSet(t, {Base, Basefont, Bgsound, Link, Meta, Noframes, Script, Style, Template, Title}))
                m_stack.back().mode = Mode::Body;
            else
                return startInBody(tok);
            continue;
        case Mode::ColGroup:
            // A col has no content, so it is kept without going on the stack.
            if (t == Col)
                return Action::Keep;
            if (t == Template)
                return startInBody(tok);
            // Any other tag ends the column group and is read again in the table. When the top is
            // not a colgroup, as in a template in this mode, there is nothing to end and the tag
            // is dropped.
            if (!topIs(Colgroup))
                return Action::Drop;
            save();
            pop();
            continue;
        case Mode::Row:
            if (t == Td || t == Th) {
                clearBackTo({Tr});
                push(t, Ns::Html);
                pushMarker();
                return Action::Keep;
            }
            // A new row or table part ends the current row; the next round then sees it from the
            // table body. Breaking out of the switch instead leads to the rules shared by table,
            // body and row below it.
            if (inSet(t, {Caption, Col, Colgroup, Tbody, Tfoot, Thead, Tr})) {
                if (!inScope(Tr, Scope::Table))
                    return Action::Drop;
                save();
                clearBackTo({Tr});
                pop();
                continue;
            }
            break; // as in a table
        case Mode::TableBody:
            if (t == Tr) {
                clearBackTo({Tbody, Tfoot, Thead});
                push(Tr, Ns::Html);
                return Action::Keep;
            }
            // A cell straight in a table body gets the row the browser would make for it.
            if (t == Td || t == Th) {
                save();
                clearBackTo({Tbody, Tfoot, Thead});
                push(Tr, Ns::Html);
                continue;
            }
            if (inSet(t, {Caption, Col, Colgroup, Tbody, Tfoot, Thead})) {
                if (findInScope([this](const Element &e) { return isHtml(e, Tbody) || isHtml(e, Thead) || isHtml(e, Tfoot); },
                                Scope::Table)
                    < 0)
                    return Action::Drop;
                save();
                clearBackTo({Tbody, Tfoot, Thead});
                pop();
                continue;
            }
            break; // as in a table
        case Mode::Table: break;
        case Mode::Select:
            if (top()->selectInTable && inSet(t, {Caption, Table, Tbody, Tfoot, Thead, Tr, Td, Th})) {
                save();
                popUntilTag(Select);
                continue;
            }
            if (t == Option) {
                if (topIs(Option))
                    pop();
                push(Option, Ns::Html);
                return Action::Keep;
            }
            if (t == Optgroup) {
                if (topIs(Option))
                    pop();
                if (topIs(Optgroup))
                    pop();
                push(Optgroup, Ns::Html);
                return Action::Keep;
            }
            // A select inside a select closes the outer one and opens none, so the tag is kept
            // while the tree only loses an element.
            if (t == Select) {
                // Reads as the end of the select.
                if (!inScope(Select, Scope::Select))
                    return Action::Drop;
                popUntilTag(Select);
                return Action::Keep;
            }
            // A field cannot stand in a select: the select is closed and the field read again
            // where the select stood.
            if (t == Input || t == Keygen || t == Textarea) {
                if (!inScope(Select, Scope::Select))
                    return Action::Drop;
                save();
                popUntilTag(Select);
                continue;
            }
            if (t == Script)
                return startInBody(tok);
            return Action::Drop;
        }
        // In a table (the table, its body or a row is the current context).
        if (t == Caption) {
            clearBackTo({Table});
            push(Caption, Ns::Html);
            pushMarker();
            return Action::Keep;
        }
        if (t == Colgroup) {
            clearBackTo({Table});
            push(Colgroup, Ns::Html);
            return Action::Keep;
        }
        if (t == Col) {
            save();
            clearBackTo({Table});
            push(Colgroup, Ns::Html);
            continue;
        }
        if (t == Tbody || t == Tfoot || t == Thead) {
            clearBackTo({Table});
            push(t, Ns::Html);
            return Action::Keep;
        }
        // One td straight in a table opens three elements: this round adds a tbody, the next a tr,
        // and the one after it the td with its marker.
        if (t == Td || t == Th || t == Tr) {
            save();
            clearBackTo({Table});
            push(Tbody, Ns::Html);
            continue;
        }
        // A table directly inside a table does not nest: the open one is closed and the new one
        // starts beside it. A table in a cell does not come here, as the cell has its own mode.
        if (t == Table) {
            if (!inScope(Table, Scope::Table))
                return Action::Drop;
            save();
            popUntilTag(Table);
            continue;
        }
        // A hidden field shows nothing and may stay between table parts; other fields are moved
        // before the table.
        if (t == Input && attr(tok, "type").compare(QLatin1String("hidden"), Qt::CaseInsensitive) == 0)
            return Action::Keep;
        // The browser puts such content in front of the table in the page, but the order of open
        // elements is the same as in a body, and that order is all that closing needs.
        return startInBody(tok); // foster parented
    }
}

Action Closer::startInBody(Token &tok)
{
    const Tag t = tok.tag;
    // Raw-text elements are not pushed: run finds their end tag by searching the text, so only the
    // way of reading and the name are noted.
    const auto rawText = [this, t](Raw kind) {
        m_raw = kind;
        m_rawName = QString::fromLatin1(kNames[t - 1]);
        return Action::Keep;
    };
    switch (t) {
    case Form: // the browser keeps a form as the form of all later fields
    // In a page's body the browser ignores these, or, for html and body, copies their attributes
    // to the page's own elements. Tables have handled their own parts before coming here, so a
    // table part that arrives is a stray one.
    case Html:
    case Head:
    case Body:
    case Frameset:
    case Frame:
    case Caption:
    case Col:
    case Colgroup:
    case Tbody:
    case Td:
    case Tfoot:
    case Th:
    case Thead:
    case Tr: return Action::Drop;
    // Elements with no content that also do not bring formatting back: nothing goes on the stack.
    case Base:
    case Basefont:
    case Bgsound:
    case Link:
    case Meta:
    case Param:
    case Source:
    case Track: return Action::Keep;
    case Noframes:
    case Style:
    case Iframe:
    case Noembed:
    case Noscript: // the page runs script, so this is raw text
    case Title:
    case Textarea: return rawText(Raw::Text);
    case Script: return rawText(Raw::Script);
    case Xmp:
        closeP();
        reconstruct();
        return rawText(Raw::Text);
    case Template:
        push(Template, Ns::Html);
        pushMarker();
        return Action::Keep;
    case H1:
    case H2:
    case H3:
    case H4:
    case H5:
    case H6:
        closeP();
        // Headings do not nest, but only one directly on top is closed; a heading further out,
        // with a span between, stays open.
        if (top() && top()->ns == Ns::Html && isHeading(top()->tag))
            pop();
        push(t, Ns::Html);
        return Action::Keep;
    case Pre:
    case Listing:
        closeP();
        push(t, Ns::Html);
        return Action::Keep;
    case Li:
    case Dd:
    case Dt:
        // Looks for an open item of the same list, so a second li closes the first. A div, an
        // address or a p does not stop the search: with a div open in an li, a new li closes both.
        // Any other special element, such as an inner ul, ends it, and the new item then belongs
        // to that inner list.
        for (int i = int(m_stack.size()) - 1; i >= 0; --i) {
            spend();
            const Element &e = m_stack[size_t(i)];
            const bool match = e.ns == Ns::Html && (t == Li ? e.tag == Li : (e.tag == Dd || e.tag == Dt));
            if (match) {
                const Tag found = e.tag;
                generateImplied(found);
                popUntilTag(found);
                break;
            }
            if (isSpecial(e) && !(e.ns == Ns::Html && inSet(e.tag, {Address, Div, P})))
                break;
        }
        closeP();
        push(t, Ns::Html);
        return Action::Keep;
    // No end tag could close a plaintext element, so the page's markup would become its text as
    // well. It is treated as a pre, which can be closed, and what follows is escaped.
    case Plaintext:
        closeP();
        push(Pre, Ns::Html);
        m_raw = Raw::Plain;
        return Action::Plaintext;
    case Button:
        if (inScope(Button, Scope::Default)) {
            generateImplied();
            popUntilTag(Button);
        }
        reconstruct();
        push(Button, Ns::Html);
        return Action::Keep;
    case A: {
        const int marker = lastMarker();
        for (int i = int(m_list.size()) - 1; i > marker; --i) {
            spend();
            if (m_list[size_t(i)].tag == A) {
                const int id = m_list[size_t(i)].id;
                // A link inside a link closes the earlier one as its end tag would. The adoption
                // agency may leave the entry or the element behind, when a boundary blocks it for
                // instance, so both are then removed by id. The id is copied first because the
                // list changes under the loop, which is also why it ends here.
                runAdoption(A);
                const int li = listIndexOf(id);
                if (li >= 0)
                    m_list.erase(m_list.begin() + li);
                const int si = indexOf(id);
                if (si >= 0)
                    removeAt(si);
                break;
            }
        }
        reconstruct();
        pushFormatting(tok);
        return Action::Keep;
    }
    case Nobr:
        reconstruct();
        if (inScope(Nobr, Scope::Default)) {
            runAdoption(Nobr);
            // Closing the open nobr may have closed other formatting along with it, which has to
            // be open again before the new one is added.
            reconstruct();
        }
        pushFormatting(tok);
        return Action::Keep;
    case Applet:
    case Marquee:
    case Object:
        reconstruct();
        push(t, Ns::Html);
        pushMarker();
        return Action::Keep;
    case Table:
        // A table closes an open p, but not in a page in quirks mode: the
        // p's end tag goes before it, so both read it alike.
        if (inScope(P, Scope::Button)) {
            m_before = QStringLiteral("</p>");
            closeP();
        }
        push(Table, Ns::Html);
        return Action::Keep;
    // These have no content but are content themselves, so waiting formatting is reopened around
    // them first.
    case Area:
    case Br:
    case Embed:
    case Img:
    case Image:
    case Keygen:
    case Wbr:
    case Input: reconstruct(); return Action::Keep;
    case Hr: closeP(); return Action::Keep;
    case Select:
        reconstruct();
        push(Select, Ns::Html);
        return Action::Keep;
    case Optgroup:
    case Option:
        if (topIs(Option))
            pop();
        reconstruct();
        push(t, Ns::Html);
        return Action::Keep;
    case Rb:
    case Rtc:
    case Rp:
    case Rt:
        // Inside a ruby, rp and rt may stay within an open rtc, while rb and rtc close it.
        if (inScope(Ruby, Scope::Default))
            generateImplied(t == Rp || t == Rt ? Rtc : Other);
        push(t, Ns::Html);
        return Action::Keep;
    case Math:
    case Svg:
        reconstruct();
        push(t, t == Math ? Ns::Math : Ns::Svg);
        if (tok.selfClosing)
            pop();
        return Action::Keep;
    default: break;
    }
    if (isFormatting(t)) {
        reconstruct();
        pushFormatting(tok);
        return Action::Keep;
    }
    if (closesP(t)) {
        closeP();
        push(t, Ns::Html);
        return Action::Keep;
    }
    reconstruct();
    push(t, Ns::Html, tok.name);
    return Action::Keep;
}

// ---- end tags -------------------------------------------------------------------

Action Closer::endTag(Token &tok, bool html)
{
    // Like startTag, works in rounds on the same tag. The flag html is set when a foreign end tag
    // has met an HTML element on its way out; it skips the foreign check for one round and is
    // cleared for the following ones.
    for (;; html = false) {
        if (!spend())
            return Action::Drop;
        const Tag t = tok.tag;
        if (!html && useForeign(tok)) {
            // </p> and </br> read differently in older and newer engines here.
            if (t == P || t == Br)
                return Action::Drop;
            // A foreign end tag closes the nearest foreign element of its name with all inside it.
            // If it meets an HTML element first, the HTML rules decide; if it runs out of elements
            // it would reach into the page, so it is dropped.
            for (int i = int(m_stack.size()) - 1; i >= 0; --i) {
                spend();
                const Element &e = m_stack[size_t(i)];
                if (e.ns == Ns::Html)
                    return endTag(tok, true); // by the rules of the mode in force
                if (sameName(e, tok)) {
                    popTo(i);
                    return Action::Keep;
                }
            }
            return Action::Drop;
        }
        switch (mode()) {
        case Mode::Body: return endInBody(tok);
        case Mode::Template: return t == Template ? endTemplate() : Action::Drop;
        case Mode::Cell:
            if (t == Td || t == Th) {
                if (!inScope(t, Scope::Table))
                    return Action::Drop;
                generateImplied();
                popUntilTag(t);
                clearToMarker();
                return Action::Keep;
            }
            if (inSet(t, {Body, Caption, Col, Colgroup, Html}))
                return Action::Drop;
            // The end of a row or table inside a cell closes the cell first. The element must be
            // open in table scope, otherwise the tag would close a cell for nothing.
            if (inSet(t, {Table, Tbody, Tfoot, Thead, Tr})) {
                if (!inScope(t, Scope::Table))
                    return Action::Drop;
                save();
                closeCell();
                continue;
            }
            return endInBody(tok);
        case Mode::Caption:
            if (t == Caption || t == Table) {
                if (!inScope(Caption, Scope::Table))
                    return Action::Drop;
                if (t == Table)
                    save();
                generateImplied();
                popUntilTag(Caption);
                clearToMarker();
                if (t == Caption)
                    return Action::Keep;
                continue;
            }
            if (inSet(t, {Body, Col, Colgroup, Html, Tbody, Td, Tfoot, Th, Thead, Tr}))
                return Action::Drop;
            return endInBody(tok);
        case Mode::ColGroup:
            if (t == Colgroup) {
                if (!topIs(Colgroup))
                    return Action::Drop;
                pop();
                return Action::Keep;
            }
            if (t == Col)
                return Action::Drop;
            if (t == Template)
                return endTemplate();
            if (!topIs(Colgroup))
                return Action::Drop;
            save();
            pop();
            continue;
        case Mode::Row:
            if (t == Tr) {
                if (!inScope(Tr, Scope::Table))
                    return Action::Drop;
                clearBackTo({Tr});
                pop();
                return Action::Keep;
            }
            // The end of a table met in a row takes three rounds: the row goes, then the table
            // body, then the table. For the end of a body, the body itself must be open too.
            if (t == Table || t == Tbody || t == Tfoot || t == Thead) {
                if (t != Table && !inScope(t, Scope::Table))
                    return Action::Drop;
                if (!inScope(Tr, Scope::Table))
                    return Action::Drop;
                save();
                clearBackTo({Tr});
                pop();
                continue;
            }
            if (inSet(t, {Body, Caption, Col, Colgroup, Html, Td, Th}))
                return Action::Drop;
            break;
        case Mode::TableBody:
            if (t == Tbody || t == Tfoot || t == Thead) {
                if (!inScope(t, Scope::Table))
                    return Action::Drop;
                clearBackTo({Tbody, Tfoot, Thead});
                pop();
                return Action::Keep;
            }
            if (t == Table) {
                if (findInScope([this](const Element &e) { return isHtml(e, Tbody) || isHtml(e, Thead) || isHtml(e, Tfoot); },
                                Scope::Table)
                    < 0)
                    return Action::Drop;
                save();
                clearBackTo({Tbody, Tfoot, Thead});
                pop();
                continue;
            }
            if (inSet(t, {Body, Caption, Col, Colgroup, Html, Td, Th, Tr}))
                return Action::Drop;
            break;
        case Mode::Table: break;
        case Mode::Select:
            if (top()->selectInTable && inSet(t, {Caption, Table, Tbody, Tfoot, Thead, Tr, Td, Th})) {
                if (!inScope(t, Scope::Table))
                    return Action::Drop;
                save();
                popUntilTag(Select);
                continue;
            }
            if (t == Optgroup) {
                // An option directly in an optgroup is closed with the group, as its end tag may
                // be left out.
                if (topIs(Option) && m_stack.size() >= 2 && isHtml(m_stack[m_stack.size() - 2], Optgroup))
                    pop();
                if (!topIs(Optgroup))
                    return Action::Drop;
                pop();
                return Action::Keep;
            }
            if (t == Option) {
                if (!topIs(Option))
                    return Action::Drop;
                pop();
                return Action::Keep;
            }
            if (t == Select) {
                if (!inScope(Select, Scope::Select))
                    return Action::Drop;
                popUntilTag(Select);
                return Action::Keep;
            }
            if (t == Template)
                return endTemplate();
            return Action::Drop;
        }
        // In a table.
        if (t == Table) {
            if (!inScope(Table, Scope::Table))
                return Action::Drop;
            popUntilTag(Table);
            return Action::Keep;
        }
        if (inSet(t, {Body, Caption, Col, Colgroup, Html, Tbody, Td, Tfoot, Th, Thead, Tr}))
            return Action::Drop;
        return endInBody(tok); // foster parented
    }
}

Action Closer::endTemplate()
{
    if (!hasTemplate())
        return Action::Drop;
    // The order matters: first the elements with optional end tags, then the template with
    // whatever is left in it, and last the formatting down to the marker the template put down.
    generateImplied(Other, true);
    popUntilTag(Template);
    clearToMarker();
    return Action::Keep;
}

Action Closer::endInBody(Token &tok)
{
    const Tag t = tok.tag;
    if (t == Template)
        return endTemplate();
    // The end of body or html would act on the page's own elements, and the start tags of all
    // these are dropped in a body, so there is nothing of the piece for them to close.
    if (inSet(t, {Body, Html, Head, Frameset, Frame, Form}))
        return Action::Drop;
    // Blocks close with everything open inside them. Formatting elements caught in this keep their
    // entries and are reopened by the text that follows.
    if (isBlockEnd(t)) {
        if (!inScope(t, Scope::Default))
            return Action::Drop;
        generateImplied();
        popUntilTag(t);
        return Action::Keep;
    }
    switch (t) {
    case P: {
        const int found = findInScope([this](const Element &e) { return isHtml(e, P); }, Scope::Button);
        if (found >= 0) {
            generateImplied(P);
            popUntilTag(P);
            return Action::Keep;
        }
        // Blocked inside the piece: the browser makes an empty p there.
        // Otherwise it would reach the page's own p.
        return found == -1 ? Action::Keep : Action::Drop;
    }
    case Li:
    case Dd:
    case Dt:
        if (!inScope(t, t == Li ? Scope::ListItem : Scope::Default))
            return Action::Drop;
        generateImplied(t);
        popUntilTag(t);
        return Action::Keep;
    case H1:
    case H2:
    case H3:
    case H4:
    case H5:
    case H6: {
        // Any heading end closes the innermost open heading of whatever level: an h2 ended by an
        // h3 end tag is closed.
        const int found = findInScope([](const Element &e) { return e.ns == Ns::Html && isHeading(e.tag); },
                                      Scope::Default);
        if (found < 0)
            return Action::Drop;
        generateImplied();
        popTo(found);
        return Action::Keep;
    }
    case Applet:
    case Marquee:
    case Object:
        if (!inScope(t, Scope::Default))
            return Action::Drop;
        generateImplied();
        popUntilTag(t);
        clearToMarker();
        return Action::Keep;
    case Br:
        // Reads as <br>.
        reconstruct();
        return Action::Keep;
    default: break;
    }
    if (isFormatting(t))
        return adoption(tok);
    return anyOtherEnd(tok);
}

Action Closer::anyOtherEnd(Token &tok)
{
    // Closes the nearest element of that name unless a special element lies between. A span's end
    // inside a div that was opened in the span is therefore ignored.
    for (int i = int(m_stack.size()) - 1; i >= 0; --i) {
        spend();
        const Element &e = m_stack[size_t(i)];
        if (e.ns == Ns::Html && sameName(e, tok)) {
            popTo(i);
            return Action::Keep;
        }
        if (isSpecial(e))
            return Action::Drop;
    }
    return Action::Drop; // would reach the page's elements
}

Action Closer::adoption(Token &tok)
{
    const Tag subject = tok.tag;
    // An element can be open without an entry in the list once it has been pushed out by three
    // later equals. It is then closed plainly, as there is nothing to reopen.
    if (const Element *e = top(); e && isHtml(*e, subject) && listIndexOf(e->id) < 0) {
        pop();
        return Action::Keep;
    }
    const int marker = lastMarker();
    bool found = false;
    for (int i = int(m_list.size()) - 1; i > marker; --i) {
        spend();
        if (m_list[size_t(i)].tag == subject) {
            found = true;
            break;
        }
    }
    if (!found)
        return anyOtherEnd(tok);
    return runAdoption(subject) ? Action::Keep : Action::Drop;
}

// The adoption agency, on the piece's elements. False when the browser
// would ignore the end tag.
bool Closer::runAdoption(Tag subject)
{
    // Puts badly nested formatting right. Take b, p, x, end of b. The entry is b and its furthest
    // block is p, so b leaves the stack and a new b is opened inside p. The second round finds
    // this new b with no block above it, closes it and removes its entry, leaving only p open.
    // Each round handles one such block, and eight are the most HTML allows.
    for (int outer = 0; outer < 8; ++outer) {
        const int marker = lastMarker();
        int f = -1;
        for (int i = int(m_list.size()) - 1; i > marker; --i) {
            spend();
            if (m_list[size_t(i)].tag == subject) {
                f = i;
                break;
            }
        }
        if (f < 0)
            return true;
        const int feId = m_list[size_t(f)].id;
        const int si = indexOf(feId);
        // The element is already closed, and only its entry kept it waiting to be reopened.
        // Removing the entry is all the end tag has to do.
        if (si < 0) {
            m_list.erase(m_list.begin() + f);
            return true;
        }
        if (findInScope([feId](const Element &e) { return e.id == feId; }, Scope::Default) < 0)
            return outer > 0;
        int fb = -1;
        for (int i = si + 1; i < int(m_stack.size()); ++i) {
            spend();
            if (isSpecial(m_stack[size_t(i)])) {
                fb = i;
                break;
            }
        }
        // With no special element above it the nesting is in order, and the formatting element is
        // closed with all inside it.
        if (fb < 0) {
            popTo(si);
            m_list.erase(m_list.begin() + f);
            return true;
        }
        const int fbId = m_stack[size_t(fb)].id;
        int bookmark = f;
        int nodeIndex = fb;
        int lastNodeId = fbId;
        // As the engine does it: at most three steps up from the furthest
        // block (a newer reading goes on to the formatting element, taking
        // more elements off; keeping them here only closes more).
        for (int inner = 0; inner < 3; ++inner) {
            spend();
            --nodeIndex;
            Element &node = m_stack[size_t(nodeIndex)];
            const int ln = listIndexOf(node.id);
            if (ln < 0) {
                removeAt(nodeIndex);
                // The elements above have moved down by one, so the index now points at the next
                // higher element, and the step at the top of the loop brings it to the one below
                // the removed.
                continue;
            }
            if (node.id == feId)
                break;
            // The node is replaced by a new element of its kind.
            m_alive[size_t(node.id)] = 0;
            node.id = m_nextId++;
            m_alive.push_back(1);
            m_list[size_t(ln)].id = node.id;
            // The new entry goes right behind that of the first node cloned, so that later
            // reopening keeps the nesting.
            if (lastNodeId == fbId)
                bookmark = ln + 1;
            lastNodeId = node.id;
        }
        // A new element for the formatting element goes into the furthest block.
        Entry entry = m_list[size_t(f)];
        m_list.erase(m_list.begin() + f);
        // Removing the entry at f has moved those behind it down by one, and the place noted moves
        // with them.
        if (f < bookmark)
            --bookmark;
        entry.id = m_nextId++;
        m_alive.push_back(1);
        m_list.insert(m_list.begin() + bookmark, entry);
        Element fe = m_stack[size_t(indexOf(feId))];
        removeAt(indexOf(feId));
        const int fbNow = indexOf(fbId);
        fe.id = entry.id;
        // The new element sits in the furthest block and so takes that block's mode, not the one
        // it had outside. Its count is raised by hand because it is inserted without push,
        // matching what removeAt took off.
        fe.mode = m_stack[size_t(fbNow)].mode;
        countOpen(fe, 1);
        m_stack.insert(m_stack.begin() + fbNow + 1, fe);
        spend(qsizetype(m_stack.size()));
    }
    return true;
}

// ---- writing anew ---------------------------------------------------------------------

void Closer::writeText(qsizetype b, qsizetype e)
{
    // Text inside an element that goes with its content is left out. For kept markup the angle
    // signs and the mark character are escaped, while an ampersand passes as written, so that the
    // text's references keep their meaning. For plain text nothing is escaped, and
    // contentPlainText decodes afterwards.
    if (!writes() || m_hidden > 0)
        return;
    const QStringView text = QStringView(m_in).sliced(b, e - b);
    if (m_output == Output::Text) {
        m_out += text;
        return;
    }
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<': m_out += QLatin1String("&lt;"); break;
        case '>': m_out += QLatin1String("&gt;"); break;
        case kMarkHolder: m_out += QLatin1String("&#xE000;"); break;
        default: m_out += c; break;
        }
    }
}

void Closer::writeMark(const QString &markup)
{
    if (m_output != Output::Kept)
        return;
    // The mark's place in the text and its place in the list are tied by order alone, so both are
    // added here together and nowhere else. The plain-text run writes neither.
    m_marks.push_back(markup);
    m_out += QChar(kMarkHolder);
}

// The expansion's markup (note references, show-me references, resource
// references, the study guide's question and objective references), written
// the one way the expansion finds it, with values that cannot leave their
// quotes.
bool Closer::writeMarkup(const QString &name, const Token &tok)
{
    // Returns true for each name it knows, even when nothing was written because the id is
    // missing, so that writeTag does not treat the tag further. Values are decoded first and
    // filtered after that, as a reference could otherwise bring back a character the filter takes
    // out.
    const auto value = [&](const char *attribute) { return decodeReferences(attr(tok, attribute)); };
    // The number may stand in id or in refid, with id first. A refid of 7 and no style comes out
    // with the id 7 and the style Default; without a number in either nothing is written.
    if (name == QLatin1String("snt")) {
        QString id = digitsOf(value("id"));
        if (id.isEmpty())
            id = digitsOf(value("refid"));
        QString style = lettersOf(value("style"));
        if (style.isEmpty())
            style = QStringLiteral("Default");
        if (!id.isEmpty())
            writeMark(QStringLiteral("<snt id=\"%1\" style=\"%2\">").arg(id, style));
        return true;
    }
    if (name == QLatin1String("sme")) {
        const QString id = markupValue(value("id"));
        QString style = lettersOf(value("style"));
        if (style.isEmpty())
            style = QStringLiteral("default");
        // One call fills in all three values in a single pass, so a title containing "%2" is left
        // as it is and not filled in again.
        QString markup = QStringLiteral("<sme id=\"%1\" style=\"%2\" title=\"%3\"")
                             .arg(id, style, markupValue(value("title")));
        const QString width = digitsOf(value("width"));
        const QString height = digitsOf(value("height"));
        if (!width.isEmpty())
            markup += QStringLiteral(" width=\"%1\"").arg(width);
        if (!height.isEmpty())
            markup += QStringLiteral(" height=\"%1\"").arg(height);
        if (!id.isEmpty())
            writeMark(markup + u'>');
        return true;
    }
    if (name == QLatin1String("ques") || name == QLatin1String("obj")) {
        // The study guide's question and objective references.
        const QString id = digitsOf(value("id"));
        const QString style = lettersOf(value("style"));
        if (!id.isEmpty())
            writeMark(u'<' + name + QStringLiteral(" id=\"%1\"").arg(id)
                      + (style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style)) + u'>');
        return true;
    }
    if (name == QLatin1String("ov:cstab") || name == QLatin1String("ov:csrb")) {
        // A case study's tab and section captions, each an element of its
        // own here (so no page takes the piece's text into it): the
        // case-study viewer writes them as headings.
        const QString caption = withoutBlanksAround(value("caption"));
        // A caption is free text and keeps its special signs in escaped form, where the other
        // values lose them.
        if (!caption.isEmpty()) {
            QString markup = u'<' + name + QLatin1String(" caption=\"");
            appendEscaped(markup, caption);
            writeMark(markup + QLatin1String("\"></") + name + u'>');
        }
        return true;
    }
    if (name == QLatin1String("iref")) {
        const QString source = markupValue(value("source"));
        if (!source.isEmpty())
            writeMark(QStringLiteral("<iref source=\"%1\">").arg(source));
        return true;
    }
    return false;
}

// Writes one tag of the allow-list from its parts, copying nothing unchecked from the input. A
// name not on the list leaves no trace, while its text is still written unless the element hides
// its content. End tags of the expansion's own elements vanish this way too.
void Closer::writeTag(const Token &tok)
{
    const QString name = tok.tag == Other ? tok.name : QString::fromLatin1(kNames[tok.tag - 1]);
    if (!tok.end && writeMarkup(name, tok))
        return;
    if (!listed(kKeptElements, name))
        return;
    if (m_output == Output::Text) {
        if (breaksWords(name))
            m_out += u' ';
        return;
    }
    // Elements without content get no end tag. The end of a br is the exception, as the browser
    // makes a break of it.
    const bool isVoid = inSet(tok.tag, {Br, Col, Hr, Img, Wbr});
    if (tok.end) {
        if (tok.tag == Br)
            m_out += QLatin1String("<br>"); // as the browser reads it
        else if (!isVoid)
            m_out += QLatin1String("</") + name + u'>';
        return;
    }
    m_out += u'<' + name;
    QVarLengthArray<QString, 8> seen;
    for (const Attr &a : *tok.attrs) {
        const QString attribute = asciiLowered(QStringView(m_in).sliced(a.nameBegin, a.nameEnd - a.nameBegin));
        if (seen.contains(attribute))
            continue; // the browser takes the first
        seen.append(attribute);
        if (!attributeKept(name, attribute))
            continue;
        const QString value = decodeReferences(QStringView(m_in).sliced(a.valueBegin, a.valueEnd - a.valueBegin));
        std::optional<QString> kept;
        bool fragment = false;
        // Sorted by attribute, each value is checked in its own way and stored in kept; one that
        // stays unset drops the attribute and not the tag. Titles and other plain words are taken
        // as they are, since escaping below holds them inside their quotes.
        if (attribute == QLatin1String("href")) {
            kept = keptAddress(value, false);
            fragment = kept && kept->startsWith(u'#');
            if (fragment)
                kept = u'#' + contentId(kept->sliced(1));
        } else if (attribute == QLatin1String("src")) {
            kept = keptAddress(value, true);
        } else if (attribute == QLatin1String("id") || attribute == QLatin1String("name")) {
            if (!value.isEmpty()) {
                kept = contentId(value);
                // Collected as written, with the prefix, for linksWithoutTarget and for a second
                // run to compare with.
                m_targets.insert(*kept);
            }
        } else if (attribute == QLatin1String("style")) {
            const QString style = keptStyle(value);
            if (!style.isEmpty())
                kept = style;
        } else if (attribute == QLatin1String("class")) {
            QString classes;
            // Steps through the words between white space. Two blanks in a row give an empty word,
            // which listed refuses, so no special case is needed.
            for (qsizetype b = 0, e = 0; b < value.size(); b = e + 1) {
                e = b;
                while (e < value.size() && !isSpace(value[e]))
                    ++e;
                const QStringView one = QStringView(value).sliced(b, e - b);
                if (!listed(kContentClasses, one))
                    continue;
                if (!classes.isEmpty())
                    classes += u' ';
                classes += asciiLowered(one);
            }
            if (!classes.isEmpty())
                kept = classes;
        } else if (attribute == QLatin1String("width") || attribute == QLatin1String("height")
                   || attribute == QLatin1String("border") || attribute == QLatin1String("size")
                   || attribute == QLatin1String("cellpadding") || attribute == QLatin1String("cellspacing")
                   || attribute == QLatin1String("colspan") || attribute == QLatin1String("rowspan")
                   || attribute == QLatin1String("span") || attribute == QLatin1String("start")
                   || attribute == QLatin1String("value") || attribute == QLatin1String("hspace")
                   || attribute == QLatin1String("vspace")) {
            if (numberValue(value))
                kept = value;
        } else {
            kept = value;
        }
        if (!kept)
            continue;
        m_out += u' ' + attribute + QLatin1String("=\"");
        appendEscaped(m_out, *kept);
        m_out += u'"';
        if (fragment)
            m_fragmentTargets << kept->sliced(1);
    }
    m_out += u'>';
}

bool Closer::linksWithoutTarget() const
{
    // A target may come after its link, so this can only be asked when the run is over.
    for (const QString &target : m_fragmentTargets) {
        if (!m_targets.contains(target))
            return true;
    }
    return false;
}

bool Closer::addressDropped(const Token &tok) const
{
    // Only the first href decides, as for the browser, hence the return inside the loop. On the
    // first run the known targets are not set and a link within the piece is kept; on the second
    // it is dropped when its prefixed target is not among them.
    for (const Attr &a : *tok.attrs) {
        if (QStringView(m_in).sliced(a.nameBegin, a.nameEnd - a.nameBegin).compare(QLatin1String("href"),
                                                                                   Qt::CaseInsensitive)
            != 0)
            continue; // the browser takes the first
        const std::optional<QString> kept =
            keptAddress(decodeReferences(QStringView(m_in).sliced(a.valueBegin, a.valueEnd - a.valueBegin)), false);
        if (!kept)
            return true;
        return m_knownTargets && kept->startsWith(u'#') && !m_knownTargets->contains(contentId(kept->sliced(1)));
    }
    return false; // no address: a place a link goes to, not a link
}

// Whether the link an end tag closes (as the adoption agency finds it) was
// left unwritten.
bool Closer::closesUnlinked() const
{
    // Has to look in the same order as adoption does: an element on top without an entry, then the
    // list down to the last marker, then the stack. It must be asked before endTag runs, which
    // removes the link it looks for.
    if (const Element *e = top(); e && isHtml(*e, A) && listIndexOf(e->id) < 0)
        return e->unlinked;
    const int marker = lastMarker();
    for (int i = int(m_list.size()) - 1; i > marker; --i) {
        if (m_list[size_t(i)].tag == A)
            return m_list[size_t(i)].unlinked;
    }
    for (int i = int(m_stack.size()) - 1; i >= 0; --i) {
        if (isHtml(m_stack[size_t(i)], A))
            return m_stack[size_t(i)].unlinked;
    }
    return false;
}

// ---- characters -------------------------------------------------------------------

void Closer::characters(qsizetype b, qsizetype e)
{
    // Text is written first and then applied to the tree, where it can reopen formatting or end a
    // column group. An empty run does nothing, so callers need not check.
    if (b >= e)
        return;
    writeText(b, e);
    const Element *cur = top();
    // Inside SVG or MathML text has no effect on the open elements, except at the points where
    // HTML rules apply.
    if (cur && cur->ns != Ns::Html && !cur->htmlPoint && !cur->mathTextPoint)
        return;
    bool text = false; // anything but white space
    for (qsizetype i = b; i < e && !text; ++i)
        text = !isSpace(m_in[i]);
    switch (mode()) {
    case Mode::Select: return;
    case Mode::ColGroup:
        if (!text || !topIs(Colgroup))
            return;
        pop(); // the column group ends; the text goes before the table
        reconstruct();
        return;
    case Mode::Table:
    case Mode::TableBody:
    case Mode::Row:
        // White space between table parts stays where it is. Other text is moved before the table
        // by the browser and reopens formatting there.
        if (cur && cur->ns == Ns::Html && inSet(cur->tag, {Table, Tbody, Template, Tfoot, Thead, Tr}) && !text)
            return;
        reconstruct();
        return;
    default: reconstruct(); return;
    }
}

// ---- tokenizer ----------------------------------------------------------------------

// Reads a tag from pos ("<" or "</"); returns where it ends. At the end of the
// text, suffix gets what closes it.
qsizetype Closer::parseTag(qsizetype pos, bool end, Token &tok, QString &suffix)
{
    const qsizetype n = m_in.size();
    m_attrs.clear();
    tok = Token();
    tok.end = end;
    tok.begin = pos;
    tok.attrs = &m_attrs;
    // Works by the browser's rules for names and quotes, so that both see the tag end at the same
    // place: a greater-than sign inside quotes does not end it. The attributes go into the shared
    // buffer, repeated names included, and whoever reads them takes the first.
    qsizetype i = pos + (end ? 2 : 1);
    const qsizetype nameBegin = i;
    while (i < n && !isSpace(m_in[i]) && m_in[i] != u'/' && m_in[i] != u'>')
        ++i;
    const QStringView name = QStringView(m_in).sliced(nameBegin, i - nameBegin);
    tok.tag = lookupTag(name);
    tok.name = tok.tag == Other ? asciiLowered(name) : QString();
    for (;;) {
        while (i < n && isSpace(m_in[i]))
            ++i;
        if (i >= n) {
            // The piece ends inside the tag. Without the added sign the page's markup after the
            // piece would be read as more attributes.
            suffix = QStringLiteral(">");
            return n;
        }
        if (m_in[i] == u'>')
            return i + 1;
        if (m_in[i] == u'/') {
            ++i;
            if (i >= n) {
                suffix = QStringLiteral(">");
                return n;
            }
            if (m_in[i] == u'>') {
                tok.selfClosing = true;
                return i + 1;
            }
            // A slash not followed by the end of the tag only parts attributes.
            continue;
        }
        Attr a{i, 0, 0, 0};
        ++i; // a name may start with "="
        while (i < n && !isSpace(m_in[i]) && m_in[i] != u'/' && m_in[i] != u'>' && m_in[i] != u'=')
            ++i;
        a.nameEnd = i;
        a.valueBegin = a.valueEnd = i;
        while (i < n && isSpace(m_in[i]))
            ++i;
        if (i < n && m_in[i] == u'=') {
            ++i;
            while (i < n && isSpace(m_in[i]))
                ++i;
            if (i >= n) {
                m_attrs.push_back(a);
                suffix = QStringLiteral(">");
                return n;
            }
            const QChar q = m_in[i];
            if (q == u'"' || q == u'\'') {
                const qsizetype close = m_in.indexOf(q, i + 1);
                a.valueBegin = i + 1;
                if (close < 0) {
                    a.valueEnd = n;
                    m_attrs.push_back(a);
                    // A quote left open would take in the page up to its next quote, so the suffix
                    // closes the quote first and then the tag.
                    suffix = QString(q) + u'>';
                    return n;
                }
                a.valueEnd = close;
                i = close + 1;
            } else if (q != u'>') {
                a.valueBegin = i;
                while (i < n && !isSpace(m_in[i]) && m_in[i] != u'>')
                    ++i;
                a.valueEnd = i;
            }
        }
        m_attrs.push_back(a);
    }
}

// Where the raw text from pos ends: the "<" of its end tag, or -1. For a
// script, escaped tells whether the text ends inside an escaped part ("<!--").
qsizetype Closer::findRawEnd(qsizetype pos, bool &escaped)
{
    const qsizetype n = m_in.size();
    const auto endTagAt = [&](qsizetype lt, qsizetype &next) {
        // "</" at lt: the raw element's end tag when its name follows, then
        // white space, "/" or ">".
        qsizetype j = lt + 2;
        while (j < n && isAsciiAlpha(m_in[j]))
            ++j;
        next = j;
        // The name must match in full and something must follow it. An end tag cut off by the end
        // of the piece does not count, and run then adds a complete one.
        return j - lt - 2 == m_rawName.size() && j < n && (isSpace(m_in[j]) || m_in[j] == u'/' || m_in[j] == u'>')
            && QStringView(m_in).sliced(lt + 2, j - lt - 2).compare(m_rawName, Qt::CaseInsensitive) == 0;
    };
    escaped = false;
    if (m_raw == Raw::Text) {
        qsizetype i = pos;
        for (;;) {
            const qsizetype lt = m_in.indexOf(QLatin1String("</"), i);
            if (lt < 0)
                return -1;
            qsizetype next = lt + 2;
            if (endTagAt(lt, next))
                return lt;
            i = std::max(next, lt + 2);
        }
    }
    // Script text, with its escaped ("<!--") and double escaped ("<!--<script>") parts.
    enum St { Data, Escaped, EscapedDash, EscapedDashDash, Double, DoubleDash, DoubleDashDash };
    // The state tracks how deep the script text is escaped and how many hyphens came last. The end
    // tag counts in plain and in escaped text; in the double escaped part it only leads back to
    // the escaped one, which is why a simple search would end too early.
    St st = Data;
    qsizetype i = pos;
    while (i < n) {
        const QChar c = m_in[i];
        switch (st) {
        case Data:
            if (c == u'<' && i + 1 < n && m_in[i + 1] == u'/') {
                qsizetype next;
                if (endTagAt(i, next))
                    return i;
                i = std::max(next, i + 2);
                continue;
            }
            if (c == u'<' && QStringView(m_in).sliced(i).startsWith(QLatin1String("<!--"))) {
                // The two hyphens of the opening count towards the closing, so the shortest form,
                // with the greater-than sign right after them, ends at once.
                st = EscapedDashDash;
                i += 4;
                continue;
            }
            break;
        case Escaped:
        case EscapedDash:
        case EscapedDashDash:
            if (c == u'-') {
                st = st == Escaped ? EscapedDash : EscapedDashDash;
            } else if (c == u'>' && st == EscapedDashDash) {
                st = Data;
            } else if (c == u'<') {
                st = Escaped;
                if (i + 1 < n && m_in[i + 1] == u'/') {
                    qsizetype next;
                    if (endTagAt(i, next))
                        return i;
                    // The letters of the name have been looked at and hold no sign that matters to
                    // the states, so reading goes on behind them.
                    i = std::max(next, i + 2);
                    continue;
                }
                // "<script" followed by white space, "/" or ">" starts a double escaped part.
                qsizetype j = i + 1;
                while (j < n && isAsciiAlpha(m_in[j]))
                    ++j;
                if (j > i + 1) {
                    if (j < n && (isSpace(m_in[j]) || m_in[j] == u'/' || m_in[j] == u'>')) {
                        if (QStringView(m_in).sliced(i + 1, j - i - 1).compare(QLatin1String("script"),
                                                                             Qt::CaseInsensitive)
                            == 0)
                            st = Double;
                        i = j + 1;
                        continue;
                    }
                    i = j;
                    continue;
                }
            } else {
                st = Escaped;
            }
            break;
        case Double:
        case DoubleDash:
        case DoubleDashDash:
            if (c == u'-') {
                st = st == Double ? DoubleDash : DoubleDashDash;
            } else if (c == u'>' && st == DoubleDashDash) {
                st = Data;
            } else if (c == u'<') {
                st = Double;
                if (i + 1 < n && m_in[i + 1] == u'/') {
                    qsizetype j = i + 2;
                    while (j < n && isAsciiAlpha(m_in[j]))
                        ++j;
                    if (j > i + 2 && j < n && (isSpace(m_in[j]) || m_in[j] == u'/' || m_in[j] == u'>')) {
                        if (QStringView(m_in).sliced(i + 2, j - i - 2).compare(QLatin1String("script"),
                                                                             Qt::CaseInsensitive)
                            == 0)
                            st = Escaped;
                        // In the double escaped part a script end tag only steps back to the
                        // escaped part; the element itself goes on.
                        i = j + 1;
                        continue;
                    }
                    i = std::max(j, i + 2);
                    continue;
                }
            } else {
                st = Double;
            }
            break;
        }
        ++i;
    }
    // When the text stops in an escaped part, run closes that part before adding the end tag. In a
    // double escaped part an end tag alone would not end the script.
    escaped = st != Data;
    return -1;
}

qsizetype Closer::comment(qsizetype lt)
{
    const qsizetype n = m_in.size();
    const qsizetype body = lt + 4;
    // Two short forms count as complete comments, and searching for a later closing would swallow
    // the text after them.
    if (body < n && m_in[body] == u'>')
        return body + 1; // <!-->
    if (body + 1 < n && m_in[body] == u'-' && m_in[body + 1] == u'>')
        return body + 2; // <!--->
    // Moves on by one character and not by two, so that with three hyphens before the closing sign
    // the last two are found.
    for (qsizetype k = m_in.indexOf(QLatin1String("--"), body); k >= 0;
         k = m_in.indexOf(QLatin1String("--"), k + 1)) {
        if (k + 2 < n && m_in[k + 2] == u'>')
            return k + 3;
        if (k + 3 < n && m_in[k + 2] == u'!' && m_in[k + 3] == u'>')
            return k + 4;
    }
    // An open comment would hide the page after the piece, so it is closed at the end. When
    // writing anew this has no effect, since comments are not copied there.
    append(u"-->");
    return n;
}

qsizetype Closer::cdata(qsizetype lt)
{
    // The search starts behind the nine characters that open the section.
    const qsizetype close = m_in.indexOf(QLatin1String("]]>"), lt + 9);
    if (close >= 0)
        return close + 3;
    append(u"]]>");
    return m_in.size();
}

qsizetype Closer::bogusComment(qsizetype from)
{
    const qsizetype close = m_in.indexOf(u'>', from);
    if (close >= 0)
        return close + 1;
    append(u">");
    return m_in.size();
}

// Handles one tag from reading to output. The order is fixed: links are judged on the tree before
// the tag, then the tag changes the tree, a dropped one has its changes undone, and only then is
// anything written, as writing depends on the tree after the tag.
qsizetype Closer::handleTag(qsizetype pos, bool end)
{
    Token tok;
    QString suffix;
    const qsizetype after = parseTag(pos, end, tok, suffix);
    m_saved.clear();
    m_before.clear();
    Action action;
    bool skipTag = false;
    // The element was not put on the stack, so its end tag skips the tree and simply ends the raw
    // reading.
    if (m_raw == Raw::Text || m_raw == Raw::Script) {
        // The raw-text element's own end tag.
        m_raw = Raw::None;
        action = Action::Keep;
    } else {
        // A link the page does not keep: its start tag and the end tag that
        // closes it go; where its start tag closes a link written before,
        // an end tag of that link is written in its place.
        bool closesWritten = false;
        if (m_output == Output::Kept && tok.tag == A) {
            if (end) {
                skipTag = closesUnlinked();
            } else {
                const int marker = lastMarker();
                // Finds out whether this start tag will close a link that was written. If the new
                // link itself goes unwritten, its start tag is missing in the output and can no
                // longer close the earlier one, so an end tag is written for it.
                for (int i = int(m_list.size()) - 1; i > marker && !closesWritten; --i) {
                    if (m_list[size_t(i)].tag == A)
                        closesWritten = !m_list[size_t(i)].unlinked;
                }
                tok.unlinked = skipTag = addressDropped(tok);
            }
        }
        action = end ? endTag(tok) : startTag(tok);
        if (action == Action::Keep && tok.unlinked && closesWritten && m_hidden == 0)
            m_out += QLatin1String("</a>");
    }
    if (action == Action::Drop && !m_saved.empty())
        restore();
    m_saved.clear();
    if (writes()) {
        // Because the tree has already changed, the start tag of an element that hides its content
        // counts as hidden itself. Its end tag gets through but is not on the allow-list, so
        // neither appears.
        if (action == Action::Keep && m_hidden == 0 && !skipTag)
            writeTag(tok);
        else if (action == Action::Plaintext && m_hidden == 0 && m_output == Output::Kept)
            m_out += QLatin1String("<pre>");
    }
    switch (action) {
    case Action::Keep:
        // The text for before goes in at the tag's start and the suffix at its end. The tag
        // between them is copied later, when the next edit or the end of the run flushes up to it.
        if (!m_before.isEmpty())
            insertAt(pos, m_before);
        if (!suffix.isEmpty())
            insertAt(after, suffix);
        break;
    case Action::Drop: dropRange(pos, after); break;
    case Action::Plaintext:
        dropRange(pos, after);
        insertAt(after, u"<pre>");
        break;
    }
    return after;
}

void Closer::close()
{
    // Closes the piece by feeding made-up end tags through endTag, so that each one has the effect
    // it will have in the browser, adoption included. Innermost elements come first; the loop ends
    // when neither an open element nor a waiting formatting entry is left.
    while (!m_overBudget) {
        Token tok;
        tok.end = true;
        QString name;
        if (!m_stack.empty()) {
            const Element &e = m_stack.back();
            tok.tag = e.tag;
            tok.name = e.name;
            name = nameOf(e);
        } else {
            // A formatting element the browser would open again around the page's markup.
            const int marker = lastMarker();
            // After "p, b, x, end of p" the stack is empty, yet b still waits in the list and
            // would be reopened around the page's next text. Its end tag finds no open element,
            // removes the entry and is added to the output.
            if (m_list.empty() || int(m_list.size()) - 1 == marker)
                return;
            tok.tag = m_list.back().tag;
            name = QString::fromLatin1(kNames[tok.tag - 1]);
        }
        const size_t stackBefore = m_stack.size();
        const size_t listBefore = m_list.size();
        m_saved.clear();
        const Action action = endTag(tok);
        if (action == Action::Drop && !m_saved.empty())
            restore();
        m_saved.clear();
        // Each round must remove something. An end tag that is refused or changes nothing would be
        // added without end.
        if (action != Action::Keep
            || (m_stack.size() == stackBefore && m_list.size() == listBefore)) {
            m_overBudget = true; // nothing closes it: the piece goes as text
            return;
        }
        append(QString(QLatin1String("</") + name + u'>'));
    }
}

// A piece past the limits as its text alone: its tags, comments and
// declarations left out (a tag that parts words leaves a blank), with the
// content of its script and style elements; the text as written, its "<" and
// ">" escaped (and the mark character, where marks stand for markup). One
// pass, no tree: nothing of it can hold the page's markup, and the page gets
// only the words.
QString flattened(const QString &in, bool marks)
{
    const qsizetype n = in.size();
    QString out;
    out.reserve(std::min<qsizetype>(n, 4096));
    qsizetype copied = 0; // text from here on not yet written
    const auto copyTo = [&](qsizetype at) {
        if (at > copied)
            out += QStringView(in).sliced(copied, at - copied);
    };
    // Where a blank would part words (a blank after a blank parts none: the
    // element list is read only then).
    const auto wantsBlank = [&] { return !out.isEmpty() && !out.endsWith(u' '); };
    qsizetype i = 0;
    while (i < n) {
        const char16_t u = in[i].unicode();
        // The mark character is escaped only where it comes from the package's own text. In the
        // closing run it stands for a mark that sanitizeContentHTML still has to put back, so it
        // must pass through unchanged.
        if (u == '>' || (u == kMarkHolder && marks) || (u == '<' && i + 1 == n)) {
            copyTo(i);
            out += u == '>' ? QLatin1String("&gt;") : u == '<' ? QLatin1String("&lt;") : QLatin1String("&#xE000;");
            copied = ++i;
            continue;
        }
        if (u != '<') {
            ++i;
            continue;
        }
        const QStringView rest = QStringView(in).sliced(i);
        const bool end = rest.size() > 2 && rest[1] == u'/' && isAsciiAlpha(rest[2]);
        const bool tag = end || isAsciiAlpha(rest[1]);
        // A less-than sign followed by none of these opens nothing and is text, as in "a < b".
        if (!tag && rest[1] != u'!' && rest[1] != u'?' && rest[1] != u'/') {
            copyTo(i);
            out += QLatin1String("&lt;");
            copied = ++i;
            continue;
        }
        copyTo(i);
        qsizetype after;
        if (rest.startsWith(QLatin1String("<!--"))) {
            const qsizetype close = in.indexOf(QLatin1String("-->"), i + 4);
            after = close < 0 ? n : close + 3;
        } else {
            const qsizetype close = in.indexOf(u'>', i + 1);
            after = close < 0 ? n : close + 1;
        }
        if (tag) {
            const qsizetype b = i + (end ? 2 : 1);
            qsizetype e = b;
            while (e < n && !isSpace(in[e]) && in[e] != u'/' && in[e] != u'>')
                ++e;
            const QStringView name = QStringView(in).sliced(b, e - b);
            // A blank is added only where the text so far does not end in one, so a row of block
            // tags leaves a single blank.
            if (wantsBlank() && breaksWords(name))
                out += u' ';
            // What a script or style element holds is no text of the page.
            for (const QLatin1StringView hidden : {QLatin1StringView("script"), QLatin1StringView("style")}) {
                if (end || name.compare(hidden, Qt::CaseInsensitive) != 0)
                    continue;
                // Skips to the element's end tag, which the next round then removes like any tag.
                // With no end tag the rest of the piece is script or style and goes with it.
                const qsizetype close = in.indexOf(QLatin1String("</") + hidden, after, Qt::CaseInsensitive);
                after = close < 0 ? n : close;
            }
        }
        i = copied = after;
    }
    copyTo(n);
    return out;
}

// The main loop: finds the next less-than sign, hands the text before it to characters, and lets
// the reader of the token say where it ends. Leaving the loop over budget discards what was
// written and falls back to the flattened input.
QString Closer::run()
{
    const qsizetype n = m_in.size();
    if (!m_in.contains(u'<'))
        return m_in;
    qsizetype pos = 0;
    // The start of the text not yet handed on. A less-than sign that turns out to be text moves
    // only the reading position, so it stays part of this run.
    qsizetype textBegin = 0;
    while (!m_overBudget) {
        if (m_raw == Raw::Plain) {
            // Everything after <plaintext> is its text.
            if (writes()) {
                if (m_hidden == 0) {
                    QString text = m_in.sliced(pos);
                    // References are not read in plaintext, so here the ampersand is escaped as
                    // well, to show the text letter for letter.
                    if (m_output == Output::Kept)
                        text = text.toHtmlEscaped().replace(QChar(kMarkHolder), QLatin1String("&#xE000;"));
                    m_out += text;
                }
                pos = textBegin = n;
                break;
            }
            characters(pos, n);
            // Copies up to the pre start tag just inserted; from here on the characters are
            // written singly, because what was plain text is now read as markup and needs its
            // signs escaped.
            flushTo(pos);
            for (qsizetype i = pos; i < n; ++i) {
                const QChar c = m_in[i];
                if (c == u'&')
                    m_out += QLatin1String("&amp;");
                else if (c == u'<')
                    m_out += QLatin1String("&lt;");
                else
                    m_out += c;
            }
            m_copied = n;
            pos = textBegin = n;
            break;
        }
        if (m_raw != Raw::None) {
            bool escaped = false;
            const qsizetype endAt = findRawEnd(pos, escaped);
            if (endAt < 0) {
                if (escaped)
                    append(u"-->");
                append(QString(QLatin1String("</") + m_rawName + u'>'));
                m_raw = Raw::None;
                pos = textBegin = n;
                break;
            }
            // What lies between the tags is not passed to characters. When writing anew, script,
            // style and title text thus goes out with its element.
            pos = textBegin = handleTag(endAt, true);
            continue;
        }
        if (pos >= n)
            break;
        const qsizetype lt = m_in.indexOf(u'<', pos);
        if (lt < 0) {
            pos = n;
            break;
        }
        pos = lt;
        if (lt + 1 >= n) {
            // A "<" at the end would begin a tag with what follows the piece.
            characters(textBegin, n);
            // The sign is replaced by its escaped form. When writing anew both calls have no
            // effect, as characters has already written it escaped.
            dropRange(lt, n);
            append(u"&lt;");
            pos = textBegin = n;
            break;
        }
        const QChar d = m_in[lt + 1];
        qsizetype next = -1; // where the token ends
        if (isAsciiAlpha(d)) {
            characters(textBegin, lt);
            next = handleTag(lt, false);
        } else if (d == u'/') {
            if (lt + 2 >= n) {
                characters(textBegin, n);
                dropRange(lt, n);
                append(u"&lt;/");
                pos = textBegin = n;
                break;
            }
            const QChar e = m_in[lt + 2];
            if (isAsciiAlpha(e)) {
                characters(textBegin, lt);
                next = handleTag(lt, true);
            } else if (e == u'>') {
                characters(textBegin, lt);
                next = lt + 3; // "</>" is nothing
            } else {
                characters(textBegin, lt);
                next = bogusComment(lt + 2);
            }
        } else if (d == u'!') {
            characters(textBegin, lt);
            if (QStringView(m_in).sliced(lt).startsWith(QLatin1String("<!--"))) {
                next = comment(lt);
                // Seven is the length of the signs around a comment, four before and three after:
                // eight characters hold a text of one. The lower limit of zero is for the short
                // forms, which are smaller than that.
                const QStringView text = QStringView(m_in).sliced(lt + 4, std::max<qsizetype>(0, next - lt - 7));
                if (writes() && m_hidden == 0 && next - lt >= 7 && markComment(text))
                    writeMark(QLatin1String("<!--") + text.toString() + QLatin1String("-->"));
            }
            else if (QStringView(m_in).sliced(lt).startsWith(QLatin1String("<![CDATA[")) && top()
                     && top()->ns != Ns::Html && !top()->htmlPoint && !top()->mathTextPoint)
                next = cdata(lt); // where the engine reads one (not at an integration point)
            else
                next = bogusComment(lt + 2);
        } else if (d == u'?') {
            characters(textBegin, lt);
            next = bogusComment(lt + 1);
        } else {
            pos = lt + 1; // a "<" of the text
            continue;
        }
        pos = textBegin = next;
    }
    if (!m_overBudget) {
        characters(textBegin, std::min(pos, n));
        // Only the closing run adds end tags. Markup written anew is left open and is given to a
        // closing run of its own.
        if (!writes())
            close();
    }
    if (m_overBudget)
        return flattened(m_in, writes());
    if (writes())
        return m_out;
    if (!m_changed)
        return m_in;
    flushTo(n);
    return m_out;
}

// The piece closed where it ends, everything else as written.
QString closeContentHTML(const QString &html)
{
    // Most pieces (names, short question texts on the long lists) hold no
    // markup at all: they come back as they are, at the cost of one scan.
    if (!html.contains(u'<'))
        return html;
    Closer closer(html);
    return closer.run();
}

} // namespace

QString sanitizeContentHTML(const QString &html)
{
    if (!html.contains(u'<'))
        return html;
    Closer first(html, Output::Kept);
    QString written = first.run();
    // A link to a place the piece does not hold goes as a link: written
    // again, knowing the piece's places.
    std::optional<Closer> again;
    // The second run reads the original again, not the first result, and borrows the first run's
    // targets, so first has to stay alive beside it.
    if (first.linksWithoutTarget()) {
        again.emplace(html, Output::Kept, &first.targets());
        written = again->run();
    }
    // The marks are still single characters here, so the closing run takes them for text and
    // cannot change or drop the expansion's elements, which it does not know.
    const QString kept = closeContentHTML(written);
    // Taken from the run whose text is used, so that the marks and the characters standing for
    // them come from the same writing.
    const std::vector<QString> &marks = again ? again->marks() : first.marks();
    if (marks.empty())
        return kept;
    QString out;
    out.reserve(kept.size() + 64 * qsizetype(marks.size()));
    size_t next = 0;
    for (const QChar c : kept) {
        // The characters are filled in by order, the first with the first mark and so on. A
        // literal one in the package text was escaped before and is not counted. After a flattened
        // first run none are left, and the marks are simply not used.
        if (c == QChar(kMarkHolder) && next < marks.size())
            out += marks[next++];
        else
            out += c;
    }
    return out;
}

QString sanitizeContentStyle(const QString &style)
{
    // Decodes before filtering, as writeTag does for a style attribute, so that a property or
    // value written with references is judged by what it means. The result is not escaped and may
    // hold the quotes of font names.
    return keptStyle(decodeReferences(style));
}

QString contentPlainText(const QString &html)
{
    if (!html.contains(u'<'))
        return decodeReferences(html).simplified();
    Closer reader(html, Output::Text);
    // References are decoded after the tags are gone, so an escaped less-than sign becomes text
    // and is not taken for a tag. White space is then collapsed, which also removes the extra
    // blanks put between blocks.
    return decodeReferences(reader.run()).simplified();
}

QString contentId(const QString &value)
{
    // Applying it twice changes nothing: "note" becomes "user-content-note" and stays so. Ids keep
    // matching their links when a piece that was already treated goes through again.
    return value.startsWith(kIdPrefix) ? value : kIdPrefix + value;
}
