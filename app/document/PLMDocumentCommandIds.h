#pragma once

#include <QString>

// The ids of the project document's commands on selected text, import, export and folder sync, and its own
// (the action names its menu items, toolbar items and shortcuts send), each defined once. The room that does a
// command's work registers it into the document's commands under this id.
namespace plmcommand {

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
