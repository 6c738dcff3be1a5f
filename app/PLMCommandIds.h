/*
 * Gives each menu, toolbar and shortcut command one shared constant, so that the code sending a
 * command and the room answering it use the same text. Nothing is performed or registered here: a
 * sender names an id, the room that does the work has registered itself under that id, and the
 * text joins the two. Apart from closeFullScreen, whose text is "close:", the text repeats the
 * constant's name letter for letter. Being inline, the constants are single objects shared by all
 * sources that include the header. The compiler rejects a second constant of the same name, but
 * not a second one carrying the same text.
 */
#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the commands the menus, toolbars and shortcuts send, each defined once; the room that does
// a command's work registers it under its id (platform::CommandRegistry). Grouped by the room that answers
// them.
namespace plmcommand {

// The commands of the sheet that imports compile presets of the previous edition.
inline const platform::CommandId importSelected {u"importSelected"};
// An id holds its text and no context, so these short names say nothing of compile presets. Do not
// reuse them for another room's import or delete; the item lists have longer ids, such as
// deleteSelectedItems.
inline const platform::CommandId importOther {u"importOther"};
// Not a short form of deleteSelectedItems or deleteSelectedItemsInBinder. All three texts differ,
// so a handler registered under one does not answer the others.
inline const platform::CommandId deleteSelected {u"deleteSelected"};

// The compile window's format-list commands (its Add and Manage menus).
inline const platform::CommandId createNewFormat {u"createNewFormat"};
// Has an id apart from editFormat, so a menu item for copying first and one for editing in place
// can be enabled and answered separately.
inline const platform::CommandId duplicateAndEditFormat {u"duplicateAndEditFormat"};
inline const platform::CommandId editFormat {u"editFormat"};
inline const platform::CommandId deleteFormat {u"deleteFormat"};
inline const platform::CommandId importFormats {u"importFormats"};
// Singular, where importFormats above is plural. The texts differ in more than the word Legacy, so
// one cannot be built from the other by inserting it.
inline const platform::CommandId importLegacyFormat {u"importLegacyFormat"};
inline const platform::CommandId exportFormat {u"exportFormat"};
// The IDs in this name are those of compile formats, not the command ids this header defines.
inline const platform::CommandId fixDuplicateFormatIDs {u"fixDuplicateFormatIDs"};

// The commands the composition window answers itself: those of its strip's buttons, and the menus' commands it
// performs for the text it shows. The zoom and next-view commands are with the controls' below.
// The strip's buttons.
inline const platform::CommandId navigateBack {u"navigateBack"};
// Its partner is navigateBack. The project window has a second pair, navigateOtherDocumentBack and
// navigateOtherDocumentForward, so a button must send the pair meant for the view it should move.
inline const platform::CommandId navigateForward {u"navigateForward"};
inline const platform::CommandId goToPreviousBinderDocument {u"goToPreviousBinderDocument"};
inline const platform::CommandId goToNextBinderDocument {u"goToNextBinderDocument"};
inline const platform::CommandId showCurrentDocumentsInContext {u"showCurrentDocumentsInContext"};
inline const platform::CommandId goToSelectedDocuments {u"goToSelectedDocuments"};
inline const platform::CommandId toggleTypewriterScrolling {u"toggleTypewriterScrolling"};
// The strip's close button (the id keeps the colon its sender gives it).
inline const platform::CommandId closeFullScreen {u"close:"};
// From here on the text and the constant's name agree again. For the close button above, a search
// for the text "closeFullScreen" finds no id, because its sender uses "close:", and without the
// colon it would be a different id.
inline const platform::CommandId fadeWindowIn {u"fadeWindowIn"};
inline const platform::CommandId fadeWindowOut {u"fadeWindowOut"};
// The menus' commands.
inline const platform::CommandId toggleFullScreenCompositionMode {u"toggleFullScreenCompositionMode"};
// The id carries no value. Where a change command offers several choices, the choice has to reach
// the handler by some other way than the id, as the zoom items do with their tag.
inline const platform::CommandId changeTextMode {u"changeTextMode"};
inline const platform::CommandId toggleLineNumbers {u"toggleLineNumbers"};
// The text begins with the whole of toggleLineNumbers. Ids must therefore be compared in full: a
// test on the beginning alone would take this command for the plain one.
inline const platform::CommandId toggleLineNumbersInFives {u"toggleLineNumbersInFives"};
inline const platform::CommandId toggleWrapToPage {u"toggleWrapToPage"};
inline const platform::CommandId toggleTwoUp {u"toggleTwoUp"};
inline const platform::CommandId scrollToNextPage {u"scrollToNextPage"};
inline const platform::CommandId scrollToPreviousPage {u"scrollToPreviousPage"};
// The plain form of a family. addNewTextItemFromMenu is the editor pane's form that places the
// item where the context menu opened, and addNewTextItemInBinder is answered by the project
// window.
inline const platform::CommandId addNewTextItem {u"addNewTextItem"};
// There is an InBinder form of this id but no FromMenu form, unlike the text and group items,
// which have both.
inline const platform::CommandId addNewDefaultItem {u"addNewDefaultItem"};
inline const platform::CommandId addNewGroupItem {u"addNewGroupItem"};
inline const platform::CommandId sortSelectedItems {u"sortSelectedItems"};
inline const platform::CommandId toggleInspector {u"toggleInspector"};
inline const platform::CommandId changeInspectorViewMode {u"changeInspectorViewMode"};
// Three ids start with goTo and name a binder document as target: this one,
// goToAndRevealBinderDocument and goToBinderDocumentInCurrentPath. The last two belong to the
// project window's group, so check which owner a menu item should reach before changing its id.
inline const platform::CommandId goToBinderDocument {u"goToBinderDocument"};
inline const platform::CommandId toggleHighlightTextSelection {u"toggleHighlightTextSelection"};
// The editor pane has two further ids with a similar purpose, revealInBinderFromContextualMenu and
// revealSelectionInBinder. Registering this one leaves those two unanswered.
inline const platform::CommandId revealInBinder {u"revealInBinder"};
inline const platform::CommandId addToCollection {u"addToCollection"};
// The plain form. openAsQuickReferenceFromContextualMenu acts on the bookmark rows a menu was
// opened on, and openAsQuickReferenceInBinder is the project window's.
inline const platform::CommandId openAsQuickReference {u"openAsQuickReference"};
inline const platform::CommandId createPlumenerLink {u"createPlumenerLink"};
inline const platform::CommandId updatePlumenerLinksToUseTargetTitles {u"updatePlumenerLinksToUseTargetTitles"};
// The project's script commands, which the composition window lets through only while its text allows them.
inline const platform::CommandId showScriptElementsPopupMenu {u"showScriptElementsPopupMenu"};
// One id covers all script elements, so which element was picked must come with the sender. Adding
// an element to a script format needs no new id here.
inline const platform::CommandId changeCurrentScriptElement {u"changeCurrentScriptElement"};
inline const platform::CommandId convertFormatOfSelectedDocuments {u"convertFormatOfSelectedDocuments"};
inline const platform::CommandId recapitalizeScript {u"recapitalizeScript"};

// The view commands that the panes, the composition window, the scratchpad and the project window each
// answer for their own views: text zoom (the zoom menu's items carry the percentage as their tag) and moving
// the focus to the next view.
inline const platform::CommandId zoomIn {u"zoomIn"};
inline const platform::CommandId zoomOut {u"zoomOut"};
// Serves the whole zoom menu. An item tagged 150 and one tagged 200 both send this id, and the tag
// alone tells the handler which percentage to use, so an item without a proper tag gives it
// nothing to go by.
inline const platform::CommandId scaleTextView {u"scaleTextView"};
// Since several windows answer this id for their own views, the registration that is reached
// decides which focus moves. Giving one window a private id would cut it off from the shared
// shortcut.
inline const platform::CommandId navigateToNextView {u"navigateToNextView"};

// The ids of the commands the project document answers (the action names its menu items, toolbar items and
// shortcuts send), each defined once. The room that does a command's work registers it into the document's
// commands under this id. The platform document's own ("saveDocument", "saveDocumentAs", "saveDocumentTo",
// "revertDocumentToSaved") keep their platform names.

// The project's commands on the focused text, revision mode, quick reference panels and its windows
// (PLMProjectCommands).
inline const platform::CommandId insertCurrentDate {u"insertCurrentDate"};
// The insert commands work on the focused text, so what they change depends on where the focus is
// when the command arrives and not on the binder's selection.
inline const platform::CommandId insertAutoNumber {u"insertAutoNumber"};
inline const platform::CommandId insertDraftWordCount {u"insertDraftWordCount"};
inline const platform::CommandId insertDraftCharacterCount {u"insertDraftCharacterCount"};
inline const platform::CommandId insertEndnoteMarker {u"insertEndnoteMarker"};
inline const platform::CommandId insertMediaFileTimeStamp {u"insertMediaFileTimeStamp"};
inline const platform::CommandId addSelectedTextToAutoCompleteList {u"addSelectedTextToAutoCompleteList"};
inline const platform::CommandId setRevisionMode {u"setRevisionMode"};
// Kept apart from setRevisionMode although the names are close. A menu item must send the one its
// handler is registered under, since neither stands in for the other.
inline const platform::CommandId changeRevisionMode {u"changeRevisionMode"};
inline const platform::CommandId openBinderDocumentAsQuickReference {u"openBinderDocumentAsQuickReference"};
inline const platform::CommandId reopenExternalBookmarkAsQuickReference {u"reopenExternalBookmarkAsQuickReference"};
inline const platform::CommandId closeAllQuickReferencePanels {u"closeAllQuickReferencePanels"};
inline const platform::CommandId toggleFloatQuickReferencePanels {u"toggleFloatQuickReferencePanels"};
// orderFront is AppKit's term for bringing a window forward. In these ids it marks commands named
// for the sheet or panel they bring up, and the work itself may have an id of its own.
inline const platform::CommandId orderFrontSaveAsTemplateSheet {u"orderFrontSaveAsTemplateSheet"};
inline const platform::CommandId copyWithoutAnnotationsOrFootnotes {u"copyWithoutAnnotationsOrFootnotes"};
// A command of the project as a whole. For bookmark rows the inspector has
// revealInFinderFromContextualMenu, and the project window has hiddenRevealInFinderAction.
inline const platform::CommandId showProjectInFinder {u"showProjectInFinder"};
inline const platform::CommandId orderFrontProjectStatisticsSheet {u"orderFrontProjectStatisticsSheet"};
inline const platform::CommandId orderFrontWritingHistorySheet {u"orderFrontWritingHistorySheet"};
// The targets panel has a second id, toggleProjectTargets, registered by another room
// (PLMTextDisplayToggles). A change to how the panel is shown has to take in both ways of reaching
// it.
inline const platform::CommandId orderFrontProjectTargetsPanel {u"orderFrontProjectTargetsPanel"};
inline const platform::CommandId orderFrontFindByFormattingPanel {u"orderFrontFindByFormattingPanel"};

// Snapshots and backups, the project settings sheet, bookmarks, favourites, compiling, printing and styles
// (PLMProjectMenuCommands).
inline const platform::CommandId takeSnapshotsOfSelection {u"takeSnapshotsOfSelection"};
// Both this and takeSnapshotsOfSelection are plural and act on the selection. The editor pane's
// takeSnapshotOfCurrentDocument is singular and is a different command.
inline const platform::CommandId takeTitledSnapshotsOfSelection {u"takeTitledSnapshotsOfSelection"};
inline const platform::CommandId orderFrontSnapshotsSheet {u"orderFrontSnapshotsSheet"};
inline const platform::CommandId backUpProjectNow {u"backUpProjectNow"};
// Written with a small u, while backUpProjectNow and backUpAllProjectsNow have a capital U. The
// text must be sent as it stands, since correcting the case on one side alone separates the sender
// from the handler.
inline const platform::CommandId backupProjectTo {u"backupProjectTo"};
// Three settings commands have similar names: this one, orderFrontProjectSettingsSheet in the
// project window's group, and showPreferences, which the application answers and which is not tied
// to a project.
inline const platform::CommandId showProjectSettings {u"showProjectSettings"};
inline const platform::CommandId showProjectBookmarks {u"showProjectBookmarks"};
inline const platform::CommandId showProjectBookmarksAsQuickReference {u"showProjectBookmarksAsQuickReference"};
inline const platform::CommandId toggleProjectAsFavorite {u"toggleProjectAsFavorite"};
// Separate from the project window's compile. The two are answered by different owners, so moving
// a toolbar button from one id to the other changes who receives it.
inline const platform::CommandId orderFrontCompileDraftSheet {u"orderFrontCompileDraftSheet"};
// Not the same id as printDocument further down, which the project document answers itself
// (PLMMainDocument).
inline const platform::CommandId printCurrentDocument {u"printCurrentDocument"};
inline const platform::CommandId importStyles {u"importStyles"};

// The project's options with check marks (PLMProjectMenuCommands).
inline const platform::CommandId toggleContinuousSpellCheckingForDocument
    {u"toggleContinuousSpellCheckingForDocument"};
// The ForDocument ending keeps this apart from AppKit's toggleGrammarChecking action on text
// views. Without it the command could be taken by the focused text view instead of setting the
// project's option.
inline const platform::CommandId toggleGrammarCheckingForDocument {u"toggleGrammarCheckingForDocument"};
inline const platform::CommandId toggleSmartQuotesForDocument {u"toggleSmartQuotesForDocument"};
inline const platform::CommandId toggleSmartDashesForDocument {u"toggleSmartDashesForDocument"};
inline const platform::CommandId toggleUsesVerticalTextLayout {u"toggleUsesVerticalTextLayout"};
// Some toggles here say Shows and others say Show, as in toggleShowLabelsInBinder. The difference
// is part of the text, so copy the whole name when wiring a menu item instead of typing it from
// memory.
inline const platform::CommandId toggleShowsBinderSubdocumentsCount {u"toggleShowsBinderSubdocumentsCount"};
inline const platform::CommandId toggleShowsInspectorFootnoteNumbering {u"toggleShowsInspectorFootnoteNumbering"};
inline const platform::CommandId toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering
    {u"toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering"};
// Labels have a separate command for each place they appear in: corkboards, the binder, icons,
// index card tints, outliner rows and Plumenings. Each can then carry its own check mark, so a new
// place needs a new id and not a tag on this one.
inline const platform::CommandId toggleShowLabelsInCorkboards {u"toggleShowLabelsInCorkboards"};
inline const platform::CommandId toggleShowLabelsInBinder {u"toggleShowLabelsInBinder"};
inline const platform::CommandId toggleShowLabelsInIcons {u"toggleShowLabelsInIcons"};
inline const platform::CommandId toggleTintIndexCardsWithLabelColor {u"toggleTintIndexCardsWithLabelColor"};
inline const platform::CommandId toggleTintOutlinerRowsWithLabelColor {u"toggleTintOutlinerRowsWithLabelColor"};
inline const platform::CommandId toggleShowLabelColorsInPlumenings {u"toggleShowLabelColorsInPlumenings"};
// Concerns how binder labels are drawn, while toggleShowLabelsInBinder concerns whether they are
// drawn. The two options are switched separately.
inline const platform::CommandId toggleFullWidthBinderLabels {u"toggleFullWidthBinderLabels"};
inline const platform::CommandId toggleShowCardNumbersInCorkboards {u"toggleShowCardNumbersInCorkboards"};
inline const platform::CommandId toggleShowKeywordColorsInCorkboards {u"toggleShowKeywordColorsInCorkboards"};
inline const platform::CommandId toggleShowStatusStampsInCorkboards {u"toggleShowStatusStampsInCorkboards"};
inline const platform::CommandId toggleCorkboardCardNumbersRestartAtSections
    {u"toggleCorkboardCardNumbersRestartAtSections"};
// A single toggle id is used for both directions, here as in the whole group. The handler has to
// read the present state and reverse it, so sending the command twice brings back the first state.
inline const platform::CommandId toggleCorkboardDrawsBlankCardsAsGhosts {u"toggleCorkboardDrawsBlankCardsAsGhosts"};
inline const platform::CommandId toggleCorkboardSnapsToGrid {u"toggleCorkboardSnapsToGrid"};

// The text display toggles and the targets panel's (PLMTextDisplayToggles).
inline const platform::CommandId toggleEditPlumeningsTitles {u"toggleEditPlumeningsTitles"};
inline const platform::CommandId togglePlumeningsTitlesForGroupsOnly {u"togglePlumeningsTitlesForGroupsOnly"};
inline const platform::CommandId toggleShowsInvisibles {u"toggleShowsInvisibles"};
// Named for hiding, whereas toggleShowsInvisibles above is named for showing. Keep the opposite
// sense in mind when deriving a check mark from the setting.
inline const platform::CommandId toggleHidesMarkup {u"toggleHidesMarkup"};
// Answered together with the text display toggles, although it concerns a panel.
// orderFrontProjectTargetsPanel is the separate id registered by PLMProjectCommands.
inline const platform::CommandId toggleProjectTargets {u"toggleProjectTargets"};

// Custom icons (PLMProjectCustomIcons).
inline const platform::CommandId addCustomIconForSelectedBinderDocument {u"addCustomIconForSelectedBinderDocument"};
// Undoes what addCustomIconForSelectedBinderDocument sets. Both name the selected binder document
// as target, so the selection must still be the intended one when the command is performed.
inline const platform::CommandId clearCustomIconForSelectedBinderDocument
    {u"clearCustomIconForSelectedBinderDocument"};
inline const platform::CommandId orderFrontUnicodeIconSheet {u"orderFrontUnicodeIconSheet"};
inline const platform::CommandId orderFrontIconManagerSheet {u"orderFrontIconManagerSheet"};

// Script formats (PLMProjectScriptFormats).
inline const platform::CommandId changeScriptSettings {u"changeScriptSettings"};
// Brings up the panel, while changeScriptSettings is the command for choosing settings. As the
// latter's id names no particular setting, the choice must come from its sender.
inline const platform::CommandId orderFrontScriptSettingsPanel {u"orderFrontScriptSettingsPanel"};
inline const platform::CommandId orderFrontConvertScriptFormatSheet {u"orderFrontConvertScriptFormatSheet"};

// The commands on selected text (PLMDocumentTextCommands).
inline const platform::CommandId orderFrontAppendSelectionToNewBinderDocumentSheet
    {u"orderFrontAppendSelectionToNewBinderDocumentSheet"};
// For an existing target document. Appending to a new one goes through the sheet command above,
// which has a longer id of its own.
inline const platform::CommandId appendSelectionToBinderDocument {u"appendSelectionToBinderDocument"};
inline const platform::CommandId setSelectionAsTitle {u"setSelectionAsTitle"};
inline const platform::CommandId splitTextDocument {u"splitTextDocument"};
inline const platform::CommandId mergeSelectedBinderDocuments {u"mergeSelectedBinderDocuments"};
inline const platform::CommandId openPlumenerLinkFromContextualMenu {u"openPlumenerLinkFromContextualMenu"};

// Import, export and folder sync (PLMProjectImportExport).
inline const platform::CommandId importFiles {u"importFiles"};
inline const platform::CommandId importResearchFilesAsAliases {u"importResearchFilesAsAliases"};
// Importing one file and splitting it is a command of its own, not an option of importFiles, so a
// handler for importFiles does not cover it.
inline const platform::CommandId importAndSplitFile {u"importAndSplitFile"};
inline const platform::CommandId importPlainTextScreenplay {u"importPlainTextScreenplay"};
inline const platform::CommandId importPlumenerProject {u"importPlumenerProject"};
inline const platform::CommandId orderFrontImportWebPageSheet {u"orderFrontImportWebPageSheet"};
inline const platform::CommandId exportFiles {u"exportFiles"};
inline const platform::CommandId exportAsOPML {u"exportAsOPML"};
inline const platform::CommandId exportOutlinerAsSeparatedValuesFile {u"exportOutlinerAsSeparatedValuesFile"};
inline const platform::CommandId exportAnnotations {u"exportAnnotations"};
// The digit is part of the id's text and must stay in what the menu item sends.
// importPlumenerProject, the import command, has no digit.
inline const platform::CommandId exportAsPlumener2Project {u"exportAsPlumener2Project"};
inline const platform::CommandId syncWithExternalFolder {u"syncWithExternalFolder"};
// The text of this id is the beginning of the next one,
// orderFrontFolderSyncingSheetAndSyncImmediately. A comparison by prefix would open the sheet
// without the sync that was asked for.
inline const platform::CommandId orderFrontFolderSyncingSheet {u"orderFrontFolderSyncingSheet"};
inline const platform::CommandId orderFrontFolderSyncingSheetAndSyncImmediately
    {u"orderFrontFolderSyncingSheetAndSyncImmediately"};

// The project document's own (PLMMainDocument).
inline const platform::CommandId orderFrontReplaceSheet {u"orderFrontReplaceSheet"};
inline const platform::CommandId closeAllBinderDocuments {u"closeAllBinderDocuments"};
inline const platform::CommandId toggleProjectKeywords {u"toggleProjectKeywords"};
inline const platform::CommandId syncWithMobileDevices {u"syncWithMobileDevices"};
inline const platform::CommandId convertWebOrPDFDocumentToText {u"convertWebOrPDFDocumentToText"};
// runPageLayout and printDocument are also action names of AppKit's NSDocument. Renaming either
// text would detach it from standard menu items that send the platform's name.
inline const platform::CommandId runPageLayout {u"runPageLayout"};
inline const platform::CommandId printDocument {u"printDocument"};

// The commands the editor pane answers, by id (the action name menus, toolbars and shortcuts send).

// Adding items to what the pane shows (the menu forms place the item where the context menu opened).
inline const platform::CommandId addNewItemFromTemplate {u"addNewItemFromTemplate"};
// Templates from outside the project have their own id in all three families: this plain form, the
// FromMenu form and the InBinder form. A change to how external templates are added has to look at
// all of them.
inline const platform::CommandId addNewItemFromExternalTemplate {u"addNewItemFromExternalTemplate"};
// The FromMenu ending carries meaning: this form places the item where the context menu opened,
// which a toolbar button or shortcut cannot supply. Those should send the form without the ending.
inline const platform::CommandId addNewTextItemFromMenu {u"addNewTextItemFromMenu"};
inline const platform::CommandId addNewGroupItemFromMenu {u"addNewGroupItemFromMenu"};
inline const platform::CommandId addNewItemFromTemplateFromMenu {u"addNewItemFromTemplateFromMenu"};
inline const platform::CommandId addNewItemFromExternalTemplateFromMenu {u"addNewItemFromExternalTemplateFromMenu"};

// The pane's selection handed to the window's command of the same purpose (the pane keeps deleting and duplicating its
// own).
inline const platform::CommandId moveBinderDocumentsToFromMenu {u"moveBinderDocumentsToFromMenu"};
// The pane answers this id and hands its selection on under copyBinderDocumentsTo. The To in the
// middle belongs to the command's name and FromMenu is the ending, so dropping the ending gives
// the window's id.
inline const platform::CommandId copyBinderDocumentsToFromMenu {u"copyBinderDocumentsToFromMenu"};
inline const platform::CommandId copyBinderDocumentsToProjectFromMenu {u"copyBinderDocumentsToProjectFromMenu"};
// Kept by the pane, as deleteSelectedItems is, instead of being passed on to the window. The
// window has its own forms for the binder, duplicateSelectedItemsInBinder and
// deleteSelectedItemsInBinder.
inline const platform::CommandId duplicateSelectedItems {u"duplicateSelectedItems"};
// A very short text in a set of ids shared by the whole program, so any other kind of grouping
// needs a longer name. The window's counterpart is groupInBinder.
inline const platform::CommandId group {u"group"};
inline const platform::CommandId ungroup {u"ungroup"};
// The same id is sent whichever way the conversion goes, and no second id exists for the reverse.
// The direction has to be worked out from the items themselves.
inline const platform::CommandId convertBetweenGroupAndText {u"convertBetweenGroupAndText"};
// Handed on to the window's openInEditor, as openSelectionInOtherEditor is to openInOtherEditor.
// The ids have to stay different: if the pane sent its own id onward, the request could come
// straight back to the pane.
inline const platform::CommandId openSelectionInEditor {u"openSelectionInEditor"};
inline const platform::CommandId openSelectionInOtherEditor {u"openSelectionInOtherEditor"};
inline const platform::CommandId deleteSelectedItems {u"deleteSelectedItems"};

// The window's commands the pane hands its selection to.
inline const platform::CommandId moveBinderDocumentsTo {u"moveBinderDocumentsTo"};
inline const platform::CommandId copyBinderDocumentsTo {u"copyBinderDocumentsTo"};
inline const platform::CommandId copyBinderDocumentsToProject {u"copyBinderDocumentsToProject"};
// The receiving end of openSelectionInEditor. The window's command needs to be told what to open,
// since the selection lies in the pane that hands it over.
inline const platform::CommandId openInEditor {u"openInEditor"};
inline const platform::CommandId openInOtherEditor {u"openInOtherEditor"};

// The pane's own commands on the items it shows or has selected.
inline const platform::CommandId renameCurrentBinderDocument {u"renameCurrentBinderDocument"};
// The contextual menu form is kept apart from revealInBinder because a menu can be opened on an
// item that is not what the editor currently shows.
inline const platform::CommandId revealInBinderFromContextualMenu {u"revealInBinderFromContextualMenu"};
inline const platform::CommandId revealInCollectionFromContextualMenu {u"revealInCollectionFromContextualMenu"};
inline const platform::CommandId revealInOtherEditor {u"revealInOtherEditor"};
inline const platform::CommandId revealSelectionInBinder {u"revealSelectionInBinder"};
inline const platform::CommandId takeSnapshotOfCurrentDocument {u"takeSnapshotOfCurrentDocument"};
inline const platform::CommandId openLastCopyholderDoc {u"openLastCopyholderDoc"};
inline const platform::CommandId openSelectionInCopyholder {u"openSelectionInCopyholder"};
inline const platform::CommandId openCurrentDocumentAsQuickReference {u"openCurrentDocumentAsQuickReference"};
inline const platform::CommandId showTargetSettingsSheet {u"showTargetSettingsSheet"};
inline const platform::CommandId chooseExternalEditor {u"chooseExternalEditor"};
inline const platform::CommandId reloadFile {u"reloadFile"};
inline const platform::CommandId goToCollection {u"goToCollection"};
inline const platform::CommandId viewSnapshotInOtherEditor {u"viewSnapshotInOtherEditor"};
// The other editor and the assistant editor are separate destinations with separate ids.
// viewSnapshotInOtherEditor does not cover this one.
inline const platform::CommandId viewSnapshotInAssistantEditor {u"viewSnapshotInAssistantEditor"};
inline const platform::CommandId loadItemInAssistantEditor {u"loadItemInAssistantEditor"};

// The corkboard, outliner and filter options.
inline const platform::CommandId dismissOutlinerAndCorkboardFilterBar {u"dismissOutlinerAndCorkboardFilterBar"};
inline const platform::CommandId toggleRegExFiltering {u"toggleRegExFiltering"};
inline const platform::CommandId toggleFilterIncludesTextAndNotes {u"toggleFilterIncludesTextAndNotes"};
// Can be used to show and to hide the filter controls, whereas
// dismissOutlinerAndCorkboardFilterBar goes one way. A close button should send the dismissing id,
// so that a repeated click cannot bring the bar back.
inline const platform::CommandId toggleFilterControlsVisible {u"toggleFilterControlsVisible"};
inline const platform::CommandId changeCorkboardLayout {u"changeCorkboardLayout"};
// Layout and arrangement are two settings with two ids. Each id stands for the whole range of its
// choices, so the chosen value has to come from the sender.
inline const platform::CommandId changeCorkboardArrangement {u"changeCorkboardArrangement"};
inline const platform::CommandId toggleArrangeCorkboardByLabel {u"toggleArrangeCorkboardByLabel"};
// A one-way command among the toggles: sending it again does not reverse it, so it should not be
// shown with a check mark.
inline const platform::CommandId commitFreeformCorkboardOrder {u"commitFreeformCorkboardOrder"};
inline const platform::CommandId toggleOutlinerShowsTitlesOnly {u"toggleOutlinerShowsTitlesOnly"};
inline const platform::CommandId toggleOutlinerHidesIcons {u"toggleOutlinerHidesIcons"};
inline const platform::CommandId toggleOutlinerShowsNumbersWithTitles {u"toggleOutlinerShowsNumbersWithTitles"};
inline const platform::CommandId toggleOutlinerShowsKeywordsAsColorChips
    {u"toggleOutlinerShowsKeywordsAsColorChips"};
inline const platform::CommandId toggleOutlinerCentersContent {u"toggleOutlinerCentersContent"};
inline const platform::CommandId toggleSelectionAffectsOtherEditor {u"toggleSelectionAffectsOtherEditor"};
inline const platform::CommandId changeSelectionAffectsMode {u"changeSelectionAffectsMode"};
// One id for all outliner columns. The handler has to learn from the sender which column is meant,
// so menu items built for new columns must carry that information too.
inline const platform::CommandId toggleOutlinerColumnVisible {u"toggleOutlinerColumnVisible"};
inline const platform::CommandId toggleOutlinerUsesFixedHeightRows {u"toggleOutlinerUsesFixedHeightRows"};
inline const platform::CommandId collapseToCurrentLevel {u"collapseToCurrentLevel"};

// The two focused-item commands.
inline const platform::CommandId toggleBookmarkFocussedDocument {u"toggleBookmarkFocussedDocument"};
// Focussed has a double s in both ids of this pair. Menu items and shortcuts have to send the same
// spelling, or they name a command no room has registered.
inline const platform::CommandId openFocussedDocumentInQuickRef {u"openFocussedDocumentInQuickRef"};

// The metadata submenus.
inline const platform::CommandId changeSectionType {u"changeSectionType"};
// The metadata submenus may have any number of entries, as labels and statuses are project data,
// yet all entries of one submenu share an id. The entry itself must say which value was chosen.
inline const platform::CommandId changeLabel {u"changeLabel"};
inline const platform::CommandId changeStatus {u"changeStatus"};
// Two things have to be known besides the id: which custom field is meant and which of its values.
// This is one more than changeLabel or changeStatus needs.
inline const platform::CommandId changeCustomListMetaData {u"changeCustomListMetaData"};

// The copyholder.
inline const platform::CommandId openDockedQuickRefAsQuickReference {u"openDockedQuickRefAsQuickReference"};

// The commands the inspector's panes answer, by id (the action name menus, toolbars and shortcuts send).

// The bookmarks list.
inline const platform::CommandId deleteBookmarks {u"deleteBookmarks"};
// For the bookmarks list. Collections are sorted by sortCurrentCollectionAscending and
// sortCurrentCollectionDescending, which the project window answers.
inline const platform::CommandId sortChildrenAscending {u"sortChildrenAscending"};
inline const platform::CommandId sortChildrenDescending {u"sortChildrenDescending"};
// The bookmark lists' menu commands, on the rows the menu acts on.
inline const platform::CommandId addInternalBookmarkFromContextualMenu {u"addInternalBookmarkFromContextualMenu"};
inline const platform::CommandId addExternalBookmarkFromContextualMenu {u"addExternalBookmarkFromContextualMenu"};
// Named for a file as the source, so it is not the plain form of
// addExternalBookmarkFromContextualMenu, even though the two differ in their ending alone.
inline const platform::CommandId addExternalBookmarkFromFile {u"addExternalBookmarkFromFile"};
inline const platform::CommandId openBookmarkSubdocument {u"openBookmarkSubdocument"};
inline const platform::CommandId openBookmarksInEditorFromContextualMenu
    {u"openBookmarksInEditorFromContextualMenu"};
inline const platform::CommandId openAsQuickReferenceFromContextualMenu {u"openAsQuickReferenceFromContextualMenu"};
inline const platform::CommandId openBookmarksWithFinderFromContextualMenu
    {u"openBookmarksWithFinderFromContextualMenu"};
// The bookmark list's form, on the rows its menu acts on. The copyholder's openInQuickLook is a
// separate id further down.
inline const platform::CommandId openInQuickLookFromContextualMenu {u"openInQuickLookFromContextualMenu"};
inline const platform::CommandId quickLookPreviewItems {u"quickLookPreviewItems"};
inline const platform::CommandId revealInFinderFromContextualMenu {u"revealInFinderFromContextualMenu"};

// The keywords panel's action menu.
inline const platform::CommandId addSibling {u"addSibling"};
inline const platform::CommandId addChild {u"addChild"};
// Write plmcommand::remove in full. With a using directive for this namespace, the bare name can
// clash with the C library's remove function, which many headers bring into the global namespace.
inline const platform::CommandId remove {u"remove"};
inline const platform::CommandId applySelectedKeywordsToSelectedDocuments
    {u"applySelectedKeywordsToSelectedDocuments"};
// The reverse of applySelectedKeywordsToSelectedDocuments. Both depend on two selections, the
// keywords in the panel and the documents outside it, and have nothing to work on if either is
// empty. It takes keywords off documents, while remove above belongs to the panel's own menu.
inline const platform::CommandId removeSelectedKeywordsFromSelectedDocuments
    {u"removeSelectedKeywordsFromSelectedDocuments"};

// The commands the item viewers (quick reference and copyholder) answer, by id (the action name menus,
// toolbars and shortcuts send). The PDF display commands are the text editor room's.

// The text's display: pages, line numbers, scale.

// Script mode and its elements.

// The shown item: its format, links, outside editors, the binder and collections.
inline const platform::CommandId openInExternalEditor {u"openInExternalEditor"};

// The viewer's history.
inline const platform::CommandId clearNavigationHistory {u"clearNavigationHistory"};

// PDFs and media.
inline const platform::CommandId togglePDFViewAutoScales {u"togglePDFViewAutoScales"};
// Two fixed scales, actual size and fit, have ids apart from togglePDFViewAutoScales, which
// switches a lasting behaviour. Scaling of text goes through scaleTextView instead.
inline const platform::CommandId makePDFViewActualSize {u"makePDFViewActualSize"};
inline const platform::CommandId sizePDFViewToFit {u"sizePDFViewToFit"};
inline const platform::CommandId toggleBacktrack {u"toggleBacktrack"};
// One id for both states of playback, so the handler must look at whether the media is running.
// The two step commands need separate ids because their direction does not follow from any state.
inline const platform::CommandId playOrPauseMedia {u"playOrPauseMedia"};
inline const platform::CommandId stepMediaBackward {u"stepMediaBackward"};
inline const platform::CommandId stepMediaForward {u"stepMediaForward"};

// The copyholder: its neighbours, and the item in a panel or Quick Look.
inline const platform::CommandId openInQuickLook {u"openInQuickLook"};

// The application's own commands that the rooms below the shell send through the application port (the start
// panel's tutorial, manual and video entries, its Quit button).
inline const platform::CommandId terminatePlumener {u"terminatePlumener"};
inline const platform::CommandId openTutorial {u"openTutorial"};
// Separate from openTutorial, so a start panel entry that should merely open the tutorial must not
// send this one.
inline const platform::CommandId resetTutorial {u"resetTutorial"};
// Not to be confused with showHelp, which is in the application delegate's group. This one is sent
// through the application port by the rooms below the shell.
inline const platform::CommandId showHelpManual {u"showHelpManual"};
inline const platform::CommandId goToVideoTutorials {u"goToVideoTutorials"};

// The commands a quick reference panel answers while its window is key, by id (the action name menus,
// toolbars and shortcuts send). Those of the item it shows are the item viewers'.

// The panel's layout and pages.
inline const platform::CommandId toggleFormatBar {u"toggleFormatBar"};
inline const platform::CommandId changeDocumentSplit {u"changeDocumentSplit"};
// Differs from navigateToNextView by one word. That one moves on from wherever the focus is, while
// this one has to be told which view to go to.
inline const platform::CommandId navigateToView {u"navigateToView"};

// The shown item's synopsis, and the project search the panel's rules keep off in full screen.
inline const platform::CommandId autoGenerateSynopsesOfSelectedDocuments
    {u"autoGenerateSynopsesOfSelectedDocuments"};
// A toggle, while the project window also has showProjectSearch. Code that needs the search to be
// visible should send the show form, because a toggle would hide a search that is already open.
inline const platform::CommandId toggleProjectSearch {u"toggleProjectSearch"};

// The commands the application, its delegate and the document controller answer.
// The document controller.
inline const platform::CommandId openFavoriteProject {u"openFavoriteProject"};
inline const platform::CommandId clearProjectFavorites {u"clearProjectFavorites"};
// The application delegate: the start panel, the Help menu and the application-wide panels.
inline const platform::CommandId newProjectFromTemplate {u"newProjectFromTemplate"};
// Also the name of AppKit's standard help action on NSApplication, so an ordinary Help menu item
// may already send it. Keep the text unchanged.
inline const platform::CommandId showHelp {u"showHelp"};
inline const platform::CommandId goToSupportPage {u"goToSupportPage"};
inline const platform::CommandId goToUserForums {u"goToUserForums"};
inline const platform::CommandId goToHomePage {u"goToHomePage"};
inline const platform::CommandId goToPlumenerWebPage {u"goToPlumenerWebPage"};
inline const platform::CommandId goToReleaseNotesWebPage {u"goToReleaseNotesWebPage"};
inline const platform::CommandId visitFacebook {u"visitFacebook"};
inline const platform::CommandId visitTwitter {u"visitTwitter"};
inline const platform::CommandId showNewsletterPanel {u"showNewsletterPanel"};
inline const platform::CommandId showListOfPlaceholderTags {u"showListOfPlaceholderTags"};
inline const platform::CommandId orderFrontAuthorizedPathsPanel {u"orderFrontAuthorizedPathsPanel"};
inline const platform::CommandId importThemes {u"importThemes"};
inline const platform::CommandId saveTheme {u"saveTheme"};
// The application's command for all projects. backUpProjectNow is the document's and concerns one
// project.
inline const platform::CommandId backUpAllProjectsNow {u"backUpAllProjectsNow"};
inline const platform::CommandId toggleScratchPad {u"toggleScratchPad"};
// The show form leaves an open scratchpad open, whereas toggleScratchPad also serves to put it
// away. Choose by whether a second press should close it.
inline const platform::CommandId showScratchPad {u"showScratchPad"};
inline const platform::CommandId openBibliographyManager {u"openBibliographyManager"};
inline const platform::CommandId revealApplicationSupportFolder {u"revealApplicationSupportFolder"};
// AppKit's own action name for the standard about panel. showAboutPanel beside it is a separate
// id, so the menu item's choice of text decides which of the two is asked for.
inline const platform::CommandId orderFrontStandardAboutPanel {u"orderFrontStandardAboutPanel"};
inline const platform::CommandId showAboutPanel {u"showAboutPanel"};
inline const platform::CommandId showPreferences {u"showPreferences"};
// Two ids name the preferences, this one and showPreferences. They are different texts, so
// replacing one of them means changing its senders and its registration together.
inline const platform::CommandId showPreferencesPanel {u"showPreferencesPanel"};
// The project window has orderFrontManageLayoutsPanel, which differs by the word Manage and is
// answered by another owner.
inline const platform::CommandId orderFrontLayoutsPanel {u"orderFrontLayoutsPanel"};
inline const platform::CommandId showNameGenerator {u"showNameGenerator"};
inline const platform::CommandId toggleStylesPanel {u"toggleStylesPanel"};
inline const platform::CommandId showQuotations {u"showQuotations"};
// The appearance items of the View menu.
inline const platform::CommandId changeAppAppearance {u"changeAppAppearance"};
// The editor's appearance is set apart from the application's, so changing one command's handling
// must not be assumed to reach the other.
inline const platform::CommandId changeEditorAppearance {u"changeEditorAppearance"};

// The commands the text editor room answers, by id (the action name menus, toolbars and shortcuts send).

// View > PDF Display.
inline const platform::CommandId togglePDFPagesMode {u"togglePDFPagesMode"};
// Pages mode and continuous mode are separate toggles, which allows each combination of the two:
// with two settings of two states there are four.
inline const platform::CommandId togglePDFContinuousMode {u"togglePDFContinuousMode"};

// The commands the text views answer, by id (the action name menus, toolbars and shortcuts send). Those the
// framework's text views answer too keep the framework's names and are not repeated here.

// The writing aids: typewriter scrolling, text focus, centring the selection.
inline const platform::CommandId changeTextFocusMode {u"changeTextFocusMode"};
// Switches the mode in use on and off, while changeTextFocusMode picks which mode that is. The
// toggle therefore relies on a mode having been remembered from an earlier choice.
inline const platform::CommandId toggleCurrentTextFocusMode {u"toggleCurrentTextFocusMode"};
inline const platform::CommandId centerSelectionInVisibleArea {u"centerSelectionInVisibleArea"};

// Notes: inline notes from the selection, the mark-up around it, and converting between inline and margin notes.
inline const platform::CommandId inlineAnnotationFromSelectedText {u"inlineAnnotationFromSelectedText"};
inline const platform::CommandId inlineFootnoteFromSelectedText {u"inlineFootnoteFromSelectedText"};
inline const platform::CommandId expandSelectionToEncloseAllMarkUp {u"expandSelectionToEncloseAllMarkUp"};
// One of four conversion ids, covering two kinds of note in two directions. Annotations become
// margin comments, but footnotes become margin footnotes, so the texts cannot be derived from each
// other by swapping one word.
inline const platform::CommandId convertInlineAnnotationsToMarginCommentsInSelection
    {u"convertInlineAnnotationsToMarginCommentsInSelection"};
inline const platform::CommandId convertMarginCommentsToInlineAnnotationsInSelection
    {u"convertMarginCommentsToInlineAnnotationsInSelection"};
inline const platform::CommandId convertInlineFootnotesToMarginFootnotesInSelection
    {u"convertInlineFootnotesToMarginFootnotesInSelection"};
// The last of the four conversions. Like the others it ends in InSelection: notes outside the
// selected text are not meant to change.
inline const platform::CommandId convertMarginFootnotesToInlineFootnotesInSelection
    {u"convertMarginFootnotesToInlineFootnotesInSelection"};
inline const platform::CommandId preserveFormattingOfSelectedText {u"preserveFormattingOfSelectedText"};

// The project's text commands: screenplays, scene breaks, revisions, default formatting, linked images,
// completing item titles, and the find command the editor's Find menu sends.
inline const platform::CommandId pasteAsScreenplay {u"pasteAsScreenplay"};
inline const platform::CommandId insertSceneBreak {u"insertSceneBreak"};
inline const platform::CommandId markRevised {u"markRevised"};
// Covers all revision marks in the selection at once, whereas markRevised adds a mark. It is
// therefore wider than a simple undo of the last marking.
inline const platform::CommandId unmarkAllRevisionsInSelection {u"unmarkAllRevisionsInSelection"};
inline const platform::CommandId makeFormattingDefault {u"makeFormattingDefault"};
// Close to insertLinkedImageToFile in the project window's group, with the words in another order.
// Both texts are in use as ids, so take care which one a search has found.
inline const platform::CommandId insertImageLinkedToFileFromMenu {u"insertImageLinkedToFileFromMenu"};
inline const platform::CommandId completeDocumentTitle {u"completeDocumentTitle"};
// The find action's name in AppKit, where the sender's tag selects the operation: 1 shows the find
// panel, 2 finds the next match. The whole Find menu can thus share this id, and an item with a
// wrong tag performs a different operation.
inline const platform::CommandId performFindPanelAction {u"performFindPanelAction"};

// The scratchpad's commands: sending the selected notes to a project (the sender's represented object names
// the target item) and deleting them.
inline const platform::CommandId appendTextFromSelection {u"appendTextFromSelection"};
// Like appendTextFromSelection it learns its target from the sender's represented object, so a
// menu item built without one leaves the handler with no destination.
inline const platform::CommandId createNewBinderDocumentsFromSelection {u"createNewBinderDocumentsFromSelection"};
inline const platform::CommandId deleteSelectedScratchPadNotes {u"deleteSelectedScratchPadNotes"};

// The ids of the commands the project window answers (the action names its menus, toolbar and shortcuts send),
// each defined once; the owner that does a command's work registers it under its id.

inline const platform::CommandId addBinderOrSearchSelectionToBookmarks {u"addBinderOrSearchSelectionToBookmarks"};
// This group runs alphabetically, from addBinderOrSearchSelectionToBookmarks to zoomToFitScreen.
// Put a new window command in its place by name, which also makes a nearly identical id next to it
// easy to notice.
inline const platform::CommandId addCommentAtSelection {u"addCommentAtSelection"};
inline const platform::CommandId addFootnoteAtSelection {u"addFootnoteAtSelection"};
// The InBinder ending marks the window's form of a command that another room answers without the
// ending. It keeps a binder menu from acting on the editor's selection.
inline const platform::CommandId addNewDefaultItemInBinder {u"addNewDefaultItemInBinder"};
inline const platform::CommandId addNewGroupItemInBinder {u"addNewGroupItemInBinder"};
inline const platform::CommandId addNewItemFromExternalTemplateInBinder {u"addNewItemFromExternalTemplateInBinder"};
inline const platform::CommandId addNewItemFromTemplateInBinder {u"addNewItemFromTemplateInBinder"};
inline const platform::CommandId addNewTextItemInBinder {u"addNewTextItemInBinder"};
inline const platform::CommandId addSelectionToBookmarks {u"addSelectionToBookmarks"};
inline const platform::CommandId addToNewCollection {u"addToNewCollection"};
inline const platform::CommandId appendClipboardToDocument {u"appendClipboardToDocument"};
inline const platform::CommandId appendClipboardToNotes {u"appendClipboardToNotes"};
inline const platform::CommandId appendSynopsesToMainText {u"appendSynopsesToMainText"};
inline const platform::CommandId changeBinderSelectionMode {u"changeBinderSelectionMode"};
inline const platform::CommandId changeCollectionColor {u"changeCollectionColor"};
inline const platform::CommandId changeCopyholderPosition {u"changeCopyholderPosition"};
inline const platform::CommandId changeDefaultChildTemplateForGroup {u"changeDefaultChildTemplateForGroup"};
inline const platform::CommandId changeMediaOrAliasSourceLocation {u"changeMediaOrAliasSourceLocation"};
inline const platform::CommandId changeNumberOfIndexCardKeywordColors {u"changeNumberOfIndexCardKeywordColors"};
inline const platform::CommandId changeNumberOfIndexCardsAcross {u"changeNumberOfIndexCardsAcross"};
inline const platform::CommandId changeSnapshotComparisonGranularity {u"changeSnapshotComparisonGranularity"};
inline const platform::CommandId changeViewOrGroupMode {u"changeViewOrGroupMode"};
// The counterpart of changeViewOrGroupMode for menus. Keep senders of the two apart, since a menu
// item and a segmented control state their choice in different ways.
inline const platform::CommandId changeViewOrGroupModeFromMenu {u"changeViewOrGroupModeFromMenu"};
inline const platform::CommandId clearAllNavigationOptions {u"clearAllNavigationOptions"};
inline const platform::CommandId clearDocumentSynopses {u"clearDocumentSynopses"};
inline const platform::CommandId clearDocumentTitles {u"clearDocumentTitles"};
inline const platform::CommandId closeCurrentCollection {u"closeCurrentCollection"};
inline const platform::CommandId closeDockedQuickReferencePane {u"closeDockedQuickReferencePane"};
inline const platform::CommandId closePlumenerProject {u"closePlumenerProject"};
// Goes further than closePlumenerProject, whose whole text is its beginning. Matching ids by
// prefix would close the project but leave its interface settings uncleared.
inline const platform::CommandId closePlumenerProjectAndClearUISettings {u"closePlumenerProjectAndClearUISettings"};
inline const platform::CommandId closeSupportingDocumentView {u"closeSupportingDocumentView"};
inline const platform::CommandId closeTakeSnapshotWithTitlePanel {u"closeTakeSnapshotWithTitlePanel"};
inline const platform::CommandId collapseAll {u"collapseAll"};
inline const platform::CommandId compareSnapshots {u"compareSnapshots"};
// A short text with a wide meaning. The document's orderFrontCompileDraftSheet is a separate id,
// and commands for the compile formats are in the format-list group near the top.
inline const platform::CommandId compile {u"compile"};
inline const platform::CommandId convertBetweenGroupAndTextInBinder {u"convertBetweenGroupAndTextInBinder"};
inline const platform::CommandId convertSearchCollectionToStandardCollection
    {u"convertSearchCollectionToStandardCollection"};
inline const platform::CommandId copyAsPlumenerLinksToC {u"copyAsPlumenerLinksToC"};
inline const platform::CommandId copyAsStructuredPlumenerLinksList {u"copyAsStructuredPlumenerLinksList"};
inline const platform::CommandId copyBinderDocumentsToBinderAction {u"copyBinderDocumentsToBinderAction"};
// The BinderAction ending separates this from copyBinderDocumentsToProject, the window's command
// that the editor pane hands its selection to.
inline const platform::CommandId copyBinderDocumentsToProjectBinderAction
    {u"copyBinderDocumentsToProjectBinderAction"};
inline const platform::CommandId copyDocumentLink {u"copyDocumentLink"};
// Takes its documents from the binder, while copyDocumentLink has no such ending. The two may
// therefore yield links to different documents at the same moment.
inline const platform::CommandId copyDocumentLinkFromBinder {u"copyDocumentLinkFromBinder"};
inline const platform::CommandId copyDocumentsWithUniqueMainTextToNewFolder
    {u"copyDocumentsWithUniqueMainTextToNewFolder"};
inline const platform::CommandId copyTextOfSelectedDocuments {u"copyTextOfSelectedDocuments"};
// The copy-links commands form a set of four: as a table of contents or as a structured list, and
// for documents in general or for titled ones. A change to one link format concerns two of the
// four ids.
inline const platform::CommandId copyTitledDocumentsAsPlumenerLinksToC {u"copyTitledDocumentsAsPlumenerLinksToC"};
inline const platform::CommandId copyTitledDocumentsAsStructuredPlumenerLinksList
    {u"copyTitledDocumentsAsStructuredPlumenerLinksList"};
inline const platform::CommandId createClippingFromClipboard {u"createClippingFromClipboard"};
inline const platform::CommandId deleteCurrentCollection {u"deleteCurrentCollection"};
inline const platform::CommandId deleteSelectedItemsInBinder {u"deleteSelectedItemsInBinder"};
inline const platform::CommandId dummyInsertToolbarAction {u"dummyInsertToolbarAction"};
inline const platform::CommandId duplicateSelectedItemsInBinder {u"duplicateSelectedItemsInBinder"};
inline const platform::CommandId educateQuotesInSelectedRanges {u"educateQuotesInSelectedRanges"};
inline const platform::CommandId emptyTrash {u"emptyTrash"};
// Closes the sheet that showCustomCardsAcrossSheet opens. The sheet's buttons send this id, so it
// has to remain registered as long as the sheet can be shown.
inline const platform::CommandId endCustomCardsAcrossSheet {u"endCustomCardsAcrossSheet"};
inline const platform::CommandId endDuplicateDocsSheet {u"endDuplicateDocsSheet"};
inline const platform::CommandId expandAll {u"expandAll"};
inline const platform::CommandId exportSelectedLayout {u"exportSelectedLayout"};
inline const platform::CommandId floatWindow {u"floatWindow"};
inline const platform::CommandId goToAndRevealBinderDocument {u"goToAndRevealBinderDocument"};
inline const platform::CommandId goToBinderDocumentInCurrentPath {u"goToBinderDocumentInCurrentPath"};
// Unlike goToBinderDocument it needs no target from its sender, because the handler chooses the
// document.
inline const platform::CommandId goToRandomBinderDocument {u"goToRandomBinderDocument"};
inline const platform::CommandId groupInBinder {u"groupInBinder"};
inline const platform::CommandId hiddenRevealInFinderAction {u"hiddenRevealInFinderAction"};
inline const platform::CommandId importLayout {u"importLayout"};
inline const platform::CommandId importWebFilesInBinder {u"importWebFilesInBinder"};
inline const platform::CommandId insertImageFromFile {u"insertImageFromFile"};
inline const platform::CommandId insertLinkedImageToFile {u"insertLinkedImageToFile"};
inline const platform::CommandId insertMathTypeEquation {u"insertMathTypeEquation"};
inline const platform::CommandId insertNewCollection {u"insertNewCollection"};
// Built-in layouts are loaded by this id and the user's by loadSelectedLayout, so a menu mixing
// both kinds has to give its items different ids.
inline const platform::CommandId loadBuiltInLayout {u"loadBuiltInLayout"};
inline const platform::CommandId loadExportableDescendantsOfGroup {u"loadExportableDescendantsOfGroup"};
inline const platform::CommandId loadSelectedLayout {u"loadSelectedLayout"};
// Up, down, left and right have separate ids, which lets each have its own shortcut and be enabled
// by itself. Left and right change the level in the outline, up and down the order.
inline const platform::CommandId moveBinderDocumentsDown {u"moveBinderDocumentsDown"};
inline const platform::CommandId moveBinderDocumentsFromSegmentedControl
    {u"moveBinderDocumentsFromSegmentedControl"};
inline const platform::CommandId moveBinderDocumentsLeft {u"moveBinderDocumentsLeft"};
inline const platform::CommandId moveBinderDocumentsRight {u"moveBinderDocumentsRight"};
inline const platform::CommandId moveBinderDocumentsToBinderAction {u"moveBinderDocumentsToBinderAction"};
inline const platform::CommandId moveBinderDocumentsUp {u"moveBinderDocumentsUp"};
inline const platform::CommandId moveSelectedItemsDown {u"moveSelectedItemsDown"};
inline const platform::CommandId moveSelectedItemsLeft {u"moveSelectedItemsLeft"};
inline const platform::CommandId moveSelectedItemsRight {u"moveSelectedItemsRight"};
inline const platform::CommandId moveSelectedItemsUp {u"moveSelectedItemsUp"};
// Sent by a control with several segments, so the id does not tell the direction. The handler has
// to read the segment, as it does for moveBinderDocumentsFromSegmentedControl, while the ids
// naming a direction need no such step.
inline const platform::CommandId moveSelectionFromToolbarSegment {u"moveSelectionFromToolbarSegment"};
inline const platform::CommandId navigateOtherDocumentBack {u"navigateOtherDocumentBack"};
inline const platform::CommandId navigateOtherDocumentForward {u"navigateOtherDocumentForward"};
inline const platform::CommandId nextCollection {u"nextCollection"};
inline const platform::CommandId nextContainer {u"nextContainer"};
// The next commands for collections, containers and snapshot changes each have a previous
// counterpart further down. Add or rename them in pairs.
inline const platform::CommandId nextSnapshotChange {u"nextSnapshotChange"};
inline const platform::CommandId openAsQuickReferenceInBinder {u"openAsQuickReferenceInBinder"};
inline const platform::CommandId openInCopyholder {u"openInCopyholder"};
inline const platform::CommandId openInCopyholderInBinder {u"openInCopyholderInBinder"};
inline const platform::CommandId openInUnaffectedEditor {u"openInUnaffectedEditor"};
inline const platform::CommandId openURLInBrowser {u"openURLInBrowser"};
inline const platform::CommandId orderFrontManageLayoutsPanel {u"orderFrontManageLayoutsPanel"};
// The project-wide replace sheet. orderFrontReplaceSheet is a different id, registered by the
// project document itself.
inline const platform::CommandId orderFrontProjectReplaceSheet {u"orderFrontProjectReplaceSheet"};
inline const platform::CommandId orderFrontProjectSettingsSheet {u"orderFrontProjectSettingsSheet"};
inline const platform::CommandId orderFrontSynopsisFinder {u"orderFrontSynopsisFinder"};
inline const platform::CommandId otherEditorGoToNextPage {u"otherEditorGoToNextPage"};
inline const platform::CommandId otherEditorGoToPreviousPage {u"otherEditorGoToPreviousPage"};
// In AppKit this action stands for a click on the window's zoom button. It changes the window's
// size and has nothing to do with zoomIn and zoomOut, which scale text.
inline const platform::CommandId performZoom {u"performZoom"};
inline const platform::CommandId previousCollection {u"previousCollection"};
inline const platform::CommandId previousContainer {u"previousContainer"};
inline const platform::CommandId previousSnapshotChange {u"previousSnapshotChange"};
inline const platform::CommandId removeBinderOrSearchSelectionFromBookmarks
    {u"removeBinderOrSearchSelectionFromBookmarks"};
inline const platform::CommandId removeSelectedDocumentsFromCollection {u"removeSelectedDocumentsFromCollection"};
// The reverse of addSelectionToBookmarks. The pair for the binder or search selection is separate,
// so adding with one pair and removing with the other can act on different documents.
inline const platform::CommandId removeSelectionFromBookmarks {u"removeSelectionFromBookmarks"};
inline const platform::CommandId renameSelectedItem {u"renameSelectedItem"};
inline const platform::CommandId revealDraftFolder {u"revealDraftFolder"};
inline const platform::CommandId revealSearchOrCollectionSelectionInBinder
    {u"revealSearchOrCollectionSelectionInBinder"};
// One of AppKit's own window actions, like toggleToolbarShown and toggleFullScreen in this group.
// Their texts have to keep the platform's spelling for standard menu items to match.
inline const platform::CommandId runToolbarCustomizationPalette {u"runToolbarCustomizationPalette"};
inline const platform::CommandId scrollOtherEditorPageDown {u"scrollOtherEditorPageDown"};
inline const platform::CommandId scrollOtherEditorPageUp {u"scrollOtherEditorPageUp"};
inline const platform::CommandId searchUsingToolbarNavigationView {u"searchUsingToolbarNavigationView"};
inline const platform::CommandId selectCurrent {u"selectCurrent"};
inline const platform::CommandId selectExportableSubdocuments {u"selectExportableSubdocuments"};
inline const platform::CommandId selectSubgroups {u"selectSubgroups"};
inline const platform::CommandId showCollection {u"showCollection"};
inline const platform::CommandId showCollectionOrHoistedContents {u"showCollectionOrHoistedContents"};
inline const platform::CommandId showCustomCardsAcrossSheet {u"showCustomCardsAcrossSheet"};
inline const platform::CommandId showDescendantsOnCorkboard {u"showDescendantsOnCorkboard"};
inline const platform::CommandId showProjectSearch {u"showProjectSearch"};
inline const platform::CommandId shuffleChildren {u"shuffleChildren"};
inline const platform::CommandId shuffleCurrentCollection {u"shuffleCurrentCollection"};
// A separate id from duplicateSelectedItems and its InBinder form, so a handler for either of
// those does not take this command.
inline const platform::CommandId simpleDuplicateSelectedItems {u"simpleDuplicateSelectedItems"};
inline const platform::CommandId sortCollectionByBinderOrder {u"sortCollectionByBinderOrder"};
inline const platform::CommandId sortCurrentCollectionAscending {u"sortCurrentCollectionAscending"};
inline const platform::CommandId sortCurrentCollectionDescending {u"sortCurrentCollectionDescending"};
// Named almost like sortCollectionByBinderOrder, and both texts are ids. Follow the registration
// of each before treating them as interchangeable.
inline const platform::CommandId sortCurrentCollectionIntoBinderOrder {u"sortCurrentCollectionIntoBinderOrder"};
inline const platform::CommandId stopModalCopy {u"stopModalCopy"};
// The opposite of educateQuotesInSelectedRanges, which turns straight quotes into typographic
// ones. Both work on selected ranges, of which a text view can have more than one.
inline const platform::CommandId straightenQuotesInSelectedRanges {u"straightenQuotesInSelectedRanges"};
inline const platform::CommandId switchDocumentsInSplit {u"switchDocumentsInSplit"};
inline const platform::CommandId toggleBinder {u"toggleBinder"};
inline const platform::CommandId toggleBinderSelectionModeLoadsNonGroupsInOtherEditor
    {u"toggleBinderSelectionModeLoadsNonGroupsInOtherEditor"};
inline const platform::CommandId toggleCollections {u"toggleCollections"};
inline const platform::CommandId toggleFooterView {u"toggleFooterView"};
// AppKit's name for a window's full screen action. The composition mode has an id of its own,
// toggleFullScreenCompositionMode, and the two should not be merged.
inline const platform::CommandId toggleFullScreen {u"toggleFullScreen"};
inline const platform::CommandId toggleHeaderView {u"toggleHeaderView"};
inline const platform::CommandId toggleHoistBinder {u"toggleHoistBinder"};
inline const platform::CommandId toggleLockBinderDocGroupViewMode {u"toggleLockBinderDocGroupViewMode"};
// Three lock commands stand together here: for the binder's group view mode, the inspector and an
// editor locked in place. Their names are alike but each is registered for a different lock.
inline const platform::CommandId toggleLockInspector {u"toggleLockInspector"};
inline const platform::CommandId toggleLockedInPlace {u"toggleLockedInPlace"};
inline const platform::CommandId toggleRuler {u"toggleRuler"};
inline const platform::CommandId toggleSelectedDocumentsAsBinderSeparators
    {u"toggleSelectedDocumentsAsBinderSeparators"};
// Spelled with BuildIn, whereas loadBuiltInLayout has BuiltIn. The sender needs the text exactly
// as it stands here.
inline const platform::CommandId toggleShowBuildInLayoutsInMenus {u"toggleShowBuildInLayoutsInMenus"};
// Starts and stops speech with one id, so its menu title should follow the present state.
inline const platform::CommandId toggleSpeaking {u"toggleSpeaking"};
inline const platform::CommandId toggleToolbarShown {u"toggleToolbarShown"};
inline const platform::CommandId toggleUseLayoutForFullScreen {u"toggleUseLayoutForFullScreen"};
inline const platform::CommandId ungroupInBinder {u"ungroupInBinder"};
inline const platform::CommandId updateSelectedLayout {u"updateSelectedLayout"};
inline const platform::CommandId zoomToFitScreen {u"zoomToFitScreen"};

// ---- Ids added with the command type (kept apart so that the header's split takes them into their rooms) ----
// The shell: the newsletter panel's Instagram page, and the Templates menu's items shown while Alt is held.
inline const platform::CommandId visitInstagram {u"visitInstagram"};
inline const platform::CommandId chooseExternalTemplatesFolder {u"chooseExternalTemplatesFolder"};
// Showing the folder and choosing it are separate ids, so an item for showing can be disabled
// while no folder has been chosen and the choosing item stays available.
inline const platform::CommandId showExternalTemplatesFolder {u"showExternalTemplatesFolder"};

} // namespace plmcommand
