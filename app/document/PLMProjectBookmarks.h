#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectBookmarkListPort.h"

#include <functional>

class PLMProjectMainWindowState;

// The project bookmarks (the list the index keeps) and the folder new bookmarked items go to; adding and
// removing items, the tests of the binder menus, and showing a bookmark in a quick reference panel.
class PLM_EXPORT PLMProjectBookmarks : public PLMProjectBookmarkListPort {
public:
    // The list and the folder's UUID are the project index's, read and written with it; the main window state
    // gives the window's commands.
    PLMProjectBookmarks(PLMProjectPort& project, QVariantList& bookmarks, QString& defaultFolderUUID,
        const PLMProjectMainWindowState& mainWindow);
    ~PLMProjectBookmarks() override;

    const QVariantList& projectBookmarks() const override { return m_bookmarks; }
    void setProjectBookmarks(const QVariantList& bookmarks) override { m_bookmarks = bookmarks; }
    // The list itself, for the bookmark lists that edit it in place.
    QVariantList& mutableProjectBookmarks() override { return m_bookmarks; }
    // Adding puts the items at the top in their order (an item already bookmarked moves there, its old entry
    // gone); removing drops every entry of the items. Both post PLMProjectBookmarksWereUpdatedNotification
    // and mark the project changed.
    void addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items) override;
    void removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items) override;
    // Some entry names an existing item among the items (false for none).
    bool projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const override;
    // Every item has an entry (true for none).
    bool projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const override;
    QString bookmarksDefaultFolderUUID() const override { return m_defaultFolderUUID; }
    void setBookmarksDefaultFolderUUID(const QString& uuid) override { m_defaultFolderUUID = uuid; }
    // The folder of the stored UUID (null when it names no item), or the research folder when none is stored.
    PLMBinderDocumentPointer bookmarksDefaultFolder() const override;
    bool suppressBookmarksFolderCheck() const override;
    void setSuppressBookmarksFolderCheck(bool suppress) override;
    // The bookmark's item, file or web page in a quick reference panel with its bookmarks pane showing.
    void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index) override;

private:
    PLMProjectPort& m_project;
    QVariantList& m_bookmarks;
    QString& m_defaultFolderUUID;
    const PLMProjectMainWindowState& m_mainWindow;
};
