// Moving items to the Trash, deleting items in the Trash for good, and emptying the Trash.

#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMEmptyTrashSheet.h"
#include "app/window/PLMWindowItemCommands.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"

#include <QPointer>
#include <algorithm>

namespace plmwindowtrash {

// QWidget::isAncestorOf is false for the widget itself, so a table that holds the focus directly
// needs the equality test. A null on either side counts as outside.
bool isWithin(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

} // namespace plmwindowtrash

// The selection is judged as a whole: one item already in the Trash, or one unmovable root folder,
// refuses all of it.
bool PLMWindowItemCommands::canDeleteSelectedItems(const PLMBinderDocumentList& items) const
{
    PLMBinderController* binder = binderController();
    return binder && !items.isEmpty() && !binder->documentsContainTrashItems(items)
        && !PLMBinderController::documentsContainUnmovableRootFolder(items);
}

// The counterpart of canDeleteSelectedItems: here each item has to lie under the Trash folder.
// Emptiness is tested beforehand because std::all_of is true for an empty list.
bool PLMWindowItemCommands::canPermanentlyDeleteItems(const PLMBinderDocumentList& items) const
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentPointer trash = binder ? binder->trashFolder() : nullptr;
    if (!trash || items.isEmpty())
        return false;
    return std::all_of(items.cbegin(), items.cend(),
        [&trash](const PLMBinderDocumentPointer& item) { return item->isDescendantOfNode(trash); });
}

void PLMWindowItemCommands::deleteSelectedItems()
{
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    if (!binder || !document || !isWindowLoaded()) {
        platform::beep();
        return;
    }
    // Selection and focus are read before anything is removed or moved, since both steps below can
    // change them.
    const PLMBinderDocumentList selection = currentSelection();
    const QWidget* focus = firstResponder();
    const bool inCollection = plmwindowtrash::isWithin(focus, arbitraryCollectionTable());
    const bool inSearchResults = plmwindowtrash::isWithin(focus, searchResultsTable());
    if (inCollection && collectionsController()) {
        // The items leave the collection whether or not they may go to the Trash.
        collectionsController()->arbitraryCollectionController()->remove();
        if (!canDeleteSelectedItems(selection))
            return;
    } else if (!canDeleteSelectedItems(selection)) {
        platform::beep();
        return;
    }
    // The first selected row is remembered before the move. If row 4 was selected, row 4 is looked
    // up again afterwards to find the item that has taken its place; -1 stands for no selection.
    const platform::IndexSet formerRows = this->binder() ? this->binder()->selectedRowIndexes() : platform::IndexSet();
    const int formerRow = formerRows.isEmpty() ? -1 : int(*formerRows.begin());
    const PLMBinderDocumentPointer trash = binder->trashFolder();
    // The child count is one past the last index, so the items are added at the end of the Trash.
    binder->moveBinderDocuments_toParent_atIndex(selection, trash, trash ? trash->childCount() : 0);

    // With the focus in a collection or the search results, the table is only repainted and no new
    // selection is made in the binder.
    if (inCollection || inSearchResults) {
        if (QWidget* table = inCollection ? static_cast<QWidget*>(arbitraryCollectionTable())
                                          : static_cast<QWidget*>(searchResultsTable()))
            table->update();
    } else {
        PLMBinderDocumentList next = currentSelection();
        const bool binderFocused = this->binder() && plmwindowtrash::isWithin(focus, this->binder());
        // The outline may have become shorter, so the remembered row is checked against the
        // present number of rows. If the last row was deleted, nothing is selected in its place.
        if (next.isEmpty() && binderFocused && formerRow >= 0 && formerRow < this->binder()->numberOfRows()) {
            if (const PLMBinderDocumentPointer item
                = std::static_pointer_cast<PLMBinderDocument>(this->binder()->itemAtRow(formerRow)))
                next = {item};
        }
        if (!next.isEmpty())
            selectBinderDocumentsInFirstResponder_undoable({next.first()}, false);
    }
    platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager();
    // The name goes to the action just recorded. It is skipped during an undo and when there is
    // nothing to undo, where it would have no step to describe.
    if (undo && !undo->isUndoing() && undo->canUndo())
        undo->setActionName(platform::localized("Move to Trash"));
}

void PLMWindowItemCommands::deletePermanently()
{
    permanentlyDeleteBinderDocumentsWithWarning(binderOrSearchSelection());
}

// Builds the question without showing it. Items are counted once each: a folder with two children,
// selected together with one of those children, gives 3 and not 4.
platform::Alert PLMWindowItemCommands::permanentDeletionAlertForBinderDocuments(const PLMBinderDocumentList& items)
{
    PLMBinderDocumentList all;
    bool hasChildren = false;
    for (const PLMBinderDocumentPointer& item : items) {
        if (!all.contains(item))
            all.append(item);
        const PLMBinderDocumentList descendants = item->binderDescendants();
        hasChildren = hasChildren || !descendants.isEmpty();
        for (const PLMBinderDocumentPointer& descendant : descendants) {
            if (!all.contains(descendant))
                all.append(descendant);
        }
    }
    platform::Alert alert;
    // The translated text carries "%li" as its placeholder, which is replaced by hand here; a
    // translation without it would show no number.
    alert.messageText = all.size() == 1
        ? platform::localized("Delete document?")
        : platform::localized("Delete %li documents?").replace(QStringLiteral("%li"), QString::number(all.size()));
    // The warning about subdocuments takes precedence over the wording for one or several items.
    if (hasChildren)
        alert.informativeText
            = platform::localized("Subdocuments of selected items will also be deleted. This action cannot be undone.");
    else if (all.size() == 1)
        alert.informativeText = platform::localized(
            "Are you sure you want to delete the selected document? This action cannot be undone.");
    else
        alert.informativeText
            = platform::localized("Are you sure you want to delete the selected items? This action cannot be undone.");
    // Delete has to be added first: permanentlyDeleteBinderDocumentsWithWarning takes the first
    // button's code as consent.
    alert.addButtonWithTitle(platform::localized("Delete"));
    alert.addButtonWithTitle(platform::localized("Cancel"));
    return alert;
}

void PLMWindowItemCommands::permanentlyDeleteBinderDocumentsWithWarning(const PLMBinderDocumentList& items)
{
    PLMProjectPort* document = mainDocument();
    if (!document || !canPermanentlyDeleteItems(items)) {
        platform::beep();
        return;
    }
    // Gathered by the same rule as in the alert, so the number the user confirms is the number
    // deleted. The list is captured by the handler, and a later change of selection does not
    // affect it.
    PLMBinderDocumentList all;
    for (const PLMBinderDocumentPointer& item : items) {
        if (!all.contains(item))
            all.append(item);
        for (const PLMBinderDocumentPointer& descendant : item->binderDescendants()) {
            if (!all.contains(descendant))
                all.append(descendant);
        }
    }
    platform::Alert alert = permanentDeletionAlertForBinderDocuments(items);
    const QPointer<QWidget> shownOn = isWindowLoaded() ? window() : nullptr;
    alert.beginSheetModalForWindow(shownOn, [this, all](const platform::Alert::Response& response) {
        if (response.code != platform::AlertFirstButtonReturn)
            return;
        if (PLMProjectPort* project = mainDocument())
            PLMItemEditsPort::of(project)->deleteBinderDocumentsCompletely(all);
    });
}

// A set m_emptyTrashSheet means the sheet is already open, and a second request is ignored. The
// buttons reach the completion handler through endEmptyTrashSheet.
void PLMWindowItemCommands::emptyTrash()
{
    if (!isWindowLoaded() || m_emptyTrashSheet)
        return;
    m_emptyTrashSheet = new PLMEmptyTrashSheet(window());
    m_emptyTrashSheet->setButtonAction([this](QObject* sender) { endEmptyTrashSheet(sender); });
    const QPointer<PLMEmptyTrashSheet> shown = m_emptyTrashSheet;
    platform::Sheets::beginSheet(window(), shown, [this, shown](qint64 returnCode) {
        PLMBinderController* binder = binderController();
        PLMProjectPort* document = mainDocument();
        // Controller, document and Trash are looked up when the sheet ends, not when it opens, so
        // the contents deleted are those present at confirmation.
        if (shown && returnCode == 1 && binder && document && binder->trashFolder()) {
            shown->startProgress();
            // The Trash itself stays; everything in it goes, subfolders with their contents.
            const PLMBinderDocumentList contents = binder->trashFolder()->binderDescendants();
            if (!contents.isEmpty())
                PLMItemEditsPort::of(document)->deleteBinderDocumentsCompletely(contents);
            shown->stopProgress();
        }
        // Cleared for every return code, otherwise the guard at the top would block the next
        // request.
        m_emptyTrashSheet = nullptr;
        if (shown)
            shown->deleteLater();
    });
}

// The sender's tag becomes the return code unchanged, so the confirming button must carry tag 1;
// other tags close the sheet without deleting.
void PLMWindowItemCommands::endEmptyTrashSheet(QObject* sender)
{
    if (m_emptyTrashSheet)
        platform::Sheets::endSheet(m_emptyTrashSheet, platform::senderTag(sender));
}

PLMEmptyTrashSheet* PLMWindowItemCommands::emptyTrashSheet() const
{
    return m_emptyTrashSheet;
}
