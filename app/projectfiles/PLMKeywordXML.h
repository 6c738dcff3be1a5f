#pragma once

#include "app/PlumenerExport.h"
#include "framework/corkboard/PLMKeyword.h"
#include "platform/foundation/xml/XMLElement.h"

// The "Keyword" element of the project index: one keyword with its identifier, title, colour and, nested
// in "Children", its child keywords.
namespace PLMKeywordXML {

// Raised for a "Keyword" without an ID attribute.
inline const QString PLMKeywordIDMissingException = QStringLiteral("KeywordID Missing");

// A new keyword with its children. A missing element or one of another name gives a new keyword as it was
// made (after a console message).
PLM_EXPORT PLMKeywordPointer initWithXMLRepresentation(const platform::XMLElement& element);

// Children in tree order (the current project format).
PLM_EXPORT platform::XMLElement XMLRepresentation(const PLMKeyword& keyword);
// Children sorted by title at every level, lower-cased with digit runs compared as numbers (the previous
// project format).
PLM_EXPORT platform::XMLElement sortedXMLRepresentation(const PLMKeyword& keyword);
PLM_EXPORT platform::XMLElement XMLRepresentationSorted(const PLMKeyword& keyword, bool sorted);

// Keywords ordered as the sorted form orders them (stable for equal titles).
PLM_EXPORT PLMKeywordList keywordsSortedByTitle(const PLMKeywordList& keywords);

} // namespace PLMKeywordXML
