#pragma once
// A page for logic that reads pages, without a browser: script variables,
// script functions (each a callback), and elements by id with their
// properties, style and child nodes. What the logic wrote and called is kept.

#include "render/pageaccess.h"

#include <QMap>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class FakePage : public PageAccess
{
public:
    struct Element
    {
        QVariantMap properties;
        QVariantMap style;
        // One map per child node; an empty map stands for a node that is no element.
        QList<QVariantMap> children;
    };

    QVariantMap variables;
    QMap<QString, std::function<void(FakePage &, const QVariantList &)>> functions;
    QMap<QString, Element> elements;
    QStringList calls; // "function(element id or arguments)", in order

    QVariant scriptVariable(const QString &name) override { return variables.value(name); }
    void setScriptVariable(const QString &name, const QVariant &value) override { variables.insert(name, value); }

    bool callScript(const QString &function, const QVariantList &args) override
    {
        QStringList shown;
        for (const QVariant &a : args)
            shown << a.toString();
        calls << function + QLatin1Char('(') + shown.join(QLatin1Char(',')) + QLatin1Char(')');
        if (!functions.contains(function))
            return false;
        functions.value(function)(*this, args);
        return true;
    }

    bool callScriptWithElement(const QString &function, const QString &elementId) override
    {
        calls << function + QStringLiteral("(#") + elementId + QLatin1Char(')');
        if (!functions.contains(function) || !elements.contains(elementId))
            return false;
        functions.value(function)(*this, {elementId});
        return true;
    }

    QVariantList elementProperties(const QString &elementId, const QStringList &names) override
    {
        if (!elements.contains(elementId))
            return {};
        QVariantList values;
        for (const QString &n : names)
            values << elements.value(elementId).properties.value(n);
        return values;
    }

    QList<QVariantList> childNodeProperties(const QString &elementId, const QStringList &names) override
    {
        QList<QVariantList> rows;
        for (const QVariantMap &child : elements.value(elementId).children) {
            QVariantList values;
            for (const QString &n : names)
                values << child.value(n);
            rows << values;
        }
        return rows;
    }

    QVariant elementStyle(const QString &elementId, const QString &name) override
    {
        if (!elements.contains(elementId))
            return QVariant();
        return elements.value(elementId).style.value(name);
    }
};
