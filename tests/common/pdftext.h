/*
 * Turns the bytes of a PDF into one text per page, all of it within the constructor. The file is
 * first cut into object bodies keyed by number, then the catalog leads to the root of the page
 * tree, and walk() goes down it and adds one entry to the page list per leaf. Each leaf's content
 * streams are inflated and run through a small operator scanner, which decodes strings with the
 * ToUnicode map of the font in use. Dictionaries are never parsed into a structure: the helpers
 * search their raw text with regular expressions.
 */
#pragma once
// The pages of a PDF file that the page engine printed, and the text each
// page shows. Enough for what the engine writes (objects in the open, Flate
// streams, fonts of 2-byte codes with a ToUnicode map); no reader of PDF
// files in general.

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtEndian>

namespace fixture {

// The stated count and the list of pages come from different places, the root's /Count and the
// leaves reached, so a test can compare the two. Input without a catalog leaves the list empty and
// the count at -1.
class PdfText
{
public:
    // Pages in the order of the page tree; the text of each with its runs
    // of white space made one blank.
    QStringList pages;
    // The page count the page tree states (-1 when it states none).
    int statedCount = -1;

    explicit PdfText(const QByteArray &file)
    {
        // Latin-1 keeps every byte as it is, so positions are byte positions.
        m_file = QString::fromLatin1(file);
        static const QRegularExpression objectHead(QStringLiteral("(\\d+)\\s+0\\s+obj\\b"));
        // The table has to be complete before the catalog is followed, since a reference may point
        // to an object further on in the file. When a number occurs twice, insert() replaces the
        // earlier body with the later one.
        for (auto it = objectHead.globalMatch(m_file); it.hasNext();) {
            const auto m = it.next();
            const qsizetype end = m_file.indexOf(QLatin1String("endobj"), m.capturedEnd());
            if (end > 0)
                m_objects.insert(m.captured(1).toInt(), m_file.mid(m.capturedEnd(), end - m.capturedEnd()));
        }
        static const QRegularExpression catalog(QStringLiteral("/Type\\s*/Catalog\\b.*?/Pages\\s+(\\d+)\\s+0\\s+R"),
                                                QRegularExpression::DotMatchesEverythingOption);
        // The hash gives the objects in no particular order, so each body is tried until one is a
        // catalog; the first found is used and the search ends there.
        for (const QString &body : std::as_const(m_objects)) {
            const auto m = catalog.match(body);
            if (!m.hasMatch())
                continue;
            const int root = m.captured(1).toInt();
            static const QRegularExpression count(QStringLiteral("/Count\\s+(\\d+)"));
            const auto c = count.match(dictOf(root));
            if (c.hasMatch())
                statedCount = c.captured(1).toInt();
            walk(root, 0);
            break;
        }
    }

    // Pages are joined with one blank, so a phrase that runs over a page break can still be found.
    QString all() const { return pages.join(u' '); }

private:
    QString m_file;
    // Object number to the text between "obj" and "endobj", stream bytes included, one character
    // per byte.
    QHash<int, QString> m_objects;
    // Maps already read, by the font's object number, so that a font selected many times has its
    // stream inflated once. A font without a map is kept too, as an empty one.
    QHash<int, QHash<uint, QString>> m_maps;

    // The part of an object before its stream, so that searches for keys don't run into stream
    // bytes. An unknown number gives an empty text.
    QString dictOf(int object) const
    {
        const QString body = m_objects.value(object);
        const qsizetype stream = body.indexOf(QLatin1String("stream"));
        return stream < 0 ? body : body.left(stream);
    }

    // The object numbers of the references in a text, in order: "3 0 R 7 0 R" gives 3 and 7. It
    // serves a single reference and the inside of an array alike.
    static QList<int> refs(const QString &text)
    {
        QList<int> out;
        static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
        for (auto it = ref.globalMatch(text); it.hasNext();)
            out << it.next().captured(1).toInt();
        return out;
    }

    // The named entry of a dictionary text: a dictionary's or an array's
    // inside, or the plain value; follow: a reference to a dictionary gives
    // that dictionary's inside.
    QString entry(const QString &dict, const QString &name, bool follow = false) const
    {
        // The word boundary keeps /Font from matching /FontDescriptor. The name goes into the
        // pattern unescaped, so it must hold no characters special to a regular expression.
        const QRegularExpression key(QStringLiteral("/%1\\b\\s*").arg(name));
        const auto m = key.match(dict);
        if (!m.hasMatch())
            return QString();
        qsizetype i = m.capturedEnd();
        if (dict.mid(i, 2) == QLatin1String("<<")) {
            // Brackets are counted in pairs of characters, and the extra ++j steps over the second
            // one, so ">>>>" counts as two ends and not three. For "<< /A << /B 1 >> >>" the depth
            // runs 1, 2, 1, 0, and the text between the outermost pair is returned. A dictionary
            // that never closes gives an empty text.
            int depth = 0;
            for (qsizetype j = i; j + 1 < dict.size(); ++j) {
                if (dict.mid(j, 2) == QLatin1String("<<")) {
                    ++depth;
                    ++j;
                } else if (dict.mid(j, 2) == QLatin1String(">>")) {
                    if (--depth == 0)
                        return dict.mid(i + 2, j - i - 2);
                    ++j;
                }
            }
            return QString();
        }
        if (dict.at(i) == u'[') {
            const qsizetype close = dict.indexOf(u']', i);
            return close < 0 ? QString() : dict.mid(i + 1, close - i - 1);
        }
        static const QRegularExpression indirect(QStringLiteral("^(\\d+)\\s+0\\s+R"));
        const auto r = indirect.match(dict.mid(i));
        // Without follow the reference itself comes back, such as "12 0 R", ready for refs(). With
        // follow, a target that is not a dictionary also falls back to the reference text.
        if (r.hasMatch()) {
            const QString target = dictOf(r.captured(1).toInt()).trimmed();
            if (follow && target.startsWith(QLatin1String("<<")) && target.endsWith(QLatin1String(">>")))
                return target.mid(2, target.size() - 4);
            return r.captured(0);
        }
        static const QRegularExpression plain(QStringLiteral("^[^/>\\s]+"));
        return plain.match(dict.mid(i)).captured(0);
    }

    // The stream of an object, inflated when it is Flate-coded.
    QByteArray stream(int object) const
    {
        const QString body = m_objects.value(object);
        qsizetype start = body.indexOf(QLatin1String("stream"));
        if (start < 0)
            return QByteArray();
        // Steps over the six letters of "stream" and the one line end after it; left in, those
        // bytes would be taken for the start of the data.
        start += 6;
        if (body.mid(start, 2) == QLatin1String("\r\n"))
            start += 2;
        else if (body.mid(start, 1) == QLatin1String("\n"))
            ++start;
        const QString dict = body.left(start);
        qsizetype length = body.indexOf(QLatin1String("endstream"), start) - start;
        static const QRegularExpression direct(QStringLiteral("/Length\\s+(\\d+)(?!\\s+0\\s+R)"));
        const auto l = direct.match(dict);
        // The stated length can only shorten the distance to "endstream", never extend it. It
        // drops the line end written before that word: 100 bytes of data and a newline give a
        // distance of 101, and /Length 100 brings it back to 100.
        if (l.hasMatch())
            length = qMin<qsizetype>(length, l.captured(1).toLongLong());
        QByteArray data = body.mid(start, length).toLatin1();
        if (!dict.contains(QLatin1String("/FlateDecode")))
            return data;
        // qUncompress wants the size first; it grows its buffer when the
        // guess is short.
        QByteArray sized(4, '\0');
        // The guess is eight times the packed size plus 1024, at most 16 MiB: 1000 packed bytes
        // give 9024. The four bytes are big-endian, as qUncompress reads them.
        qToBigEndian<quint32>(quint32(qMin<qsizetype>(data.size() * 8 + 1024, 1 << 24)), sized.data());
        return qUncompress(sized + data);
    }

    // A font's ToUnicode map: code to text.
    QHash<uint, QString> unicodeMap(int font)
    {
        auto found = m_maps.find(font);
        if (found != m_maps.end())
            return *found;
        QHash<uint, QString> map;
        const QList<int> cmap = refs(entry(dictOf(font), QStringLiteral("ToUnicode")));
        if (!cmap.isEmpty()) {
            const QString text = QString::fromLatin1(stream(cmap.first()));
            static const QRegularExpression chars(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                                  QRegularExpression::DotMatchesEverythingOption);
            static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
            // Single codes: the pair <0003> <0020> maps code 3 to a blank.
            for (auto it = chars.globalMatch(text); it.hasNext();) {
                const QString block = it.next().captured(1);
                for (auto p = pair.globalMatch(block); p.hasNext();) {
                    const auto m = p.next();
                    map.insert(m.captured(1).toUInt(nullptr, 16), utf16(m.captured(2)));
                }
            }
            static const QRegularExpression ranges(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                                   QRegularExpression::DotMatchesEverythingOption);
            static const QRegularExpression range(
                QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
            static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
            for (auto it = ranges.globalMatch(text); it.hasNext();) {
                const QString block = it.next().captured(1);
                for (auto r = range.globalMatch(block); r.hasNext();) {
                    const auto m = r.next();
                    const uint from = m.captured(1).toUInt(nullptr, 16);
                    const uint to = m.captured(2).toUInt(nullptr, 16);
                    const QString target = m.captured(3);
                    // With an array each code from the start of the range takes the next string,
                    // until either the strings or the codes run out.
                    if (target.startsWith(u'[')) {
                        uint code = from;
                        for (auto h = hex.globalMatch(target); h.hasNext() && code <= to; ++code)
                            map.insert(code, utf16(h.next().captured(1)));
                    } else {
                        const QString first = utf16(target.mid(1, target.size() - 2));
                        // With a single target only its last UTF-16 unit counts up: <0010> <0012>
                        // <0041> maps 0x10, 0x11 and 0x12 to A, B and C. The limit of 65536 codes
                        // keeps a broken range from filling memory.
                        for (uint code = from; code <= to && code - from < 65536; ++code) {
                            QString s = first;
                            if (!s.isEmpty())
                                s[s.size() - 1] = QChar(char16_t(s.back().unicode() + (code - from)));
                            map.insert(code, s);
                        }
                    }
                }
            }
        }
        return *m_maps.insert(font, map);
    }

    // Four hex digits make one UTF-16 unit, so one code may give several characters: "00660069" is
    // "fi". Surrogate pairs come out right as two units, and leftover digits at the end are
    // ignored.
    static QString utf16(const QString &hexText)
    {
        QString out;
        for (qsizetype i = 0; i + 3 < hexText.size(); i += 4)
            out += QChar(char16_t(hexText.mid(i, 4).toUShort(nullptr, 16)));
        return out;
    }

    void walk(int node, int depth)
    {
        // Ends the descent when the Kids of a damaged file lead back to a node above.
        if (depth > 32)
            return;
        const QString dict = dictOf(node);
        static const QRegularExpression isPages(QStringLiteral("/Type\\s*/Pages\\b"));
        if (isPages.match(dict).hasMatch()) {
            for (int kid : refs(entry(dict, QStringLiteral("Kids"))))
                walk(kid, depth + 1);
            return;
        }
        // Whatever is not a /Pages node counts as a page. A kid whose object is absent thus still
        // adds an empty text, and the pages after it keep their positions.
        pages << pageText(dict);
    }

    QString pageText(const QString &page)
    {
        // Font resource names to font objects.
        QHash<QString, int> fonts;
        // Both steps follow references, as the resources and the font list may each stand in the
        // page or in an object of their own.
        const QString fontDict = entry(entry(page, QStringLiteral("Resources"), true), QStringLiteral("Font"), true);
        static const QRegularExpression font(QStringLiteral("/([^\\s/<>\\[\\]]+)\\s+(\\d+)\\s+0\\s+R"));
        for (auto it = font.globalMatch(fontDict); it.hasNext();) {
            const auto m = it.next();
            fonts.insert(m.captured(1), m.captured(2).toInt());
        }
        QString text;
        // The blank keeps the last word of one stream apart from the first of the next;
        // simplified() later removes what is too much.
        for (int content : refs(entry(page, QStringLiteral("Contents"))))
            text += u' ' + contentText(QString::fromLatin1(stream(content)), fonts);
        return text.simplified();
    }

    // The text shown by a content stream: its strings through the map of
    // the font in use; a new text object or line starts with a blank.
    QString contentText(const QString &ops, const QHash<QString, int> &fonts)
    {
        QString out;
        QStringList operands;
        QHash<uint, QString> map;
        // Adds one operand to the text. Hex strings are read as 4-digit codes when the font has a
        // map, and a code the map lacks shows as U+FFFD instead of vanishing; without a map every
        // two digits are one character. Literal strings are added as they stand, without the map.
        auto show = [&](const QString &token) {
            if (token.startsWith(u'<')) {
                const QString hexText = token.mid(1, token.size() - 2).remove(QRegularExpression(QStringLiteral("\\s")));
                if (!map.isEmpty()) {
                    for (qsizetype i = 0; i + 3 < hexText.size(); i += 4)
                        out += map.value(hexText.mid(i, 4).toUInt(nullptr, 16), QStringLiteral("\uFFFD"));
                } else {
                    for (qsizetype i = 0; i + 1 < hexText.size(); i += 2)
                        out += QChar(char16_t(hexText.mid(i, 2).toUShort(nullptr, 16)));
                }
            } else if (token.startsWith(u'(')) {
                // In a TJ array, numbers are thousandths of the font size taken off the position,
                // so a negative one widens the gap: -300 gives a blank, -120 does not.
                out += token.mid(1, token.size() - 2);
            } else if (token.toDouble() < -250) {
                out += u' '; // a wide step back in a TJ array is a word gap
            }
        };
        qsizetype i = 0;
        const qsizetype n = ops.size();
        while (i < n) {
            const QChar c = ops.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (c == u'%') {
                while (i < n && ops.at(i) != u'\n' && ops.at(i) != u'\r')
                    ++i;
            } else if (ops.mid(i, 2) == QLatin1String("<<") || ops.mid(i, 2) == QLatin1String(">>")) {
                i += 2;
            } else if (c == u'<') {
                const qsizetype close = ops.indexOf(u'>', i);
                const qsizetype end = close < 0 ? n : close + 1;
                operands << ops.mid(i, end - i);
                i = end;
            } else if (c == u'(') {
                QString s = QStringLiteral("(");
                int depth = 1;
                // Inner brackets belong to the string, and an escaped one is added without
                // changing the depth. The final bracket is not added in the loop but after it, so
                // even a string cut off by the end of the stream has the one character at each end
                // that show() takes away.
                for (++i; i < n && depth > 0; ++i) {
                    const QChar d = ops.at(i);
                    if (d == u'\\' && i + 1 < n) {
                        s += ops.at(++i);
                        continue;
                    }
                    depth += d == u'(' ? 1 : d == u')' ? -1 : 0;
                    if (depth > 0)
                        s += d;
                }
                operands << s + u')';
            } else if (c == u'[' || c == u']') {
                operands << QString(c);
                ++i;
            } else {
                // The first character is taken unchecked: a name begins with "/", which would
                // otherwise stop the scan, and a stray delimiter still moves the position on, so
                // the loop ends.
                qsizetype j = i + 1;
                while (j < n && !ops.at(j).isSpace() && !QStringLiteral("()<>[]/%").contains(ops.at(j)))
                    ++j;
                const QString token = ops.mid(i, j - i);
                i = j;
                // Names and numbers wait as operands; any other word is an operator, which uses
                // them and then clears the list, also when it is one not handled here.
                if (token.front() == u'/' || token.front().isDigit() || token.front() == u'-' || token.front() == u'.'
                    || token.front() == u'+') {
                    operands << token;
                    continue;
                }
                if (token == QLatin1String("Tf") && operands.size() >= 2) {
                    // In "/F4 12 Tf" the name is the operand before the size, and mid(1) drops its
                    // slash. A name not among the page's fonts empties the map, so codes of the
                    // previous font's map are not applied to it.
                    const int fontObject = fonts.value(operands.at(operands.size() - 2).mid(1), -1);
                    map = fontObject < 0 ? QHash<uint, QString>() : unicodeMap(fontObject);
                } else if (token == QLatin1String("Tj") || token == QLatin1String("'") || token == QLatin1String("\"")) {
                    if (token != QLatin1String("Tj"))
                        out += u' ';
                    if (!operands.isEmpty())
                        show(operands.constLast());
                } else if (token == QLatin1String("TJ")) {
                    // Shows what follows the last "[", strings and gaps in their order; without an
                    // opening bracket nothing is shown.
                    const qsizetype open = operands.lastIndexOf(QStringLiteral("["));
                    for (qsizetype k = open + 1; open >= 0 && k < operands.size(); ++k)
                        if (operands.at(k) != QLatin1String("]"))
                            show(operands.at(k));
                } else if (token == QLatin1String("BT") || token == QLatin1String("ET") || token == QLatin1String("Tm")
                           || token == QLatin1String("T*")) {
                    out += u' ';
                }
                operands.clear();
            }
        }
        return out;
    }
};

} // namespace fixture
