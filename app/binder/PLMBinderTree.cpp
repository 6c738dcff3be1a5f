/*
 * Holds the item tree of one project and keeps it in step with the UUID table, the undo manager
 * and the outline view. A structural edit ends text editing, registers its inverse, changes a
 * child list and marks the project changed, then posts a notification. The constructor subscribes
 * to those same notifications, so an edit reaches the outline by way of the notification center
 * and not by a direct call. The project document comes first: without it no undo is registered, no
 * notification is handled and no saved hoist or expanded rows are restored.
 */
#include "PLMBinderTree.h"

#include "PLMBinderIdentifiers.h"
#include "PLMBinderNotifications.h"
#include "app/ports/PLMBinderCollectionsPort.h"
#include "app/ports/PLMBinderOutlineViewPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMEditorPanePort.h"

#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"

#include <QDebug>
#include <QSet>

namespace bindertree {

// A missing key gives an invalid QVariant, which converts to an empty list, so handlers need no
// check of their own.
PLMBinderDocumentList itemsFromUserInfo(const QVariantMap& userInfo, const QString& key)
{
    return userInfo.value(key).value<PLMBinderDocumentList>();
}

// The items in order, each once.
PLMBinderDocumentList withoutRepeats(const PLMBinderDocumentList& items)
{
    PLMBinderDocumentList result;
    QSet<const PLMBinderDocument*> seen;
    for (const PLMBinderDocumentPointer& item : items) {
        // Null pointers are dropped here too; topmostItems and the move loop dereference what this
        // returns. Of repeated items the first position counts.
        if (item && !seen.contains(item.get())) {
            seen.insert(item.get());
            result.append(item);
        }
    }
    return result;
}

// The items that have no ancestor among the items, so a folder carries its selected descendants along.
PLMBinderDocumentList topmostItems(const PLMBinderDocumentList& items)
{
    // The whole set is gathered before the climb, so the order of the items does not matter. With
    // A holding B and B holding C, the list {C, A} gives {A}: C climbs past B, which is not
    // listed, and stops at A, which is.
    QSet<const PLMBinderDocument*> given;
    for (const PLMBinderDocumentPointer& item : items)
        given.insert(item.get());
    PLMBinderDocumentList result;
    for (const PLMBinderDocumentPointer& item : items) {
        bool below = false;
        for (PLMBinderDocumentPointer up = item->binderParent(); up && !below; up = up->binderParent())
            below = given.contains(up.get());
        if (!below)
            result.append(item);
    }
    return result;
}

} // namespace bindertree

// The observers are registered before any project document is known; observe compares the sender
// at delivery, so nothing has to be registered again when setMainDocument is called.
PLMBinderTree::PLMBinderTree()
{
    using bindertree::itemsFromUserInfo;
    observe(PLMBinderDocumentsWereInsertedNotification, [this](const auto&) { binderNeedsReload(); });
    observe(PLMBinderDocumentsWereRemovedNotification, [this](const auto&) { binderNeedsReload(); });
    observe(PLMBinderDocumentWillBeDeletedNotification, [this](const platform::Notification& n) {
        willDeleteBinderDocuments(itemsFromUserInfo(n.userInfo, PLMBinderDocumentsToBeDeletedKey));
    });
    observe(PLMBinderDocumentsWereDeletedCompletelyNotification,
        [this](const auto&) { didDeleteBinderDocumentsCompletely(); });
}

PLMBinderTree::~PLMBinderTree()
{
    // A recovery waiting for the data folder's listing.
    platform::cancelPreviousPerformRequests(this);
    // The handlers capture this, so they end before the members go. The undo manager belongs to
    // the project and can outlive the tree, and its closures capture this as well, so they are
    // removed below; the project document must still be valid at that point.
    m_observers.clear();
    if (platform::UndoManager* undo = undoManager())
        undo->removeAllActions(this);
}

namespace {

PLMBinderTree::Maker& treeMaker()
{
    // A local static is built at its first use, so a maker can be installed from any start-up
    // code, whatever the order of initialisation.
    static PLMBinderTree::Maker maker;
    return maker;
}

} // namespace

void PLMBinderTree::setMaker(Maker maker)
{
    treeMaker() = std::move(maker);
}

std::unique_ptr<PLMBinderTree> PLMBinderTree::make()
{
    // An empty maker tests false, which leads to the plain tree without a view.
    if (const Maker& maker = treeMaker())
        return maker();
    return std::make_unique<PLMBinderTree>();
}

// Registered for any sender; each handler runs only for this binder's project document.
void PLMBinderTree::observe(const QString& name, std::function<void(const platform::Notification&)> handler)
{
    m_observers.push_back(platform::observe(name, nullptr, [this, handler](const platform::Notification& n) {
        // The test for a document comes first: without one notificationObject() is null, and a
        // notification posted with no sender would pass as this project's own.
        if (m_mainDocument && n.object == notificationObject())
            handler(n);
    }));
}

void PLMBinderTree::setMainDocument(PLMBinderProjectPort* document, PLMBinderMetadataPort* metadata)
{
    // Only the pointers are stored; nothing is reloaded. Call this before setContents, which reads
    // the hoist and the expanded rows from the document.
    m_mainDocument = document;
    m_metadataModel = metadata;
}

platform::UndoManager* PLMBinderTree::undoManager() const
{
    return m_mainDocument ? m_mainDocument->undoManager() : nullptr;
}

const void* PLMBinderTree::notificationObject() const
{
    return m_mainDocument ? m_mainDocument->notificationObject() : nullptr;
}

void PLMBinderTree::registerUndo(std::function<void()> inverse)
{
    // The tree is the target of the registration, which lets the destructor remove its actions and
    // no others. The inverses call the public edits, and those register their own inverse in turn.
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this, std::move(inverse));
}

void PLMBinderTree::endEditing()
{
    if (m_mainWindowController)
        m_mainWindowController->endEditing();
}

void PLMBinderTree::markChanged()
{
    if (m_mainDocument)
        m_mainDocument->setHasChanges(true);
}

// PLMParent names the parent unless it is the top level.
void PLMBinderTree::postTreeChange(const QString& name, const PLMBinderDocumentPointer& parent)
{
    QVariantMap userInfo;
    if (parent)
        userInfo.insert(PLMParentKey, QVariant::fromValue(parent));
    platform::NotificationCenter::defaultCenter().post(name, notificationObject(), userInfo);
}

void PLMBinderTree::postInserted(const PLMBinderDocumentPointer& parent)
{
    postTreeChange(PLMBinderDocumentsWereInsertedNotification, parent);
}

void PLMBinderTree::postRemoved(const PLMBinderDocumentPointer& parent)
{
    postTreeChange(PLMBinderDocumentsWereRemovedNotification, parent);
}

qsizetype PLMBinderTree::indexInContents(const PLMBinderDocument* item) const
{
    // Compares addresses, not UUIDs. The answer -1 means the item is not at the top level, though
    // it may lie deeper in the tree.
    for (qsizetype i = 0; i < m_contents.size(); ++i) {
        if (m_contents.at(i).get() == item)
            return i;
    }
    return -1;
}

void PLMBinderTree::setContents(const PLMBinderDocumentList& contents)
{
    // The items are compared by pointer. The sizes are compared first because this form of
    // std::equal reads as many elements from the second list as the first one has.
    if (contents.size() == m_contents.size() && std::equal(contents.cbegin(), contents.cend(), m_contents.cbegin()))
        return;
    m_contents = contents;
    // Reset directly and not through setHoistedDocument, which would write an empty value under
    // PLMHoistedUUIDStateKey before it is read further down.
    m_hoistedDocument.reset();
    // Must run before the roots are read: the rebuild can give an item a new UUID, and the root
    // UUIDs below are copied from the items.
    updateBinderDocumentForUUIDLookUpTable();

    m_draftFolder.reset();
    m_researchFolder.reset();
    m_trashFolder.reset();
    // Roots are recognised by type and only at the top level. Should two items have the same root
    // type, the later one is taken.
    for (const PLMBinderDocumentPointer& item : std::as_const(m_contents)) {
        switch (item->type()) {
        case PLMBinderDocument::DraftFolderType:
            m_draftFolder = item;
            m_draftFolderUUID = item->uniqueID();
            break;
        case PLMBinderDocument::ResearchFolderType:
            m_researchFolder = item;
            m_researchFolderUUID = item->uniqueID();
            break;
        case PLMBinderDocument::TrashFolderType:
            m_trashFolder = item;
            m_trashFolderUUID = item->uniqueID();
            break;
        default:
            break;
        }
    }
    for (const PLMBinderDocumentPointer& root : {m_draftFolder, m_researchFolder, m_trashFolder}) {
        if (root) {
            root->setLabel(-1);
            root->setStatus(-1);
        }
    }

    if (m_binder) {
        m_binder->setHidesScrollers(false);
        m_binder->reloadData();
    }
    // Restoring the hoist of the last session keeps the expanded state saved before that hoist.
    const QString hoistedUUID
        = m_mainDocument ? m_mainDocument->UIStateForKey(PLMHoistedUUIDStateKey).toString() : QString();
    if (!hoistedUUID.isEmpty()) {
        // A saved UUID that no longer leads to an item leaves the whole binder shown.
        if (PLMBinderDocumentPointer hoisted = binderDocumentForUniqueID(hoistedUUID))
            hoist(hoisted, false);
    }
    // The expanded rows come after the hoist, because hoisting reloads the outline.
    if (m_binder) {
        if (m_mainDocument)
            m_binder->restoreExpandedStateWithArray(m_mainDocument->binderExpandedDocumentIdentifiers());
        m_binder->setHidesScrollers(true);
        m_binder->sizeLastColumnToFit();
    }
}

void PLMBinderTree::createNewBinder()
{
    newBinderWillBeCreated();
    const auto makeRoot = [this](const char* title, qint64 type) {
        PLMBinderDocumentPointer root = PLMBinderDocument::init();
        root->setTitle(platform::localized(title));
        root->setType(type);
        root->setLabel(-1);
        root->setStatus(-1);
        // Follows setType, since the assignment asks whether the item is a special root folder and
        // makes no folder in the package for one.
        assignNewUniqueIDToBinderDocument(root);
        return root;
    };
    const PLMBinderDocumentPointer draft = makeRoot("Draft", PLMBinderDocument::DraftFolderType);
    const PLMBinderDocumentPointer research = makeRoot("Research", PLMBinderDocument::ResearchFolderType);
    const PLMBinderDocumentPointer trash = makeRoot("Trash", PLMBinderDocument::TrashFolderType);
    m_draftFolderUUID = draft->uniqueID();
    m_researchFolderUUID = research->uniqueID();
    m_trashFolderUUID = trash->uniqueID();
    // Rebuilds the table from these three roots and sets the root pointers, so the Draft is known
    // before the first text goes into it.
    setContents({draft, research, trash});

    PLMBinderDocumentPointer text = PLMBinderDocument::initLeaf();
    text->setLabel(-1);
    text->setStatus(-1);
    // Comes after setContents, whose rebuild clears the table of whatever is not in the contents.
    // The insertion below then finds the text entered as the holder of its own UUID and leaves it
    // unchanged.
    assignNewUniqueIDToBinderDocument(text);
    insertBinderDocument_inParent_atIndex(text, draft, 0);

    if (m_binder) {
        m_binder->expandItem(draft);
        m_binder->selectItems({text});
    }
    if (PLMEditorPanePort* editor
        = m_mainWindowController ? m_mainWindowController->currentDocumentViewController() : nullptr) {
        editor->setBinderDocuments({text});
        editor->makeCurrentViewFirstResponder();
    }
    if (m_mainDocument)
        m_mainDocument->saveDocument();
}

PLMBinderDocumentPointer PLMBinderTree::binderDocumentForUniqueID(const QString& uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    // The two editor identifiers stand for collections that are not part of the tree, so they are
    // answered ahead of the table and never entered in it.
    if (uuid == PLMMainEditorRepresentationUUID)
        return m_collectionsController ? m_collectionsController->mainEditorBinderDocumentRepresentation() : nullptr;
    if (uuid == PLMSupportingEditorRepresentationUUID)
        return m_collectionsController ? m_collectionsController->supportingEditorBinderDocumentRepresentation()
                                       : nullptr;
    const auto it = m_lookUpTable.constFind(uuid);
    if (it != m_lookUpTable.cend())
        return *it;
    // Reached for items that are in the tree but not in the table. A failed search is not
    // remembered, so an unknown UUID costs a full walk at every call.
    PLMBinderDocumentPointer found = findBinderDocumentWithUniqueID_inArray(uuid, m_contents);
    if (found)
        m_lookUpTable.insert(uuid, found);
    return found;
}

PLMBinderDocumentList PLMBinderTree::binderDocumentsForUniqueIDs(const QStringList& uuids)
{
    PLMBinderDocumentList items;
    // An identifier given twice yields its item twice; callers that need single items have to
    // filter.
    for (const QString& uuid : uuids) {
        if (PLMBinderDocumentPointer item = binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    return items;
}

QStringList PLMBinderTree::uniqueIDsForBinderDocuments(const PLMBinderDocumentList& items)
{
    QStringList uuids;
    uuids.reserve(items.size());
    for (const PLMBinderDocumentPointer& item : items)
        uuids.append(item->uniqueID());
    return uuids;
}

bool PLMBinderTree::binderContainsDocument(const PLMBinderDocument& item)
{
    // Goes by UUID and not by object, so a different object carrying the UUID of a known item
    // counts as contained.
    return binderDocumentForUniqueID(item.uniqueID()) != nullptr;
}

PLMBinderDocumentPointer PLMBinderTree::findBinderDocumentWithUniqueID_inArray(
    const QString& uuid, const PLMBinderDocumentList& items)
{
    for (const PLMBinderDocumentPointer& item : items) {
        if (item->uniqueID() == uuid)
            return item;
        if (item->childCount() > 0) {
            if (PLMBinderDocumentPointer found = findBinderDocumentWithUniqueID_inArray(uuid, item->binderChildren()))
                return found;
        }
    }
    return nullptr;
}

void PLMBinderTree::assignNewUniqueIDToBinderDocument(const PLMBinderDocumentPointer& item)
{
    assignUniqueID_toBinderDocument(JXStringUtilities::uniqueString(), item);
}

void PLMBinderTree::assignUniqueID_toBinderDocument(const QString& givenUUID, const PLMBinderDocumentPointer& item)
{
    if (!item)
        return;
    QString uuid = givenUUID;
    // Null means that the caller wants a new UUID, and no warning is logged. An empty string that
    // is not null goes through the validity check like other text.
    if (uuid.isNull()) {
        uuid = JXStringUtilities::uniqueString();
    } else if (!PLMBinderIdentifiers::isValidItemIdentifier(uuid)) {
        // The UUID names a folder of the package: nothing else may reach a path.
        qWarning().noquote() << "*** PLMBinderTree Error: refused the identifier" << uuid.left(80) << "for"
                             << item->title() << "because it is not a UUID; it gets a new one.";
        uuid = JXStringUtilities::uniqueString();
    }
    // Looked up after the check above, so the test for a holder applies to the identifier that
    // will really be used.
    const PLMBinderDocumentPointer holder = m_lookUpTable.value(uuid);
    if (holder == item) {
        item->setUniqueID(uuid);
        return;
    }
    if (holder) {
        // Two items on one UUID would share one folder and overwrite each other's files.
        qWarning().noquote() << QStringLiteral("*** PLMBinderTree Error: Two documents have been assigned the "
                                               "same uniqueID: %1 exists with uniqueID %2 when attempting to assign to "
                                               "%3. The new document gets a new uniqueID.")
                                    .arg(holder->description(), uuid, item->description());
        // Starts over with a fresh UUID. The item keeps its former identifier until that call sets
        // the new one, and the holder's entry is not touched.
        assignNewUniqueIDToBinderDocument(item);
        return;
    }
    const QString previous = item->uniqueID();
    // Drops the item's old entry, so that it cannot be found under two UUIDs. If the old
    // identifier belongs to another item, as with a duplicate, that item's entry stays.
    if (previous != uuid && m_lookUpTable.value(previous) == item)
        m_lookUpTable.remove(previous);
    item->setUniqueID(uuid);
    m_lookUpTable.insert(uuid, item);
    if (!item->isSpecialRootFolderType() && m_mainDocument)
        m_mainDocument->createDocumentContainerForUUIDIfNecessary(uuid);
}

void PLMBinderTree::addBinderDocumentsToUUIDLookUpTable(const PLMBinderDocumentList& items)
{
    for (const PLMBinderDocumentPointer& item : items) {
        // Replaces whatever entry the UUID had, without a check for validity or another holder;
        // ensureIdentityOnArrival is the checked way in.
        m_lookUpTable.insert(item->uniqueID(), item);
        for (const PLMBinderDocumentPointer& descendant : item->binderDescendants())
            m_lookUpTable.insert(descendant->uniqueID(), descendant);
    }
}

void PLMBinderTree::removeBinderDocumentsFromUUIDLookUpTable(const PLMBinderDocumentList& items)
{
    const auto forget = [this](const PLMBinderDocumentPointer& item) {
        // The table can hold a different item under this UUID, so finding the key is not enough to
        // erase it.
        const auto it = m_lookUpTable.constFind(item->uniqueID());
        if (it != m_lookUpTable.cend() && *it == item) // another item's entry stays
            m_lookUpTable.erase(it);
    };
    for (const PLMBinderDocumentPointer& item : items) {
        forget(item);
        for (const PLMBinderDocumentPointer& descendant : item->binderDescendants())
            forget(descendant);
    }
}

void PLMBinderTree::updateBinderDocumentForUUIDLookUpTable()
{
    m_lookUpTable.clear();
    // Made whole at once for tens of thousands of items when a project opens: sized first, not grown.
    qsizetype itemCount = 0;
    const std::function<void(const PLMBinderDocumentList&)> count = [&](const PLMBinderDocumentList& items) {
        itemCount += items.size();
        for (const PLMBinderDocumentPointer& item : items) {
            if (item->childCount() > 0)
                count(item->binderChildren());
        }
    };
    count(m_contents);
    m_lookUpTable.reserve(itemCount);
    bool repaired = false;
    // Enters each item before its children, so the first holder in depth-first order keeps a
    // disputed UUID. If A and a later B both carry U, A is entered under U; at B the entry is
    // found to be A, and B gets a new UUID while A's entry stays.
    const std::function<void(const PLMBinderDocumentList&)> enter = [&](const PLMBinderDocumentList& items) {
        for (const PLMBinderDocumentPointer& item : items) {
            const QString uuid = item->uniqueID();
            const auto it = m_lookUpTable.constFind(uuid);
            if (!PLMBinderIdentifiers::isValidItemIdentifier(uuid) || (it != m_lookUpTable.cend() && *it != item)) {
                qWarning().noquote() << "*** PLMBinderTree Error: the identifier" << uuid.left(80) << "of"
                                     << item->title() << "is not a UUID or belongs to another item; it gets a new one.";
                assignNewUniqueIDToBinderDocument(item);
                repaired = true;
            } else {
                m_lookUpTable.insert(uuid, item);
            }
            if (item->childCount() > 0)
                enter(item->binderChildren());
        }
    };
    enter(m_contents);
    if (repaired)
        markChanged();
}

// An item entering the tree must not bring an identifier that could reach a path, or one another item
// holds; its subtree likewise. It is entered in the table so that a later newcomer is caught too.
void PLMBinderTree::ensureIdentityOnArrival(const PLMBinderDocumentPointer& item)
{
    const auto check = [this](const PLMBinderDocumentPointer& node) {
        const QString uuid = node->uniqueID();
        // Three cases follow. An item already entered under its UUID, as after an undone removal,
        // is left alone; a valid UUID nobody holds is entered; anything else is replaced. A copy
        // arriving with the UUID of an original still in the table is the last case, and the copy
        // gets the new one.
        const PLMBinderDocumentPointer holder = m_lookUpTable.value(uuid);
        if (holder == node)
            return;
        if (!holder && PLMBinderIdentifiers::isValidItemIdentifier(uuid)) {
            m_lookUpTable.insert(uuid, node);
            return;
        }
        assignUniqueID_toBinderDocument(uuid, node); // replaces it, with the message
    };
    check(item);
    for (const PLMBinderDocumentPointer& descendant : item->binderDescendants())
        check(descendant);
}

// The bare insertion shared by single inserts, batches and moves. It posts nothing and does not
// check identities; its callers end editing, check newcomers and post once when they are done.
void PLMBinderTree::_binderControllerInsertBinderDocument_inParent_atIndex(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    // A collection's stand-in only lists the item; its place in the binder does not change.
    if (!(parent && parent->type() == PLMBinderDocument::EditorRepresentationType))
        registerUndo([this, item] { removeBinderDocument(item); });
    if (parent) {
        // A negative index or one past the end means the end: with 3 children, both -1 and 7
        // become 3.
        const qsizetype count = parent->childCount();
        parent->insertChild_atIndex(item, index < 0 || index > count ? count : index);
    } else {
        const qsizetype count = m_contents.size();
        m_contents.insert(index < 0 || index > count ? count : index, item);
    }
    markChanged();
}

void PLMBinderTree::insertBinderDocument_inParent_atIndex(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    insertBinderDocument_inParent_atIndex_postNotification(item, parent, index, true);
}

void PLMBinderTree::insertBinderDocument_inParent_atIndex_postNotification(const PLMBinderDocumentPointer& item,
    const PLMBinderDocumentPointer& parent, qsizetype index, bool postNotification)
{
    if (!item)
        return;
    endEditing();
    const bool representative = parent && parent->type() == PLMBinderDocument::EditorRepresentationType;
    if (!representative)
        ensureIdentityOnArrival(item);
    _binderControllerInsertBinderDocument_inParent_atIndex(item, parent, index);
    if (representative)
        parent->updateRepresentedCollectionBinderUUIDsIfNecessary();
    if (postNotification)
        postInserted(parent);
}

void PLMBinderTree::insertBinderDocuments_inParent_atIndex(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    endEditing();
    const bool representative = parent && parent->type() == PLMBinderDocument::EditorRepresentationType;
    // The insertions register one inverse each; the group makes them a single undo step.
    platform::UndoGroupScope group(undoManager());
    if (index == -1) {
        for (const PLMBinderDocumentPointer& item : items) {
            if (!representative)
                ensureIdentityOnArrival(item);
            _binderControllerInsertBinderDocument_inParent_atIndex(item, parent, -1);
        }
    } else {
        // Goes backwards at a fixed index, so each insertion pushes the later items along. For {a,
        // b, c} at index 2, c goes to 2, then b to 2, then a to 2, which leaves a, b, c at 2, 3
        // and 4.
        for (auto it = items.crbegin(); it != items.crend(); ++it) {
            if (!representative)
                ensureIdentityOnArrival(*it);
            _binderControllerInsertBinderDocument_inParent_atIndex(*it, parent, index);
        }
    }
    if (representative)
        parent->updateRepresentedCollectionBinderUUIDsIfNecessary();
    postInserted(parent);
}

void PLMBinderTree::removeBinderDocument(const PLMBinderDocumentPointer& item)
{
    removeBinderDocument_postNotification(item, true);
}

void PLMBinderTree::removeBinderDocument_postNotification(const PLMBinderDocumentPointer& item, bool postNotification)
{
    if (!item)
        return;
    endEditing();
    // Parent and index are read before the removal, because the inverse needs the place the item
    // had.
    const PLMBinderDocumentPointer parent = item->binderParent();
    const qsizetype index = parent ? parent->indexOfChild(item) : indexInContents(item.get());
    // Two conventions meet here: indexInContents answers -1, indexOfChild answers
    // JXBaseNode::NotFound. An item that is not in the tree ends here, with no undo registered and
    // nothing posted.
    if (index < 0 || index == JXBaseNode::NotFound)
        return;
    // The closure shares ownership, so the removed item lives as long as its undo step. Its entry
    // in the look-up table stays as well, which lets it come back under the same UUID.
    registerUndo([this, item, parent, index] { insertBinderDocument_inParent_atIndex(item, parent, index); });
    if (parent)
        parent->removeChildAtIndex(index);
    else
        m_contents.removeAt(index);
    markChanged();
    if (postNotification)
        postRemoved(parent);
}

void PLMBinderTree::removeBinderDocuments(const PLMBinderDocumentList& items)
{
    endEditing();
    // Tested before the first removal, so a refused batch leaves the tree as it was.
    if (documentsContainUnmovableRootFolder(items)) {
        platform::beep();
        return;
    }
    platform::UndoGroupScope group(undoManager());
    // Each inverse records the index at its own moment. Removing a and b from [a, b, c] records 0
    // for both; run last first, the inverses put b back at 0 and then a at 0, which gives the old
    // order.
    for (const PLMBinderDocumentPointer& item : items)
        removeBinderDocument_postNotification(item, false);
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereRemovedNotification, notificationObject());
}

void PLMBinderTree::moveBinderDocuments_toParent_atIndex(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& newParent, qsizetype index)
{
    // A move into one of the moved items does nothing, and no notification is posted.
    if (newParent && std::any_of(items.cbegin(), items.cend(), [&](const auto& item) { return item == newParent; }))
        return;
    const bool representative = newParent && newParent->type() == PLMBinderDocument::EditorRepresentationType;
    // Into its own subtree a folder would leave the tree as a cycle; callers validate, this keeps it safe.
    if (newParent && !representative) {
        for (PLMBinderDocumentPointer up = newParent->binderParent(); up; up = up->binderParent()) {
            if (std::any_of(items.cbegin(), items.cend(), [&](const auto& item) { return item == up; }))
                return;
        }
    }
    endEditing();
    // A collection is a flat list, so a folder and an item inside it can both be listed there. In
    // the binder a folder brings its descendants, and moving those separately would take them out
    // of it.
    const PLMBinderDocumentList toMove = representative ? bindertree::withoutRepeats(items)
                                                        : bindertree::topmostItems(bindertree::withoutRepeats(items));

    platform::UndoGroupScope group(undoManager());
    PLMBinderDocumentList formerParents;
    for (const PLMBinderDocumentPointer& item : toMove) {
        // Nothing leaves the binder here. An item the collection already lists is taken off the
        // list first, so that the insertion below does not list it twice.
        if (representative) {
            const qsizetype listed = newParent->indexOfChild(item);
            if (listed != JXBaseNode::NotFound)
                newParent->removeChildAtIndex(listed);
            continue;
        }
        const PLMBinderDocumentPointer parent = item->binderParent();
        if (parent == newParent) {
            const qsizetype current = parent ? parent->indexOfChild(item) : indexInContents(item.get());
            // The index was given for the children before the move, and an item removed ahead of
            // it shifts the target by one. Moving a and b to index 3 in [a, b, c, d] lowers it to
            // 2 and then 1; inserting into [c, d] at 1 gives [c, a, b, d]. An index of -1 is left
            // as it is.
            if (index > 0 && current >= 0 && current != JXBaseNode::NotFound && index > current)
                --index;
        }
        // The top level has no parent object, so items leaving it cause no removed notification of
        // their own; the inserted one at the end still follows.
        if (parent && !formerParents.contains(parent))
            formerParents.append(parent);
        removeBinderDocument_postNotification(item, false);
    }
    if (!representative) {
        // Posted once all items are out, so observers do not see a move with part of its items
        // still in the old place.
        for (const PLMBinderDocumentPointer& parent : std::as_const(formerParents))
            postRemoved(parent);
    }
    // Moved items need no identity check, because removing them left their table entries in place.
    // With an index the list runs backwards, as in insertBinderDocuments_inParent_atIndex.
    if (index == -1) {
        for (const PLMBinderDocumentPointer& item : toMove)
            _binderControllerInsertBinderDocument_inParent_atIndex(item, newParent, -1);
    } else {
        for (auto it = toMove.crbegin(); it != toMove.crend(); ++it)
            _binderControllerInsertBinderDocument_inParent_atIndex(*it, newParent, index);
    }
    if (representative)
        newParent->updateRepresentedCollectionBinderUUIDsIfNecessary();
    postInserted(newParent);
}

void PLMBinderTree::binderNeedsReload()
{
    // The reload sets the selection again, which the window must not take for a choice of the
    // user. The flag has to be cleared afterwards, or later real selections would be ignored too.
    if (m_mainWindowController)
        m_mainWindowController->setIgnoreSelectionChanges(true);
    if (m_binder)
        m_binder->reloadDataPreservingSelection();
    if (m_mainWindowController)
        m_mainWindowController->setIgnoreSelectionChanges(false);
}

void PLMBinderTree::willDeleteBinderDocuments(const PLMBinderDocumentList& items)
{
    // The entries, those of descendants included, go before the deletion, so a look-up no longer
    // answers from the table with an item about to disappear.
    removeBinderDocumentsFromUUIDLookUpTable(items);
    // The hoisted folder goes away with the items, also when it lies inside one of them.
    const PLMBinderDocumentPointer hoisted = hoistedDocument();
    // Goes through setHoistedDocument so that the expanded rows of the whole binder return and the
    // saved hoist is cleared along with it.
    if (hoisted && hoisted->isDescendantOfOrOneOfNodes(JXBaseNodeList(items.cbegin(), items.cend())))
        setHoistedDocument(nullptr);
}

void PLMBinderTree::didDeleteBinderDocumentsCompletely()
{
    // The rebuild from the contents also drops entries left by items that were removed from the
    // tree earlier.
    updateBinderDocumentForUUIDLookUpTable();
    binderNeedsReload();
}

void PLMBinderTree::setHoistedDocument(const PLMBinderDocumentPointer& item)
{
    hoist(item, true);
}

void PLMBinderTree::hoist(const PLMBinderDocumentPointer& item, bool storeUnhoistedState)
{
    // Taken as an owning pointer, so the folder can still be revealed at the end. A hoisted folder
    // that no longer exists counts as no hoist.
    const PLMBinderDocumentPointer formerlyHoisted = hoistedDocument();
    if (item == formerlyHoisted)
        return;
    // Read before the root changes, since the reload can drop the selected rows.
    const PLMBinderDocumentList remembered = m_binder ? m_binder->selectedItems() : PLMBinderDocumentList();
    // Stored only on the way from the whole binder into a hoist. Going on from folder A to folder
    // B keeps the state saved before A, and that is what returns when the hoist ends.
    if (!formerlyHoisted && storeUnhoistedState && m_binder && m_mainDocument)
        m_mainDocument->setUIElementState_forKey(m_binder->expandedState(), PLMUnhoistedBinderStateKey);

    // Set before the reload, so that the outline is built from the new root.
    m_hoistedDocument = item;
    if (m_binder)
        m_binder->reloadData();
    if (m_collectionsController)
        m_collectionsController->updateHoistedBinderDocumentInBinderHeader();

    if (item) {
        if (m_binder)
            m_binder->selectItems(remembered);
    } else {
        const QVariant expanded
            = m_mainDocument ? m_mainDocument->UIStateForKey(PLMUnhoistedBinderStateKey) : QVariant();
        if (m_binder && expanded.isValid()) {
            m_binder->restoreExpandedStateWithArray(expanded.toStringList());
            m_binder->sizeLastColumnToFit();
        }
        if (m_mainWindowController) {
            // Follows the restored rows, so that restoring them cannot hide what was revealed.
            // With nothing selected, the folder that was hoisted is shown instead, and the user
            // keeps the place.
            if (!remembered.isEmpty())
                m_mainWindowController->revealBinderDocumentsInBinder(remembered);
            else if (formerlyHoisted)
                m_mainWindowController->revealBinderDocumentsInBinder({formerlyHoisted});
        }
    }
    // Saved by UUID for setContents to find in the next session. An empty QVariant stands for the
    // whole binder.
    if (m_mainDocument)
        m_mainDocument->setUIElementState_forKey(
            item ? QVariant(item->uniqueID()) : QVariant(), PLMHoistedUUIDStateKey);
    if (m_collectionsController)
        m_collectionsController->updateHeaderViewVisible();
}
