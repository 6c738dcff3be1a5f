#pragma once

#include <QString>

// The ids of the commands the menus, toolbars and shortcuts send, each defined once; the room that does
// a command's work registers it under its id (platform::CommandRegistry). Grouped by the room that answers
// them.
namespace plmcommand {

// The commands of the sheet that imports compile presets of the previous edition.
inline const QString importSelected = QStringLiteral("importSelected");
inline const QString importOther = QStringLiteral("importOther");
inline const QString deleteSelected = QStringLiteral("deleteSelected");

// The compile window's format-list commands (its Add and Manage menus).
inline const QString createNewFormat = QStringLiteral("createNewFormat");
inline const QString duplicateAndEditFormat = QStringLiteral("duplicateAndEditFormat");
inline const QString editFormat = QStringLiteral("editFormat");
inline const QString deleteFormat = QStringLiteral("deleteFormat");
inline const QString importFormats = QStringLiteral("importFormats");
inline const QString importLegacyFormat = QStringLiteral("importLegacyFormat");
inline const QString exportFormat = QStringLiteral("exportFormat");
inline const QString fixDuplicateFormatIDs = QStringLiteral("fixDuplicateFormatIDs");

// The commands the composition window answers itself: those of its strip's buttons, and the menus' commands it
// performs for the text it shows. The zoom and next-view commands are with the controls' below.
// The strip's buttons.
inline const QString navigateBack = QStringLiteral("navigateBack");
inline const QString navigateForward = QStringLiteral("navigateForward");
inline const QString goToPreviousBinderDocument = QStringLiteral("goToPreviousBinderDocument");
inline const QString goToNextBinderDocument = QStringLiteral("goToNextBinderDocument");
inline const QString showCurrentDocumentsInContext = QStringLiteral("showCurrentDocumentsInContext");
inline const QString goToSelectedDocuments = QStringLiteral("goToSelectedDocuments");
inline const QString toggleTypewriterScrolling = QStringLiteral("toggleTypewriterScrolling");
// The strip's close button (the id keeps the colon its sender gives it).
inline const QString closeFullScreen = QStringLiteral("close:");
inline const QString fadeWindowIn = QStringLiteral("fadeWindowIn");
inline const QString fadeWindowOut = QStringLiteral("fadeWindowOut");
// The menus' commands.
inline const QString toggleFullScreenCompositionMode = QStringLiteral("toggleFullScreenCompositionMode");
inline const QString changeTextMode = QStringLiteral("changeTextMode");
inline const QString toggleLineNumbers = QStringLiteral("toggleLineNumbers");
inline const QString toggleLineNumbersInFives = QStringLiteral("toggleLineNumbersInFives");
inline const QString toggleWrapToPage = QStringLiteral("toggleWrapToPage");
inline const QString toggleTwoUp = QStringLiteral("toggleTwoUp");
inline const QString scrollToNextPage = QStringLiteral("scrollToNextPage");
inline const QString scrollToPreviousPage = QStringLiteral("scrollToPreviousPage");
inline const QString addNewTextItem = QStringLiteral("addNewTextItem");
inline const QString addNewDefaultItem = QStringLiteral("addNewDefaultItem");
inline const QString addNewGroupItem = QStringLiteral("addNewGroupItem");
inline const QString sortSelectedItems = QStringLiteral("sortSelectedItems");
inline const QString toggleInspector = QStringLiteral("toggleInspector");
inline const QString changeInspectorViewMode = QStringLiteral("changeInspectorViewMode");
inline const QString goToBinderDocument = QStringLiteral("goToBinderDocument");
inline const QString toggleHighlightTextSelection = QStringLiteral("toggleHighlightTextSelection");
inline const QString revealInBinder = QStringLiteral("revealInBinder");
inline const QString addToCollection = QStringLiteral("addToCollection");
inline const QString openAsQuickReference = QStringLiteral("openAsQuickReference");
inline const QString createPlumenerLink = QStringLiteral("createPlumenerLink");
inline const QString updatePlumenerLinksToUseTargetTitles = QStringLiteral("updatePlumenerLinksToUseTargetTitles");
// The project's script commands, which the composition window lets through only while its text allows them.
inline const QString showScriptElementsPopupMenu = QStringLiteral("showScriptElementsPopupMenu");
inline const QString changeCurrentScriptElement = QStringLiteral("changeCurrentScriptElement");
inline const QString convertFormatOfSelectedDocuments = QStringLiteral("convertFormatOfSelectedDocuments");
inline const QString recapitalizeScript = QStringLiteral("recapitalizeScript");

// The view commands that the panes, the composition window, the scratchpad and the project window each
// answer for their own views: text zoom (the zoom menu's items carry the percentage as their tag) and moving
// the focus to the next view.
inline const QString zoomIn = QStringLiteral("zoomIn");
inline const QString zoomOut = QStringLiteral("zoomOut");
inline const QString scaleTextView = QStringLiteral("scaleTextView");
inline const QString navigateToNextView = QStringLiteral("navigateToNextView");

// The ids of the commands the project document answers (the action names its menu items, toolbar items and
// shortcuts send), each defined once. The room that does a command's work registers it into the document's
// commands under this id. The platform document's own ("saveDocument", "saveDocumentAs", "saveDocumentTo",
// "revertDocumentToSaved") keep their platform names.

// The project's commands on the focused text, revision mode, quick reference panels and its windows
// (PLMProjectCommands).
inline const QString insertCurrentDate = QStringLiteral("insertCurrentDate");
inline const QString insertAutoNumber = QStringLiteral("insertAutoNumber");
inline const QString insertDraftWordCount = QStringLiteral("insertDraftWordCount");
inline const QString insertDraftCharacterCount = QStringLiteral("insertDraftCharacterCount");
inline const QString insertEndnoteMarker = QStringLiteral("insertEndnoteMarker");
inline const QString insertMediaFileTimeStamp = QStringLiteral("insertMediaFileTimeStamp");
inline const QString addSelectedTextToAutoCompleteList = QStringLiteral("addSelectedTextToAutoCompleteList");
inline const QString setRevisionMode = QStringLiteral("setRevisionMode");
inline const QString changeRevisionMode = QStringLiteral("changeRevisionMode");
inline const QString openBinderDocumentAsQuickReference = QStringLiteral("openBinderDocumentAsQuickReference");
inline const QString reopenExternalBookmarkAsQuickReference = QStringLiteral("reopenExternalBookmarkAsQuickReference");
inline const QString closeAllQuickReferencePanels = QStringLiteral("closeAllQuickReferencePanels");
inline const QString toggleFloatQuickReferencePanels = QStringLiteral("toggleFloatQuickReferencePanels");
inline const QString orderFrontSaveAsTemplateSheet = QStringLiteral("orderFrontSaveAsTemplateSheet");
inline const QString copyWithoutAnnotationsOrFootnotes = QStringLiteral("copyWithoutAnnotationsOrFootnotes");
inline const QString showProjectInFinder = QStringLiteral("showProjectInFinder");
inline const QString orderFrontProjectStatisticsSheet = QStringLiteral("orderFrontProjectStatisticsSheet");
inline const QString orderFrontWritingHistorySheet = QStringLiteral("orderFrontWritingHistorySheet");
inline const QString orderFrontProjectTargetsPanel = QStringLiteral("orderFrontProjectTargetsPanel");
inline const QString orderFrontFindByFormattingPanel = QStringLiteral("orderFrontFindByFormattingPanel");

// Snapshots and backups, the project settings sheet, bookmarks, favourites, compiling, printing and styles
// (PLMProjectMenuCommands).
inline const QString takeSnapshotsOfSelection = QStringLiteral("takeSnapshotsOfSelection");
inline const QString takeTitledSnapshotsOfSelection = QStringLiteral("takeTitledSnapshotsOfSelection");
inline const QString orderFrontSnapshotsSheet = QStringLiteral("orderFrontSnapshotsSheet");
inline const QString backUpProjectNow = QStringLiteral("backUpProjectNow");
inline const QString backupProjectTo = QStringLiteral("backupProjectTo");
inline const QString showProjectSettings = QStringLiteral("showProjectSettings");
inline const QString showProjectBookmarks = QStringLiteral("showProjectBookmarks");
inline const QString showProjectBookmarksAsQuickReference = QStringLiteral("showProjectBookmarksAsQuickReference");
inline const QString toggleProjectAsFavorite = QStringLiteral("toggleProjectAsFavorite");
inline const QString orderFrontCompileDraftSheet = QStringLiteral("orderFrontCompileDraftSheet");
inline const QString printCurrentDocument = QStringLiteral("printCurrentDocument");
inline const QString importStyles = QStringLiteral("importStyles");

// The project's options with check marks (PLMProjectMenuCommands).
inline const QString toggleContinuousSpellCheckingForDocument
    = QStringLiteral("toggleContinuousSpellCheckingForDocument");
inline const QString toggleGrammarCheckingForDocument = QStringLiteral("toggleGrammarCheckingForDocument");
inline const QString toggleSmartQuotesForDocument = QStringLiteral("toggleSmartQuotesForDocument");
inline const QString toggleSmartDashesForDocument = QStringLiteral("toggleSmartDashesForDocument");
inline const QString toggleUsesVerticalTextLayout = QStringLiteral("toggleUsesVerticalTextLayout");
inline const QString toggleShowsBinderSubdocumentsCount = QStringLiteral("toggleShowsBinderSubdocumentsCount");
inline const QString toggleShowsInspectorFootnoteNumbering = QStringLiteral("toggleShowsInspectorFootnoteNumbering");
inline const QString toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering
    = QStringLiteral("toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering");
inline const QString toggleShowLabelsInCorkboards = QStringLiteral("toggleShowLabelsInCorkboards");
inline const QString toggleShowLabelsInBinder = QStringLiteral("toggleShowLabelsInBinder");
inline const QString toggleShowLabelsInIcons = QStringLiteral("toggleShowLabelsInIcons");
inline const QString toggleTintIndexCardsWithLabelColor = QStringLiteral("toggleTintIndexCardsWithLabelColor");
inline const QString toggleTintOutlinerRowsWithLabelColor = QStringLiteral("toggleTintOutlinerRowsWithLabelColor");
inline const QString toggleShowLabelColorsInPlumenings = QStringLiteral("toggleShowLabelColorsInPlumenings");
inline const QString toggleFullWidthBinderLabels = QStringLiteral("toggleFullWidthBinderLabels");
inline const QString toggleShowCardNumbersInCorkboards = QStringLiteral("toggleShowCardNumbersInCorkboards");
inline const QString toggleShowKeywordColorsInCorkboards = QStringLiteral("toggleShowKeywordColorsInCorkboards");
inline const QString toggleShowStatusStampsInCorkboards = QStringLiteral("toggleShowStatusStampsInCorkboards");
inline const QString toggleCorkboardCardNumbersRestartAtSections
    = QStringLiteral("toggleCorkboardCardNumbersRestartAtSections");
inline const QString toggleCorkboardDrawsBlankCardsAsGhosts = QStringLiteral("toggleCorkboardDrawsBlankCardsAsGhosts");
inline const QString toggleCorkboardSnapsToGrid = QStringLiteral("toggleCorkboardSnapsToGrid");

// The text display toggles and the targets panel's (PLMTextDisplayToggles).
inline const QString toggleEditPlumeningsTitles = QStringLiteral("toggleEditPlumeningsTitles");
inline const QString togglePlumeningsTitlesForGroupsOnly = QStringLiteral("togglePlumeningsTitlesForGroupsOnly");
inline const QString toggleShowsInvisibles = QStringLiteral("toggleShowsInvisibles");
inline const QString toggleHidesMarkup = QStringLiteral("toggleHidesMarkup");
inline const QString toggleProjectTargets = QStringLiteral("toggleProjectTargets");

// Custom icons (PLMProjectCustomIcons).
inline const QString addCustomIconForSelectedBinderDocument = QStringLiteral("addCustomIconForSelectedBinderDocument");
inline const QString clearCustomIconForSelectedBinderDocument
    = QStringLiteral("clearCustomIconForSelectedBinderDocument");
inline const QString orderFrontUnicodeIconSheet = QStringLiteral("orderFrontUnicodeIconSheet");
inline const QString orderFrontIconManagerSheet = QStringLiteral("orderFrontIconManagerSheet");

// Script formats (PLMProjectScriptFormats).
inline const QString changeScriptSettings = QStringLiteral("changeScriptSettings");
inline const QString orderFrontScriptSettingsPanel = QStringLiteral("orderFrontScriptSettingsPanel");
inline const QString orderFrontConvertScriptFormatSheet = QStringLiteral("orderFrontConvertScriptFormatSheet");

// The commands on selected text (PLMDocumentTextCommands).
inline const QString orderFrontAppendSelectionToNewBinderDocumentSheet
    = QStringLiteral("orderFrontAppendSelectionToNewBinderDocumentSheet");
inline const QString appendSelectionToBinderDocument = QStringLiteral("appendSelectionToBinderDocument");
inline const QString setSelectionAsTitle = QStringLiteral("setSelectionAsTitle");
inline const QString splitTextDocument = QStringLiteral("splitTextDocument");
inline const QString mergeSelectedBinderDocuments = QStringLiteral("mergeSelectedBinderDocuments");
inline const QString openPlumenerLinkFromContextualMenu = QStringLiteral("openPlumenerLinkFromContextualMenu");

// Import, export and folder sync (PLMProjectImportExport).
inline const QString importFiles = QStringLiteral("importFiles");
inline const QString importResearchFilesAsAliases = QStringLiteral("importResearchFilesAsAliases");
inline const QString importAndSplitFile = QStringLiteral("importAndSplitFile");
inline const QString importPlainTextScreenplay = QStringLiteral("importPlainTextScreenplay");
inline const QString importPlumenerProject = QStringLiteral("importPlumenerProject");
inline const QString orderFrontImportWebPageSheet = QStringLiteral("orderFrontImportWebPageSheet");
inline const QString exportFiles = QStringLiteral("exportFiles");
inline const QString exportAsOPML = QStringLiteral("exportAsOPML");
inline const QString exportOutlinerAsSeparatedValuesFile = QStringLiteral("exportOutlinerAsSeparatedValuesFile");
inline const QString exportAnnotations = QStringLiteral("exportAnnotations");
inline const QString exportAsPlumener2Project = QStringLiteral("exportAsPlumener2Project");
inline const QString syncWithExternalFolder = QStringLiteral("syncWithExternalFolder");
inline const QString orderFrontFolderSyncingSheet = QStringLiteral("orderFrontFolderSyncingSheet");
inline const QString orderFrontFolderSyncingSheetAndSyncImmediately
    = QStringLiteral("orderFrontFolderSyncingSheetAndSyncImmediately");

// The project document's own (PLMMainDocument).
inline const QString orderFrontReplaceSheet = QStringLiteral("orderFrontReplaceSheet");
inline const QString closeAllBinderDocuments = QStringLiteral("closeAllBinderDocuments");
inline const QString toggleProjectKeywords = QStringLiteral("toggleProjectKeywords");
inline const QString syncWithMobileDevices = QStringLiteral("syncWithMobileDevices");
inline const QString convertWebOrPDFDocumentToText = QStringLiteral("convertWebOrPDFDocumentToText");
inline const QString runPageLayout = QStringLiteral("runPageLayout");
inline const QString printDocument = QStringLiteral("printDocument");

// The commands the editor pane answers, by id (the action name menus, toolbars and shortcuts send).

// Adding items to what the pane shows (the menu forms place the item where the context menu opened).
inline const QString addNewItemFromTemplate = QStringLiteral("addNewItemFromTemplate");
inline const QString addNewItemFromExternalTemplate = QStringLiteral("addNewItemFromExternalTemplate");
inline const QString addNewTextItemFromMenu = QStringLiteral("addNewTextItemFromMenu");
inline const QString addNewGroupItemFromMenu = QStringLiteral("addNewGroupItemFromMenu");
inline const QString addNewItemFromTemplateFromMenu = QStringLiteral("addNewItemFromTemplateFromMenu");
inline const QString addNewItemFromExternalTemplateFromMenu = QStringLiteral("addNewItemFromExternalTemplateFromMenu");

// The pane's selection handed to the window's command of the same purpose (the pane keeps deleting and duplicating its
// own).
inline const QString moveBinderDocumentsToFromMenu = QStringLiteral("moveBinderDocumentsToFromMenu");
inline const QString copyBinderDocumentsToFromMenu = QStringLiteral("copyBinderDocumentsToFromMenu");
inline const QString copyBinderDocumentsToProjectFromMenu = QStringLiteral("copyBinderDocumentsToProjectFromMenu");
inline const QString duplicateSelectedItems = QStringLiteral("duplicateSelectedItems");
inline const QString group = QStringLiteral("group");
inline const QString ungroup = QStringLiteral("ungroup");
inline const QString convertBetweenGroupAndText = QStringLiteral("convertBetweenGroupAndText");
inline const QString openSelectionInEditor = QStringLiteral("openSelectionInEditor");
inline const QString openSelectionInOtherEditor = QStringLiteral("openSelectionInOtherEditor");
inline const QString deleteSelectedItems = QStringLiteral("deleteSelectedItems");

// The window's commands the pane hands its selection to.
inline const QString moveBinderDocumentsTo = QStringLiteral("moveBinderDocumentsTo");
inline const QString copyBinderDocumentsTo = QStringLiteral("copyBinderDocumentsTo");
inline const QString copyBinderDocumentsToProject = QStringLiteral("copyBinderDocumentsToProject");
inline const QString openInEditor = QStringLiteral("openInEditor");
inline const QString openInOtherEditor = QStringLiteral("openInOtherEditor");

// The pane's own commands on the items it shows or has selected.
inline const QString renameCurrentBinderDocument = QStringLiteral("renameCurrentBinderDocument");
inline const QString revealInBinderFromContextualMenu = QStringLiteral("revealInBinderFromContextualMenu");
inline const QString revealInCollectionFromContextualMenu = QStringLiteral("revealInCollectionFromContextualMenu");
inline const QString revealInOtherEditor = QStringLiteral("revealInOtherEditor");
inline const QString revealSelectionInBinder = QStringLiteral("revealSelectionInBinder");
inline const QString takeSnapshotOfCurrentDocument = QStringLiteral("takeSnapshotOfCurrentDocument");
inline const QString openLastCopyholderDoc = QStringLiteral("openLastCopyholderDoc");
inline const QString openSelectionInCopyholder = QStringLiteral("openSelectionInCopyholder");
inline const QString openCurrentDocumentAsQuickReference = QStringLiteral("openCurrentDocumentAsQuickReference");
inline const QString showTargetSettingsSheet = QStringLiteral("showTargetSettingsSheet");
inline const QString chooseExternalEditor = QStringLiteral("chooseExternalEditor");
inline const QString reloadFile = QStringLiteral("reloadFile");
inline const QString goToCollection = QStringLiteral("goToCollection");
inline const QString viewSnapshotInOtherEditor = QStringLiteral("viewSnapshotInOtherEditor");
inline const QString viewSnapshotInAssistantEditor = QStringLiteral("viewSnapshotInAssistantEditor");
inline const QString loadItemInAssistantEditor = QStringLiteral("loadItemInAssistantEditor");

// The corkboard, outliner and filter options.
inline const QString dismissOutlinerAndCorkboardFilterBar = QStringLiteral("dismissOutlinerAndCorkboardFilterBar");
inline const QString toggleRegExFiltering = QStringLiteral("toggleRegExFiltering");
inline const QString toggleFilterIncludesTextAndNotes = QStringLiteral("toggleFilterIncludesTextAndNotes");
inline const QString toggleFilterControlsVisible = QStringLiteral("toggleFilterControlsVisible");
inline const QString changeCorkboardLayout = QStringLiteral("changeCorkboardLayout");
inline const QString changeCorkboardArrangement = QStringLiteral("changeCorkboardArrangement");
inline const QString toggleArrangeCorkboardByLabel = QStringLiteral("toggleArrangeCorkboardByLabel");
inline const QString commitFreeformCorkboardOrder = QStringLiteral("commitFreeformCorkboardOrder");
inline const QString toggleOutlinerShowsTitlesOnly = QStringLiteral("toggleOutlinerShowsTitlesOnly");
inline const QString toggleOutlinerHidesIcons = QStringLiteral("toggleOutlinerHidesIcons");
inline const QString toggleOutlinerShowsNumbersWithTitles = QStringLiteral("toggleOutlinerShowsNumbersWithTitles");
inline const QString toggleOutlinerShowsKeywordsAsColorChips
    = QStringLiteral("toggleOutlinerShowsKeywordsAsColorChips");
inline const QString toggleOutlinerCentersContent = QStringLiteral("toggleOutlinerCentersContent");
inline const QString toggleSelectionAffectsOtherEditor = QStringLiteral("toggleSelectionAffectsOtherEditor");
inline const QString changeSelectionAffectsMode = QStringLiteral("changeSelectionAffectsMode");
inline const QString toggleOutlinerColumnVisible = QStringLiteral("toggleOutlinerColumnVisible");
inline const QString toggleOutlinerUsesFixedHeightRows = QStringLiteral("toggleOutlinerUsesFixedHeightRows");
inline const QString collapseToCurrentLevel = QStringLiteral("collapseToCurrentLevel");

// The two focused-item commands.
inline const QString toggleBookmarkFocussedDocument = QStringLiteral("toggleBookmarkFocussedDocument");
inline const QString openFocussedDocumentInQuickRef = QStringLiteral("openFocussedDocumentInQuickRef");

// The metadata submenus.
inline const QString changeSectionType = QStringLiteral("changeSectionType");
inline const QString changeLabel = QStringLiteral("changeLabel");
inline const QString changeStatus = QStringLiteral("changeStatus");
inline const QString changeCustomListMetaData = QStringLiteral("changeCustomListMetaData");

// The copyholder.
inline const QString openDockedQuickRefAsQuickReference = QStringLiteral("openDockedQuickRefAsQuickReference");

// The commands the inspector's panes answer, by id (the action name menus, toolbars and shortcuts send).

// The bookmarks list.
inline const QString deleteBookmarks = QStringLiteral("deleteBookmarks");
inline const QString sortChildrenAscending = QStringLiteral("sortChildrenAscending");
inline const QString sortChildrenDescending = QStringLiteral("sortChildrenDescending");
// The bookmark lists' menu commands, on the rows the menu acts on.
inline const QString addInternalBookmarkFromContextualMenu = QStringLiteral("addInternalBookmarkFromContextualMenu");
inline const QString addExternalBookmarkFromContextualMenu = QStringLiteral("addExternalBookmarkFromContextualMenu");
inline const QString addExternalBookmarkFromFile = QStringLiteral("addExternalBookmarkFromFile");
inline const QString openBookmarkSubdocument = QStringLiteral("openBookmarkSubdocument");
inline const QString openBookmarksInEditorFromContextualMenu
    = QStringLiteral("openBookmarksInEditorFromContextualMenu");
inline const QString openAsQuickReferenceFromContextualMenu = QStringLiteral("openAsQuickReferenceFromContextualMenu");
inline const QString openBookmarksWithFinderFromContextualMenu
    = QStringLiteral("openBookmarksWithFinderFromContextualMenu");
inline const QString openInQuickLookFromContextualMenu = QStringLiteral("openInQuickLookFromContextualMenu");
inline const QString quickLookPreviewItems = QStringLiteral("quickLookPreviewItems");
inline const QString revealInFinderFromContextualMenu = QStringLiteral("revealInFinderFromContextualMenu");

// The keywords panel's action menu.
inline const QString addSibling = QStringLiteral("addSibling");
inline const QString addChild = QStringLiteral("addChild");
inline const QString remove = QStringLiteral("remove");
inline const QString applySelectedKeywordsToSelectedDocuments
    = QStringLiteral("applySelectedKeywordsToSelectedDocuments");
inline const QString removeSelectedKeywordsFromSelectedDocuments
    = QStringLiteral("removeSelectedKeywordsFromSelectedDocuments");

// The commands the item viewers (quick reference and copyholder) answer, by id (the action name menus,
// toolbars and shortcuts send). The PDF display commands are the text editor room's.

// The text's display: pages, line numbers, scale.

// Script mode and its elements.

// The shown item: its format, links, outside editors, the binder and collections.
inline const QString openInExternalEditor = QStringLiteral("openInExternalEditor");

// The viewer's history.
inline const QString clearNavigationHistory = QStringLiteral("clearNavigationHistory");

// PDFs and media.
inline const QString togglePDFViewAutoScales = QStringLiteral("togglePDFViewAutoScales");
inline const QString makePDFViewActualSize = QStringLiteral("makePDFViewActualSize");
inline const QString sizePDFViewToFit = QStringLiteral("sizePDFViewToFit");
inline const QString toggleBacktrack = QStringLiteral("toggleBacktrack");
inline const QString playOrPauseMedia = QStringLiteral("playOrPauseMedia");
inline const QString stepMediaBackward = QStringLiteral("stepMediaBackward");
inline const QString stepMediaForward = QStringLiteral("stepMediaForward");

// The copyholder: its neighbours, and the item in a panel or Quick Look.
inline const QString openInQuickLook = QStringLiteral("openInQuickLook");

// The application's own commands that the rooms below the shell send through the application port (the start
// panel's tutorial, manual and video entries, its Quit button).
inline const QString terminatePlumener = QStringLiteral("terminatePlumener");
inline const QString openTutorial = QStringLiteral("openTutorial");
inline const QString resetTutorial = QStringLiteral("resetTutorial");
inline const QString showHelpManual = QStringLiteral("showHelpManual");
inline const QString goToVideoTutorials = QStringLiteral("goToVideoTutorials");

// The commands a quick reference panel answers while its window is key, by id (the action name menus,
// toolbars and shortcuts send). Those of the item it shows are the item viewers'.

// The panel's layout and pages.
inline const QString toggleFormatBar = QStringLiteral("toggleFormatBar");
inline const QString changeDocumentSplit = QStringLiteral("changeDocumentSplit");
inline const QString navigateToView = QStringLiteral("navigateToView");

// The shown item's synopsis, and the project search the panel's rules keep off in full screen.
inline const QString autoGenerateSynopsesOfSelectedDocuments
    = QStringLiteral("autoGenerateSynopsesOfSelectedDocuments");
inline const QString toggleProjectSearch = QStringLiteral("toggleProjectSearch");

// The commands the application, its delegate and the document controller answer.
// The document controller.
inline const QString openFavoriteProject = QStringLiteral("openFavoriteProject");
inline const QString clearProjectFavorites = QStringLiteral("clearProjectFavorites");
// The application delegate: the start panel, the Help menu and the application-wide panels.
inline const QString newProjectFromTemplate = QStringLiteral("newProjectFromTemplate");
inline const QString showHelp = QStringLiteral("showHelp");
inline const QString goToSupportPage = QStringLiteral("goToSupportPage");
inline const QString goToUserForums = QStringLiteral("goToUserForums");
inline const QString goToHomePage = QStringLiteral("goToHomePage");
inline const QString goToPlumenerWebPage = QStringLiteral("goToPlumenerWebPage");
inline const QString goToReleaseNotesWebPage = QStringLiteral("goToReleaseNotesWebPage");
inline const QString visitFacebook = QStringLiteral("visitFacebook");
inline const QString visitTwitter = QStringLiteral("visitTwitter");
inline const QString showNewsletterPanel = QStringLiteral("showNewsletterPanel");
inline const QString showListOfPlaceholderTags = QStringLiteral("showListOfPlaceholderTags");
inline const QString orderFrontAuthorizedPathsPanel = QStringLiteral("orderFrontAuthorizedPathsPanel");
inline const QString importThemes = QStringLiteral("importThemes");
inline const QString saveTheme = QStringLiteral("saveTheme");
inline const QString backUpAllProjectsNow = QStringLiteral("backUpAllProjectsNow");
inline const QString toggleScratchPad = QStringLiteral("toggleScratchPad");
inline const QString openBibliographyManager = QStringLiteral("openBibliographyManager");
inline const QString revealApplicationSupportFolder = QStringLiteral("revealApplicationSupportFolder");
inline const QString orderFrontStandardAboutPanel = QStringLiteral("orderFrontStandardAboutPanel");
inline const QString showPreferences = QStringLiteral("showPreferences");
inline const QString orderFrontLayoutsPanel = QStringLiteral("orderFrontLayoutsPanel");
inline const QString showNameGenerator = QStringLiteral("showNameGenerator");
inline const QString toggleStylesPanel = QStringLiteral("toggleStylesPanel");
inline const QString showQuotations = QStringLiteral("showQuotations");
// The appearance items of the View menu.
inline const QString changeAppAppearance = QStringLiteral("changeAppAppearance");
inline const QString changeEditorAppearance = QStringLiteral("changeEditorAppearance");

// The commands the text editor room answers, by id (the action name menus, toolbars and shortcuts send).

// View > PDF Display.
inline const QString togglePDFPagesMode = QStringLiteral("togglePDFPagesMode");
inline const QString togglePDFContinuousMode = QStringLiteral("togglePDFContinuousMode");

// The commands the text views answer, by id (the action name menus, toolbars and shortcuts send). Those the
// framework's text views answer too keep the framework's names and are not repeated here.

// The writing aids: typewriter scrolling, text focus, centring the selection.
inline const QString changeTextFocusMode = QStringLiteral("changeTextFocusMode");
inline const QString toggleCurrentTextFocusMode = QStringLiteral("toggleCurrentTextFocusMode");
inline const QString centerSelectionInVisibleArea = QStringLiteral("centerSelectionInVisibleArea");

// Notes: inline notes from the selection, the mark-up around it, and converting between inline and margin notes.
inline const QString inlineAnnotationFromSelectedText = QStringLiteral("inlineAnnotationFromSelectedText");
inline const QString inlineFootnoteFromSelectedText = QStringLiteral("inlineFootnoteFromSelectedText");
inline const QString expandSelectionToEncloseAllMarkUp = QStringLiteral("expandSelectionToEncloseAllMarkUp");
inline const QString convertInlineAnnotationsToMarginCommentsInSelection
    = QStringLiteral("convertInlineAnnotationsToMarginCommentsInSelection");
inline const QString convertMarginCommentsToInlineAnnotationsInSelection
    = QStringLiteral("convertMarginCommentsToInlineAnnotationsInSelection");
inline const QString convertInlineFootnotesToMarginFootnotesInSelection
    = QStringLiteral("convertInlineFootnotesToMarginFootnotesInSelection");
inline const QString convertMarginFootnotesToInlineFootnotesInSelection
    = QStringLiteral("convertMarginFootnotesToInlineFootnotesInSelection");
inline const QString preserveFormattingOfSelectedText = QStringLiteral("preserveFormattingOfSelectedText");

// The project's text commands: screenplays, scene breaks, revisions, default formatting, linked images,
// completing item titles, and the find command the editor's Find menu sends.
inline const QString pasteAsScreenplay = QStringLiteral("pasteAsScreenplay");
inline const QString insertSceneBreak = QStringLiteral("insertSceneBreak");
inline const QString markRevised = QStringLiteral("markRevised");
inline const QString unmarkAllRevisionsInSelection = QStringLiteral("unmarkAllRevisionsInSelection");
inline const QString makeFormattingDefault = QStringLiteral("makeFormattingDefault");
inline const QString insertImageLinkedToFileFromMenu = QStringLiteral("insertImageLinkedToFileFromMenu");
inline const QString completeDocumentTitle = QStringLiteral("completeDocumentTitle");
inline const QString performFindPanelAction = QStringLiteral("performFindPanelAction");

// The scratchpad's commands: sending the selected notes to a project (the sender's represented object names
// the target item) and deleting them.
inline const QString appendTextFromSelection = QStringLiteral("appendTextFromSelection");
inline const QString createNewBinderDocumentsFromSelection = QStringLiteral("createNewBinderDocumentsFromSelection");
inline const QString deleteSelectedScratchPadNotes = QStringLiteral("deleteSelectedScratchPadNotes");

// The ids of the commands the project window answers (the action names its menus, toolbar and shortcuts send),
// each defined once; the owner that does a command's work registers it under its id.

inline const QString addBinderOrSearchSelectionToBookmarks = QStringLiteral("addBinderOrSearchSelectionToBookmarks");
inline const QString addCommentAtSelection = QStringLiteral("addCommentAtSelection");
inline const QString addFootnoteAtSelection = QStringLiteral("addFootnoteAtSelection");
inline const QString addNewDefaultItemInBinder = QStringLiteral("addNewDefaultItemInBinder");
inline const QString addNewGroupItemInBinder = QStringLiteral("addNewGroupItemInBinder");
inline const QString addNewItemFromExternalTemplateInBinder = QStringLiteral("addNewItemFromExternalTemplateInBinder");
inline const QString addNewItemFromTemplateInBinder = QStringLiteral("addNewItemFromTemplateInBinder");
inline const QString addNewTextItemInBinder = QStringLiteral("addNewTextItemInBinder");
inline const QString addSelectionToBookmarks = QStringLiteral("addSelectionToBookmarks");
inline const QString addToNewCollection = QStringLiteral("addToNewCollection");
inline const QString appendClipboardToDocument = QStringLiteral("appendClipboardToDocument");
inline const QString appendClipboardToNotes = QStringLiteral("appendClipboardToNotes");
inline const QString appendSynopsesToMainText = QStringLiteral("appendSynopsesToMainText");
inline const QString changeBinderSelectionMode = QStringLiteral("changeBinderSelectionMode");
inline const QString changeCollectionColor = QStringLiteral("changeCollectionColor");
inline const QString changeCopyholderPosition = QStringLiteral("changeCopyholderPosition");
inline const QString changeDefaultChildTemplateForGroup = QStringLiteral("changeDefaultChildTemplateForGroup");
inline const QString changeMediaOrAliasSourceLocation = QStringLiteral("changeMediaOrAliasSourceLocation");
inline const QString changeNumberOfIndexCardKeywordColors = QStringLiteral("changeNumberOfIndexCardKeywordColors");
inline const QString changeNumberOfIndexCardsAcross = QStringLiteral("changeNumberOfIndexCardsAcross");
inline const QString changeSnapshotComparisonGranularity = QStringLiteral("changeSnapshotComparisonGranularity");
inline const QString changeViewOrGroupMode = QStringLiteral("changeViewOrGroupMode");
inline const QString changeViewOrGroupModeFromMenu = QStringLiteral("changeViewOrGroupModeFromMenu");
inline const QString clearAllNavigationOptions = QStringLiteral("clearAllNavigationOptions");
inline const QString clearDocumentSynopses = QStringLiteral("clearDocumentSynopses");
inline const QString clearDocumentTitles = QStringLiteral("clearDocumentTitles");
inline const QString closeCurrentCollection = QStringLiteral("closeCurrentCollection");
inline const QString closeDockedQuickReferencePane = QStringLiteral("closeDockedQuickReferencePane");
inline const QString closePlumenerProject = QStringLiteral("closePlumenerProject");
inline const QString closePlumenerProjectAndClearUISettings = QStringLiteral("closePlumenerProjectAndClearUISettings");
inline const QString closeSupportingDocumentView = QStringLiteral("closeSupportingDocumentView");
inline const QString closeTakeSnapshotWithTitlePanel = QStringLiteral("closeTakeSnapshotWithTitlePanel");
inline const QString collapseAll = QStringLiteral("collapseAll");
inline const QString compareSnapshots = QStringLiteral("compareSnapshots");
inline const QString compile = QStringLiteral("compile");
inline const QString convertBetweenGroupAndTextInBinder = QStringLiteral("convertBetweenGroupAndTextInBinder");
inline const QString convertSearchCollectionToStandardCollection
    = QStringLiteral("convertSearchCollectionToStandardCollection");
inline const QString copyAsPlumenerLinksToC = QStringLiteral("copyAsPlumenerLinksToC");
inline const QString copyAsStructuredPlumenerLinksList = QStringLiteral("copyAsStructuredPlumenerLinksList");
inline const QString copyBinderDocumentsToBinderAction = QStringLiteral("copyBinderDocumentsToBinderAction");
inline const QString copyBinderDocumentsToProjectBinderAction
    = QStringLiteral("copyBinderDocumentsToProjectBinderAction");
inline const QString copyDocumentLink = QStringLiteral("copyDocumentLink");
inline const QString copyDocumentLinkFromBinder = QStringLiteral("copyDocumentLinkFromBinder");
inline const QString copyDocumentsWithUniqueMainTextToNewFolder
    = QStringLiteral("copyDocumentsWithUniqueMainTextToNewFolder");
inline const QString copyTextOfSelectedDocuments = QStringLiteral("copyTextOfSelectedDocuments");
inline const QString copyTitledDocumentsAsPlumenerLinksToC = QStringLiteral("copyTitledDocumentsAsPlumenerLinksToC");
inline const QString copyTitledDocumentsAsStructuredPlumenerLinksList
    = QStringLiteral("copyTitledDocumentsAsStructuredPlumenerLinksList");
inline const QString createClippingFromClipboard = QStringLiteral("createClippingFromClipboard");
inline const QString deleteCurrentCollection = QStringLiteral("deleteCurrentCollection");
inline const QString deleteSelectedItemsInBinder = QStringLiteral("deleteSelectedItemsInBinder");
inline const QString dummyInsertToolbarAction = QStringLiteral("dummyInsertToolbarAction");
inline const QString duplicateSelectedItemsInBinder = QStringLiteral("duplicateSelectedItemsInBinder");
inline const QString educateQuotesInSelectedRanges = QStringLiteral("educateQuotesInSelectedRanges");
inline const QString emptyTrash = QStringLiteral("emptyTrash");
inline const QString endCustomCardsAcrossSheet = QStringLiteral("endCustomCardsAcrossSheet");
inline const QString endDuplicateDocsSheet = QStringLiteral("endDuplicateDocsSheet");
inline const QString expandAll = QStringLiteral("expandAll");
inline const QString exportSelectedLayout = QStringLiteral("exportSelectedLayout");
inline const QString floatWindow = QStringLiteral("floatWindow");
inline const QString goToAndRevealBinderDocument = QStringLiteral("goToAndRevealBinderDocument");
inline const QString goToBinderDocumentInCurrentPath = QStringLiteral("goToBinderDocumentInCurrentPath");
inline const QString goToRandomBinderDocument = QStringLiteral("goToRandomBinderDocument");
inline const QString groupInBinder = QStringLiteral("groupInBinder");
inline const QString hiddenRevealInFinderAction = QStringLiteral("hiddenRevealInFinderAction");
inline const QString importLayout = QStringLiteral("importLayout");
inline const QString importWebFilesInBinder = QStringLiteral("importWebFilesInBinder");
inline const QString insertImageFromFile = QStringLiteral("insertImageFromFile");
inline const QString insertLinkedImageToFile = QStringLiteral("insertLinkedImageToFile");
inline const QString insertMathTypeEquation = QStringLiteral("insertMathTypeEquation");
inline const QString insertNewCollection = QStringLiteral("insertNewCollection");
inline const QString loadBuiltInLayout = QStringLiteral("loadBuiltInLayout");
inline const QString loadExportableDescendantsOfGroup = QStringLiteral("loadExportableDescendantsOfGroup");
inline const QString loadSelectedLayout = QStringLiteral("loadSelectedLayout");
inline const QString moveBinderDocumentsDown = QStringLiteral("moveBinderDocumentsDown");
inline const QString moveBinderDocumentsFromSegmentedControl
    = QStringLiteral("moveBinderDocumentsFromSegmentedControl");
inline const QString moveBinderDocumentsLeft = QStringLiteral("moveBinderDocumentsLeft");
inline const QString moveBinderDocumentsRight = QStringLiteral("moveBinderDocumentsRight");
inline const QString moveBinderDocumentsToBinderAction = QStringLiteral("moveBinderDocumentsToBinderAction");
inline const QString moveBinderDocumentsUp = QStringLiteral("moveBinderDocumentsUp");
inline const QString moveSelectedItemsDown = QStringLiteral("moveSelectedItemsDown");
inline const QString moveSelectedItemsLeft = QStringLiteral("moveSelectedItemsLeft");
inline const QString moveSelectedItemsRight = QStringLiteral("moveSelectedItemsRight");
inline const QString moveSelectedItemsUp = QStringLiteral("moveSelectedItemsUp");
inline const QString moveSelectionFromToolbarSegment = QStringLiteral("moveSelectionFromToolbarSegment");
inline const QString navigateOtherDocumentBack = QStringLiteral("navigateOtherDocumentBack");
inline const QString navigateOtherDocumentForward = QStringLiteral("navigateOtherDocumentForward");
inline const QString nextCollection = QStringLiteral("nextCollection");
inline const QString nextContainer = QStringLiteral("nextContainer");
inline const QString nextSnapshotChange = QStringLiteral("nextSnapshotChange");
inline const QString openAsQuickReferenceInBinder = QStringLiteral("openAsQuickReferenceInBinder");
inline const QString openInCopyholder = QStringLiteral("openInCopyholder");
inline const QString openInCopyholderInBinder = QStringLiteral("openInCopyholderInBinder");
inline const QString openInUnaffectedEditor = QStringLiteral("openInUnaffectedEditor");
inline const QString openURLInBrowser = QStringLiteral("openURLInBrowser");
inline const QString orderFrontManageLayoutsPanel = QStringLiteral("orderFrontManageLayoutsPanel");
inline const QString orderFrontProjectReplaceSheet = QStringLiteral("orderFrontProjectReplaceSheet");
inline const QString orderFrontProjectSettingsSheet = QStringLiteral("orderFrontProjectSettingsSheet");
inline const QString orderFrontSynopsisFinder = QStringLiteral("orderFrontSynopsisFinder");
inline const QString otherEditorGoToNextPage = QStringLiteral("otherEditorGoToNextPage");
inline const QString otherEditorGoToPreviousPage = QStringLiteral("otherEditorGoToPreviousPage");
inline const QString performZoom = QStringLiteral("performZoom");
inline const QString previousCollection = QStringLiteral("previousCollection");
inline const QString previousContainer = QStringLiteral("previousContainer");
inline const QString previousSnapshotChange = QStringLiteral("previousSnapshotChange");
inline const QString removeBinderOrSearchSelectionFromBookmarks
    = QStringLiteral("removeBinderOrSearchSelectionFromBookmarks");
inline const QString removeSelectedDocumentsFromCollection = QStringLiteral("removeSelectedDocumentsFromCollection");
inline const QString removeSelectionFromBookmarks = QStringLiteral("removeSelectionFromBookmarks");
inline const QString renameSelectedItem = QStringLiteral("renameSelectedItem");
inline const QString revealDraftFolder = QStringLiteral("revealDraftFolder");
inline const QString revealSearchOrCollectionSelectionInBinder
    = QStringLiteral("revealSearchOrCollectionSelectionInBinder");
inline const QString runToolbarCustomizationPalette = QStringLiteral("runToolbarCustomizationPalette");
inline const QString scrollOtherEditorPageDown = QStringLiteral("scrollOtherEditorPageDown");
inline const QString scrollOtherEditorPageUp = QStringLiteral("scrollOtherEditorPageUp");
inline const QString searchUsingToolbarNavigationView = QStringLiteral("searchUsingToolbarNavigationView");
inline const QString selectCurrent = QStringLiteral("selectCurrent");
inline const QString selectExportableSubdocuments = QStringLiteral("selectExportableSubdocuments");
inline const QString selectSubgroups = QStringLiteral("selectSubgroups");
inline const QString showCollection = QStringLiteral("showCollection");
inline const QString showCollectionOrHoistedContents = QStringLiteral("showCollectionOrHoistedContents");
inline const QString showCustomCardsAcrossSheet = QStringLiteral("showCustomCardsAcrossSheet");
inline const QString showDescendantsOnCorkboard = QStringLiteral("showDescendantsOnCorkboard");
inline const QString showProjectSearch = QStringLiteral("showProjectSearch");
inline const QString shuffleChildren = QStringLiteral("shuffleChildren");
inline const QString shuffleCurrentCollection = QStringLiteral("shuffleCurrentCollection");
inline const QString simpleDuplicateSelectedItems = QStringLiteral("simpleDuplicateSelectedItems");
inline const QString sortCollectionByBinderOrder = QStringLiteral("sortCollectionByBinderOrder");
inline const QString sortCurrentCollectionAscending = QStringLiteral("sortCurrentCollectionAscending");
inline const QString sortCurrentCollectionDescending = QStringLiteral("sortCurrentCollectionDescending");
inline const QString sortCurrentCollectionIntoBinderOrder = QStringLiteral("sortCurrentCollectionIntoBinderOrder");
inline const QString stopModalCopy = QStringLiteral("stopModalCopy");
inline const QString straightenQuotesInSelectedRanges = QStringLiteral("straightenQuotesInSelectedRanges");
inline const QString switchDocumentsInSplit = QStringLiteral("switchDocumentsInSplit");
inline const QString toggleBinder = QStringLiteral("toggleBinder");
inline const QString toggleBinderSelectionModeLoadsNonGroupsInOtherEditor
    = QStringLiteral("toggleBinderSelectionModeLoadsNonGroupsInOtherEditor");
inline const QString toggleCollections = QStringLiteral("toggleCollections");
inline const QString toggleFooterView = QStringLiteral("toggleFooterView");
inline const QString toggleFullScreen = QStringLiteral("toggleFullScreen");
inline const QString toggleHeaderView = QStringLiteral("toggleHeaderView");
inline const QString toggleHoistBinder = QStringLiteral("toggleHoistBinder");
inline const QString toggleLockBinderDocGroupViewMode = QStringLiteral("toggleLockBinderDocGroupViewMode");
inline const QString toggleLockInspector = QStringLiteral("toggleLockInspector");
inline const QString toggleLockedInPlace = QStringLiteral("toggleLockedInPlace");
inline const QString toggleRuler = QStringLiteral("toggleRuler");
inline const QString toggleSelectedDocumentsAsBinderSeparators
    = QStringLiteral("toggleSelectedDocumentsAsBinderSeparators");
inline const QString toggleShowBuildInLayoutsInMenus = QStringLiteral("toggleShowBuildInLayoutsInMenus");
inline const QString toggleSpeaking = QStringLiteral("toggleSpeaking");
inline const QString toggleToolbarShown = QStringLiteral("toggleToolbarShown");
inline const QString toggleUseLayoutForFullScreen = QStringLiteral("toggleUseLayoutForFullScreen");
inline const QString ungroupInBinder = QStringLiteral("ungroupInBinder");
inline const QString updateSelectedLayout = QStringLiteral("updateSelectedLayout");
inline const QString zoomToFitScreen = QStringLiteral("zoomToFitScreen");

} // namespace plmcommand
