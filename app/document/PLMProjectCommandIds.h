#pragma once

#include <QString>

// The ids of the commands the project document answers (the action names its menu items, toolbar items and
// shortcuts send), each defined once. The room that does a command's work registers it into the document's
// commands under this id. The platform document's own ("saveDocument", "saveDocumentAs", "saveDocumentTo",
// "revertDocumentToSaved") keep their platform names.
namespace plmcommand {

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
inline const QString toggleFullScreenCompositionMode = QStringLiteral("toggleFullScreenCompositionMode");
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

} // namespace plmcommand
