#pragma once
// What logic below the windows may read and write in a page that a browser
// control shows: the page script's variables and functions and the
// properties of elements found by id. The browser control implements it;
// tests of that logic give a fake. Nothing here needs the browser engine.
//
// Every read is synchronous. A name, element or function the page lacks
// reads as an invalid QVariant (or false); it never raises an error.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class PageAccess
{
public:
    virtual ~PageAccess() = default;

    // A page-script variable; invalid when the page has none or it is null.
    virtual QVariant scriptVariable(const QString &name) = 0;
    virtual void setScriptVariable(const QString &name, const QVariant &value) = 0;

    // Calls a page-script function with plain values. False when the page
    // has no such function.
    virtual bool callScript(const QString &function, const QVariantList &args) = 0;
    // Calls a page-script function with the element of that id as its one
    // argument. False when the page lacks the element or the function.
    virtual bool callScriptWithElement(const QString &function, const QString &elementId) = 0;

    // Properties of the element with that id, one value per name, read at
    // once: the property where the element has it, else the attribute of that
    // name, else invalid. Empty when the page has no such element.
    virtual QVariantList elementProperties(const QString &elementId, const QStringList &names) = 0;
    // The same for every child node of that element, in order; a node that
    // is not an element gives invalid values. Empty when there is no element.
    virtual QList<QVariantList> childNodeProperties(const QString &elementId, const QStringList &names) = 0;
    // style.<name> of that element; "pixelLeft" and the like give whole
    // pixels. Invalid when the element is missing.
    virtual QVariant elementStyle(const QString &elementId, const QString &name) = 0;
};
