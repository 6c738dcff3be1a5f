#pragma once

#include <QString>

// The ids of the commands the project window answers (the action names its menus, toolbar and shortcuts send),
// each defined once; the owner that does a command's work registers it under its id.
namespace plmcommand {

inline const QString addBinderOrSearchSelectionToBookmarks = QStringLiteral("addBinderOrSearchSelectionToBookmarks");
inline const QString addCommentAtSelection = QStringLiteral("addCommentAtSelection");
inline const QString addFootnoteAtSelection = QStringLiteral("addFootnoteAtSelection");
inline const QString addNewDefaultItemInBinder = QStringLiteral("addNewDefaultItemInBinder");
inline const QString addNewGroupItemInBinder = QStringLiteral("addNewGroupItemInBinder");
inline const QString addNewItemFromExternalTemplateInBinder = QStringLiteral("addNewItemFromExternalTemplateInBinder");
inline const QString addNewItemFromTemplateInBinder = QStringLiteral("addNewItemFromTemplateInBinder");
inline const QString addNewTextItemInBinder = QStringLiteral("addNewTextItemInBinder");
inline const QString addSelectionToBookmarks = QStringLiteral("addSelectionToBookmarks");
inline const QString addToCollection = QStringLiteral("addToCollection");
inline const QString addToNewCollection = QStringLiteral("addToNewCollection");
inline const QString appendClipboardToDocument = QStringLiteral("appendClipboardToDocument");
inline const QString appendClipboardToNotes = QStringLiteral("appendClipboardToNotes");
inline const QString appendSynopsesToMainText = QStringLiteral("appendSynopsesToMainText");
inline const QString autoGenerateSynopsesOfSelectedDocuments
    = QStringLiteral("autoGenerateSynopsesOfSelectedDocuments");
inline const QString changeBinderSelectionMode = QStringLiteral("changeBinderSelectionMode");
inline const QString changeCollectionColor = QStringLiteral("changeCollectionColor");
inline const QString changeCopyholderPosition = QStringLiteral("changeCopyholderPosition");
inline const QString changeDefaultChildTemplateForGroup = QStringLiteral("changeDefaultChildTemplateForGroup");
inline const QString changeDocumentSplit = QStringLiteral("changeDocumentSplit");
inline const QString changeInspectorViewMode = QStringLiteral("changeInspectorViewMode");
inline const QString changeMediaOrAliasSourceLocation = QStringLiteral("changeMediaOrAliasSourceLocation");
inline const QString changeNumberOfIndexCardKeywordColors = QStringLiteral("changeNumberOfIndexCardKeywordColors");
inline const QString changeNumberOfIndexCardsAcross = QStringLiteral("changeNumberOfIndexCardsAcross");
inline const QString changeSnapshotComparisonGranularity = QStringLiteral("changeSnapshotComparisonGranularity");
inline const QString changeTextFocusMode = QStringLiteral("changeTextFocusMode");
inline const QString changeViewOrGroupMode = QStringLiteral("changeViewOrGroupMode");
inline const QString changeViewOrGroupModeFromMenu = QStringLiteral("changeViewOrGroupModeFromMenu");
inline const QString clearAllNavigationOptions = QStringLiteral("clearAllNavigationOptions");
inline const QString clearDocumentSynopses = QStringLiteral("clearDocumentSynopses");
inline const QString clearDocumentTitles = QStringLiteral("clearDocumentTitles");
inline const QString clearNavigationHistory = QStringLiteral("clearNavigationHistory");
inline const QString closeAllQuickReferencePanels = QStringLiteral("closeAllQuickReferencePanels");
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
inline const QString convertFormatOfSelectedDocuments = QStringLiteral("convertFormatOfSelectedDocuments");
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
inline const QString createPlumenerLink = QStringLiteral("createPlumenerLink");
inline const QString deleteCurrentCollection = QStringLiteral("deleteCurrentCollection");
inline const QString deleteSelectedItemsInBinder = QStringLiteral("deleteSelectedItemsInBinder");
inline const QString dummyInsertToolbarAction = QStringLiteral("dummyInsertToolbarAction");
inline const QString duplicateSelectedItemsInBinder = QStringLiteral("duplicateSelectedItemsInBinder");
inline const QString educateQuotesInSelectedRanges = QStringLiteral("educateQuotesInSelectedRanges");
inline const QString emptyTrash = QStringLiteral("emptyTrash");
inline const QString endCustomCardsAcrossSheet = QStringLiteral("endCustomCardsAcrossSheet");
inline const QString endDuplicateDocsSheet = QStringLiteral("endDuplicateDocsSheet");
inline const QString expandAll = QStringLiteral("expandAll");
inline const QString floatWindow = QStringLiteral("floatWindow");
inline const QString goToAndRevealBinderDocument = QStringLiteral("goToAndRevealBinderDocument");
inline const QString goToBinderDocument = QStringLiteral("goToBinderDocument");
inline const QString goToBinderDocumentInCurrentPath = QStringLiteral("goToBinderDocumentInCurrentPath");
inline const QString goToNextBinderDocument = QStringLiteral("goToNextBinderDocument");
inline const QString goToPreviousBinderDocument = QStringLiteral("goToPreviousBinderDocument");
inline const QString goToRandomBinderDocument = QStringLiteral("goToRandomBinderDocument");
inline const QString goToSelectedDocuments = QStringLiteral("goToSelectedDocuments");
inline const QString groupInBinder = QStringLiteral("groupInBinder");
inline const QString hiddenRevealInFinderAction = QStringLiteral("hiddenRevealInFinderAction");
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
inline const QString navigateBack = QStringLiteral("navigateBack");
inline const QString navigateForward = QStringLiteral("navigateForward");
inline const QString navigateOtherDocumentBack = QStringLiteral("navigateOtherDocumentBack");
inline const QString navigateOtherDocumentForward = QStringLiteral("navigateOtherDocumentForward");
inline const QString navigateToNextView = QStringLiteral("navigateToNextView");
inline const QString navigateToView = QStringLiteral("navigateToView");
inline const QString nextCollection = QStringLiteral("nextCollection");
inline const QString nextContainer = QStringLiteral("nextContainer");
inline const QString nextSnapshotChange = QStringLiteral("nextSnapshotChange");
inline const QString openAsQuickReferenceInBinder = QStringLiteral("openAsQuickReferenceInBinder");
inline const QString openBinderDocumentAsQuickReference = QStringLiteral("openBinderDocumentAsQuickReference");
inline const QString openInCopyholder = QStringLiteral("openInCopyholder");
inline const QString openInCopyholderInBinder = QStringLiteral("openInCopyholderInBinder");
inline const QString openInUnaffectedEditor = QStringLiteral("openInUnaffectedEditor");
inline const QString openURLInBrowser = QStringLiteral("openURLInBrowser");
inline const QString orderFrontFindByFormattingPanel = QStringLiteral("orderFrontFindByFormattingPanel");
inline const QString orderFrontImportWebPageSheet = QStringLiteral("orderFrontImportWebPageSheet");
inline const QString orderFrontManageLayoutsPanel = QStringLiteral("orderFrontManageLayoutsPanel");
inline const QString orderFrontProjectReplaceSheet = QStringLiteral("orderFrontProjectReplaceSheet");
inline const QString orderFrontSynopsisFinder = QStringLiteral("orderFrontSynopsisFinder");
inline const QString otherEditorGoToNextPage = QStringLiteral("otherEditorGoToNextPage");
inline const QString otherEditorGoToPreviousPage = QStringLiteral("otherEditorGoToPreviousPage");
inline const QString performZoom = QStringLiteral("performZoom");
inline const QString playOrPauseMedia = QStringLiteral("playOrPauseMedia");
inline const QString previousCollection = QStringLiteral("previousCollection");
inline const QString previousContainer = QStringLiteral("previousContainer");
inline const QString previousSnapshotChange = QStringLiteral("previousSnapshotChange");
inline const QString removeBinderOrSearchSelectionFromBookmarks
    = QStringLiteral("removeBinderOrSearchSelectionFromBookmarks");
inline const QString removeSelectedDocumentsFromCollection = QStringLiteral("removeSelectedDocumentsFromCollection");
inline const QString removeSelectionFromBookmarks = QStringLiteral("removeSelectionFromBookmarks");
inline const QString renameSelectedItem = QStringLiteral("renameSelectedItem");
inline const QString reopenExternalBookmarkAsQuickReference = QStringLiteral("reopenExternalBookmarkAsQuickReference");
inline const QString revealDraftFolder = QStringLiteral("revealDraftFolder");
inline const QString revealInBinder = QStringLiteral("revealInBinder");
inline const QString revealSearchOrCollectionSelectionInBinder
    = QStringLiteral("revealSearchOrCollectionSelectionInBinder");
inline const QString scrollOtherEditorPageDown = QStringLiteral("scrollOtherEditorPageDown");
inline const QString scrollOtherEditorPageUp = QStringLiteral("scrollOtherEditorPageUp");
inline const QString scrollToNextPage = QStringLiteral("scrollToNextPage");
inline const QString scrollToPreviousPage = QStringLiteral("scrollToPreviousPage");
inline const QString searchUsingToolbarNavigationView = QStringLiteral("searchUsingToolbarNavigationView");
inline const QString selectCurrent = QStringLiteral("selectCurrent");
inline const QString selectExportableSubdocuments = QStringLiteral("selectExportableSubdocuments");
inline const QString selectSubgroups = QStringLiteral("selectSubgroups");
inline const QString showCollection = QStringLiteral("showCollection");
inline const QString showCollectionOrHoistedContents = QStringLiteral("showCollectionOrHoistedContents");
inline const QString showCurrentDocumentsInContext = QStringLiteral("showCurrentDocumentsInContext");
inline const QString showCustomCardsAcrossSheet = QStringLiteral("showCustomCardsAcrossSheet");
inline const QString showDescendantsOnCorkboard = QStringLiteral("showDescendantsOnCorkboard");
inline const QString showProjectSearch = QStringLiteral("showProjectSearch");
inline const QString shuffleChildren = QStringLiteral("shuffleChildren");
inline const QString shuffleCurrentCollection = QStringLiteral("shuffleCurrentCollection");
inline const QString simpleDuplicateSelectedItems = QStringLiteral("simpleDuplicateSelectedItems");
inline const QString sortChildrenAscending = QStringLiteral("sortChildrenAscending");
inline const QString sortChildrenDescending = QStringLiteral("sortChildrenDescending");
inline const QString sortCollectionByBinderOrder = QStringLiteral("sortCollectionByBinderOrder");
inline const QString sortCurrentCollectionAscending = QStringLiteral("sortCurrentCollectionAscending");
inline const QString sortCurrentCollectionDescending = QStringLiteral("sortCurrentCollectionDescending");
inline const QString sortCurrentCollectionIntoBinderOrder = QStringLiteral("sortCurrentCollectionIntoBinderOrder");
inline const QString sortSelectedItems = QStringLiteral("sortSelectedItems");
inline const QString stepMediaBackward = QStringLiteral("stepMediaBackward");
inline const QString stepMediaForward = QStringLiteral("stepMediaForward");
inline const QString stopModalCopy = QStringLiteral("stopModalCopy");
inline const QString straightenQuotesInSelectedRanges = QStringLiteral("straightenQuotesInSelectedRanges");
inline const QString switchDocumentsInSplit = QStringLiteral("switchDocumentsInSplit");
inline const QString toggleBacktrack = QStringLiteral("toggleBacktrack");
inline const QString toggleBinder = QStringLiteral("toggleBinder");
inline const QString toggleBinderSelectionModeLoadsNonGroupsInOtherEditor
    = QStringLiteral("toggleBinderSelectionModeLoadsNonGroupsInOtherEditor");
inline const QString toggleCollections = QStringLiteral("toggleCollections");
inline const QString toggleCurrentTextFocusMode = QStringLiteral("toggleCurrentTextFocusMode");
inline const QString toggleFloatQuickReferencePanels = QStringLiteral("toggleFloatQuickReferencePanels");
inline const QString toggleFooterView = QStringLiteral("toggleFooterView");
inline const QString toggleFormatBar = QStringLiteral("toggleFormatBar");
inline const QString toggleFullScreen = QStringLiteral("toggleFullScreen");
inline const QString toggleHeaderView = QStringLiteral("toggleHeaderView");
inline const QString toggleHighlightTextSelection = QStringLiteral("toggleHighlightTextSelection");
inline const QString toggleHoistBinder = QStringLiteral("toggleHoistBinder");
inline const QString toggleInspector = QStringLiteral("toggleInspector");
inline const QString toggleLineNumbers = QStringLiteral("toggleLineNumbers");
inline const QString toggleLineNumbersInFives = QStringLiteral("toggleLineNumbersInFives");
inline const QString toggleLockBinderDocGroupViewMode = QStringLiteral("toggleLockBinderDocGroupViewMode");
inline const QString toggleLockInspector = QStringLiteral("toggleLockInspector");
inline const QString toggleLockedInPlace = QStringLiteral("toggleLockedInPlace");
inline const QString toggleProjectSearch = QStringLiteral("toggleProjectSearch");
inline const QString toggleSelectedDocumentsAsBinderSeparators
    = QStringLiteral("toggleSelectedDocumentsAsBinderSeparators");
inline const QString toggleSpeaking = QStringLiteral("toggleSpeaking");
inline const QString toggleTwoUp = QStringLiteral("toggleTwoUp");
inline const QString toggleWrapToPage = QStringLiteral("toggleWrapToPage");
inline const QString ungroupInBinder = QStringLiteral("ungroupInBinder");
inline const QString updatePlumenerLinksToUseTargetTitles = QStringLiteral("updatePlumenerLinksToUseTargetTitles");
inline const QString zoomToFitScreen = QStringLiteral("zoomToFitScreen");

} // namespace plmcommand
