/*
 * Turns loosely typed values into texts, numbers and flags, and offers text, HTML, link and
 * version helpers beside them. valueText, isNumberValue and numberValue settle how a QVariant is
 * read; value comparison, flags and blank tests depend on them, so a change there reaches far. Tag
 * scanning rests on getTextBetween, which takes and returns a 1-based position by reference.
 * Content HTML gets its folders from the open package and the program folder, and openLink checks
 * an address before shellOpen hands it to the platform layer.
 */
#include "core/utility.h"

#include "core/buildsettings.h"
#include "core/contenthtml.h"
#include "core/clsoptions.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "platform/numbers.h"
#include "platform/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QUrl>

#include <cmath>
#include <optional>

namespace {

bool isTextType(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray
        || v.typeId() == QMetaType::QChar;
}

// A text read as a number: blanks around it allowed, the C form or the
// user's locale.
std::optional<double> readNumber(const QString &text)
{
    // This reading comes first, so the user's locale decides only about texts it does not accept.
    if (const std::optional<double> d = platform::numberOf(text))
        return d;
    bool ok = false;
    const double d = QLocale::system().toDouble(text.trimmed(), &ok);
    // Infinity and not-a-number are turned down, since neither could be ordered against other
    // values.
    if (ok && std::isfinite(d))
        return d;
    return std::nullopt;
}

// -1, 0, 1; nothing when the two cannot be compared (Null, or a number
// against a text that is not one).
std::optional<int> compareValues(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull())
        return std::nullopt;
    const bool an = isNumberValue(a);
    const bool bn = isNumberValue(b);
    // One number is enough to make the comparison numeric: 10 against "9" is greater, while the
    // texts "10" and "9" go by characters and "10" comes first.
    if (an || bn) {
        std::optional<double> x = an ? std::optional<double>(numberValue(a)) : readNumber(valueText(a));
        std::optional<double> y = bn ? std::optional<double>(numberValue(b)) : readNumber(valueText(b));
        if (!x || !y)
            return std::nullopt;
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    const int c = QString::compare(valueText(a), valueText(b), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool isBlankOrControl(QChar c) { return c.unicode() <= 32; }

QString joinItems(const QString &delimiter, const QStringList &items)
{
    QString result;
    // The first item is taken as it stands and only later ones lose their outer blanks: " a" and "
    // b " joined by "," give " a,b".
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i == 0)
            result = items.at(0);
        else
            result += delimiter + trimBlanks(items.at(i));
    }
    return result;
}

// A local folder as the start of a file address: characters that would end
// an attribute or the address (quotes, blanks, "#", "%") are escaped.
QString fileAddressPart(const QString &folder)
{
    // "/" and ":" are kept so that separators and a drive letter survive: "My Packs/50%" becomes
    // "My%20Packs/50%25".
    return QString::fromLatin1(QUrl::toPercentEncoding(folder, "/:"));
}

} // namespace

QString valueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Writes the fewest digits that read back as the same double, so 0.1 stays "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

bool isNumberValue(const QVariant &v)
{
    switch (v.typeId()) {
    // A Bool counts as a number, so comparisons and sorts treat it as numberValue gives it, with
    // True below False.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

double numberValue(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

// Cuts only the space character; tabs and line breaks stay, unlike in trimAll.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

// ---- text helpers ----------------------------------------------------------

QVariant minValue(const QVariant &a, const QVariant &b)
{
    // Only a comparison that holds picks a: one that cannot be made gives b.
    const std::optional<int> c = compareValues(a, b);
    return (c && *c < 0) ? a : b;
}

QVariant maxValue(const QVariant &a, const QVariant &b)
{
    // Only a comparison that holds picks b: one that cannot be made gives a.
    const std::optional<int> c = compareValues(b, a);
    return (c && *c > 0) ? b : a;
}

// Positions count from 1, and pos comes back as 0 when it was out of range or the start mark is
// not found. In "<b>hi</b>" with the marks "<b>" and "</b>" and pos 1, p is 1 and e is 6, the
// result is "hi" and pos becomes 5, the "i".
QString getTextBetween(const QString &text, const QString &startMark, const QString &endMark, qint32 &pos,
                       bool trim)
{
    if (pos < 1 || pos > text.size() + 1) {
        pos = 0;
        return QString();
    }
    const qsizetype found = text.indexOf(startMark, pos - 1, Qt::CaseInsensitive);
    if (found < 0) {
        pos = 0;
        return QString();
    }
    const qint32 p = qint32(found) + 1;
    const qint32 l = qint32(startMark.size());
    // One past the last character: without an end mark the result runs to the end of the text.
    qint32 e = qint32(text.size()) + 1;
    if (p + l - 1 <= text.size()) {
        const qsizetype endFound = text.indexOf(endMark, p + l - 1, Qt::CaseInsensitive);
        if (endFound >= 0)
            e = qint32(endFound) + 1;
    }
    QString result = text.mid(p + l - 1, qMax(0, e - (p + l)));
    if (trim)
        result = trimAll(result);
    // Stops before the end mark, so that a following search can still find that mark, for instance
    // when it also opens the next pair.
    pos = qMax(p, e - 1);
    return result;
}

// Cuts out the tag's inside first and then looks for the attribute in it. For "<iref source='x1'>"
// the inside is "source='x1'", the rest after the name is "='x1'", and the text between the quotes
// is x1. pos moves on with the tag found, so repeated calls walk through several tags; it is 0
// when there is none.
QString getTagAttribute(const QString &html, const QString &tag, const QString &attribute, qint32 &pos)
{
    if (pos < 1)
        pos = 1;
    const QString body = getTextBetween(html, u'<' + tag.toLower(), QStringLiteral(">"), pos, true);
    if (body.isEmpty())
        return QString();
    qint32 one = 1;
    QString rest = getTextBetween(body + u'>', attribute, QStringLiteral(">"), one, true);
    // The name was matched as plain text, so a hit counts only when "=" follows it, with or
    // without blanks between.
    if (!rest.startsWith(u'='))
        return QString();
    rest = trimBlanks(rest.mid(1));
    if (rest.startsWith(u'"') || rest.startsWith(u'\'')) {
        const QString quote = rest.left(1);
        one = 1;
        return getTextBetween(rest, quote, quote, one, true);
    }
    return rest;
}

QString trimAll(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // A round takes one character of code 32 or below from each end and then whole runs of spaces.
    // With at most 100 rounds, 50 of 150 leading tabs would stay.
    const qsizetype rounds = qMin<qsizetype>(text.size(), 100);
    for (qsizetype round = 0; round < rounds && start < end; ++round) {
        if (isBlankOrControl(text.at(start)))
            ++start;
        if (end > start && isBlankOrControl(text.at(end - 1)))
            --end;
        while (start < end && text.at(start) == u' ')
            ++start;
        while (end > start && text.at(end - 1) == u' ')
            --end;
    }
    return text.mid(start, end - start);
}

QStringList splitTrimmed(const QString &delimiter, const QString &text)
{
    QStringList parts;
    if (delimiter.isEmpty()) {
        const QString part = trimAll(text);
        if (!part.isEmpty())
            parts.append(part);
    } else {
        // The added delimiter closes the last part too, so the loop needs no special case for it.
        const QString all = text + delimiter;
        qsizetype from = 0;
        while (from < all.size()) {
            const qsizetype at = all.indexOf(delimiter, from);
            if (at < 0)
                break;
            const qsizetype next = at + delimiter.size();
            QString part = trimAll(all.mid(from, next - from));
            part.remove(delimiter);
            // Empty parts are dropped, so "a;;b" gives two parts and a part's index need not match
            // its place in the text.
            if (!part.isEmpty())
                parts.append(part);
            from = next;
        }
    }
    // Callers can read the first element without a check, even for an empty text.
    if (parts.isEmpty())
        parts.append(QString());
    return parts;
}

QString joinArray(const QString &delimiter, const QVariantList &values, qint16 column)
{
    // A flat list has no columns: only a negative column joins it, whereas the table overloads
    // need a column of 0 or more. The wrong kind gives empty text.
    if (column >= 0)
        return QString();
    QStringList items;
    items.reserve(values.size());
    for (const QVariant &v : values)
        items.append(valueText(v));
    return joinItems(delimiter, items);
}

QString joinArray(const QString &delimiter, const QStringList &values, qint16 column)
{
    if (column >= 0)
        return QString();
    return joinItems(delimiter, values);
}

QString joinArray(const QString &delimiter, const Table &values, qint16 column)
{
    if (column < 0)
        return QString();
    QStringList items;
    items.reserve(values.size());
    for (const QVariantList &row : values)
        items.append(column < row.size() ? valueText(row.at(column)) : QString());
    return joinItems(delimiter, items);
}

QString joinArray(const QString &delimiter, const QList<QStringList> &values, qint16 column)
{
    if (column < 0)
        return QString();
    QStringList items;
    items.reserve(values.size());
    for (const QStringList &row : values)
        items.append(column < row.size() ? row.at(column) : QString());
    return joinItems(delimiter, items);
}

QString joinArray(const QString &delimiter, const QVariant &values, qint16 column)
{
    // The stored type picks the overload, and the column rule of that overload then applies; a
    // value of another type gives empty text.
    if (values.typeId() == QMetaType::fromType<Table>().id())
        return joinArray(delimiter, values.value<Table>(), column);
    if (values.typeId() == QMetaType::fromType<QList<QStringList>>().id())
        return joinArray(delimiter, values.value<QList<QStringList>>(), column);
    if (values.typeId() == QMetaType::QStringList)
        return joinArray(delimiter, values.toStringList(), column);
    if (values.typeId() == QMetaType::QVariantList)
        return joinArray(delimiter, values.toList(), column);
    return QString();
}

QString stripHtmlTags(const QString &text)
{
    QString rest = trimBlanks(text);
    // Line breaks go without a blank in their place, so words parted only by a break run together.
    rest.remove(u'\n');
    rest.remove(u'\r');
    // One pass: what has been written holds no "<", so each round's first tag
    // lies in what is left.
    QString out;
    out.reserve(rest.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype lt = rest.indexOf(u'<', from);
        if (lt < 0)
            break;
        const qsizetype gt = rest.indexOf(u'>', lt);
        // A "<" that is never closed is no tag; it stays in the text with all that follows.
        if (gt < 0)
            break;
        out += QStringView(rest).mid(from, lt - from);
        const qsizetype tail = gt + 1;
        // A tag becomes a blank unless punctuation or a blank follows or the text so far ends in
        // one. "<b>Hi</b>!" gives " Hi!": a blank for the first tag, none before the "!".
        const bool tailJoins = tail < rest.size()
            && QStringView(u".,?! ").contains(rest.at(tail));
        const bool headEndsBlank = !out.isEmpty() && out.back() == u' ';
        if (!tailJoins && !headEndsBlank)
            out += u' ';
        from = tail;
    }
    out += QStringView(rest).mid(from);
    return out;
}

QString abbreviateText(const QVariant &text, qint32 max, bool stripTags)
{
    QString t = valueText(text);
    if (stripTags)
        t = stripHtmlTags(t);
    if (t.size() <= max)
        return t;
    // The six dots count toward max: 20 keeps 7 characters at each end, 7 + 6 + 7. A max below 6
    // still gives the six dots.
    const qint32 k = qMax<qint32>(0, platform::wholeNumber<qint32>((double(max) - 6.0) / 2.0).value_or(0));
    return t.left(k) + QStringLiteral("......") + t.right(k);
}

qint16 valueToFlag(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 1; // Null is not false
    if (isNumberValue(value)) {
        const double d = numberValue(value);
        // Only 0 and values below -1 are false; -1 is True as a number, so it must give 1, as
        // positive values do.
        return (d == 0.0 || d < -1.0) ? 0 : 1;
    }
    if (isTextType(value)) {
        const QString t = value.toString();
        if (t.isEmpty())
            return 0;
        const std::optional<double> d = readNumber(t);
        // Text that is not a number is false, so the word "True" held as text gives 0 while a Bool
        // True gives 1.
        if (!d)
            return 0;
        return (*d == 0.0 || *d < -1.0) ? 0 : 1;
    }
    return 1;
}

bool isBlank(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    const QString t = valueText(value);
    // The "0" test uses the untrimmed text: the number 0 and "0" are blank, " 0 " is not, and
    // neither is False, whose text is "False".
    return trimAll(t).isEmpty() || t == QLatin1String("0");
}

bool isValidEmail(const QString &address)
{
    if (address.count(u'@') != 1)
        return false;
    const qsizetype at = address.indexOf(u'@');
    const QString local = address.left(at);
    const QString domain = address.mid(at + 1);
    if (local.isEmpty() || domain.isEmpty())
        return false;
    // Only ASCII letters, digits, "_", "-" and "." pass, so addresses with "+" or accented letters
    // are refused.
    for (const QChar c : address) {
        if (c == u'@')
            continue;
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_'
            || u == '-' || u == '.';
        if (!ok)
            return false;
    }
    for (const QString &part : {local, domain}) {
        if (part.startsWith(u'.') || part.endsWith(u'.'))
            return false;
    }
    const qsizetype lastDot = domain.lastIndexOf(u'.');
    if (lastDot < 0 || domain.size() - lastDot - 1 < 2)
        return false;
    return !address.contains(QLatin1String(".."));
}

QVariantList removeDuplicates(const QVariantList &values)
{
    QVariantList result;
    QSet<QString> seen;
    for (const QVariant &v : values) {
        // Values are the same when their texts match in any letter case, so the number 1 and the
        // text "1" count as duplicates. The first one stays, in its place and spelling.
        const QString key = valueText(v).toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.append(v);
    }
    return result;
}

QStringList removeDuplicates(const QStringList &values)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString &v : values) {
        const QString key = v.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.append(v);
    }
    return result;
}

QString getNumberOptions(qint16 max, qint16 selected)
{
    // A selection above max falls back to max, so the last option is marked; a negative one marks
    // none.
    selected = qint16(minValue(max, selected).toInt());
    QString result;
    // The counter is wider than max, so the loop still ends when max is 32767.
    for (qint32 n = 0; n <= max; ++n) {
        const QString num = QString::number(n);
        result += QStringLiteral("<option value=") + num + (n == selected ? QStringLiteral(" selected ") : QString())
            + u'>' + num + QStringLiteral("</option>");
    }
    return result;
}

// Changes the caller's text as well as returning it. Only bare tags in the exact letter case
// match; one with attributes stays.
QString replaceTagPair(QString &text, const QString &name, const QString &replacement)
{
    text.replace(u'<' + name + u'>', replacement, Qt::CaseSensitive);
    text.replace(QStringLiteral("</") + name + u'>', replacement, Qt::CaseSensitive);
    return text;
}

bool isNotInputElement(const QString &elementType)
{
    const QString t = elementType.toLower();
    return !(t == QLatin1String("textarea") || t == QLatin1String("text") || t == QLatin1String("select"));
}

QString convertTrademarkSigns(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("(r)"), QLatin1String("&#174;"));
    t.replace(QLatin1String("(R)"), QLatin1String("&#174;"));
    t.replace(QLatin1String("(tm)"), QLatin1String("&#8482;"));
    t.replace(QLatin1String("(TM)"), QLatin1String("&#8482;"));
    return t;
}

QString removeTrademarkSigns(const QString &text)
{
    QString t = text;
    t.remove(QLatin1String("(r)"));
    t.remove(QLatin1String("(R)"));
    t.remove(QLatin1String("(tm)"));
    t.remove(QLatin1String("(TM)"));
    return t;
}

QString stripQuoteChars(const QString &text)
{
    QString t = text;
    t.remove(u'"');
    t.remove(u'\'');
    t.remove(u'/');
    t.remove(u'\\');
    return t;
}

QString stripCDATA(const QString &text)
{
    // Leaves a text without a CDATA mark alone, because "]]" may then be ordinary content.
    if (!text.contains(QLatin1String("CDATA[")))
        return text;
    QString t = text;
    // The longer marks go before the shorter ones they contain; the other way round, "<!" and ">"
    // would be left behind.
    t.remove(QLatin1String("<![CDATA["));
    t.remove(QLatin1String("]]>"));
    t.remove(QLatin1String("[CDATA["));
    t.remove(QLatin1String("]]"));
    return t;
}

QString repeatString(const QString &text, qint16 n)
{
    return n < 1 ? QString() : text.repeated(n);
}

std::optional<double> fieldNumber(const QVariant &value)
{
    return platform::numberOf(value);
}

// ---- content HTML ----------------------------------------------------------

QString prepareContentHTML(const QString &text, bool keepBreaks)
{
    QString t = trimAll(text);
    // Text with its own "<p>" or "<BR>" keeps its line breaks. Otherwise CR decides: "a", CR, LF,
    // "b" loses the LF first and ends as "a<BR>", LF, "b".
    if (!keepBreaks && !t.contains(QLatin1String("<p>")) && !t.contains(QLatin1String("<BR>"))) {
        t.remove(u'\n');
        t.replace(u'\r', QStringLiteral("<BR>\n"));
    }
    // One file address anywhere in the text turns off all three path replacements, so a text
    // already prepared does not get its folders twice.
    if (!t.contains(QLatin1String("file://"))) {
        const QString package = fileAddressPart(hooks::currentPackage().Drillpack_Path);
        const QString program = fileAddressPart(appPath());
        t.replace(QLatin1String("<img src='"), QStringLiteral("<img src='file://") + package);
        t.replace(QLatin1String("%quizmillpath%"), QStringLiteral("file://") + program);
        t.replace(QLatin1String("%drillpackpath%"), QStringLiteral("file://") + package);
    }
    // Done last, so that the line breaks put in here are not turned into "<BR>" by the step above.
    t.replace(QLatin1String("<!lc>"), QLatin1String("\r\n"));
    return t;
}

QString addResourceCredit(const QString &html, qint16 creditNumber)
{
    qint32 pos = 1;
    const QString source = getTagAttribute(html, QStringLiteral("iref"), QStringLiteral("source"), pos);
    if (source.isEmpty())
        return html;
    const QString credit = trimAll(gclsWhatsNewXML().getResourceData(source, creditNumber));
    // A credit of three characters or fewer counts as none, and the HTML comes back unchanged.
    if (credit.size() <= 3)
        return html;
    return html + QStringLiteral("<div class=copyright") + QString::number(creditNumber) + u'>'
        + sanitizeContentHTML(credit) + QStringLiteral("</div>");
}

// ---- links, shell, help and versions ---------------------------------------

namespace {

bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Adds the installation's keys to the query, before any fragment.
QString withInstallationKeys(const QString &link)
{
    // Keys placed after "#" would belong to the fragment and not to the query: "page?a=1#top"
    // becomes "page?a=1&guid=...&qm=...#top", and a link without "?" starts its query with
    // "?guid=".
    const qsizetype hash = link.indexOf(u'#');
    QString head = hash < 0 ? link : link.left(hash);
    const QString fragment = hash < 0 ? QString() : link.mid(hash);
    head += head.contains(u'?') ? QStringLiteral("&guid=") : QStringLiteral("?guid=");
    head += QString::fromLatin1(QUrl::toPercentEncoding(gclsOptions().guid));
    head += QStringLiteral("&qm=") + getEngineVersion();
    return head + fragment;
}

// A plain file name of the theme folder (no folders, no way out of it).
QString themeFile(const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String(".."))
        || name == QLatin1String("."))
        return QString();
    const QString folder = gclsOptions().Theme_path;
    if (folder.isEmpty())
        return QString();
    const QFileInfo info(QDir(folder).filePath(name));
    if (!info.isFile())
        return QString();
    // Canonical paths have their symbolic links resolved, so a link in the theme folder that leads
    // elsewhere fails the test below. The added "/" keeps a sibling such as "themes2" from passing
    // for "themes".
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalFile = info.canonicalFilePath();
    if (canonicalFolder.isEmpty() || !canonicalFile.startsWith(canonicalFolder + u'/'))
        return QString();
    return info.absoluteFilePath();
}

} // namespace

bool isMakerHost(const QUrl &url)
{
    const QString host = url.host().toLower();
    // Without this test an address with no host would match a siteURL that has none either.
    if (host.isEmpty())
        return false;
    // The whole host must match, so a subdomain does not count as the maker's.
    return host == buildsettings::makerDomain().toLower() || host == QUrl(siteURL()).host().toLower();
}

// A link that is not for the web opens only as a file of the theme folder. A full address must be
// http or https, and anything else is taken as relative to siteURL. A link that fails its test is
// dropped without a message.
void openLink(const QString &link, bool isWeb)
{
    if (!isWeb) {
        const QString file = themeFile(link);
        if (!file.isEmpty())
            shellOpen(file, 1);
        return;
    }
    QString address;
    if (link.contains(QLatin1String("://"))) {
        const QUrl url(link, QUrl::StrictMode);
        if (!url.isValid() || !isWebScheme(url))
            return;
        // Only the maker's own server receives the guid and version; other sites get the link as
        // written.
        address = isMakerHost(url) ? withInstallationKeys(link) : link;
    } else {
        address = siteURL() + withInstallationKeys(link);
        // Tested after joining, because only the complete address shows which host it leads to.
        const QUrl url(address, QUrl::StrictMode);
        if (!url.isValid() || !isWebScheme(url) || !isMakerHost(url))
            return;
    }
    shellOpen(address, 1);
}

qint32 shellOpen(const QString &file, qint32 showCommand)
{
    return platform::shellOpen(file, showCommand);
}

void showHelp(const QVariant &topic)
{
    Q_UNUSED(topic)
    platform::openLocalFile(appPath() + QStringLiteral("/help/help.html"));
}

// As an int only -1 means on top, so 1 switches it off, whereas the bool overload takes true for
// on. The argument's type therefore matters at the call.
void setWindowOnTop(QWidget *window, int onTop)
{
    platform::setWindowOnTop(window, onTop == -1);
}

void setWindowOnTop(QWidget *window, bool onTop)
{
    platform::setWindowOnTop(window, onTop);
}

void setWindowOnTop(QWindow *window, int onTop)
{
    platform::setWindowOnTop(window, onTop == -1);
}

void setWindowOnTop(QWindow *window, bool onTop)
{
    platform::setWindowOnTop(window, onTop);
}

bool isInternetConnected(qint16 &flags)
{
    return platform::connectedState(flags);
}

bool isInternetConnected()
{
    qint16 flags = 0;
    return platform::connectedState(flags);
}

QString getEngineVersion()
{
    // The "0" before the revision is fixed text: 5, 2 and 7 give "5.2.07".
    return QString::number(buildsettings::engineMajor()) + u'.' + QString::number(buildsettings::engineMinor())
        + QStringLiteral(".0") + QString::number(buildsettings::engineRevision());
}

bool isNewerVersion(const QString &current, const QString &offered)
{
    // Too short for a full version text such as "5.2.07", so it is not taken as an offer.
    if (offered.size() < 6)
        return false;
    const QStringList cur = splitTrimmed(QStringLiteral("."), trimBlanks(current));
    const QStringList off = splitTrimmed(QStringLiteral("."), trimBlanks(offered));
    const qsizetype n = qMin(cur.size(), off.size());
    for (qsizetype i = 0; i < n; ++i) {
        bool okCur = false;
        bool okOff = false;
        // Trimmed again because splitTrimmed can leave blanks that stood before a delimiter. The
        // parts compare as numbers, so 5.10.01 is newer than 5.2.07.
        const qint16 c = cur.at(i).trimmed().toShort(&okCur, 10);
        const qint16 o = off.at(i).trimmed().toShort(&okOff, 10);
        // A part that is no number counts as newer when the parts before it are equal; an empty
        // current version therefore accepts an offer of six characters or more.
        if (!okCur || !okOff)
            return true;
        if (o > c)
            return true;
        if (o < c)
            return false;
    }
    return false;
}
