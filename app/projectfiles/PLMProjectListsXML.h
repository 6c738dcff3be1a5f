#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/corkboard/PLMKeyword.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

// The project index's lists of metadata: "Keywords", "SectionTypes", "LabelSettings", "StatusSettings" and
// "CustomMetaDataSettings". Readers take the index's root element; "nothing" from a reader means the
// element (or the part) is missing and the project keeps its current value.
namespace PLMProjectListsXML {

// Keywords. Null for no keywords. The previous format sorts by title at every level.
PLM_EXPORT platform::XMLElement keywordsXMLElementFromKeywords(const PLMKeywordList& keywords);
PLM_EXPORT platform::XMLElement keywordsXMLElementFromKeywords_usesLegacyFormat(
    const PLMKeywordList& keywords, bool legacyFormat);
PLM_EXPORT std::optional<PLMKeywordList> keywordsFromPlumenerProjectXMLElement(const platform::XMLElement& root);

// Section types (maps with "Name" and "Identifier") and the three lists of defaults by binder level.
PLM_EXPORT platform::XMLElement sectionTypesXMLElementFromSectionTypes_folderTypes_containerTypes_textTypes(
    const QVariantList& sectionTypes, const QStringList& folderTypes, const QStringList& containerTypes,
    const QStringList& textTypes);
PLM_EXPORT void addSectionTypes_toSectionTypesXMLElement(
    const QVariantList& sectionTypes, platform::XMLElement& element);
// The level lists come back through the outs (each may be null); a missing "SectionTypes" gives nothing
// for all four.
PLM_EXPORT std::optional<QVariantList> sectionTypesFromPlumenerProjectXMLElement_folderTypes_containerTypes_textTypes(
    const platform::XMLElement& root, std::optional<QStringList>* folderTypes,
    std::optional<QStringList>* containerTypes, std::optional<QStringList>* textTypes);
PLM_EXPORT std::optional<QVariantList> sectionTypesFromSectionTypesXMLElement_folderTypes_containerTypes_textTypes(
    const platform::XMLElement& sectionTypes, std::optional<QStringList>* folderTypes,
    std::optional<QStringList>* containerTypes, std::optional<QStringList>* textTypes);

// Labels and statuses (records of PLMDefaultLabelAndStatusLists.h). The readers fill the title (nothing
// when missing) and the default tag (-1 when missing) when the outs are given.
PLM_EXPORT platform::XMLElement labelSettingsXMLElementFromLabelList_title_defaultTag(
    const QVariantList& labels, const QString& title, qint64 defaultTag);
PLM_EXPORT std::optional<QVariantList> labelListFromPlumenerProjectXMLElement_labelTitle_defaultTag(
    const platform::XMLElement& root, std::optional<QString>* title, qint64* defaultTag);
PLM_EXPORT platform::XMLElement statusSettingsXMLElementFromStatusList_title_defaultTag(
    const QVariantList& statuses, const QString& title, qint64 defaultTag);
PLM_EXPORT std::optional<QVariantList> statusListFromPlumenerProjectXMLElement_statusTitle_defaultTag(
    const platform::XMLElement& root, std::optional<QString>* title, qint64* defaultTag);

// Custom metadata field definitions. Null for no fields.
PLM_EXPORT platform::XMLElement customMetaDataListXMLElementFromCustomMetaData(const QVariantList& fields);
PLM_EXPORT platform::XMLElement customMetaDataListXMLElementFromCustomMetaData_usesLegacyFormat(
    const QVariantList& fields, bool legacyFormat);
PLM_EXPORT std::optional<QVariantList> customMetaDataListFromPlumenerProjectXMLElement(
    const platform::XMLElement& root);
PLM_EXPORT QVariantList customMetaDataListFromCustomMetaDataXMLElement(const platform::XMLElement& element);

// Field types: "Text" 0, "Checkbox" 1, "List" 2, "Date" 3 (anything else is a text field).
PLM_EXPORT QString customMetaDataAttributeStringValueForType(qint64 type);
PLM_EXPORT qint64 customMetaDataTypeForAttributeStringValue(const QString& text);
// Date format types: 1 "Medium", 2 "Long", 3 "Full", 4 "Short+Time", 5 "Medium+Time", 6 "Long+Time",
// 7 "Full+Time", 8 "TimeOnly", 9 "Custom", anything else "Short" (0).
PLM_EXPORT QString customMetaDataAttributeStringValueForDateFormatType(qint64 type);
PLM_EXPORT qint64 customMetaDataDateFormatTypeForAttributedStringValue(const QString& text);

} // namespace PLMProjectListsXML
