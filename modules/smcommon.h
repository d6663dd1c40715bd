#pragma once
// Helpers shared by the interactive question modules: reading numbers and
// attributes of their XML, making values safe for pages and answer XML, and
// opening their templates.

#include "platform/xmldoc.h"

#include <QString>

#include <memory>

class clsTemplate;

namespace smcommon {

// The first element of that exact name in a loaded document; null when none.
platform::XmlNode firstElement(const platform::XmlDoc &doc, const QString &name);

// Text for an attribute value or element content of XML: the five special
// characters as entities, tab and line ends as character references, other
// control characters left out. Reads back unchanged.
QString xmlText(const QString &text);

// A CSS colour or border given by package content, safe inside a style
// attribute: empty when it holds anything but the characters such values
// are made of, or a url() or expression.
QString cssValue(const QString &value);

// An attribute of package content to repeat on a page element: " name="value""
// with the value escaped. Empty for a name that is not a plain attribute name
// or that would add an event handler.
QString extraAttribute(const QString &name, const QString &value);

// A folder or file name as a part of a file:// address (blanks and the like
// percent-encoded; "/" and ":" kept).
QString fileAddress(const QString &path);

// The program folder ending in "/" in front of a folder that is not absolute.
QString resolveFolder(const QString &folder);

// A template read from the store or the theme (clsTemplate::ReadTemplateFromFile).
std::unique_ptr<clsTemplate> openTemplate(const QString &name);

} // namespace smcommon
