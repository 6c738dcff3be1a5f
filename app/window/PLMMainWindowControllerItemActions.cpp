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
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace plmwindowitemactions {

// The one list of names that both performItemAction and validateItemAction consult before anything
// else. A new command needs its name here as well as in the command table; without a validator it
// counts as enabled.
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

// Lets a view claim the focus when one of its inner widgets has it, and gives false when either
// pointer is null.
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
    // The sidebar takes part only if it can be reached without sliding it out, so stepping
    // backwards in full screen doesn't bring up a hidden binder.
    if (window.editors().canNavigateToBinderAllowingSlideOut(false))
        cycle.push_back(0);
    // Tag 1 is the main editor and tag 2 the supporting one, and their order depends on the split.
    // At least one editor tag is always added, so the cycle is never empty and the modulo below
    // has a divisor.
    if (splitType == 1)
        cycle.insert(cycle.end(), {2, 1});
    else if (splitType == 2)
        cycle.insert(cycle.end(), {1, 2});
    else
        cycle.push_back(1);
    const QWidget* focus = QApplication::focusWidget();
    PLMDocumentViewController* main = window.mainDocumentViewController();
    PLMDocumentViewController* supporting = window.supportingDocumentViewController();
    // Maps a tag to whether its view has the focus. An editor that doesn't exist answers false, so
    // the search simply moves on.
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
    // With the focus outside the cycle, for instance in the inspector, there is no previous view
    // to count from, so the main editor gets it.
    if (at == cycle.end()) {
        window.editors().navigateToView(1);
        return;
    }
    const auto index = std::distance(cycle.begin(), at);
    // Adding the size before subtracting one keeps the index from going negative at the start.
    // With the cycle 0, 2, 1 and the sidebar focused, (0 + 3 - 1) % 3 is 2, which leads to tag 1;
    // from tag 2, (1 + 3 - 1) % 3 is 0, the sidebar.
    window.editors().navigateToView(
        cycle[std::size_t((index + qsizetype(cycle.size()) - 1) % qsizetype(cycle.size()))]);
}

} // namespace plmwindowitemactions

// Exact, case-sensitive match on the name. It says only that the window knows the command, not
// that it could run now.
bool PLMMainWindowController::handlesItemAction(const QString& action)
{
    return plmwindowitemactions::itemActions().contains(action);
}

// Looks the name up and runs its command, passing on the sender for those that read a tag or an
// item from it. The result tells whether the name was one of these, not whether the command did
// anything: one that merely beeps still returns true, and false leaves the action for another
// handler.
bool PLMMainWindowController::performItemAction(const QString& action, QObject* sender)
{
    if (!handlesItemAction(action))
        return false;
    using Window = PLMMainWindowController;
    // The other editor's history commands need a split; the current editor's need an editor. Without one
    // they beep.
    const auto withCurrentEditor = [](void (PLMDocumentViewController::*command)()) {
        // Only the member pointer is captured, by value, so the stored command outlives this call.
        // The editor is looked up when the command runs, as the focus may have moved between
        // editors since.
        return [command](Window& w, QObject*) {
            if (w.currentEditor())
                (w.currentEditor()->*command)();
            else
                platform::beep();
        };
    };
    const auto withOtherEditor = [](void (PLMDocumentViewController::*command)()) {
        return [command](Window& w, QObject*) {
            // Without a split there is no other editor to speak of, whatever the lookup would
            // return, so the split is tested first.
            if (PLMDocumentViewController* other
                = w.documentSplitType() != 0 ? w.unfocussedDocumentViewController() : nullptr)
                (other->*command)();
            else
                platform::beep();
        };
    };
    // Built once, on the first call, and then shared by all windows. Its entries must therefore
    // work only on the window handed to them; capturing this would tie each command to whichever
    // window happened to come first.
    static const QHash<QString, std::function<void(Window&, QObject*)>> commands {
        {QStringLiteral("deleteSelectedItems"), [](Window& w, QObject*) { w.deleteSelectedItems(); }},
        {QStringLiteral("delete"), [](Window& w, QObject*) { w.deletePermanently(); }},
        {QStringLiteral("emptyTrash"), [](Window& w, QObject*) { w.emptyTrash(); }},
        {QStringLiteral("group"), [](Window& w, QObject*) { w.group(); }},
        {QStringLiteral("ungroup"), [](Window& w, QObject*) { w.ungroup(); }},
        {QStringLiteral("convertBetweenGroupAndText"), [](Window& w, QObject*) { w.convertBetweenGroupAndText(); }},
        {QStringLiteral("changeTextMode"), [](Window& w, QObject*) { w.changeTextMode(); }},
        {QStringLiteral("openInEditor"), [](Window& w, QObject*) { w.editors().openInEditor(); }},
        {QStringLiteral("openInOtherEditor"), [](Window& w, QObject*) { w.editors().openInOtherEditor(); }},
        {QStringLiteral("openInUnaffectedEditor"), [](Window& w, QObject*) { w.editors().openInUnaffectedEditor(); }},
        {QStringLiteral("showDescendantsOnCorkboard"),
            [](Window& w, QObject* s) { w.editors().showDescendantsOnCorkboard(s); }},
        {QStringLiteral("showCurrentDocumentsInContext"),
            [](Window& w, QObject*) { w.editors().showCurrentDocumentsInContext(); }},
        {QStringLiteral("goToSelectedDocuments"), [](Window& w, QObject*) { w.editors().goToSelectedDocuments(); }},
        {QStringLiteral("openAsQuickReference"), [](Window& w, QObject*) { w.editors().openAsQuickReference(); }},
        {QStringLiteral("openInCopyholder"), [](Window& w, QObject*) { w.openInCopyholder(); }},
        {QStringLiteral("changeCopyholderPosition"), [](Window& w, QObject* s) { w.changeCopyholderPosition(s); }},
        {QStringLiteral("openInExternalEditor"), [](Window& w, QObject*) { w.openInExternalEditor(); }},
        {QStringLiteral("openInQuickLook"), [](Window& w, QObject*) { w.openInQuickLook(); }},
        {QStringLiteral("closeDockedQuickReferencePane"),
            [](Window& w, QObject* s) { w.editors().closeDockedQuickReferencePane(s); }},
        {QStringLiteral("goToBinderDocument"),
            [](Window& w, QObject* s) { w.editors().goToBinderDocumentWithSender_andRevealInBinder(s, false); }},
        {QStringLiteral("goToAndRevealBinderDocument"),
            [](Window& w, QObject* s) { w.editors().goToBinderDocumentWithSender_andRevealInBinder(s, true); }},
        {QStringLiteral("goToBinderDocumentInCurrentPath"),
            [](Window& w, QObject* s) { w.editors().goToBinderDocumentInCurrentPath(s); }},
        {QStringLiteral("goToRandomBinderDocument"),
            [](Window& w, QObject* s) { w.editors().goToRandomBinderDocument(s); }},
        {QStringLiteral("goToCollection"), [](Window& w, QObject* s) { w.goToCollection(s); }},
        {QStringLiteral("navigateToView"),
            [](Window& w, QObject* s) { w.editors().navigateToView(platform::senderTag(s)); }},
        {QStringLiteral("navigateToNextView"), [](Window& w, QObject*) { w.editors().navigateToNextView(); }},
        {QString::fromLatin1(platform::KeyViewLoop::SelectNextKeyView),
            [](Window& w, QObject*) { w.editors().navigateToNextView(); }},
        {QString::fromLatin1(platform::KeyViewLoop::SelectPreviousKeyView),
            [](Window& w, QObject*) { plmwindowitemactions::navigateToPreviousView(w); }},
        {QStringLiteral("changeInspectorViewMode"),
            [](Window& w, QObject* s) { w.editors().changeInspectorViewMode(s); }},
        {QStringLiteral("navigateBack"), withCurrentEditor(&PLMDocumentViewController::navigateBack)},
        {QStringLiteral("navigateForward"), withCurrentEditor(&PLMDocumentViewController::navigateForward)},
        {QStringLiteral("clearNavigationHistory"),
            withCurrentEditor(&PLMDocumentViewController::clearNavigationHistory)},
        {QStringLiteral("goToNextBinderDocument"),
            withCurrentEditor(&PLMDocumentViewController::goToNextBinderDocument)},
        {QStringLiteral("goToPreviousBinderDocument"),
            withCurrentEditor(&PLMDocumentViewController::goToPreviousBinderDocument)},
        {QStringLiteral("navigateOtherDocumentBack"), withOtherEditor(&PLMDocumentViewController::navigateBack)},
        {QStringLiteral("navigateOtherDocumentForward"), withOtherEditor(&PLMDocumentViewController::navigateForward)},
        {QStringLiteral("scrollOtherEditorPageUp"),
            [](Window& w, QObject*) { w.editors().scrollOtherEditorPage(true); }},
        {QStringLiteral("scrollOtherEditorPageDown"),
            [](Window& w, QObject*) { w.editors().scrollOtherEditorPage(false); }},
        {QStringLiteral("otherEditorGoToPreviousPage"),
            [](Window& w, QObject*) { w.editors().otherEditorGoToPage(false); }},
        {QStringLiteral("otherEditorGoToNextPage"), [](Window& w, QObject*) { w.editors().otherEditorGoToPage(true); }},
        {QStringLiteral("nextSnapshotChange"), [](Window& w, QObject*) { w.editors().navigateSnapshotChanges(true); }},
        {QStringLiteral("previousSnapshotChange"),
            [](Window& w, QObject*) { w.editors().navigateSnapshotChanges(false); }},
    };
    // Commands that are called while unavailable handle that themselves, mostly with a beep, as
    // nothing here asks validateItemAction first.
    if (const auto command = commands.constFind(action); command != commands.cend())
        (*command)(*this, sender);
    else
        platform::beep();
    return true;
}

// Has three answers: no value for a name that isn't one of these, so that the caller can ask
// elsewhere, and otherwise true or false for enabled or disabled. Some validators also write the
// entry's title or tick, so asking is not free of side effects.
std::optional<bool> PLMMainWindowController::validateItemAction(const QString& action, platform::MenuItemState& item)
{
    if (!handlesItemAction(action))
        return std::nullopt;
    // Answers for an unloaded window before any validator runs, since they read the window's views
    // and editors.
    if (!isWindowLoaded())
        return false;
    using Window = PLMMainWindowController;
    using Validator = std::function<bool(Window&, platform::MenuItemState&)>;
    const auto otherEditor
        = [](const Window& w) { return w.documentSplitType() != 0 ? w.unfocussedDocumentViewController() : nullptr; };
    // Makes the test for the three commands that open the selection in an editor. What they share
    // is that the focus must be in the sidebar's list or in the current editor's corkboard or
    // outliner, and that there must be something to open.
    const auto canOpenIn = [](const QString& command) -> Validator {
        return [command](Window& w, platform::MenuItemState&) {
            PLMDocumentViewController* editor = w.currentEditor();
            const QWidget* focus = w.firstResponder();
            if (!w.editors().sidebarListHasFocus() && !w.isGroupViewOf(editor, focus, true)
                && !w.isGroupViewOf(editor, focus, false))
                return false;
            if (command == QLatin1String("openInOtherEditor")) {
                // A target editor that is locked in place can't take another document. If there is
                // no target yet, the lock has nothing to say and the test goes on.
                const PLMDocumentViewController* target = w.splitDocumentViewControllerFor(editor);
                if (target && target->lockedInPlace())
                    return false;
            }
            // In selection modes 1 to 3 exactly one editor must follow the binder, so that it is
            // clear which one is unaffected. If both follow it, the count is 2 and there is none
            // to open in; outside these modes the count isn't looked at.
            if (command == QLatin1String("openInUnaffectedEditor") && w.binderSelectionMode() >= 1
                && w.binderSelectionMode() <= 3 && w.documentViewControllersAffectedByBinder().size() != 1)
                return false;
            return !w.editors().binderDocumentsToOpen().isEmpty();
        };
    };
    // Makes the test for the commands that show items beside the editor's text: quick reference,
    // copyholder and Quick Look.
    const auto canShowAside = [](const QString& command) -> Validator {
        return [command](Window& w, platform::MenuItemState&) {
            // The flag passed is false for the copyholder command alone, and true for quick
            // reference and Quick Look.
            const PLMBinderDocumentList items = w.currentSelectionIncludingCurrentEditorDocumentAndCopyholder(
                command != QLatin1String("openInCopyholder"));
            if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items))
                return false;
            // Decided before the checks on representations, because a single item of OtherType
            // already rules those types out.
            if (command == QLatin1String("openInQuickLook"))
                return items.size() == 1 && items.first()->type() == PLMBinderDocument::OtherType;
            // Only the first item's type is examined; the rest of the selection doesn't affect
            // this step.
            const qint64 firstType = items.first()->type();
            if (firstType == PLMBinderDocument::CompileRepresentationType
                || firstType == PLMBinderDocument::EditorRepresentationType)
                return false;
            // The current editor docks a copyholder for the item when it has none.
            return command == QLatin1String("openAsQuickReference") || w.currentEditor() != nullptr;
        };
    };
    // Turns a yes-or-no method of the editor into a validator. With no current editor the answer
    // is false, matching the beep that the command would give.
    const auto editorCan = [](bool (PLMDocumentViewController::*can)() const) -> Validator {
        return [can](Window& w, platform::MenuItemState&) { return w.currentEditor() && (w.currentEditor()->*can)(); };
    };
    // The counterpart for the other editor. The small lookup is captured by value because the
    // validators are kept in a static table and outlive this call.
    const auto otherEditorCan = [otherEditor](bool (PLMDocumentViewController::*can)() const) -> Validator {
        return [can, otherEditor](Window& w, platform::MenuItemState&) {
            const PLMDocumentViewController* other = otherEditor(w);
            return other && (other->*can)();
        };
    };
    // One validator serves both directions, so the entries for page up and page down are enabled
    // and disabled together, even at the top or the end.
    const Validator scrollsOtherEditor
        = [](Window& w, platform::MenuItemState&) { return w.editors().canScrollOtherEditor(); };
    // Kept apart from the scrolling test, as going to a page and scrolling by a page are separate
    // abilities of the other editor.
    const Validator pagesOtherEditor
        = [](Window& w, platform::MenuItemState&) { return w.editors().canNavigateOtherEditorPages(); };
    // Doesn't look at the direction either: the next and previous entries share their state.
    const Validator stepsSnapshotChanges
        = [](Window& w, platform::MenuItemState&) { return w.editors().canNavigateSnapshotChanges(); };
    // Also built once for all windows, so each validator must take what it needs from the window
    // and the menu item it is given, never from the call that built the table.
    static const QHash<QString, Validator> validators {
        {QStringLiteral("deleteSelectedItems"),
            [](Window& w, platform::MenuItemState&) {
                // In the collection's table a selection is all that is asked, and the ordinary
                // deletion rules below are bypassed.
                if (w.firstResponder() == w.m_arbitraryCollectionTable && !w.binderOrSearchSelection().isEmpty())
                    return true;
                return w.canDeleteSelectedItems(w.currentSelection());
            }},
        {QStringLiteral("delete"),
            [](Window& w, platform::MenuItemState&) { return w.canPermanentlyDeleteSelection(); }},
        {QStringLiteral("emptyTrash"),
            [](Window& w, platform::MenuItemState&) {
                PLMBinderController* binder = w.binderController();
                // The Trash may be missing while no project is open, so each step is tested before
                // the next. Direct children are enough to show that there is something to empty.
                return binder && binder->trashFolder() && binder->trashFolder()->childCount() > 0;
            }},
        {QStringLiteral("group"),
            [](Window& w, platform::MenuItemState&) { return w.canGroupBinderDocuments(w.currentSelection()); }},
        {QStringLiteral("ungroup"),
            [](Window& w, platform::MenuItemState&) { return w.canUngroupBinderDocuments(w.currentSelection()); }},
        {QStringLiteral("convertBetweenGroupAndText"),
            [](Window& w, platform::MenuItemState& item) {
                const PLMBinderDocumentList selection = w.currentSelection();
                // The title names what the items would become, which is the opposite of the first
                // one's type. An empty selection gives the folder wording.
                const bool toFile = !selection.isEmpty() && selection.first()->type() == PLMBinderDocument::FolderType;
                // The main menu's entry sits in a Convert submenu; other menus title their entry themselves.
                if (item.tag == 3007)
                    item.title = platform::localized(toFile ? "to File" : "to Folder");
                // Asked after the title is set, so a disabled entry reads correctly too.
                return w.canConvertBetweenGroupAndTextWithSelection(selection);
            }},
        {QStringLiteral("changeTextMode"),
            [](Window& w, platform::MenuItemState&) {
                // Stricter than the command: changeTextMode skips items that aren't text, but the
                // entry is enabled only if there are none of those in the selection.
                const PLMBinderDocumentList selection = w.binderOrSearchSelection();
                return !selection.isEmpty()
                    && std::all_of(selection.cbegin(), selection.cend(),
                        [](const PLMBinderDocumentPointer& selected) { return selected->isTextType(); });
            }},
        {QStringLiteral("openInEditor"), canOpenIn(QStringLiteral("openInEditor"))},
        {QStringLiteral("openInOtherEditor"), canOpenIn(QStringLiteral("openInOtherEditor"))},
        {QStringLiteral("openInUnaffectedEditor"), canOpenIn(QStringLiteral("openInUnaffectedEditor"))},
        {QStringLiteral("showDescendantsOnCorkboard"),
            [](Window& w, platform::MenuItemState&) {
                const PLMBinderDocumentList selection = w.currentSelection();
                if (selection.size() != 1)
                    return false;
                // Counts the cards the corkboard would stack: the descendants, plus the item
                // itself unless it is a root folder. A text with one child gives 1 + 1 = 2 and is
                // enabled, a root folder with one child gives 1 + 0 = 1 and is not, and neither is
                // an item without children, at 0 + 1.
                const qsizetype stack = selection.first()->binderDescendants().size()
                    + (PLMBinderDocument::isRootTypeCode(selection.first()->type()) ? 0 : 1);
                return stack > 1;
            }},
        {QStringLiteral("showCurrentDocumentsInContext"),
            [](Window& w, platform::MenuItemState&) { return w.editors().canShowCurrentDocumentsInContext(); }},
        {QStringLiteral("goToSelectedDocuments"),
            [](Window& w, platform::MenuItemState&) { return w.editors().canGoToSelectedDocuments(); }},
        {QStringLiteral("openAsQuickReference"), canShowAside(QStringLiteral("openAsQuickReference"))},
        {QStringLiteral("openInCopyholder"), canShowAside(QStringLiteral("openInCopyholder"))},
        {QStringLiteral("openInQuickLook"), canShowAside(QStringLiteral("openInQuickLook"))},
        {QStringLiteral("closeDockedQuickReferencePane"),
            [](Window& w, platform::MenuItemState&) { return w.editors().copyholderCommandPane() != nullptr; }},
        {QStringLiteral("changeCopyholderPosition"),
            [](Window& w, platform::MenuItemState& item) {
                // The entries for the positions differ only in their tag, which is compared with
                // the pane's present position to tick one of them. Without a pane each entry is
                // unticked and disabled.
                const PLMDocumentViewController* pane = w.editors().copyholderCommandPane();
                item.state = pane && pane->currentQuickRefPosition() == item.tag ? platform::ControlState::On
                                                                                 : platform::ControlState::Off;
                // A position must also suit the way the editors are split, so an entry can be
                // ticked and disabled at once.
                return pane && w.editors().copyholderPositionSuitsSplit(item.tag);
            }},
        {QStringLiteral("openInExternalEditor"),
            [](Window& w, platform::MenuItemState&) {
                return w.canOpenBinderDocumentsInExternalEditor(
                    w.currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true));
            }},
        {QStringLiteral("changeInspectorViewMode"),
            [](Window& w, platform::MenuItemState& item) {
                // With no inspector, nothing inspected, or a root folder inspected, there are no
                // panes to switch between.
                const PLMBinderDocumentPointer inspected = w.m_inspector ? w.m_inspector->binderDocument() : nullptr;
                if (!inspected || PLMBinderDocument::isRootTypeCode(inspected->type()))
                    return false;
                // Tags from -2 to 2 are open to any item that got this far, while the others need
                // a text: tag 3 is enabled for a text and disabled for an image.
                return (item.tag >= -2 && item.tag <= 2) || inspected->isTextType();
            }},
        {QStringLiteral("navigateToView"),
            [otherEditor](Window& w, platform::MenuItemState& item) {
                const PLMDocumentViewController* editor = w.currentEditor();
                // The tags are those that the navigateToView command reads from its sender, so the
                // menu entries and this switch have to agree on them.
                switch (item.tag) {
                case 0:
                    // Sliding the binder out is allowed here, unlike in the stepping commands:
                    // choosing the binder by name is a clear enough request to bring it up.
                    return w.editors().canNavigateToBinderAllowingSlideOut(true);
                case 1:
                    return true;
                case 2:
                    // The second editor can be reached only while the window is split.
                    return w.documentSplitType() != 0;
                case 3:
                    // The header is a target only while the current editor shows it.
                    return editor && editor->isHeaderVisible();
                case 4: {
                    const PLMDocumentViewController* other = otherEditor(w);
                    // A docked reference in either editor will do, so the entry stays enabled when
                    // only the other editor has one.
                    return (editor && editor->hasDockedQuickReference()) || (other && other->hasDockedQuickReference());
                }
                default:
                    return true;
                }
            }},
        {QStringLiteral("navigateToNextView"),
            [](Window& w, platform::MenuItemState& item) {
                // Rewritten at each validation, because the next view depends on where the focus
                // is at that moment.
                item.title = w.editors().nextViewMenuItemTitle();
                // The main editor is always in the cycle, so stepping makes sense only with a
                // second stop, either the sidebar or the other editor.
                return w.editors().canNavigateToBinderAllowingSlideOut(false) || w.documentSplitType() != 0;
            }},
        {QStringLiteral("navigateBack"), editorCan(&PLMDocumentViewController::canNavigateBack)},
        {QStringLiteral("navigateForward"), editorCan(&PLMDocumentViewController::canNavigateForward)},
        {QStringLiteral("clearNavigationHistory"), editorCan(&PLMDocumentViewController::canClearNavigationHistory)},
        {QStringLiteral("goToNextBinderDocument"), editorCan(&PLMDocumentViewController::canGoToNextBinderDocument)},
        {QStringLiteral("goToPreviousBinderDocument"),
            editorCan(&PLMDocumentViewController::canGoToPreviousBinderdocument)},
        {QStringLiteral("navigateOtherDocumentBack"), otherEditorCan(&PLMDocumentViewController::canNavigateBack)},
        {QStringLiteral("navigateOtherDocumentForward"),
            otherEditorCan(&PLMDocumentViewController::canNavigateForward)},
        {QStringLiteral("scrollOtherEditorPageUp"), scrollsOtherEditor},
        {QStringLiteral("scrollOtherEditorPageDown"), scrollsOtherEditor},
        {QStringLiteral("otherEditorGoToPreviousPage"), pagesOtherEditor},
        {QStringLiteral("otherEditorGoToNextPage"), pagesOtherEditor},
        {QStringLiteral("nextSnapshotChange"), stepsSnapshotChanges},
        {QStringLiteral("previousSnapshotChange"), stepsSnapshotChanges},
    };
    // The key-view loop's commands are always available.
    const auto validator = validators.constFind(action);
    // A name without a validator counts as enabled. That covers the go-to commands, such as
    // goToBinderDocument and goToCollection, as well.
    return validator == validators.cend() || (*validator)(*this, item);
}
