#pragma once
// Stateless helpers for text, values and lists, the content HTML preparation,
// and the links, help and version helpers. None of them reports an error:
// where a step cannot be done, the result is the documented fallback.
//
// Positions are 1-based character positions, 0 meaning "not found".
// A value is a QVariant; an invalid QVariant is Null (a field without a value).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QUrl;
class QWidget;
class QWindow;

// Rows of columns, both counted from 0: the registry listing, the installed
// package list, the readiness tables.
using Table = QList<QVariantList>;

// The text of a value: a text as it is, a number in its shortest decimal
// form, a truth value as "True" or "False", Null as empty text.
QString valueText(const QVariant &value);
// A value of a number or truth type (not a text that reads as a number).
bool isNumberValue(const QVariant &value);
// The number of such a value; true counts as -1.
double numberValue(const QVariant &value);

// ---- text helpers ----------------------------------------------------------

// a when a < b, else b; b > a gives b, else a. Two values that cannot be
// compared (Null, a number against a text that is not one) give b and a.
QVariant minValue(const QVariant &a, const QVariant &b);
QVariant maxValue(const QVariant &a, const QVariant &b);

// The text after the next startMark at or after pos, up to the next endMark
// (or the end of the text); both marks are found without regard to case.
// pos comes back as the position of the last character before the end mark,
// or 0 (with an empty result) when the start mark is not found.
QString getTextBetween(const QString &text, const QString &startMark, const QString &endMark,
                       qint32 &pos, bool trim = false);
// The value of one attribute of the next tag whose name begins with tag.
QString getTagAttribute(const QString &html, const QString &tag, const QString &attribute,
                        qint32 &pos);

// Blanks and control characters off both ends (at most 100 control
// characters from each end; blanks without limit).
QString trimAll(const QString &text);
// Spaces (only) off both ends.
QString trimBlanks(const QString &text);
// The trimmed, non-empty parts between delimiters; one empty part when none.
QStringList splitTrimmed(const QString &delimiter, const QString &text);

// The items joined by delimiter: the first as it is, the others without the
// blanks at their ends. A list takes column -1; a table takes the column
// (0 or more) of every row. The wrong shape gives empty text.
QString joinArray(const QString &delimiter, const QVariantList &values, qint16 column = -1);
QString joinArray(const QString &delimiter, const QStringList &values, qint16 column = -1);
QString joinArray(const QString &delimiter, const Table &values, qint16 column);
QString joinArray(const QString &delimiter, const QList<QStringList> &values, qint16 column);
QString joinArray(const QString &delimiter, const QVariant &values, qint16 column = -1);

QString stripHtmlTags(const QString &text);
QString abbreviateText(const QVariant &text, qint32 max, bool stripTags);
// The 0/1 flag that page templates test. Null gives 1.
qint16 valueToFlag(const QVariant &value);
// The same for a value that may never have been set (a result that gave no
// value, such as a statistic out of range): never set gives 0.
template <typename T>
qint16 valueToFlag(const std::optional<T> &value)
{
    return value ? valueToFlag(QVariant::fromValue(*value)) : qint16(0);
}
bool isBlank(const QVariant &value);
bool isValidEmail(const QString &address);
// The items whose text differs, ignoring case, from every earlier kept item.
QVariantList removeDuplicates(const QVariantList &values);
QStringList removeDuplicates(const QStringList &values);
QString getNumberOptions(qint16 max, qint16 selected);
// Replaces "<name>" and "</name>" in text (changed in place) and returns it.
QString replaceTagPair(QString &text, const QString &name, const QString &replacement);
bool isNotInputElement(const QString &elementType);
QString convertTrademarkSigns(const QString &text);
QString removeTrademarkSigns(const QString &text);
QString stripQuoteChars(const QString &text);
QString stripCDATA(const QString &text);
QString repeatString(const QString &text, qint16 n);

// A field's value as a number (platform::numberOf): a text is read without
// the blanks around it, true is -1; nothing for Null, a text that is not a
// number, NaN or infinity. Whole numbers come from platform::wholeNumber.
std::optional<double> fieldNumber(const QVariant &value);

// ---- content HTML ----------------------------------------------------------

// Makes line breaks visible and the content's relative picture and folder
// references absolute file addresses of the package and program folders.
QString prepareContentHTML(const QString &text, bool keepBreaks = false);
// Appends the credit line of the resource that the text's first iref tag cites.
QString addResourceCredit(const QString &html, qint16 creditNumber = 0);

// ---- links, shell, help and versions ---------------------------------------

// The maker's own pages: its host, or the host of the web base address in
// force (siteURL(), which the start-up may take from QUIZMILL_SITE_URL).
bool isMakerHost(const QUrl &url);
// isWeb: a web page (relative links go to siteURL(); the maker's own pages get
// the installation's guid and engine version); otherwise a file of the
// current theme folder, by its plain name.
void openLink(const QString &link, bool isWeb);
// Asks the system shell to "open" a web address (http/https) or a local file.
// Returns the shell's result: above 32 on success.
qint32 shellOpen(const QString &file, qint32 showCommand = 1);
// Opens the program's HTML help; the topic is not used.
void showHelp(const QVariant &topic = QVariant());
// Keeps the window above others when onTop is exactly true (-1, or a bool
// true); any other number releases it. Position, size and activation stay.
void setWindowOnTop(QWidget *window, int onTop);
void setWindowOnTop(QWidget *window, bool onTop);
void setWindowOnTop(QWindow *window, int onTop);
void setWindowOnTop(QWindow *window, bool onTop);
bool isInternetConnected(qint16 &flags);
bool isInternetConnected();
// major "." minor ".0" revision
QString getEngineVersion();
bool isNewerVersion(const QString &current, const QString &offered);
