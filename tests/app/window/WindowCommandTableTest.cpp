// Every command the project window registers, row by row: exactly one registry among the window's own
// responders holds it (the window controller's), and the menu's validation gives the state the window gave
// before its commands were registered, in two windows: one with the binder focused and a scene selected (shown in
// the main editor and the inspector), one split side by side with the main editor's text focused and both editors
// able to go back.

#include "WindowTestSupport.h"

#include "app/ports/PLMProjectObjectsPort.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Responder.h"

#include <algorithm>

namespace {

using platform::ControlState;
// Short local names keep each row of the table on one line; the check mark test at the end uses
// them as well.
constexpr ControlState On = ControlState::On;
constexpr ControlState Off = ControlState::Off;

// What one validation is expected to leave behind. The first member is compared with the value
// validate returns, the other two with what it wrote into the menu item. For navigateToNextView
// with the binder focused that is true, Off and "Next View: Editor".
struct Answer {
    // Compared twice in checkRows: with the answer found through the responder chain and with the
    // answer of the controller's own registry.
    bool enabled;
    // The check mark of the item. It matters most where several tags share a command and the mark
    // shows which of them is current.
    ControlState state;
    // Points at a string literal in the table, so nothing owns or frees it; checkRows decodes it
    // as UTF-8 before comparing, and the match is exact, down to the dots in "Replace Media
    // File...".
    const char* title;
};

// One command with one tag, and the answers expected in the two situations. A command has several
// rows when its answer depends on the tag: changeDocumentSplit expects On, Off, Off for 2002,
// 2003, 2004 before the split, and Off, Off, On after it. The rows are filled by position, so the
// order of the members is part of the table's format.
struct Row {
    // Also the key for the registry lookups, so the text has to match the registered name letter
    // for letter.
    platform::CommandId command;
    // Copied into the menu item before validation, as the sender's tag would be. Negative tags
    // occur too, such as -2 for changeLabel and -1 for changeSectionType.
    qint64 tag;
    // Expected in the first situation, before the split. This member and the next have the same
    // type, so swapping them would still compile and would exchange the two sets of expectations
    // without a word.
    Answer binderFocused;
    // Expected in the second situation. Commands that act on the selection, such as group and
    // deleteSelectedItems, are enabled in the column before and disabled here, while groupInBinder
    // and deleteSelectedItemsInBinder stay enabled in both. For createPlumenerLink it is the other
    // way round: it needs this situation to be enabled.
    Answer splitWithText;
};

// clang-format off
const Row rows[] {
    {platform::CommandId {u"changeLabel"}, -2, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeLabel"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeLabel"}, 1, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeStatus"}, -2, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeStatus"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeSectionType"}, -1, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeSectionType"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeCustomListMetaData"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"selectNextKeyView"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"selectPreviousKeyView"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addBinderOrSearchSelectionToBookmarks"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addNewDefaultItem"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addNewGroupItem"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addNewGroupItemInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addNewItemFromExternalTemplate"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"addNewItemFromExternalTemplateInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addNewItemFromTemplate"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"addNewItemFromTemplateInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addNewTextItem"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addNewTextItemInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addSelectionToBookmarks"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addToCollection"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"addToNewCollection"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"appendClipboardToDocument"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"appendClipboardToNotes"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"appendSynopsesToMainText"}, 0, {false, Off, "Append Synopsis to Main Text"}, {false, Off, "Append Synopsis to Main Text"}},
    {platform::CommandId {u"autoGenerateSynopsesOfSelectedDocuments"}, 0, {true, Off, "Set Synopsis from Main Text"}, {true, Off, "Set Synopsis from Main Text"}},
    {platform::CommandId {u"changeBinderSelectionMode"}, 0, {true, On, ""}, {true, On, ""}},
    {platform::CommandId {u"changeBinderSelectionMode"}, 1, {false, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeBinderSelectionMode"}, 3, {false, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeBinderSelectionMode"}, 5, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeCollectionColor"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"changeCopyholderPosition"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"changeCopyholderPosition"}, 1, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"changeDefaultChildTemplateForGroup"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"changeDocumentSplit"}, 2002, {true, On, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeDocumentSplit"}, 2003, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeDocumentSplit"}, 2004, {true, Off, ""}, {true, On, ""}},
    {platform::CommandId {u"changeInspectorViewMode"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeInspectorViewMode"}, 3, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"changeMediaOrAliasSourceLocation"}, 0, {false, Off, "Replace Media File..."}, {false, Off, "Replace Media File..."}},
    {platform::CommandId {u"changeTextMode"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"clearDocumentSynopses"}, 0, {true, Off, "Clear Synopsis"}, {true, Off, "Clear Synopsis"}},
    {platform::CommandId {u"clearDocumentTitles"}, 0, {true, Off, "Clear Title"}, {true, Off, "Clear Title"}},
    {platform::CommandId {u"clearNavigationHistory"}, 0, {false, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"closeCurrentCollection"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"closeDockedQuickReferencePane"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"closePlumenerProject"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"closePlumenerProjectAndClearUISettings"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"closeSupportingDocumentView"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"collapseAll"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"collapseToCurrentLevel"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"compile"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"convertBetweenGroupAndText"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"convertBetweenGroupAndText"}, 3007, {true, Off, "to Folder"}, {true, Off, "to Folder"}},
    {platform::CommandId {u"convertBetweenGroupAndTextInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"convertFormatOfSelectedDocuments"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"convertSearchCollectionToStandardCollection"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"copy"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"copyAsPlumenerLinksToC"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"copyAsStructuredPlumenerLinksList"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"copyBinderDocumentsTo"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"copyBinderDocumentsToBinderAction"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"copyBinderDocumentsToProject"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"copyBinderDocumentsToProjectBinderAction"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"copyDocumentLink"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"copyDocumentLinkFromBinder"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"copyDocumentsWithUniqueMainTextToNewFolder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"copyTextOfSelectedDocuments"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"copyTitledDocumentsAsPlumenerLinksToC"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"copyTitledDocumentsAsStructuredPlumenerLinksList"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"createClippingFromClipboard"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"createPlumenerLink"}, 0, {false, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"delete"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"deleteCurrentCollection"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"deleteSelectedItems"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"deleteSelectedItemsInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"duplicateSelectedItems"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"duplicateSelectedItemsInBinder"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"educateQuotesInSelectedRanges"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"emptyTrash"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"expandAll"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"goToBinderDocument"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"goToBinderDocumentInCurrentPath"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"goToCollection"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"goToNextBinderDocument"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"goToPreviousBinderDocument"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"goToRandomBinderDocument"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"goToSelectedDocuments"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"group"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"groupInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"hiddenRevealInFinderAction"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"importWebFilesInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"insertNewCollection"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"loadBuiltInLayout"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"loadExportableDescendantsOfGroup"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"loadSelectedLayout"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"moveBinderDocumentsDown"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"moveBinderDocumentsFromSegmentedControl"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"moveBinderDocumentsLeft"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"moveBinderDocumentsRight"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"moveBinderDocumentsTo"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"moveBinderDocumentsToBinderAction"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"moveBinderDocumentsUp"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"moveSelectedItemsDown"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"moveSelectedItemsLeft"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"moveSelectedItemsRight"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"moveSelectedItemsUp"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"navigateBack"}, 0, {false, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"navigateForward"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"navigateOtherDocumentBack"}, 0, {false, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"navigateOtherDocumentForward"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"navigateToNextView"}, 0, {true, Off, "Next View: Editor"}, {true, Off, "Next View: Right Editor"}},
    {platform::CommandId {u"navigateToView"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"navigateToView"}, 2, {false, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"navigateToView"}, 3, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"navigateToView"}, 4, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"nextCollection"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"nextContainer"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"nextSnapshotChange"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"openAsQuickReference"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"openAsQuickReferenceInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"openInCopyholder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"openInCopyholderInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"openInEditor"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"openInExternalEditor"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"openInOtherEditor"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"openInQuickLook"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"openInUnaffectedEditor"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"openURLInBrowser"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"orderFrontManageLayoutsPanel"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"orderFrontSynopsisFinder"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"otherEditorGoToNextPage"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"otherEditorGoToPreviousPage"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"performZoom"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"playOrPauseMedia"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"previousCollection"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"previousContainer"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"previousSnapshotChange"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"removeBinderOrSearchSelectionFromBookmarks"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"removeSelectedDocumentsFromCollection"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"removeSelectionFromBookmarks"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"renameSelectedItem"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"revealDraftFolder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"revealInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"revealSearchOrCollectionSelectionInBinder"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"runToolbarCustomizationPalette"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"scrollOtherEditorPageDown"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"scrollOtherEditorPageUp"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"searchUsingToolbarNavigationView"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"selectCurrent"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"selectExportableSubdocuments"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"selectSubgroups"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"showCollection"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"showCollectionOrHoistedContents"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"showCurrentDocumentsInContext"}, 0, {false, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"showDescendantsOnCorkboard"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"showProjectSearch"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"shuffleChildren"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"shuffleCurrentCollection"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"simpleDuplicateSelectedItems"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"sortChildrenAscending"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"sortChildrenDescending"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"sortCollectionByBinderOrder"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"sortCurrentCollectionAscending"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"sortCurrentCollectionDescending"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"sortCurrentCollectionIntoBinderOrder"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"sortSelectedItems"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"stepMediaBackward"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"stepMediaForward"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"stopModalCopy"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"straightenQuotesInSelectedRanges"}, 0, {true, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"switchDocumentsInSplit"}, 0, {false, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"toggleBacktrack"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"toggleBinder"}, 0, {true, Off, "Hide Binder"}, {true, Off, "Hide Binder"}},
    {platform::CommandId {u"toggleBinderSelectionModeLoadsNonGroupsInOtherEditor"}, 0, {false, Off, "Open Non-Group Items in Other"}, {false, Off, "Open Non-Group Items in Other"}},
    {platform::CommandId {u"toggleCollections"}, 0, {true, Off, "Show Collections"}, {true, Off, "Show Collections"}},
    {platform::CommandId {u"toggleFullScreen"}, 0, {true, Off, "Enter Full Screen"}, {true, Off, "Enter Full Screen"}},
    {platform::CommandId {u"toggleHoistBinder"}, 0, {false, Off, "Hoist Binder"}, {false, Off, "Hoist Binder"}},
    {platform::CommandId {u"toggleInspector"}, 0, {true, Off, "Hide Inspector"}, {true, Off, "Hide Inspector"}},
    {platform::CommandId {u"toggleProjectSearch"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"toggleSelectedDocumentsAsBinderSeparators"}, 0, {true, Off, "Show as Binder Separator"}, {false, Off, "Show as Binder Separator"}},
    {platform::CommandId {u"toggleToolbarShown"}, 0, {true, Off, "Hide Toolbar"}, {true, Off, "Hide Toolbar"}},
    {platform::CommandId {u"ungroup"}, 0, {false, Off, ""}, {false, Off, ""}},
    {platform::CommandId {u"ungroupInBinder"}, 0, {true, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"updatePlumenerLinksToUseTargetTitles"}, 0, {false, Off, ""}, {true, Off, ""}},
    {platform::CommandId {u"zoomToFitScreen"}, 0, {true, Off, ""}, {true, Off, ""}},
};
// clang-format on

} // namespace

// Adds three helpers to the project window fixture: one settles the keyboard focus, one counts who
// registers a command, and one runs the whole table against the window's present state. checkRows
// changes nothing on purpose, so a test has to bring the window into the right state before
// calling it.
class WindowCommandTableTest : public ProjectWindowTest {
protected:
    // The widget takes the focus once the window's own deferred focus changes have run.
    void focus(QWidget* widget)
    {
        // A fatal assertion in a helper returns from the helper only. If the focus never settles,
        // the test is marked as failed, but its body goes on to the next step.
        ASSERT_TRUE(waitUntil([&] {
            // Asked again on every pass, because a focus change still waiting in the event queue
            // can take the focus away after an earlier request.
            widget->setFocus(Qt::OtherFocusReason);
            // Runs the waiting events between the request and the check. Without this the check
            // could succeed at once and the focus still move away afterwards, while the rows are
            // being compared.
            QApplication::processEvents();
            // The window's own record of its focus child is compared, not the application's focus
            // widget, so the check does not depend on the test window being the active one on the
            // desktop.
            return controller->window()->focusWidget() == widget;
        }));
    }

    // The registries of the window's own responders (the window and what is attached to it, up to the project)
    // that hold the command; the focused views' own commands are theirs.
    int registrationsInWindow(const platform::CommandId& command) const
    {
        // A count and not a yes or no, so that a command registered twice shows up as 2 and one
        // that nobody registers as 0; checkRows accepts only 1.
        int count = 0;
        // The walk starts at the window and not at the focused widget, which keeps the result the
        // same whichever view has the focus.
        for (const platform::Responder* responder : platform::ResponderChain::chainFrom(controller->window())) {
            // Ends the walk instead of skipping one responder, so neither the project nor whatever
            // follows it in the chain is counted. A command that the project answers as well still
            // gives 1 here.
            if (responder == controller->document())
                break;
            // Looks into this responder's own registry, so each responder adds at most one.
            count += responder->commands().contains(command) ? 1 : 0;
        }
        return count;
    }

    // The column is chosen with a pointer to member, so both situations run through the same
    // checks. The context is only text for the failure messages.
    void checkRows(Answer Row::*expected, const char* context)
    {
        // The checks inside the loop are all non-fatal: a wrong row does not hide the ones after
        // it, and a single run reports every row that differs.
        for (const Row& row : rows) {
            const platform::CommandId& command = row.command;
            // All rows fail on the same source lines, so the trace has to name the row, for
            // example "changeDocumentSplit (tag 2004) with the binder focused". It lasts until the
            // end of this pass of the loop.
            SCOPED_TRACE(QStringLiteral("%1 (tag %2) with %3")
                             .arg(command.name())
                             .arg(row.tag)
                             .arg(QLatin1String(context))
                             .toStdString());
            // This check names the holder and the next one rules out a second. Neither is enough
            // alone: a count of 1 does not say whose registry it was, and finding the command here
            // does not say that nobody else has it.
            EXPECT_TRUE(controller->commands().contains(command));
            EXPECT_EQ(registrationsInWindow(command), 1);
            // A new item for every row, since validation writes into it. With a shared item the On
            // of changeBinderSelectionMode with tag 0 could still be there when tag 1, which
            // expects Off, is checked.
            platform::MenuItemState item;
            // Has to be set before validating, as the answer may depend on it: with the binder
            // focused, navigateToView is enabled for tag 3 and disabled for tag 2.
            item.tag = row.tag;
            // Picks the column for this run, by reference into the constant table.
            const Answer& answer = row.*expected;
            // Comes before the two comparisons below, because this call is what fills in the state
            // and the title they read.
            EXPECT_EQ(platform::ResponderChain::validate(command, controller, item), answer.enabled);
            EXPECT_EQ(item.state, answer.state);
            EXPECT_EQ(item.title, QString::fromUtf8(answer.title));
            // The registry's own answer is the menu's.
            platform::MenuItemState registered;
            // A second item with the same tag, so that the registry is asked from the same
            // starting point and not with what the first validation left in the item.
            registered.tag = row.tag;
            // Compared as an optional, so a registry that gives no answer does not pass for one
            // that says disabled: an empty optional differs from one holding false. Only the
            // enabled answer is compared here; the state and the title were checked above.
            EXPECT_EQ(controller->commands().validate(command, registered), std::optional<bool>(answer.enabled));
        }
    }
};

// One window passes through both situations in turn: the first column is checked with a single
// editor, then the same window is split and the second column is checked. The order cannot be
// turned round, because the split and the navigation change the answers of the first column.
TEST_F(WindowCommandTableTest, EachCommandHasOneHandlerAndItsStateInTheWindow)
{
    openWindow();
    // Before the selection is made, because the binder selects its first row when it takes the
    // keyboard. Done the other way round, that could replace the scene chosen on the next line.
    focus(&binder());
    selectInBinder({QStringLiteral("s1")});
    // The binder hands its selection to the main editor a moment later, and the inspector follows the editor: the
    // rows are those of both showing the scene (on a busy machine the load would otherwise land among the steps
    // below).
    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    ASSERT_TRUE(waitUntil([&] {
        // The whole list is compared, so the editor has to show the scene and nothing else. The
        // inspector is tested separately because it follows later; waiting for the editor alone
        // could start the rows with the inspector still on another document.
        return pane.binderDocumentUUIDs() == QStringList {uuids.value(QStringLiteral("s1"))}
        && controller->inspector()->binderDocument() == item(QStringLiteral("s1"));
    }));
    checkRows(&Row::binderFocused, "the binder focused");

    // Split side by side; each editor has been somewhere before, the main editor's text has the focus. What the
    // main editor showed as the window opened (the binder's first row, selected as the binder took the keyboard)
    // is left out of its history: it has been at the scene only.
    controller->mainDocumentViewController()->clearNavigationHistory();
    // The same number as the tag of the changeDocumentSplit row that expects On in the second
    // column, so the table also confirms that this split is the one in effect.
    controller->changeDocumentSplit(2004);
    // Lets the events raised by the split run before the second editor is fetched and given
    // documents.
    QApplication::processEvents();
    // Fetched after the split, when there is a second editor to work with. The pointer is used
    // again at the end of the test, so the split has to stay as it is until then.
    PLMDocumentViewController* other = controller->supportingDocumentViewController();
    // Two documents one after the other give this editor a history: s3 is showing and s2 lies
    // behind it. That is why navigateOtherDocumentBack is expected enabled and
    // navigateOtherDocumentForward disabled.
    other->setBinderDocuments({item(QStringLiteral("s2"))});
    other->setBinderDocuments({item(QStringLiteral("s3"))});
    // Puts s1 behind the main editor in the same way, which the enabled navigateBack and
    // clearNavigationHistory rows of the second column rely on.
    pane.setBinderDocuments({item(QStringLiteral("s4"))});
    pane.setEditorViewMode(0);
    // The text view may not be there yet, so the pointer is tested before it is used. Waiting
    // until it is visible matters too, since a hidden widget cannot take the keyboard focus.
    ASSERT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
    // The last step before the rows: the second column describes the window with the focus in the
    // main editor's text, and a focus left in the binder would bring back answers of the first
    // column.
    focus(pane.firstTextView());
    // The same rows as before against the other column. The title of navigateToNextView, for one,
    // has gone from "Next View: Editor" to "Next View: Right Editor".
    checkRows(&Row::splitWithText, "the editors split and the text focused");

    // Back in the other editor goes there.
    ASSERT_TRUE(platform::ResponderChain::sendAction(platform::CommandId {u"navigateOtherDocumentBack"}, controller));
    // From s3 back to s2. There is no wait in between, so the navigation has to be complete when
    // sendAction returns.
    EXPECT_EQ(other->binderDocumentUUIDs(), QStringList {uuids.value(QStringLiteral("s2"))});
    // Shows that the command reached the right editor: the main one has s1 behind it, so going
    // back there would have replaced s4.
    EXPECT_EQ(pane.binderDocumentUUIDs(), QStringList {uuids.value(QStringLiteral("s4"))});
}

// The quick reference panels' commands belong to the project: its window part registers them, and the project
// runs them.
TEST_F(WindowCommandTableTest, TheQuickReferencePanelsCommandsAreTheProjectsWindowPart)
{
    openWindow();
    // The same object at which registrationsInWindow ends its walk, which is why these commands
    // are left out of the table and tested here.
    platform::Responder* project = controller->document();
    for (const platform::CommandId& command : {platform::CommandId {u"openBinderDocumentAsQuickReference"},
             platform::CommandId {u"reopenExternalBookmarkAsQuickReference"},
             platform::CommandId {u"closeAllQuickReferencePanels"},
             platform::CommandId {u"toggleFloatQuickReferencePanels"}}) {
        SCOPED_TRACE(command.name().toStdString());
        // If the controller registered one of these as well, the command would have two handlers,
        // and the window's could answer before the project's.
        EXPECT_FALSE(controller->commands().contains(command));
        // Asks whether the project answers the command and not whether its own registry contains
        // it, because the registration is made by a part of the project.
        EXPECT_TRUE(project->answersCommand(command));
    }
    const platform::CommandId floats {u"toggleFloatQuickReferencePanels"};
    // Validates afresh on each call, with a new item, so it gives the mark as a menu opened at
    // that moment would show it. The check inside is non-fatal because a fatal one returns without
    // a value, which a lambda returning the state does not allow.
    const auto checkMark = [&] {
        platform::MenuItemState item;
        EXPECT_TRUE(platform::ResponderChain::validate(floats, project, item));
        return item.state;
    };
    // Held by reference, so the reads further down see what the command changed in the project's
    // own list.
    PLMQuickReferencePanelList& panels = PLMProjectObjectsPort::of(*document).quickReferencePanelList();
    // Read and not assumed, so the test holds from either starting value. Starting from false, the
    // mark goes from Off to On and the setting becomes true; starting from true, both go the other
    // way.
    const bool floated = panels.shouldFloatQuickReferencePanels();
    EXPECT_EQ(checkMark(), floated ? On : Off);
    ASSERT_TRUE(platform::ResponderChain::sendAction(floats, project));
    // The setting is checked as well as the mark: a mark that changed alone would not show that
    // the command did its work.
    EXPECT_EQ(panels.shouldFloatQuickReferencePanels(), !floated);
    EXPECT_EQ(checkMark(), floated ? Off : On);
    // Toggles a second time to put the setting back as it was found, so the test leaves no changed
    // preference behind.
    ASSERT_TRUE(platform::ResponderChain::sendAction(floats, project));
}
