/*
 * Answers snapshot requests for one project by calling the project object's own methods directly,
 * without going through separate ports. The object keeps only the reference m_document, so each
 * answer reflects the project at the moment of the call. Items are found by ID, then lead to their
 * snapshot folder, their texts and their search strings. Null items and empty strings are turned
 * into empty results in the lookups, whereas the calls that take, roll back or index snapshots
 * forward their arguments unchanged.
 */
#include "app/document/PLMDocumentSnapshotStoreServices.h"
#include "app/document/PLMSnapshotNotifications.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMSnapshotDescriptions.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMProjectPort.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/WindowController.h"

PLMDocumentSnapshotStoreServices::PLMDocumentSnapshotStoreServices(PLMProjectPort& document)
    : m_document(document)
{
}

QString PLMDocumentSnapshotStoreServices::projectPath() const
{
    return m_document.projectPath();
}

const void* PLMDocumentSnapshotStoreServices::notificationObject() const
{
    // The same pointer is the sender when a merge posts that an item's snapshots were changed, so
    // an observer can use it to tell this project's notifications from another's.
    return m_document.notificationObject();
}

PLMSnapshotStoreServices::Item PLMDocumentSnapshotStoreServices::binderDocumentForUniqueID(const QString& uuid) const
{
    // The empty ID is caught here and means no item, so the project is never searched for it.
    return uuid.isEmpty() ? nullptr : m_document.binderDocumentForUniqueID(uuid);
}

QString PLMDocumentSnapshotStoreServices::uniqueIDOfBinderDocument(const Item& item) const
{
    return item ? item->uniqueID() : QString();
}

QString PLMDocumentSnapshotStoreServices::uniqueIDOfBinderDocumentInUserInfo(const QVariantMap& userInfo) const
{
    // Works on the user info of the snapshots-changed notification, which carries the item under
    // this key. If the key is missing, the pointer comes out null and the ID empty.
    return uniqueIDOfBinderDocument(userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>());
}

QVariantMap PLMDocumentSnapshotStoreServices::userInfoForBinderDocument(const Item& item) const
{
    // The item is stored as a typed pointer, not as its ID; reading it back needs the same pointer
    // type.
    return {{PLMBinderDocumentKey, QVariant::fromValue(item)}};
}

QString PLMDocumentSnapshotStoreServices::displayTitleForBinderDocument(const Item& item) const
{
    return item ? item->displayTitleForMainDocument(&m_document) : QString();
}

QString PLMDocumentSnapshotStoreServices::pathOfSnapshotsArchiveForBinderDocument(const Item& item) const
{
    // Null is tested first because the project expects a reference.
    return item ? m_document.pathOfSnapshotsArchiveForBinderDocument(*item) : QString();
}

PLMSnapshotList PLMDocumentSnapshotStoreServices::snapshotsAtPath_loadTextLazily(
    const QString& folder, bool lazily) const
{
    // An empty folder, as returned above for a null item, means no snapshots and not an error. The
    // lazy flag is left to the project to act on.
    return folder.isEmpty() ? PLMSnapshotList() : m_document.snapshotsAtPath_loadTextLazily(folder, lazily);
}

std::shared_ptr<JXTextStorage> PLMDocumentSnapshotStoreServices::textStorageForSnapshot_ofBinderDocument(
    PLMSnapshot* snapshot, const Item& item)
{
    return m_document.textStorageForSnapshot_ofBinderDocument(snapshot, item);
}

std::shared_ptr<JXTextStorage> PLMDocumentSnapshotStoreServices::mainTextStorageForBinderDocument(const Item& item)
{
    return item ? m_document.mainTextStorageForBinderDocument(item) : nullptr;
}

bool PLMDocumentSnapshotStoreServices::takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
    const Item& item, const QString& title, bool playShutterSound)
{
    return m_document.takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, title, playShutterSound);
}

void PLMDocumentSnapshotStoreServices::rollBackTextStorageOfTextDocument_toText(
    const Item& item, const platform::AttributedString* text)
{
    // Both the item and the text pointer are forwarded without a check, so the project's method
    // decides what a null argument does.
    m_document.rollBackTextStorageOfTextDocument_toText(item, text);
}

void PLMDocumentSnapshotStoreServices::updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
    const Item& item, const PLMSnapshotList& snapshots)
{
    m_document.updateSnapshotSearchIndexesForBinderDocument_withSnapshots(item, snapshots);
}

QVariantMap PLMDocumentSnapshotStoreServices::snapshotInfoForBinderDocument_snapshot(
    const Item& item, const PLMSnapshot& snapshot) const
{
    if (!item)
        return {};
    return PLMSnapshotsMenu::snapshotInfoForBinderDocument_mainDocument_snapshot(*item, m_document, snapshot);
}

QString PLMDocumentSnapshotStoreServices::binderPathOfBinderDocument(const Item& item) const
{
    if (!item)
        return {};
    // Asked anew on each call, since the controller may be null at first and present later.
    if (PLMBinderTree* binder = m_document.binderController())
        return binder->pathOfBinderDocument(item);
    // Without the binder (no window yet): the same path from the item's parents.
    QString path;
    // Climbs through the parents, the item itself included, and stops at the first null parent.
    // Titles are prepended, so the topmost ends up first: a Notes item inside Research gives
    // "/Notes", then "/Research/Notes". The titles are the displayed ones, the same as
    // displayTitleForBinderDocument returns, and not the raw ones from titleOfBinderDocument.
    for (PLMBinderDocumentPointer node = item; node; node = node->binderParent())
        path.prepend(u'/' + node->displayTitleForMainDocument(&m_document));
    return path;
}

bool PLMDocumentSnapshotStoreServices::showsInvisibles() const
{
    return m_document.showsInvisibles();
}

QString PLMDocumentSnapshotStoreServices::titleOfBinderDocument(const Item& item) const
{
    return item ? item->title() : QString();
}

PLMSnapshotSearchStringsTable PLMDocumentSnapshotStoreServices::snapshotSearchIndexStringsForBinderDocument(
    const Item& item)
{
    // An item that is null has an empty table, which a caller can't tell from an item with nothing
    // indexed.
    return item ? m_document.snapshotSearchIndexStringsForBinderDocument(item) : PLMSnapshotSearchStringsTable();
}

void PLMDocumentSnapshotStoreServices::
    setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(const Item& item,
        const QDateTime& date, const QString& title, const QString& textString, const QString& commentsString)
{
    // Writing for a null item does nothing, and the caller isn't told.
    if (item)
        m_document.setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
            item, date, title, textString, commentsString);
}

void PLMDocumentSnapshotStoreServices::revealBinderDocumentsInBinder(const QList<Item>& items)
{
    // Needs an open main window that implements the binder window port. Without one the cast is
    // null and nothing is revealed.
    if (auto* window = dynamic_cast<PLMBinderWindowPort*>(m_document.mainWindowController().get()))
        window->revealBinderDocumentsInBinder(items);
}

platform::Image PLMDocumentSnapshotStoreServices::iconForBinderDocument(const Item& item) const
{
    return item ? m_document.iconForBinderDocument(item) : platform::Image();
}

void PLMDocumentSnapshotStoreServices::showQuickReferencePanelForBinderDocument(const Item& item)
{
    if (item)
        m_document.showQuickReferencePanelForBinderDocument(item);
}

QVariantMap PLMDocumentSnapshotStoreServices::commentPopoverOptionsForUIType(int uiType) const
{
    // Passed on whatever the UI type is; no range is checked here.
    return m_document.projectCommands().commentPopoverOptionsForUIType(uiType);
}
