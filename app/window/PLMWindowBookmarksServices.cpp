/*
 * Performs a project document's bookmark actions in the window that shows the project. The
 * document supplies both routes: its main window controller for editors, copyholders and panels,
 * and its binder controller for drags. Both are looked up at each use, so no pointer to a window,
 * editor or binder is stored, and a missing one ends the action quietly or with false, null or 0.
 * Whether a lock in place is lifted or obeyed depends on the method called, which is the main
 * thing to check before swapping one for another.
 */
#include "app/window/PLMWindowBookmarksServices.h"

#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectPort.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMWindowMakers.h"
#include "platform/foundation/UserDefaults.h"

#include <QMimeData>
#include <memory>

void PLMWindowMakers::installBookmarksServicesMaker()
{
    // The factory needs no state of its own, so it can serve any number of documents; each gets a
    // separate object, handed over to the caller.
    PLMDocumentBookmarksServices::setMaker(
        [](PLMProjectPort& document) -> std::unique_ptr<PLMDocumentBookmarksServices> {
            return std::make_unique<PLMWindowBookmarksServices>(document);
        });
}

namespace {

// Passes a missing window on as a missing editor, which lets the copyholder methods make a single
// null test. Current means the focused side; the other value means the unfocussed one.
PLMDocumentViewController* bookmarksEditorOfWindow(
    PLMMainWindowController* controller, PLMProjectBookmarksServices::Editor editor)
{
    if (!controller)
        return nullptr;
    return editor == PLMProjectBookmarksServices::Editor::Current ? controller->currentDocumentViewController()
                                                                  : controller->unfocussedDocumentViewController();
}

} // namespace

// A controller of another class counts as no window at all, because the cast then gives null just
// as it does for a null controller.
PLMMainWindowController* PLMWindowBookmarksServices::window() const
{
    return dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
}

QWidget* PLMWindowBookmarksServices::projectWindow() const
{
    PLMMainWindowController* controller = window();
    return controller ? controller->window() : nullptr;
}

// Without a window the answer is 0, so a caller cannot tell that case from a split type of 0.
quint64 PLMWindowBookmarksServices::documentSplitType() const
{
    PLMMainWindowController* controller = window();
    return controller ? controller->documentSplitType() : 0;
}

// Opens the items whether or not the target editor is locked: the current editor is unlocked here,
// the other one by the controller. False for the current editor means only that there is none.
bool PLMWindowBookmarksServices::openBinderDocumentsInEditor(const PLMBinderDocumentList& items, Editor editor)
{
    PLMMainWindowController* controller = window();
    PLMDocumentViewController* current = controller ? controller->currentDocumentViewController() : nullptr;
    if (!current)
        return false;
    if (editor == Editor::Other)
        return controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(
            items, current, true);
    current->setLockedInPlace(false);
    // Leaves the editor alone if it already shows the same items in the same order, so opening a
    // bookmark twice does not set them again.
    if (current->binderDocuments() != items)
        current->setBinderDocuments(items);
    return true;
}

bool PLMWindowBookmarksServices::showBinderDocumentsInOtherEditorKeepingItsLock(const PLMBinderDocumentList& items)
{
    PLMMainWindowController* controller = window();
    PLMDocumentViewController* current = controller ? controller->currentDocumentViewController() : nullptr;
    // Passing false here is the whole difference from opening in Editor::Other above, where true
    // lets the controller unlock the editor.
    return current
        && controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(items, current, false);
}

// An empty list is ignored here, so it cannot clear an editor; openBinderDocumentsInEditor has no
// such test.
void PLMWindowBookmarksServices::showBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items, bool otherEditor)
{
    PLMMainWindowController* controller = window();
    PLMDocumentViewController* current = controller ? controller->currentDocumentViewController() : nullptr;
    if (items.isEmpty() || !current)
        return;
    if (otherEditor) {
        controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(items, current, false);
        return;
    }
    PLMDocumentViewController* editor = current;
    // A locked editor keeps its items. For example, with the left editor current and locked, the
    // items go to the right one if the preference is on and that one is unlocked; with the
    // preference off, or both locked, nothing happens.
    if (current->lockedInPlace()) {
        if (!platform::UserDefaults::standard().boolForKey(PLMSelectionAffectsOtherEditorWhenLockedInPlace))
            return;
        editor = controller->splitDocumentViewControllerFor(current);
        if (!editor || editor->lockedInPlace())
            return;
    }
    editor->setBinderDocuments(items);
}

// Needs an item that is not null, as its id is read as soon as a current editor is found.
void PLMWindowBookmarksServices::goToBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item)
{
    PLMMainWindowController* controller = window();
    if (PLMDocumentViewController* current = controller ? controller->currentDocumentViewController() : nullptr)
        current->goToBinderDocumentWithUniqueID(item->uniqueID());
}

bool PLMWindowBookmarksServices::loadFileInEditor(const QString& path, Editor editor)
{
    PLMMainWindowController* controller = window();
    PLMDocumentViewController* current = controller ? controller->currentDocumentViewController() : nullptr;
    if (!current)
        return false;
    if (editor == Editor::Other) {
        // The order matters: the call with an empty list comes first, with leave to unlock, and
        // only then is the unfocussed editor fetched and given the file. Fetched earlier, it could
        // be a pointer from before the call changed the editors.
        controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({}, current, true);
        PLMDocumentViewController* other = controller->unfocussedDocumentViewController();
        return other && other->loadMediaFileFromPath(path);
    }
    // Unlocked before loading, and it stays unlocked even if the file then fails to load.
    current->setLockedInPlace(false);
    return current->loadMediaFileFromPath(path);
}

// False covers a missing window, a missing editor and a null item alike; true says only that the
// editor was given the item.
bool PLMWindowBookmarksServices::openBinderDocumentOnCopyholder(const PLMBinderDocumentPointer& item, Editor editor)
{
    PLMDocumentViewController* pane = bookmarksEditorOfWindow(window(), editor);
    if (!pane || !item)
        return false;
    pane->openDockedQuickReferenceBinderDocument(item);
    return true;
}

bool PLMWindowBookmarksServices::loadURLOnCopyholder(const QUrl& url, Editor editor)
{
    PLMDocumentViewController* pane = bookmarksEditorOfWindow(window(), editor);
    if (!pane)
        return false;
    pane->loadQuickReferenceURL(url);
    return true;
}

void PLMWindowBookmarksServices::showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items)
{
    if (PLMMainWindowController* controller = window())
        controller->showQuickReferencePanelsForBinderDocuments(items);
}

void PLMWindowBookmarksServices::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    if (PLMMainWindowController* controller = window())
        controller->revealBinderDocumentsInBinder(items);
}

bool PLMWindowBookmarksServices::openBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items)
{
    PLMMainWindowController* controller = window();
    return controller && controller->openBinderDocumentsInExternalEditor_appPath(items, QString());
}

void PLMWindowBookmarksServices::showQuickLookPanelWithURL_title(const QUrl& url, const QString& title)
{
    if (PLMMainWindowController* controller = window())
        controller->showQuickLookPanelWithURL_title(url, title);
}

void PLMWindowBookmarksServices::addBackLinkBookmark(
    const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring)
{
    PLMMainWindowController* controller = window();
    // All three are needed; with one of them null, the link is skipped without a report to the
    // caller.
    if (controller && target && referring)
        controller->addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(target, referring);
}

// Fills the mime data only after every check has passed, so a false result leaves it as the caller
// supplied it.
bool PLMWindowBookmarksServices::writeBinderItemsDrag(
    QMimeData& data, const PLMBinderDocumentList& items, QObject* source)
{
    PLMBinderController* binder = PLMBinderController::of(m_document.binderController());
    if (!binder || items.isEmpty())
        return false;
    // The binder controller hands over a new item that is owned here and only has to live until
    // its formats are copied out below.
    const std::unique_ptr<PLMBinderPasteboardItem> pasteboardItem(
        binder->pasteboardItemForDraggedBinderItems_source_freeformInfo(items, source));
    if (!pasteboardItem)
        return false;
    // The outline data is only promised to receivers that ask; the drag carries the rest.
    for (const QString& type : pasteboardItem->formats())
        if (type != PLMPasteboardTypeOutlineData)
            data.setData(type, pasteboardItem->data(type));
    return true;
}

// Counterpart of writeBinderItemsDrag: the binder controller hears how the drag ended. If the
// binder has gone in the meantime, the end is dropped.
void PLMWindowBookmarksServices::binderItemsDragEnded(quint64 operation, QObject* source)
{
    if (PLMBinderController* binder = PLMBinderController::of(m_document.binderController()))
        binder->draggingSession_endedWithOperation_source(operation, source);
}
