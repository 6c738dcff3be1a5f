// Which binder items a compile processes, in which order: the compile group, inclusion, the contents filter,
// front and back matter, and the lengthening of a partial compile for numbering.
#include "PLMCompileDraftHelper.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/binder/PLMCollection.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "platform/foundation/Localized.h"

#include <QSet>

namespace compiledrafthelperitems {

// Null means there is no document or no window to ask. The callers here test for it and fall back
// to the project's own data or to an empty list.
PLMWindowPort* windowOf(const PLMProjectPort* document)
{
    return document ? PLMWindowPort::of(PLMProjectMainWindowPort::of(document)->mainWindowController()) : nullptr;
}

std::shared_ptr<PLMCollection> collectionWithIdentifier(const PLMProjectPort* document, const QString& identifier)
{
    // An empty identifier matches nothing. The compile group cache relies on this, because a
    // cached draft folder can then not be taken for a collection without an identifier.
    if (!document || identifier.isEmpty())
        return nullptr;
    // When a collections controller exists its answer is final: a null from it is returned as it
    // is, and the project's own list below is not searched.
    if (PLMWindowPort* window = windowOf(document); window && window->collectionsController())
        return window->collectionsController()->collectionWithUniqueIdentifier(identifier);
    for (const std::shared_ptr<PLMCollection>& collection : PLMProjectModelsPort::of(document)->collections()) {
        if (collection && collection->uniqueIdentifier() == identifier)
            return collection;
    }
    return nullptr;
}

// The collection's items: through the window's collections controller (which also runs saved searches), else
// the stored members of an arbitrary collection.
PLMBinderDocumentList itemsOfCollection(
    const PLMProjectPort* document, const std::shared_ptr<PLMCollection>& collection)
{
    // The binder's own collection gives an empty list here, the same result as a missing document
    // or collection.
    if (!document || !collection || collection->collectionType() == PLMCollection::BinderType)
        return {};
    if (PLMWindowPort* window = windowOf(document); window && window->collectionsController())
        return window->collectionsController()->binderDocumentsInCollection(collection);
    PLMBinderDocumentList items;
    // A collection with no stored member list counts as empty. Identifiers that no longer resolve
    // to an item are skipped, and the rest keep their stored order.
    for (const QString& uuid : collection->binderDocumentUUIDs().value_or(QStringList())) {
        if (PLMBinderDocumentPointer item = PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    return items;
}

// Accepts a null item and answers false, so callers need no check of their own. A folder fails the
// test even when it has text, which is why a matter folder adds its contents but not itself.
bool isTextLeaf(const PLMBinderDocumentPointer& item)
{
    return item && item->isLeaf() && item->isTextType();
}

// Keeps matter apart from the draft and the trash: a folder inside the draft would be compiled
// twice, once as body and once as matter. The item is dereferenced without a check, so it must not
// be null when a binder exists.
bool liesInDraftOrTrash(const PLMBinderTree* binder, const PLMBinderDocumentPointer& item)
{
    // Without a binder the location cannot be checked, and answering true makes the caller refuse
    // the item as matter.
    if (!binder)
        return true;
    JXBaseNodeList roots;
    if (binder->draftFolder())
        roots.append(binder->draftFolder());
    if (binder->trashFolder())
        roots.append(binder->trashFolder());
    return item->isDescendantOfOrOneOfNodes(roots);
}

// Compares by pointer identity and takes out every occurrence, so an item that is then added again
// at one end stands in the list once.
void removeAll(PLMBinderDocumentList& items, const PLMBinderDocumentPointer& item)
{
    items.removeIf([&item](const PLMBinderDocumentPointer& entry) { return entry == item; });
}

// A missing entry gives an empty map, which reads as "not a collection, no identifier" and so
// leads to the draft folder.
QVariantMap groupInfo(const QVariantMap& projectOptions)
{
    return projectOptions.value(PLMCompileProjectGroupIdentifierInfo).toMap();
}

} // namespace compiledrafthelperitems

// The hook, when set, replaces the window entirely. The cast is needed because the hook takes a
// non-const helper while this method is const.
PLMBinderDocumentList PLMCompileDraftHelper::currentSelection() const
{
    if (m_hooks.currentSelection)
        return m_hooks.currentSelection(const_cast<PLMCompileDraftHelper&>(*this));
    PLMWindowPort* window = compiledrafthelperitems::windowOf(m_mainDocument);
    return window ? window->currentSelection() : PLMBinderDocumentList();
}

// Builds a temporary item that stands for a collection or a selection. Trashed children are
// dropped when a binder is there to tell; otherwise the list is used as given. The identifier
// stored on the item is what later code uses to recognise the current selection and a cached
// collection.
PLMBinderDocumentPointer PLMCompileDraftHelper::newCompileGroupItem(
    const QString& title, const QString& identifier, const PLMBinderDocumentList& children) const
{
    PLMBinderDocumentList kept = children;
    if (PLMBinderTree* binder = binderController())
        kept = binder->binderDocumentsByRemovingTrashedItemsFromArray(children);
    auto group = PLMBinderDocument::init();
    // The type first: a representative item lists its children without becoming their parent.
    group->setType(PLMBinderDocument::CompileRepresentationType);
    group->setTitle(title);
    group->setRepresentedCollectionIdentifier(identifier);
    group->setBinderChildren(kept);
    return group;
}

// Resolves the stored group description to an item in one of three ways: the current selection, a
// collection, or a binder item inside the draft. Whatever cannot be resolved becomes the draft
// folder, and the outputs then describe that fallback instead of the request. The result is null
// when there is no draft folder to fall back on. Both output pointers may be null.
PLMBinderDocumentPointer PLMCompileDraftHelper::compileGroupForIdentifierInfo_isCollection_updatedIdentifierInfo(
    const QVariantMap& info, bool* isCollectionOut, QVariantMap* updatedInfo)
{
    using namespace compiledrafthelperitems;
    const bool isCollection = info.value(PLMCompileGroupIsCollectionKey).toBool();
    const QString identifier = info.value(PLMCompileGroupIdentifierKey).toString();
    PLMBinderTree* binder = binderController();
    const PLMBinderDocumentPointer draft = binder ? binder->draftFolder() : nullptr;
    PLMBinderDocumentPointer result;
    // The selection is tested before real collections and rebuilt on each call, since it may have
    // changed since the last one. Non-text items are left out of it.
    if (isCollection && identifier == PLMCompileGroupCurrentSelectionIdentifier) {
        result = newCompileGroupItem(platform::localized("Current Selection"), identifier,
            PLMBinderDocument::textItemsInArray(currentSelection()));
    } else if (isCollection) {
        if (const std::shared_ptr<PLMCollection> collection = collectionWithIdentifier(m_mainDocument, identifier)) {
            // The same collection asked for twice in a row returns the same item, with the title
            // refreshed but its children not gathered again. Asking for another group in between
            // replaces the cached item, and the next request builds a new one.
            if (m_cachedCompileGroup && m_cachedCompileGroup->representedCollectionIdentifier() == identifier) {
                m_cachedCompileGroup->setTitle(collection->title());
                if (isCollectionOut)
                    *isCollectionOut = true;
                if (updatedInfo)
                    *updatedInfo = info;
                return m_cachedCompileGroup;
            }
            result
                = newCompileGroupItem(collection->title(), identifier, itemsOfCollection(m_mainDocument, collection));
        }
    } else if (binder) {
        // An empty identifier means the draft folder itself.
        const PLMBinderDocumentPointer item = identifier.isEmpty()
            ? draft
            : PLMProjectItemsPort::of(m_mainDocument)->binderDocumentForUniqueID(identifier);
        // An item moved out of the draft since the choice was stored is rejected here, and the
        // draft folder takes its place.
        if (item && draft && item->isDescendantOfNode(draft))
            result = item;
    }
    if (result) {
        if (isCollectionOut)
            *isCollectionOut = isCollection;
        if (updatedInfo)
            *updatedInfo = info;
    } else {
        result = draft;
        if (isCollectionOut)
            *isCollectionOut = false;
        // The old identifier is left out on purpose: a caller that stores this map no longer
        // points at a group that could not be resolved.
        if (updatedInfo)
            *updatedInfo = QVariantMap {{PLMCompileGroupIsCollectionKey, false}};
    }
    // The fallback is cached too, so the cache reflects the latest resolution rather than the last
    // successful one.
    m_cachedCompileGroup = result;
    return result;
}

PLMBinderDocumentPointer PLMCompileDraftHelper::currentCompileGroup()
{
    return compileGroupForIdentifierInfo_isCollection_updatedIdentifierInfo(
        compiledrafthelperitems::groupInfo(m_projectCompileOptions));
}

// Reads the stored option without resolving the group, so calling it does not touch the cached
// group.
bool PLMCompileDraftHelper::isCompilingCollection() const
{
    return compiledrafthelperitems::groupInfo(m_projectCompileOptions).value(PLMCompileGroupIsCollectionKey).toBool();
}

// Runs the full selection with this helper's own options, format and file type. A null group means
// the draft folder; if there is none either, the null is passed on and the binder's top-level
// contents become the roots.
PLMBinderDocumentList PLMCompileDraftHelper::compilableBinderDocumentsInCompileGroup(
    const PLMBinderDocumentPointer& group)
{
    PLMBinderDocumentPointer root = group;
    if (!root && binderController())
        root = binderController()->draftFolder();
    return binderDocumentWithDescendantsFromBinderDocument_inclusionType_compileFileType_formatIdentifier_projectCompileOptions_formatSettings(
        root, m_projectCompileOptions.value(PLMCompileProjectIncludedTag).toLongLong(), m_compileFileType,
        currentFormatIdentifier(), m_projectCompileOptions, m_formatSettings);
}

PLMBinderDocumentList PLMCompileDraftHelper::binderDocumentsToCompile()
{
    return compilableBinderDocumentsInCompileGroup(currentCompileGroup());
}

// Builds the list in three steps whose order matters: gather by inclusion, apply the contents
// filter, then add front and back matter. Because matter comes last, the contents filter cannot
// remove it. Apart from the binder, the main document and the current selection, everything is
// taken from the arguments, so a caller can ask about settings other than the helper's own.
PLMBinderDocumentList PLMCompileDraftHelper::
    binderDocumentWithDescendantsFromBinderDocument_inclusionType_compileFileType_formatIdentifier_projectCompileOptions_formatSettings(
        const PLMBinderDocumentPointer& given, qint64 inclusion, quint64 type, const QString& formatIdentifier,
        const QVariantMap& projectOptions, const QVariantMap& formatSettings)
{
    PLMBinderDocumentList roots;
    if (given)
        roots.append(given);
    else if (binderController())
        roots = binderController()->contents();
    // Only the current selection counts as selection mode. A saved collection has the same item
    // type but another identifier, and it may still receive front and back matter.
    const bool selectionMode = given && given->type() == PLMBinderDocument::CompileRepresentationType
        && given->representedCollectionIdentifier() == PLMCompileGroupCurrentSelectionIdentifier;
    const bool selectionDescendants
        = selectionMode && projectOptions.value(PLMCompileProjectIncludeSelectionDescendants).toBool();
    const bool groupText = projectOptions.value(PLMCompileProjectIncludeCompileGroupText).toBool();

    PLMBinderDocumentList items;
    for (const PLMBinderDocumentPointer& root : std::as_const(roots)) {
        // The text of the group item itself needs the option, while its descendants do not. When
        // no item was given, the roots come from the binder and none equals the null argument, so
        // the text of each text root is admitted.
        const bool ownTextAdmitted = root->isTextType() && (groupText || root != given);
        // A representative item lists exactly what was chosen. If a collection holds folder A but
        // not its child A1, A is compiled and A1 is not. For a selection, the descendants option
        // lifts this limit.
        const bool childrenOnly = root->type() == PLMBinderDocument::CompileRepresentationType && !selectionDescendants;
        // 0 takes items marked for inclusion, 1 takes those not marked, and 2 takes both. A
        // missing option reads as 0. Any other value gathers nothing, so the list then holds at
        // most front and back matter.
        switch (inclusion) {
        case 0:
            if (root->includeInExport() && ownTextAdmitted)
                items.append(root);
            items += PLMBinderDocument::textItemsInArray(
                childrenOnly ? root->exportableChildren() : root->exportableDescendants());
            break;
        case 1:
            if (!root->includeInExport() && ownTextAdmitted)
                items.append(root);
            items += PLMBinderDocument::textItemsInArray(
                childrenOnly ? root->unexportableChildren() : root->unexportableDescendants());
            break;
        case 2:
            if (ownTextAdmitted)
                items.append(root);
            items += childrenOnly ? root->textBasedChildren() : root->textBasedDescendants();
            break;
        default:
            break;
        }
    }

    if (projectOptions.value(PLMCompileProjectFilterContents).toBool()) {
        const bool exclude = projectOptions.value(PLMCompileProjectFilterExclude).toBool();
        // Stays empty when the filter cannot be worked out, for example with an unknown filter
        // type, collection or metadata field. The list is then left unfiltered instead of being
        // emptied.
        std::function<bool(const PLMBinderDocumentPointer&)> matches;
        switch (projectOptions.value(PLMCompileProjectFilterType).toLongLong()) {
        case 0: {
            const qint64 label = projectOptions.value(PLMCompileProjectFilterSelectedLabel).toLongLong();
            matches = [label](const PLMBinderDocumentPointer& item) { return item->label() == label; };
            break;
        }
        case 1: {
            const qint64 status = projectOptions.value(PLMCompileProjectFilterSelectedStatus).toLongLong();
            matches = [status](const PLMBinderDocumentPointer& item) { return item->status() == status; };
            break;
        }
        case 2:
        case 3: {
            PLMBinderDocumentList members;
            bool known = true;
            // Type 3 matches against the current selection and type 2 against a named collection.
            // An empty selection is still a valid filter: in keep mode it removes everything.
            if (projectOptions.value(PLMCompileProjectFilterType).toLongLong() == 3) {
                members = currentSelection();
            } else {
                const auto collection = compiledrafthelperitems::collectionWithIdentifier(
                    m_mainDocument, projectOptions.value(PLMCompileProjectFilterSelectedCollectionID).toString());
                known = collection != nullptr;
                members = compiledrafthelperitems::itemsOfCollection(m_mainDocument, collection);
            }
            // Separates a collection that cannot be found from one that is empty. The first
            // switches the filter off; the second filters against no members, so keep mode leaves
            // nothing and exclude mode removes nothing.
            if (known) {
                // A set: the filter is asked once per item, and a collection may hold thousands.
                QSet<const PLMBinderDocument*> memberSet;
                for (const PLMBinderDocumentPointer& member : std::as_const(members))
                    memberSet.insert(member.get());
                // The set is captured by value because it goes out of scope before the filter
                // runs. Its raw pointers are compared but not dereferenced, and the items being
                // tested are kept alive by the list.
                matches = [memberSet](const PLMBinderDocumentPointer& item) { return memberSet.contains(item.get()); };
            }
            break;
        }
        case 4: {
            const QString field = projectOptions.value(PLMCompileProjectFilterByMetaDataID).toString();
            QVariantMap info;
            if (m_mainDocument && !field.isEmpty()) {
                // There is no early exit, so if two definitions shared an identifier the later one
                // would be used.
                for (const QVariant& entry : PLMBinderMetadataPort::of(m_mainDocument)->customMetaDataList()) {
                    if (entry.toMap().value(PLMCustomMetaDataIdentifierKey).toString() == field)
                        info = entry.toMap();
                }
            }
            const QVariant wanted = projectOptions.value(PLMCompileProjectFilterSelectedMetaDataID);
            // -1 marks a field that has no definition. It matches neither branch below, so the
            // filter is skipped.
            const qint64 fieldType = info.isEmpty() ? -1 : info.value(PLMCustomMetaDataTypeKey).toLongLong();
            if (fieldType == 1) {
                // Any value other than "no", in upper or lower case, asks for a ticked box: "NO"
                // gives false, "yes" gives true. Items without a value of their own are judged by
                // the field's default state.
                const bool wantedState = wanted.toString().compare(QLatin1String("no"), Qt::CaseInsensitive) != 0;
                const bool defaultState = info.value(PLMCustomMetaDataDefaultCheckboxStateKey).toBool();
                matches = [field, wantedState, defaultState](const PLMBinderDocumentPointer& item) {
                    return item->boolForCustomMetaDataKey_defaultState(field, defaultState) == wantedState;
                };
            } else if (fieldType == 2) {
                // The wanted choice may be stored as text or as a number. Text "12" gives 12,
                // while "12a" or "-3" fails the digit test and stays at -1.
                qint64 wantedTag = -1;
                if (wanted.typeId() == QMetaType::QString) {
                    const QString text = wanted.toString();
                    const bool digitsOnly = std::all_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
                    wantedTag = digitsOnly ? text.toLongLong() : -1;
                } else {
                    wantedTag = wanted.toLongLong();
                }
                matches = [field, wantedTag, info](const PLMBinderDocumentPointer& item) {
                    return item->tagForCustomMetaDataKey_metaDataInfo(field, info) == wantedTag;
                };
            }
            break;
        }
        default:
            break;
        }
        // Removes an item when both flags agree. In keep mode (exclude false) an item that does
        // not match gives false == false and goes; in exclude mode a matching item gives true ==
        // true and goes.
        if (matches)
            items.removeIf([&](const PLMBinderDocumentPointer& item) { return exclude == matches(item); });
    }

    insertFrontAndBackMatterIntoArray_parentGroup_isCompilingSelection_inclusionType_compileFileType_formatIdentifier_projectCompileOptions_formatSettings(
        items, given, selectionMode, inclusion, type, formatIdentifier, projectOptions, formatSettings);
    return items;
}

// Puts front matter before the gathered items and back matter after them, changing the list in
// place. It expects the list to be filtered already.
void PLMCompileDraftHelper::
    insertFrontAndBackMatterIntoArray_parentGroup_isCompilingSelection_inclusionType_compileFileType_formatIdentifier_projectCompileOptions_formatSettings(
        PLMBinderDocumentList& items, const PLMBinderDocumentPointer& group, bool isCompilingSelection,
        qint64 inclusion, quint64 type, const QString& formatIdentifier, const QVariantMap& projectOptions,
        const QVariantMap& formatSettings)
{
    // A compiled selection contains what was selected and gets no matter around it.
    if (isCompilingSelection)
        return;
    // A part of the draft gets matter only if the options treat it as the whole draft. The draft
    // folder, a collection and a null group pass without that option.
    if (group && group->type() != PLMBinderDocument::CompileRepresentationType
        && group->type() != PLMBinderDocument::DraftFolderType
        && !projectOptions.value(PLMCompileProjectTreatCompileGroupAsWholeDraft).toBool())
        return;
    // Applies the same inclusion setting to matter as to the body, so an item not marked for
    // inclusion is left out of the matter under setting 0. The matter item itself counts only when
    // it is a text leaf.
    const auto collect = [inclusion](const PLMBinderDocumentPointer& matter) {
        PLMBinderDocumentList collected;
        if (!matter)
            return collected;
        if (compiledrafthelperitems::isTextLeaf(matter)
            && (inclusion == 2 || (inclusion == 1 && !matter->includeInExport())
                || (inclusion == 0 && matter->includeInExport())))
            collected.append(matter);
        if (inclusion == 0)
            collected += PLMBinderDocument::textItemsInArray(matter->exportableDescendants());
        else if (inclusion == 1)
            collected += PLMBinderDocument::textItemsInArray(matter->unexportableDescendants());
        else
            collected += matter->textBasedDescendants();
        return collected;
    };
    const PLMBinderDocumentList front
        = collect(frontMatterBinderDocumentForCompileFileType_formatIdentifier_formatSettings_projectCompileOptions(
            type, formatIdentifier, formatSettings, projectOptions));
    // Walks backwards because each item is put at the very front. With front matter [A, B] and
    // items [B, C], B is removed and prepended, then A, which gives [A, B, C]. Removing first
    // avoids listing B twice.
    for (auto it = front.crbegin(); it != front.crend(); ++it) {
        compiledrafthelperitems::removeAll(items, *it);
        items.prepend(*it);
    }
    const PLMBinderDocumentList back
        = collect(backMatterBinderDocumentForCompileFileType_formatIdentifier_formatSettings_projectCompileOptions(
            type, formatIdentifier, formatSettings, projectOptions));
    // Appending in forward order keeps the back matter's own order. An item that is in both front
    // and back matter ends up at the back, since this loop runs last.
    for (const PLMBinderDocumentPointer& item : back) {
        compiledrafthelperitems::removeAll(items, item);
        items.append(item);
    }
}

// Finds the matter item for one end of the compile. A locked setting for the file type is tried
// first, then the format's default, and the item found may finally be narrowed to a subfolder for
// the compile group. Null means no matter at this end.
PLMBinderDocumentPointer PLMCompileDraftHelper::matterBinderDocument(bool front, quint64 type,
    const QString& formatIdentifier, const QVariantMap& formatSettings, const QVariantMap& projectOptions)
{
    if (!m_mainDocument || !formatSettings.contains(formatIdentifier))
        return nullptr;
    const QVariantMap settings = formatSettings.value(formatIdentifier).toMap();
    const QVariantMap byType
        = settings.value(PLMFormatSettingsFrontAndBackMatterByFileType).toMap().value(QString::number(type)).toMap();
    // An identifier counts only if it resolves to an item outside the draft and the trash.
    const auto usable = [this](const QString& uuid) -> PLMBinderDocumentPointer {
        const PLMBinderDocumentPointer item
            = uuid.isEmpty() ? nullptr : PLMProjectItemsPort::of(m_mainDocument)->binderDocumentForUniqueID(uuid);
        return item && !compiledrafthelperitems::liesInDraftOrTrash(binderController(), item) ? item : nullptr;
    };
    PLMBinderDocumentPointer matter;
    bool useDefault = true;
    if (byType.value(front ? PLMFileTypeLockFrontMatter : PLMFileTypeLockBackMatter).toBool()) {
        const QString uuid = byType.value(front ? PLMFileTypeFrontMatterUUID : PLMFileTypeBackMatterUUID).toString();
        // A lock that says "no matter", or that has no item set, is a final answer and does not
        // fall through to the default.
        if (!byType.value(front ? PLMFileTypeAddFrontMatter : PLMFileTypeAddBackMatter).toBool() || uuid.isEmpty())
            return nullptr;
        matter = usable(uuid);
        // A locked item that is gone, or now lies in the draft or trash, gives way to the format's
        // default instead of leaving the compile without matter.
        useDefault = !matter;
    }
    if (useDefault) {
        if (!settings.value(front ? PLMFormatSettingsAddFrontMatterByDefault : PLMFormatSettingsAddBackMatterByDefault)
                 .toBool())
            return nullptr;
        matter = usable(
            settings.value(front ? PLMFormatSettingsDefaultFrontMatterUUID : PLMFormatSettingsDefaultBackMatterUUID)
                .toString());
    }
    return matter ? frontOrBackMatterFolderByCompileGroupForBinderDocument_projectCompileOptions(matter, projectOptions)
                  : nullptr;
}

PLMBinderDocumentPointer PLMCompileDraftHelper::
    frontMatterBinderDocumentForCompileFileType_formatIdentifier_formatSettings_projectCompileOptions(quint64 type,
        const QString& formatIdentifier, const QVariantMap& formatSettings, const QVariantMap& projectOptions)
{
    return matterBinderDocument(true, type, formatIdentifier, formatSettings, projectOptions);
}

PLMBinderDocumentPointer
PLMCompileDraftHelper::backMatterBinderDocumentForCompileFileType_formatIdentifier_formatSettings_projectCompileOptions(
    quint64 type, const QString& formatIdentifier, const QVariantMap& formatSettings, const QVariantMap& projectOptions)
{
    return matterBinderDocument(false, type, formatIdentifier, formatSettings, projectOptions);
}

PLMBinderDocumentPointer PLMCompileDraftHelper::frontMatterBinderDocumentForFinalCompile()
{
    return matterBinderDocument(
        true, m_compileFileType, currentFormatIdentifier(), m_formatSettings, m_projectCompileOptions);
}

PLMBinderDocumentPointer PLMCompileDraftHelper::backMatterBinderDocumentForFinalCompile()
{
    return matterBinderDocument(
        false, m_compileFileType, currentFormatIdentifier(), m_formatSettings, m_projectCompileOptions);
}

// Lists the matter for the current settings without regard to the inclusion option, so it can hold
// more items than the compile itself adds.
PLMBinderDocumentList PLMCompileDraftHelper::allMatterBinderDocuments(bool front)
{
    const PLMBinderDocumentPointer matter
        = front ? frontMatterBinderDocumentForFinalCompile() : backMatterBinderDocumentForFinalCompile();
    if (!matter)
        return {};
    PLMBinderDocumentList items;
    if (compiledrafthelperitems::isTextLeaf(matter))
        items.append(matter);
    return items + matter->textBasedDescendants();
}

PLMBinderDocumentList PLMCompileDraftHelper::allFrontMatterBinderDocuments()
{
    return allMatterBinderDocuments(true);
}

PLMBinderDocumentList PLMCompileDraftHelper::allBackMatterBinderDocuments()
{
    return allMatterBinderDocuments(false);
}

namespace compiledrafthelperitems {

// Reports what the settings ask for without looking up any item. It follows the same order as the
// search for the matter item, lock first and then default, but can answer true where that search
// finds nothing usable.
bool addMatter(bool front, quint64 type, const QString& formatIdentifier, const QVariantMap& formatSettings)
{
    if (!formatSettings.contains(formatIdentifier))
        return false;
    const QVariantMap settings = formatSettings.value(formatIdentifier).toMap();
    const QVariantMap byType
        = settings.value(PLMFormatSettingsFrontAndBackMatterByFileType).toMap().value(QString::number(type)).toMap();
    if (byType.value(front ? PLMFileTypeLockFrontMatter : PLMFileTypeLockBackMatter).toBool())
        return byType.value(front ? PLMFileTypeAddFrontMatter : PLMFileTypeAddBackMatter).toBool();
    return settings.value(front ? PLMFormatSettingsAddFrontMatterByDefault : PLMFormatSettingsAddBackMatterByDefault)
        .toBool();
}

} // namespace compiledrafthelperitems

bool PLMCompileDraftHelper::addFrontMatterforCompileFileType_formatIdentifier_formatSettings(
    quint64 type, const QString& formatIdentifier, const QVariantMap& formatSettings)
{
    return compiledrafthelperitems::addMatter(true, type, formatIdentifier, formatSettings);
}

bool PLMCompileDraftHelper::addBackMatterforCompileFileType_formatIdentifier_formatSettings(
    quint64 type, const QString& formatIdentifier, const QVariantMap& formatSettings)
{
    return compiledrafthelperitems::addMatter(false, type, formatIdentifier, formatSettings);
}

// Tells whether an item belongs to the matter, judged by its place in the binder and not by its
// inclusion mark. A matter folder is not part of its own matter, but a single text leaf is. The
// offset is optional and is 0 whenever the answer is false.
bool PLMCompileDraftHelper::binderDocumentIsPartOfMatter(bool front, const PLMBinderDocumentPointer& item, quint64 type,
    const QString& formatIdentifier, const QVariantMap& formatSettings, const QVariantMap& projectOptions,
    qint64* levelOffset)
{
    if (levelOffset)
        *levelOffset = 0;
    const PLMBinderDocumentPointer matter
        = matterBinderDocument(front, type, formatIdentifier, formatSettings, projectOptions);
    if (!item || !matter)
        return false;
    const bool textLeaf = compiledrafthelperitems::isTextLeaf(matter);
    if (item == matter) {
        if (!textLeaf)
            return false;
        if (levelOffset)
            *levelOffset = qint64(PLMBinderTree::levelOfbinderDocument(item));
        return true;
    }
    if (!item->isDescendantOfNode(matter))
        return false;
    // A folder is not compiled itself, so its children begin one level below it and the offset
    // goes one deeper. With the matter at level 1, a folder gives 2 and a text leaf gives 1.
    if (levelOffset)
        *levelOffset = qint64(PLMBinderTree::levelOfbinderDocument(matter)) + (textLeaf ? 0 : 1);
    return true;
}

bool PLMCompileDraftHelper::
    binderDocumentIsPartOfFrontMatter_compileFileType_formatIdentifier_formatSettings_projectCompileOptions_levelOffset(
        const PLMBinderDocumentPointer& item, quint64 type, const QString& formatIdentifier,
        const QVariantMap& formatSettings, const QVariantMap& projectOptions, qint64* levelOffset)
{
    return binderDocumentIsPartOfMatter(
        true, item, type, formatIdentifier, formatSettings, projectOptions, levelOffset);
}

bool PLMCompileDraftHelper::
    binderDocumentIsPartOfBackMatter_compileFileType_formatIdentifier_formatSettings_projectCompileOptions_levelOffset(
        const PLMBinderDocumentPointer& item, quint64 type, const QString& formatIdentifier,
        const QVariantMap& formatSettings, const QVariantMap& projectOptions, qint64* levelOffset)
{
    return binderDocumentIsPartOfMatter(
        false, item, type, formatIdentifier, formatSettings, projectOptions, levelOffset);
}

bool PLMCompileDraftHelper::binderDocumentIsPartOfFrontMatter(const PLMBinderDocumentPointer& item)
{
    return binderDocumentIsPartOfMatter(
        true, item, m_compileFileType, currentFormatIdentifier(), m_formatSettings, m_projectCompileOptions, nullptr);
}

bool PLMCompileDraftHelper::binderDocumentIsPartOfBackMatter(const PLMBinderDocumentPointer& item)
{
    return binderDocumentIsPartOfMatter(
        false, item, m_compileFileType, currentFormatIdentifier(), m_formatSettings, m_projectCompileOptions, nullptr);
}

// Returns the title by which a matching subfolder of the matter is searched, or an empty string
// when no narrowing applies. It applies only when a binder item other than the draft folder is
// compiled as if it were the whole draft.
QString PLMCompileDraftHelper::frontOrBackmatterSubfolderSearchNameForProjectOptions(const QVariantMap& projectOptions)
{
    if (!m_mainDocument || !projectOptions.value(PLMCompileProjectTreatCompileGroupAsWholeDraft).toBool())
        return {};
    const QVariantMap info = compiledrafthelperitems::groupInfo(projectOptions);
    if (info.value(PLMCompileGroupIsCollectionKey).toBool())
        return {};
    const PLMBinderDocumentPointer group
        = PLMProjectItemsPort::of(m_mainDocument)
              ->binderDocumentForUniqueID(info.value(PLMCompileGroupIdentifierKey).toString());
    if (!group || (binderController() && group == binderController()->draftFolder()))
        return {};
    return group->title();
}

// Lets each part of a project have its own matter. If the group "Part One" is compiled as a whole
// draft and the matter folder has a direct subfolder titled "Part One", that subfolder is used
// instead. The title must match exactly, the first match wins, and without a match the full matter
// item is kept.
PLMBinderDocumentPointer
PLMCompileDraftHelper::frontOrBackMatterFolderByCompileGroupForBinderDocument_projectCompileOptions(
    const PLMBinderDocumentPointer& item, const QVariantMap& projectOptions)
{
    const QString name = frontOrBackmatterSubfolderSearchNameForProjectOptions(projectOptions);
    if (!item || name.isEmpty())
        return item;
    for (const PLMBinderDocumentPointer& child : item->binderChildren()) {
        if (child->isFolder() && child->title() == name)
            return child;
    }
    return item;
}

// Lengthens a partial compile back to the start of the draft so that automatic numbers can count
// what comes before it. If the draft gives [A, B, C, D, E] and the items are [C, D], the result is
// [A, B, C, D]. The ends record C and D as the part really wanted and B as the item before it.
PLMBinderDocumentList PLMCompileDraftHelper::binderDocumentsToCompileFromBinderDocuments_adjustedForAutonumbering(
    const PLMBinderDocumentList& items, CompileListEnds* endsOut)
{
    CompileListEnds ends;
    const QVariantMap info = compiledrafthelperitems::groupInfo(m_projectCompileOptions);
    const bool isCollection = info.value(PLMCompileGroupIsCollectionKey).toBool();
    const bool wholeDraft = m_projectCompileOptions.value(PLMCompileProjectTreatCompileGroupAsWholeDraft).toBool();
    PLMBinderDocumentList entire = items;
    if (!isCollection && !wholeDraft && binderController()) {
        // The draft is gathered with the same inclusion, filter and matter settings as the items,
        // so that positions in the two lists can be compared. For a collection or a whole-draft
        // group the items already are the entire list.
        entire
            = binderDocumentWithDescendantsFromBinderDocument_inclusionType_compileFileType_formatIdentifier_projectCompileOptions_formatSettings(
                binderController()->draftFolder(),
                m_projectCompileOptions.value(PLMCompileProjectIncludedTag).toLongLong(), m_compileFileType,
                currentFormatIdentifier(), m_projectCompileOptions, m_formatSettings);
    }
    if (!items.isEmpty()) {
        ends.firstToInclude = items.constFirst();
        ends.lastToInclude = items.constLast();
    }
    if (!entire.isEmpty()) {
        ends.firstInEntireCompileGroup = entire.constFirst();
        ends.lastInEntireCompileGroup = entire.constLast();
    }
    if (!wholeDraft && ends.firstToInclude) {
        const qsizetype index = entire.indexOf(ends.firstToInclude);
        // Index 0 has nothing before it and -1 means the item is not in the entire list; in both
        // cases the previous item stays unset.
        if (index > 0)
            ends.previous = entire.at(index - 1);
    }
    PLMBinderDocumentList result = items;
    const PLMBinderDocumentPointer group = isCollection ? nullptr : currentCompileGroup();
    if (!isCollection && group && group->type() != PLMBinderDocument::DraftFolderType && !wholeDraft
        && !entire.isEmpty() && ends.lastToInclude) {
        const qsizetype last = entire.indexOf(ends.lastToInclude);
        // If the last wanted item is not in the entire list, the items are returned unchanged and
        // the adjusted flag keeps its initial value.
        if (last >= 0) {
            // Cuts just after the last wanted item, since later items cannot affect the numbers
            // before them.
            result = entire.mid(0, last + 1);
            ends.adjustedForAutonumbering = true;
        }
    }
    if (endsOut)
        *endsOut = ends;
    return result;
}

// Counts the lengthened list, so a partial compile of two items that needs two earlier ones for
// numbering reports 4.
qsizetype PLMCompileDraftHelper::numberOfBinderDocumentsToProcessForCompile()
{
    return binderDocumentsToCompileFromBinderDocuments_adjustedForAutonumbering(binderDocumentsToCompile()).size();
}

void PLMCompileDraftHelper::updateDocumentLinkMapForHTMLFormatsWithBinderDocuments(const PLMBinderDocumentList& items)
{
    // Clearing first keeps numbers from an earlier compile from surviving. The new ones start at 1
    // and follow the list order, so the map is valid for this list alone.
    m_documentLinkIDMap.clear();
    qint64 number = 1;
    for (const PLMBinderDocumentPointer& item : items)
        m_documentLinkIDMap.insert(item->uniqueID(), number++);
}

// The choice is either one of two reserved words or an item identifier, and the words are tested
// first. "FrontMatter" takes the first image found in the matter folder in use, which may already
// be narrowed to the compile group's subfolder. Null means no cover.
PLMBinderDocumentPointer PLMCompileDraftHelper::coverBinderDocumentForChoice(const QString& choice)
{
    if (choice.isEmpty() || choice == QLatin1String("None"))
        return nullptr;
    if (choice == QLatin1String("FrontMatter")) {
        const PLMBinderDocumentPointer folder = frontMatterBinderDocumentForFinalCompile();
        return folder ? folder->firstDescendantOfType(PLMBinderDocument::ImageType) : nullptr;
    }
    PLMBinderTree* binder = binderController();
    return binder ? binder->binderDocumentForUniqueID(choice) : nullptr;
}
