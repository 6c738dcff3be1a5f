#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMCollection.h"
#include "app/projectfiles/PLMLegacyInfo.h"
#include "platform/foundation/xml/XMLElement.h"

#include <memory>

// The "Collection" element of the project index, in the current form and in the previous project format's
// form (members identified by integers).
namespace PLMCollectionXML {

// A collection built from a "Collection" element. An element of another name gives a bare collection
// (after a console message).
PLM_EXPORT std::shared_ptr<PLMCollection> initWithXMLRepresentation(const platform::XMLElement& element);

PLM_EXPORT platform::XMLElement XMLRepresentation(const PLMCollection& collection);
PLM_EXPORT platform::XMLElement legacyXMLRepresentationWithBinderIDAndTitleMap(
    const PLMCollection& collection, const std::optional<PLMBinderIDAndTitleMap>& map);
PLM_EXPORT platform::XMLElement XMLRepresentationUsingLegacyFormat_binderIDAndTitleMap(
    const PLMCollection& collection, bool legacyFormat, const std::optional<PLMBinderIDAndTitleMap>& map);

// The parts; writers answer null when the part is not written. Readers take the "Collection" element.
PLM_EXPORT platform::XMLElement searchInformationXMLElementUsingLegacyFormat(
    const PLMCollection& collection, bool legacyFormat);
PLM_EXPORT void setSearchInformationFromXMLRepresentation(
    PLMCollection& collection, const platform::XMLElement& element);
PLM_EXPORT platform::XMLElement binderDocumentUUIDsXMLElement(const PLMCollection& collection);
// Whether a "BinderUUIDs" child was there.
PLM_EXPORT bool setBinderDocumentUUIDsFromXMLRepresentation(
    PLMCollection& collection, const platform::XMLElement& element);
PLM_EXPORT platform::XMLElement legacyBinderDocumentIDsXMLElementWithBinderIDAndTitleMap(
    const PLMCollection& collection, const std::optional<PLMBinderIDAndTitleMap>& map);
PLM_EXPORT void setLegacyBinderDocumentIDsFromXMLRepresentation(
    PLMCollection& collection, const platform::XMLElement& element);
PLM_EXPORT platform::XMLElement corkboardArrangementSettingsXMLElementUsingLegacyFormat_binderIDAndTitleMap(
    const PLMCollection& collection, bool legacyFormat, const std::optional<PLMBinderIDAndTitleMap>& map);
PLM_EXPORT void setCorkboardArrangementSettingsFromXMLRepresentation(
    PLMCollection& collection, const platform::XMLElement& element);

// Names of values. Types: "Binder" 0, "RecentSearch" 1, "Arbitrary" 2, "SavedSearch" 3 (any other value
// writes and reads as "Arbitrary" / 2).
PLM_EXPORT QString collectionTypeAsString(quint64 type);
PLM_EXPORT quint64 collectionTypeFromString(const QString& text);
// Operators: 1 "All", 2 "Any", 3 "WholeWord", 6 "RegEx", anything else "Exact" / 0.
PLM_EXPORT QString stringForSearchOperator(qint64 searchOperator);
PLM_EXPORT qint64 searchOperatorForString(const QString& text);
// The searched fields as a bit set written as names joined by ","; no known bit is "All" (0). The previous
// format writes the set that is exactly the section type bit as "Title".
PLM_EXPORT QString stringForSearchType(qint64 searchType, bool legacyFormat = false);
PLM_EXPORT qint64 searchTypeForString(const QString& text);

} // namespace PLMCollectionXML
