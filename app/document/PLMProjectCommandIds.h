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
inline const QString orderFrontProjectStatisticsSheet = QStringLiteral("orderFrontProjectStatisticsSheet");
inline const QString orderFrontWritingHistorySheet = QStringLiteral("orderFrontWritingHistorySheet");
inline const QString orderFrontProjectTargetsPanel = QStringLiteral("orderFrontProjectTargetsPanel");
inline const QString orderFrontFindByFormattingPanel = QStringLiteral("orderFrontFindByFormattingPanel");

} // namespace plmcommand
