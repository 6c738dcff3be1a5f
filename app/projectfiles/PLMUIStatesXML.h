#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QString>
#include <QStringList>
#include <optional>

// Building and reading the elements of the shared UI state file ("Settings/ui-common.xml"): Booleans are
// "Yes"/"No", integers decimal text; lists of identifiers are one child per entry.
namespace PLMUIStatesXML {

// A new child of the parent with the text, answered for further attributes.
PLM_EXPORT platform::XMLElement addChild(platform::XMLElement& parent, const QString& name, const QString& text = {});
PLM_EXPORT platform::XMLElement addBoolChild(platform::XMLElement& parent, const QString& name, bool value);
PLM_EXPORT platform::XMLElement addIntegerChild(platform::XMLElement& parent, const QString& name, qint64 value);
PLM_EXPORT void addAttribute(platform::XMLElement& element, const QString& name, const QString& value);
PLM_EXPORT void addBoolAttribute(platform::XMLElement& element, const QString& name, bool value);
// One child named childName per entry, under a new child named listName.
PLM_EXPORT void addListChild(
    platform::XMLElement& parent, const QString& listName, const QString& childName, const QStringList& entries);

// The first child element of the name; null when none.
PLM_EXPORT platform::XMLElement child(const platform::XMLElement& element, const QString& name);
// The first child's text; nothing when there is no such child.
PLM_EXPORT std::optional<QString> childText(const platform::XMLElement& element, const QString& name);
// Sets the value from the first child of the name, when present.
PLM_EXPORT void readBool(const platform::XMLElement& element, const QString& name, bool& value);
PLM_EXPORT void readInteger(const platform::XMLElement& element, const QString& name, qint64& value);
PLM_EXPORT void readBoolAttribute(const platform::XMLElement& element, const QString& name, bool& value);
// The texts of the element's child elements that have text, in order.
PLM_EXPORT QStringList childTexts(const platform::XMLElement& element);

// The document as the settings files are written: XML 1.0, UTF-8, pretty-printed.
PLM_EXPORT QByteArray documentData(const platform::XMLElement& root);
// The root of the file read keeping whitespace (with the tidying second attempt); null when the file is
// missing or cannot be parsed.
PLM_EXPORT platform::XMLElement rootOfFile(const QString& path);

} // namespace PLMUIStatesXML
