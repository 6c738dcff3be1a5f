/*
 * Defines constants and has no logic: each wraps a UTF-16 literal in a platform::CommandId, and
 * the literal repeats the constant's name letter for letter. Because the variables are inline, the
 * translation units that include the header share one object for each id, where plain const would
 * give each unit its own. The compiler rejects a name defined twice in the namespace but doesn't
 * compare the texts, so a copied line with its old text still compiles. A rename has to touch both
 * the name and the literal to keep them alike.
 */
#pragma once

#include "framework/foundation/JXCommandIds.h"
#include "platform/appkit/CommandId.h"

// The ids of the text views' commands beyond those in JXCommandIds.h: the base text view's, its tables', the
// margin of comments', and those its validation and contextual menu name, each defined once.
namespace jxcommand {

// The selected text's quotes and spaces, paragraph breaks, tabs, Markdown and numbering.
inline const platform::CommandId educateQuotesInSelectedRanges {u"educateQuotesInSelectedRanges"};
// The opposite of educating has its own id and not a flag, so code that enables or handles the
// pair has to name both.
inline const platform::CommandId straightenQuotesInSelectedRanges {u"straightenQuotesInSelectedRanges"};
inline const platform::CommandId convertMultipleSpacesToSingleSpace {u"convertMultipleSpacesToSingleSpace"};
// Ends in the plural, unlike convertMultipleSpacesToSingleSpace; the text follows the name in
// this.
inline const platform::CommandId convertMultipleParagraphBreaksToSingleParagraphBreaks {
    u"convertMultipleParagraphBreaksToSingleParagraphBreaks"};
inline const platform::CommandId stripLeadingTabs {u"stripLeadingTabs"};
inline const platform::CommandId convertToMarkdown {u"convertToMarkdown"};
inline const platform::CommandId convertFromMarkdown {u"convertFromMarkdown"};
// Separate from renumberSelectedList below; handling one id does not handle the other.
inline const platform::CommandId renumberParagraphs {u"renumberParagraphs"};

// Colours, lists, underlines, headers and indents.
inline const platform::CommandId renumberSelectedList {u"renumberSelectedList"};
// Carries no style, only the command's name; a handler has to get the style from elsewhere.
inline const platform::CommandId changeUnderlineStyle {u"changeUnderlineStyle"};
// First-line, hanging and tail indents have an increase and a decrease id each, so a list that
// covers them needs six entries.
inline const platform::CommandId increaseFirstLineIndent {u"increaseFirstLineIndent"};
inline const platform::CommandId decreaseFirstLineIndent {u"decreaseFirstLineIndent"};
inline const platform::CommandId increaseHangingIndent {u"increaseHangingIndent"};
inline const platform::CommandId decreaseHangingIndent {u"decreaseHangingIndent"};
inline const platform::CommandId increaseTailIndent {u"increaseTailIndent"};
inline const platform::CommandId decreaseTailIndent {u"decreaseTailIndent"};
inline const platform::CommandId removeAllTabStops {u"removeAllTabStops"};

// Looking up and sharing the selected text, and the linguistic focus panel.
inline const platform::CommandId lookUpSelectedRangeInPopover {u"lookUpSelectedRangeInPopover"};
inline const platform::CommandId shareSelectedText {u"shareSelectedText"};
inline const platform::CommandId orderFrontLinguisticFocusPanel {u"orderFrontLinguisticFocusPanel"};
// One id serves a toggle. The constant holds no on or off state, so a menu title or check mark has
// to take it from elsewhere.
inline const platform::CommandId toggleSpeaking {u"toggleSpeaking"};

// Moving and sorting the selected paragraphs, list items or table rows and columns.
inline const platform::CommandId moveSelectedItemsUp {u"moveSelectedItemsUp"};
// The table group below has four move ids of its own for rows and columns; their texts differ from
// these four.
inline const platform::CommandId moveSelectedItemsDown {u"moveSelectedItemsDown"};
inline const platform::CommandId moveSelectedItemsLeft {u"moveSelectedItemsLeft"};
inline const platform::CommandId moveSelectedItemsRight {u"moveSelectedItemsRight"};
inline const platform::CommandId sortSelectedItems {u"sortSelectedItems"};

// The contextual menu's spelling and link commands.
inline const platform::CommandId changeSelectedSpellingFromContextualMenu {u"changeSelectedSpellingFromContextualMenu"};
// The FromContextualMenu ending belongs to the text, so a shortened spelling matches none of these
// ids.
inline const platform::CommandId ignoreSelectedSpellingFromContextualMenu {u"ignoreSelectedSpellingFromContextualMenu"};
inline const platform::CommandId learnSelectedSpellingFromContextualMenu {u"learnSelectedSpellingFromContextualMenu"};
// This text is "un" followed by the whole text of the learn id. A test for a suffix or a contained
// string would confuse the two, so compare whole ids.
inline const platform::CommandId unlearnSelectedSpellingFromContextualMenu {
    u"unlearnSelectedSpellingFromContextualMenu"};
inline const platform::CommandId openSelectedLinkFromContextualMenu {u"openSelectedLinkFromContextualMenu"};
inline const platform::CommandId openSelectedTextAsLinkFromContextualMenu {u"openSelectedTextAsLinkFromContextualMenu"};
inline const platform::CommandId makeSelectedTextLinkFromContextualMenu {u"makeSelectedTextLinkFromContextualMenu"};
inline const platform::CommandId copyLinkFromContextualMenu {u"copyLinkFromContextualMenu"};
// An id of its own, though its text is also the beginning of copyLinkFromContextualMenu; a prefix
// test would match both.
inline const platform::CommandId copyLink {u"copyLink"};
inline const platform::CommandId unlink {u"unlink"};

// Copying as HTML.
inline const platform::CommandId copyAsHTML {u"copyAsHTML"};
inline const platform::CommandId copyAsBasicHTMLUsingP {u"copyAsBasicHTMLUsingP"};
// Differs from the id above only in its last letters, Br against P.
inline const platform::CommandId copyAsBasicHTMLUsingBr {u"copyAsBasicHTMLUsingBr"};

// Selecting and striking through.
inline const platform::CommandId selectCurrent {u"selectCurrent"};
inline const platform::CommandId deleteStruckthroughText {u"deleteStruckthroughText"};

// Inserting images, spaces and lines.
inline const platform::CommandId insertImageFromFile {u"insertImageFromFile"};
inline const platform::CommandId insertLinkedImageToFile {u"insertLinkedImageToFile"};
inline const platform::CommandId insertHorizontalLine {u"insertHorizontalLine"};

// Tables (the table panel's is in JXCommandIds.h).
inline const platform::CommandId addTextTableRowsAbove {u"addTextTableRowsAbove"};
inline const platform::CommandId addTextTableRowsBelow {u"addTextTableRowsBelow"};
inline const platform::CommandId deleteTextTableRows {u"deleteTextTableRows"};
inline const platform::CommandId sortTextTableRows {u"sortTextTableRows"};
// The add and delete ids say Column in the singular but Rows in the plural, while the move and
// distribute ids use the plural for both.
inline const platform::CommandId addTextTableColumnBefore {u"addTextTableColumnBefore"};
inline const platform::CommandId addTextTableColumnAfter {u"addTextTableColumnAfter"};
inline const platform::CommandId deleteTextTableColumn {u"deleteTextTableColumn"};
// The four move ids say Table where the rest of this group says TextTable.
inline const platform::CommandId moveTableRowsUp {u"moveTableRowsUp"};
inline const platform::CommandId moveTableRowsDown {u"moveTableRowsDown"};
inline const platform::CommandId moveTableColumnsLeft {u"moveTableColumnsLeft"};
inline const platform::CommandId moveTableColumnsRight {u"moveTableColumnsRight"};
inline const platform::CommandId distributeTextTableRowsEvenly {u"distributeTextTableRowsEvenly"};
inline const platform::CommandId distributeTextTableColumnsEvenly {u"distributeTextTableColumnsEvenly"};
inline const platform::CommandId removeTextTableBorders {u"removeTextTableBorders"};
// Also the beginning of removeTextTableBorders, so the two need a comparison of the full text.
inline const platform::CommandId removeTextTable {u"removeTextTable"};

// What a view's validation also rules on, though the view itself leaves it to others: the ruler, paged views,
// equations, page breaks, layout orientation and writing direction.
inline const platform::CommandId toggleRuler {u"toggleRuler"};
inline const platform::CommandId scrollNextPageToVisible {u"scrollNextPageToVisible"};
inline const platform::CommandId scrollPreviousPageToVisible {u"scrollPreviousPageToVisible"};
inline const platform::CommandId insertMathTypeEquation {u"insertMathTypeEquation"};
inline const platform::CommandId insertPageBreak {u"insertPageBreak"};
inline const platform::CommandId changeLayoutOrientation {u"changeLayoutOrientation"};
inline const platform::CommandId makeBaseWritingDirectionNatural {u"makeBaseWritingDirectionNatural"};
inline const platform::CommandId makeBaseWritingDirectionLeftToRight {u"makeBaseWritingDirectionLeftToRight"};
inline const platform::CommandId makeBaseWritingDirectionRightToLeft {u"makeBaseWritingDirectionRightToLeft"};
// Base and Text form two sets with the same three choices. Each choice is an id of its own, so
// marking the current one in a menu means comparing three ids per set.
inline const platform::CommandId makeTextWritingDirectionNatural {u"makeTextWritingDirectionNatural"};
inline const platform::CommandId makeTextWritingDirectionLeftToRight {u"makeTextWritingDirectionLeftToRight"};
inline const platform::CommandId makeTextWritingDirectionRightToLeft {u"makeTextWritingDirectionRightToLeft"};

// The notes commands a text view's contextual menu offers when a view above it answers them.
inline const platform::CommandId addCommentAtSelection {u"addCommentAtSelection"};
inline const platform::CommandId addFootnoteAtSelection {u"addFootnoteAtSelection"};
inline const platform::CommandId inlineAnnotationFromSelectedText {u"inlineAnnotationFromSelectedText"};
inline const platform::CommandId inlineFootnoteFromSelectedText {u"inlineFootnoteFromSelectedText"};

// The margin of comments and footnotes.
inline const platform::CommandId removeSelectedComments {u"removeSelectedComments"};
// Nothing in this text names the margin, and the same goes for collapseAll, zoomIn and zoomOut.
// Another view that uses the constant uses the same id, and which of them answers is not settled
// here.
inline const platform::CommandId expandAll {u"expandAll"};
inline const platform::CommandId collapseAll {u"collapseAll"};
inline const platform::CommandId zoomIn {u"zoomIn"};
inline const platform::CommandId zoomOut {u"zoomOut"};
inline const platform::CommandId changeColorFromContextualMenu {u"changeColorFromContextualMenu"};
inline const platform::CommandId showChangeCommentColorPanel {u"showChangeCommentColorPanel"};
inline const platform::CommandId convertToDefaultFormatting {u"convertToDefaultFormatting"};
inline const platform::CommandId changeFootnoteStatusFromMenu {u"changeFootnoteStatusFromMenu"};
inline const platform::CommandId moveCommentToSelection {u"moveCommentToSelection"};
// Holds no scale, just as changeColorFromContextualMenu holds no colour; the chosen value has to
// travel separately.
inline const platform::CommandId changeScaleFromContextualMenu {u"changeScaleFromContextualMenu"};

} // namespace jxcommand
