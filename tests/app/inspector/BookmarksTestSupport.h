/*
 * Backs a bookmark list controller with an in-memory project, so that list commands run without a
 * project window or a package on disk. The controller reaches the project through the port
 * interface: item lookups go to the binder document, bookmarks sit in a plain variant list, and
 * most requests to the window are written as short strings to one call log. Tests set the public
 * fields before or between calls and read them back afterwards. The list fixture hands the
 * project's address to its controller, so the project must be declared first and outlive it.
 */
#pragma once
// A project for the bookmark lists: the metadata stand-in's real binder tree, the project's own bookmark list,
// and records of what the lists asked of the window ("quickref:Title", "other:Title", ...).
#include "KeywordsTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/itemviews/PLMBookmarkRecords.h"
#include "app/itemviews/PLMBookmarksArrayController.h"
#include "app/ports/PLMProjectBookmarksPort.h"
#include "platform/appkit/DragOperation.h"

#include <QFileInfo>
#include <QMimeData>

class FakeBookmarksProject : public PLMProjectBookmarksPort {
public:
    // Shared with the binder document, so a test that listens for list changes has to register
    // with this value and not with the project's own address.
    const void* notificationObject() const override { return document.notificationObject(); }
    // Returned by mutable reference: a caller edits the list in place and nothing here notices.
    // changeMarks counts only explicit setHasChanges() calls.
    QVariantList& projectBookmarks() override { return bookmarks; }
    void setHasChanges() override { ++changeMarks; }
    QString projectPath() const override { return packagePath; }
    QString uniqueIdentifier() const override { return identifier; }
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        return document.itemWithUUID(uuid);
    }
    PLMBinderDocumentList allBinderDocuments() const override { return document.allItems(); }
    PLMBinderDocumentPointer researchFolder() const override { return document.research; }
    PLMBinderDocumentPointer trashFolder() const override { return document.trash; }
    // Only this method substitutes "Untitled". The call log uses the raw title, so an untitled
    // item appears there as an empty name.
    QString displayTitleForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return item->title().isEmpty() ? QStringLiteral("Untitled") : item->title();
    }
    QString binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const override { return item->title(); }
    // Counts the item itself and each ancestor: an item without a parent is level 1, its child 2,
    // its grandchild 3. The item must not be null.
    quint64 levelOfBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        quint64 level = 1;
        for (PLMBinderDocumentPointer parent = item->binderParent(); parent; parent = parent->binderParent())
            ++level;
        return level;
    }
    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer&) override { return {}; }
    QString synopsisForBinderDocument(const PLMBinderDocumentPointer& item) override { return item->synopsisString(); }
    QString placeholderSynopsisForBinderDocument(const PLMBinderDocumentPointer&) override { return QString(); }
    // The alias flag has no effect. An item without an entry in filePaths gives an empty path, so
    // a test adds an entry for each item that should have a file.
    QString filePathForBinderDocument_resolvingAliases(const PLMBinderDocumentPointer& item, bool) override
    {
        return filePaths.value(item->uniqueID());
    }
    // The uuid has to name an existing item, as the lookup's result is used at once.
    void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title) override
    {
        binderDocumentForUniqueID(uuid)->setTitle(title);
    }
    // Compares addresses only. A drag without a source, or from a widget that was not put into
    // ownSources, counts as coming from elsewhere.
    bool containsSourceOfDrag(const platform::DraggingInfo& info) const override
    {
        return info.source && ownSources.contains(info.source.data());
    }
    bool isFullScreen() const override { return false; }
    QString bookmarksDefaultFolderUUID() const override { return defaultFolderUUID; }
    void setBookmarksDefaultFolderUUID(const QString& uuid) override { defaultFolderUUID = uuid; }
    // Resolved anew on each call, so a folder that was moved to the trash after it was chosen
    // falls back to research as well. The stored uuid is left as it is; only the answer changes.
    PLMBinderDocumentPointer bookmarksDefaultFolder() const override
    {
        const PLMBinderDocumentPointer folder = binderDocumentForUniqueID(defaultFolderUUID);
        if (!folder || folder == document.trash || folder->isDescendantOfNode(document.trash))
            return document.research;
        return folder;
    }
    bool suppressBookmarksFolderCheck() const override { return suppressCheck; }
    void setSuppressBookmarksFolderCheck(bool suppress) override { suppressCheck = suppress; }
    // The new item gets a type but no title. The index goes to the parent unchanged, so the caller
    // has to work out a valid position. The returned pointer is the one now in the tree, which
    // lets a test find it again among the parent's children.
    PLMBinderDocumentPointer insertNewDocumentInParent_atIndex(
        const PLMBinderDocumentPointer& parent, qsizetype index) override
    {
        auto item = PLMBinderDocument::initLeaf();
        item->setType(PLMBinderDocument::TextType);
        parent->insertChild_atIndex(item, index);
        return item;
    }
    QWidget* projectWindow() const override { return nullptr; }
    quint64 documentSplitType() const override { return splitType; }
    // The request is logged before the lock is looked at, so a refused one shows up too: with the
    // other editor locked, asking for it adds "other:Title" and returns false, while the current
    // editor still accepts.
    bool openBinderDocumentsInEditor(const PLMBinderDocumentList& items, Editor editor) override
    {
        record(editor == Editor::Current ? "current" : "other", items);
        return !otherEditorLocked || editor == Editor::Current;
    }
    // Unlike openBinderDocumentsInEditor(), the result hangs on the lock alone.
    bool showBinderDocumentsInOtherEditorKeepingItsLock(const PLMBinderDocumentList& items) override
    {
        record("other-as-it-is", items);
        return !otherEditorLocked;
    }
    // A binder drag as the fake writes it: the titles under one type.
    bool writeBinderItemsDrag(QMimeData& data, const PLMBinderDocumentList& items, QObject*) override
    {
        QStringList titles;
        for (const PLMBinderDocumentPointer& item : items)
            titles.append(item->title());
        data.setData(QStringLiteral("test/binder-items"), titles.join(u',').toUtf8());
        // An empty list still sets an empty payload; the false result is what tells the caller
        // that there is nothing to drag.
        return !items.isEmpty();
    }
    void binderItemsDragEnded(quint64 operation, QObject*) override
    {
        calls.append(QStringLiteral("drag-ended:") + QString::number(operation));
    }
    void showBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items, bool otherEditor) override
    {
        record(otherEditor ? "shown-other" : "shown", items);
    }
    void goToBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item) override { record("goto", {item}); }
    // Logs the file name without its folder and ignores the editor: /tmp/Books/Maps/north.pdf
    // becomes "file:north.pdf".
    bool loadFileInEditor(const QString& path, Editor) override
    {
        calls.append(QStringLiteral("file:") + QFileInfo(path).fileName());
        return true;
    }
    bool openBinderDocumentOnCopyholder(const PLMBinderDocumentPointer& item, Editor editor) override
    {
        record(editor == Editor::Current ? "copyholder" : "other-copyholder", {item});
        return true;
    }
    // fileName() is the part after the last slash of the path, so a URL that ends in a slash is
    // logged with no name at all.
    bool loadURLOnCopyholder(const QUrl& url, Editor) override
    {
        calls.append(QStringLiteral("copyholder-url:") + url.fileName());
        return true;
    }
    void showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items) override
    {
        record("quickref", items);
    }
    // Logs the position and not a title, which keeps it apart from the "quickref:" entries made
    // for items.
    void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index) override
    {
        calls.append(QStringLiteral("quickref-index:%1").arg(index));
    }
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) override { record("reveal", items); }
    bool openBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items) override
    {
        record("external", items);
        return true;
    }
    void showQuickLookPanelWithURL_title(const QUrl& url, const QString&) override
    {
        calls.append(QStringLiteral("quicklook:") + url.toString());
    }
    void addBackLinkBookmark(const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring) override
    {
        // Both titles are filled in by one arg() call, so a title that itself contains "%2" is not
        // replaced a second time.
        calls.append(QStringLiteral("backlink:%1<-%2").arg(target->title(), referring->title()));
    }
    void showBinderDocumentsInCompositionWindow(const PLMBinderDocumentList& items) override
    {
        record("composition", items);
    }
    // Both panel getters answer null, so the lists run as in a project without a bookmarks panel.
    PLMBookmarksPanelPort* bookmarksPanelCreatingIfNecessary() override { return nullptr; }
    PLMBookmarksPanelPort* bookmarksPanel() const override { return nullptr; }

    // Items A and B under "reveal" give "reveal:A,B". An empty list still gives "reveal:", so a
    // request made with no items can be told from no request.
    void record(const char* what, const PLMBinderDocumentList& items)
    {
        QStringList titles;
        for (const PLMBinderDocumentPointer& item : items)
            titles.append(item->title());
        calls.append(QString::fromLatin1(what) + u':' + titles.join(u','));
    }

    FakeMetadataDocument document;
    QVariantList bookmarks;
    int changeMarks = 0;
    // Project-relative links are worked out from the folder that holds this package, here
    // /tmp/Books.
    QString packagePath = QStringLiteral("/tmp/Books/Novel.plum");
    QString identifier = QStringLiteral("PROJECT-1");
    QHash<QString, QString> filePaths;
    // Addresses for comparison only: the set owns nothing and nothing is read through them.
    QSet<const QObject*> ownSources;
    QString defaultFolderUUID;
    bool suppressCheck = false;
    quint64 splitType = 0;
    bool otherEditorLocked = false;
    // In the order the requests came, so a test can check the sequence as well as the content.
    QStringList calls;
};

// A list controller over its own table, shown for the project's list.
struct BookmarksList {
    // With the default null owner the controller works on project.bookmarks. The table is handed
    // over before the project and the owner, so it is in place when the list is loaded.
    explicit BookmarksList(FakeBookmarksProject& project, const PLMBinderDocumentPointer& owner = nullptr)
    {
        table.resize(300, 400);
        controller.setBookmarksTableView(&table);
        controller.setAllowsMultipleSelection(true);
        controller.setMainDocument(&project);
        controller.setBinderDocument(owner);
    }
    // Declared before the controller, and so destroyed after it: the controller holds this table's
    // address until its own destructor has run.
    JXTableView table;
    PLMBookmarksArrayController controller;
};

// The titles of the menu's enabled and disabled commands, separators as "-".
inline QStringList menuTitles(const QMenu& menu)
{
    QStringList titles;
    // Only the top level is listed; a submenu adds its own title and not its entries.
    for (const QAction* action : menu.actions())
        titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}
