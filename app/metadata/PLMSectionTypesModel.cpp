/*
 * Keeps the project's list of section types and works out which type applies to a binder item. The
 * list is mirrored in a look-up by identifier, and three level lists supply types by depth for
 * folders, text containers and plain texts. Replacing the list triggers a repair pass that
 * rewrites placeholder and unknown identifiers in items and level lists. Assignments to items go
 * through one undoable routine, while changes to the lists are announced later, at the end of the
 * run loop.
 */
#include "app/metadata/PLMSectionTypesModel.h"

#include "app/metadata/PLMMetadataModelSupport.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/projectfiles/PLMBinderDocumentXML.h"

#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"

namespace sectiontypes {

// What the look-ups answer for "no type": the empty identifier, not a null one.
const QString emptyIdentifier = QStringLiteral("");
// Names the delayed announcement, so that requests made by several setters in a row share one key.
const QString postAction = QStringLiteral("postSectionTypesDidChangeNotification");

bool isPlaceholder(const QString& identifier)
{
    return identifier.compare(PLMSectionTypesModel::asIsPlaceholder, Qt::CaseInsensitive) == 0;
}

} // namespace sectiontypes

PLMSectionTypesModel::PLMSectionTypesModel(PLMMetadataProjectPort& document)
    : m_document(document)
{
}

// A pending announcement captures this object, so it has to be cancelled before the object goes
// away.
PLMSectionTypesModel::~PLMSectionTypesModel()
{
    platform::cancelPreviousPerformRequests(this);
}

QVariantList PLMSectionTypesModel::defaultSectionTypesWithDefaultGroupType_defaultTextType(
    QString* groupIdentifier, QString* textIdentifier)
{
    return PLMDefaultSectionTypesWithDefaultGroupType_defaultTextType(groupIdentifier, textIdentifier);
}

QVariantList PLMSectionTypesModel::defaultSectionTypes()
{
    return PLMDefaultSectionTypesWithDefaultGroupType_defaultTextType(nullptr, nullptr);
}

// The two out-parameters receive the identifiers that the level lists then use, so the types must
// be made first. Each level list gets a single entry, which therefore serves every depth.
void PLMSectionTypesModel::setUpSectionTypesForNewProject()
{
    QString group;
    QString text;
    setSectionTypes(defaultSectionTypesWithDefaultGroupType_defaultTextType(&group, &text));
    setFolderLevelTypes({group});
    setTextContainerLevelTypes({text});
    setTextLevelTypes({text});
}

// An empty list is replaced by the defaults. The look-up is rebuilt in full before the repair,
// which relies on it to tell known identifiers from unknown ones; if two entries share an
// identifier, the later one wins there.
void PLMSectionTypesModel::setSectionTypes(const QVariantList& sectionTypes)
{
    m_sectionTypes = sectionTypes.isEmpty() ? defaultSectionTypes() : sectionTypes;
    QHash<QString, QVariantMap> lookUp;
    for (const QVariant& entry : std::as_const(m_sectionTypes)) {
        const QVariantMap type = entry.toMap();
        lookUp.insert(type.value(PLMSectionTypeIdentifierKey).toString(), type);
    }
    m_sectionTypeLookUp = lookUp;
    // A true result means the repair added a type and has already requested the announcement; a
    // repair that only cleared unknown identifiers returns false, and the request is made here.
    if (!fixSectionTypesIfNecessary())
        postSectionTypesDidChangeNotificationAtEndOfRunLoop();
}

void PLMSectionTypesModel::setFolderLevelTypes(const QStringList& types)
{
    m_folderLevelTypes = types;
    postSectionTypesDidChangeNotificationAtEndOfRunLoop();
}

void PLMSectionTypesModel::setTextContainerLevelTypes(const QStringList& types)
{
    m_textContainerLevelTypes = types;
    postSectionTypesDidChangeNotificationAtEndOfRunLoop();
}

void PLMSectionTypesModel::setTextLevelTypes(const QStringList& types)
{
    m_textLevelTypes = types;
    postSectionTypesDidChangeNotificationAtEndOfRunLoop();
}

// Replaces the legacy placeholder by a real section type and clears item identifiers that are no
// longer in the list. The result tells only whether a placeholder was replaced, not whether items
// were changed.
bool PLMSectionTypesModel::fixSectionTypesIfNecessary()
{
    bool placeholderUsed = false;
    bool itemChanged = false;
    // One identifier serves the whole pass, so all replaced items and levels end up pointing to
    // the same new type.
    const QString replacement = JXStringUtilities::uniqueString();

    // While the tree is not attached (or holds only its roots) the list may still be incomplete.
    const PLMBinderDocumentList items = PLMMetadataModelSupport::allBinderDocuments(m_document);
    if (items.size() >= 4) {
        // No value means the identifier stays as it is; a null string means it is to be cleared,
        // after which the item falls back to an inherited or level type.
        const auto repaired = [&](const QString& identifier) -> std::optional<QString> {
            if (identifier.isEmpty())
                return std::nullopt;
            // This test must precede the one for unknown identifiers, which would otherwise clear
            // a placeholder missing from the list instead of converting it.
            if (sectiontypes::isPlaceholder(identifier)) {
                placeholderUsed = itemChanged = true;
                return replacement;
            }
            if (!isKnownSectionType(identifier)) {
                itemChanged = true;
                return QString();
            }
            return std::nullopt;
        };
        for (const PLMBinderDocumentPointer& item : items) {
            if (const auto own = repaired(item->sectionType()))
                item->setSectionType(*own);
            if (const auto forDescendants = repaired(item->defaultSubdocumentSectionType()))
                item->setDefaultSubdocumentSectionType(*forDescendants);
        }
    }

    // Only the exact upper-case form marks a level list as one to rewrite.
    const auto repairedLevels = [&](const QStringList& levels) -> std::optional<QStringList> {
        if (!levels.contains(asIsPlaceholder))
            return std::nullopt;
        QStringList result;
        // Once a list qualifies, placeholders in any letter case are replaced and the other
        // entries keep their positions, since the position stands for the depth.
        for (const QString& identifier : levels)
            result.append(sectiontypes::isPlaceholder(identifier) ? replacement : identifier);
        placeholderUsed = true;
        return result;
    };
    if (const auto levels = repairedLevels(m_folderLevelTypes))
        setFolderLevelTypes(*levels);
    if (const auto levels = repairedLevels(m_textContainerLevelTypes))
        setTextContainerLevelTypes(*levels);
    if (const auto levels = repairedLevels(m_textLevelTypes))
        setTextLevelTypes(*levels);

    if (placeholderUsed) {
        // The entry is added to the list and the look-up directly, because setSectionTypes would
        // start this repair again. It goes last, so existing types keep their order and the first
        // one remains the final fallback.
        const QVariantMap entry {{PLMSectionTypeNameKey, PLMBinderDocumentXML::legacyAsIsSectionTypeName()},
            {PLMSectionTypeIdentifierKey, replacement}};
        m_sectionTypeLookUp.insert(replacement, entry);
        m_sectionTypes.append(entry);
    }
    if (placeholderUsed || itemChanged) {
        // Undo steps recorded earlier hold the previous identifiers and could bring back the ones
        // just replaced or cleared.
        PLMMetadataModelSupport::removeAllUndoActions(m_document);
        m_document.setHasChanges(true);
    }
    if (placeholderUsed)
        postSectionTypesDidChangeNotificationAtEndOfRunLoop();
    return placeholderUsed;
}

// Resolves the type in order: the item's own if known, the default of the nearest ancestor that
// has one, the level list for its kind and depth, and finally the first type in the list.
QString PLMSectionTypesModel::sectionTypeIdentifierForBinderDocument(const PLMBinderDocument& item) const
{
    if (const QString own = item.sectionType(); !own.isEmpty() && isKnownSectionType(own))
        return own;
    for (PLMBinderDocumentPointer ancestor = item.binderParent(); ancestor; ancestor = ancestor->binderParent()) {
        if (const QString inherited = ancestor->defaultSubdocumentSectionType(); !inherited.isEmpty())
            return inherited;
    }
    // A non-leaf uses the folder list even when it has no children; a leaf is a text container
    // only while it has some.
    const QStringList& levels = !item.isLeaf() ? m_folderLevelTypes
        : item.childCount() > 0                ? m_textContainerLevelTypes
                                               : m_textLevelTypes;
    if (!levels.isEmpty()) {
        // Level 1 maps to index 0, and the last entry covers all deeper levels: with two entries,
        // an item at level 4 gives min(3, 1) = 1.
        const qsizetype depth = qsizetype(item.levelRelativeToAncestor(nullptr)) - 1;
        return levels.at(std::min(depth, levels.size() - 1));
    }
    if (m_sectionTypes.isEmpty())
        return sectiontypes::emptyIdentifier;
    return m_sectionTypes.first().toMap().value(PLMSectionTypeIdentifierKey).toString();
}

// Gives an empty map when the resolved identifier is not in the look-up.
QVariantMap PLMSectionTypesModel::sectionTypeInfoForBinderDocument(const PLMBinderDocument& item) const
{
    return m_sectionTypeLookUp.value(sectionTypeIdentifierForBinderDocument(item));
}

QString PLMSectionTypesModel::sectionTypeNameForBinderDocument(const PLMBinderDocument& item) const
{
    return sectionTypeNameForIdentifier(sectionTypeIdentifierForBinderDocument(item));
}

QString PLMSectionTypesModel::sectionTypeNameForIdentifier(const QString& identifier) const
{
    const auto found = m_sectionTypeLookUp.constFind(identifier);
    if (found == m_sectionTypeLookUp.cend())
        return QString();
    return found->value(PLMSectionTypeNameKey).toString();
}

// Ignores the item's own type and follows the same nearest-first search as the type resolution, so
// the two must stay in step. Null means no ancestor sets a default and the level lists would
// decide.
PLMBinderDocumentPointer PLMSectionTypesModel::ancestorDeterminingDefaultSectionTypeForBinderDocument(
    const PLMBinderDocument& item) const
{
    for (PLMBinderDocumentPointer ancestor = item.binderParent(); ancestor; ancestor = ancestor->binderParent()) {
        if (!ancestor->defaultSubdocumentSectionType().isEmpty())
            return ancestor;
    }
    return nullptr;
}

// Types start at index 3 in list order, so the second type is at 4. An empty identifier gives 1,
// and one not in the list gives -1.
qsizetype PLMSectionTypesModel::sectionTypePullDownIndexForIdentifier(const QString& identifier) const
{
    if (identifier.isEmpty())
        return 1;
    for (qsizetype i = 0; i < m_sectionTypes.size(); ++i) {
        if (m_sectionTypes.at(i).toMap().value(PLMSectionTypeIdentifierKey).toString() == identifier)
            return i + 3;
    }
    return -1;
}

QString PLMSectionTypesModel::sectionTypeForPullDownIndex(qsizetype index) const
{
    // Reverses the offset used above; index 1, the choice of no type, becomes -2 and yields the
    // empty identifier.
    const qsizetype position = index - 3;
    if (position < 0 || position >= m_sectionTypes.size())
        return sectiontypes::emptyIdentifier;
    return m_sectionTypes.at(position).toMap().value(PLMSectionTypeIdentifierKey).toString();
}

QString PLMSectionTypesModel::subdocumentSectionTypeForPullDownIndex(qsizetype index) const
{
    // The second run of types begins six rows plus the number of types into the menu. With three
    // types, own types occupy 3 to 5 and defaults 9 to 11, so index 10 gives position 1, the
    // second type.
    const qsizetype position = index - (m_sectionTypes.size() + 6);
    if (position < 0 || position >= m_sectionTypes.size())
        return sectiontypes::emptyIdentifier;
    return m_sectionTypes.at(position).toMap().value(PLMSectionTypeIdentifierKey).toString();
}

void PLMSectionTypesModel::setSectionTypes_forBinderDocumentsWithUniqueIDs(
    const QStringList& types, const QStringList& uuids)
{
    assignSectionTypes(SectionTypeRole::Own, types, uuids);
}

void PLMSectionTypesModel::setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(
    const QStringList& types, const QStringList& uuids)
{
    assignSectionTypes(SectionTypeRole::DefaultForDescendants, types, uuids);
}

// Does the work for both roles, and for undo as well: the registered action calls it again with
// the previous values, and that call registers the reverse step in turn.
void PLMSectionTypesModel::assignSectionTypes(SectionTypeRole role, const QStringList& types, const QStringList& uuids)
{
    if (types.isEmpty())
        return;
    const bool own = role == SectionTypeRole::Own;
    const PLMBinderDocumentList items = PLMMetadataModelSupport::binderDocumentsForUniqueIDs(m_document, uuids);
    QStringList previous;
    for (const PLMBinderDocumentPointer& item : items) {
        const QString current = own ? item->sectionType() : item->defaultSubdocumentSectionType();
        previous.append(current.isNull() ? sectiontypes::emptyIdentifier : current);
    }
    // The undo step uses the identifiers of the items actually found, so they pair one to one with
    // the previous values even when some requested items do not exist.
    const QStringList foundUUIDs = PLMMetadataModelSupport::uniqueIDsOf(items);
    const bool single = uuids.size() == 1;
    PLMMetadataModelSupport::registerUndo(
        m_document, this, [this, role, previous, foundUUIDs] { assignSectionTypes(role, previous, foundUUIDs); },
        own ? platform::localized(single ? "Change Section Type" : "Change Section Types")
            : platform::localized(single ? "Change Default Section Type" : "Change Default Section Types"));

    bool changed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        PLMBinderDocument& item = *items.at(i);
        // Root folders take no section type of their own but may carry a default for their
        // descendants.
        if (own && PLMMetadataModelSupport::isRootFolder(item))
            continue;
        const QString& wanted = PLMMetadataModelSupport::valueForPosition(types, i);
        const QString value = wanted.isEmpty() ? QString() : wanted;
        const QString current = own ? item.sectionType() : item.defaultSubdocumentSectionType();
        // Unset and empty count as equal, and an item that already has the wanted value keeps its
        // modification date.
        if ((value.isEmpty() && current.isEmpty()) || value == current)
            continue;
        if (own)
            item.setSectionType(value);
        else
            item.setDefaultSubdocumentSectionType(value);
        item.setModifiedDate(QDateTime::currentDateTime());
        changed = true;
    }
    if (!changed)
        return;
    m_document.setHasChanges(true);
    PLMBinderDocumentList announced;
    if (own) {
        announced = items;
    } else {
        // A default reaches every descendant, so each item is announced with its whole subtree.
        for (const PLMBinderDocumentPointer& item : items) {
            announced.append(item);
            announced.append(item->binderDescendants());
        }
    }
    PLMMetadataModelSupport::postChangedItems(
        m_document, PLMBinderDocumentsSectionTypesDidChangeNotification, announced);
}

// Deferring lets a series of setters, as when a project is read, finish before observers look at
// the lists.
void PLMSectionTypesModel::postSectionTypesDidChangeNotificationAtEndOfRunLoop()
{
    platform::performCoalesced(this, sectiontypes::postAction, [this] { postSectionTypesDidChangeNotification(); });
}

void PLMSectionTypesModel::postSectionTypesDidChangeNotification()
{
    PLMMetadataModelSupport::post(m_document, PLMSectionTypesDidChangeNotification);
}
