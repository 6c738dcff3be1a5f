// Grouping and ungrouping the selected items, converting them between folders and texts, and switching their
// text mode.

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include <algorithm>

namespace plmwindowgrouping {

// Looks at the descendants only; the caller tests the item itself.
bool hasNonTextDescendant(const PLMBinderDocumentPointer& item)
{
    const PLMBinderDocumentList descendants = item->binderDescendants();
    return std::any_of(descendants.cbegin(), descendants.cend(),
        [](const PLMBinderDocumentPointer& descendant) { return !descendant->isTextType(); });
}

// Tells whether the selection includes one of the groups an outliner is showing, as opposed to
// items listed beneath them.
bool anyIsShownGroup(const PLMBinderDocumentList& items, const PLMBinderDocumentList& groups)
{
    return std::any_of(items.cbegin(), items.cend(),
        [&groups](const PLMBinderDocumentPointer& item) { return groups.contains(item); });
}

// Shared ending of the type and text-mode changes: announces the items that really changed and
// marks the project as changed. Callers skip it for an empty list, so a command without effect
// doesn't leave the project looking edited.
void postConverted(PLMProjectPort& document, const PLMBinderDocumentList& items)
{
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification,
        PLMProjectNotificationsPort::of(document).notificationObject(),
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items)}});
    PLMProjectChangesPort::of(document).setHasChanges(true);
}

} // namespace plmwindowgrouping

// Tells whether the focus is in the editor's corkboard or outliner, counting widgets nested inside
// the view, such as a field open for a title. A null editor, focus, controller or view gives
// false, so callers may pass what they have, and a true answer proves the editor exists.
bool PLMMainWindowController::isGroupViewOf(
    const PLMDocumentViewController* editor, const QWidget* focus, bool corkboard) const
{
    if (!editor || !focus)
        return false;
    const PLMGroupViewController* list
        = corkboard ? editor->corkboardControllerIfMade() : editor->outlinerControllerIfMade();
    const QWidget* view = list ? list->view() : nullptr;
    return view && (view == focus || view->isAncestorOf(focus));
}

// Shared by the menu's validation and by group itself, so the command can't run where its entry
// would be disabled. It asks first where the focus is, then what is selected, then whether the
// view showing the items allows regrouping.
bool PLMMainWindowController::canGroupBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmwindowgrouping;
    PLMBinderController* binder = binderController();
    if (!binder || !isWindowLoaded())
        return false;
    const QWidget* focus = firstResponder();
    PLMDocumentViewController* editor = currentEditor();
    // A title being edited in the binder counts as the binder.
    const bool inBinder = m_binder && (focus == m_binder || m_binder->isAncestorOf(focus));
    const bool inCorkboard = isGroupViewOf(editor, focus, true);
    const bool inOutliner = isGroupViewOf(editor, focus, false);
    if (!inBinder && !inCorkboard && !inOutliner)
        return false;
    // The empty test has to come first, because the lines below read items.first().
    if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items)
        || binder->documentsContainTrashItems(items))
        return false;
    // The first item decides whether the draft's rule applies. Within the draft, each selected
    // item and everything beneath it must be text; a single image deep inside a selected folder is
    // enough to refuse.
    if (binder->draftFolder() && items.first()->isDescendantOfNode(binder->draftFolder())) {
        for (const PLMBinderDocumentPointer& item : items) {
            if (!item->isTextType() || hasNonTextDescendant(item))
                return false;
        }
    }
    if (inCorkboard || inOutliner) {
        // The editor needs no null check here, since isGroupViewOf has already answered true for
        // it.
        const PLMBinderDocumentPointer first = editor->firstBinderDocument();
        if (first && first->isRepresentedCollectionType())
            return false;
    }
    if (inCorkboard && editor->corkboardMode() == 2)
        return false;
    if (inOutliner) {
        if (editor->outlinerMode() == 2)
            return false;
        // In this mode an item that is itself one of the outliner's contents can't be grouped,
        // while the items under it can.
        if (editor->outlinerMode() == 1)
            return !anyIsShownGroup(items, editor->outlinerContents());
    }
    return true;
}

void PLMMainWindowController::group()
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentList selection = currentSelection();
    if (!binder || !canGroupBinderDocuments(selection)) {
        platform::beep();
        return;
    }
    const PLMBinderDocumentPointer first = selection.first();
    const PLMBinderDocumentPointer parent = first->binderParent();
    // Taken before anything moves, as the new folder is to stand where the first selected item
    // stood. An item without a parent is looked up in the binder's top level.
    const qsizetype index = parent ? parent->indexOfChild(first) : binder->contents().indexOf(first);
    const PLMBinderDocumentPointer folder = binder->preparedNewGroupDocument();
    binder->insertBinderDocument_inParent_atIndex(folder, parent, index);
    // The folder must be in the tree before it can receive the items. With A, B, C, D and B and C
    // selected, the index is 1: the insertion gives A, folder, B, C, D, and the move leaves A,
    // folder, D with B and C inside the folder.
    binder->moveBinderDocuments_toParent_atIndex(selection, folder, 0);
    selectAndEditBinderDocumentInFirstResponder(folder);
    // Undo can't step back across a grouping, since the project's history is emptied once it is
    // done.
    clearProjectUndoHistory();
}

// Close to the grouping test, with two differences: there is no rule for the draft, and the
// supporting editor's corkboard is accepted as a place for the focus. The collection and mode
// checks concern the current editor's views only.
bool PLMMainWindowController::canUngroupBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmwindowgrouping;
    PLMBinderController* binder = binderController();
    if (!binder || !isWindowLoaded())
        return false;
    const QWidget* focus = firstResponder();
    PLMDocumentViewController* editor = currentEditor();
    const bool inBinder = m_binder && (focus == m_binder || m_binder->isAncestorOf(focus));
    const bool inCorkboard = isGroupViewOf(editor, focus, true);
    const bool inOutliner = isGroupViewOf(editor, focus, false);
    const bool inSupportingCorkboard = isGroupViewOf(supportingDocumentViewController(), focus, true);
    if (!inBinder && !inCorkboard && !inOutliner && !inSupportingCorkboard)
        return false;
    if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items)
        || binder->documentsContainTrashItems(items))
        return false;
    if (inCorkboard || inOutliner) {
        const PLMBinderDocumentPointer first = editor->firstBinderDocument();
        if (first && first->isRepresentedCollectionType())
            return false;
    }
    if (inCorkboard && editor->corkboardMode() == 2)
        return false;
    if (inOutliner) {
        if (editor->outlinerMode() == 2)
            return false;
        if (editor->outlinerMode() == 1)
            return !anyIsShownGroup(items, editor->outlinerContents());
    }
    // One item with children is enough. Childless items selected beside it don't block the
    // command; ungroup passes over them.
    return std::any_of(
        items.cbegin(), items.cend(), [](const PLMBinderDocumentPointer& item) { return item->childCount() > 0; });
}

void PLMMainWindowController::ungroup()
{
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentList selection = currentSelection();
    if (!binder || !document || !canUngroupBinderDocuments(selection)) {
        platform::beep();
        return;
    }
    platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager();
    // Lives to the end of the method, so the moves and both selection changes form one undo step.
    platform::UndoGroupScope group(undo);
    if (undo) {
        const PLMBinderDocumentList again = selection;
        // Registered ahead of the moves. An undo group is played back from last to first, so the
        // old selection returns only after the items are back in their places.
        undo->registerUndo(this, [this, again] { selectBinderDocumentsInFirstResponder_undoable(again, true); });
    }
    // Collects each item followed by its children, without repeats, since a child may have been
    // selected along with its parent. For a folder F holding X and Y this gives F, X, Y.
    PLMBinderDocumentList selected;
    for (const PLMBinderDocumentPointer& item : selection) {
        // A copy of the list, so it stays whole while the move empties the item.
        const PLMBinderDocumentList children = item->binderChildren();
        if (!selected.contains(item))
            selected.append(item);
        for (const PLMBinderDocumentPointer& child : children) {
            if (!selected.contains(child))
                selected.append(child);
        }
        if (children.isEmpty())
            continue;
        const PLMBinderDocumentPointer parent = item->binderParent();
        // Places the children just after their former parent, which itself stays, now empty: A, F,
        // B with X and Y in F gives index 2 and the order A, F, X, Y, B. The index is looked up
        // anew for each item because earlier rounds shift the later siblings.
        const qsizetype index = (parent ? parent->indexOfChild(item) : binder->contents().indexOf(item)) + 1;
        binder->moveBinderDocuments_toParent_atIndex(children, parent, index);
    }
    selectBinderDocumentsInFirstResponder_undoable(selected, true);
    // The name is set only while doing or redoing, and only if something was recorded that it can
    // describe.
    if (undo && !undo->isUndoing() && undo->canUndo())
        undo->setActionName(platform::localized("Ungroup"));
}

// Accepts a selection made up wholly of texts or wholly of folders. The first item's type is the
// yardstick, so a mixture is refused, as are root folders and other types.
bool PLMMainWindowController::canConvertBetweenGroupAndTextWithSelection(const PLMBinderDocumentList& items) const
{
    if (items.isEmpty())
        return false;
    const qint64 type = items.first()->type();
    if (type != PLMBinderDocument::TextType && type != PLMBinderDocument::FolderType)
        return false;
    return std::all_of(
        items.cbegin(), items.cend(), [type](const PLMBinderDocumentPointer& item) { return item->type() == type; });
}

// The first item sets the direction for the whole list: a text means all become folders, anything
// else means all become texts. Callers from the menu have already made sure that the types agree.
void PLMMainWindowController::convertBinderDocumentsBetweenGroupAndText(const PLMBinderDocumentList& items)
{
    PLMProjectPort* document = mainDocument();
    if (items.isEmpty() || !document)
        return;
    const bool toFolder = items.first()->type() == PLMBinderDocument::TextType;
    const qint64 targetType = toFolder ? PLMBinderDocument::FolderType : PLMBinderDocument::TextType;
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager()) {
        const PLMBinderDocumentList again = items;
        // The method is its own inverse. Once the items are converted, the first one has the other
        // type, so calling it again with the same list turns them back, and that call registers
        // the redo in turn.
        undo->registerUndo(this, [this, again] { convertBinderDocumentsBetweenGroupAndText(again); });
        if (!undo->isUndoing())
            undo->setActionName(platform::localized(toFolder ? "Convert to Folder" : "Convert to File"));
    }
    PLMBinderDocumentList changed;
    for (const PLMBinderDocumentPointer& item : items) {
        // Passes over items already in the wanted form, judged by leaf state and type together; an
        // item with the right type but the wrong leaf state is still put right and reported.
        if (item->isLeaf() == !toFolder && item->type() == targetType)
            continue;
        item->setLeaf(!toFolder);
        item->setType(targetType);
        changed.append(item);
    }
    if (!changed.isEmpty())
        plmwindowgrouping::postConverted(*document, changed);
}

void PLMMainWindowController::convertBetweenGroupAndText()
{
    const PLMBinderDocumentList selection = currentSelection();
    if (!canConvertBetweenGroupAndTextWithSelection(selection)) {
        platform::beep();
        return;
    }
    convertBinderDocumentsBetweenGroupAndText(selection);
}

// Works on the binder's or search list's selection, unlike the conversions above, which follow
// currentSelection.
void PLMMainWindowController::changeTextMode()
{
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentList items = binderOrSearchSelection();
    if (items.isEmpty() || !document) {
        platform::beep();
        return;
    }
    // The first item's mode is flipped and given to all, so a mixed selection ends up uniform:
    // modes 1 and 0 give a target of 0, and only the first item changes.
    const quint64 mode = items.first()->textMode() == 1 ? 0 : 1;
    PLMBinderDocumentList changed;
    for (const PLMBinderDocumentPointer& item : items) {
        // Items that aren't text, or already have the mode, are left out of the notification.
        if (!item->isTextType() || item->textMode() == mode)
            continue;
        item->setTextMode(mode);
        changed.append(item);
    }
    if (!changed.isEmpty())
        plmwindowgrouping::postConverted(*document, changed);
}
