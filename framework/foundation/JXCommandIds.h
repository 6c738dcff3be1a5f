#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the commands the framework's views and controls add to the platform's (most of them the base text
// view's) and that the program's menus and toolbar send, each defined once. The platform's standard ones (copy,
// undo, underline...) are in platform/appkit/StandardCommandIds.h.
namespace jxcommand {

// The colour panels, the font traits and the find panel's command (its tag names the find operation).
inline const platform::CommandId changeFontTrait {u"changeFontTrait"};
inline const platform::CommandId performCustomFindPanelAction {u"performCustomFindPanelAction"};
inline const platform::CommandId orderFrontFontForegroundColorPanel {u"orderFrontFontForegroundColorPanel"};
inline const platform::CommandId orderFrontFontBackgroundColorPanel {u"orderFrontFontBackgroundColorPanel"};

// The selected text's case and the paragraphs' order.
inline const platform::CommandId uppercaseSelectedText {u"uppercaseSelectedText"};
inline const platform::CommandId lowercaseSelectedText {u"lowercaseSelectedText"};
inline const platform::CommandId titleCaseSelectedText {u"titleCaseSelectedText"};
inline const platform::CommandId smallCapsSelectedText {u"smallCapsSelectedText"};
inline const platform::CommandId removeSmallCapsFromSelectedText {u"removeSmallCapsFromSelectedText"};
inline const platform::CommandId sortParagraphs {u"sortParagraphs"};

// Selecting.
inline const platform::CommandId selectSentence {u"selectSentence"};
inline const platform::CommandId selectSentenceWithSpaces {u"selectSentenceWithSpaces"};

// Links, indents and tabs, and lists.
inline const platform::CommandId orderFrontLinkPanel {u"orderFrontLinkPanel"};
inline const platform::CommandId orderFrontIndentsAndTabsPanel {u"orderFrontIndentsAndTabsPanel"};
inline const platform::CommandId changeListStyleFromMenu {u"changeListStyleFromMenu"};
inline const platform::CommandId cycleListStyle {u"cycleListStyle"};
inline const platform::CommandId orderFrontListPanel {u"orderFrontListPanel"};
inline const platform::CommandId increaseIndents {u"increaseIndents"};
inline const platform::CommandId decreaseIndents {u"decreaseIndents"};
inline const platform::CommandId lookUpSelectedRangeInGoogle {u"lookUpSelectedRangeInGoogle"};

// Moving paragraphs, keeping them with the next, and striking text through.
inline const platform::CommandId moveParagraphsUp {u"moveParagraphsUp"};
inline const platform::CommandId moveParagraphsDown {u"moveParagraphsDown"};
inline const platform::CommandId changeKeepWithNext {u"changeKeepWithNext"};
inline const platform::CommandId toggleKWNCanSplit {u"toggleKWNCanSplit"};
inline const platform::CommandId strikethrough {u"strikethrough"};

// Copying and pasting formatting, and tables.
inline const platform::CommandId copyFormatting {u"copyFormatting"};
inline const platform::CommandId pasteFormatting {u"pasteFormatting"};
inline const platform::CommandId orderFrontTablePanel {u"orderFrontTablePanel"};

// A popover toolbar item's menu form: it shows the item's panel.
inline const platform::CommandId showPopoverPanel {u"showPopoverPanel"};

// The Style menu's commands, which the styles manager answers (applying, redefining and deleting a style carry
// the style's id as the item's represented object).
inline const platform::CommandId applyStyle {u"applyStyle"};
inline const platform::CommandId orderFrontNewStyleFromSelectionSheet {u"orderFrontNewStyleFromSelectionSheet"};
inline const platform::CommandId redefineStyleFromSelection {u"redefineStyleFromSelection"};
inline const platform::CommandId deleteStyle {u"deleteStyle"};
inline const platform::CommandId copyStyle {u"copyStyle"};
inline const platform::CommandId pasteStyle {u"pasteStyle"};
inline const platform::CommandId selectCurrentStyleRange {u"selectCurrentStyleRange"};
inline const platform::CommandId selectAllTextWithCurrentStyle {u"selectAllTextWithCurrentStyle"};
inline const platform::CommandId selectNextTextWithSameStyle {u"selectNextTextWithSameStyle"};
inline const platform::CommandId selectPreviousTextWithSameStyle {u"selectPreviousTextWithSameStyle"};
inline const platform::CommandId selectSimilarFormatting {u"selectSimilarFormatting"};
inline const platform::CommandId showStylesPanel {u"showStylesPanel"};

// The base text view's commands that the program's text view answers in its own way around the base's work.
inline const platform::CommandId copyAsMarkdown {u"copyAsMarkdown"};
inline const platform::CommandId insertNoBreakSpace {u"insertNoBreakSpace"};
inline const platform::CommandId insertWordJoinerCharacter {u"insertWordJoinerCharacter"};
// The toolbar's dictionary button and the compile format editor's header level menu send these to the text view.
inline const platform::CommandId lookUpSelectedRangeInDictionary {u"lookUpSelectedRangeInDictionary"};
inline const platform::CommandId changeHTMLHeaderLevel {u"changeHTMLHeaderLevel"};
// The Format menu's text and background colour submenus.
inline const platform::CommandId changeForegroundColorFromMenu {u"changeForegroundColorFromMenu"};
inline const platform::CommandId changeBackgroundColorFromMenu {u"changeBackgroundColorFromMenu"};

} // namespace jxcommand
