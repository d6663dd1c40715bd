/*
 * Checks the text, number and content HTML helpers of the core and platform layers, mainly through
 * tables of inputs and expected results. Each _data slot fills the rows for the slot of the same
 * name, and an invalid QVariant in a row often stands for no result. Text positions are 1-based
 * and passed by reference, so a search also reports where it ended, with 0 for nothing found. The
 * content HTML tests first set up shared state, namely the package hook, the program path and a
 * loaded XML document, and cleanup resets the core layer after each run.
 */
#include "core/clsxml.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "core/layerreset.h"
#include "core/utility.h"
#include "platform/numbers.h"

#include <QDate>
#include <QtTest>

#include <limits>
#include <optional>
#include <tuple>

// A value as the helpers take it, or none at all (never set).
using Value = std::optional<QVariant>;
// Makes the optional type known to QVariant, which addColumn and QFETCH need to carry it as a
// column.
Q_DECLARE_METATYPE(Value)


class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, so a package hook or XML document set by
    // one row does not reach the next.
    void cleanup() { resetCoreLayer(); }

    void minMaxValue_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<QVariant>("min");
        QTest::addColumn<QVariant>("max");
        QTest::newRow("numbers") << QVariant(1) << QVariant(2) << QVariant(1) << QVariant(2);
        QTest::newRow("numbers reversed") << QVariant(10) << QVariant(9) << QVariant(9) << QVariant(10);
        // Text against a number is compared by its numeric value, yet the result keeps its own
        // type: the smaller value comes back as the text 9.
        QTest::newRow("number and numeric text") << QVariant(10) << QVariant("9") << QVariant("9") << QVariant(10);
        // Two texts are compared character by character even if both are numeric, and the code of
        // 1 is below that of 9.
        QTest::newRow("texts by character code") << QVariant("10") << QVariant("9") << QVariant("10") << QVariant("9");
        // The types show which argument came back: min returns the double b, max the int a.
        QTest::newRow("tie gives b and a") << QVariant(1) << QVariant(1.0) << QVariant(1.0) << QVariant(1);
        // Two values that cannot be compared: min gives b, max gives a.
        QTest::newRow("null cannot compare") << QVariant() << QVariant(3) << QVariant(3) << QVariant();
        QTest::newRow("null second") << QVariant(3) << QVariant() << QVariant() << QVariant(3);
        QTest::newRow("both null") << QVariant() << QVariant() << QVariant() << QVariant();
        // Text that is not a number cannot be compared with a number, so the rule for Null
        // applies: min gives b, max gives a.
        QTest::newRow("text against number") << QVariant("abc") << QVariant(3) << QVariant(3) << QVariant("abc");
        QTest::newRow("number against text") << QVariant(3) << QVariant("abc") << QVariant("abc") << QVariant(3);
    }
    void minMaxValue()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(QVariant, min);
        QFETCH(QVariant, max);
        const QVariant gotMin = minValue(a, b);
        const QVariant gotMax = maxValue(a, b);
        // QVariant treats int 1 and double 1.0 as equal, so the value comparison alone would not
        // notice the wrong argument being returned.
        QCOMPARE(gotMin.typeId(), min.typeId());
        QCOMPARE(gotMin, min);
        QCOMPARE(gotMax.typeId(), max.typeId());
        QCOMPARE(gotMax, max);
    }

    void getTextBetween_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("startMark");
        QTest::addColumn<QString>("endMark");
        // pos is the 1-based place where the search starts; expectedPos is what the function
        // leaves in it.
        QTest::addColumn<int>("pos");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedPos");
        // The returned position is that of the last character of the span: bold fills positions 6
        // to 9. The marks match in either letter case.
        QTest::newRow("marks in any case") << "xx<B>bold</b>yy" << "<b>" << "</B>" << 1 << false << "bold" << 9;
        QTest::newRow("again from returned pos") << "xx<B>bold</b>yy" << "<b>" << "</B>" << 9 << false << "" << 0;
        // Without an end mark the span runs to the end of the text, here to position 5.
        QTest::newRow("missing end mark") << "ab[cd" << "[" << "]" << 1 << false << "cd" << 5;
        // A start below 1 or beyond the text finds nothing and sets the position to 0.
        QTest::newRow("pos 0") << "a[b]" << "[" << "]" << 0 << false << "" << 0;
        QTest::newRow("pos negative") << "a[b]" << "[" << "]" << -4 << false << "" << 0;
        QTest::newRow("pos beyond text") << "a[b]" << "[" << "]" << 9 << false << "" << 0;
        QTest::newRow("no start mark") << "abc" << "[" << "]" << 1 << false << "" << 0;
        // An empty span reports the last character of the start mark, here 2. The position, not
        // the empty text, is what tells this from nothing found.
        QTest::newRow("empty span") << "a[]b" << "[" << "]" << 1 << false << "" << 2;
        QTest::newRow("start after pos") << "[a][b]" << "[" << "]" << 2 << false << "b" << 5;
        // Trimming changes the returned text only. The position is still the end of the untrimmed
        // span, the tab at 8.
        QTest::newRow("trimmed") << "[ \r\n x \t]" << "[" << "]" << 1 << true << "x" << 8;
        QTest::newRow("untrimmed") << "[ x ]" << "[" << "]" << 1 << false << " x " << 4;
        // The whole start mark is skipped: it takes positions 1 to 4, so the span is position 5.
        QTest::newRow("long marks") << "<!--a-->" << "<!--" << "-->" << 1 << false << "a" << 5;
    }
    void getTextBetween()
    {
        QFETCH(QString, text);
        QFETCH(QString, startMark);
        QFETCH(QString, endMark);
        QFETCH(int, pos);
        QFETCH(bool, trim);
        QFETCH(QString, expected);
        QFETCH(int, expectedPos);
        // The function writes to its position argument, so it gets a variable of the matching
        // type.
        qint32 p = pos;
        QCOMPARE(::getTextBetween(text, startMark, endMark, p, trim), expected);
        QCOMPARE(p, expectedPos);
    }

    void getTextBetweenWalksEveryOccurrence()
    {
        const QString text = QStringLiteral("[a] [B] [c]");
        QStringList found;
        qint32 pos = 1;
        for (;;) {
            const QString part = ::getTextBetween(text, QStringLiteral("["), QStringLiteral("]"), pos, false);
            // The loop ends on position 0 and not on an empty part, since an empty span is a valid
            // find.
            if (pos == 0)
                break;
            found << part;
            // Steps past the last character of the part. Here the positions found are 2, 6 and 10,
            // and the search from 11 finds no further start mark.
            ++pos;
        }
        QCOMPARE(found, QStringList({"a", "B", "c"}));
    }

    void getTagAttribute_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id inside width") << "<img width=5 id='x'>" << "img" << "id" << "";
        QTest::newRow("any case, blanks, double quotes") << "<IMG SRC = \"a.png\">" << "img" << "src" << "a.png";
        QTest::newRow("single quotes") << "<a href='x y'>" << "A" << "HREF" << "x y";
        // Without quotes the value does not stop at a blank, so the next attribute becomes part of
        // it.
        QTest::newRow("unquoted runs to tag end") << "<font size=3 color=red>" << "font" << "size" << "3 color=red";
        // The tag name is matched as a prefix, so asking for img also finds imgx.
        QTest::newRow("tag name is a prefix") << "<imgx src='a'>" << "img" << "src" << "a";
        QTest::newRow("no such tag") << "<b>x</b>" << "img" << "src" << "";
        QTest::newRow("no such attribute") << "<img alt='x'>" << "img" << "src" << "";
        QTest::newRow("no equals sign") << "<input checked>" << "input" << "checked" << "";
        QTest::newRow("empty tag") << "<img>" << "img" << "src" << "";
        // With no closing quote the value ends where the tag ends.
        QTest::newRow("unclosed quote") << "<a href='x>" << "a" << "href" << "x";
        QTest::newRow("iref source") << "text <iref source=\"r1\"/> more" << "iref" << "source" << "r1";
    }
    void getTagAttribute()
    {
        QFETCH(QString, html);
        QFETCH(QString, tag);
        QFETCH(QString, attribute);
        QFETCH(QString, expected);
        qint32 pos = 1;
        QCOMPARE(::getTagAttribute(html, tag, attribute, pos), expected);
    }

    void getTagAttributeWalksTags()
    {
        const QString html = QStringLiteral("<i s='1'><i s='2'>");
        qint32 pos = 0; // below 1 starts at 1
        QCOMPARE(::getTagAttribute(html, QStringLiteral("i"), QStringLiteral("s"), pos), QStringLiteral("1"));
        // 8 is the last character before the > that closes the first tag. One step further on, the
        // search can only meet the second tag.
        QCOMPARE(pos, 8);
        ++pos;
        QCOMPARE(::getTagAttribute(html, QStringLiteral("i"), QStringLiteral("s"), pos), QStringLiteral("2"));
        ++pos;
        QCOMPARE(::getTagAttribute(html, QStringLiteral("i"), QStringLiteral("s"), pos), QString());
        // After the last tag the position falls to 0, the same end signal as in getTextBetween.
        QCOMPARE(pos, 0);
    }

    void trimAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "  a b  " << "a b";
        QTest::newRow("controls and blanks") << "\t\r\n a \r\n" << "a";
        // At most 100 control characters are removed from each side: 150 line feeds leave 50.
        QTest::newRow("150 line feeds before") << QString(150, u'\n') + u'x' << QString(50, u'\n') + u'x';
        QTest::newRow("150 line feeds after") << u'x' + QString(150, u'\n') << u'x' + QString(50, u'\n');
        // Blanks do not count towards that limit; 300 on each side disappear.
        QTest::newRow("blanks without limit") << QString(300, u' ') + u'a' + QString(300, u' ') << "a";
        QTest::newRow("only controls") << "\r\n\t" << "";
        // Only the ordinary blank is trimmed, so a no-break space stays even at the edge.
        QTest::newRow("no-break space stays") << QStringLiteral("\u00A0a") << QStringLiteral("\u00A0a");
        QTest::newRow("inner controls stay") << " a\r\nb " << "a\r\nb";
    }
    void trimAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(::trimAll(text), expected);
    }

    void splitTrimmed_data()
    {
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Text without any content gives a list with one empty part, not an empty list, so a
        // caller can read the first entry.
        QTest::newRow("empty text") << "," << "" << QStringList{""};
        QTest::newRow("blank text") << "," << "  \r\n" << QStringList{""};
        QTest::newRow("only delimiters") << "," << " , ,, " << QStringList{""};
        // With a comma, blanks before the delimiter belong to the part, while those after it are
        // dropped as leading blanks of the next one.
        QTest::newRow("blank before comma kept") << "," << "a ,b ,c" << QStringList{"a ", "b ", "c"};
        QTest::newRow("leading blanks go") << "," << " a,  b" << QStringList{"a", "b"};
        // Empty parts are left out, whether they come from a trailing or from a doubled delimiter.
        QTest::newRow("trailing delimiter") << "," << "a,b," << QStringList{"a", "b"};
        QTest::newRow("doubled delimiter") << ";" << "a;;b" << QStringList{"a", "b"};
        QTest::newRow("blank delimiter") << " " << "  a   b " << QStringList{"a", "b"};
        // A line feed differs from the comma here: the blank in front of it is removed.
        QTest::newRow("blank before line feed goes") << "\n" << "a \nb" << QStringList{"a", "b"};
        QTest::newRow("one part") << "." << "abc" << QStringList{"abc"};
        // Parts stay text, so leading zeros survive.
        QTest::newRow("version") << "." << "1.02.003" << QStringList{"1", "02", "003"};
    }
    void splitTrimmed()
    {
        QFETCH(QString, delimiter);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(::splitTrimmed(delimiter, text), expected);
    }

    void joinArray_data()
    {
        QTest::addColumn<QVariant>("values");
        // -1 means that no column is given, as a flat list requires; a table needs a column of 0
        // or above. The wrong combination gives empty text.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");
        // The first value keeps its leading blank, while the later ones are trimmed before they
        // are joined.
        QTest::newRow("first keeps its blank")
            << QVariant(QStringList{" a", " b ", "c "}) << -1 << " a,b,c";
        // Null becomes an empty piece between two delimiters, and true is written as True.
        QTest::newRow("values as text")
            << QVariant(QVariantList{1, true, QVariant(), 2.5}) << -1 << "1,True,,2.5";
        QTest::newRow("empty list") << QVariant(QVariantList{}) << -1 << "";
        QTest::newRow("list with a column") << QVariant(QStringList{"a"}) << 0 << "";
        // The last row has no second cell. For column 1 it still adds its delimiter and an empty
        // piece, which gives the trailing comma below.
        const Table table{{"k1", " v1"}, {"k2", " v2 "}, {"k3"}};
        QTest::newRow("table column 0") << QVariant::fromValue(table) << 0 << "k1,k2,k3";
        QTest::newRow("table column 1") << QVariant::fromValue(table) << 1 << " v1,v2,";
        QTest::newRow("table without a column") << QVariant::fromValue(table) << -1 << "";
        // A list of text rows is accepted as a table too.
        QTest::newRow("text rows") << QVariant::fromValue(QList<QStringList>{{"a", "1"}, {"b", "2"}}) << 1 << "1,2";
        QTest::newRow("not a list") << QVariant(5) << -1 << "";
    }
    void joinArray()
    {
        QFETCH(QVariant, values);
        QFETCH(int, column);
        QFETCH(QString, expected);
        QCOMPARE(::joinArray(QStringLiteral(","), values, qint16(column)), expected);
    }

    void stripHtmlTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A tag turns into one blank so that the words around it do not run together. No blank is
        // added before the punctuation marks tested below or next to an existing blank.
        QTest::newRow("tag between words") << "one<br>two" << "one two";
        QTest::newRow("before full stop") << "end<b>." << "end.";
        QTest::newRow("before comma") << "a<i>,b" << "a,b";
        QTest::newRow("before question mark") << "a<i>?" << "a?";
        QTest::newRow("before exclamation mark") << "a<i>!" << "a!";
        QTest::newRow("after a blank") << "a <b>b" << "a b";
        QTest::newRow("before a blank") << "a<b> b" << "a b";
        // Three tags in a row leave one blank, not three.
        QTest::newRow("nested at start") << "<p><b><i>word</i></b></p>" << " word ";
        // The cut runs from a < to the next >, so the text between them and the second < go with
        // it.
        QTest::newRow("from lt to the next gt") << "a<b and <i>c" << "a c";
        // The first tag is replaced, then the < without a > stops the work and the rest stays as
        // it is.
        QTest::newRow("lone lt ends stripping") << "a<b>c<d" << "a c<d";
        QTest::newRow("no closing gt") << "a < b" << "a < b";
        QTest::newRow("lone gt stays") << "a > b" << "a > b";
        // Line breaks are removed without a blank in their place, unlike tags.
        QTest::newRow("line breaks and outer blanks go") << "  a\r\nb  " << "ab";
        // The blank left by a closing tag stays, so outer blanks must be trimmed before the tags
        // are replaced.
        QTest::newRow("tag at end") << "x<br>" << "x ";
        QTest::newRow("empty") << "" << "";
    }
    void stripHtmlTags()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(::stripHtmlTags(text), expected);
    }

    void abbreviateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("strip");
        QTest::addColumn<QString>("expected");
        QString hundred;
        // Repeats the alphabet, so a wrong cut at either end changes the letters compared.
        for (int i = 0; i < 100; ++i)
            hundred += QChar(u'a' + i % 26);
        // Six dots leave 75 - 6 = 69 characters, or 34.5 for each side. Rounding half to even
        // gives 34, and so 34 + 6 + 34 = 74 characters.
        QTest::newRow("100 to 74") << hundred << 75 << false << hundred.left(34) + "......" + hundred.right(34);
        // Text of exactly the maximum length is not shortened.
        QTest::newRow("exactly max") << hundred.left(75) << 75 << false << hundred.left(75);
        QTest::newRow("tags stripped first") << "<b>short</b>" << 75 << true << " short ";
        QTest::newRow("tags kept") << "<b>short</b>" << 75 << false << "<b>short</b>";
        // (9 - 6) / 2 = 1.5 rounds to 2, so the result has 10 characters, one more than the
        // maximum.
        QTest::newRow("half to even up") << hundred << 9 << false << hundred.left(2) + "......" + hundred.right(2);
        // (11 - 6) / 2 = 2.5 also rounds to 2 and gives 10 characters.
        QTest::newRow("half to even down") << hundred << 11 << false << hundred.left(2) + "......" + hundred.right(2);
        // No room is left for text on either side. The six dots remain even though they exceed the
        // maximum.
        QTest::newRow("tiny max") << hundred << 2 << false << "......";
    }
    void abbreviateText()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(bool, strip);
        QFETCH(QString, expected);
        QCOMPARE(::abbreviateText(text, max, strip), expected);
    }

    void valueToFlag_data()
    {
        // Value() is a value never set; Value(QVariant()) a Null.
        QTest::addColumn<Value>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("0") << Value(0) << 0;
        // -1 counts as set, like the numbers above 0. The other negative values, -1.5 and -2 among
        // them, give 0.
        QTest::newRow("-1") << Value(-1) << 1;
        QTest::newRow("5") << Value(5) << 1;
        QTest::newRow("-2") << Value(-2) << 0;
        QTest::newRow("-1.5") << Value(-1.5) << 0;
        QTest::newRow("0.0") << Value(0.0) << 0;
        // Text is read as a number first, and text that gives none counts as 0.
        QTest::newRow("empty text") << Value(QString()) << 0;
        QTest::newRow("not a number") << Value("abc") << 0;
        QTest::newRow("text 0") << Value("0") << 0;
        QTest::newRow("text -2") << Value(" -2 ") << 0;
        QTest::newRow("text 3") << Value("3") << 1;
        // Null gives 1 while a value never set gives 0, so the two must not be merged on the way
        // to the function.
        QTest::newRow("null") << Value(QVariant()) << 1;
        QTest::newRow("never set") << Value() << 0;
        QTest::newRow("true") << Value(true) << 1;
        QTest::newRow("false") << Value(false) << 0;
    }
    void valueToFlag()
    {
        QFETCH(Value, value);
        QFETCH(int, expected);
        QCOMPARE(int(::valueToFlag(value)), expected);
        // The same value passed without the optional must give the same flag.
        if (value)
            QCOMPARE(int(::valueToFlag(*value)), expected);
    }

    void valueToFlagOfAResultWithoutValue()
    {
        // A statistic out of range gives no value: the flag is 0, as for a
        // variable that was never set.
        QCOMPARE(int(::valueToFlag(std::optional<QString>())), 0);
        QCOMPARE(int(::valueToFlag(std::optional<QString>(QStringLiteral("1")))), 1);
        QCOMPARE(int(::valueToFlag(std::optional<QString>(QString()))), 0);
        // The inner type follows the same rules as a QVariant: the text 1 and the number -1 set
        // the flag, empty text does not.
        QCOMPARE(int(::valueToFlag(std::optional<qint16>(qint16(-1)))), 1);
        QCOMPARE(int(::valueToFlag(true)), 1);
    }

    void isBlank_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("null") << QVariant() << true;
        QTest::newRow("empty text") << QVariant("") << true;
        QTest::newRow("blanks only") << QVariant("   ") << true;
        QTest::newRow("controls only") << QVariant("\t\r\n") << true;
        QTest::newRow("number 0") << QVariant(0) << true;
        QTest::newRow("double 0") << QVariant(0.0) << true;
        QTest::newRow("text 0") << QVariant("0") << true;
        // Only the exact text 0 counts as blank; a leading blank or decimals make it content.
        QTest::newRow("text 0 after a blank") << QVariant(" 0") << false;
        QTest::newRow("0 with decimals") << QVariant("0.0") << false;
        // false is content, although the number 0 is blank.
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("text") << QVariant("a") << false;
    }
    void isBlank()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        QCOMPARE(::isBlank(value), expected);
    }

    void isValidEmail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("expected");
        QTest::newRow("plain") << "jo.an_1-x@mail.example.com" << true;
        // The part after the last dot needs at least two letters, as this row and the next show.
        QTest::newRow("two-letter top domain") << "a@b.cd" << true;
        QTest::newRow("one-letter top domain") << "a@b.c" << false;
        QTest::newRow("two dots") << "a..b@x.com" << false;
        QTest::newRow("local starts with dot") << ".a@x.com" << false;
        QTest::newRow("local ends with dot") << "a.@x.com" << false;
        QTest::newRow("domain starts with dot") << "a@.x.com" << false;
        QTest::newRow("two at signs") << "a@b@x.com" << false;
        QTest::newRow("blank") << "a b@x.com" << false;
        QTest::newRow("no at sign") << "ab.x.com" << false;
        QTest::newRow("empty local") << "@x.com" << false;
        QTest::newRow("empty domain") << "a@" << false;
        QTest::newRow("no dot in domain") << "a@localhost" << false;
        // The check is narrower than the mail standards, which allow a plus sign before the at
        // sign.
        QTest::newRow("plus sign") << "a+b@x.com" << false;
        QTest::newRow("non-ASCII letter") << QStringLiteral("\u00e9@x.com") << false;
        QTest::newRow("empty") << "" << false;
    }
    void isValidEmail()
    {
        QFETCH(QString, address);
        QFETCH(bool, expected);
        QCOMPARE(::isValidEmail(address), expected);
    }

    void removeDuplicates()
    {
        // Letter case is ignored, and the first spelling stays in its place.
        QCOMPARE(::removeDuplicates(QStringList{"Alpha", "alpha", "Beta", "ALPHA", "beta"}),
                 QStringList({"Alpha", "Beta"}));
        // Items are kept as they are; their text decides.
        const QVariantList got = ::removeDuplicates(QVariantList{1, QStringLiteral("1"), true, QStringLiteral("TRUE")});
        // The number 1 and the text 1 have the same text, and so, apart from letter case, have
        // true and TRUE. The first of each pair stays with its type, Int and Bool.
        QCOMPARE(got.size(), 2);
        QCOMPARE(got.at(0).typeId(), int(QMetaType::Int));
        QCOMPARE(got.at(1).typeId(), int(QMetaType::Bool));
        QVERIFY(::removeDuplicates(QVariantList{}).isEmpty());
    }

    void getNumberOptions_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("expected");
        // A selection above the maximum is pulled down to it, here from 5 to 2. Options start at
        // 0, so a maximum of 2 gives three of them.
        QTest::newRow("selected above max")
            << 2 << 5
            << "<option value=0>0</option><option value=1>1</option><option value=2 selected >2</option>";
        QTest::newRow("selected within")
            << 1 << 0 << "<option value=0 selected >0</option><option value=1>1</option>";
        // A negative selection is not raised to 0; it matches no option.
        QTest::newRow("nothing selected") << 1 << -1 << "<option value=0>0</option><option value=1>1</option>";
        QTest::newRow("max below 0") << -1 << 0 << "";
    }
    void getNumberOptions()
    {
        QFETCH(int, max);
        QFETCH(int, selected);
        QFETCH(QString, expected);
        QCOMPARE(::getNumberOptions(qint16(max), qint16(selected)), expected);
    }

    void smallConversions()
    {
        // The function changes its argument and also returns the result, hence the two checks. Tag
        // names match in exact letter case, so the upper-case pair stays.
        QString text = QStringLiteral("<b>x</b><B>y</B>");
        QCOMPARE(::replaceTagPair(text, QStringLiteral("b"), QStringLiteral("*")), QStringLiteral("*x*<B>y</B>"));
        QCOMPARE(text, QStringLiteral("*x*<B>y</B>"));

        // The answer is negated: false means the name is an input element. Letter case does not
        // matter, and an empty name is not an input element.
        QVERIFY(!::isNotInputElement(QStringLiteral("TEXTAREA")));
        QVERIFY(!::isNotInputElement(QStringLiteral("Text")));
        QVERIFY(!::isNotInputElement(QStringLiteral("select")));
        QVERIFY(::isNotInputElement(QStringLiteral("button")));
        QVERIFY(::isNotInputElement(QString()));

        // The signs are recognised in all lower or all upper case only, so the mixed form at the
        // end stays in both results.
        const QString marks = QStringLiteral("A(r) B(R) C(tm) D(TM) E(Tm)");
        QCOMPARE(::convertTrademarkSigns(marks), QStringLiteral("A&#174; B&#174; C&#8482; D&#8482; E(Tm)"));
        QCOMPARE(::removeTrademarkSigns(marks), QStringLiteral("A B C D E(Tm)"));

        QCOMPARE(::stripQuoteChars(QStringLiteral("a\"b'c/d\\e")), QStringLiteral("abcde"));

        QCOMPARE(::repeatString(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
        QCOMPARE(::repeatString(QStringLiteral("ab"), 0), QString());
        // A negative count gives empty text, like 0.
        QCOMPARE(::repeatString(QStringLiteral("ab"), -2), QString());
    }

    void stripCDATA_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("section") << "<![CDATA[x < y]]>" << "x < y";
        // Closing brackets are removed only if the opening marker is present.
        QTest::newRow("no marker keeps brackets") << "a]]b" << "a]]b";
        // The marker counts without its leading <! as well, and then each pair of closing brackets
        // goes, not just the last.
        QTest::newRow("inner brackets go too") << "[CDATA[a]]b]]" << "ab";
    }
    void stripCDATA()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(::stripCDATA(text), expected);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // A value exactly between two whole numbers goes to the even one: 0.5 to 0, 1.5 and 2.5
        // both to 2. Negative values mirror this.
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("34.5") << 34.5 << 34.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        // The result may be -0.0, which compares equal to 0.0.
        QTest::newRow("-0.4") << -0.4 << 0.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
        QTest::newRow("just above a half") << 2.5000001 << 3.0;
        // A double of this size has no fractional part, so it must come back unchanged and not
        // pass through an integer type.
        QTest::newRow("beyond every fraction") << 1e300 << 1e300;
        QTest::newRow("infinity stays") << qInf() << qInf();
        QTest::newRow("NaN stays") << qQNaN() << qQNaN();
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        const double r = platform::roundHalfEven(value);
        // NaN is not equal to itself, so it needs its own test.
        if (qIsNaN(expected))
            QVERIFY(qIsNaN(r));
        else
            QCOMPARE(r, expected);
    }

    // Every conversion of text or a field to a whole number goes through
    // platform::wholeNumber; an invalid expectation means "nothing".
    void wholeNumber_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("number"); // fieldNumber
        QTest::addColumn<QVariant>("whole64");
        QTest::addColumn<QVariant>("whole32");
        QTest::addColumn<QVariant>("whole16");
        const QVariant none;
        // Builds the expectations for 64, 32 and 16 bits from one number; a width it does not fit
        // gets the invalid value.
        auto whole = [](qint64 n, bool fits32, bool fits16) {
            return std::tuple{QVariant(n), fits32 ? QVariant(n) : QVariant(), fits16 ? QVariant(n) : QVariant()};
        };
        auto row = [&](const char *name, const QVariant &value, const QVariant &number,
                       std::tuple<QVariant, QVariant, QVariant> w) {
            QTest::newRow(name) << value << number << std::get<0>(w) << std::get<1>(w) << std::get<2>(w);
        };
        const std::tuple<QVariant, QVariant, QVariant> nothing{none, none, none};
        row("Null", QVariant(), none, nothing);
        // This Null carries a type, and a plain conversion would turn it into 0. It has to give
        // nothing.
        row("typed Null", QVariant(QMetaType::fromType<int>()), none, nothing);
        row("whole number", QVariant(7), 7.0, whole(7, true, true));
        row("half to even", QVariant(2.5), 2.5, whole(2, true, true));
        row("text with blanks", QVariant(" 3.5 "), 3.5, whole(4, true, true));
        row("text 12 with blanks", QVariant(" 12 "), 12.0, whole(12, true, true));
        row("text 2.5", QVariant("2.5"), 2.5, whole(2, true, true));
        row("text 3.5", QVariant("3.5"), 3.5, whole(4, true, true));
        row("text -2.5", QVariant("-2.5"), -2.5, whole(-2, true, true));
        row("digits 0", QVariant("0"), 0.0, whole(0, true, true));
        row("digits with leading zeros", QVariant("007"), 7.0, whole(7, true, true));
        row("digits past 16 bits", QVariant("32768"), 32768.0, whole(32768, true, false));
        // Both this and the next number lie below 2^53, so a double holds them exactly.
        row("15 digits", QVariant("999999999999999"), 999999999999999.0, whole(999999999999999, false, false));
        row("16 digits", QVariant("1000000000000000"), 1e15, whole(1000000000000000, false, false));
        row("digits then a letter", QVariant("12a"), none, nothing);
        row("text not a number", QVariant("3x"), none, nothing);
        row("text abc", QVariant("abc"), none, nothing);
        row("empty text", QVariant(""), none, nothing);
        row("blank text", QVariant("  "), none, nothing);
        // A group separator makes the text unreadable as a number; it is not skipped.
        row("group separator", QVariant("1,000"), none, nothing);
        // true is -1 and not 1, in the number and in each width.
        row("true", QVariant(true), -1.0, whole(-1, true, true));
        row("false", QVariant(false), 0.0, whole(0, true, true));
        row("infinity", QVariant(qInf()), none, nothing);
        // The words for infinity and NaN are refused as text, as are the values themselves.
        row("text inf", QVariant("inf"), none, nothing);
        row("text -inf", QVariant("-inf"), none, nothing);
        row("text nan", QVariant("nan"), none, nothing);
        row("NaN", QVariant(qQNaN()), none, nothing);
        // A valid number can still have no whole form: 1e300 is a finite double but far outside 64
        // bits.
        row("text 1e300", QVariant("1e300"), 1e300, nothing);
        row("1e300", QVariant(1e300), 1e300, nothing);
        // Too large for a double, so even the plain number is missing.
        row("text 1e400", QVariant("1e400"), none, nothing);
        row("largest 16-bit", QVariant("32767"), 32767.0, whole(32767, true, true));
        // Rounding comes before the range check: 32767.5 goes to the even 32768, which no longer
        // fits 16 bits.
        row("rounds past 16 bits", QVariant("32767.5"), 32767.5, whole(32768, true, false));
        row("smallest 16-bit", QVariant("-32768"), -32768.0, whole(-32768, true, true));
        row("below 16 bits", QVariant("-32769"), -32769.0, whole(-32769, true, false));
        row("largest 32-bit", QVariant("2147483647"), 2147483647.0, whole(2147483647, true, false));
        row("rounds past 32 bits", QVariant("2147483647.5"), 2147483647.5, whole(2147483648LL, false, false));
        row("above 32 bits", QVariant("2147483648"), 2147483648.0, whole(2147483648LL, false, false));
        row("smallest 32-bit", QVariant("-2147483648"), -2147483648.0, whole(-2147483648LL, true, false));
        // Here rounding brings the value into range: the even neighbour of -2147483648.5 is
        // -2147483648, the smallest 32-bit number.
        row("half below 32 bits to even", QVariant("-2147483648.5"), -2147483648.5,
            whole(-2147483648LL, true, false));
        row("below 32 bits", QVariant("-2147483649"), -2147483649.0, whole(-2147483649LL, false, false));
        // 2^63 is one above the largest qint64, while -2^63 in the next row is exactly the
        // smallest. A range check on doubles must treat the two ends differently.
        row("2^63", QVariant("9223372036854775808"), 9223372036854775808.0, nothing);
        row("-2^63", QVariant(-9223372036854775808.0), -9223372036854775808.0,
            whole(std::numeric_limits<qint64>::min(), false, false));
    }
    void wholeNumber()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, number);
        QFETCH(QVariant, whole64);
        QFETCH(QVariant, whole32);
        QFETCH(QVariant, whole16);
        const std::optional<double> n = ::fieldNumber(value);
        // Whether there is a number is checked first, since the optional may be read only if it
        // holds one.
        QCOMPARE(n.has_value(), number.isValid());
        if (n)
            QCOMPARE(*n, number.toDouble());
        const auto w64 = platform::wholeNumber<qint64>(value);
        QCOMPARE(w64.has_value(), whole64.isValid());
        if (w64)
            QCOMPARE(*w64, whole64.toLongLong());
        const auto w32 = platform::wholeNumber<qint32>(value);
        QCOMPARE(w32.has_value(), whole32.isValid());
        // Widened to 64 bits so that both sides of the comparison have the same type.
        if (w32)
            QCOMPARE(qint64(*w32), whole32.toLongLong());
        const auto w16 = platform::wholeNumber<qint16>(value);
        QCOMPARE(w16.has_value(), whole16.isValid());
        if (w16)
            QCOMPARE(qint64(*w16), whole16.toLongLong());
        // A text reads the same as the text value.
        if (value.typeId() == QMetaType::QString)
            QCOMPARE(platform::wholeNumber<qint32>(value.toString()), w32);
    }

    // ---- content HTML ----

    void prepareContentHTML_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keepBreaks");
        QTest::addColumn<QString>("expected");
        const QString pkg = QStringLiteral("/pkgs/NF110/");
        QTest::newRow("line breaks") << pkg << "line1\r\nline2" << false << "line1<BR>\nline2";
        QTest::newRow("keep breaks") << pkg << "line1\r\nline2" << true << "line1\r\nline2";
        // Text that already contains <p> or an upper-case <BR> is taken as formatted, and its line
        // breaks stay.
        QTest::newRow("has <p>") << pkg << "<p>a\r\nb" << false << "<p>a\r\nb";
        QTest::newRow("has <BR>") << pkg << "a<BR>\r\nb" << false << "a<BR>\r\nb";
        // The lower-case tag does not stop the conversion, so the line gets a second break.
        QTest::newRow("<br> does not count") << pkg << "a<br>\r\nb" << false << "a<br><BR>\nb";
        QTest::newRow("trimmed first") << pkg << "  x \r\n" << false << "x";
        QTest::newRow("picture") << pkg << "<img src='a.png'>" << false << "<img src='file:///pkgs/NF110/a.png'>";
        QTest::newRow("double-quoted picture stays") << pkg << "<img src=\"a.png\">" << false
                                                     << "<img src=\"a.png\">";
        QTest::newRow("package marker") << pkg << "%drillpackpath%x.png" << false << "file:///pkgs/NF110/x.png";
        // The program path has no final slash, so the text after the marker brings its own; the
        // package folder ends with one.
        QTest::newRow("program marker") << pkg << "%quizmillpath%/help" << false << "file:///opt/qm/help";
        QTest::newRow("already prepared")
            << pkg << "file:// %quizmillpath% <img src='a'><!lc>" << false
            << "file:// %quizmillpath% <img src='a'>\r\n";
        QTest::newRow("no package open") << "" << "<img src='a.png'>" << false << "<img src='file://a.png'>";
        // The folder is percent-encoded. A plain quote would end the src value early, and a #
        // would start a URL fragment.
        QTest::newRow("quote in folder escaped") << "/p/o'b #1/" << "<img src='a.png'>" << false
                                                 << "<img src='file:///p/o%27b%20%231/a.png'>";
    }
    void prepareContentHTML()
    {
        QFETCH(QString, package);
        QFETCH(QString, text);
        QFETCH(bool, keepBreaks);
        QFETCH(QString, expected);
        // The hook holds its own copy of the folder and builds new facts at each call, so it does
        // not depend on this function's local variables.
        hooks::packageFacts() = [package] {
            PackageFacts facts;
            facts.Drillpack_Path = package;
            return facts;
        };
        appPath() = QStringLiteral("/opt/qm");
        const QString once = ::prepareContentHTML(text, keepBreaks);
        QCOMPARE(once, expected);
        // A second pass must not add another prefix. Results ending in a line feed are left out,
        // because the trimming at the start of the second pass would remove it.
        if (once.contains(QLatin1String("file://")) && !once.endsWith(u'\n'))
            QCOMPARE(::prepareContentHTML(once, true), once); // never rewritten twice
    }

    void addResourceCredit_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("creditNumber");
        QTest::addColumn<QString>("appended");
        // Taken from today's date, because %year% in the credit is replaced by the current year.
        const QString year = QString::number(QDate::currentDate().year());
        QTest::newRow("no iref") << "plain text" << 0 << "";
        QTest::newRow("no source") << "x<iref id='r1'>" << 0 << "";
        // A credit of only three characters is too short to be shown.
        QTest::newRow("credit of three characters") << "x<iref source='r3'>" << 0 << "";
        QTest::newRow("unknown resource") << "x<iref source='zz'>" << 0 << "";
        // Credit 0 is read from element c and credit 1 from d. The blanks around the text in the
        // XML are trimmed.
        QTest::newRow("credit appended") << "x<IREF source='r1'>" << 0
                                         << "<div class=copyright0>Photo " + year + " Foo</div>";
        // The first iref decides alone. Its credit is too short, so nothing is appended even
        // though r1 has a usable one.
        QTest::newRow("only the first iref") << "<iref source='r3'><iref source='r1'>" << 0 << "";
        QTest::newRow("second credit") << "<iref source='r1'>" << 1 << "<div class=copyright1>Drawn by Bar</div>";
    }
    void addResourceCredit()
    {
        QFETCH(QString, html);
        QFETCH(int, creditNumber);
        QFETCH(QString, appended);
        const QString xml = QStringLiteral(
            "<Information><Resources>"
            "<resource ID='r1'><c>  Photo %year% Foo </c><d>Drawn by Bar</d></resource>"
            "<resource ID='r3'><c>abc</c></resource>"
            "</Resources></Information>");
        // Loads the resources into the shared document that addResourceCredit looks them up in, so
        // this has to come first. Empty text from loadXML means no error.
        QCOMPARE(gclsWhatsNewXML().loadXML(xml, false), QString());
        QCOMPARE(::addResourceCredit(html, qint16(creditNumber)), html + appended);
    }
};

// Defines main for this test, so it cannot be linked into one program with another test that does
// the same.
QTEST_APPLESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
