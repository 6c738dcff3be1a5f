// The dispatch and validation of the commands on the selected items and of the duplicate, replacement, link,
// copy and synopsis commands; the window's commands on items and views by action name (the Trash, grouping
// and converting, opening in the editors, quick reference, the copyholder and outside programs, the go-to
// menus, moving the focus, the inspector's panes, paging the other editor, compared snapshots, and the
// navigation commands passed on to the editors); document links (linking a text's selection to an item, the
// link made of a title typed between "[[" and "]]", and the bookmark back to the item whose text holds a
// link); and synopses made from the items' text or from the selected text, synopses appended to the text,
// and the clearing of titles and synopses.

#include "framework/text/JXTextViewCommandIds.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/editor/PLMEditorHistory.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/inspector/PLMCommentPlacement.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXGeneralTextViewMethods.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>

using platform::Range;

namespace plmselectioncommands {

// What the selection commands' validators read: the window's focus and the menu item they title.
struct SelectionValidation {
    // The context lives on the stack of one validation and holds references, so validators must
    // not keep it.
    PLMMainWindowController& window;
    PLMProjectPort& document;
    PLMBinderController& binder;
    // Null when nothing in the window has the focus; isWithinView() accepts that.
    const QWidget* focus = nullptr;
    // True for a list in the sidebar and for either group view of the current editor.
    bool listFocus = false;
    // Validators write the title and state here, and may do so even when they go on to return
    // false, so that a disabled item still reads correctly.
    platform::MenuItemState& item;
    // The selection with the focused editor's item.
    std::function<const PLMBinderDocumentList&()> selectionW;

    // Zero counts as singular: 0 and 1 give the first title, 2 and more the second. Both are keys
    // that are localized here.
    void plural(qsizetype count, const char* one, const char* more)
    {
        item.title = platform::localized(count < 2 ? one : more);
    }
};

bool isWithinView(const QWidget* widget, const QWidget* container)
{
    // The container counts as within itself; isAncestorOf() alone would say no to that. A null on
    // either side gives false.
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

} // namespace plmselectioncommands

// --- Dispatch ------------------------------------------------------------------------------------------------

void PLMMainWindowController::registerSelectionCommands()
{
    using namespace plmselectioncommands;
    using Validator = std::function<bool(SelectionValidation&)>;
    // The selection commands need the loaded window with its project and binder; each validator reads the focus
    // and the selection from the context made for the item.
    const auto validateInContext = [this](platform::MenuItemState& item, const Validator& validator) -> bool {
        PLMProjectPort* document = mainDocument();
        PLMBinderController* binder = binderController();
        // Ends before the validator runs, so the item's title and state are left as they were.
        if (!isWindowLoaded() || !document || !binder)
            return false;
        // Read once, so that the validator and the list test below judge the same widget.
        const QWidget* focus = firstResponder();
        const bool listFocus = m_editors->sidebarListHasFocus()
            || PLMWindowItemCommands::isGroupViewOf(currentEditor(), focus, true)
            || PLMWindowItemCommands::isGroupViewOf(currentEditor(), focus, false);
        // The selection with the focused editor's item, read once and only by the commands that need it: reading
        // it walks every selected row.
        std::optional<PLMBinderDocumentList> selectionWithEditorItem;
        // The function for the selection captures a local variable by reference, which is another
        // reason why the context must not outlive this call.
        plmselectioncommands::SelectionValidation context {*this, *document, *binder, focus, listFocus, item,
            [this, &selectionWithEditorItem]() -> const PLMBinderDocumentList& {
                if (!selectionWithEditorItem)
                    selectionWithEditorItem = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
                // The list is filled once and not changed afterwards, so the returned reference
                // holds for the rest of the validation.
                return *selectionWithEditorItem;
            }};
        // A command without a validator is enabled as soon as window, project and binder are
        // there.
        return !validator || validator(context);
    };
    // Ties a command to its validator through the context check. The check applies to validation;
    // performing calls the command directly with the window and the sender.
    const auto add
        = [this, validateInContext](
              const platform::CommandId& id, const WindowCommand& perform, const Validator& validator = {}) {
              commands().add(
                  id, [this, perform](QObject* sender) { perform(*this, sender); },
                  [validateInContext, validator](
                      platform::MenuItemState& item) { return validateInContext(item, validator); });
          };
    // Adding to the bookmarks needs an item not there yet, removing one that is: of the selection with the
    // focused editor's item, or of the sidebar's selection.
    const auto bookmarks = [](bool adding, bool sidebarSelection) -> Validator {
        return [adding, sidebarSelection](SelectionValidation& v) {
            const PLMBinderDocumentList selection
                = sidebarSelection ? v.window.binderOrSearchSelection() : v.selectionW();
            if (selection.isEmpty())
                return false;
            const auto bookmarkList = PLMProjectBookmarkListPort::of(&v.document);
            // With one bookmarked item and one that is not, both commands are enabled: adding
            // needs at least one item missing from the list, removing at least one that is in it.
            return adding ? !bookmarkList->projectBookmarksContainAllBinderDocuments(selection)
                          : bookmarkList->projectBookmarksContainAnyOfBinderDocuments(selection);
        };
    };
    const auto editsLinksInText = [](SelectionValidation& v) {
        PLMDocumentViewController* editor = v.window.currentEditor();
        const platform::TextView* textView = editor ? editor->firstTextView() : nullptr;
        // Linking changes the text, so a text that cannot be edited is refused even when it has
        // the focus.
        return textView && textView->isEditable() && isWithinView(v.focus, textView);
    };
    // The copy commands need the focus in a list and a selection there.
    const auto copies = [](std::function<bool(SelectionValidation&, const PLMBinderDocumentList&)> enough) {
        // The focus is tested first, so the selection is not read when no list has it. The test
        // passed in decides what is enough of a selection.
        return [enough](SelectionValidation& v) { return v.listFocus && enough(v, v.window.currentSelection()); };
    };
    const auto someSelected
        = [](SelectionValidation&, const PLMBinderDocumentList& selection) { return !selection.isEmpty(); };
    // One item with a title of its own is enough. This asks title() and not the display title.
    const auto someTitled = [](SelectionValidation&, const PLMBinderDocumentList& selection) {
        return std::any_of(selection.cbegin(), selection.cend(),
            [](const PLMBinderDocumentPointer& selected) { return !selected->title().isEmpty(); });
    };
    const auto duplicates = [](SelectionValidation& v) {
        // A focused text view refuses the command whichever text it holds, and so does the table
        // of search results.
        if (v.focus == v.window.sidebars().searchResultsTable() || dynamic_cast<const platform::TextView*>(v.focus))
            return false;
        const PLMBinderDocumentList selection = v.window.currentSelection();
        // One item from the Trash in the selection is enough to refuse the whole.
        return !selection.isEmpty() && !v.binder.documentsContainTrashItems(selection);
    };
    const auto editsQuotes = [](SelectionValidation& v) {
        // Narrower than listFocus: the corkboard and outliner of the editor do not count here.
        return v.window.editors().sidebarListHasFocus() && !v.window.currentSelection().isEmpty();
    };
    // The returned function keeps the two pointers, not copies of the text, so they have to be
    // string literals or otherwise outlive the registered command.
    const auto clears = [](const char* one, const char* more) {
        return [one, more](SelectionValidation& v) {
            // Reads the selection with the editor's documents, the same list that
            // clearValueOfSelectedItems() works through later.
            const PLMBinderDocumentList items = v.window.currentSelectionIncludingAllEditorDocuments();
            v.plural(items.size(), one, more);
            return !items.isEmpty();
        };
    };
    add(
        plmcommand::createPlumenerLink, [](auto& c, QObject*) { c.createPlumenerLink(); }, editsLinksInText);
    add(
        plmcommand::updatePlumenerLinksToUseTargetTitles,
        [](auto& c, QObject*) { c.updatePlumenerLinksToUseTargetTitles(); }, editsLinksInText);
    add(
        platform::command::copy, [](auto& c, QObject*) { c.itemCommands().copy(); }, copies(someSelected));
    add(
        plmcommand::copyAsPlumenerLinksToC, [](auto& c, QObject*) { c.itemCommands().copyAsPlumenerLinksToC(); },
        copies(someSelected));
    add(
        plmcommand::copyTitledDocumentsAsPlumenerLinksToC,
        [](auto& c, QObject*) { c.itemCommands().copyTitledDocumentsAsPlumenerLinksToC(); }, copies(someTitled));
    add(
        plmcommand::copyAsStructuredPlumenerLinksList,
        [](auto& c, QObject*) { c.itemCommands().copyAsStructuredPlumenerLinksList(); }, copies(someSelected));
    add(
        plmcommand::copyTitledDocumentsAsStructuredPlumenerLinksList,
        [](auto& c, QObject*) { c.itemCommands().copyTitledDocumentsAsStructuredPlumenerLinksList(); },
        copies(someTitled));
    add(
        plmcommand::copyDocumentLink, [](auto& c, QObject*) { c.itemCommands().copyDocumentLink(); },
        copies([](SelectionValidation&, const PLMBinderDocumentList& selection) { return selection.size() == 1; }));
    add(
        plmcommand::copyDocumentLinkFromBinder,
        [](auto& c, QObject*) { c.itemCommands().copyDocumentLinkFromBinder(); },
        copies([](SelectionValidation& v, const PLMBinderDocumentList&) {
            // The focus may be in an editor's list, but the count is taken from the sidebar: the
            // command needs exactly one row selected there.
            return v.window.binderOrSearchSelection().size() == 1;
        }));
    add(
        plmcommand::copyTextOfSelectedDocuments,
        [](auto& c, QObject*) { c.itemCommands().copyTextOfSelectedDocuments(); },
        copies([](SelectionValidation& v, const PLMBinderDocumentList& selection) {
            // Stops at the first text item that has text, so the texts of the remaining items are
            // not read.
            return std::any_of(selection.cbegin(), selection.cend(), [&v](const PLMBinderDocumentPointer& selected) {
                return selected->isTextType()
                    && !PLMItemTextQueriesPort::of(&v.document)->textStringForBinderDocument(selected).isEmpty();
            });
        }));
    add(
        plmcommand::toggleSelectedDocumentsAsBinderSeparators,
        [](auto& c, QObject*) { c.itemCommands().toggleSelectedDocumentsAsBinderSeparators(); },
        [](SelectionValidation& v) {
            const PLMBinderDocumentList selection = v.window.currentSelection();
            v.plural(selection.size(), "Show as Binder Separator", "Show as Binder Separators");
            // The tick follows the first selected item alone; in a mixed selection the others do
            // not show. The emptiness test comes first because first() needs an item.
            v.item.state = !selection.isEmpty() && selection.first()->binderSeparator() ? platform::ControlState::On
                                                                                        : platform::ControlState::Off;
            // The focus has to be on the binder's outline itself; the sidebar's other lists do not
            // count.
            return v.focus == v.window.sidebars().binder() && !selection.isEmpty();
        });
    add(
        plmcommand::addToCollection, [](auto& c, QObject* sender) { c.addToCollection(sender); },
        [](SelectionValidation& v) {
            if (v.selectionW().isEmpty())
                return false;
            PLMCollectionsController* collections = v.window.sidebars().collectionsController();
            // A menu item that carries no collection is enabled by the selection alone.
            if (!v.item.representedObject.isValid() || !collections)
                return true;
            const auto collection = collections->collectionWithUniqueIdentifier(v.item.representedObject.toString());
            // Refused only if the collection is found and already contains the selection; an
            // identifier without a collection leaves the item enabled.
            return !collection || !collections->collection_containsBinderDocuments(collection, v.selectionW());
        });
    add(
        plmcommand::addToNewCollection, [](auto& c, QObject*) { c.itemCommands().addToNewCollection(); },
        [](SelectionValidation& v) { return !v.selectionW().isEmpty(); });
    add(
        jxcommand::selectCurrent, [](auto& c, QObject*) { c.itemCommands().selectCurrent(); },
        [](SelectionValidation& v) { return v.window.canSelectCurrentGroup(); });
    add(
        plmcommand::selectExportableSubdocuments,
        [](auto& c, QObject*) { c.itemCommands().selectExportableSubdocuments(); },
        [](SelectionValidation& v) { return v.window.itemCommands().canSelectExportableSubdocuments(); });
    add(
        plmcommand::duplicateSelectedItems, [](auto& c, QObject*) { c.itemCommands().duplicateSelectedItems(); },
        [duplicates](SelectionValidation& v) {
            // Duplicating needs a list with the focus first.
            if (const std::optional<bool> gated = v.window.validateByFocusGate(FocusGate::Duplicating))
                return *gated;
            // Reached when the focus gate gives no verdict; a verdict, true or false, is final.
            return duplicates(v);
        });
    add(
        plmcommand::copyBinderDocumentsTo, [](auto& c, QObject* sender) { c.copyBinderDocumentsTo(sender); },
        [](SelectionValidation& v) {
            // The destination is not in the selection but in the menu item, whose represented
            // object is turned back into a binder item here.
            return v.window.canCopySelectedBinderDocumentsToParent(
                PLMProjectMenusPort::of(&v.document)->binderDocumentForRepresentedObject(v.item.representedObject));
        });
    add(
        plmcommand::copyBinderDocumentsToProject,
        [](auto& c, QObject* sender) { c.copyBinderDocumentsToProject(sender); },
        [](SelectionValidation& v) {
            return v.window.canCopyBinderDocumentsToProjectForMenuItem(v.item.representedObject);
        });
    add(
        plmcommand::stopModalCopy, [](auto& c, QObject*) { c.itemCommands().stopModalCopy(); },
        [](SelectionValidation&) { return true; });
    add(
        plmcommand::simpleDuplicateSelectedItems,
        [](auto& c, QObject*) { c.itemCommands().simpleDuplicateSelectedItems(); },
        [duplicates](SelectionValidation& v) {
            // Duplicating needs a list with the focus first.
            if (const std::optional<bool> gated = v.window.validateByFocusGate(FocusGate::Duplicating))
                return *gated;
            return duplicates(v);
        });
    add(
        plmcommand::changeMediaOrAliasSourceLocation,
        [](auto& c, QObject*) { c.itemCommands().changeMediaOrAliasSourceLocation(); },
        [](SelectionValidation& v) {
            const PLMBinderDocumentList& selection = v.selectionW();
            // The size is tested before first() is called, so an empty selection is simply not an
            // alias.
            const bool alias = selection.size() == 1 && selection.first()->mediaFileIsAlias();
            v.item.title = platform::localized(alias ? "Change Alias Source..." : "Replace Media File...");
            if (selection.size() != 1)
                return false;
            // An alias needs a type for which the binder knows the file types to offer; an item
            // that is no alias only has to be a media item.
            return alias ? PLMBinderController::fileTypesForDocumentType(selection.first()->type()).has_value()
                         : selection.first()->isMediaType();
        });
    add(
        plmcommand::copyDocumentsWithUniqueMainTextToNewFolder,
        [](auto& c, QObject*) { c.itemCommands().copyDocumentsWithUniqueMainTextToNewFolder(); },
        [](SelectionValidation&) { return true; });
    add(
        plmcommand::addSelectionToBookmarks, [](auto& c, QObject*) { c.itemCommands().addSelectionToBookmarks(); },
        bookmarks(true, false));
    add(
        plmcommand::removeSelectionFromBookmarks,
        [](auto& c, QObject*) { c.itemCommands().removeSelectionFromBookmarks(); }, bookmarks(false, false));
    add(
        plmcommand::addBinderOrSearchSelectionToBookmarks,
        [](auto& c, QObject*) { c.itemCommands().addBinderOrSearchSelectionToBookmarks(); }, bookmarks(true, true));
    add(
        plmcommand::removeBinderOrSearchSelectionFromBookmarks,
        [](auto& c, QObject*) { c.itemCommands().removeBinderOrSearchSelectionFromBookmarks(); },
        bookmarks(false, true));
    add(
        plmcommand::toggleHoistBinder, [](auto& c, QObject*) { c.itemCommands().toggleHoistBinder(); },
        [](SelectionValidation& v) {
            // Titled before the test, so that the entry reads correctly even when it is disabled.
            v.item.title = platform::localized(v.binder.hoistedDocument() ? "Unhoist Binder" : "Hoist Binder");
            return v.window.itemCommands().canToggleHoistBinder();
        });
    add(
        jxcommand::educateQuotesInSelectedRanges,
        [](auto& c, QObject*) { c.itemCommands().educateQuotesInSelectedRanges(); }, editsQuotes);
    add(
        jxcommand::straightenQuotesInSelectedRanges,
        [](auto& c, QObject*) { c.itemCommands().straightenQuotesInSelectedRanges(); }, editsQuotes);
    add(
        plmcommand::autoGenerateSynopsesOfSelectedDocuments,
        [](auto& c, QObject*) { c.autoGenerateSynopsesOfSelectedDocuments(); },
        [](SelectionValidation& v) {
            PLMMainWindowController& w = v.window;
            // Decides the title and, further down, the enabling: with usable selected text, no
            // item has to have text of its own to offer.
            const bool canUseSelection = w.autoGenerateSynopsisCanUseSelection();
            if (canUseSelection)
                v.item.title = platform::localized("Set Synopsis from Selection");
            else
                v.plural(v.selectionW().size(), "Set Synopsis from Main Text", "Set Synopses from Main Text");
            // Tested after the title is set, so a window that is not key still shows the right
            // wording.
            if (!w.windowIsKey() || v.selectionW().isEmpty())
                return false;
            if (canUseSelection)
                return true;
            PLMProjectPort* document = &v.document;
            // For one item its own text decides and the focus does not matter; for several, the
            // focus has to be in a list or in the editor's text.
            if (v.selectionW().size() == 1)
                return PLMItemTextQueriesPort::of(document)->binderDocumentHasText(v.selectionW().first());
            const bool someText = std::any_of(
                v.selectionW().cbegin(), v.selectionW().cend(), [document](const PLMBinderDocumentPointer& selected) {
                    return PLMItemTextQueriesPort::of(document)->binderDocumentHasText(selected);
                });
            return someText
                && (v.listFocus || (w.currentEditor() && isWithinView(v.focus, w.currentEditor()->firstTextView())));
        });
    add(
        plmcommand::appendSynopsesToMainText, [](auto& c, QObject*) { c.appendSynopsesToMainText(); },
        [](SelectionValidation& v) {
            PLMMainWindowController& w = v.window;
            PLMProjectPort* document = &v.document;
            // True while no selected item has main text. It picks the verb, and the count picks
            // the number: one item without text reads "Send Synopsis", three items of which one
            // has text read "Append Synopses".
            const bool send = w.canSendSynopsesToMainText();
            if (v.selectionW().size() < 2)
                v.item.title
                    = platform::localized(send ? "Send Synopsis to Main Text" : "Append Synopsis to Main Text");
            else
                v.item.title
                    = platform::localized(send ? "Send Synopses to Main Text" : "Append Synopses to Main Text");
            // This test and the next look at the selection as a whole. appendSynopsesToMainText()
            // then passes over the items that have no synopsis or no text storage.
            const bool someSynopsis = std::any_of(
                v.selectionW().cbegin(), v.selectionW().cend(), [document](const PLMBinderDocumentPointer& selected) {
                    return PLMItemTextQueriesPort::of(document)->binderDocumentHasSynopsis(selected);
                });
            const bool someText = std::any_of(v.selectionW().cbegin(), v.selectionW().cend(),
                [](const PLMBinderDocumentPointer& selected) { return selected->isTextType(); });
            const QWidget* synopsisView = w.inspector() ? w.inspector()->synopsisViewIfAvailable() : nullptr;
            // Three places may have the focus: a list, the editor's text, or the inspector's
            // synopsis view.
            return someSynopsis && someText
                && (v.listFocus || (w.currentEditor() && isWithinView(v.focus, w.currentEditor()->firstTextView()))
                    || (synopsisView && v.focus == synopsisView));
        });
    add(
        plmcommand::clearDocumentTitles, [](auto& c, QObject*) { c.clearDocumentTitles(); },
        clears("Clear Title", "Clear Titles"));
    add(
        plmcommand::clearDocumentSynopses, [](auto& c, QObject*) { c.clearDocumentSynopses(); },
        clears("Clear Synopsis", "Clear Synopses"));
}

namespace plmwindowitemactions {

bool holds(const QWidget* view, const QWidget* focus)
{
    // The view itself counts as well as what is inside it.
    return view && focus && (view == focus || view->isAncestorOf(focus));
}

// Shift+Tab: the views of the next-view cycle (sidebar, editors) the other way round.
void navigateToPreviousView(PLMMainWindowController& window)
{
    const quint64 splitType = window.documentSplitType();
    // The views by their navigateToView tags, in the order navigateToNextView steps through them.
    std::vector<qint64> cycle;
    // The sidebar takes part only if it can be reached without sliding it out, so stepping
    // backwards does not bring up a hidden one.
    if (window.editors().canNavigateToBinderAllowingSlideOut(false))
        cycle.push_back(0);
    // Tag 1 is the main editor and tag 2 the supporting one, as the focus test below shows. The
    // split type decides which of them comes first; without a split only the main editor is in the
    // cycle.
    if (splitType == 1)
        cycle.insert(cycle.end(), {2, 1});
    else if (splitType == 2)
        cycle.insert(cycle.end(), {1, 2});
    else
        cycle.push_back(1);
    const QWidget* focus = QApplication::focusWidget();
    PLMDocumentViewController* main = window.mainDocumentViewController();
    PLMDocumentViewController* supporting = window.supportingDocumentViewController();
    // The last case stands for tag 2, the one other value that is put in the cycle.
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
    // to count from, so the main editor takes it.
    if (at == cycle.end()) {
        window.editors().navigateToView(1);
        return;
    }
    // One step back, with the size added so that the index does not go below zero. In the cycle 0,
    // 2, 1 the main editor is at index 2, and (2 + 3 - 1) % 3 = 1 gives tag 2; from the sidebar at
    // index 0 the result is 2, which is tag 1.
    const auto index = std::distance(cycle.begin(), at);
    window.editors().navigateToView(
        cycle[std::size_t((index + qsizetype(cycle.size()) - 1) % qsizetype(cycle.size()))]);
}

} // namespace plmwindowitemactions

void PLMMainWindowController::registerItemCommands()
{
    using Window = PLMMainWindowController;
    using Validator = WindowCommandState;
    const auto add = [this](const platform::CommandId& id, const WindowCommand& perform,
                         const Validator& validator = {}) { addLoadedWindowCommand(id, perform, validator); };
    // The current editor's history commands need an editor; without one they beep.
    const auto withCurrentEditor = [](void (PLMDocumentViewController::*command)()) {
        // The member pointer is captured by value because the function is stored and runs long
        // after registration. The editor is looked up when the command runs, so it is the one
        // current at that time.
        return [command](Window& w, QObject*) {
            if (w.currentEditor())
                (w.currentEditor()->*command)();
            else
                platform::beep();
        };
    };
    // Null without a split; callers test for that and beep or disable the command.
    const auto otherEditor
        = [](const Window& w) { return w.documentSplitType() != 0 ? w.unfocussedDocumentViewController() : nullptr; };
    // Opening needs a list with the focus and something to open; into the other editor, that it is not locked
    // in place; into the unaffected editor, that the binder drives only one.
    enum class OpenTarget { Editor, OtherEditor, UnaffectedEditor };
    const auto canOpenIn = [](OpenTarget target) -> Validator {
        return [target](Window& w, platform::MenuItemState&) {
            PLMDocumentViewController* editor = w.currentEditor();
            const QWidget* focus = w.firstResponder();
            if (!w.editors().sidebarListHasFocus() && !PLMWindowItemCommands::isGroupViewOf(editor, focus, true)
                && !PLMWindowItemCommands::isGroupViewOf(editor, focus, false))
                return false;
            if (target == OpenTarget::OtherEditor) {
                // The lock matters only if there is an other editor; without one the command is
                // not refused here.
                const PLMDocumentViewController* other = w.splitDocumentViewControllerFor(editor);
                if (other && other->lockedInPlace())
                    return false;
            }
            // In the selection modes 1 to 3 exactly one editor must follow the binder, since
            // otherwise there is no single editor left over. Mode 2 with both editors affected is
            // refused; modes outside that range skip the test.
            if (target == OpenTarget::UnaffectedEditor && w.binderSelectionMode() >= 1 && w.binderSelectionMode() <= 3
                && w.documentViewControllersAffectedByBinder().size() != 1)
                return false;
            // Asked last, after the cheaper tests on the focus and the editors.
            return !w.editors().binderDocumentsToOpen().isEmpty();
        };
    };
    enum class Aside { QuickReference, Copyholder, QuickLook };
    const auto canShowAside = [](Aside aside) -> Validator {
        return [aside](Window& w, platform::MenuItemState&) {
            // For the copyholder the flag is false, so a focus in the docked pane yields the
            // editor's item and not the one the pane already shows.
            const PLMBinderDocumentList items
                = w.currentSelectionIncludingCurrentEditorDocumentAndCopyholder(aside != Aside::Copyholder);
            if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items))
                return false;
            // Quick Look is for one item of OtherType and is settled here; the tests below are for
            // the other two.
            if (aside == Aside::QuickLook)
                return items.size() == 1 && items.first()->type() == PLMBinderDocument::OtherType;
            // The first item alone is tested for the two representation types; later items of a
            // longer selection are not looked at.
            const qint64 firstType = items.first()->type();
            if (firstType == PLMBinderDocument::CompileRepresentationType
                || firstType == PLMBinderDocument::EditorRepresentationType)
                return false;
            // The current editor docks a copyholder for the item when it has none.
            return aside == Aside::QuickReference || w.currentEditor() != nullptr;
        };
    };
    // Builds a validator from one of the editor's const queries; without a current editor the
    // command is disabled.
    const auto editorCan = [](bool (PLMDocumentViewController::*can)() const) -> Validator {
        return [can](Window& w, platform::MenuItemState&) { return w.currentEditor() && (w.currentEditor()->*can)(); };
    };
    const Validator scrollsOtherEditor
        = [](Window& w, platform::MenuItemState&) { return w.editors().canScrollOtherEditor(); };
    const Validator pagesOtherEditor
        = [](Window& w, platform::MenuItemState&) { return w.editors().canNavigateOtherEditorPages(); };
    const Validator stepsSnapshotChanges
        = [](Window& w, platform::MenuItemState&) { return w.editors().canNavigateSnapshotChanges(); };
    // The key-view loop's commands are always available.
    add(
        plmcommand::deleteSelectedItems, [](Window& w, QObject*) { w.deleteSelectedItems(); },
        [](Window& w, platform::MenuItemState&) {
            // Deleting needs a list with the focus, or the search results, first.
            if (const std::optional<bool> gated = w.validateByFocusGate(FocusGate::Deleting))
                return *gated;
            // In a focused collection table any selection is enough, and canDeleteSelectedItems()
            // is not asked.
            if (w.firstResponder() == w.sidebars().arbitraryCollectionTable() && !w.binderOrSearchSelection().isEmpty())
                return true;
            return w.canDeleteSelectedItems(w.currentSelection());
        });
    add(
        platform::command::deleteSelection, [](Window& w, QObject*) { w.itemCommands().deletePermanently(); },
        [](Window& w, platform::MenuItemState&) { return w.canPermanentlyDeleteSelection(); });
    add(
        plmcommand::emptyTrash, [](Window& w, QObject*) { w.emptyTrash(); },
        [](Window& w, platform::MenuItemState&) {
            PLMBinderController* binder = w.binderController();
            // Needs a Trash folder that exists and has something in it.
            return binder && binder->trashFolder() && binder->trashFolder()->childCount() > 0;
        });
    add(
        plmcommand::group, [](Window& w, QObject*) { w.group(); },
        [](Window& w, platform::MenuItemState&) { return w.canGroupBinderDocuments(w.currentSelection()); });
    add(
        plmcommand::ungroup, [](Window& w, QObject*) { w.ungroup(); },
        [](Window& w, platform::MenuItemState&) { return w.canUngroupBinderDocuments(w.currentSelection()); });
    add(
        plmcommand::convertBetweenGroupAndText, [](Window& w, QObject*) { w.convertBetweenGroupAndText(); },
        [](Window& w, platform::MenuItemState& item) {
            const PLMBinderDocumentList selection = w.currentSelection();
            // The first item sets the direction for the whole selection; an empty selection reads
            // as a conversion to a folder.
            const bool toFile = !selection.isEmpty() && selection.first()->type() == PLMBinderDocument::FolderType;
            // The main menu's entry sits in a Convert submenu; other menus title their entry themselves.
            if (item.tag == 3007)
                item.title = platform::localized(toFile ? "to File" : "to Folder");
            return w.canConvertBetweenGroupAndTextWithSelection(selection);
        });
    add(
        plmcommand::changeTextMode, [](Window& w, QObject*) { w.changeTextMode(); },
        [](Window& w, platform::MenuItemState&) {
            const PLMBinderDocumentList selection = w.binderOrSearchSelection();
            // The emptiness test is needed because all_of is true for an empty list, which would
            // enable the command with nothing selected.
            return !selection.isEmpty()
                && std::all_of(selection.cbegin(), selection.cend(),
                    [](const PLMBinderDocumentPointer& selected) { return selected->isTextType(); });
        });
    add(
        plmcommand::openInEditor, [](Window& w, QObject*) { w.editors().openInEditor(); },
        canOpenIn(OpenTarget::Editor));
    add(
        plmcommand::openInOtherEditor, [](Window& w, QObject*) { w.editors().openInOtherEditor(); },
        canOpenIn(OpenTarget::OtherEditor));
    add(
        plmcommand::openInUnaffectedEditor, [](Window& w, QObject*) { w.editors().openInUnaffectedEditor(); },
        canOpenIn(OpenTarget::UnaffectedEditor));
    add(
        plmcommand::showDescendantsOnCorkboard,
        [](Window& w, QObject* s) { w.editors().showDescendantsOnCorkboard(s); },
        [](Window& w, platform::MenuItemState&) {
            const PLMBinderDocumentList selection = w.currentSelection();
            if (selection.size() != 1)
                return false;
            // Counts what the corkboard would show: the descendants, and the item itself unless it
            // is a root folder. A folder with one child gives 1 + 1 = 2 and is enabled; a root
            // folder with one child gives 1 and is not.
            const qsizetype stack = selection.first()->binderDescendants().size()
                + (PLMBinderDocument::isRootTypeCode(selection.first()->type()) ? 0 : 1);
            return stack > 1;
        });
    add(
        plmcommand::showCurrentDocumentsInContext,
        [](Window& w, QObject*) { w.editors().showCurrentDocumentsInContext(); },
        [](Window& w, platform::MenuItemState&) { return w.editors().canShowCurrentDocumentsInContext(); });
    add(
        plmcommand::goToSelectedDocuments, [](Window& w, QObject*) { w.editors().goToSelectedDocuments(); },
        [](Window& w, platform::MenuItemState&) { return w.editors().canGoToSelectedDocuments(); });
    add(
        plmcommand::openAsQuickReference, [](Window& w, QObject*) { w.editors().openAsQuickReference(); },
        canShowAside(Aside::QuickReference));
    add(
        plmcommand::openInCopyholder, [](Window& w, QObject*) { w.openInCopyholder(); },
        canShowAside(Aside::Copyholder));
    add(
        plmcommand::changeCopyholderPosition, [](Window& w, QObject* s) { w.changeCopyholderPosition(s); },
        [](Window& w, platform::MenuItemState& item) {
            const PLMDocumentViewController* pane = w.editors().copyholderCommandPane();
            // The menu item's tag is the position it stands for, so the tick is on the entry that
            // matches the pane's present position.
            item.state = pane && pane->currentQuickRefPosition() == item.tag ? platform::ControlState::On
                                                                             : platform::ControlState::Off;
            // An entry may carry the tick and still be disabled when its position does not suit
            // the split.
            return pane && w.editors().copyholderPositionSuitsSplit(item.tag);
        });
    add(
        plmcommand::openInExternalEditor, [](Window& w, QObject*) { w.openInExternalEditor(); },
        [](Window& w, platform::MenuItemState&) {
            return w.canOpenBinderDocumentsInExternalEditor(
                w.currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true));
        });
    add(
        plmcommand::openInQuickLook, [](Window& w, QObject*) { w.openInQuickLook(); }, canShowAside(Aside::QuickLook));
    add(
        plmcommand::closeDockedQuickReferencePane,
        [](Window& w, QObject* s) { w.editors().closeDockedQuickReferencePane(s); },
        [](Window& w, platform::MenuItemState&) { return w.editors().copyholderCommandPane() != nullptr; });
    add(plmcommand::goToBinderDocument,
        [](Window& w, QObject* s) { w.editors().goToBinderDocumentWithSender_andRevealInBinder(s, false); });
    add(plmcommand::goToBinderDocumentInCurrentPath,
        [](Window& w, QObject* s) { w.editors().goToBinderDocumentInCurrentPath(s); });
    add(plmcommand::goToRandomBinderDocument, [](Window& w, QObject* s) { w.editors().goToRandomBinderDocument(s); });
    add(plmcommand::goToCollection, [](Window& w, QObject* s) { w.goToCollection(s); });
    add(
        plmcommand::navigateToView, [](Window& w, QObject* s) { w.editors().navigateToView(platform::senderTag(s)); },
        [otherEditor](Window& w, platform::MenuItemState& item) {
            const PLMDocumentViewController* editor = w.currentEditor();
            // The tag is the one that performing passes to navigateToView(). Tags that are not
            // listed are left enabled.
            switch (item.tag) {
            case 0:
                // Unlike the stepping commands, going straight to the sidebar may slide it out.
                return w.editors().canNavigateToBinderAllowingSlideOut(true);
            case 1:
                return true;
            case 2:
                return w.documentSplitType() != 0;
            case 3:
                return editor && editor->isHeaderVisible();
            case 4: {
                const PLMDocumentViewController* other = otherEditor(w);
                // A docked pane in either editor will do; the other editor is null without a
                // split.
                return (editor && editor->hasDockedQuickReference()) || (other && other->hasDockedQuickReference());
            }
            default:
                return true;
            }
        });
    add(
        plmcommand::navigateToNextView, [](Window& w, QObject*) { w.editors().navigateToNextView(); },
        [](Window& w, platform::MenuItemState& item) {
            item.title = w.editors().nextViewMenuItemTitle();
            // Stepping needs a second stop besides the main editor: the sidebar or the other half
            // of a split.
            return w.editors().canNavigateToBinderAllowingSlideOut(false) || w.documentSplitType() != 0;
        });
    add(platform::command::selectNextKeyView, [](Window& w, QObject*) { w.editors().navigateToNextView(); });
    add(platform::command::selectPreviousKeyView,
        [](Window& w, QObject*) { plmwindowitemactions::navigateToPreviousView(w); });
    add(
        plmcommand::changeInspectorViewMode, [](Window& w, QObject* s) { w.editors().changeInspectorViewMode(s); },
        [](Window& w, platform::MenuItemState& item) {
            const PLMBinderDocumentPointer inspected = w.inspector() ? w.inspector()->binderDocument() : nullptr;
            // Root folders and an empty inspector have no panes to choose from.
            if (!inspected || PLMBinderDocument::isRootTypeCode(inspected->type()))
                return false;
            // The tags from -2 to 2 suit other items too; those outside need a text item. A folder
            // accepts tag 2 and refuses tag 3.
            return (item.tag >= -2 && item.tag <= 2) || inspected->isTextType();
        });
    add(plmcommand::navigateBack, withCurrentEditor(&PLMDocumentViewController::navigateBack),
        editorCan(&PLMDocumentViewController::canNavigateBack));
    add(plmcommand::navigateForward, withCurrentEditor(&PLMDocumentViewController::navigateForward),
        editorCan(&PLMDocumentViewController::canNavigateForward));
    add(plmcommand::clearNavigationHistory, withCurrentEditor(&PLMDocumentViewController::clearNavigationHistory),
        editorCan(&PLMDocumentViewController::canClearNavigationHistory));
    add(plmcommand::goToNextBinderDocument, withCurrentEditor(&PLMDocumentViewController::goToNextBinderDocument),
        editorCan(&PLMDocumentViewController::canGoToNextBinderDocument));
    add(plmcommand::goToPreviousBinderDocument,
        withCurrentEditor(&PLMDocumentViewController::goToPreviousBinderDocument),
        editorCan(&PLMDocumentViewController::canGoToPreviousBinderdocument));
    // The other editor's pages and the snapshot comparison's changes, each both ways.
    const auto addBothWays = [&add](const platform::CommandId& forwardCommand,
                                 const platform::CommandId& backwardCommand, void (PLMWindowEditors::*command)(bool),
                                 const Validator& validator) {
        // One window method serves both commands: true for the one named first, false for the
        // second. The pointer is copied into the stored functions.
        add(
            forwardCommand, [command](Window& w, QObject*) { (w.editors().*command)(true); }, validator);
        add(
            backwardCommand, [command](Window& w, QObject*) { (w.editors().*command)(false); }, validator);
    };
    // Page up stands first, so for scrollOtherEditorPage() true means up.
    addBothWays(plmcommand::scrollOtherEditorPageUp, plmcommand::scrollOtherEditorPageDown,
        &PLMWindowEditors::scrollOtherEditorPage, scrollsOtherEditor);
    addBothWays(plmcommand::otherEditorGoToNextPage, plmcommand::otherEditorGoToPreviousPage,
        &PLMWindowEditors::otherEditorGoToPage, pagesOtherEditor);
    addBothWays(plmcommand::nextSnapshotChange, plmcommand::previousSnapshotChange,
        &PLMWindowEditors::navigateSnapshotChanges, stepsSnapshotChanges);

    // Back and Forward in the other editor go straight to its history; they need a split (without one they beep).
    const auto addOtherEditorHistory = [this, otherEditor](const platform::CommandId& id,
                                           void (*command)(PLMEditorHistory&),
                                           bool (PLMDocumentViewController::*can)() const) {
        // Registered directly and not through the helper for loaded windows, so the validator
        // below tests isWindowLoaded() itself.
        commands().add(
            id,
            [this, otherEditor, command](QObject*) {
                // Looked up when the command runs, so a split opened or closed since registration
                // is taken into account.
                if (PLMDocumentViewController* other = otherEditor(*this))
                    command(other->history());
                else
                    platform::beep();
            },
            [this, otherEditor, can](platform::MenuItemState&) {
                const PLMDocumentViewController* other = isWindowLoaded() ? otherEditor(*this) : nullptr;
                return other && (other->*can)();
            });
    };
    addOtherEditorHistory(
        plmcommand::navigateOtherDocumentBack, [](PLMEditorHistory& history) { history.navigateBack(); },
        &PLMDocumentViewController::canNavigateBack);
    addOtherEditorHistory(
        plmcommand::navigateOtherDocumentForward, [](PLMEditorHistory& history) { history.navigateForward(); },
        &PLMDocumentViewController::canNavigateForward);
}

namespace plmdocumentlinks {

// Read by the detection of typed links; off, it leaves "]]" as plain text.
const QString EnableSmartPlumenerLinks = QStringLiteral("PLMEnableSmartPlumenerLinks");
// Read before a bookmark back to the referring item is added, unless the caller asks to ignore it.
const QString CreateBackLinkBookmarks = QStringLiteral("PLMCreateBackLinkBookmarks");
// How far back a typed "]]" looks for its "[[": a title longer than this is no title.
constexpr qsizetype LongestTypedTitle = 255;

bool endsParagraph(QChar c)
{
    // Newline, carriage return and U+2029 end a paragraph here; the line separator U+2028 does
    // not.
    return c == u'\n' || c == u'\r' || c == QChar(QChar::ParagraphSeparator);
}

// Characters a typed link never swallows: pictures and other attachments, note and comment anchors, and
// text that is a link already.
bool isLinkBarrier(const platform::TextStorage& storage, qsizetype index)
{
    // The character is tested first, which saves fetching the attributes for a picture.
    if (storage.string().at(index) == platform::AttachmentCharacter)
        return true;
    const platform::Attributes attributes = storage.attributesAtIndex(index);
    for (const QString& name : {platform::LinkAttributeName, platform::AttachmentAttributeName, JXCommentAttributeName,
             JXAnnotationAttributeName, JXFootnoteAttributeName, JXLinkedCommentAttributeName}) {
        // Having the attribute is enough; its value does not matter.
        if (attributes.contains(name))
            return true;
    }
    return false;
}

// The position of the "[[" that the "]" before the insertion point closes, within the paragraph and not
// across a barrier; -1 when there is none.
qsizetype openingBracketsBefore(const platform::TextStorage& storage, qsizetype insertion)
{
    const QString& text = storage.string();
    // Runs down to 1 because each step also reads the character before. In "[[Ab]" with the
    // insertion point at 5, the steps are 4 "]", 3 "b", 2 "A" and 1 "[", where position 0 holds
    // the other bracket, so the result is 0.
    for (qsizetype i = insertion - 1; i >= 1; --i) {
        const QChar c = text.at(i);
        if (endsParagraph(c) || isLinkBarrier(storage, i))
            return -1;
        // The nearest pair counts: in "[[a [[b]" the title is "b" and the first pair stays as
        // text.
        if (c == u'[' && text.at(i - 1) == u'[') {
            // The test at the top of the loop covered the second bracket only; the first one must
            // not belong to a link or note either.
            if (endsParagraph(text.at(i - 1)) || isLinkBarrier(storage, i - 1))
                return -1;
            return i - 1;
        }
        // The title would run from i on: once it is too long no "[[" further back counts.
        if (insertion - i - 1 > LongestTypedTitle)
            return -1;
    }
    return -1;
}

void addLinkAttributes(platform::TextStorage& storage, Range range, const QString& uuid);

// Puts the replacement in place of the range while the typed character that triggered it is refused. The
// view records no undo for changes made during typing, so the step that gives back the typed text is
// registered here, as a step of its own.
void replaceTypedRange(platform::TextView& textView, Range range, const QString& replacement, const QString& linkUUID)
{
    platform::TextStorage& storage = *textView.textStorage();
    // Copied before the change and with its attributes, so that undoing brings back the formatting
    // as well as the characters.
    const platform::AttributedString original = storage.attributedSubstring(range);
    // One editing session for the replacement and the link, so that the storage processes them as
    // a single change.
    storage.beginEditing();
    storage.replaceCharacters(range, replacement);
    // An empty identifier means plain text: this is how the typed title loses its brackets when no
    // item was found.
    if (!linkUUID.isEmpty())
        addLinkAttributes(storage, Range(range.location, replacement.size()), linkUUID);
    storage.endEditing();
    textView.didChangeText();
    platform::UndoManager* undo = textView.undoManager();
    if (undo && textView.allowsUndo() && undo->isUndoRegistrationEnabled()) {
        // The undo step may outlive the view; the guarded pointer turns null then, and the step
        // does nothing.
        const QPointer<platform::TextView> view(&textView);
        // Undo works on the text as it is after the change, so this is the replacement's length
        // and not the original's. "[[Ab]" replaced by "Abc" gives length 3, not 5.
        const Range replaced(range.location, replacement.size());
        undo->registerUndo(&storage, [view, replaced, original] {
            if (view)
                view->replaceCharactersWithUserAction(replaced, original);
        });
    }
}

// Sets the two attributes as a pair; the detection of typed links takes the same two out of the
// typing attributes. It does not open an editing session, so the callers put it inside theirs.
void addLinkAttributes(platform::TextStorage& storage, Range range, const QString& uuid)
{
    storage.addAttribute(platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(uuid), range);
    storage.addAttribute(platform::ToolTipAttributeName, QString(), range);
}

} // namespace plmdocumentlinks

void PLMMainWindowController::createPlumenerLink()
{
    PLMDocumentViewController* editor = currentEditor();
    PLMProjectPort* document = mainDocument();
    platform::TextView* textView = editor ? editor->firstTextView() : nullptr;
    const QWidget* focus = firstResponder();
    // The focus may also be on a child widget of the text view, hence the second test.
    if (!document || !textView || !focus || !(focus == textView || textView->isAncestorOf(focus))) {
        // Outside the editor's text the inspector links in its own text.
        if (m_inspector)
            m_inspector->createPlumenerLink();
        else
            platform::beep();
        return;
    }
    // The text view can show several items at once. If it shows exactly one, that one is the
    // referring item, else the editor's current item is used.
    const PLMBinderDocumentList edited = editor->currentTextViewDocuments();
    // The empty identifier makes the method ask for the target with the sheet.
    createPlumenerLinkInTextView_forBinderDocument_linkID(
        *textView, edited.size() == 1 ? edited.first() : editor->currentBinderDocument(), QString());
}

void PLMMainWindowController::createPlumenerLinkInTextView_forBinderDocument_linkID(
    platform::TextView& textView, const PLMBinderDocumentPointer& item, const QString& targetUUID)
{
    using namespace plmdocumentlinks;
    PLMProjectPort* document = mainDocument();
    platform::TextStorage* storage = textView.textStorage();
    if (!document || !storage)
        return;
    Range selected = textView.selectedRange();
    // A selection of only spaces or punctuation does not become the link's text; a selected picture does.
    const QString selectedText = storage->string().mid(selected.location, selected.length);
    // Only the length is dropped, so the location stays. A selection of " - " at 10 becomes an
    // insertion at 10, in front of those characters, which are kept.
    if (std::none_of(selectedText.cbegin(), selectedText.cend(),
            [](QChar c) { return c.isLetterOrNumber() || c == platform::AttachmentCharacter; }))
        selected.length = 0;

    // With no target chosen yet, the sheet takes over and nothing is changed here.
    if (targetUUID.isEmpty()) {
        PLMItemEditsPort::of(document)->orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(textView, item);
        return;
    }
    const PLMBinderDocumentPointer target = PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(targetUUID);
    addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(target, item);
    m_itemCommands->clearProjectUndoHistory();
    PLMProjectChangesPort::of(document)->setHasChanges(true);

    if (selected.length > 0) {
        // No replacement string is given because only attributes change; the view may still
        // refuse.
        if (!textView.shouldChangeTextInRange(selected, std::nullopt))
            return;
        storage->beginEditing();
        addLinkAttributes(*storage, selected, targetUUID);
        storage->endEditing();
    } else {
        const QString title = target ? target->displayTitleForMainDocument(document) : QString();
        // Without a title there would be no characters to carry the link, so nothing is inserted.
        if (title.isEmpty() || !textView.shouldChangeTextInRange(selected, title))
            return;
        storage->beginEditing();
        // The typing attributes make the inserted title look like the text around the insertion
        // point; the link is added on top of them.
        storage->replaceCharacters(selected, platform::AttributedString(title, textView.typingAttributes()));
        addLinkAttributes(*storage, Range(selected.location, title.size()), targetUUID);
        storage->endEditing();
    }
    textView.didChangeText();
    // Skipped while an undo is running, so that the step being undone keeps its name.
    if (platform::UndoManager* undo = textView.undoManager(); undo && !undo->isUndoing())
        undo->setActionName(platform::localized("Document Link"));
    if (item)
        PLMItemChangesPort::of(document)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item, 1, false);
}

// Called for a change that is about to happen. True means that the text was replaced here and the
// typed character must be refused; false lets the typing go on as usual.
bool PLMMainWindowController::autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
    platform::TextView& textView, const QList<Range>& ranges, const std::optional<QStringList>& strings,
    const PLMBinderDocumentPointer& item)
{
    using namespace plmdocumentlinks;
    // One range with one string is ordinary typing. Several ranges, or no strings at all, as in a
    // change of attributes, are not a typed bracket.
    if (ranges.size() != 1 || !strings || strings->size() != 1)
        return false;
    const Range range = ranges.first();
    // Accepts a plain insertion of one "]" with at least one character before it; replacing a
    // selection does not count.
    if (range.length != 0 || range.location <= 0 || strings->first() != QStringLiteral("]"))
        return false;
    if (!platform::UserDefaults::standard().boolForKey(EnableSmartPlumenerLinks))
        return false;
    PLMProjectPort* document = mainDocument();
    PLMBinderController* binder = binderController();
    platform::TextStorage* storage = textView.textStorage();
    const qsizetype insertion = range.location;
    // The bounds are tested before the character is read. The first "]" is in the text already,
    // while the second is the one being typed and is not there yet.
    if (!document || !binder || !storage || insertion > storage->length()
        || storage->string().at(insertion - 1) != u']')
        return false;
    const qsizetype start = openingBracketsBefore(*storage, insertion);
    if (start < 0)
        return false;
    // Covers both opening brackets, the title and the first closing bracket. For "[[Ab]" with
    // start 0 and insertion 5 it is location 0, length 5.
    const Range replaced(start, insertion - start);
    // Skips the two opening brackets, and leaves out three characters in all for the brackets on
    // both sides: start 0 and insertion 5 give 2 characters from position 2, "Ab".
    const QString typedTitle = storage->string().mid(start + 2, insertion - start - 3);
    const PLMBinderDocumentPointer target = binder->firstBinderDocumentWithTitle_withLoosePunctuation(typedTitle, true);
    // Ends the run of typing for undo, so that the replacement becomes a step apart from the words
    // typed before it.
    textView.breakUndoCoalescing();

    if (target) {
        // The item's own title goes into the text, so a title typed with different punctuation
        // ends up as the item has it.
        const QString title = target->displayTitleForMainDocument(document);
        // If the view refuses, the result is false and the "]" is typed like any other character.
        if (!textView.shouldChangeTextInRange(replaced, title))
            return false;
        replaceTypedRange(textView, replaced, title, target->uniqueID());
        // Puts the insertion point behind the new title, whose length can differ from what was
        // typed.
        textView.setSelectedRange(Range(start + title.size(), 0));
        // What is typed next is not part of the link.
        platform::Attributes typing = textView.typingAttributes();
        typing.remove(platform::LinkAttributeName);
        typing.remove(platform::ToolTipAttributeName);
        textView.setTypingAttributes(typing);
        // Done after the text has changed, so a refused change leaves no bookmark behind.
        addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(target, item);
        return true;
    }
    // No item has this title: the brackets go, and the title stays as plain text for the sheet to
    // work on.
    if (!textView.shouldChangeTextInRange(replaced, typedTitle))
        return false;
    replaceTypedRange(textView, replaced, typedTitle, QString());
    // The sheet is called with the typed title selected; when the call returns, the insertion
    // point goes behind the title.
    textView.setSelectedRange(Range(start, typedTitle.size()));
    PLMItemEditsPort::of(document)->orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(textView, item);
    textView.setSelectedRange(Range(start + typedTitle.size(), 0));
    // True although no link was made here, because the brackets are gone and the second one must
    // not be typed after them.
    return true;
}

void PLMMainWindowController::
    addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument_ignoreBacklinksPreference(
        const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring, bool ignorePreference)
{
    using namespace plmdocumentlinks;
    // The bookmark is put on the target and points to the referring item, so both are needed. The
    // special root folders receive none.
    if (!target || !referring || target->isSpecialRootFolderType())
        return;
    if (!ignorePreference && !platform::UserDefaults::standard().boolForKey(CreateBackLinkBookmarks))
        return;
    // The referring item is named by its identifier alone; title and address are left empty but
    // are part of the map, because the comparison below covers the whole map.
    const QVariantMap bookmark {{PLMBookmarkTitleKey, QString()}, {PLMBookmarkURLStringKey, QString()},
        {PLMBookmarkDocumentUUIDKey, referring->uniqueID()}};
    // Linking twice from the same item adds one bookmark. A bookmark to that item counts as the
    // same only if its title and address are empty too.
    if (target->bookmarks().contains(bookmark))
        return;
    target->mutableBookmarks().append(bookmark);
    // The bookmark is added to the list directly, with no undo step registered for it here.
    m_itemCommands->clearProjectUndoHistory();
    if (PLMProjectPort* document = mainDocument()) {
        PLMProjectChangesPort::of(document)->setHasChanges(true);
        // Posted with the project's own notification object, which lets observers listen to one
        // project; the item is in the user info.
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentBookmarksWereUpdatedNotification,
            PLMProjectNotificationsPort::of(document)->notificationObject(),
            {{PLMBinderDocumentKey, QVariant::fromValue(target)}});
    }
}

void PLMMainWindowController::updatePlumenerLinksToUseTargetTitles()
{
    platform::TextView* textView = currentEditor() ? currentEditor()->firstTextView() : nullptr;
    const QWidget* focus = firstResponder();
    // The same rule as for making a link: with the focus outside the editor's text, the inspector
    // handles the command, and without an inspector it beeps.
    if (!textView || !focus || !(focus == textView || textView->isAncestorOf(focus))) {
        if (m_inspector)
            m_inspector->updatePlumenerLinksToUseTargetTitles();
        else
            platform::beep();
        return;
    }
    updatePlumenerLinksInTextViewToUseTargetTitles(*textView);
}

void PLMMainWindowController::updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView)
{
    if (PLMProjectPort* document = mainDocument())
        PLMItemEditsPort::of(document)->updatePlumenerLinksInTextViewToUseTargetTitles(textView);
    else
        platform::beep();
}

bool PLMMainWindowController::textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const
{
    const PLMProjectPort* document = mainDocument();
    return document && PLMProjectTextMenusPort::of(document)->textViewContainsPlumenerLinksInSelectedRanges(textView);
}

// True tells the caller that the inspector has taken the comment. The modifier keys are read at
// the moment of the call, so it belongs in the handling of the click itself.
bool PLMMainWindowController::goToCommentInInspector(
    platform::TextView& textView, const std::shared_ptr<JXComment>& comment)
{
    // False also when the comment is to open in its popover (the preference, or the keys held with the click).
    if (!comment || !m_inspector
        || !plmcommentplacement::commentsOpenInInspector(m_inspector->canDisplayCommentsForTextView(&textView),
            isInspectorVisible() && m_inspector->inspectorViewMode() == 4, false, QGuiApplication::keyboardModifiers()))
        return false;
    m_inspector->goToComment_expandingIfNecessary(comment, true);
    return true;
}

namespace plmwindowsynopses {

// Given to the alert as its suppression key. Titles and synopses have one each, so the two
// questions are silenced separately.
const QString ClearTitlesWarning = QStringLiteral("PLMClearTitlesWarning");
const QString ClearSynopsesWarning = QStringLiteral("PLMClearSynopsesWarning");

bool isBlank(const QString& text)
{
    // Text made up of white space only counts as blank.
    return text.trimmed().isEmpty();
}

bool isInsideWidget(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// Asks before one item's synopsis is overwritten: true for "Yes".
bool confirmsOverwritingSynopsisOf(const QString& displayTitle)
{
    // "No" is the first button and "Yes" the second, so only the second button's result lets the
    // synopsis be overwritten.
    return JXRunAlertPanel(platform::localized("Overwrite synopsis?"),
               platform::localized("\"%1\" already has a synopsis. Would you like to overwrite it with the selected "
                                   "text? This action cannot be undone.")
                   .arg(displayTitle),
               platform::localized("No"), platform::localized("Yes"), QString(), QString())
        == platform::AlertSecondButtonReturn;
}

// The question before clearing the titles or synopses of the selection, and the undo step's names.
struct ClearingQuestion {
    // The texts are kept as untranslated keys and localized where they are used.
    const char* title;
    const char* message;
    const char* button;
    QString suppressionKey;
    // Chosen for fewer than two items; the plural name is for two or more.
    const char* actionName;
    const char* pluralActionName;
};

// Asks first; then clears every selected item's value as one undo step.
void clearValueOfSelectedItems(const PLMMainWindowController& controller, const ClearingQuestion& question,
    const std::function<void(PLMProjectPort&, const QString&)>& clear)
{
    PLMProjectPort* document = controller.mainDocument();
    if (!document)
        return;
    // Here the first button is the one that clears, the reverse of the order in
    // confirmsOverwritingSynopsisOf().
    if (JXRunAlertPanel(platform::localized(question.title), platform::localized(question.message),
            platform::localized(question.button), platform::localized("Cancel"), QString(), question.suppressionKey)
        != platform::AlertFirstButtonReturn)
        return;
    // Read after the question is answered, so it is the selection at the time of clearing.
    const PLMBinderDocumentList items = controller.currentSelectionIncludingAllEditorDocuments();
    platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager();
    // Closed again right after the loop; a return added in between would leave the group open.
    // Without an undo manager the values are cleared all the same.
    if (undo)
        undo->beginUndoGrouping();
    for (const PLMBinderDocumentPointer& item : items)
        clear(*document, item->uniqueID());
    if (undo) {
        undo->endUndoGrouping();
        undo->setActionName(platform::localized(items.size() < 2 ? question.actionName : question.pluralActionName));
    }
}

} // namespace plmwindowsynopses

bool PLMMainWindowController::autoGenerateSynopsisCanUseSelection() const
{
    using namespace plmwindowsynopses;
    // The focus has to be on a text view itself; a list or a title field gives null here.
    const auto* textView = dynamic_cast<const platform::TextView*>(firstResponder());
    PLMDocumentViewController* editor = currentEditor();
    if (!textView || !editor || !editor->isViewLoaded() || !isInsideWidget(textView, editor->view()))
        return false;
    // The docked pane lies within the editor's view and so passes the test above, but its text
    // belongs to another item and is refused.
    if (textView->selectedRange().length == 0 || editor->dockedQuickRefPaneHasFirstResponder())
        return false;
    const PLMBinderDocumentPointer inspected = m_inspector ? m_inspector->binderDocument() : nullptr;
    // Inspector and editor must show the same item, so that the selected text becomes the synopsis
    // of the item it comes from.
    return inspected && inspected == editor->currentBinderDocument();
}

void PLMMainWindowController::autoGenerateSynopsesOfSelectedDocuments()
{
    using namespace plmwindowsynopses;
    PLMProjectPort* document = mainDocument();
    if (!document)
        return;
    // The inspector's synopsis view takes a synopsis as if typed (keeping its own undo), when it shows here.
    auto* synopsisView
        = m_inspector ? dynamic_cast<platform::TextView*>(m_inspector->synopsisViewIfAvailable()) : nullptr;
    // A synopsis view outside this window is not used; the synopsis then goes through the item
    // edits port like that of an item the inspector does not show.
    if (synopsisView && !(isWindowLoaded() && window()->isAncestorOf(synopsisView)))
        synopsisView = nullptr;
    // Worked out before endEditing() below, which can move the focus on which the answer depends.
    const bool canUseSelection = autoGenerateSynopsisCanUseSelection();
    auto* textView = canUseSelection ? dynamic_cast<platform::TextView*>(firstResponder()) : nullptr;
    // A title being edited is committed; the text keeps its focus.
    if (!dynamic_cast<platform::TextView*>(firstResponder()))
        endEditing();

    const auto putIntoSynopsisView = [synopsisView](const QString& synopsis) {
        // The whole old synopsis is replaced, not added to.
        const Range all(0, synopsisView->textStorage() ? synopsisView->textStorage()->length() : 0);
        // The view is asked first and told afterwards with didChangeText(), as for typing, so a
        // refusal leaves the synopsis as it was.
        if (!synopsisView->shouldChangeTextInRange(all, synopsis))
            return;
        synopsisView->textStorage()->replaceCharacters(
            all, platform::AttributedString(synopsis, PLMPreferencesPanelController::defaultSynopsisAttributes()));
        synopsisView->didChangeText();
    };

    if (textView) {
        // The inspector is not tested again: autoGenerateSynopsisCanUseSelection() was true, which
        // needs an inspector with an item.
        const PLMBinderDocumentPointer inspected = m_inspector->binderDocument();
        QStringList pieces;
        // A selection can have several separate ranges. Each gives one piece, and the pieces are
        // joined with line breaks: two ranges make "first" and "second" on lines of their own.
        for (const Range& range : textView->selectedRanges())
            pieces << PLMItemTextQueriesPort::synopsisFromString_truncate(
                textView->string().mid(range.location, range.length), false);
        QString synopsis = pieces.join(u'\n');
        // A selection of white space yields nothing, so the beginning of the item's main text is
        // tried instead.
        if (isBlank(synopsis)) {
            const std::shared_ptr<JXTextStorage> text
                = PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(inspected);
            synopsis = PLMItemTextQueriesPort::synopsisByTruncatingAttributedString(
                text ? std::optional<platform::AttributedString>(*text) : std::nullopt);
        }
        // Neither source gave any text: the old synopsis is kept rather than replaced by a blank
        // one.
        if (isBlank(synopsis)) {
            platform::beep();
            return;
        }
        // No question is asked on this way, since the view keeps its own undo, and the project's
        // undo history is left alone.
        if (synopsisView) {
            putIntoSynopsisView(synopsis);
            return;
        }
        // This way bypasses the view, so an existing synopsis is replaced only after the user
        // agrees.
        if (PLMItemTextQueriesPort::of(document)->binderDocumentHasSynopsis(inspected)
            && !confirmsOverwritingSynopsisOf(inspected->displayTitleForMainDocument(document)))
            return;
        PLMItemEditsPort::of(document)->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(
            inspected->uniqueID(), synopsis);
        // Fits the question's warning that the action cannot be undone.
        m_itemCommands->clearProjectUndoHistory();
        return;
    }

    // Read after endEditing(), once a title being edited has been committed.
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    // The project is saved before the texts and synopses of the items are read.
    PLMProjectSavingPort::of(document)->saveDocument(nullptr);
    // A single item that the inspector shows goes through its view, as above, and needs no
    // question.
    if (synopsisView && items.size() == 1 && m_inspector->binderDocument() == items.first()) {
        putIntoSynopsisView(PLMItemTextQueriesPort::of(document)->synopsisFromTextOfBinderDocument(items.first()));
        return;
    }
    bool overwrite = false;
    const auto withSynopsis
        = std::find_if(items.cbegin(), items.cend(), [document](const PLMBinderDocumentPointer& item) {
              return PLMItemTextQueriesPort::of(document)->binderDocumentHasSynopsis(item);
          });
    // Without an existing synopsis no question is asked. The overwrite flag then stays false,
    // which changes nothing because there is nothing to skip.
    if (withSynopsis != items.cend()) {
        if (items.size() == 1) {
            if (!confirmsOverwritingSynopsisOf(items.first()->displayTitleForMainDocument(document)))
                return;
            overwrite = true;
        } else {
            // "No" goes on and fills only the items without a synopsis, "Cancel" stops, "Yes"
            // overwrites. They are the first, second and third button, in that order.
            const qint64 answer = JXRunAlertPanel(platform::localized("Overwrite existing synopses?"),
                platform::localized("Some of the selected documents already have synopses associated with them. Would "
                                    "you like to overwrite them with new synopses generated from the first few lines "
                                    "of text content? (Choose \"No\" to generate synopses for only those documents "
                                    "that have no synopsis currently associated with them.) This action cannot be "
                                    "undone."),
                platform::localized("No"), platform::localized("Cancel"), platform::localized("Yes"), QString());
            if (answer == platform::AlertSecondButtonReturn)
                return;
            overwrite = answer == platform::AlertThirdButtonReturn;
        }
    }
    for (const PLMBinderDocumentPointer& item : items) {
        if (!overwrite && PLMItemTextQueriesPort::of(document)->binderDocumentHasSynopsis(item))
            continue;
        const QString synopsis = PLMItemTextQueriesPort::of(document)->synopsisFromTextOfBinderDocument(item);
        // An item from whose text nothing can be made keeps the synopsis it has, even after "Yes".
        if (!synopsis.isEmpty())
            PLMItemEditsPort::of(document)->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(
                item->uniqueID(), synopsis);
    }
    // Once for the whole run, after the last item.
    m_itemCommands->clearProjectUndoHistory();
}

bool PLMMainWindowController::canSendSynopsesToMainText() const
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return false;
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    // True for an empty selection too. That affects only the menu title, since the command's
    // validator needs an item with a synopsis.
    return std::none_of(items.cbegin(), items.cend(), [document](const PLMBinderDocumentPointer& item) {
        return PLMItemTextQueriesPort::of(document)->binderDocumentHasText(item);
    });
}

void PLMMainWindowController::appendSynopsesToMainText()
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return;
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    PLMProjectSavingPort::of(document)->saveDocument(nullptr);
    // Collects the items whose text was empty before; they are announced together at the end.
    PLMBinderDocumentList filled;
    for (const PLMBinderDocumentPointer& item : items) {
        const QString synopsis = PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(item);
        // The storage is not fetched for an item without a synopsis.
        const std::shared_ptr<JXTextStorage> text = synopsis.isEmpty()
            ? nullptr
            : PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(item);
        if (!text)
            continue;
        text->beginEditing();
        if (text->length() > 0) {
            // Inserted at the very end, after an empty line, in the style of the last character.
            // For a text of length 3 that is location 3 with the attributes at index 2, which
            // exists because the length is above zero.
            text->replaceCharacters(Range(text->length(), 0),
                platform::AttributedString(
                    QStringLiteral("\n\n") + synopsis, text->attributesAtIndex(text->length() - 1)));
        } else {
            // An empty text has no character to take the style from, so the item's typing
            // attributes are used.
            text->replaceCharacters(Range(0, 0),
                platform::AttributedString(
                    synopsis, PLMItemTextQueriesPort::of(document)->typingAttributesForBinderDocument(item)));
            filled.append(item);
        }
        text->endEditing();
        // The storage is changed directly and no undo step is registered for it here, so the
        // history of this item's text is emptied.
        if (platform::UndoManager* undo = PLMItemEditsPort::of(document)->undoManagerForBinderDocument(item))
            undo->removeAllActions();
        PLMItemChangesPort::of(document)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item, 2, false);
    }
    // One notification for the whole run, listing the items that went from empty to having text.
    // Items that already had text are not in it.
    if (!filled.isEmpty())
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification,
            PLMProjectNotificationsPort::of(document)->notificationObject(),
            {{PLMChangedBinderDocumentsKey, QVariant::fromValue(filled)}});
}

void PLMMainWindowController::clearDocumentTitles()
{
    using namespace plmwindowsynopses;
    // The values fill ClearingQuestion in the order of its fields, so a change of that order has
    // to be made here and in clearDocumentSynopses() too.
    clearValueOfSelectedItems(*this,
        {"Clear document titles?",
            "Are you sure you want to clear the titles of the selected documents? You may not be able to undo this "
            "action.",
            "Clear Titles", ClearTitlesWarning, "Clear Title", "Clear Titles"},
        [](PLMProjectPort& document, const QString& uuid) {
            // Clearing means setting an empty title through the same port call that renames an
            // item, addressed by its identifier.
            PLMItemEditsPort::of(document).setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, QString());
        });
}

void PLMMainWindowController::clearDocumentSynopses()
{
    using namespace plmwindowsynopses;
    clearValueOfSelectedItems(*this,
        {"Clear document synopses?",
            "Are you sure you want to clear the synopses of the selected documents? You may not be able to undo this "
            "action.",
            "Clear Synopses", ClearSynopsesWarning, "Clear Synopsis", "Clear Synopses"},
        [](PLMProjectPort& document, const QString& uuid) {
            PLMItemEditsPort::of(document).setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(uuid, QString());
        });
}
