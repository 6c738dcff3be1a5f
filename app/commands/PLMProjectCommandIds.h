#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the commands the project document answers (the action names its menu items, toolbar items and
// shortcuts send), each defined once. The room that does a command's work registers it into the document's
// commands under this id. The platform document's own ("saveDocument", "saveDocumentAs", "saveDocumentTo",
// "revertDocumentToSaved") keep their platform names.
namespace plmcommand {

// The project's commands on the focused text, revision mode, quick reference panels and its windows
// (PLMProjectCommands).
inline const platform::CommandId insertCurrentDate {u"insertCurrentDate"};
inline const platform::CommandId insertAutoNumber {u"insertAutoNumber"};
inline const platform::CommandId insertDraftWordCount {u"insertDraftWordCount"};
inline const platform::CommandId insertDraftCharacterCount {u"insertDraftCharacterCount"};
inline const platform::CommandId insertEndnoteMarker {u"insertEndnoteMarker"};
inline const platform::CommandId insertMediaFileTimeStamp {u"insertMediaFileTimeStamp"};
inline const platform::CommandId addSelectedTextToAutoCompleteList {u"addSelectedTextToAutoCompleteList"};
inline const platform::CommandId setRevisionMode {u"setRevisionMode"};
inline const platform::CommandId openBinderDocumentAsQuickReference {u"openBinderDocumentAsQuickReference"};
inline const platform::CommandId reopenExternalBookmarkAsQuickReference {u"reopenExternalBookmarkAsQuickReference"};
inline const platform::CommandId closeAllQuickReferencePanels {u"closeAllQuickReferencePanels"};
inline const platform::CommandId toggleFloatQuickReferencePanels {u"toggleFloatQuickReferencePanels"};
inline const platform::CommandId orderFrontSaveAsTemplateSheet {u"orderFrontSaveAsTemplateSheet"};
inline const platform::CommandId copyWithoutAnnotationsOrFootnotes {u"copyWithoutAnnotationsOrFootnotes"};
inline const platform::CommandId showProjectInFinder {u"showProjectInFinder"};
inline const platform::CommandId orderFrontProjectStatisticsSheet {u"orderFrontProjectStatisticsSheet"};
inline const platform::CommandId orderFrontWritingHistorySheet {u"orderFrontWritingHistorySheet"};
inline const platform::CommandId orderFrontProjectTargetsPanel {u"orderFrontProjectTargetsPanel"};
inline const platform::CommandId orderFrontFindByFormattingPanel {u"orderFrontFindByFormattingPanel"};

} // namespace plmcommand
