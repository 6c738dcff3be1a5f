#pragma once

#include "platform/appkit/CommandId.h"

namespace plmcommand {

// The commands the text views answer, by id (the action name menus, toolbars and shortcuts send). Those the
// framework's text views answer too keep the framework's names and are not repeated here.

// The writing aids: typewriter scrolling, text focus, centring the selection.
inline const platform::CommandId changeTextFocusMode {u"changeTextFocusMode"};
inline const platform::CommandId toggleCurrentTextFocusMode {u"toggleCurrentTextFocusMode"};
inline const platform::CommandId centerSelectionInVisibleArea {u"centerSelectionInVisibleArea"};

// Notes: inline notes from the selection, the mark-up around it, and converting between inline and margin notes.
inline const platform::CommandId expandSelectionToEncloseAllMarkUp {u"expandSelectionToEncloseAllMarkUp"};
inline const platform::CommandId convertInlineAnnotationsToMarginCommentsInSelection {u"convertInlineAnnotationsToMarginCommentsInSelection"};
inline const platform::CommandId convertMarginCommentsToInlineAnnotationsInSelection {u"convertMarginCommentsToInlineAnnotationsInSelection"};
inline const platform::CommandId convertInlineFootnotesToMarginFootnotesInSelection {u"convertInlineFootnotesToMarginFootnotesInSelection"};
inline const platform::CommandId convertMarginFootnotesToInlineFootnotesInSelection {u"convertMarginFootnotesToInlineFootnotesInSelection"};
inline const platform::CommandId preserveFormattingOfSelectedText {u"preserveFormattingOfSelectedText"};

// The project's text commands: screenplays, scene breaks, revisions, default formatting, linked images,
// completing item titles, and the find command the editor's Find menu sends.
inline const platform::CommandId pasteAsScreenplay {u"pasteAsScreenplay"};
inline const platform::CommandId insertSceneBreak {u"insertSceneBreak"};
inline const platform::CommandId markRevised {u"markRevised"};
inline const platform::CommandId unmarkAllRevisionsInSelection {u"unmarkAllRevisionsInSelection"};
inline const platform::CommandId makeFormattingDefault {u"makeFormattingDefault"};
inline const platform::CommandId insertImageLinkedToFileFromMenu {u"insertImageLinkedToFileFromMenu"};
inline const platform::CommandId completeDocumentTitle {u"completeDocumentTitle"};

} // namespace plmcommand
