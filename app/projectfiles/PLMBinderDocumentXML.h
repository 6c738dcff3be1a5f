#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/projectfiles/PLMLegacyInfo.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/xml/XMLElement.h"

namespace platform {
class XMLStreamReader;
}

// The "BinderItem" element of the project index: one binder item with all its descendants, in the current
// form and in the previous project format's form (items identified by integers).
//
// Values a project file gives that would name files are checked before they reach the item: an identifier
// that is not a UUID is replaced by a new one, and icon names and file extensions holding a path separator
// or ".." are dropped; each is logged.
namespace PLMBinderDocumentXML {

// Raised for a "BinderItem" with neither UUID nor ID.
inline const QString PLMBinderDocumentNilUUIDException = QStringLiteral("PLMBinderDocument: nil UUID.");

// Raised for items nested more than MaximumNestingLevel levels deep: a project file built to exhaust the
// reader's stack (the XML layer's own nesting limit allows somewhat deeper binders).
inline const QString PLMBinderDocumentNestedTooDeeplyException
    = QStringLiteral("PLMBinderDocument: nested too deeply.");
inline constexpr int MaximumNestingLevel = 250;

// A new item with its descendants. A missing element or one of another name gives a leaf text item with
// its defaults (after a console message).
PLM_EXPORT PLMBinderDocumentPointer initWithXMLRepresentation(const platform::XMLElement& element);
// The same item read from the stream just after its start tag, up to and including its end tag, without
// building the element of its descendants. Raises what the element form raises for corrupt items; null with
// the reader's error when the data fails inside the item.
PLM_EXPORT PLMBinderDocumentPointer initWithXMLStream(platform::XMLStreamReader& xml, platform::Error* error = nullptr);

PLM_EXPORT platform::XMLElement XMLRepresentation(const PLMBinderDocument& item);
// The current form without the "Children" element (the item's own values only).
PLM_EXPORT platform::XMLElement XMLRepresentationWithoutChildren(const PLMBinderDocument& item);
// The previous form; map and project may be missing.
PLM_EXPORT platform::XMLElement legacyXMLRepresentationWithBinderIDAndTitleMap_mainDocument(
    const PLMBinderDocument& item, const std::optional<PLMBinderIDAndTitleMap>& map,
    const PLMBinderMetadataPort* mainDocument, const QVariantList& sectionTypes = {});
PLM_EXPORT platform::XMLElement legacyXMLRepresentation(const PLMBinderDocument& item);
// The common writer: the current form unless the legacy info asks for the previous one.
PLM_EXPORT platform::XMLElement XMLRepresentationUsingLegacyInfo(
    const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo);

// The parts of the element; each answers null when it would not be written.
PLM_EXPORT platform::XMLElement metaDataXMLElementUsingLegacyInfo(
    const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo);
PLM_EXPORT platform::XMLElement textSettingsXMLElement(const PLMBinderDocument& item);
PLM_EXPORT platform::XMLElement mediaSettingsXMLElement(const PLMBinderDocument& item);
PLM_EXPORT platform::XMLElement corkboardAndOutlinerSettingsXMLElementUsingLegacyInfo(
    const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo);
PLM_EXPORT platform::XMLElement corkboardArrangementSettingsXMLElementUsingLegacyInfo(
    const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo);
PLM_EXPORT platform::XMLElement keywordsXMLElement(const PLMBinderDocument& item);
PLM_EXPORT platform::XMLElement bookmarksXMLElement(const PLMBinderDocument& item);
PLM_EXPORT platform::XMLElement customMetaDataXMLElementUsingLegacyInfo(
    const PLMBinderDocument& item, const PLMLegacyInfo* legacyInfo);
PLM_EXPORT platform::XMLElement sectionTypeXMLElement(const PLMBinderDocument& item);

// Readers of the parts, each given the "BinderItem" element (the two named so: the "MetaData" element,
// the last: the "CorkboardAndOutliner" element). Each reads only when its child is there, except
// setMetaDataFromXMLRepresentation, which resets what a missing "MetaData" stands for.
PLM_EXPORT void setMetaDataFromXMLRepresentation(PLMBinderDocument& item, const platform::XMLElement& element);
PLM_EXPORT void setTextSettingsFromXMLRepresentation(PLMBinderDocument& item, const platform::XMLElement& element);
PLM_EXPORT void setMediaSettingsFromXMLRepresentation(PLMBinderDocument& item, const platform::XMLElement& element);
PLM_EXPORT void setCorkboardAndOutlinerSettingsFromXMLRepresentation(
    PLMBinderDocument& item, const platform::XMLElement& element);
PLM_EXPORT void setKeywordsFromXMLRepresentation(PLMBinderDocument& item, const platform::XMLElement& element);
PLM_EXPORT void setBookmarksFromXMLRepresentation(PLMBinderDocument& item, const platform::XMLElement& element);
PLM_EXPORT void setSectionTypeFromXMLElement(PLMBinderDocument& item, const platform::XMLElement& metaData);
PLM_EXPORT void setCustomMetaDataFromXMLElement(PLMBinderDocument& item, const platform::XMLElement& metaData);
PLM_EXPORT void setCorkboardArrangementSettingsFromXMLElement(
    PLMBinderDocument& item, const platform::XMLElement& corkboardAndOutliner);

// Bookmark lists ("DocumentUUID", "Title", "URLString" records) as the item and the project store them:
// one "Bookmark" per record under an element of the given name (null for an empty list). Reading takes
// "Bookmark" and the older "Reference" children; an older reference to an item keeps its integer under
// "BinderID".
PLM_EXPORT platform::XMLElement bookmarksXMLElementFromBookmarks_name(
    const QVariantList& bookmarks, const QString& name);
PLM_EXPORT QVariantList bookmarksFromBookmarksXMLElement(const platform::XMLElement& element);

// Type names: "DraftFolder", "ResearchFolder", "TrashFolder", "Folder", "Text", "Image", "PDF", "Media",
// "WebArchive", "Other"; every other code is written "Text", and every other name reads as a leaf text.
PLM_EXPORT QString documentTypeAsString(const PLMBinderDocument& item);
PLM_EXPORT QString documentTypeAsString(qint64 type);
PLM_EXPORT qint64 documentTypeFromString_isLeaf(const QString& name, bool* isLeaf);
// Whether the element's Type names one of the three roots.
PLM_EXPORT bool isUnmoveableRootFolderElement(const platform::XMLElement& element);
// The same for the value of an element's "Type" attribute ("" when it has none).
PLM_EXPORT bool isUnmoveableRootFolderTypeName(const QString& typeName);

// The names the previous format gave its compile-as-is and page-break section types.
PLM_EXPORT QString legacyAsIsSectionTypeName();
PLM_EXPORT QString legacyPageBreakBeforeSectionTypeName();

// Previous-format references: bookmark records ("BinderID", "Description", "URLString") and their element
// under the given name (null when no bookmark can be written).
PLM_EXPORT QVariantList legacyReferencesForBookmarks_binderIDAndTitleMap(
    const QVariantList& bookmarks, const std::optional<PLMBinderIDAndTitleMap>& map);
PLM_EXPORT platform::XMLElement legacyReferencesXMLElementFromBookmarks_binderIDAndTitleMap_name(
    const QVariantList& bookmarks, const std::optional<PLMBinderIDAndTitleMap>& map, const QString& name);
// The integer identifiers of UUIDs in order (the editors' two representatives: -412 and -243); others are
// left out.
PLM_EXPORT QList<qint64> legacyBinderIDsForUniqueIDs_binderIDAndTitleMap(
    const QStringList& uuids, const std::optional<PLMBinderIDAndTitleMap>& map);
PLM_EXPORT platform::IndexSet legacyBinderIDIndexSetFromUniqueIDs_binderIDAndTitleMap(
    const QStringList& uuids, const std::optional<PLMBinderIDAndTitleMap>& map);

// One line per item, depth first, indented by one tab per level: the UUID and, with dates, the
// modification date in square brackets. No final line feed.
PLM_EXPORT QString binderStructureStringForBinderContents_includeDates(
    const PLMBinderDocumentList& items, bool includeDates);
PLM_EXPORT QString binderStructureStringForBinderContents(const PLMBinderDocumentList& items);

} // namespace PLMBinderDocumentXML
