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

// The format bar's alignment and line spacing.
inline const platform::CommandId changeAlignment {u"changeAlignment"};
inline const platform::CommandId changeLineSpacing {u"changeLineSpacing"};

// The styles manager's commands: applying, redefining, making and deleting styles, copying and pasting
// them, and selecting text by its style.
inline const platform::CommandId applyStyle {u"applyStyle"};
inline const platform::CommandId redefineStyleFromSelection {u"redefineStyleFromSelection"};
inline const platform::CommandId showStylesPanel {u"showStylesPanel"};
inline const platform::CommandId orderFrontNewStyleFromSelectionSheet {u"orderFrontNewStyleFromSelectionSheet"};
inline const platform::CommandId deleteStyle {u"deleteStyle"};
// The Style menu's commands, which the styles manager answers (applying, redefining and deleting a style carry
// the style's id as the item's represented object).
inline const platform::CommandId copyStyle {u"copyStyle"};
inline const platform::CommandId pasteStyle {u"pasteStyle"};
inline const platform::CommandId selectCurrentStyleRange {u"selectCurrentStyleRange"};
inline const platform::CommandId selectAllTextWithCurrentStyle {u"selectAllTextWithCurrentStyle"};
inline const platform::CommandId selectNextTextWithSameStyle {u"selectNextTextWithSameStyle"};
inline const platform::CommandId selectPreviousTextWithSameStyle {u"selectPreviousTextWithSameStyle"};
inline const platform::CommandId selectSimilarFormatting {u"selectSimilarFormatting"};

// The styles panel's: its tables' contextual menus (each for paragraph and character styles), its buttons and
// the text view's style commands it validates.
inline const platform::CommandId selectAllParagraphStyleFromContextualMenu {
    u"selectAllParagraphStyleFromContextualMenu"};
inline const platform::CommandId selectAllCharacterStyleFromContextualMenu {
    u"selectAllCharacterStyleFromContextualMenu"};
inline const platform::CommandId redefineParagraphStyleFromContextualMenu {u"redefineParagraphStyleFromContextualMenu"};
inline const platform::CommandId redefineCharacterStyleFromContextualMenu {u"redefineCharacterStyleFromContextualMenu"};
inline const platform::CommandId deleteParagraphStyleFromContextualMenu {u"deleteParagraphStyleFromContextualMenu"};
inline const platform::CommandId deleteCharacterStyleFromContextualMenu {u"deleteCharacterStyleFromContextualMenu"};
inline const platform::CommandId changeShortcutForParagraphStyleFromContextualMenu {
    u"changeShortcutForParagraphStyleFromContextualMenu"};
inline const platform::CommandId changeShortcutForCharacterStyleFromContextualMenu {
    u"changeShortcutForCharacterStyleFromContextualMenu"};
inline const platform::CommandId redefineSelectedParagraphStyle {u"redefineSelectedParagraphStyle"};
inline const platform::CommandId redefineSelectedCharacterStyle {u"redefineSelectedCharacterStyle"};
inline const platform::CommandId deleteSelectedParagraphStyle {u"deleteSelectedParagraphStyle"};
inline const platform::CommandId deleteSelectedCharacterStyle {u"deleteSelectedCharacterStyle"};
inline const platform::CommandId importStyles {u"importStyles"};

// The PDF view's mark-up and paging.
inline const platform::CommandId toggleHighlightTextSelection {u"toggleHighlightTextSelection"};
inline const platform::CommandId scrollPageUp {u"scrollPageUp"};
inline const platform::CommandId scrollPageDown {u"scrollPageDown"};

// The colour picker's "Show Colors..." row, and the system's full-screen toggle (which a full-screen window
// refuses).
inline const platform::CommandId showColorPanelFromPalette {u"showColorPanelFromPalette"};
inline const platform::CommandId toggleFullScreen {u"toggleFullScreen"};

// The tables' and outlines' previews of their rows.
inline const platform::CommandId quickLook {u"quickLook"};
inline const platform::CommandId quickLookPreviewItems {u"quickLookPreviewItems"};

// The text view's commands that the format bar sends, the styles manager answers for the first text view, and
// the PDF and web views answer for their own selections.
inline const platform::CommandId changeForegroundColorFromMenu {u"changeForegroundColorFromMenu"};
inline const platform::CommandId changeBackgroundColorFromMenu {u"changeBackgroundColorFromMenu"};
inline const platform::CommandId changeListStyle {u"changeListStyle"};
inline const platform::CommandId changeHTMLHeaderLevel {u"changeHTMLHeaderLevel"};
inline const platform::CommandId selectStyleRange {u"selectStyleRange"};
inline const platform::CommandId selectAllStyle {u"selectAllStyle"};
inline const platform::CommandId lookUpSelectedRangeInWikipedia {u"lookUpSelectedRangeInWikipedia"};
inline const platform::CommandId lookUpSelectedRangeInDictionary {u"lookUpSelectedRangeInDictionary"};
inline const platform::CommandId lookUpSelectedRangeInSpotlight {u"lookUpSelectedRangeInSpotlight"};
// The text view's alignments and spacing panel, which the format bar sends when the view answers them.
inline const platform::CommandId alignLeft {u"alignLeft"};
inline const platform::CommandId alignCenter {u"alignCenter"};
inline const platform::CommandId alignRight {u"alignRight"};
inline const platform::CommandId alignJustified {u"alignJustified"};
inline const platform::CommandId orderFrontSpacingPanel {u"orderFrontSpacingPanel"};

// The base text view's commands that the program's text view answers in its own way around the base's work.
inline const platform::CommandId copyAsMarkdown {u"copyAsMarkdown"};
inline const platform::CommandId insertNoBreakSpace {u"insertNoBreakSpace"};
inline const platform::CommandId insertWordJoinerCharacter {u"insertWordJoinerCharacter"};
// The toolbar's dictionary button and the compile format editor's header level menu send these to the text view.
// The Format menu's text and background colour submenus.

} // namespace jxcommand
