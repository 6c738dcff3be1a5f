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

} // namespace jxcommand
