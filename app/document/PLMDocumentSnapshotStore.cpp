/*
 * Serves snapshot lists, texts, titles, paths and search strings for the items of one project.
 * Requests that need the project go to the port of m_document that covers them, and the result
 * comes straight back; nothing is kept between calls, so answers follow the project's present
 * state. A typical path runs from a unique ID to an item, from the item to its snapshot folder,
 * and from that folder to the snapshots in it. Many lookups answer a null item with an empty
 * value, while taking a snapshot, rolling back and updating the search indexes pass the item on as
 * it is.
 */
#include "app/document/PLMDocumentSnapshotStore.h"
#include "app/document/PLMSnapshotNotifications.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMSnapshotDescriptions.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/WindowController.h"

PLMDocumentSnapshotStore::PLMDocumentSnapshotStore(PLMProjectPort& document)
    : m_document(document)
{
}

QString PLMDocumentSnapshotStore::projectPath() const
{
    return PLMProjectPathPort::of(m_document).projectPath();
}

const void* PLMDocumentSnapshotStore::notificationObject() const
{
    return PLMProjectNotificationObject(m_document);
}

PLMSnapshotStorePort::Item PLMDocumentSnapshotStore::binderDocumentForUniqueID(const QString& uuid) const
{
    // An empty ID gives a null item without asking the project, so callers can pass on an ID they
    // may not have.
    return uuid.isEmpty() ? nullptr : PLMProjectItemsPort::of(m_document).binderDocumentForUniqueID(uuid);
}

QString PLMDocumentSnapshotStore::uniqueIDOfBinderDocument(const Item& item) const
{
    return item ? item->uniqueID() : QString();
}

QString PLMDocumentSnapshotStore::uniqueIDOfBinderDocumentInUserInfo(const QVariantMap& userInfo) const
{
    // A map without the key, or with a value of another type, yields a null pointer from QVariant,
    // and uniqueIDOfBinderDocument turns that into an empty string.
    return uniqueIDOfBinderDocument(userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>());
}

QVariantMap PLMDocumentSnapshotStore::userInfoForBinderDocument(const Item& item) const
{
    // Builds the map that uniqueIDOfBinderDocumentInUserInfo reads back, so both must use the same
    // key. A null item is stored too and reads back as an empty ID.
    return {{PLMBinderDocumentKey, QVariant::fromValue(item)}};
}

QString PLMDocumentSnapshotStore::displayTitleForBinderDocument(const Item& item) const
{
    return item ? item->displayTitleForMainDocument(&m_document) : QString();
}

QString PLMDocumentSnapshotStore::pathOfSnapshotsArchiveForBinderDocument(const Item& item) const
{
    // The port takes the item by reference, so the null check has to come before the dereference.
    // The empty path returned for null is also what snapshotsAtPath_loadTextLazily answers with an
    // empty list, so the two calls can be chained without a check in between.
    return item ? PLMMetadataProjectPort::of(m_document).pathOfSnapshotsArchiveForBinderDocument(*item) : QString();
}

PLMSnapshotList PLMDocumentSnapshotStore::snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const
{
    return folder.isEmpty() ? PLMSnapshotList()
                            : PLMProjectSnapshotsPort::of(m_document).snapshotsAtPath_loadTextLazily(folder, lazily);
}

std::shared_ptr<JXTextStorage> PLMDocumentSnapshotStore::textStorageForSnapshot_ofBinderDocument(
    PLMSnapshot* snapshot, const Item& item)
{
    // Neither the snapshot nor the item is checked here; both reach the port as given.
    return PLMProjectSnapshotsPort::of(m_document).textStorageForSnapshot_ofBinderDocument(snapshot, item);
}

std::shared_ptr<JXTextStorage> PLMDocumentSnapshotStore::mainTextStorageForBinderDocument(const Item& item)
{
    return item ? PLMItemTextStoragesPort::of(m_document).mainTextStorageForBinderDocument(item) : nullptr;
}

bool PLMDocumentSnapshotStore::takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
    const Item& item, const QString& title, bool playShutterSound)
{
    // The result is the port's own, so a caller learns from it whether the snapshot was taken.
    // Null items are not filtered out first.
    return PLMProjectSnapshotsPort::of(m_document)
        .takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, title, playShutterSound);
}

void PLMDocumentSnapshotStore::rollBackTextStorageOfTextDocument_toText(
    const Item& item, const platform::AttributedString* text)
{
    PLMProjectSnapshotsPort::of(m_document).rollBackTextStorageOfTextDocument_toText(item, text);
}

void PLMDocumentSnapshotStore::updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
    const Item& item, const PLMSnapshotList& snapshots)
{
    PLMProjectSearchStringsPort::of(m_document)
        .updateSnapshotSearchIndexesForBinderDocument_withSnapshots(item, snapshots);
}

QVariantMap PLMDocumentSnapshotStore::snapshotInfoForBinderDocument_snapshot(
    const Item& item, const PLMSnapshot& snapshot) const
{
    // The menu helper needs a real item to dereference; for null the map is empty.
    if (!item)
        return {};
    return PLMSnapshotsMenu::snapshotInfoForBinderDocument_mainDocument_snapshot(*item, m_document, snapshot);
}

QString PLMDocumentSnapshotStore::binderPathOfBinderDocument(const Item& item) const
{
    if (!item)
        return {};
    // The binder's own path is preferred when there is one; the loop below is used only when the
    // controller is null.
    if (PLMBinderTree* binder = PLMProjectBinderPort::of(m_document).binderController())
        return binder->pathOfBinderDocument(item);
    // Without the binder (no window yet): the same path from the item's parents.
    QString path;
    // Walks from the item up to the root and puts each title in front of what is there. For Scene
    // inside Chapter inside Draft the path grows from "/Scene" to "/Chapter/Scene" to
    // "/Draft/Chapter/Scene". It always starts with a slash, and titles are not escaped, so a
    // slash within a title looks like a further level.
    for (PLMBinderDocumentPointer node = item; node; node = node->binderParent())
        path.prepend(u'/' + node->displayTitleForMainDocument(&m_document));
    return path;
}

bool PLMDocumentSnapshotStore::showsInvisibles() const
{
    return PLMProjectDisplayPort::of(m_document).showsInvisibles();
}

QString PLMDocumentSnapshotStore::titleOfBinderDocument(const Item& item) const
{
    return item ? item->title() : QString();
}

PLMSnapshotSearchStringsTable PLMDocumentSnapshotStore::snapshotSearchIndexStringsForBinderDocument(const Item& item)
{
    return item ? PLMProjectSearchStringsPort::of(m_document).snapshotSearchIndexStringsForBinderDocument(item)
                : PLMSnapshotSearchStringsTable();
}

void PLMDocumentSnapshotStore::setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
    const Item& item, const QDateTime& date, const QString& title, const QString& textString,
    const QString& commentsString)
{
    // For a null item nothing is stored, matching the getter above, which then returns an empty
    // table.
    if (item)
        PLMProjectSearchStringsPort::of(m_document)
            .setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
                item, date, title, textString, commentsString);
}

void PLMDocumentSnapshotStore::revealBinderDocumentsInBinder(const QList<Item>& items)
{
    // The cast gives null both when the project has no main window and when its controller does
    // not implement the binder window port; in either case the request is dropped silently.
    if (auto* window
        = dynamic_cast<PLMBinderWindowPort*>(PLMProjectMainWindowPort::of(m_document).mainWindowController().get()))
        window->revealBinderDocumentsInBinder(items);
}

platform::Image PLMDocumentSnapshotStore::iconForBinderDocument(const Item& item) const
{
    return item ? PLMItemIconsPort::of(m_document).iconForBinderDocument(item) : platform::Image();
}

void PLMDocumentSnapshotStore::showQuickReferencePanelForBinderDocument(const Item& item)
{
    if (item)
        PLMItemEditsPort::of(m_document).showQuickReferencePanelForBinderDocument(item);
}

QVariantMap PLMDocumentSnapshotStore::commentPopoverOptionsForUIType(int uiType) const
{
    // The options depend only on the UI type and the project's commands object; no item is
    // involved.
    return PLMProjectObjectsPort::of(m_document).projectCommands().commentPopoverOptionsForUIType(uiType);
}
