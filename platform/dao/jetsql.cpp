/*
 * Turns Jet SQL into text SQLite can run and supplies the scalar functions, Like matching and date
 * rules which that text relies on. translate cuts the query into tokens that cover every
 * character, copies most of them through and rewrites those whose meaning or spelling differs.
 * analyzeSelect walks the same kind of tokens to find the tables of a SELECT and whether its rows
 * map back to plain table rows. registerFunctions has to run on a connection before translated
 * text is prepared there, because translate emits names such as qm_left that SQLite does not know
 * by itself. The callbacks keep no state between calls, read arguments through argNumber, argDate
 * and argText, and exchange dates as "yyyy-MM-dd HH:mm:ss" text.
 */
#include "platform/dao/jetsql.h"

#include "platform/numbers.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace dao::jetsql {

namespace {

// ---------------------------------------------------------------- tokens

enum class Tok { Space, Word, Bracket, SQuote, DQuote, DateLit, Number, Param, Op };

// A slice of the source text. It holds offsets and no characters, so it means something only
// together with the very string it was cut from, and that string must not change while its tokens
// are in use.
struct Token {
    Tok kind;
    int start;
    int len;
};

// Letters are judged by Unicode, so a table name with accented or non-Latin letters is one word
// and needs no brackets. Digits and "$" may follow but not begin a word.
bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Tells a date between "#" signs from a stray "#": the range [from, to) may hold digits, the
// separators / - : . and blank, and the letters of AM and PM, with at least one digit. It checks
// characters only, so 99/99/99 passes here and is refused later by parseDateTime.
bool looksLikeDateLiteral(const QString &s, int from, int to)
{
    bool digit = false;
    for (int i = from; i < to; ++i) {
        const QChar c = s.at(i);
        if (c.isDigit())
            digit = true;
        else if (!(c == u'/' || c == u'-' || c == u':' || c == u'.' || c == u' ' || c == u'A' || c == u'a'
                   || c == u'P' || c == u'p' || c == u'M' || c == u'm'))
            return false;
    }
    return digit;
}

// Splits s into tokens without gaps or overlaps, blanks included, so joining their slices gives s
// back. Tokens are appended to out. It returns false with a message for an unclosed string or
// bracket; error may be null.
bool tokenize(const QString &s, QList<Token> &out, QString *error)
{
    const int n = int(s.size());
    int i = 0;
    auto fail = [&](const QString &what) {
        if (error)
            *error = what;
        return false;
    };
    while (i < n) {
        const QChar c = s.at(i);
        const int start = i;
        if (c.isSpace()) {
            while (i < n && s.at(i).isSpace())
                ++i;
            out.append({Tok::Space, start, i - start});
        } else if (c == u'\'' || c == u'"') {
            ++i;
            for (;;) {
                if (i >= n)
                    return fail(QStringLiteral("Syntax error in string in query expression '%1'.").arg(s.mid(start)));
                if (s.at(i) == c) {
                    // A doubled quote stands for one quote inside the string, so 'it''s' is a
                    // single token of seven characters. The doubling is left in the slice and is
                    // undone by unbracket for the double-quoted form.
                    if (i + 1 < n && s.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.append({c == u'\'' ? Tok::SQuote : Tok::DQuote, start, i - start});
        } else if (c == u'[') {
            // A bracketed name runs to the very next "]"; there is no escape for that character.
            // Blanks and keywords inside are part of the name.
            const int close = int(s.indexOf(u']', i + 1));
            if (close < 0)
                return fail(QStringLiteral("Invalid bracketing of name '%1'.").arg(s.mid(start)));
            i = close + 1;
            out.append({Tok::Bracket, start, i - start});
        } else if (c == u'#') {
            const int close = int(s.indexOf(u'#', i + 1));
            // The length limit and the character check keep two unrelated "#" signs far apart in
            // the text from swallowing everything between them. When they fail, "#" becomes a
            // one-character operator and scanning goes on right behind it.
            if (close > i + 1 && close - i < 40 && looksLikeDateLiteral(s, i + 1, close)) {
                i = close + 1;
                out.append({Tok::DateLit, start, i - start});
            } else {
                ++i;
                out.append({Tok::Op, start, 1});
            }
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            while (i < n && s.at(i).isDigit())
                ++i;
            if (i < n && s.at(i) == u'.') {
                ++i;
                while (i < n && s.at(i).isDigit())
                    ++i;
            }
            // The exponent joins the number only when a digit follows, after an optional sign. So
            // 2e5 is one token, while 2e is the number 2 followed by the word e.
            if (i + 1 < n && (s.at(i) == u'e' || s.at(i) == u'E')) {
                int j = i + 1;
                if (j < n && (s.at(j) == u'+' || s.at(j) == u'-'))
                    ++j;
                if (j < n && s.at(j).isDigit()) {
                    i = j;
                    while (i < n && s.at(i).isDigit())
                        ++i;
                }
            }
            out.append({Tok::Number, start, i - start});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s.at(i)))
                ++i;
            out.append({Tok::Word, start, i - start});
        } else if (c == u'?') {
            // Digits behind the mark belong to it, so SQLite's numbered form ?1 stays in one
            // piece.
            ++i;
            while (i < n && s.at(i).isDigit())
                ++i;
            out.append({Tok::Param, start, i - start});
        } else {
            // Two-character operators are tried first, so that <= is not cut into < and =. Any
            // other character becomes an operator of length 1, which means unknown characters do
            // not fail here but reach SQLite.
            static const char *const two[] = {"<>", "<=", ">=", "||", "!=", "==", "<<", ">>"};
            int len = 1;
            if (i + 1 < n) {
                for (const char *t : two) {
                    if (c == QLatin1Char(t[0]) && s.at(i + 1) == QLatin1Char(t[1])) {
                        len = 2;
                        break;
                    }
                }
            }
            i += len;
            out.append({Tok::Op, start, len});
        }
    }
    return true;
}

QStringView text(const QString &s, const Token &t) { return QStringView(s).mid(t.start, t.len); }

// Keyword test without regard to case. Only Word tokens qualify, so a column written [from] or a
// string 'from' is not mistaken for the keyword.
bool is(const QString &s, const Token &t, const char *word)
{
    return t.kind == Tok::Word && text(s, t).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isOp(const QString &s, const Token &t, const char *op)
{
    return t.kind == Tok::Op && text(s, t) == QLatin1String(op);
}

// Index of the next / previous token that is not blank, -1 when none.
int nextSig(const QList<Token> &toks, int i)
{
    // The index is advanced before the first look, so passing -1 finds the first significant token
    // of the list.
    for (++i; i < toks.size(); ++i)
        if (toks.at(i).kind != Tok::Space)
            return i;
    return -1;
}

int prevSig(const QList<Token> &toks, int i)
{
    for (--i; i >= 0; --i)
        if (toks.at(i).kind != Tok::Space)
            return i;
    return -1;
}

// The name or text inside a token: [Order Details] loses its brackets, and a double-quoted token
// loses its quotes and has "" reduced to ". Other kinds, single-quoted strings among them, come
// back as written.
QString unbracket(const QString &s, const Token &t)
{
    const QStringView v = text(s, t);
    if (t.kind == Tok::Bracket)
        return v.mid(1, v.size() - 2).toString();
    if (t.kind == Tok::DQuote)
        return v.mid(1, v.size() - 2).toString().replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return v.toString();
}

// ---------------------------------------------------------------- dates

const QDate kOleBase(1899, 12, 30);

// Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930. The number of digits typed
// decides, so a year typed as 0024 is taken as the year 24.
int expandYear(int y, int digits)
{
    if (digits > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

// Builds a time from matched digit groups; false when a part is out of range, with out then
// holding an invalid QTime unless the AM/PM check stopped first. An empty sec counts as 0.
bool applyTime(const QString &h, const QString &m, const QString &sec, const QString &ampm, QTime &out)
{
    int hour = h.toInt();
    const int minute = m.toInt();
    const int second = sec.isEmpty() ? 0 : sec.toInt();
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return false;
        const bool pm = ampm.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
        // On the 12-hour clock 12 stands for 0, hence the remainder before the shift: 12 AM gives
        // 0, 12 PM gives 12, and 3 PM gives 15.
        hour = (hour % 12) + (pm ? 12 : 0);
    }
    out = QTime(hour, minute, second);
    return out.isValid();
}

// ---------------------------------------------------------------- values

QString argText(sqlite3_value *v)
{
    // The text must be fetched before its length: sqlite3_value_text may convert the value to
    // UTF-8, and sqlite3_value_bytes then reports the size of that converted form.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because b is destroyed when
    // this function returns.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Returns whole results as integers, so Int(3.7) shows as 3 and not 3.0. The limit stays just
// below 2^53, about 9.007e15, up to which a double holds every whole number exactly; larger,
// fractional and non-finite values go out as doubles.
void resultNumber(sqlite3_context *ctx, double d)
{
    if (std::fabs(d) < 9.0e15 && d == std::floor(d))
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

// Messages in Jet's wording, handed to sqlite3_result_error with length -1, which means they are
// read up to the terminating zero.
const char kMismatch[] = "Data type mismatch in criteria expression.";
const char kBadCall[] = "Invalid procedure call or argument.";
const char kOverflow[] = "Overflow";

// A number written as text the way Jet's conversions accept it: blanks
// around, a sign, digits with a decimal point and an exponent, or &H / &O.
bool parseNumber(const QString &raw, double &out)
{
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return false;
    if (t.startsWith(u'&') && t.size() > 2) {
        const QChar base = t.at(1).toUpper();
        bool ok = false;
        // The base follows from the letter: &H1F gives 31 and &O17 gives 15. Any other letter is
        // parsed with base 0 but then refused by the next check, whatever the outcome.
        const qlonglong v = t.mid(2).toLongLong(&ok, base == u'H' ? 16 : base == u'O' ? 8 : 0);
        if (!ok || (base != u'H' && base != u'O'))
            return false;
        out = double(v);
        return true;
    }
    // This filter turns away spellings such as "inf" or "1,234" before numberOf sees them. At
    // least one digit is required, so "-" or "e" alone is no number.
    bool digit = false;
    for (QChar c : t) {
        if (c.isDigit())
            digit = true;
        else if (!(c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E'))
            return false;
    }
    if (!digit)
        return false;
    const std::optional<double> n = platform::numberOf(t);
    if (!n)
        return false;
    out = *n;
    return true;
}

// The numeric value of an argument; false for Null, blobs and texts that are no number.
bool argNumber(sqlite3_value *v, double &out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: out = double(sqlite3_value_int64(v)); return true;
    case SQLITE_FLOAT: out = sqlite3_value_double(v); return true;
    case SQLITE_TEXT: return parseNumber(argText(v), out);
    default: return false;
    }
}

// Reads an argument as a date: numbers are OLE day counts, text goes through parseDateTime. False
// for Null, blobs, day counts out of range and text that is no date, and callers turn that into a
// type mismatch.
bool argDate(sqlite3_value *v, QDateTime &out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: out = oleDate(sqlite3_value_double(v)); return out.isValid();
    case SQLITE_TEXT: out = parseDateTime(argText(v)); return out.isValid();
    default: return false;
    }
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

// Jet's conversion to a whole number: halves go to the even neighbour.
void convertWhole(sqlite3_context *ctx, sqlite3_value *v, qint64 lo, qint64 hi)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    double d = 0;
    if (!argNumber(v, d)) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return;
    }
    const std::optional<qint64> r = platform::wholeNumber(d, lo, hi);
    if (!r) {
        sqlite3_result_error(ctx, kOverflow, -1);
        return;
    }
    sqlite3_result_int64(ctx, *r);
}

// Number to text as CStr, Str and Format show it. Whole values below 1e15 are written without a
// point or exponent; the rest get up to 15 significant digits, which hides binary noise, so 0.1 +
// 0.2 reads "0.3".
QString numberText(double d)
{
    if (std::fabs(d) < 1e15 && d == std::floor(d))
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// ---------------------------------------------------------------- functions

void fnIIf(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double d = 0;
    const bool truth = sqlite3_value_type(argv[0]) != SQLITE_NULL && argNumber(argv[0], d) && d != 0;
    sqlite3_result_value(ctx, truth ? argv[1] : argv[2]);
}

void fnCInt(sqlite3_context *ctx, int, sqlite3_value **argv) { convertWhole(ctx, argv[0], -32768, 32767); }
void fnCLng(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    convertWhole(ctx, argv[0], std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

void fnCDbl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    double d = 0;
    if (!argNumber(argv[0], d))
        return sqlite3_result_error(ctx, kMismatch, -1);
    sqlite3_result_double(ctx, d);
}

// Integers are formatted from their 64-bit value and not through a double, which would lose digits
// above 2^53. Text and blobs pass through as text.
void fnCStr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER: return resultText(ctx, QString::number(sqlite3_value_int64(argv[0])));
    case SQLITE_FLOAT: return resultText(ctx, numberText(sqlite3_value_double(argv[0])));
    default: return resultText(ctx, argText(argv[0]));
    }
}

void fnCDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QDateTime dt;
    if (!argDate(argv[0], dt))
        return sqlite3_result_error(ctx, kMismatch, -1);
    resultText(ctx, dateTimeText(dt));
}

// Val reads the leading number of a text, skipping blanks anywhere; 0 when there is none.
void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    // Blanks are dropped before reading, so "12 34 Main" becomes "1234Main" and yields 1234.
    QString compact;
    for (QChar c : argText(argv[0]))
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            compact += c;
    if (compact.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)
        || compact.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = compact.at(1).toUpper() == u'H' ? 16 : 8;
        int end = 2;
        // Takes characters for as long as each is a digit of the chosen base: "&HFFz" stops at z
        // and gives 255. With no digit at all the slice is empty and the result is 0.
        while (end < compact.size()) {
            bool ok = false;
            QString(compact.at(end)).toInt(&ok, base);
            if (!ok)
                break;
            ++end;
        }
        return sqlite3_result_double(ctx, double(compact.mid(2, end - 2).toLongLong(nullptr, base)));
    }
    int i = 0;
    const int n = int(compact.size());
    if (i < n && (compact.at(i) == u'+' || compact.at(i) == u'-'))
        ++i;
    const int digitsStart = i;
    while (i < n && compact.at(i).isDigit())
        ++i;
    if (i < n && compact.at(i) == u'.') {
        ++i;
        while (i < n && compact.at(i).isDigit())
            ++i;
    }
    // Nothing but a sign and perhaps a lone point was read, so there is no number. ".5" passes,
    // because digits were consumed after the point.
    if (i == digitsStart || (i == digitsStart + 1 && compact.at(digitsStart) == u'.'))
        return sqlite3_result_double(ctx, 0.0);
    if (i < n && (compact.at(i) == u'e' || compact.at(i) == u'E' || compact.at(i) == u'd' || compact.at(i) == u'D')) {
        int j = i + 1;
        if (j < n && (compact.at(j) == u'+' || compact.at(j) == u'-'))
            ++j;
        if (j < n && compact.at(j).isDigit()) {
            while (j < n && compact.at(j).isDigit())
                ++j;
            compact[i] = u'e';
            i = j;
        }
    }
    sqlite3_result_double(ctx, compact.left(i).toDouble());
}

// A value that is not Null is passed on with its own type. For Null the second argument is used,
// or empty text when the call has one argument; SQLITE_STATIC suits there because a string literal
// outlives the query.
void fnNz(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, argv[1]);
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnIsNull(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // True is -1, matching how translate writes the word True, so a comparison such as IsNull(x) =
    // True holds.
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Counts UTF-16 units, the same unit in which Left, Mid and InStr measure, so their positions
    // fit together. A character outside the basic plane counts as 2.
    sqlite3_result_int64(ctx, argText(argv[0]).size());
}

// Reads a count or position that must be at least min. On false the error is already set on ctx,
// so the caller just returns. Null is no number and ends as a mismatch; callers that want Null
// handled differently test for it first.
bool countArg(sqlite3_context *ctx, sqlite3_value *v, qint64 &out, qint64 min)
{
    double d = 0;
    if (!argNumber(v, d)) {
        sqlite3_result_error(ctx, kMismatch, -1);
        return false;
    }
    const std::optional<qint64> n = platform::wholeNumber<qint64>(d);
    if (!n) {
        sqlite3_result_error(ctx, kOverflow, -1);
        return false;
    }
    if (*n < min) {
        sqlite3_result_error(ctx, kBadCall, -1);
        return false;
    }
    out = *n;
    return true;
}

void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    qint64 n = 0;
    // The count is capped before the conversion to qsizetype, which may be narrower than 64 bits.
    // A count beyond the length gives the whole text.
    if (countArg(ctx, argv[1], n, 0))
        resultText(ctx, argText(argv[0]).left(qsizetype(qMin<qint64>(n, std::numeric_limits<int>::max()))));
}

void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    qint64 n = 0;
    if (countArg(ctx, argv[1], n, 0))
        resultText(ctx, argText(argv[0]).right(qsizetype(qMin<qint64>(n, std::numeric_limits<int>::max()))));
}

// Positions start at 1: Mid("abcdef", 3, 2) becomes s.mid(2, 2) and gives "cd". A start of 0 is an
// invalid call, while a start past the end gives empty text.
void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    qint64 start = 0;
    if (!countArg(ctx, argv[1], start, 1))
        return;
    const QString s = argText(argv[0]);
    // The default length is the whole text, more than can be left after start, so a missing or
    // Null third argument means "up to the end".
    qint64 len = s.size();
    if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL && !countArg(ctx, argv[2], len, 0))
        return;
    if (start > s.size())
        return resultText(ctx, QString());
    resultText(ctx, s.mid(qsizetype(start - 1), qsizetype(qMin<qint64>(len, s.size()))));
}

void fnUCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toUpper());
}

void fnLCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

// InStr([start,] s1, s2 [, compare]): 1-based, 0 when absent; letter case is
// ignored unless compare is 0 (binary).
void fnInStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Index of the text to search. With three or four arguments the first one is the start
    // position and the texts move up by one; a call with compare therefore has to give start too.
    int a = 0;
    qint64 start = 1;
    if (argc >= 3) {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
            return sqlite3_result_error(ctx, kBadCall, -1);
        if (!countArg(ctx, argv[0], start, 1))
            return;
        a = 1;
    }
    if (sqlite3_value_type(argv[a]) == SQLITE_NULL || sqlite3_value_type(argv[a + 1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    if (argc == 4) {
        double mode = 1;
        if (argNumber(argv[3], mode) && mode == 0)
            cs = Qt::CaseSensitive;
    }
    const QString hay = argText(argv[a]);
    const QString needle = argText(argv[a + 1]);
    // This comes before the check for an empty needle, so searching an empty text gives 0 even
    // when the needle is empty as well.
    if (start > hay.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    if (needle.isEmpty()) {
        sqlite3_result_int64(ctx, start);
        return;
    }
    // The search begins at start but the result counts from the beginning of the text: InStr(3,
    // "banana", "a") finds index 3 and returns 4. A miss gives -1 + 1 = 0.
    sqlite3_result_int64(ctx, hay.indexOf(needle, qsizetype(start - 1), cs) + 1);
}

void fnSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 n = 0;
    // Capped at 1048576 blanks, so a huge count in a query cannot demand a huge block of memory.
    // Null is an error here, unlike in Left or Mid.
    if (countArg(ctx, argv[0], n, 0))
        resultText(ctx, QString(qsizetype(qMin<qint64>(n, 1 << 20)), u' '));
}

void fnStr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    double d = 0;
    if (!argNumber(argv[0], d))
        return sqlite3_result_error(ctx, kMismatch, -1);
    const QString t = numberText(d);
    // The leading blank holds the place of the sign: 5 gives " 5" and -5 gives "-5".
    resultText(ctx, d < 0 ? t : QLatin1Char(' ') + t);
}

void fnAsc(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString s = sqlite3_value_type(argv[0]) == SQLITE_NULL ? QString() : argText(argv[0]);
    if (s.isEmpty())
        return sqlite3_result_error(ctx, kBadCall, -1);
    // The code is that of the first UTF-16 unit, which is what Chr turns back into text for 0 to
    // 65535.
    sqlite3_result_int(ctx, s.at(0).unicode());
}

void fnChr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    qint64 n = 0;
    if (!countArg(ctx, argv[0], n, 0))
        return;
    if (n > 0xFFFF)
        return sqlite3_result_error(ctx, kBadCall, -1);
    resultText(ctx, QString(QChar(char16_t(n))));
}

void fnInt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    double d = 0;
    if (!argNumber(argv[0], d))
        return sqlite3_result_error(ctx, kMismatch, -1);
    // Rounds towards minus infinity, so Int(-3.7) is -4, where Fix gives -3.
    resultNumber(ctx, std::floor(d));
}

void fnFix(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    double d = 0;
    if (!argNumber(argv[0], d))
        return sqlite3_result_error(ctx, kMismatch, -1);
    resultNumber(ctx, std::trunc(d));
}

void fnSgn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    double d = 0;
    if (!argNumber(argv[0], d))
        return sqlite3_result_error(ctx, kMismatch, -1);
    sqlite3_result_int(ctx, d > 0 ? 1 : d < 0 ? -1 : 0);
}

// Round halves to the even neighbour, as Jet does.
void fnRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    double d = 0;
    if (!argNumber(argv[0], d))
        return sqlite3_result_error(ctx, kMismatch, -1);
    qint64 places = 0;
    if (argc > 1 && !countArg(ctx, argv[1], places, 0))
        return;
    // An integer has no decimals to round and is returned exactly, without a detour through a
    // double. The places argument has been checked by then, so a negative one is an error for
    // integers too.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    // Shifts the wanted decimals in front of the point, rounds and shifts back: Round(0.125, 2)
    // rounds 12.5 to 12 and returns 0.12. More than 15 places would exceed what a double can hold,
    // so the scale stops there.
    const double scale = std::pow(10.0, double(qMin<qint64>(places, 15)));
    sqlite3_result_double(ctx, platform::roundHalfEven(d * scale) / scale);
}

// Replaces SQLite's own two-argument like(). For "x LIKE y" SQLite calls like(y, x), so the
// pattern arrives first and the text second; swapping them would break every Like in a query.
void fnLike(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, likeMatch(argText(argv[0]), argText(argv[1])) ? 1 : 0);
}

void fnNow(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QDateTime now = QDateTime::currentDateTime();
    resultText(ctx, dateTimeText(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()))));
}

void fnDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, dateTimeText(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

// The current time on day zero, for example "1899-12-30 14:05:00", the same form parseDateTime
// gives to a time without a date.
void fnTime(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QTime t = QTime::currentTime();
    resultText(ctx, dateTimeText(QDateTime(kOleBase, QTime(t.hour(), t.minute(), t.second()))));
}

// One body for Year to Weekday; the number in kFunctions picks the part, so the cases here and the
// template arguments there must be changed together.
template <int Part>
void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QDateTime dt;
    if (!argDate(argv[0], dt))
        return sqlite3_result_error(ctx, kMismatch, -1);
    int v = 0;
    switch (Part) {
    case 0: v = dt.date().year(); break;
    case 1: v = dt.date().month(); break;
    case 2: v = dt.date().day(); break;
    case 3: v = dt.time().hour(); break;
    case 4: v = dt.time().minute(); break;
    case 5: v = dt.time().second(); break;
    // Qt numbers Monday 1 to Sunday 7. The remainder turns Sunday into 0 and adding 1 gives Sunday
    // 1, Monday 2, up to Saturday 7.
    default: v = dt.date().dayOfWeek() % 7 + 1; break; // Sunday 1
    }
    sqlite3_result_int(ctx, v);
}

QString intervalOf(sqlite3_value *v) { return argText(v).trimmed().toLower(); }

// DateAdd(interval, number, date). Fractions of the number are cut off, so 1.9 adds 1. Adding
// months or years that land on a missing day uses the last day of that month: 31 January plus one
// month is 28 or 29 February.
void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    QDateTime dt;
    double n = 0;
    if (!argDate(argv[2], dt) || !argNumber(argv[1], n))
        return sqlite3_result_error(ctx, kMismatch, -1);
    // Far more intervals than any date Jet knows can take.
    const std::optional<qint64> whole = platform::wholeNumber(std::trunc(n), -100000000, 100000000);
    if (!whole)
        return sqlite3_result_error(ctx, kBadCall, -1);
    // The bound of 100000000 also makes the casts below sound: the largest value passed as an int
    // is 3 * k, at most 300000000, which fits in 32 bits.
    const qint64 k = *whole;
    const QString iv = intervalOf(argv[0]);
    if (iv == QLatin1String("yyyy"))
        dt = dt.addYears(int(k));
    else if (iv == QLatin1String("q"))
        dt = dt.addMonths(int(3 * k));
    else if (iv == QLatin1String("m"))
        dt = dt.addMonths(int(k));
    else if (iv == QLatin1String("d") || iv == QLatin1String("y") || iv == QLatin1String("w"))
        dt = dt.addDays(k);
    else if (iv == QLatin1String("ww"))
        dt = dt.addDays(7 * k);
    else if (iv == QLatin1String("h"))
        dt = dt.addSecs(3600 * k);
    else if (iv == QLatin1String("n"))
        dt = dt.addSecs(60 * k);
    else if (iv == QLatin1String("s"))
        dt = dt.addSecs(k);
    else
        return sqlite3_result_error(ctx, kBadCall, -1);
    resultText(ctx, dateTimeText(dt));
}

// Whole seconds since midnight of day zero, negative for earlier dates. The time part always
// counts forward from the start of its own day.
qint64 absSeconds(const QDateTime &dt)
{
    return kOleBase.daysTo(dt.date()) * 86400 + dt.time().msecsSinceStartOfDay() / 1000;
}

// DateDiff counts the boundaries crossed between the two dates.
void fnDateDiff(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(3, argv))
        return sqlite3_result_null(ctx);
    Q_UNUSED(argc);
    QDateTime a, b;
    if (!argDate(argv[1], a) || !argDate(argv[2], b))
        return sqlite3_result_error(ctx, kMismatch, -1);
    const QString iv = intervalOf(argv[0]);
    const qint64 days = a.date().daysTo(b.date());
    // Division that rounds down for negative numbers too; y must be positive. Plain division
    // rounds towards zero, so -1 / 7 would be 0 and would put the last day before the base in the
    // same week as the days after it.
    auto floorDiv = [](qint64 x, qint64 y) { return x >= 0 ? x / y : -((-x + y - 1) / y); };
    // Most intervals number both dates on a running scale and subtract, so what counts is the
    // boundary and not the time elapsed: 10:59 to 11:01 is 1 hour, and 31 December to 1 January is
    // 1 year, 1 quarter and 1 month. "w" differs: it counts full spans of seven days, so 13 days
    // give 1. The result is negative when the second date is the earlier one.
    qint64 r = 0;
    if (iv == QLatin1String("yyyy"))
        r = b.date().year() - a.date().year();
    else if (iv == QLatin1String("q"))
        r = (b.date().year() * 4 + (b.date().month() - 1) / 3) - (a.date().year() * 4 + (a.date().month() - 1) / 3);
    else if (iv == QLatin1String("m"))
        r = (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month());
    else if (iv == QLatin1String("d") || iv == QLatin1String("y"))
        r = days;
    else if (iv == QLatin1String("w"))
        r = days / 7;
    else if (iv == QLatin1String("ww")) // Sundays crossed; 31 Dec 1899 was a Sunday
        r = floorDiv(kOleBase.daysTo(b.date()) - 1, 7) - floorDiv(kOleBase.daysTo(a.date()) - 1, 7);
    else if (iv == QLatin1String("h"))
        r = floorDiv(absSeconds(b), 3600) - floorDiv(absSeconds(a), 3600);
    else if (iv == QLatin1String("n"))
        r = floorDiv(absSeconds(b), 60) - floorDiv(absSeconds(a), 60);
    else if (iv == QLatin1String("s"))
        r = absSeconds(b) - absSeconds(a);
    else
        return sqlite3_result_error(ctx, kBadCall, -1);
    sqlite3_result_int64(ctx, r);
}

// ---- Format

// Number patterns made of 0 # , . and %; halves round away from zero.
QString formatNumber(double d, const QString &fmt)
{
    // Finds the span from the first to the last pattern character. Text before it becomes the
    // prefix and text after it the suffix, both copied as they are; a pattern without such
    // characters is returned unchanged.
    int first = -1, last = -1;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        if (c == u'0' || c == u'#' || c == u',' || c == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return fmt;
    const QString prefix = fmt.left(first);
    const QString suffix = fmt.mid(last + 1);
    const QString body = fmt.mid(first, last - first + 1);
    // The percent sign itself stays in the prefix or suffix as plain text; here it only scales the
    // value. With "0.00%" 0.256 becomes 25.6 and prints as "25.60%".
    if (fmt.contains(u'%'))
        d *= 100;
    const int dot = int(body.indexOf(u'.'));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
    const bool thousands = intPart.contains(u',');
    // A 0 demands a digit and a # allows one: zeros set the least number of digits on either side
    // of the point, and zeros plus # signs behind it set the most decimals.
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));
    const double scale = std::pow(10.0, maxFrac);
    // Works on the absolute value, so that rounding is symmetric and the digits carry no sign; the
    // minus is put in front at the end.
    double r = std::round(std::fabs(d) * scale) / scale; // std::round: halves away from zero
    QString digits = QString::number(r, 'f', maxFrac);
    QString ip = digits.section(u'.', 0, 0);
    QString fp = maxFrac > 0 ? digits.section(u'.', 1, 1) : QString();
    // Drops trailing zeros that only a # asked for: 1.5 under "0.0##" is first printed as "1.500"
    // and ends as "1.5".
    while (fp.size() > minFrac && fp.endsWith(u'0'))
        fp.chop(1);
    // Without a 0 in front of the point a lone zero is left out, so 0.5 under "#.00" gives ".50".
    if (ip == QLatin1String("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(u'0');
    if (thousands) {
        // Goes from right to left, so an inserted comma does not shift the places still to come:
        // "1234567" first becomes "1234,567" and then "1,234,567". This follows the zero padding,
        // so padded digits are grouped too.
        for (int i = int(ip.size()) - 3; i > 0; i -= 3)
            ip.insert(i, u',');
    }
    QString out = ip;
    if (dot >= 0 && (!fp.isEmpty() || minFrac > 0))
        out += u'.' + fp;
    else if (dot >= 0 && maxFrac == 0)
        out += u'.';
    // r is the rounded value, so a small negative that rounds to zero shows no sign: -0.001 under
    // "0.00" gives "0.00". The minus goes before the prefix, as in "-$5.00".
    const bool negative = d < 0 && r != 0;
    return (negative ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

// Walks the pattern in runs of one repeated letter, and the length of the run picks the form: for
// 5 March 2024 "dd-mmm-yy" gives "05-Mar-24". Names come from the tables below, so the output does
// not depend on the system's language. dt must be valid, since its month and weekday index those
// tables.
QString formatDate(const QDateTime &dt, const QString &fmt)
{
    static const char *const months[] = {"January", "February", "March", "April", "May", "June", "July",
                                         "August", "September", "October", "November", "December"};
    static const char *const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool afterHour = false;
    int i = 0;
    const int n = int(fmt.size());
    // Length of the run of c that starts at i, ignoring case. c must already be lower case.
    auto run = [&](QChar c) {
        int j = i;
        while (j < n && fmt.at(j).toLower() == c)
            ++j;
        return j - i;
    };
    // Looked up over the whole pattern beforehand, because the hour is usually written before the
    // AM/PM mark that switches it to the 12-hour clock.
    const bool twelve = fmt.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    while (i < n) {
        const QChar c = fmt.at(i).toLower();
        // Tested before the single letters, or the M in the mark would be read as a pattern letter
        // of its own. The case of its first letter decides between "AM" and "am".
        if (fmt.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool upper = fmt.at(i).isUpper();
            out += t.hour() < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
            continue;
        }
        const int k = run(c);
        if (c == u'y') {
            out += k >= 3 ? QString::number(d.year()) : QString::number(d.year() % 100).rightJustified(2, u'0');
        } else if (c == u'm' && !afterHour) {
            if (k >= 4)
                out += QLatin1String(months[d.month() - 1]);
            else if (k == 3)
                out += QLatin1String(months[d.month() - 1]).left(3);
            else
                out += QString::number(d.month()).rightJustified(k, u'0');
        } else if (c == u'd') {
            // Qt's Sunday is 7, and the remainder maps it to entry 0 of the table.
            const char *name = days[d.dayOfWeek() % 7];
            if (k >= 4)
                out += QLatin1String(name);
            else if (k == 3)
                out += QLatin1String(name).left(3);
            else
                out += QString::number(d.day()).rightJustified(k, u'0');
        } else if (c == u'h') {
            int h = t.hour();
            if (twelve) {
                // On the 12-hour clock both midnight and noon show as 12: 0 and 12 leave 0 and are
                // replaced, while 15 becomes 3.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += QString::number(h).rightJustified(qMin(k, 2), u'0');
            afterHour = true;
            i += k;
            continue;
        } else if (c == u'n' || (c == u'm' && afterHour)) {
            out += QString::number(t.minute()).rightJustified(qMin(k, 2), u'0');
        } else if (c == u's') {
            out += QString::number(t.second()).rightJustified(qMin(k, 2), u'0');
        } else {
            // Anything that is no pattern letter is copied in its original case, separators
            // included.
            out += fmt.mid(i, k);
        }
        afterHour = false;
        i += k;
    }
    return out;
}

// Chooses the kind of formatting by trial: number formats first, then dates, and at last the
// value's own text. A format that does not suit the value therefore gives text back and not an
// error.
void fnFormat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString fmt = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? argText(argv[1]) : QString();
    // Trimmed and lower-cased for comparing with the named formats only; a custom pattern is used
    // exactly as written.
    const QString key = fmt.trimmed().toLower();
    double num = 0;
    const bool isNum = argNumber(argv[0], num);
    if (fmt.isEmpty() || key == QLatin1String("general number")) {
        // Without a format a numeric text is returned as it stands, so "007" keeps its zeros; only
        // real numbers go through numberText.
        if (isNum && type != SQLITE_TEXT)
            return resultText(ctx, numberText(num));
        return resultText(ctx, argText(argv[0]));
    }
    if (isNum) {
        if (key == QLatin1String("fixed"))
            return resultText(ctx, formatNumber(num, QStringLiteral("0.00")));
        if (key == QLatin1String("standard"))
            return resultText(ctx, formatNumber(num, QStringLiteral("#,##0.00")));
        if (key == QLatin1String("percent"))
            return resultText(ctx, formatNumber(num, QStringLiteral("0.00%")));
        if (key == QLatin1String("yes/no"))
            return resultText(ctx, num != 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
        if (key == QLatin1String("true/false"))
            return resultText(ctx, num != 0 ? QStringLiteral("True") : QStringLiteral("False"));
        if (key == QLatin1String("on/off"))
            return resultText(ctx, num != 0 ? QStringLiteral("On") : QStringLiteral("Off"));
        // A number pattern holds at least one 0 or # and no ASCII letters. A number with a pattern
        // such as "yyyy" fails this test and is treated as an OLE date below: 45000 then gives
        // "2023".
        static const QRegularExpression numeric(QStringLiteral("^[^A-Za-z]*[0#][^A-Za-z]*$"));
        if (numeric.match(fmt).hasMatch())
            return resultText(ctx, formatNumber(num, fmt));
    }
    QDateTime dt;
    if (argDate(argv[0], dt)) {
        if (key == QLatin1String("general date"))
            return resultText(ctx, dateTimeText(dt));
        if (key == QLatin1String("short date"))
            return resultText(ctx, formatDate(dt, QStringLiteral("yyyy-mm-dd")));
        if (key == QLatin1String("medium date"))
            return resultText(ctx, formatDate(dt, QStringLiteral("dd-mmm-yy")));
        if (key == QLatin1String("long date"))
            return resultText(ctx, formatDate(dt, QStringLiteral("dddd, mmmm d, yyyy")));
        if (key == QLatin1String("short time"))
            return resultText(ctx, formatDate(dt, QStringLiteral("hh:nn")));
        if (key == QLatin1String("medium time"))
            return resultText(ctx, formatDate(dt, QStringLiteral("hh:nn AM/PM")));
        if (key == QLatin1String("long time"))
            return resultText(ctx, formatDate(dt, QStringLiteral("hh:nn:ss")));
        return resultText(ctx, formatDate(dt, fmt));
    }
    resultText(ctx, argText(argv[0]));
}

// One row for registerFunctions. args is the exact number of arguments, and deterministic tells
// SQLite that equal arguments give equal results, so that it may compute a constant call once.
struct FunctionDef {
    const char *name;
    int args;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
    bool deterministic;
};

// SQLite picks a function by name and argument count, so optional arguments need one row per
// count. The names with qm_ must match those translate writes. Now, Date and Time read the clock
// and must stay marked as not deterministic. Some rows, such as like, round and instr, take the
// place of SQLite's own functions for that count.
const FunctionDef kFunctions[] = {
    {"iif", 3, fnIIf, true},         {"cint", 1, fnCInt, true},       {"clng", 1, fnCLng, true},
    {"cdbl", 1, fnCDbl, true},       {"csng", 1, fnCDbl, true},       {"cstr", 1, fnCStr, true},
    {"cdate", 1, fnCDate, true},     {"val", 1, fnVal, true},         {"nz", 1, fnNz, true},
    {"nz", 2, fnNz, true},           {"qm_isnull", 1, fnIsNull, true},   {"len", 1, fnLen, true},
    {"qm_left", 2, fnLeft, true},    {"qm_right", 2, fnRight, true},     {"mid", 2, fnMid, true},
    {"mid", 3, fnMid, true},         {"ucase", 1, fnUCase, true},     {"lcase", 1, fnLCase, true},
    {"instr", 2, fnInStr, true},     {"instr", 3, fnInStr, true},     {"instr", 4, fnInStr, true},
    {"space", 1, fnSpace, true},     {"str", 1, fnStr, true},         {"qm_asc", 1, fnAsc, true},
    {"chr", 1, fnChr, true},         {"int", 1, fnInt, true},         {"fix", 1, fnFix, true},
    {"sgn", 1, fnSgn, true},         {"round", 1, fnRound, true},     {"round", 2, fnRound, true},
    {"like", 2, fnLike, true},       {"now", 0, fnNow, false},        {"date", 0, fnDate, false},
    {"time", 0, fnTime, false},      {"year", 1, fnDatePart<0>, true}, {"month", 1, fnDatePart<1>, true},
    {"day", 1, fnDatePart<2>, true}, {"hour", 1, fnDatePart<3>, true}, {"minute", 1, fnDatePart<4>, true},
    {"second", 1, fnDatePart<5>, true}, {"weekday", 1, fnDatePart<6>, true},
    {"dateadd", 3, fnDateAdd, true}, {"datediff", 3, fnDateDiff, true}, {"format", 1, fnFormat, true},
    {"format", 2, fnFormat, true},
};

bool likeAt(const QString &p, int pi, const QString &t, int ti);

// One pattern element at p[pi] against the character c; sets the element's length.
bool likeOne(const QString &p, int pi, QChar c, int &len)
{
    const QChar pc = p.at(pi);
    len = 1;
    if (pc == u'?')
        return true;
    if (pc == u'#')
        return c.isDigit();
    if (pc == u'[') {
        // "[" opens a set that ends at the next "]", so special characters can be matched
        // literally inside it: "[*]" matches a star.
        const int close = int(p.indexOf(u']', pi + 1));
        if (close < 0) // an unclosed bracket stands for itself
            return c == pc;
        len = close - pi + 1;
        QStringView set = QStringView(p).mid(pi + 1, close - pi - 1);
        bool negate = false;
        // "!" negates only if something follows it, so "[!]" matches an exclamation mark while
        // "[!0-9]" matches x but not 5.
        if (set.startsWith(u'!') && set.size() > 1) {
            negate = true;
            set = set.mid(1);
        }
        const QChar fc = c.toCaseFolded();
        bool hit = false;
        for (int i = 0; i < set.size() && !hit; ++i) {
            // A range needs a character on both sides of the hyphen; at either end of the set the
            // hyphen stands for itself, as in "[a-]".
            if (i + 2 < set.size() && set.at(i + 1) == u'-') {
                const QChar lo = set.at(i).toCaseFolded();
                const QChar hi = set.at(i + 2).toCaseFolded();
                // Ranges are tried both with case folded and as written. Folding makes "[A-F]"
                // accept c, and the plain comparison keeps a range working whose ends lie around
                // the letters and would change order when folded.
                hit = (fc >= lo && fc <= hi) || (c >= set.at(i) && c <= set.at(i + 2));
                i += 2;
            } else {
                hit = set.at(i).toCaseFolded() == fc;
            }
        }
        return hit != negate;
    }
    return pc.toCaseFolded() == c.toCaseFolded();
}

// Matches the rest of t from ti against the rest of p from pi; both must be used up, except that
// stars at the end of p may match nothing.
bool likeAt(const QString &p, int pi, const QString &t, int ti)
{
    const int pn = int(p.size());
    const int tn = int(t.size());
    // Iterative with one back-tracking point per star, enough for Like.
    int starP = -1, starT = -1;
    while (ti < tn) {
        int len = 1;
        if (pi < pn && p.at(pi) == u'*') {
            while (pi < pn && p.at(pi) == u'*')
                ++pi;
            if (pi == pn)
                return true;
            // Remembers the element behind the star and the text position where it is first tried.
            // The star begins by matching nothing; a later star replaces this point, since trying
            // longer matches for an earlier one could not help.
            starP = pi;
            starT = ti;
            continue;
        }
        if (pi < pn && likeOne(p, pi, t.at(ti), len)) {
            pi += len;
            ++ti;
            continue;
        }
        if (starP < 0)
            return false;
        // On a mismatch the last star takes one more character and matching resumes behind it.
        // With "a*bc" on "abbc", c fails against the second b, starT moves from 1 to 2, and "bc"
        // then matches the end. Each retry moves starT forward, so the loop ends.
        pi = starP;
        ti = ++starT;
    }
    while (pi < pn && p.at(pi) == u'*')
        ++pi;
    return pi == pn;
}

// Words that end a FROM clause. They also cannot be an alias, so "FROM t WHERE" is not read as
// table t with the alias where.
const QSet<QString> &fromEndWords()
{
    static const QSet<QString> s = {QStringLiteral("where"), QStringLiteral("group"), QStringLiteral("having"),
                                    QStringLiteral("order"), QStringLiteral("limit"), QStringLiteral("union"),
                                    QStringLiteral("intersect"), QStringLiteral("except")};
    return s;
}

// Words that may stand next to a table name without being a name or alias themselves. Without them
// "a INNER JOIN b" would give a the alias INNER.
const QSet<QString> &joinWords()
{
    static const QSet<QString> s = {QStringLiteral("on"),    QStringLiteral("inner"),   QStringLiteral("left"),
                                    QStringLiteral("right"), QStringLiteral("outer"),   QStringLiteral("join"),
                                    QStringLiteral("cross"), QStringLiteral("natural"), QStringLiteral("full"),
                                    QStringLiteral("using"), QStringLiteral("as")};
    return s;
}

// A call of one of these merges many rows into one, so no result row belongs to a single table
// row. The caller checks for a following "(", so a column called total does no harm.
const QSet<QString> &aggregateWords()
{
    static const QSet<QString> s = {QStringLiteral("count"), QStringLiteral("sum"),   QStringLiteral("avg"),
                                    QStringLiteral("min"),   QStringLiteral("max"),   QStringLiteral("first"),
                                    QStringLiteral("last"),  QStringLiteral("stdev"), QStringLiteral("stdevp"),
                                    QStringLiteral("var"),   QStringLiteral("varp"),  QStringLiteral("total"),
                                    QStringLiteral("group_concat")};
    return s;
}

} // namespace

// ---------------------------------------------------------------- public

QString dateTimeText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The day count is split so that the fraction runs forward even for negative values: 1.5 is
// 1899-12-31 12:00 and -1.25 is 1899-12-29 06:00. Invalid for non-finite input and beyond 3000000
// days, a limit past the year 9999 that also keeps the casts in range.
QDateTime oleDate(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return QDateTime();
    const double whole = std::trunc(days);
    const double frac = std::fabs(days - whole);
    const qint64 secs = qint64(std::llround(frac * 86400.0));
    // The seconds are added to midnight and not put into a QTime, because rounding can reach
    // 86400, a full day; addSecs then carries over to the next date.
    return QDateTime(kOleBase.addDays(qint64(whole)), QTime(0, 0)).addSecs(secs);
}

// Accepts three forms in this order: year first with hyphens, fields split by / . or -, and a time
// alone. The whole trimmed text must match, and an invalid QDateTime is returned for anything
// else, including days that do not exist, such as 2/30/2024.
QDateTime parseDateTime(const QString &raw)
{
    const QString s = raw.trimmed();
    if (s.isEmpty())
        return QDateTime();
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$)"));
    static const QRegularExpression us(QStringLiteral(
        R"(^(\d{1,4})[/.-](\d{1,2})[/.-](\d{1,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?$)"));
    QRegularExpressionMatch m = iso.match(s);
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        QTime t(0, 0);
        // No hour group means a date alone, which is midnight. Fractions of a second are matched
        // by the pattern but dropped.
        if (!m.captured(4).isEmpty() && !applyTime(m.captured(4), m.captured(5), m.captured(6), QString(), t))
            return QDateTime();
        return d.isValid() ? QDateTime(d, t) : QDateTime();
    }
    m = us.match(s);
    if (m.hasMatch()) {
        QDate d;
        // Four digits in front mean year, month, day. Otherwise the order is month, day, year
        // whatever the separator, so 3/5/24 is 5 March 2024.
        if (m.captured(1).size() == 4) {
            d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        } else {
            d = QDate(expandYear(m.captured(3).toInt(), int(m.captured(3).size())), m.captured(1).toInt(),
                      m.captured(2).toInt());
        }
        QTime t(0, 0);
        if (!m.captured(4).isEmpty() && !applyTime(m.captured(4), m.captured(5), m.captured(6), m.captured(7), t))
            return QDateTime();
        return d.isValid() ? QDateTime(d, t) : QDateTime();
    }
    m = timeOnly.match(s);
    if (m.hasMatch()) {
        QTime t;
        if (!applyTime(m.captured(1), m.captured(2), m.captured(3), m.captured(4), t))
            return QDateTime();
        return QDateTime(kOleBase, t);
    }
    return QDateTime();
}

// Makes a name usable inside SQL text whatever it contains; an inner double quote has to be
// doubled or it would end the name early.
QString quoteIdentifier(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

bool likeMatch(const QString &pattern, const QString &text) { return likeAt(pattern, 0, text, 0); }

// Decides whether a text is just a table name, returned without brackets; an empty result means it
// is not and should be taken as SQL. Blanks or punctuation outside brackets rule a name out.
QString bareTableName(const QString &raw)
{
    const QString t = raw.trimmed();
    // The first "]" must be the last character, so [Order Details] is accepted while [a].[b] is
    // not.
    if (t.size() > 2 && t.startsWith(u'[') && t.endsWith(u']') && t.indexOf(u']') == t.size() - 1)
        return t.mid(1, t.size() - 2);
    if (t.isEmpty() || !isWordStart(t.at(0)))
        return QString();
    for (QChar c : t)
        if (!isWordChar(c))
            return QString();
    // These words alone would look like names but begin a statement; a table that bears such a
    // name has to be given in brackets.
    static const QSet<QString> verbs = {QStringLiteral("select"), QStringLiteral("insert"), QStringLiteral("update"),
                                        QStringLiteral("delete"), QStringLiteral("with"),   QStringLiteral("pragma")};
    return verbs.contains(t.toLower()) ? QString() : t;
}

// Returns the SQLite text, or an empty string with a description in error when the text cannot be
// tokenized, a date is wrong or TOP uses PERCENT. Tokens without a rule are copied with their
// blanks, so parameters keep their order.
QString translate(const QString &s, QString *error)
{
    QList<Token> toks;
    if (!tokenize(s, toks, error))
        return QString();
    QString out;
    out.reserve(s.size() + 16);
    struct Pending {
        int depth;
        QString limit;
    };
    // Row limits waiting for the end of their SELECT. Jet writes TOP n at the front and SQLite
    // wants LIMIT at the back, so each is kept with the parenthesis depth it was found at: SELECT
    // TOP 5 a FROM t ORDER BY a becomes SELECT a FROM t ORDER BY a LIMIT 5.
    QList<Pending> pending;
    int depth = 0;
    auto flushLimits = [&](int atDepth) {
        while (!pending.isEmpty() && pending.last().depth == atDepth) {
            int end = int(out.size());
            if (atDepth == 0) {
                // At the outer level the limit has to go in front of trailing blanks and
                // semicolons, since text behind a semicolon would be a new statement.
                while (end > 0 && (out.at(end - 1).isSpace() || out.at(end - 1) == u';'))
                    --end;
            }
            out.insert(end, QStringLiteral(" LIMIT ") + pending.takeLast().limit);
        }
    };
    for (int i = 0; i < toks.size(); ++i) {
        const Token &t = toks.at(i);
        const QStringView v = text(s, t);
        switch (t.kind) {
        case Tok::DQuote: {
            // Jet takes double quotes as a string, SQLite first as a name, so the literal is
            // rebuilt in single quotes with inner ones doubled: "it's" becomes 'it''s'.
            QString inner = unbracket(s, t);
            inner.replace(u'\'', QStringLiteral("''"));
            out += u'\'' + inner + u'\'';
            break;
        }
        case Tok::DateLit: {
            const QDateTime dt = parseDateTime(v.mid(1, v.size() - 2).toString());
            if (!dt.isValid()) {
                if (error)
                    *error = QStringLiteral("Syntax error in date in query expression '%1'.").arg(v.toString());
                return QString();
            }
            out += u'\'' + dateTimeText(dt) + u'\'';
            break;
        }
        case Tok::Op:
            if (v == u'(') {
                ++depth;
                out += v;
            } else if (v == u')') {
                // Must run before depth is lowered and before ")" is written, so that the LIMIT of
                // a subquery lands inside its own parentheses.
                flushLimits(depth);
                if (depth > 0)
                    --depth;
                out += v;
            } else if (v == u'&') {
                // In SQLite a single & is a bitwise operator; joining text is written ||.
                out += QLatin1String("||");
            } else {
                out += v;
            }
            break;
        case Tok::Word: {
            const int p = prevSig(toks, i);
            const int nx = nextSig(toks, i);
            // Context decides what a word means. After a dot it is a column, so t.true is left
            // alone; before "(" it is a call, which tells Left(x, 2) from LEFT JOIN and Asc(x)
            // from ORDER BY x ASC.
            const bool qualified = p >= 0 && isOp(s, toks.at(p), ".");
            const bool call = nx >= 0 && isOp(s, toks.at(nx), "(");
            if (!qualified && !call && is(s, t, "true")) {
                out += QLatin1String("-1");
            } else if (!qualified && !call && is(s, t, "false")) {
                out += QLatin1String("0");
            } else if (!qualified && !call && is(s, t, "mod")) {
                out += u'%';
            } else if (!qualified && call && (is(s, t, "left") || is(s, t, "right") || is(s, t, "isnull")
                                              || is(s, t, "asc"))) {
                // Words SQLite keeps for itself; the functions go by another name.
                out += QLatin1String("qm_") + v.toString().toLower();
            } else if (!qualified && is(s, t, "distinctrow")) {
                // Rows of one table are distinct already; dropping it keeps the rows updatable.
                if (nx >= 0 && toks.at(i + 1).kind == Tok::Space)
                    ++i;
            } else if (!qualified && is(s, t, "top") && p >= 0
                       && (is(s, toks.at(p), "select") || is(s, toks.at(p), "distinct")
                           || is(s, toks.at(p), "distinctrow") || is(s, toks.at(p), "all"))
                       && nx >= 0 && toks.at(nx).kind == Tok::Number) {
                const int after = nextSig(toks, nx);
                if (after >= 0 && is(s, toks.at(after), "percent")) {
                    if (error)
                        *error = QStringLiteral("TOP n PERCENT is not supported.");
                    return QString();
                }
                // The number is taken out of the output here, and i jumps behind it and one run of
                // blanks, so "SELECT TOP 5 a" leaves "SELECT a".
                pending.append({depth, text(s, toks.at(nx)).toString()});
                i = nx;
                if (i + 1 < toks.size() && toks.at(i + 1).kind == Tok::Space)
                    ++i;
            } else if (is(s, t, "delete") && nx >= 0) {
                out += v;
                // DELETE * FROM t and DELETE t.* FROM t mean DELETE FROM t.
                int k = nx;
                if (isOp(s, toks.at(k), "*")) {
                    k = nextSig(toks, k);
                } else if ((toks.at(k).kind == Tok::Word || toks.at(k).kind == Tok::Bracket)) {
                    const int dot = nextSig(toks, k);
                    const int star = dot >= 0 ? nextSig(toks, dot) : -1;
                    if (dot >= 0 && star >= 0 && isOp(s, toks.at(dot), ".") && isOp(s, toks.at(star), "*"))
                        k = nextSig(toks, star);
                }
                // k differs from nx only if a "*" or "t.*" was stepped over. The blank replaces
                // the skipped ones, and i stops one short because the loop's own increment then
                // lands on FROM.
                if (k != nx && k >= 0 && is(s, toks.at(k), "from")) {
                    out += u' ';
                    i = k - 1;
                }
            } else {
                out += v;
            }
            break;
        }
        default:
            out += v;
            break;
        }
    }
    flushLimits(depth);
    // Limits are left over here only when parentheses do not balance. Each pass removes at least
    // the last entry, so the loop ends, and SQLite gets to report the syntax error.
    while (!pending.isEmpty())
        flushLimits(pending.last().depth);
    return out;
}

// Describes a SELECT for code that wants to edit its rows: the tables with their aliases, where
// FROM starts, and whether each result row stands for plain table rows. Text that cannot be
// tokenized or does not begin with SELECT returns the shape as constructed.
SelectShape analyzeSelect(const QString &s)
{
    SelectShape shape;
    QList<Token> toks;
    if (!tokenize(s, toks, nullptr))
        return shape;
    int i = nextSig(toks, -1);
    if (i < 0 || !is(s, toks.at(i), "select"))
        return shape;
    shape.isSelect = true;
    bool ok = true;
    const int first = nextSig(toks, i);
    // DISTINCT may merge several table rows into one. DISTINCTROW is another word and does not
    // count here.
    if (first >= 0 && is(s, toks.at(first), "distinct"))
        ok = false;
    // The select list, up to the top-level FROM.
    int depth = 0;
    int fromIdx = -1;
    // Only a FROM outside parentheses ends the list; one inside a subquery or a function call
    // belongs to that inner text.
    for (int k = first; k >= 0 && k < toks.size(); k = nextSig(toks, k)) {
        const Token &t = toks.at(k);
        if (isOp(s, t, "("))
            ++depth;
        else if (isOp(s, t, ")"))
            --depth;
        else if (t.kind == Tok::Word) {
            if (depth == 0 && is(s, t, "from")) {
                fromIdx = k;
                break;
            }
            const int nx = nextSig(toks, k);
            if (nx >= 0 && isOp(s, toks.at(nx), "(") && aggregateWords().contains(text(s, t).toString().toLower()))
                ok = false;
            if (is(s, t, "select"))
                ok = false; // a scalar subquery in the list
        }
    }
    if (fromIdx < 0)
        return shape;
    // An offset into s, not a token index, so the caller can cut the text in front of FROM.
    shape.fromPos = toks.at(fromIdx).start;
    // The FROM clause: tables after FROM, JOIN, "," and "(".
    depth = 0;
    bool expectTable = true;
    // Stays at the token count when no ending word is found, and the last loop then has nothing to
    // look at.
    int end = int(toks.size());
    for (int k = nextSig(toks, fromIdx); k >= 0; k = nextSig(toks, k)) {
        const Token &t = toks.at(k);
        const QString lower = text(s, t).toString().toLower();
        if (depth == 0 && t.kind == Tok::Word && fromEndWords().contains(lower)) {
            end = k;
            break;
        }
        if (isOp(s, t, "(")) {
            ++depth;
            const int nx = nextSig(toks, k);
            // A subquery used as a table has no rows of its own to write to.
            if (nx >= 0 && is(s, toks.at(nx), "select"))
                ok = false;
            expectTable = true;
            continue;
        }
        if (isOp(s, t, ")")) {
            --depth;
            expectTable = false;
            continue;
        }
        if (isOp(s, t, ",") || is(s, t, "join")) {
            expectTable = true;
            continue;
        }
        if (isOp(s, t, ";"))
            break;
        // A name counts as a table only where one is due, so the words of a plain ON condition are
        // passed over until the next JOIN or comma.
        if (expectTable && (t.kind == Tok::Word || t.kind == Tok::Bracket)
            && !(t.kind == Tok::Word && joinWords().contains(lower))) {
            TableRef ref;
            ref.table = unbracket(s, t);
            int nx = nextSig(toks, k);
            if (nx >= 0 && isOp(s, toks.at(nx), ".")) {
                ok = false; // schema-qualified: not ours
            }
            // AS is optional. "Customers AS c" and "Customers c" both give the alias c, and moving
            // k onto it keeps it from being read again.
            if (nx >= 0 && is(s, toks.at(nx), "as"))
                nx = nextSig(toks, nx);
            if (nx >= 0 && (toks.at(nx).kind == Tok::Bracket
                            || (toks.at(nx).kind == Tok::Word
                                && !joinWords().contains(text(s, toks.at(nx)).toString().toLower())
                                && !fromEndWords().contains(text(s, toks.at(nx)).toString().toLower())))) {
                ref.alias = unbracket(s, toks.at(nx));
                k = nx;
            }
            shape.tables.append(ref);
            expectTable = false;
        }
    }
    // GROUP BY, HAVING and compound selects after the FROM clause.
    depth = 0;
    // Starts on the ending word itself, which may already be GROUP. Words within parentheses are
    // ignored, so a grouped subquery in WHERE does not make the outer rows read-only.
    for (int k = end; k >= 0 && k < toks.size(); k = nextSig(toks, k)) {
        const Token &t = toks.at(k);
        if (isOp(s, t, "("))
            ++depth;
        else if (isOp(s, t, ")"))
            --depth;
        else if (depth == 0
                 && (is(s, t, "group") || is(s, t, "having") || is(s, t, "union") || is(s, t, "intersect")
                     || is(s, t, "except")))
            ok = false;
    }
    shape.updatable = ok && !shape.tables.isEmpty();
    return shape;
}

// Has to be called for each connection, since SQLite keeps functions per connection. It stops at
// the first failure and leaves the functions registered up to then in place.
bool registerFunctions(sqlite3 *db)
{
    for (const FunctionDef &f : kFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace dao::jetsql
