#pragma once

#include <QString>

namespace plmcommand {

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

} // namespace plmcommand
