#pragma once
// Package text placed in a page: a check that a page field keeps what the
// package's markup opens to itself.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace fixture {

// What a page field leaves open or closes of the page around it: an element
// of those that hold the program's controls (form, label, link, select,
// option, table, row, cell, button, textarea) not closed in the field, an end tag
// of one it did not open, a form at all, a comment or a tag left open.
inline QString leftOpen(const QString &field)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)[^>]*>"));
    static const QStringList holders = {"form", "label", "a",  "select", "option",  "table",
                                        "tr",   "td",    "th", "button", "textarea"};
    QStringList open;
    for (auto it = tag.globalMatch(field); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2).toLower();
        if (name == QLatin1String("form"))
            return QStringLiteral("a form");
        if (!holders.contains(name))
            continue;
        if (m.captured(1).isEmpty())
            open << name;
        else if (open.isEmpty() || open.takeLast() != name)
            return QStringLiteral("a stray </%1>").arg(name);
    }
    if (!open.isEmpty())
        return QStringLiteral("<%1> left open").arg(open.join(QStringLiteral("><")));
    if (field.lastIndexOf(QLatin1String("<!--")) > field.lastIndexOf(QLatin1String("-->")))
        return QStringLiteral("a comment left open");
    if (field.lastIndexOf(u'<') > field.lastIndexOf(u'>'))
        return QStringLiteral("a tag left open");
    return {};
}

} // namespace fixture
