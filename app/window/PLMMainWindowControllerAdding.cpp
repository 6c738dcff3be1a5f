// The dispatch and validation of the add commands and of the sidebar and media commands that share their
// table (the item commands add the items); grouping and ungrouping the selected items, converting them between
// folders and texts, switching their text mode; and the binder context menu's commands (acting on the sidebar
// list they were chosen on).

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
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
#include <QHash>
#include <QLineEdit>
#include <QVariantMap>
#include <algorithm>
#include <functional>

QWidget* PLMMainWindowController::firstResponder() const
{
    return isWindowLoaded() ? window()->focusWidget() : nullptr;
}

// --- Commands ------------------------------------------------------------------------------------------------------

namespace plmwindowadding {

const QStringList& addingCommands()
{
    static const QStringList commands {QStringLiteral("addNewTextItem"), QStringLiteral("addNewGroupItem"),
        QStringLiteral("addNewDefaultItem"), QStringLiteral("addNewItemFromTemplate"),
        QStringLiteral("addNewItemFromExternalTemplate"), QStringLiteral("changeDefaultChildTemplateForGroup"),
        QStringLiteral("toggleBinder"), QStringLiteral("toggleInspector"), QStringLiteral("toggleCollections"),
        QStringLiteral("zoomToFitScreen"), QStringLiteral("playOrPauseMedia"), QStringLiteral("stepMediaBackward"),
        QStringLiteral("stepMediaForward"), QStringLiteral("toggleBacktrack"), QStringLiteral("revealInBinder"),
        QStringLiteral("revealDraftFolder"), QStringLiteral("revealSearchOrCollectionSelectionInBinder"),
        QStringLiteral("renameSelectedItem"), QStringLiteral("selectSubgroups"), QStringLiteral("expandAll"),
        QStringLiteral("collapseAll"), QStringLiteral("collapseToCurrentLevel"), QStringLiteral("nextContainer"),
        QStringLiteral("previousContainer")};
    return commands;
}

bool isTextTemplate(const PLMBinderDocumentPointer& templateItem)
{
    return templateItem && templateItem->isTextType() && !templateItem->hasNonTextDescendants();
}

} // namespace plmwindowadding

using namespace plmwindowadding;

bool PLMMainWindowController::handlesAddingAction(const QString& action)
{
    return addingCommands().contains(action);
}

bool PLMMainWindowController::performAddingAction(const QString& action, QObject* sender)
{
    if (!addingCommands().contains(action))
        return false;
    static const QHash<QString, std::function<void(PLMMainWindowController&, QObject*)>> commands {
        {QStringLiteral("addNewTextItem"),
            [](PLMMainWindowController& w, QObject*) { w.itemCommands().addNewTextItem(); }},
        {QStringLiteral("addNewGroupItem"),
            [](PLMMainWindowController& w, QObject*) { w.itemCommands().addNewGroupItem(); }},
        {QStringLiteral("addNewDefaultItem"), [](PLMMainWindowController& w, QObject*) { w.addNewDefaultItem(); }},
        {QStringLiteral("addNewItemFromTemplate"),
            [](PLMMainWindowController& w, QObject* s) { w.itemCommands().addNewItemFromTemplate(s); }},
        {QStringLiteral("addNewItemFromExternalTemplate"),
            [](PLMMainWindowController& w, QObject* s) { w.itemCommands().addNewItemFromExternalTemplate(s); }},
        {QStringLiteral("changeDefaultChildTemplateForGroup"),
            [](PLMMainWindowController& w, QObject* s) { w.changeDefaultChildTemplateForGroup(s); }},
        {QStringLiteral("toggleBinder"), [](PLMMainWindowController& w, QObject* s) { w.sidebars().toggleBinder(s); }},
        {QStringLiteral("toggleInspector"),
            [](PLMMainWindowController& w, QObject* s) { w.sidebars().toggleInspector(s); }},
        {QStringLiteral("toggleCollections"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().toggleCollections(); }},
        {QStringLiteral("zoomToFitScreen"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().zoomToFitScreen(); }},
        {QStringLiteral("playOrPauseMedia"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().playOrPauseMedia(); }},
        {QStringLiteral("stepMediaBackward"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().stepMediaBackward(); }},
        {QStringLiteral("stepMediaForward"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().stepMediaForward(); }},
        {QStringLiteral("toggleBacktrack"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().toggleBacktrack(); }},
        {QStringLiteral("revealInBinder"), [](PLMMainWindowController& w, QObject*) { w.sidebars().revealInBinder(); }},
        {QStringLiteral("revealDraftFolder"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().revealDraftFolder(); }},
        {QStringLiteral("revealSearchOrCollectionSelectionInBinder"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().revealSearchOrCollectionSelectionInBinder(); }},
        {QStringLiteral("renameSelectedItem"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().renameSelectedItem(); }},
        {QStringLiteral("selectSubgroups"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().selectSubgroups(); }},
        {QStringLiteral("expandAll"), [](PLMMainWindowController& w, QObject* s) { w.sidebars().expandAll(s); }},
        {QStringLiteral("collapseAll"), [](PLMMainWindowController& w, QObject* s) { w.sidebars().collapseAll(s); }},
        {QStringLiteral("collapseToCurrentLevel"),
            [](PLMMainWindowController& w, QObject* s) { w.sidebars().collapseToCurrentLevel(s); }},
        {QStringLiteral("nextContainer"), [](PLMMainWindowController& w, QObject*) { w.sidebars().nextContainer(); }},
        {QStringLiteral("previousContainer"),
            [](PLMMainWindowController& w, QObject*) { w.sidebars().previousContainer(); }},
    };
    commands.value(action)(*this, sender);
    return true;
}

std::optional<bool> PLMMainWindowController::validateAddingAction(const QString& action, platform::MenuItemState& item)
{
    if (!addingCommands().contains(action))
        return std::nullopt;
    if (!isWindowLoaded())
        return false;
    using Window = PLMMainWindowController;
    using Validator = std::function<bool(Window&, platform::MenuItemState&)>;
    const Validator addsItem = [](Window& w, platform::MenuItemState&) {
        return w.canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(true, false);
    };
    const Validator hasMediaPlayer = [](Window& w, platform::MenuItemState&) {
        return w.sidebars().activeMediaPlayerDocumentViewController() != nullptr;
    };
    static const QHash<QString, Validator> validators {
        {QStringLiteral("addNewTextItem"), addsItem},
        {QStringLiteral("addNewGroupItem"), addsItem},
        {QStringLiteral("addNewDefaultItem"), addsItem},
        {QStringLiteral("addNewItemFromTemplate"),
            [](Window& w, platform::MenuItemState& item) {
                PLMProjectPort* document = w.mainDocument();
                const PLMBinderDocumentPointer templateItem = document
                    ? PLMProjectMenusPort::of(document)->binderDocumentForRepresentedObject(item.representedObject)
                    : nullptr;
                return templateItem
                    && w.canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(
                        isTextTemplate(templateItem), false);
            }},
        {QStringLiteral("addNewItemFromExternalTemplate"),
            [](Window& w, platform::MenuItemState& item) {
                return w.canReadOutsideFiles()
                    && w.canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(
                        item.representedObject.toMap().value(QStringLiteral("isText")).toBool(), false);
            }},
        {QStringLiteral("changeDefaultChildTemplateForGroup"),
            [](Window& w, platform::MenuItemState& item) {
                return w.itemCommands().canChangeDefaultChildTemplateForCurrentSelectionWithNewTemplateUUID(
                    PLMProjectMenusPort::binderDocumentUniqueIDForRepresentedObject(item.representedObject));
            }},
        {QStringLiteral("toggleBinder"),
            [](Window& w, platform::MenuItemState& item) {
                item.title = platform::localized(w.isBinderVisible() ? "Hide Binder" : "Show Binder");
                return true;
            }},
        {QStringLiteral("toggleInspector"),
            [](Window& w, platform::MenuItemState& item) {
                item.title = platform::localized(w.isInspectorVisible() ? "Hide Inspector" : "Show Inspector");
                return true;
            }},
        {QStringLiteral("toggleCollections"),
            [](Window& w, platform::MenuItemState& item) {
                const bool collapsed = !w.sidebars().collectionsController()
                    || w.sidebars().collectionsController()->isTabListViewCollapsed();
                item.title = platform::localized(collapsed ? "Show Collections" : "Hide Collections");
                return w.sidebars().collectionsController() != nullptr;
            }},
        {QStringLiteral("playOrPauseMedia"), hasMediaPlayer},
        {QStringLiteral("stepMediaBackward"), hasMediaPlayer},
        {QStringLiteral("stepMediaForward"), hasMediaPlayer},
        {QStringLiteral("toggleBacktrack"), hasMediaPlayer},
        {QStringLiteral("revealInBinder"),
            [](Window& w, platform::MenuItemState&) { return !w.sidebars().currentRevealableDocuments().isEmpty(); }},
        {QStringLiteral("revealSearchOrCollectionSelectionInBinder"),
            [](Window& w, platform::MenuItemState&) {
                return w.isShowingSearchOrCollection() && !w.binderOrSearchSelection().isEmpty();
            }},
        {QStringLiteral("renameSelectedItem"),
            [](Window& w, platform::MenuItemState&) { return !w.binderOrSearchSelection().isEmpty(); }},
        {QStringLiteral("nextContainer"),
            [](Window& w, platform::MenuItemState&) { return w.sidebars().canGoToNextContainer(); }},
        {QStringLiteral("previousContainer"),
            [](Window& w, platform::MenuItemState&) { return w.sidebars().canGoToPreviousContainer(); }},
    };
    const auto validator = validators.constFind(action);
    return validator == validators.cend() || (*validator)(*this, item);
}

namespace plmwindowgrouping {

bool hasNonTextDescendant(const PLMBinderDocumentPointer& item)
{
    const PLMBinderDocumentList descendants = item->binderDescendants();
    return std::any_of(descendants.cbegin(), descendants.cend(),
        [](const PLMBinderDocumentPointer& descendant) { return !descendant->isTextType(); });
}

bool anyIsShownGroup(const PLMBinderDocumentList& items, const PLMBinderDocumentList& groups)
{
    return std::any_of(items.cbegin(), items.cend(),
        [&groups](const PLMBinderDocumentPointer& item) { return groups.contains(item); });
}

void postConverted(PLMProjectPort& document, const PLMBinderDocumentList& items)
{
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification,
        PLMProjectNotificationsPort::of(document).notificationObject(),
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items)}});
    PLMProjectChangesPort::of(document).setHasChanges(true);
}

} // namespace plmwindowgrouping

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
    const bool inCorkboard = PLMWindowItemCommands::isGroupViewOf(editor, focus, true);
    const bool inOutliner = PLMWindowItemCommands::isGroupViewOf(editor, focus, false);
    if (!inBinder && !inCorkboard && !inOutliner)
        return false;
    if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items)
        || binder->documentsContainTrashItems(items))
        return false;
    if (binder->draftFolder() && items.first()->isDescendantOfNode(binder->draftFolder())) {
        for (const PLMBinderDocumentPointer& item : items) {
            if (!item->isTextType() || hasNonTextDescendant(item))
                return false;
        }
    }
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
    const qsizetype index = parent ? parent->indexOfChild(first) : binder->contents().indexOf(first);
    const PLMBinderDocumentPointer folder = binder->preparedNewGroupDocument();
    binder->insertBinderDocument_inParent_atIndex(folder, parent, index);
    binder->moveBinderDocuments_toParent_atIndex(selection, folder, 0);
    selectAndEditBinderDocumentInFirstResponder(folder);
    m_itemCommands->clearProjectUndoHistory();
}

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
    platform::UndoGroupScope group(undo);
    if (undo) {
        const PLMBinderDocumentList again = selection;
        undo->registerUndo(this, [this, again] { selectBinderDocumentsInFirstResponder_undoable(again, true); });
    }
    PLMBinderDocumentList selected;
    for (const PLMBinderDocumentPointer& item : selection) {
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
        const qsizetype index = (parent ? parent->indexOfChild(item) : binder->contents().indexOf(item)) + 1;
        binder->moveBinderDocuments_toParent_atIndex(children, parent, index);
    }
    selectBinderDocumentsInFirstResponder_undoable(selected, true);
    if (undo && !undo->isUndoing() && undo->canUndo())
        undo->setActionName(platform::localized("Ungroup"));
}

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
        if (!undo->isUndoing())
            undo->setActionName(platform::localized(toFolder ? "Convert to Folder" : "Convert to File"));
    }
    PLMBinderDocumentList changed;
    for (const PLMBinderDocumentPointer& item : items) {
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
    const quint64 mode = items.first()->textMode() == 1 ? 0 : 1;
    PLMBinderDocumentList changed;
    for (const PLMBinderDocumentPointer& item : items) {
        if (!item->isTextType() || item->textMode() == mode)
            continue;
        item->setTextMode(mode);
        changed.append(item);
    }
    if (!changed.isEmpty())
        plmwindowgrouping::postConverted(*document, changed);
}

namespace plmbindercommands {

// Each binder context command and the general command it performs once the list has the focus.
const QList<std::pair<QString, QString>>& commandsInBinder()
{
    static const QList<std::pair<QString, QString>> commands {
        {QStringLiteral("addNewTextItemInBinder"), QStringLiteral("addNewTextItem")},
        {QStringLiteral("addNewDefaultItemInBinder"), QStringLiteral("addNewDefaultItem")},
        {QStringLiteral("addNewGroupItemInBinder"), QStringLiteral("addNewGroupItem")},
        {QStringLiteral("addNewItemFromTemplateInBinder"), QStringLiteral("addNewItemFromTemplate")},
        {QStringLiteral("addNewItemFromExternalTemplateInBinder"), QStringLiteral("addNewItemFromExternalTemplate")},
        {QStringLiteral("importWebFilesInBinder"), QStringLiteral("orderFrontImportWebPageSheet")},
        {QStringLiteral("duplicateSelectedItemsInBinder"), QStringLiteral("duplicateSelectedItems")},
        {QStringLiteral("deleteSelectedItemsInBinder"), QStringLiteral("deleteSelectedItems")},
        {QStringLiteral("convertBetweenGroupAndTextInBinder"), QStringLiteral("convertBetweenGroupAndText")},
        {QStringLiteral("moveBinderDocumentsToBinderAction"), QStringLiteral("moveBinderDocumentsTo")},
        {QStringLiteral("copyBinderDocumentsToProjectBinderAction"), QStringLiteral("copyBinderDocumentsToProject")},
        {QStringLiteral("copyBinderDocumentsToBinderAction"), QStringLiteral("copyBinderDocumentsTo")},
        {QStringLiteral("groupInBinder"), QStringLiteral("group")},
        {QStringLiteral("ungroupInBinder"), QStringLiteral("ungroup")},
        {QStringLiteral("openAsQuickReferenceInBinder"), QStringLiteral("openAsQuickReference")},
    };
    return commands;
}

} // namespace plmbindercommands

QString PLMMainWindowController::generalCommandOfBinderCommand(const QString& action)
{
    for (const auto& [inBinder, general] : plmbindercommands::commandsInBinder()) {
        if (inBinder == action)
            return general;
    }
    return {};
}

void PLMMainWindowController::makeBinderOrSearchResultsTableFirstResponder()
{
    if (QWidget* list = m_editors->currentBrowserView())
        list->setFocus(Qt::OtherFocusReason);
}

bool PLMMainWindowController::canPerformBinderCommand(const QString& action) const
{
    using Window = PLMMainWindowController;
    static const QHash<QString, std::function<bool(const Window&)>> quickReferenceCommands {
        {QStringLiteral("openInCopyholderInBinder"),
            [](const Window& w) {
                const PLMBinderDocumentList selection = w.binderOrSearchSelection();
                // The focused editor docks a copyholder for the item when it has none yet.
                return !selection.isEmpty() && !PLMBinderController::documentsContainUnmovableRootFolder(selection)
                    && w.currentEditor();
            }},
        {QStringLiteral("openAsQuickReferenceInBinder"),
            [](const Window& w) {
                const PLMBinderDocumentList selection = w.binderOrSearchSelection();
                return !selection.isEmpty() && !PLMBinderController::documentsContainUnmovableRootFolder(selection);
            }},
    };
    if (const auto command = quickReferenceCommands.constFind(action); command != quickReferenceCommands.cend())
        return (*command)(*this);
    // Enabled once something on the list's responder chain (the window, the project) performs the general
    // command; until then the entry stays disabled.
    const QString general = generalCommandOfBinderCommand(action);
    if (general.isEmpty() || !isWindowLoaded())
        return false;
    for (const platform::Responder* responder : platform::ResponderChain::chainFrom(m_editors->currentBrowserView())) {
        if (responder->answersCommand(general))
            return true;
    }
    return false;
}

void PLMMainWindowController::performBinderCommand(const QString& action, QObject* sender)
{
    makeBinderOrSearchResultsTableFirstResponder();
    using Window = PLMMainWindowController;
    static const QHash<QString, std::function<void(Window&)>> quickReferenceCommands {
        {QStringLiteral("openInCopyholderInBinder"),
            [](Window& w) {
                const PLMBinderDocumentList selection = w.currentSelection();
                if (selection.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(selection)
                    || !w.currentEditor()) {
                    platform::beep();
                    return;
                }
                w.currentEditor()->openDockedQuickReferenceBinderDocument(selection.first());
            }},
        {QStringLiteral("openAsQuickReferenceInBinder"),
            [](Window& w) {
                const PLMBinderDocumentList selection = w.currentSelection();
                if (selection.isEmpty())
                    platform::beep();
                else
                    w.editors().showQuickReferencePanelsForBinderDocuments(selection);
            }},
    };
    if (const auto command = quickReferenceCommands.constFind(action); command != quickReferenceCommands.cend()) {
        (*command)(*this);
        return;
    }
    const QString general = generalCommandOfBinderCommand(action);
    if (general.isEmpty() || !platform::ResponderChain::sendAction(general, nullptr, sender))
        platform::beep();
}
