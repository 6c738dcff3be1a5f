/*
 * Carries out the bookmark commands of one project document on the editors, copyholders and binder
 * of its main window. Commands for the window find its controller anew through the document, then
 * the editor they need, and do nothing, or return false, null or 0, when there is none. The ways
 * of opening items differ mainly in how they treat an editor locked in place: some unlock it,
 * others respect the lock. Drags bypass the window and go to the binder's controller, both at
 * their start and at their end.
 */
#include "app/window/PLMWindowBookmarks.h"

#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMWindowMakers.h"
#include "platform/foundation/UserDefaults.h"

#include <QMimeData>
#include <memory>

// The maker captures nothing: each call gives a new adapter, owned by the caller and bound to the
// document passed in.
void PLMWindowMakers::installBookmarksMaker()
{
    PLMDocumentBookmarks::setMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMDocumentBookmarks> {
        return std::make_unique<PLMWindowBookmarks>(document);
    });
}

namespace {

// A null window gives a null editor, so callers can pass window() unchecked and test only the
// result. Any value other than Current selects the unfocussed editor.
PLMDocumentViewController* bookmarksEditorOfWindow(
    PLMMainWindowController* controller, PLMProjectBookmarksPort::Editor editor)
{
    if (!controller)
        return nullptr;
    return editor == PLMProjectBookmarksPort::Editor::Current ? controller->currentDocumentViewController()
                                                              : controller->unfocussedDocumentViewController();
}

} // namespace

// The cast gives null both when the document has no window controller and when the controller is
// of another class, and the methods below treat the two alike. Nothing is cached, so a window that
// is closed or replaced is noticed at the next call.
PLMMainWindowController* PLMWindowBookmarks::window() const
{
    return dynamic_cast<PLMMainWindowController*>(
        PLMProjectMainWindowPort::of(m_document).mainWindowController().get());
}

QWidget* PLMWindowBookmarks::projectWindow() const
{
    PLMMainWindowController* controller = window();
    return controller ? controller->window() : nullptr;
}

quint64 PLMWindowBookmarks::documentSplitType() const
{
    PLMMainWindowController* controller = window();
    return controller ? controller->documentSplitType() : 0;
}

bool PLMWindowBookmarks::openBinderDocumentsInEditor(const PLMBinderDocumentList& items, Editor editor)
{
    PLMMainWindowController* controller = window();
    PLMDocumentViewController* current = controller ? controller->currentDocumentViewController() : nullptr;
    if (!current)
        return false;
    // The final true allows the other editor to be unlocked; the result is whatever the controller
    // reports.
    if (editor == Editor::Other)
        return controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(
            items, current, true);
    // Comes before the comparison, so the editor is unlocked even when it already shows these
    // items.
    current->setLockedInPlace(false);
    if (current->binderDocuments() != items)
        current->setBinderDocuments(items);
    return true;
}

bool PLMWindowBookmarks::showBinderDocumentsInOtherEditorKeepingItsLock(const PLMBinderDocumentList& items)
{
    PLMMainWindowController* controller = window();
    PLMDocumentViewController* current = controller ? controller->currentDocumentViewController() : nullptr;
    // The final false leaves a lock on the other editor in place. Testing current first also
    // covers a null controller, since current is null without one.
    return current
        && controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(items, current, false);
}

// Respects locks, which openBinderDocumentsInEditor lifts. With the current editor unlocked, the
// items go there. With it locked, they go to its split partner, provided the preference is on and
// the partner is not locked too; otherwise both editors keep what they show.
void PLMWindowBookmarks::showBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items, bool otherEditor)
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
    if (current->lockedInPlace()) {
        if (!platform::UserDefaults::standard().boolForKey(PLMSelectionAffectsOtherEditorWhenLockedInPlace))
            return;
        editor = controller->splitDocumentViewControllerFor(current);
        if (!editor || editor->lockedInPlace())
            return;
    }
    editor->setBinderDocuments(items);
}

// The item must not be null: once there is a current editor, its id is read without a check.
void PLMWindowBookmarks::goToBinderDocumentInCurrentEditor(const PLMBinderDocumentPointer& item)
{
    PLMMainWindowController* controller = window();
    if (PLMDocumentViewController* current = controller ? controller->currentDocumentViewController() : nullptr)
        current->goToBinderDocumentWithUniqueID(item->uniqueID());
}

bool PLMWindowBookmarks::loadFileInEditor(const QString& path, Editor editor)
{
    PLMMainWindowController* controller = window();
    PLMDocumentViewController* current = controller ? controller->currentDocumentViewController() : nullptr;
    if (!current)
        return false;
    if (editor == Editor::Other) {
        // Called with no items and its result ignored, to have the other editor unlocked before
        // the file goes in. The unfocussed editor is asked for only afterwards, so it is the one
        // this call leaves behind.
        controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({}, current, true);
        PLMDocumentViewController* other = controller->unfocussedDocumentViewController();
        return other && other->loadMediaFileFromPath(path);
    }
    current->setLockedInPlace(false);
    return current->loadMediaFileFromPath(path);
}

bool PLMWindowBookmarks::openBinderDocumentOnCopyholder(const PLMBinderDocumentPointer& item, Editor editor)
{
    PLMDocumentViewController* pane = bookmarksEditorOfWindow(window(), editor);
    if (!pane || !item)
        return false;
    pane->openDockedQuickReferenceBinderDocument(item);
    return true;
}

// True means that an editor was there to take the URL, not that the page has loaded.
bool PLMWindowBookmarks::loadURLOnCopyholder(const QUrl& url, Editor editor)
{
    PLMDocumentViewController* pane = bookmarksEditorOfWindow(window(), editor);
    if (!pane)
        return false;
    pane->loadQuickReferenceURL(url);
    return true;
}

void PLMWindowBookmarks::showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items)
{
    if (PLMMainWindowController* controller = window())
        controller->editors().showQuickReferencePanelsForBinderDocuments(items);
}

void PLMWindowBookmarks::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    if (PLMMainWindowController* controller = window())
        controller->revealBinderDocumentsInBinder(items);
}

bool PLMWindowBookmarks::openBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items)
{
    PLMMainWindowController* controller = window();
    return controller && controller->openBinderDocumentsInExternalEditor_appPath(items, QString());
}

void PLMWindowBookmarks::showQuickLookPanelWithURL_title(const QUrl& url, const QString& title)
{
    if (PLMMainWindowController* controller = window())
        controller->showQuickLookPanelWithURL_title(url, title);
}

void PLMWindowBookmarks::addBackLinkBookmark(
    const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring)
{
    PLMMainWindowController* controller = window();
    if (controller && target && referring)
        controller->addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(target, referring);
}

// On each return of false the mime data is untouched, so the caller can drop the drag without
// clearing anything.
bool PLMWindowBookmarks::writeBinderItemsDrag(QMimeData& data, const PLMBinderDocumentList& items, QObject* source)
{
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    if (!binder || items.isEmpty())
        return false;
    // The unique_ptr takes ownership of the item, which is freed on return; its formats are put
    // into the mime data before that.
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

void PLMWindowBookmarks::binderItemsDragEnded(quint64 operation, QObject* source)
{
    // The end of the drag goes to the binder controller with the operation unchanged; nothing
    // about the drag is kept here between its start and its end.
    if (PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController()))
        binder->draggingSession_endedWithOperation_source(operation, source);
}
