#pragma once
// The Jet-SQL adapter: lets queries written in Jet SQL run on SQLite.
//
// Syntax is rewritten token by token (string literals are never touched):
// True/False -> -1/0, "text" -> 'text', #date# -> 'yyyy-MM-dd HH:mm:ss',
// & -> ||, Mod -> %, TOP n -> LIMIT n, DISTINCTROW dropped, DELETE * FROM ->
// DELETE FROM. Jet's functions (IIf, CInt, Len, Mid, InStr, Nz, Format, Now,
// Date, DateAdd, ...) and a Jet Like (* ? # [a-z] [!x], case-blind) are
// registered on each connection instead of being rewritten.

#include <QDateTime>
#include <QList>
#include <QString>

struct sqlite3;

namespace dao::jetsql {

// The SQLite text of a Jet statement or expression; empty (and error set)
// when the text cannot be read (unclosed literal, bad date literal, TOP n PERCENT).
QString translate(const QString &jetSql, QString *error = nullptr);

// Registers the Jet functions and the Jet Like on a connection.
bool registerFunctions(sqlite3 *db);

// Jet's Like: * any run, ? one character, # one digit, [abc] [a-z] [!abc];
// letter case is ignored.
bool likeMatch(const QString &pattern, const QString &text);

// Dates are stored as text "yyyy-MM-dd HH:mm:ss" (local time), which sorts
// and compares in date order.
QString dateTimeText(const QDateTime &dt);
// Reads a stored or written date: the stored form, ISO 8601, Jet's US form
// "m/d/yyyy [h:mm[:ss] [AM|PM]]" or a time alone (on 30 Dec 1899); invalid
// when the text is none of these.
QDateTime parseDateTime(const QString &text);
// A Jet date number: days since 30 Dec 1899, the fraction the time of day.
QDateTime oleDate(double days);

// A bare table name ("user", "[Session_ques]"); empty when the text is not one.
QString bareTableName(const QString &text);

// The shape of a translated SELECT, enough to make its rows updatable.
struct TableRef {
    QString table; // as written
    QString alias; // as written, empty when none
    QString effective() const { return alias.isEmpty() ? table : alias; }
};
struct SelectShape {
    bool isSelect = false;
    bool updatable = false; // plain rows of base tables: no DISTINCT, GROUP BY, aggregates, UNION, subquery in FROM
    int fromPos = -1;       // character offset of the top-level FROM
    QList<TableRef> tables;
};
SelectShape analyzeSelect(const QString &sqliteSql);

// Quotes an identifier for SQLite.
QString quoteIdentifier(const QString &name);

} // namespace dao::jetsql
