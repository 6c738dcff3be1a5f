// The window's commands on items and views by action name: the Trash, grouping and converting, opening in
// the editors, quick reference, the copyholder and outside programs, the go-to menus, moving the focus, the
// inspector's panes, paging the other editor, compared snapshots, and the navigation commands passed on to the
// editors.

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/KeyViewLoop.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QStringList>
#include <algorithm>

namespace plmwindowitemactions {

const QStringList& itemActions()
{
    static const QStringList actions {QStringLiteral("deleteSelectedItems"), QStringLiteral("delete"),
        QStringLiteral("emptyTrash"), QStringLiteral("group"), QStringLiteral("ungroup"),
        QStringLiteral("convertBetweenGroupAndText"), QStringLiteral("changeTextMode"), QStringLiteral("openInEditor"),
        QStringLiteral("openInOtherEditor"), QStringLiteral("openInUnaffectedEditor"),
        QStringLiteral("showDescendantsOnCorkboard"), QStringLiteral("showCurrentDocumentsInContext"),
        QStringLiteral("goToSelectedDocuments"), QStringLiteral("openAsQuickReference"),
        QStringLiteral("openInCopyholder"), QStringLiteral("changeCopyholderPosition"),
        QStringLiteral("openInExternalEditor"), QStringLiteral("openInQuickLook"),
        QStringLiteral("closeDockedQuickReferencePane"), QStringLiteral("goToBinderDocument"),
        QStringLiteral("goToAndRevealBinderDocument"), QStringLiteral("goToBinderDocumentInCurrentPath"),
        QStringLiteral("goToRandomBinderDocument"), QStringLiteral("goToCollection"), QStringLiteral("navigateToView"),
        QStringLiteral("navigateToNextView"), QStringLiteral("changeInspectorViewMode"), QStringLiteral("navigateBack"),
        QStringLiteral("navigateForward"), QStringLiteral("clearNavigationHistory"),
        QStringLiteral("goToNextBinderDocument"), QStringLiteral("goToPreviousBinderDocument"),
        QStringLiteral("navigateOtherDocumentBack"), QStringLiteral("navigateOtherDocumentForward"),
        QStringLiteral("scrollOtherEditorPageUp"), QStringLiteral("scrollOtherEditorPageDown"),
        QStringLiteral("otherEditorGoToPreviousPage"), QStringLiteral("otherEditorGoToNextPage"),
        QStringLiteral("nextSnapshotChange"), QStringLiteral("previousSnapshotChange"),
        QString::fromLatin1(platform::KeyViewLoop::SelectNextKeyView),
        QString::fromLatin1(platform::KeyViewLoop::SelectPreviousKeyView)};
    return actions;
}

bool holds(const QWidget* view, const QWidget* focus)
{
    return view && focus && (view == focus || view->isAncestorOf(focus));
}

// Shift+Tab: the views of the next-view cycle (sidebar, editors) the other way round.
void navigateToPreviousView(PLMMainWindowController& window)
{
    const quint64 splitType = window.documentSplitType();
    // The views by their navigateToView tags, in the order navigateToNextView steps through them.
    std::vector<qint64> cycle;
    if (window.canNavigateToBinderAllowingSlideOut(false))
        cycle.push_back(0);
    if (splitType == 1)
        cycle.insert(cycle.end(), {2, 1});
    else if (splitType == 2)
        cycle.insert(cycle.end(), {1, 2});
    else
        cycle.push_back(1);
    const QWidget* focus = QApplication::focusWidget();
    PLMDocumentViewController* main = window.mainDocumentViewController();
    PLMDocumentViewController* supporting = window.supportingDocumentViewController();
    const auto focused = [&](qint64 tag) {
        switch (tag) {
        case 0:
            return window.browserHasFirstResponder();
        case 1:
            return main && holds(main->currentView(), focus);
        default:
            return supporting && holds(supporting->currentView(), focus);
        }
    };
    const auto at = std::find_if(cycle.begin(), cycle.end(), focused);
    if (at == cycle.end()) {
        window.navigateToView(1);
        return;
    }
    const auto index = std::distance(cycle.begin(), at);
    window.navigateToView(cycle[std::size_t((index + qsizetype(cycle.size()) - 1) % qsizetype(cycle.size()))]);
}

} // namespace plmwindowitemactions

bool PLMMainWindowController::handlesItemAction(const QString& action)
{
    return plmwindowitemactions::itemActions().contains(action);
}

bool PLMMainWindowController::performItemAction(const QString& action, QObject* sender)
{
    if (!handlesItemAction(action))
        return false;
    PLMDocumentViewController* other = documentSplitType() != 0 ? unfocussedDocumentViewController() : nullptr;
    if (action == QStringLiteral("deleteSelectedItems"))
        deleteSelectedItems();
    else if (action == QStringLiteral("delete"))
        deletePermanently();
    else if (action == QStringLiteral("emptyTrash"))
        emptyTrash();
    else if (action == QStringLiteral("group"))
        group();
    else if (action == QStringLiteral("ungroup"))
        ungroup();
    else if (action == QStringLiteral("convertBetweenGroupAndText"))
        convertBetweenGroupAndText();
    else if (action == QStringLiteral("changeTextMode"))
        changeTextMode();
    else if (action == QStringLiteral("openInEditor"))
        openInEditor();
    else if (action == QStringLiteral("openInOtherEditor"))
        openInOtherEditor();
    else if (action == QStringLiteral("openInUnaffectedEditor"))
        openInUnaffectedEditor();
    else if (action == QStringLiteral("showDescendantsOnCorkboard"))
        showDescendantsOnCorkboard(sender);
    else if (action == QStringLiteral("showCurrentDocumentsInContext"))
        showCurrentDocumentsInContext();
    else if (action == QStringLiteral("goToSelectedDocuments"))
        goToSelectedDocuments();
    else if (action == QStringLiteral("openAsQuickReference"))
        openAsQuickReference();
    else if (action == QStringLiteral("openInCopyholder"))
        openInCopyholder();
    else if (action == QStringLiteral("changeCopyholderPosition"))
        changeCopyholderPosition(sender);
    else if (action == QStringLiteral("openInExternalEditor"))
        openInExternalEditor();
    else if (action == QStringLiteral("openInQuickLook"))
        openInQuickLook();
    else if (action == QStringLiteral("closeDockedQuickReferencePane"))
        closeDockedQuickReferencePane(sender);
    else if (action == QStringLiteral("goToBinderDocument"))
        goToBinderDocumentWithSender_andRevealInBinder(sender, false);
    else if (action == QStringLiteral("goToAndRevealBinderDocument"))
        goToBinderDocumentWithSender_andRevealInBinder(sender, true);
    else if (action == QStringLiteral("goToBinderDocumentInCurrentPath"))
        goToBinderDocumentInCurrentPath(sender);
    else if (action == QStringLiteral("goToRandomBinderDocument"))
        goToRandomBinderDocument(sender);
    else if (action == QStringLiteral("goToCollection"))
        goToCollection(sender);
    else if (action == QStringLiteral("navigateToView"))
        navigateToView(platform::senderTag(sender));
    else if (action == QStringLiteral("navigateToNextView")
        || action == QLatin1String(platform::KeyViewLoop::SelectNextKeyView))
        navigateToNextView();
    else if (action == QLatin1String(platform::KeyViewLoop::SelectPreviousKeyView))
        plmwindowitemactions::navigateToPreviousView(*this);
    else if (action == QStringLiteral("changeInspectorViewMode"))
        changeInspectorViewMode(sender);
    else if (action == QStringLiteral("navigateBack") && m_currentEditor)
        m_currentEditor->navigateBack();
    else if (action == QStringLiteral("navigateForward") && m_currentEditor)
        m_currentEditor->navigateForward();
    else if (action == QStringLiteral("clearNavigationHistory") && m_currentEditor)
        m_currentEditor->clearNavigationHistory();
    else if (action == QStringLiteral("goToNextBinderDocument") && m_currentEditor)
        m_currentEditor->goToNextBinderDocument();
    else if (action == QStringLiteral("goToPreviousBinderDocument") && m_currentEditor)
        m_currentEditor->goToPreviousBinderDocument();
    else if (action == QStringLiteral("navigateOtherDocumentBack") && other)
        other->navigateBack();
    else if (action == QStringLiteral("navigateOtherDocumentForward") && other)
        other->navigateForward();
    else if (action == QStringLiteral("scrollOtherEditorPageUp"))
        scrollOtherEditorPage(true);
    else if (action == QStringLiteral("scrollOtherEditorPageDown"))
        scrollOtherEditorPage(false);
    else if (action == QStringLiteral("otherEditorGoToPreviousPage"))
        otherEditorGoToPage(false);
    else if (action == QStringLiteral("otherEditorGoToNextPage"))
        otherEditorGoToPage(true);
    else if (action == QStringLiteral("nextSnapshotChange"))
        navigateSnapshotChanges(true);
    else if (action == QStringLiteral("previousSnapshotChange"))
        navigateSnapshotChanges(false);
    else
        platform::beep();
    return true;
}

std::optional<bool> PLMMainWindowController::validateItemAction(const QString& action, platform::MenuItemState& item)
{
    if (!handlesItemAction(action))
        return std::nullopt;
    if (!isWindowLoaded())
        return false;
    PLMDocumentViewController* editor = m_currentEditor;
    PLMDocumentViewController* other = documentSplitType() != 0 ? unfocussedDocumentViewController() : nullptr;
    if (action == QStringLiteral("deleteSelectedItems")) {
        if (firstResponder() == m_arbitraryCollectionTable && !binderOrSearchSelection().isEmpty())
            return true;
        return canDeleteSelectedItems(currentSelection());
    }
    if (action == QStringLiteral("delete"))
        return canPermanentlyDeleteSelection();
    if (action == QStringLiteral("emptyTrash")) {
        PLMBinderController* binder = binderController();
        return binder && binder->trashFolder() && binder->trashFolder()->childCount() > 0;
    }
    if (action == QStringLiteral("group"))
        return canGroupBinderDocuments(currentSelection());
    if (action == QStringLiteral("ungroup"))
        return canUngroupBinderDocuments(currentSelection());
    if (action == QStringLiteral("convertBetweenGroupAndText")) {
        const PLMBinderDocumentList selection = currentSelection();
        const bool toFile = !selection.isEmpty() && selection.first()->type() == PLMBinderDocument::FolderType;
        // The main menu's entry sits in a Convert submenu; other menus title their entry themselves.
        if (item.tag == 3007)
            item.title = platform::localized(toFile ? "to File" : "to Folder");
        return canConvertBetweenGroupAndTextWithSelection(selection);
    }
    if (action == QStringLiteral("changeTextMode")) {
        const PLMBinderDocumentList selection = binderOrSearchSelection();
        return !selection.isEmpty()
            && std::all_of(selection.cbegin(), selection.cend(),
                [](const PLMBinderDocumentPointer& selected) { return selected->isTextType(); });
    }
    if (action == QStringLiteral("openInEditor") || action == QStringLiteral("openInOtherEditor")
        || action == QStringLiteral("openInUnaffectedEditor")) {
        const QWidget* focus = firstResponder();
        if (!sidebarListHasFocus() && !isGroupViewOf(editor, focus, true) && !isGroupViewOf(editor, focus, false))
            return false;
        if (action == QStringLiteral("openInOtherEditor")) {
            const PLMDocumentViewController* target = splitDocumentViewControllerFor(editor);
            if (target && target->lockedInPlace())
                return false;
        }
        if (action == QStringLiteral("openInUnaffectedEditor") && m_binderSelectionMode >= 1
            && m_binderSelectionMode <= 3 && documentViewControllersAffectedByBinder().size() != 1)
            return false;
        return !binderDocumentsToOpen().isEmpty();
    }
    if (action == QStringLiteral("showDescendantsOnCorkboard")) {
        const PLMBinderDocumentList selection = currentSelection();
        if (selection.size() != 1)
            return false;
        const qsizetype stack = selection.first()->binderDescendants().size()
            + (PLMBinderDocument::isRootTypeCode(selection.first()->type()) ? 0 : 1);
        return stack > 1;
    }
    if (action == QStringLiteral("showCurrentDocumentsInContext"))
        return canShowCurrentDocumentsInContext();
    if (action == QStringLiteral("goToSelectedDocuments"))
        return canGoToSelectedDocuments();
    if (action == QStringLiteral("openAsQuickReference") || action == QStringLiteral("openInCopyholder")
        || action == QStringLiteral("openInQuickLook")) {
        const PLMBinderDocumentList items
            = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(action != QStringLiteral("openInCopyholder"));
        if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items))
            return false;
        if (action == QStringLiteral("openInQuickLook"))
            return items.size() == 1 && items.first()->type() == PLMBinderDocument::OtherType;
        const qint64 firstType = items.first()->type();
        if (firstType == PLMBinderDocument::CompileRepresentationType
            || firstType == PLMBinderDocument::EditorRepresentationType)
            return false;
        // The current editor docks a copyholder for the item when it has none.
        return action == QStringLiteral("openAsQuickReference") || editor != nullptr;
    }
    if (action == QStringLiteral("closeDockedQuickReferencePane"))
        return copyholderCommandPane() != nullptr;
    if (action == QStringLiteral("changeCopyholderPosition")) {
        const PLMDocumentViewController* pane = copyholderCommandPane();
        item.state = pane && pane->currentQuickRefPosition() == item.tag ? platform::ControlState::On
                                                                         : platform::ControlState::Off;
        return pane && copyholderPositionSuitsSplit(item.tag);
    }
    if (action == QStringLiteral("openInExternalEditor"))
        return canOpenBinderDocumentsInExternalEditor(
            currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true));
    if (action == QStringLiteral("changeInspectorViewMode")) {
        const PLMBinderDocumentPointer inspected = m_inspector ? m_inspector->binderDocument() : nullptr;
        if (!inspected || PLMBinderDocument::isRootTypeCode(inspected->type()))
            return false;
        return (item.tag >= -2 && item.tag <= 2) || inspected->isTextType();
    }
    if (action == QStringLiteral("navigateToView")) {
        switch (item.tag) {
        case 0:
            return canNavigateToBinderAllowingSlideOut(true);
        case 1:
            return true;
        case 2:
            return documentSplitType() != 0;
        case 3:
            return editor && editor->isHeaderVisible();
        case 4:
            return (editor && editor->hasDockedQuickReference()) || (other && other->hasDockedQuickReference());
        default:
            return true;
        }
    }
    if (action == QStringLiteral("navigateToNextView")) {
        item.title = nameOfNextNavigableView();
        return canNavigateToBinderAllowingSlideOut(false) || documentSplitType() != 0;
    }
    if (action == QStringLiteral("navigateBack"))
        return editor && editor->canNavigateBack();
    if (action == QStringLiteral("navigateForward"))
        return editor && editor->canNavigateForward();
    if (action == QStringLiteral("clearNavigationHistory"))
        return editor && editor->canClearNavigationHistory();
    if (action == QStringLiteral("goToNextBinderDocument"))
        return editor && editor->canGoToNextBinderDocument();
    if (action == QStringLiteral("goToPreviousBinderDocument"))
        return editor && editor->canGoToPreviousBinderdocument();
    if (action == QStringLiteral("navigateOtherDocumentBack"))
        return other && other->canNavigateBack();
    if (action == QStringLiteral("navigateOtherDocumentForward"))
        return other && other->canNavigateForward();
    if (action == QStringLiteral("scrollOtherEditorPageUp") || action == QStringLiteral("scrollOtherEditorPageDown"))
        return canScrollOtherEditor();
    if (action == QStringLiteral("otherEditorGoToPreviousPage") || action == QStringLiteral("otherEditorGoToNextPage"))
        return canNavigateOtherEditorPages();
    if (action == QStringLiteral("nextSnapshotChange") || action == QStringLiteral("previousSnapshotChange"))
        return canNavigateSnapshotChanges();
    return true;
}
