#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

class PLMProjectPort;
class PLMBinderDocument;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// The project bookmarks' list and the folder new bookmarked items go to; for the bookmark lists, the commands
// that add or remove bookmarks and the menus that test them (what the bookmark views ask of their project and
// window: PLMProjectBookmarksPort). Answered by the project's PLMProjectBookmarks; a caller holding a project
// takes this part with of().
class PLM_EXPORT PLMProjectBookmarkListPort {
public:
    virtual ~PLMProjectBookmarkListPort();

    // This part of a project (null for null).
    static PLMProjectBookmarkListPort& of(PLMProjectPort& project);
    static const PLMProjectBookmarkListPort& of(const PLMProjectPort& project);
    static PLMProjectBookmarkListPort* of(PLMProjectPort* project);
    static const PLMProjectBookmarkListPort* of(const PLMProjectPort* project);

    // The project bookmarks: maps with "DocumentUUID" (absent for a link to a file or web page), "Title" and
    // "URLString", in display order.
    virtual const QVariantList& projectBookmarks() const = 0;

    // The list itself, for the bookmark lists that edit it in place.
    virtual QVariantList& mutableProjectBookmarks() = 0;

    // Some entry names an existing item among the items (false for none).
    virtual bool projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const = 0;

    // Every item has an entry (true for none).
    virtual bool projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const = 0;

    virtual void setProjectBookmarks(const QVariantList& bookmarks) = 0;

    // Adding puts the items at the top in their order (an item already bookmarked moves there, its old entry
    // gone); removing drops every entry of the items. Both post PLMProjectBookmarksWereUpdatedNotification
    // and mark the project changed.
    virtual void addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items) = 0;
    virtual void removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items) = 0;
    virtual void setBookmarksDefaultFolderUUID(const QString& uuid) = 0;
    virtual void setSuppressBookmarksFolderCheck(bool suppress) = 0;
    virtual QString bookmarksDefaultFolderUUID() const = 0;

    // The folder of the stored UUID (null when it names no item), or the research folder when none is stored.
    virtual PLMBinderDocumentPointer bookmarksDefaultFolder() const = 0;
    virtual bool suppressBookmarksFolderCheck() const = 0;

    // The bookmark's item, file or web page in a quick reference panel with its bookmarks pane showing.
    virtual void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index) = 0;
};
