/*
 * Defines the identifiers that link a key binding to the code that carries out the command. Each
 * constant is spelled like its string without the final colon, so the two should be changed
 * together: a misspelled string still compiles but names another command. Being inline, each
 * constant is one object shared by all the sources that include the header. Moving and paging
 * commands come in pairs, the second with the suffix AndModifySelection; the other commands have
 * no such partner.
 */
#pragma once

#include "platform/appkit/CommandId.h"

// The commands keys send to a text view or a field editor (the key bindings), each defined once. A text
// view's doCommand runs them; its delegate, and the table or outline that edits a cell with a field editor,
// may answer one first. The names end in a colon, so no menu command shares one.
namespace platform::keycommand {

// Moving the insertion point, and the same while extending the selection.
inline const platform::CommandId moveLeft {u"moveLeft:"};
// The extending form is an identifier of its own, not a flag on the plain one, so a handler has to
// deal with both.
inline const platform::CommandId moveLeftAndModifySelection {u"moveLeftAndModifySelection:"};
inline const platform::CommandId moveRight {u"moveRight:"};
inline const platform::CommandId moveRightAndModifySelection {u"moveRightAndModifySelection:"};
// Separate from moveLeft:, so a binding or a handler for one does not cover the other.
inline const platform::CommandId moveBackward {u"moveBackward:"};
inline const platform::CommandId moveBackwardAndModifySelection {u"moveBackwardAndModifySelection:"};
inline const platform::CommandId moveForward {u"moveForward:"};
inline const platform::CommandId moveForwardAndModifySelection {u"moveForwardAndModifySelection:"};
inline const platform::CommandId moveWordLeft {u"moveWordLeft:"};
inline const platform::CommandId moveWordLeftAndModifySelection {u"moveWordLeftAndModifySelection:"};
inline const platform::CommandId moveWordRight {u"moveWordRight:"};
inline const platform::CommandId moveWordRightAndModifySelection {u"moveWordRightAndModifySelection:"};
inline const platform::CommandId moveUp {u"moveUp:"};
inline const platform::CommandId moveUpAndModifySelection {u"moveUpAndModifySelection:"};
inline const platform::CommandId moveDown {u"moveDown:"};
inline const platform::CommandId moveDownAndModifySelection {u"moveDownAndModifySelection:"};
inline const platform::CommandId moveToBeginningOfLine {u"moveToBeginningOfLine:"};
inline const platform::CommandId moveToBeginningOfLineAndModifySelection {u"moveToBeginningOfLineAndModifySelection:"};
inline const platform::CommandId moveToEndOfLine {u"moveToEndOfLine:"};
inline const platform::CommandId moveToEndOfLineAndModifySelection {u"moveToEndOfLineAndModifySelection:"};
// The paragraph has two families of commands: these name an edge of it, and moveParagraphBackward:
// and moveParagraphForward: further down name a direction. They are different identifiers and need
// separate handling.
inline const platform::CommandId moveToBeginningOfParagraph {u"moveToBeginningOfParagraph:"};
inline const platform::CommandId moveToBeginningOfParagraphAndModifySelection {
    u"moveToBeginningOfParagraphAndModifySelection:"};
inline const platform::CommandId moveToEndOfParagraph {u"moveToEndOfParagraph:"};
inline const platform::CommandId moveToEndOfParagraphAndModifySelection {u"moveToEndOfParagraphAndModifySelection:"};
inline const platform::CommandId moveParagraphBackward {u"moveParagraphBackward:"};
inline const platform::CommandId moveParagraphBackwardAndModifySelection {u"moveParagraphBackwardAndModifySelection:"};
inline const platform::CommandId moveParagraphForward {u"moveParagraphForward:"};
inline const platform::CommandId moveParagraphForwardAndModifySelection {u"moveParagraphForwardAndModifySelection:"};
inline const platform::CommandId moveToBeginningOfDocument {u"moveToBeginningOfDocument:"};
inline const platform::CommandId moveToBeginningOfDocumentAndModifySelection {
    u"moveToBeginningOfDocumentAndModifySelection:"};
inline const platform::CommandId moveToEndOfDocument {u"moveToEndOfDocument:"};
inline const platform::CommandId moveToEndOfDocumentAndModifySelection {u"moveToEndOfDocumentAndModifySelection:"};
// Belongs to the commands that move the insertion point, unlike scrollPageUp: at the end of the
// list, which only scrolls.
inline const platform::CommandId pageUp {u"pageUp:"};
inline const platform::CommandId pageUpAndModifySelection {u"pageUpAndModifySelection:"};
inline const platform::CommandId pageDown {u"pageDown:"};
inline const platform::CommandId pageDownAndModifySelection {u"pageDownAndModifySelection:"};

// Deleting and inserting.
inline const platform::CommandId deleteBackward {u"deleteBackward:"};
inline const platform::CommandId deleteForward {u"deleteForward:"};
inline const platform::CommandId deleteWordBackward {u"deleteWordBackward:"};
inline const platform::CommandId deleteWordForward {u"deleteWordForward:"};
inline const platform::CommandId insertNewline {u"insertNewline:"};
// Three commands insert some form of line end. They are kept distinct so that a delegate or a cell
// editor can answer one, such as insertNewline:, and leave the others to the text view.
inline const platform::CommandId insertLineBreak {u"insertLineBreak:"};
inline const platform::CommandId insertNewlineIgnoringFieldEditor {u"insertNewlineIgnoringFieldEditor:"};
inline const platform::CommandId insertTab {u"insertTab:"};
inline const platform::CommandId insertBacktab {u"insertBacktab:"};

// The key view loop, the editing keys and Escape.
inline const platform::CommandId selectNextKeyView {u"selectNextKeyView:"};
// Distinct from insertBacktab:, so the key that types a tab and the step through the key views can
// be answered separately.
inline const platform::CommandId selectPreviousKeyView {u"selectPreviousKeyView:"};
inline const platform::CommandId selectAll {u"selectAll:"};
// Short names such as copy, cut and undo rely on the namespace to stay apart from others, so
// qualify them where they are used.
inline const platform::CommandId copy {u"copy:"};
inline const platform::CommandId cut {u"cut:"};
inline const platform::CommandId paste {u"paste:"};
// A separate command from paste:, so a handler can tell them apart without further arguments.
inline const platform::CommandId pasteAsPlainText {u"pasteAsPlainText:"};
inline const platform::CommandId undo {u"undo:"};
inline const platform::CommandId redo {u"redo:"};
inline const platform::CommandId cancelOperation {u"cancelOperation:"};

// Scrolling without moving the insertion point, which the program's editors bind.
inline const platform::CommandId scrollPageUp {u"scrollPageUp:"};
// Has no selection-extending partner, as the insertion point stays where it is.
inline const platform::CommandId scrollPageDown {u"scrollPageDown:"};
inline const platform::CommandId scrollToBeginningOfDocument {u"scrollToBeginningOfDocument:"};
inline const platform::CommandId scrollToEndOfDocument {u"scrollToEndOfDocument:"};
inline const platform::CommandId centerSelectionInVisibleArea {u"centerSelectionInVisibleArea:"};

} // namespace platform::keycommand
