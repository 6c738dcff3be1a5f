#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/xml/XMLElement.h"

// Operations on plain platform elements used by every reader and writer of the system's XML files.
namespace JXXMLElementAdditions {

// The first child element of that name; null when none (also for a null element).
JX_EXPORT platform::XMLElement firstChildElementWithName(const platform::XMLElement& element, const QString& name);
// Its text; null when there is no such child.
JX_EXPORT QString stringValueOfFirstChildElementWithName(const platform::XMLElement& element, const QString& name);
// Appends a new child element holding the text (an empty element for empty or null text) and answers it.
JX_EXPORT platform::XMLElement addChildElementWithName_stringValue(
    platform::XMLElement& element, const QString& name, const QString& text);
JX_EXPORT void addAttributeWithName_stringValue(
    platform::XMLElement& element, const QString& name, const QString& value);
// A new element whose only child is a CDATA section holding the text (an empty section for null text).
JX_EXPORT platform::XMLElement initWithName_CDATAStringValue(const QString& name, const QString& text);
// Appends such an element and answers it.
JX_EXPORT platform::XMLElement addChildElementWithName_CDATAStringValue(
    platform::XMLElement& element, const QString& name, const QString& text);

} // namespace JXXMLElementAdditions
