#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the project document's commands on selected text, import, export and folder sync, and its own
// (the action names its menu items, toolbar items and shortcuts send), each defined once. The room that does a
// command's work registers it into the document's commands under this id.
namespace plmcommand {

// The commands on selected text (PLMDocumentTextCommands).
inline const platform::CommandId orderFrontAppendSelectionToNewBinderDocumentSheet {u"orderFrontAppendSelectionToNewBinderDocumentSheet"};
inline const platform::CommandId appendSelectionToBinderDocument {u"appendSelectionToBinderDocument"};
inline const platform::CommandId setSelectionAsTitle {u"setSelectionAsTitle"};
inline const platform::CommandId splitTextDocument {u"splitTextDocument"};
inline const platform::CommandId mergeSelectedBinderDocuments {u"mergeSelectedBinderDocuments"};
inline const platform::CommandId openPlumenerLinkFromContextualMenu {u"openPlumenerLinkFromContextualMenu"};

// Import, export and folder sync (PLMProjectImportExport).
inline const platform::CommandId importFiles {u"importFiles"};
inline const platform::CommandId importResearchFilesAsAliases {u"importResearchFilesAsAliases"};
inline const platform::CommandId importAndSplitFile {u"importAndSplitFile"};
inline const platform::CommandId importPlainTextScreenplay {u"importPlainTextScreenplay"};
inline const platform::CommandId importPlumenerProject {u"importPlumenerProject"};
inline const platform::CommandId orderFrontImportWebPageSheet {u"orderFrontImportWebPageSheet"};
inline const platform::CommandId exportFiles {u"exportFiles"};
inline const platform::CommandId exportAsOPML {u"exportAsOPML"};
inline const platform::CommandId exportOutlinerAsSeparatedValuesFile {u"exportOutlinerAsSeparatedValuesFile"};
inline const platform::CommandId exportAnnotations {u"exportAnnotations"};
inline const platform::CommandId exportAsPlumener2Project {u"exportAsPlumener2Project"};
inline const platform::CommandId syncWithExternalFolder {u"syncWithExternalFolder"};
inline const platform::CommandId orderFrontFolderSyncingSheetAndSyncImmediately {u"orderFrontFolderSyncingSheetAndSyncImmediately"};

// The project document's own (PLMMainDocument).
inline const platform::CommandId orderFrontReplaceSheet {u"orderFrontReplaceSheet"};
inline const platform::CommandId closeAllBinderDocuments {u"closeAllBinderDocuments"};
inline const platform::CommandId toggleProjectKeywords {u"toggleProjectKeywords"};
inline const platform::CommandId syncWithMobileDevices {u"syncWithMobileDevices"};
inline const platform::CommandId convertWebOrPDFDocumentToText {u"convertWebOrPDFDocumentToText"};
inline const platform::CommandId runPageLayout {u"runPageLayout"};
inline const platform::CommandId printDocument {u"printDocument"};

} // namespace plmcommand
