#pragma once
// Ids that reach a query from a page or from package text. Only whole
// numbers pass; what goes into a query text is built from these numbers.

#include <QList>
#include <QString>

#include <optional>

namespace studyids {

// A whole number (the program's one reading of numbers: blanks around it
// allowed, halves to the even neighbour); nothing for anything else.
std::optional<qint32> parse(const QString &text);
// The whole numbers of a comma list, in order; other parts are left out.
QList<qint32> parseList(const QString &text);
// Numbers as the text of an IN list: "1,2,3"; "0" for none, so the clause
// stays valid.
QString inList(const QList<qint32> &ids);

} // namespace studyids
