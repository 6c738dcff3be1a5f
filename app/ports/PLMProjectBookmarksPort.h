#pragma once

// What the bookmark lists (the toolbar's bookmarks pop-over, the bookmarks panel, the inspector and the quick
// reference panels) ask of their project and its window, and what the project asks of the floating bookmarks
// panel and of the pop-over's view, with the makers of both (installed by the inspector at start). The project
// document answers through PLMDocumentBookmarks (app/document), its window through PLMWindowBookmarks
// (app/window); the bookmark views' tests use a fake.

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

class QMimeData;
class QObject;
class QWidget;
namespace platform {
struct DraggingInfo;
class ViewController;
} // namespace platform

// Posted (object: the project's notification object) after a bookmark list changed in one of the bookmark
// views; "BookmarksController" names the posting list so that it does not reload itself.
inline const QString PLMBookmarksArrayControllerDidChangeBookmarksNotification
    = QStringLiteral("PLMBookmarksArrayControllerDidChangeBookmarksNotification");
inline const QString PLMBookmarksControllerKey = QStringLiteral("BookmarksController");

// Pasteboard types of bookmark rows: the dragged row numbers inside one list, the dragged records, and the
// records of a copy with the project they come from.
inline const QString PLMPasteboardTypeBookmarkInternal
    = QStringLiteral("com.quorvane.plumener.pasteboard.bookmark.internal");
inline const QString PLMPasteboardTypeBookmarkExternal
    = QStringLiteral("com.quorvane.plumener.pasteboard.bookmark.external");
inline const QString PLMPasteboardTypeBookmarkCopyPaste
    = QStringLiteral("com.quorvane.plumener.pasteboard.bookmark.private-copy-paste");

// How bookmarks open on a double-click: 0 the current editor, 1 the other editor, 2 a quick reference
// panel, 3 the current editor's copyholder.
inline const QString PLMBookmarksDoubleClickOpenMode = QStringLiteral("PLMBookmarksDoubleClickOpenMode");

class PLMBookmarksPanelPort;

// What the bookmark lists (the toolbar's bookmarks pop-over, the bookmarks panel, the inspector and the
// quick reference panels) need of a project and of its window. The project document owns one.
class PLM_EXPORT PLMProjectBookmarksPort {
public:
    virtual ~PLMProjectBookmarksPort();

    // --- The project -------------------------------------------------------------------------------------
    virtual const void* notificationObject() const = 0;
    // The project's own list: edits change the project's bookmarks.
    virtual QVariantList& projectBookmarks() = 0;
    virtual void setHasChanges() = 0;
    // The package's path ("/…/Novel.plum"); empty for a project never saved.
    virtual QString projectPath() const = 0;
    // Names the open project while it is open.
    virtual QString uniqueIdentifier() const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    // Every item below the draft, research and trash roots, the roots included, in binder order.
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    virtual PLMBinderDocumentPointer researchFolder() const = 0;
    virtual PLMBinderDocumentPointer trashFolder() const = 0;
    virtual QString displayTitleForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The titles from the root down ("Draft/Part One/Scene").
    virtual QString binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // 1 for the roots.
    virtual quint64 levelOfBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual QString synopsisForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // A synopsis made from the beginning of the item's text.
    virtual QString placeholderSynopsisForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // The item's main file (with aliases resolved: the outside file it stands for).
    virtual QString filePathForBinderDocument_resolvingAliases(const PLMBinderDocumentPointer& item, bool resolve) = 0;
    // The text items outside the trash in binder order, and an item's plain text; read on the main thread
    // only (the similar-texts list freezes copies of them for its background run).
    virtual PLMBinderDocumentList allTextBinderDocumentsExcludingTrashedItems() const { return {}; }
    virtual QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return {};
    }
    // Moves the items to the end of the trash as one undo step named "Move to Trash"; false when it could not.
    virtual bool moveBinderDocumentsToTrash(const PLMBinderDocumentList& items)
    {
        Q_UNUSED(items);
        return false;
    }
    // Renames through the project (undoable, posts the title change).
    virtual void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title) = 0;
    // Whether a drag started in one of this project's windows.
    virtual bool containsSourceOfDrag(const platform::DraggingInfo& info) const = 0;
    // The project is shown in the full-screen composition window.
    virtual bool isFullScreen() const = 0;
    // The project window cannot be seen: hidden, or under the composition window on its screen.
    virtual bool isMainWindowHiddenByFullScreenCompositionWindow() const { return false; }

    // The folder new bookmarked documents go into; a folder that is gone or in the trash counts as none (the
    // research folder).
    virtual QString bookmarksDefaultFolderUUID() const = 0;
    virtual void setBookmarksDefaultFolderUUID(const QString& uuid) = 0;
    virtual PLMBinderDocumentPointer bookmarksDefaultFolder() const = 0;
    virtual bool suppressBookmarksFolderCheck() const = 0;
    virtual void setSuppressBookmarksFolderCheck(bool suppress) = 0;
    // A new default text document inserted into the parent at the index; none when none can be made.
    virtual PLMBinderDocumentPointer insertNewDocumentInParent_atIndex(
        const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;

    // --- The project window ------------------------------------------------------------------------------
    enum class Editor { Current, Other };
    virtual QWidget* projectWindow() const = 0;
    // One editor (0) or two (the window's split type).
    virtual quint64 documentSplitType() const = 0;
    // Shows the items in the editor, unlocking it; the other editor is made when needed. False when the
    // editor could not show them.
    virtual bool openBinderDocumentsInEditor(const PLMBinderDocumentList& items, Editor editor) = 0;
    // The other editor shows the items as it is: a locked one keeps what it shows (false), and nothing else
    // is tried.
    virtual bool showBinderDocumentsInOtherEditorKeepingItsLock(const PLMBinderDocumentList& items)
    {
        Q_UNUSED(items);
        return false;
    }
    // Rows dragged out as the binder drags the items (the outline data left to receivers that ask); false
    // without items. The end of such a drag is reported back.
    virtual bool writeBinderItemsDrag(QMimeData& data, const PLMBinderDocumentList& items, QObject* source)
    {
        Q_UNUSED(data);
        Q_UNUSED(items);
        Q_UNUSED(source);
        return false;
    }
    virtual void binderItemsDragEnded(quint64 operation, QObject* source)
    {
        Q_UNUSED(operation);
        Q_UNUSED(source);
    }
    // Opening from the bookmarks pop-over and panel: in the current editor, in the other one with otherEditor;
    // a locked current editor hands over to an unlocked other editor only when the preference says so.
    virtual void showBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items, bool otherEditor) = 0;
    // The current editor goes to the item (mode 0 of the open preference).
    virtual void goToBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item) = 0;
    // Shows the item, or loads the file, in the editor; false when it could not.
    virtual bool loadFileInEditor(const QString& path, Editor editor) = 0;
    virtual bool openBinderDocumentOnCopyholder(const PLMBinderDocumentPointer& item, Editor editor) = 0;
    virtual bool loadURLOnCopyholder(const QUrl& url, Editor editor) = 0;
    virtual void showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items) = 0;
    virtual void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index) = 0;
    virtual void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) = 0;
    virtual bool openBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items) = 0;
    virtual void showQuickLookPanelWithURL_title(const QUrl& url, const QString& title) = 0;
    // The target gets a bookmark back to the referring item when the preference asks for back links.
    virtual void addBackLinkBookmark(const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring)
        = 0;
    // The composition window shows the items (nothing while there is no composition window).
    virtual void showBinderDocumentsInCompositionWindow(const PLMBinderDocumentList& items) = 0;

    // The floating bookmarks panel, made on first need.
    virtual PLMBookmarksPanelPort* bookmarksPanelCreatingIfNecessary() = 0;
    virtual PLMBookmarksPanelPort* bookmarksPanel() const = 0;
};

// The floating bookmarks panel of one project.
class PLM_EXPORT PLMBookmarksPanelPort {
public:
    virtual ~PLMBookmarksPanelPort();
    virtual QWidget* window() const = 0;
    virtual bool isVisible() const = 0;
    virtual bool isKeyWindow() const = 0;
    virtual void showPanel() = 0;
    virtual void hidePanel() = 0;
};

// The view of the toolbar's bookmarks pop-over: the pop-over stays open while its list takes a drag.
class PLM_EXPORT PLMBookmarksPopoverPort {
public:
    virtual ~PLMBookmarksPopoverPort();
    virtual bool isAcceptingDrag() const = 0;
};

// Makers of the bookmark views, installed once by the program at start: the panel, and the view of the
// toolbar's bookmarks pop-over (whose selection follows the panel's). Without them there is no panel and
// the pop-over lists the bookmarks' titles only.
using PLMBookmarksPanelMaker = std::function<std::unique_ptr<PLMBookmarksPanelPort>(PLMProjectBookmarksPort&)>;
using PLMBookmarksPopoverMaker = std::function<std::unique_ptr<platform::ViewController>(PLMProjectBookmarksPort&)>;
PLM_EXPORT void setBookmarksPanelMaker(PLMBookmarksPanelMaker maker);
PLM_EXPORT const PLMBookmarksPanelMaker& bookmarksPanelMaker();
PLM_EXPORT void setBookmarksPopoverMaker(PLMBookmarksPopoverMaker maker);
PLM_EXPORT const PLMBookmarksPopoverMaker& bookmarksPopoverMaker();
