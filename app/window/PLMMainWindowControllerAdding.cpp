// The dispatch and validation of the add commands and of the sidebar and media commands that share their
// table (the item commands add the items); grouping and ungrouping the selected items, converting them between
// folders and texts, switching their text mode; and the binder context menu's commands (acting on the sidebar
// list they were chosen on).

#include "framework/text/JXTextViewCommandIds.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMBinderDocumentFileReading.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QDebug>
#include <QLineEdit>
#include <QVariantMap>
#include <algorithm>
#include <functional>

// Commands reach this window as table entries that pair an action with a validator, so the same
// condition is often tested twice: once to enable a menu entry and again before anything changes,
// with a beep on refusal. Grouping and converting take the current selection, check it, then
// change the tree through the binder controller or the items themselves. Conversions are announced
// by a notification, which also marks the project as changed. The binder's context commands first
// give the sidebar list the focus and then send the matching general command along the responder
// chain, so focus must move before dispatch.
QWidget* PLMMainWindowController::firstResponder() const
{
    return isWindowLoaded() ? window()->focusWidget() : nullptr;
}

// --- Commands ------------------------------------------------------------------------------------------------------

namespace plmwindowadding {

// A text item with a non-text item anywhere beneath it gives false, and so does a null template.
// The answer becomes the text-only argument of the check on the current selection, so a mixed
// template is judged as non-text content.
bool isTextTemplate(const PLMBinderDocumentPointer& templateItem)
{
    return templateItem && templateItem->isTextType() && !templateItem->hasNonTextDescendants();
}

} // namespace plmwindowadding

using namespace plmwindowadding;

// The lambdas take the window as a parameter and ask it for its sidebars or item commands on each
// call, so no entry holds on to a sub-controller. A validator can also rewrite the title of the
// menu entry it is asked about.
void PLMMainWindowController::registerAddingCommands()
{
    using Window = PLMMainWindowController;
    using Validator = WindowCommandState;
    // An omitted validator is passed on as an empty function, as for zoomToFitScreen, which leaves
    // its availability to addLoadedWindowCommand.
    const auto add = [this](const platform::CommandId& id, const WindowCommand& perform,
                         const Validator& validator = {}) { addLoadedWindowCommand(id, perform, validator); };
    // The text, group and default item commands share this one test, so a change to it affects all
    // three together.
    const Validator addsItem = [](Window& w, platform::MenuItemState&) {
        return w.canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(true, false);
    };
    const Validator hasMediaPlayer = [](Window& w, platform::MenuItemState&) {
        return w.sidebars().activeMediaPlayerDocumentViewController() != nullptr;
    };
    add(
        plmcommand::addNewTextItem, [](PLMMainWindowController& w, QObject*) { w.itemCommands().addNewTextItem(); },
        addsItem);
    add(
        plmcommand::addNewGroupItem, [](PLMMainWindowController& w, QObject*) { w.itemCommands().addNewGroupItem(); },
        addsItem);
    add(
        plmcommand::addNewDefaultItem, [](PLMMainWindowController& w, QObject*) { w.addNewDefaultItem(); }, addsItem);
    add(
        plmcommand::addNewItemFromTemplate,
        [](PLMMainWindowController& w, QObject* s) { w.itemCommands().addNewItemFromTemplate(s); },
        [](Window& w, platform::MenuItemState& item) {
            // The menu entry carries its template as the represented object. Without a project, or
            // when the object resolves to no item, the template stays null and the entry is
            // disabled before the selection is looked at.
            PLMProjectPort* document = w.mainDocument();
            const PLMBinderDocumentPointer templateItem = document
                ? PLMProjectMenusPort::of(document)->binderDocumentForRepresentedObject(item.representedObject)
                : nullptr;
            return templateItem
                && w.canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(isTextTemplate(templateItem), false);
        });
    add(
        plmcommand::addNewItemFromExternalTemplate,
        [](PLMMainWindowController& w, QObject* s) { w.itemCommands().addNewItemFromExternalTemplate(s); },
        [](Window& w, platform::MenuItemState& item) {
            // The kind of an external template comes from the "isText" flag in the represented map
            // and not from an item. A missing flag reads as false, so such a template is checked
            // as non-text. Without access to outside files the selection is not examined.
            return w.canReadOutsideFiles()
                && w.canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(
                    item.representedObject.toMap().value(QStringLiteral("isText")).toBool(), false);
        });
    add(
        plmcommand::changeDefaultChildTemplateForGroup,
        [](PLMMainWindowController& w, QObject* s) { w.changeDefaultChildTemplateForGroup(s); },
        [](Window& w, platform::MenuItemState& item) {
            return w.itemCommands().canChangeDefaultChildTemplateForCurrentSelectionWithNewTemplateUUID(
                PLMProjectMenusPort::binderDocumentUniqueIDForRepresentedObject(item.representedObject));
        });
    add(
        plmcommand::toggleBinder, [](PLMMainWindowController& w, QObject* s) { w.sidebars().toggleBinder(s); },
        [](Window& w, platform::MenuItemState& item) {
            // The title says what the next click will do, so a visible binder reads "Hide Binder".
            // It is set again at each validation, and returning true keeps the entry enabled in
            // both states.
            item.title = platform::localized(w.isBinderVisible() ? "Hide Binder" : "Show Binder");
            return true;
        });
    add(
        plmcommand::toggleInspector, [](PLMMainWindowController& w, QObject* s) { w.sidebars().toggleInspector(s); },
        [](Window& w, platform::MenuItemState& item) {
            item.title = platform::localized(w.isInspectorVisible() ? "Hide Inspector" : "Show Inspector");
            return true;
        });
    add(
        plmcommand::toggleCollections, [](PLMMainWindowController& w, QObject*) { w.sidebars().toggleCollections(); },
        [](Window& w, platform::MenuItemState& item) {
            // The collections controller may be absent. That counts as collapsed, giving the title
            // "Show Collections", and the return value then disables the entry. The null test has
            // to stay in front of the call to isTabListViewCollapsed.
            const bool collapsed = !w.sidebars().collectionsController()
                || w.sidebars().collectionsController()->isTabListViewCollapsed();
            item.title = platform::localized(collapsed ? "Show Collections" : "Hide Collections");
            return w.sidebars().collectionsController() != nullptr;
        });
    add(plmcommand::zoomToFitScreen, [](PLMMainWindowController& w, QObject*) { w.sidebars().zoomToFitScreen(); });
    // Pairs of command id and member function pointer feed one registration. The pointer is
    // captured by value because the loop's pair is gone by the time the command runs. A command
    // added here must be a PLMWindowSidebars method of the same signature, as all pairs in the
    // list need one type.
    for (const auto& [id, command] : {std::pair {plmcommand::playOrPauseMedia, &PLMWindowSidebars::playOrPauseMedia},
             std::pair {plmcommand::stepMediaBackward, &PLMWindowSidebars::stepMediaBackward},
             std::pair {plmcommand::stepMediaForward, &PLMWindowSidebars::stepMediaForward},
             std::pair {plmcommand::toggleBacktrack, &PLMWindowSidebars::toggleBacktrack}})
        add(
            id, [command](Window& w, QObject*) { (w.sidebars().*command)(); }, hasMediaPlayer);
    add(
        plmcommand::revealInBinder, [](PLMMainWindowController& w, QObject*) { w.sidebars().revealInBinder(); },
        [](Window& w, platform::MenuItemState&) { return !w.sidebars().currentRevealableDocuments().isEmpty(); });
    add(plmcommand::revealDraftFolder, [](PLMMainWindowController& w, QObject*) { w.sidebars().revealDraftFolder(); });
    add(
        plmcommand::revealSearchOrCollectionSelectionInBinder,
        [](PLMMainWindowController& w, QObject*) { w.sidebars().revealSearchOrCollectionSelectionInBinder(); },
        [](Window& w, platform::MenuItemState&) {
            return w.isShowingSearchOrCollection() && !w.binderOrSearchSelection().isEmpty();
        });
    add(
        plmcommand::renameSelectedItem, [](PLMMainWindowController& w, QObject*) { w.sidebars().renameSelectedItem(); },
        [](Window& w, platform::MenuItemState&) { return !w.binderOrSearchSelection().isEmpty(); });
    add(plmcommand::selectSubgroups, [](PLMMainWindowController& w, QObject*) { w.sidebars().selectSubgroups(); });
    add(jxcommand::expandAll, [](PLMMainWindowController& w, QObject* s) { w.sidebars().expandAll(s); });
    add(jxcommand::collapseAll, [](PLMMainWindowController& w, QObject* s) { w.sidebars().collapseAll(s); });
    add(plmcommand::collapseToCurrentLevel,
        [](PLMMainWindowController& w, QObject* s) { w.sidebars().collapseToCurrentLevel(s); });
    add(
        plmcommand::nextContainer, [](PLMMainWindowController& w, QObject*) { w.sidebars().nextContainer(); },
        [](Window& w, platform::MenuItemState&) { return w.sidebars().canGoToNextContainer(); });
    add(
        plmcommand::previousContainer, [](PLMMainWindowController& w, QObject*) { w.sidebars().previousContainer(); },
        [](Window& w, platform::MenuItemState&) { return w.sidebars().canGoToPreviousContainer(); });
}

namespace plmwindowgrouping {

// The item's own type is not considered here, so the caller tests it separately. An item without
// descendants gives false. The item must not be null.
bool hasNonTextDescendant(const PLMBinderDocumentPointer& item)
{
    const PLMBinderDocumentList descendants = item->binderDescendants();
    return std::any_of(descendants.cbegin(), descendants.cend(),
        [](const PLMBinderDocumentPointer& descendant) { return !descendant->isTextType(); });
}

// Callers pass the outliner's contents as the groups: one selected item found in that list is
// enough for true.
bool anyIsShownGroup(const PLMBinderDocumentList& items, const PLMBinderDocumentList& groups)
{
    return std::any_of(items.cbegin(), items.cend(),
        [&groups](const PLMBinderDocumentPointer& item) { return groups.contains(item); });
}

// Callers pass just the items they altered and skip the call when there are none, so listeners get
// no empty list and the project is not marked as changed for nothing. The items must already have
// their new state, because observers may read them while the notification is being posted.
void postConverted(PLMProjectPort& document, const PLMBinderDocumentList& items)
{
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification,
        PLMProjectNotificationsPort::of(document).notificationObject(),
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items)}});
    PLMProjectChangesPort::of(document).setHasChanges(true);
}

} // namespace plmwindowgrouping

// The focus decides first: it must be in the binder, or in the corkboard or outliner of the
// current editor, and each of these places then adds its own limits. Emptiness is tested before
// the first item is read, so that order has to be kept.
bool PLMMainWindowController::canGroupBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmwindowgrouping;
    PLMBinderController* binder = binderController();
    if (!binder || !isWindowLoaded())
        return false;
    const QWidget* focus = firstResponder();
    PLMDocumentViewController* editor = currentEditor();
    // A title being edited in the binder counts as the binder.
    const bool inBinder
        = m_sidebars->binder() && (focus == m_sidebars->binder() || m_sidebars->binder()->isAncestorOf(focus));
    // The last argument picks the kind of group view, true for the corkboard and false for the
    // outliner. Once either flag is set the editor is dereferenced below, so isGroupViewOf has to
    // answer false for a null editor.
    const bool inCorkboard = PLMWindowItemCommands::isGroupViewOf(editor, focus, true);
    const bool inOutliner = PLMWindowItemCommands::isGroupViewOf(editor, focus, false);
    if (!inBinder && !inCorkboard && !inOutliner)
        return false;
    if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items)
        || binder->documentsContainTrashItems(items))
        return false;
    // The first item alone decides whether the draft rule applies. The rule then covers the whole
    // selection with everything beneath it: one image two levels down in the third item blocks
    // grouping. Outside the draft folder, non-text items may be grouped.
    if (binder->draftFolder() && items.first()->isDescendantOfNode(binder->draftFolder())) {
        for (const PLMBinderDocumentPointer& item : items) {
            if (!item->isTextType() || hasNonTextDescendant(item))
                return false;
        }
    }
    // This limit depends on where the focus is: an editor showing a collection refuses, while the
    // same items can still be grouped with the focus in the binder.
    if (inCorkboard || inOutliner) {
        const PLMBinderDocumentPointer first = editor->firstBinderDocument();
        if (first && first->isRepresentedCollectionType())
            return false;
    }
    if (inCorkboard && editor->corkboardMode() == 2)
        return false;
    // Mode 2 refuses outright. Mode 1 refuses as soon as a selected item is itself in the
    // outliner's contents: with contents A and B, selecting A and a child of B fails because of A,
    // while the child alone passes. Other modes are allowed.
    if (inOutliner) {
        if (editor->outlinerMode() == 2)
            return false;
        if (editor->outlinerMode() == 1)
            return !anyIsShownGroup(items, editor->outlinerContents());
    }
    return true;
}

// The new folder gathers the whole selection, even items from different parents, and the first
// selected item alone settles where the folder goes.
void PLMMainWindowController::group()
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentList selection = currentSelection();
    if (!binder || !canGroupBinderDocuments(selection)) {
        platform::beep();
        return;
    }
    // Parent and index are read before anything moves, since the insertion shifts the siblings.
    // With the first item at index 2, the folder goes in at 2, the item slides to 3, and the
    // selection then moves into the folder from position 0. A top-level item has no parent, so its
    // index comes from the binder's contents.
    const PLMBinderDocumentPointer first = selection.first();
    const PLMBinderDocumentPointer parent = first->binderParent();
    const qsizetype index = parent ? parent->indexOfChild(first) : binder->contents().indexOf(first);
    const PLMBinderDocumentPointer folder = binder->preparedNewGroupDocument();
    binder->insertBinderDocument_inParent_atIndex(folder, parent, index);
    binder->moveBinderDocuments_toParent_atIndex(selection, folder, 0);
    selectAndEditBinderDocumentInFirstResponder(folder);
    // Clearing comes last so that steps recorded by the insertion and the move go too. Grouping
    // therefore cannot be undone, unlike ungrouping.
    m_itemCommands->clearProjectUndoHistory();
}

// The rules match canGroupBinderDocuments except that the supporting editor's corkboard also
// counts, the draft folder's text rule is not applied, and some item must have children. A change
// to the shared rules for focus, root folders, trash or view modes has to be made in both methods.
bool PLMMainWindowController::canUngroupBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmwindowgrouping;
    PLMBinderController* binder = binderController();
    if (!binder || !isWindowLoaded())
        return false;
    const QWidget* focus = firstResponder();
    PLMDocumentViewController* editor = currentEditor();
    const bool inBinder
        = m_sidebars->binder() && (focus == m_sidebars->binder() || m_sidebars->binder()->isAncestorOf(focus));
    const bool inCorkboard = PLMWindowItemCommands::isGroupViewOf(editor, focus, true);
    const bool inOutliner = PLMWindowItemCommands::isGroupViewOf(editor, focus, false);
    // Focus in the supporting corkboard passes the gate without setting the two flags above, so
    // the collection and mode tests, which read the current editor, do not apply to it.
    const bool inSupportingCorkboard
        = PLMWindowItemCommands::isGroupViewOf(supportingDocumentViewController(), focus, true);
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
    // One item with children is enough, because ungroup passes over the childless ones.
    return std::any_of(
        items.cbegin(), items.cend(), [](const PLMBinderDocumentPointer& item) { return item->childCount() > 0; });
}

// Each selected item stays where it is and its direct children move out to follow it.
// Grandchildren stay under their own parents, so a deeper structure takes one ungrouping per
// level.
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
    platform::UndoGroupScope group(undo);
    // Undo steps run in reverse order of registration. Recording the old selection before the
    // moves means it is restored after whatever steps the moves record, when the items are back in
    // their places. The list is copied into the closure because the local selection ends with this
    // call.
    if (undo) {
        const PLMBinderDocumentList again = selection;
        undo->registerUndo(this, [this, again] { selectBinderDocumentsInFirstResponder_undoable(again, true); });
    }
    PLMBinderDocumentList selected;
    for (const PLMBinderDocumentPointer& item : selection) {
        // Taken before the move, so the list stays complete while the item loses its children. The
        // contains tests keep an item from being selected twice when both it and its parent were
        // in the selection.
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
        // Computed afresh for each item, because earlier passes shift the siblings. An item at
        // index 1 with three children gives 2, the children take 2 to 4, and a sibling that stood
        // at 2 is then found at 5.
        const qsizetype index = (parent ? parent->indexOfChild(item) : binder->contents().indexOf(item)) + 1;
        binder->moveBinderDocuments_toParent_atIndex(children, parent, index);
    }
    selectBinderDocumentsInFirstResponder_undoable(selected, true);
    if (undo && !undo->isUndoing() && undo->canUndo())
        undo->setActionName(platform::localized("Ungroup"));
}

// A mixed selection is refused because the conversion takes its direction from the first item. Two
// texts or two folders pass, a text with a folder does not, and an item of another type, such as a
// root folder, refuses the whole selection.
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

// The method is its own inverse: once the items have switched, calling it again with the same list
// finds the opposite type on the first item and converts back. Undo relies on this, and the step
// registered while undoing serves as the redo.
void PLMMainWindowController::convertBinderDocumentsBetweenGroupAndText(const PLMBinderDocumentList& items)
{
    PLMProjectPort* document = mainDocument();
    if (items.isEmpty() || !document)
        return;
    const bool toFolder = items.first()->type() == PLMBinderDocument::TextType;
    const qint64 targetType = toFolder ? PLMBinderDocument::FolderType : PLMBinderDocument::TextType;
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager()) {
        const PLMBinderDocumentList again = items;
        undo->registerUndo(this, [this, again] { convertBinderDocumentsBetweenGroupAndText(again); });
        // While undoing, the direction is reversed, so naming the action then would replace
        // "Convert to Folder" with "Convert to File".
        if (!undo->isUndoing())
            undo->setActionName(platform::localized(toFolder ? "Convert to Folder" : "Convert to File"));
    }
    PLMBinderDocumentList changed;
    for (const PLMBinderDocumentPointer& item : items) {
        // An item is skipped when both its leaf flag and its type already match the target. A
        // folder that still has its leaf flag set is therefore corrected when the target is a
        // folder. The two values must change together.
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

void PLMMainWindowController::changeTextMode()
{
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentList items = binderOrSearchSelection();
    if (items.isEmpty() || !document) {
        platform::beep();
        return;
    }
    // The first item sets one target for the whole selection instead of each item toggling by
    // itself. Modes 1, 0, 1 give target 0, so the first and third change and the second is left
    // alone, ending with a uniform selection.
    const quint64 mode = items.first()->textMode() == 1 ? 0 : 1;
    PLMBinderDocumentList changed;
    for (const PLMBinderDocumentPointer& item : items) {
        // Non-text items are passed over, so a selection holding nothing but those posts no
        // notification, even though no beep sounds.
        if (!item->isTextType() || item->textMode() == mode)
            continue;
        item->setTextMode(mode);
        changed.append(item);
    }
    if (!changed.isEmpty())
        plmwindowgrouping::postConverted(*document, changed);
}

// Without a current list the focus stays where it is, and a command sent afterwards starts from
// there.
void PLMMainWindowController::makeBinderOrSearchResultsTableFirstResponder()
{
    if (QWidget* list = m_editors->currentBrowserView())
        list->setFocus(Qt::OtherFocusReason);
}

void PLMMainWindowController::registerBinderCommands()
{
    platform::CommandRegistry& registry = commands();
    // Each binder context command performs its general command once the list has the focus; it is enabled once
    // something on the list's responder chain (the window, the project) answers the general command.
    const auto addInBinder = [this, &registry](const platform::CommandId& inBinder, const platform::CommandId& general,
                                 std::function<std::optional<bool>()> gate = {}) {
        registry.add(
            inBinder,
            [this, general](QObject* sender) {
                // The command is sent without a target, so it is looked up from the focus. Moving
                // the focus first makes the general command act on the list whose menu was used.
                makeBinderOrSearchResultsTableFirstResponder();
                if (!platform::ResponderChain::sendAction(general, nullptr, sender))
                    platform::beep();
            },
            [this, general, gate](platform::MenuItemState&) {
                // A gate that returns a value settles the question alone, whether true or false.
                // An empty optional falls through to the responder chain, as does having no gate.
                if (gate)
                    if (const std::optional<bool> gated = gate())
                        return *gated;
                if (!isWindowLoaded())
                    return false;
                // The chain is built from the list itself because validation must not move the
                // focus, which may still be in an editor while the menu is open.
                const std::vector<platform::Responder*> chain
                    = platform::ResponderChain::chainFrom(m_editors->currentBrowserView());
                return std::any_of(chain.cbegin(), chain.cend(),
                    [&general](const platform::Responder* responder) { return responder->answersCommand(general); });
            });
    };
    namespace id = plmcommand;
    // The ids are copied into the closures that addInBinder registers, so they outlive this
    // temporary list of pairs.
    for (const auto& [inBinder, general] : {std::pair {id::addNewTextItemInBinder, id::addNewTextItem},
             std::pair {id::addNewGroupItemInBinder, id::addNewGroupItem},
             std::pair {id::addNewItemFromTemplateInBinder, id::addNewItemFromTemplate},
             std::pair {id::addNewItemFromExternalTemplateInBinder, id::addNewItemFromExternalTemplate},
             std::pair {id::importWebFilesInBinder, id::orderFrontImportWebPageSheet},
             std::pair {id::deleteSelectedItemsInBinder, id::deleteSelectedItems},
             std::pair {id::convertBetweenGroupAndTextInBinder, id::convertBetweenGroupAndText},
             std::pair {id::moveBinderDocumentsToBinderAction, id::moveBinderDocumentsTo},
             std::pair {id::copyBinderDocumentsToProjectBinderAction, id::copyBinderDocumentsToProject},
             std::pair {id::copyBinderDocumentsToBinderAction, id::copyBinderDocumentsTo},
             std::pair {id::groupInBinder, id::group}, std::pair {id::ungroupInBinder, id::ungroup}})
        addInBinder(inBinder, general);
    // Duplicating needs a list with the focus first, as from the menus.
    addInBinder(id::duplicateSelectedItemsInBinder, id::duplicateSelectedItems,
        [this] { return validateByFocusGate(FocusGate::Duplicating); });

    // Both quick reference entries copy this test into their validators. It asks for the sidebar's
    // selection directly, since the focus has not moved to the list at validation time.
    const auto quickReferenceSelectionAllowed = [this] {
        const PLMBinderDocumentList selection = binderOrSearchSelection();
        return !selection.isEmpty() && !PLMBinderController::documentsContainUnmovableRootFolder(selection);
    };
    registry.add(
        plmcommand::openInCopyholderInBinder,
        [this] {
            makeBinderOrSearchResultsTableFirstResponder();
            // Read after the focus has moved, and checked again because the state may have changed
            // since validation. Of several selected items just the first is docked, while the
            // quick reference panels below receive the whole selection.
            const PLMBinderDocumentList selection = currentSelection();
            if (selection.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(selection)
                || !currentEditor()) {
                platform::beep();
                return;
            }
            currentEditor()->openDockedQuickReferenceBinderDocument(selection.first());
        },
        // The focused editor docks a copyholder for the item when it has none yet.
        [this, quickReferenceSelectionAllowed](
            platform::MenuItemState&) { return quickReferenceSelectionAllowed() && currentEditor(); });
    registry.add(
        plmcommand::openAsQuickReferenceInBinder,
        [this] {
            makeBinderOrSearchResultsTableFirstResponder();
            const PLMBinderDocumentList selection = currentSelection();
            if (selection.isEmpty())
                platform::beep();
            else
                editors().showQuickReferencePanelsForBinderDocuments(selection);
        },
        [quickReferenceSelectionAllowed](platform::MenuItemState&) { return quickReferenceSelectionAllowed(); });
}
