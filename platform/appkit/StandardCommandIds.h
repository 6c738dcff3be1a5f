#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the standard commands the platform's own objects answer (the text view, the window controller,
// the application, the document and its controller, the font and colour panels), each defined once. The
// framework's views and the program's rooms answer and send them under these ids; the program's own
// commands are defined by the program.
namespace platform::command {

// Editing: the text view, and every view that edits a selection of its own.
inline const platform::CommandId undo {u"undo"};
inline const platform::CommandId redo {u"redo"};
inline const platform::CommandId cut {u"cut"};
inline const platform::CommandId copy {u"copy"};
inline const platform::CommandId paste {u"paste"};
inline const platform::CommandId pasteAsPlainText {u"pasteAsPlainText"};
inline const platform::CommandId deleteSelection {u"delete"};
inline const platform::CommandId selectAll {u"selectAll"};

// The text's formatting, fonts and rulers, speech and spelling.
inline const platform::CommandId underline {u"underline"};
inline const platform::CommandId changeColor {u"changeColor"};
inline const platform::CommandId changeFont {u"changeFont"};
inline const platform::CommandId orderFrontFontPanel {u"orderFrontFontPanel"};
inline const platform::CommandId copyFont {u"copyFont"};
inline const platform::CommandId pasteFont {u"pasteFont"};
inline const platform::CommandId copyRuler {u"copyRuler"};
inline const platform::CommandId pasteRuler {u"pasteRuler"};
inline const platform::CommandId startSpeaking {u"startSpeaking"};
inline const platform::CommandId stopSpeaking {u"stopSpeaking"};
inline const platform::CommandId modifyFont {u"modifyFont"};
inline const platform::CommandId subscript {u"subscript"};
inline const platform::CommandId superscript {u"superscript"};
inline const platform::CommandId orderFrontColorPanel {u"orderFrontColorPanel"};
inline const platform::CommandId checkSpelling {u"checkSpelling"};
inline const platform::CommandId showGuessPanel {u"showGuessPanel"};

// Windows and the application.
inline const platform::CommandId performClose {u"performClose"};
inline const platform::CommandId performMiniaturize {u"performMiniaturize"};
inline const platform::CommandId terminate {u"terminate"};
inline const platform::CommandId arrangeInFront {u"arrangeInFront"};
// The key view loop: a window's responders step through its views (KeyViewLoop.h); the sender is the view the
// key was pressed in.
inline const platform::CommandId selectNextKeyView {u"selectNextKeyView"};
inline const platform::CommandId selectPreviousKeyView {u"selectPreviousKeyView"};

// Documents and the document controller ("openRecentDocument" takes the URL from the sender's represented
// object).
inline const platform::CommandId saveDocument {u"saveDocument"};
inline const platform::CommandId saveDocumentAs {u"saveDocumentAs"};
inline const platform::CommandId saveDocumentTo {u"saveDocumentTo"};
inline const platform::CommandId revertDocumentToSaved {u"revertDocumentToSaved"};
inline const platform::CommandId newDocument {u"newDocument"};
inline const platform::CommandId openDocument {u"openDocument"};
inline const platform::CommandId openRecentDocument {u"openRecentDocument"};
inline const platform::CommandId clearRecentDocuments {u"clearRecentDocuments"};

} // namespace platform::command
