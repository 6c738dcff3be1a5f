#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/projectfiles/PLMLegacyInfo.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QList>
#include <optional>

class PLMBinderProjectPort;
struct PLMProjectIndexContents;

// The values of the previous format's "ProjectProperties" element, taken from the project's compile
// settings; a missing value is left out of the element.
struct PLM_EXPORT PLMLegacyProjectProperties {
    std::optional<QString> projectTitle;
    std::optional<QString> abbreviatedTitle;
    std::optional<QString> fullName;
    std::optional<QString> lastName;
    std::optional<QString> firstName;
};

// What only the previous project format ("1.5") needs beside the element writers' own legacy forms: the
// integer identifiers of the items, the project properties, the user data block that carries the current
// format's settings through the older program, and the reader of the older favourites.
namespace PLMLegacyProjectIndex {

// The fixed identifiers of the two editors' collection stand-ins.
inline constexpr qint64 MainEditorRepresentationLegacyID = -412;
inline constexpr qint64 SupportingEditorRepresentationLegacyID = -243;

// New identifiers for the whole binder in binder order: draft 0, research 1, trash 2, every other item
// the next number from 3; the titles are the display titles (document may be null: stored titles), plus
// the two editor stand-ins titled "Collection".
PLM_EXPORT PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(
    const PLMBinderDocumentList& topLevelItems, const PLMBinderProjectPort* document = nullptr);

// "ProjectProperties", always an element (possibly empty).
PLM_EXPORT platform::XMLElement legacyProjectPropertiesXMLElement(const PLMLegacyProjectProperties& properties);

// The previous format's "UserProjectData": "Plumener3" with the current section types, custom metadata
// definitions and per-item section types and separators, then the children of the block kept from the
// file that was read. Null when it would be empty.
PLM_EXPORT platform::XMLElement legacyUserProjectDataElementPreservingModernSettings(
    const PLMProjectIndexContents& contents);

// The integer identifiers of the older "Favorites" element's "BinderID" children, in order; nothing
// without the element.
PLM_EXPORT std::optional<QList<qint64>> legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(
    const platform::XMLElement& root);

} // namespace PLMLegacyProjectIndex
