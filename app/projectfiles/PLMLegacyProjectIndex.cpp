/*
 * Supplies the parts of an export to the previous project format that the ordinary element writers
 * do not cover, and reads its favourites list. Items receive small integers through a map keyed by
 * UUID, so references can be translated by lookup. Settings of the current format travel in a
 * "Plumener3" block inside the user data, where items are named by their UUID instead of by those
 * integers.
 */
#include "PLMLegacyProjectIndex.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "app/projectfiles/PLMProjectElementsXML.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMProjectListsXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/Localized.h"

namespace PLMLegacyProjectIndex {

using JXXMLElementAdditions::addAttributeWithName_stringValue;
using JXXMLElementAdditions::addChildElementWithName_stringValue;
using platform::XMLElement;

PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(
    const PLMBinderDocumentList& topLevelItems, const PLMBinderProjectPort* document)
{
    PLMBinderIDAndTitleMap map;
    // Numbers 0 to 2 belong to the three root folders whatever their place in the binder, so
    // counting starts above them. With draft, a text, research and another text in that order, the
    // identifiers are 0, 3, 1 and 4.
    qint64 next = 3;
    for (const PLMBinderDocumentPointer& item :
        PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(topLevelItems)) {
        qint64 id = 0;
        switch (item->type()) {
        case PLMBinderDocument::DraftFolderType:
            id = 0;
            break;
        case PLMBinderDocument::ResearchFolderType:
            id = 1;
            break;
        case PLMBinderDocument::TrashFolderType:
            id = 2;
            break;
        default:
            id = next++;
        }
        // insert() replaces an earlier entry, so two items sharing a UUID would end with the
        // identifier of the later one.
        map.insert(item->uniqueID(), PLMLegacyIDAndTitle {id, item->displayTitleForMainDocument(document)});
    }
    const QString collection = platform::localized("Collection");
    map.insert(PLMMainEditorRepresentationUUID, PLMLegacyIDAndTitle {MainEditorRepresentationLegacyID, collection});
    map.insert(PLMSupportingEditorRepresentationUUID,
        PLMLegacyIDAndTitle {SupportingEditorRepresentationLegacyID, collection});
    return map;
}

XMLElement legacyProjectPropertiesXMLElement(const PLMLegacyProjectProperties& properties)
{
    XMLElement element = XMLElement::create(QStringLiteral("ProjectProperties"));
    // Pointers avoid copying the optionals; a value that is present but empty still gets its
    // element, as only has_value() is tested.
    const std::pair<const char*, const std::optional<QString>*> children[] = {
        {"ProjectTitle", &properties.projectTitle},
        {"AbbreviatedTitle", &properties.abbreviatedTitle},
        {"FullName", &properties.fullName},
        {"LastName", &properties.lastName},
        {"FirstName", &properties.firstName},
    };
    for (const auto& [name, value] : children) {
        if (value->has_value())
            addChildElementWithName_stringValue(
                element, QLatin1String(name), JXStringUtilities::validXMLString(value->value()));
    }
    return element;
}

namespace {

XMLElement binderItemDataElement(const PLMBinderDocumentList& topLevelItems)
{
    XMLElement data = XMLElement::create(QStringLiteral("BinderItemData"));
    for (const PLMBinderDocumentPointer& item :
        PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(topLevelItems)) {
        if (item->isSpecialRootFolderType())
            continue;
        // An entry is made only for an item with a section type element or a separator to keep, so
        // plain items add nothing to the block.
        const XMLElement sectionType = PLMBinderDocumentXML::sectionTypeXMLElement(*item);
        if (sectionType.isNull() && !item->binderSeparator())
            continue;
        XMLElement entry = XMLElement::create(QStringLiteral("Item"));
        addAttributeWithName_stringValue(entry, QStringLiteral("ID"), item->uniqueID());
        if (!sectionType.isNull())
            entry.addChild(sectionType);
        if (item->binderSeparator())
            addChildElementWithName_stringValue(entry, QStringLiteral("BinderSeparator"), QStringLiteral("Yes"));
        data.addChild(entry);
    }
    return data;
}

} // namespace

XMLElement legacyUserProjectDataElementPreservingModernSettings(const PLMProjectIndexContents& contents)
{
    XMLElement userData = XMLElement::create(QStringLiteral("UserProjectData"));

    XMLElement modern = XMLElement::create(QStringLiteral("Plumener3"));
    modern.addChild(PLMProjectListsXML::sectionTypesXMLElementFromSectionTypes_folderTypes_containerTypes_textTypes(
        contents.sectionTypes, contents.folderLevelTypes, contents.textContainerLevelTypes, contents.textLevelTypes));
    if (!contents.customMetaDataList.isEmpty()) {
        if (XMLElement fields
            = PLMProjectListsXML::customMetaDataListXMLElementFromCustomMetaData(contents.customMetaDataList);
            !fields.isNull())
            modern.addChild(fields);
    }
    // childCount() decides here because binderItemDataElement returns an element even when no item
    // needed an entry.
    if (XMLElement items = binderItemDataElement(contents.binderContents); items.childCount() > 0)
        modern.addChild(items);
    if (modern.childCount() > 0)
        userData.addChild(modern);

    // Data of other versions survives an export to the older program.
    if (const XMLElement kept
        = PLMProjectElementsXML::userProjectDataXMLElementFromXMLString(contents.userProjectDataXMLString);
        !kept.isNull()) {
        // Each child is copied because it still belongs to the tree parsed from the kept string.
        for (const XMLElement& child : kept.childElements())
            userData.addChild(child.copy());
    }
    return userData.childCount() > 0 ? userData : XMLElement();
}

std::optional<QList<qint64>> legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(const XMLElement& root)
{
    const XMLElement favorites = JXXMLElementAdditions::firstChildElementWithName(root, QStringLiteral("Favorites"));
    if (favorites.isNull())
        return std::nullopt;
    // An empty list means the element was there without a "BinderID" child, which the caller can
    // tell from a missing element.
    QList<qint64> ids;
    for (const XMLElement& child : favorites.childElements()) {
        if (child.name() == QLatin1String("BinderID"))
            ids.append(JXIntegerFromXMLStringValue(PLMXMLElementReading::text(child)));
    }
    return ids;
}

} // namespace PLMLegacyProjectIndex
