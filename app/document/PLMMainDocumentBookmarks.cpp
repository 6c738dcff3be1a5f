// The project bookmarks: adding and removing items, the tests of the binder menus and the default folder of new
// bookmarked items. The commands that show the bookmarks belong to the project window.
#include "PLMMainDocument.h"

#include "PLMDocumentLinkTarget.h"
#include "app/document/PLMProjectLists.h"

#include "app/binder/PLMBinderTree.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/NotificationCenter.h"

#include "PLMRecentDocumentsFile.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectBookmarks.h"
#include "app/document/PLMProjectLists.h"
#include "app/document/PLMProjectRecentDocuments.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMProjectPort.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

namespace plmbookmarks {

const QString documentUUIDKey = QStringLiteral("DocumentUUID");
const QString titleKey = QStringLiteral("Title");
const QString urlStringKey = QStringLiteral("URLString");
const QString suppressFolderCheckKey = QStringLiteral("SuppressBookmarksFolderCheck");

QString entryUUID(const QVariant& entry)
{
    return entry.toMap().value(documentUUIDKey).toString();
}

QSet<QString> uuidsOfItems(const PLMBinderDocumentList& items)
{
    QSet<QString> uuids;
    for (const PLMBinderDocumentPointer& item : items) {
        if (item)
            uuids.insert(item->uniqueID());
    }
    return uuids;
}

} // namespace plmbookmarks

// The project window's commands that show the project bookmarks: in the key quick reference panel, in the
// bookmarks panel, or as a quick reference panel of their own (which the window's commands show).

namespace plmbookmarkcommands {

QString entryUUID(const QVariant& entry)
{
    return entry.toMap().value(QStringLiteral("DocumentUUID")).toString();
}

} // namespace plmbookmarkcommands

bool PLMMainDocument::willShowBookmarksCommandHideBookmarks() const
{
    const auto panels = m_neighbours.projectLists->quickReferencePanels(*this);
    for (const PLMProjectLists::QuickReferencePanel& panel : panels) {
        if (panel.isKeyWindow)
            return panel.bookmarksPaneVisible;
    }
    return m_neighbours.projectLists->bookmarksPanelIsKeyWindow(*this);
}

void PLMMainDocument::showProjectBookmarks()
{
    PLMProjectLists& services = *m_neighbours.projectLists;
    const auto panels = services.quickReferencePanels(*this);
    for (qsizetype index = 0; index < panels.size(); ++index) {
        if (panels.at(index).isKeyWindow) {
            services.setProjectBookmarksPaneVisible(*this, index, !panels.at(index).bookmarksPaneVisible);
            return;
        }
    }
    if (services.bookmarksPanelIsKeyWindow(*this))
        services.closeBookmarksPanel(*this);
    else
        services.showBookmarksPanel(*this);
}

void PLMMainDocument::showProjectBookmarksAsQuickReference()
{
    using namespace plmbookmarkcommands;
    const auto panels = m_neighbours.projectLists->quickReferencePanels(*this);
    for (const PLMProjectLists::QuickReferencePanel& panel : panels) {
        if (!panel.bookmarksPaneVisible)
            continue;
        for (qsizetype index = 0; index < m_project.projectBookmarks.size(); ++index) {
            if (!panel.binderUUID.isEmpty() && entryUUID(m_project.projectBookmarks.at(index)) == panel.binderUUID) {
                m_bookmarks.showQuickReferencePanelWithProjectBookmarkAtIndex(index);
                return;
            }
        }
    }
    m_bookmarks.showQuickReferencePanelWithProjectBookmarkAtIndex(0);
}

// --- PLMProjectRecentDocuments

// The recently viewed items of a project, kept in "Settings/recents.txt" (UUIDs, one a line, most recent
// first), so that a reopened project shows the last item again.

namespace plmrecentdocuments {

QString recentsFilePath(const QUrl& projectURL)
{
    return QDir(projectURL.toLocalFile()).filePath(QStringLiteral("Settings/recents.txt"));
}

// The file can be written when its folder (or, while that is missing, the package) can be.
bool canWriteRecentsFile(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.exists())
        return folder.isDir() && folder.isWritable();
    const QFileInfo package(folder.absolutePath());
    return package.isDir() && package.isWritable();
}

bool writeRecents(const QStringList& uuids, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    platform::Error error;
    if ((!QFileInfo(folder).isDir() && !platform::makeFolderReplacingLink(folder, &error))
        || !platform::writeDataToFileAtomically(PLMRecentDocumentsFile::dataForUUIDs(uuids), path, &error)) {
        qWarning().noquote() << "Could not write the recent documents file" << path << error.localizedDescription();
        return false;
    }
    return true;
}

} // namespace plmrecentdocuments

PLMProjectRecentDocuments::PLMProjectRecentDocuments(PLMProjectPort& project)
    : m_project(project)
{
}

PLMProjectRecentDocuments::~PLMProjectRecentDocuments() = default;

void PLMProjectRecentDocuments::updateRecentDocumentsWithBinderDocument(const Pointer& item)
{
    if (!item || (!m_recentDocumentUUIDs.isEmpty() && m_recentDocumentUUIDs.first() == item->uniqueID()))
        return;
    m_recentDocumentUUIDs.removeAll(item->uniqueID());
    m_recentDocumentUUIDs.prepend(item->uniqueID());
    if (m_recentDocumentUUIDs.size() > maximumRecentDocuments)
        m_recentDocumentUUIDs.resize(maximumRecentDocuments);
    // Looking at a document changes nothing of the project: the list goes to its file with the next save or
    // when the project closes, and the project is not marked changed for it.
    m_recentsNeedSaving = true;
}

void PLMProjectRecentDocuments::removeBinderDocumentFromRecents(const Pointer& item)
{
    if (item)
        removeBinderDocumentUUIDFromRecents(item->uniqueID());
}

void PLMProjectRecentDocuments::removeBinderDocumentUUIDFromRecents(const QString& uuid)
{
    if (!m_recentDocumentUUIDs.contains(uuid))
        return;
    m_recentDocumentUUIDs.removeAll(uuid);
    m_recentsNeedSaving = true;
    PLMProjectChangesPort::of(m_project).setHasChanges_updateModificationState(true, false);
}

PLMProjectRecentDocuments::Pointer PLMProjectRecentDocuments::mostRecentBinderDocument() const
{
    for (const QString& uuid : m_recentDocumentUUIDs) {
        if (Pointer item = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid))
            return item;
    }
    return nullptr;
}

void PLMProjectRecentDocuments::loadRecentDocumentsFromProjectURL(const QUrl& projectURL)
{
    using namespace plmrecentdocuments;
    m_recentDocumentUUIDs.clear();
    if (!projectURL.isLocalFile())
        return;
    const QString path = recentsFilePath(projectURL);
    if (!QFileInfo::exists(path))
        return;
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data || data->isEmpty())
        return;
    m_recentDocumentUUIDs = PLMRecentDocumentsFile::uuidsInData(
        *data,
        [this](const QString& uuid) {
            return PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid) != nullptr;
        },
        maximumRecentDocuments);
    // Stale lines, repeated lines or a final line feed: the file is brought in line with the list at once,
    // unless the package is read-only (it is then read as it is each time).
    if (PLMRecentDocumentsFile::needsRewriting(*data, m_recentDocumentUUIDs) && canWriteRecentsFile(path))
        writeRecents(m_recentDocumentUUIDs, path);
}

bool PLMProjectRecentDocuments::saveRecentsFileIfNeededToProjectURL(const QUrl& projectURL)
{
    if (!m_recentsNeedSaving || !projectURL.isLocalFile())
        return true;
    // A failed write keeps the mark: the next save tries again.
    if (!plmrecentdocuments::writeRecents(m_recentDocumentUUIDs, plmrecentdocuments::recentsFilePath(projectURL)))
        return false;
    m_recentsNeedSaving = false;
    return true;
}

// --- PLMProjectBookmarks

PLMProjectBookmarks::PLMProjectBookmarks(
    PLMProjectPort& project, QVariantList& bookmarks, QString& defaultFolderUUID, Host host)
    : m_project(project)
    , m_bookmarks(bookmarks)
    , m_defaultFolderUUID(defaultFolderUUID)
    , m_host(std::move(host))
{
}

PLMProjectBookmarks::~PLMProjectBookmarks() = default;

void PLMProjectBookmarks::addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items)
{
    using namespace plmbookmarks;
    QVariantList& bookmarks = m_bookmarks;
    // From the last to the first, each to the top: the items end up at the top in their order.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (!*it)
            continue;
        const QString uuid = (*it)->uniqueID();
        bookmarks.removeIf([&uuid](const QVariant& entry) { return entryUUID(entry) == uuid; });
        bookmarks.prepend(QVariantMap {{titleKey, QString()}, {urlStringKey, QString()}, {documentUUIDKey, uuid}});
    }
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectBookmarksWereUpdatedNotification, PLMProjectNotificationsPort::of(m_project).notificationObject());
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

void PLMProjectBookmarks::removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items)
{
    using namespace plmbookmarks;
    const QSet<QString> uuids = uuidsOfItems(items);
    m_bookmarks.removeIf([&uuids](const QVariant& entry) {
        const QString uuid = entryUUID(entry);
        return !uuid.isEmpty() && uuids.contains(uuid);
    });
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectBookmarksWereUpdatedNotification, PLMProjectNotificationsPort::of(m_project).notificationObject());
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

bool PLMProjectBookmarks::projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmbookmarks;
    const QSet<QString> uuids = uuidsOfItems(items);
    for (const QVariant& entry : m_bookmarks) {
        const QString uuid = entryUUID(entry);
        if (uuids.contains(uuid) && PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid))
            return true;
    }
    return false;
}

bool PLMProjectBookmarks::projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmbookmarks;
    QSet<QString> bookmarked;
    for (const QVariant& entry : m_bookmarks)
        bookmarked.insert(entryUUID(entry));
    for (const PLMBinderDocumentPointer& item : items) {
        if (item && !bookmarked.contains(item->uniqueID()))
            return false;
    }
    return true;
}

PLMBinderDocumentPointer PLMProjectBookmarks::bookmarksDefaultFolder() const
{
    // A folder that has gone, or lies in the trash, is no place for new documents: the research folder is.
    const PLMBinderTree* binder = PLMProjectBinderPort::of(m_project).binderController();
    const PLMBinderDocumentPointer research = binder ? binder->researchFolder() : nullptr;
    if (m_defaultFolderUUID.isEmpty())
        return research;
    const PLMBinderDocumentPointer folder
        = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(m_defaultFolderUUID);
    const PLMBinderDocumentPointer trash = binder ? binder->trashFolder() : nullptr;
    if (!folder || (trash && (folder == trash || folder->isDescendantOfNode(trash))))
        return research;
    return folder;
}

bool PLMProjectBookmarks::suppressBookmarksFolderCheck() const
{
    return PLMProjectUIStatesPort::of(m_project).UIStateForKey(plmbookmarks::suppressFolderCheckKey).toBool();
}

void PLMProjectBookmarks::setSuppressBookmarksFolderCheck(bool suppress)
{
    PLMProjectUIStatesPort::of(m_project).setUIElementState_forKey(
        QVariant(suppress), plmbookmarks::suppressFolderCheckKey);
}

void PLMProjectBookmarks::showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index)
{
    if (PLMDocumentWindowCommandsPort* commands = m_host.windowCommands ? m_host.windowCommands() : nullptr)
        commands->showQuickReferencePanelWithProjectBookmarkAtIndex(index);
}
