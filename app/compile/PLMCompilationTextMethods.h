#pragma once

// Operations of the compile on its mutable text: paragraph indents (the outline indent of an item's text and
// the flattening of first-line indents that book typography asks for at the start of chapters and after
// breaks or headings), counter numbering, text transforms, titles and links.

#include "app/PlumenerExport.h"

#include "platform/foundation/StringSearch.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <QStringList>

class PLMBinderTree;
namespace platform {
class NumberFormatter;
}

// On a paragraph whose first character carries it (YES), indenting sets the indents rather than adding to
// them.
inline const QString JXIndentParagraphsAbsolute = QStringLiteral("JXIndentParagraphsAbsolute");

namespace PLMCompilationTextMethods {

// Every paragraph-style run of the text (runs without a style take a default one) is indented by the amount
// in points: the first-line and head indents grow by it (or become it when the run starts with
// JXIndentParagraphsAbsolute) and every tab stop moves by it.
PLM_EXPORT void indentAllParagraphsBy(platform::MutableAttributedString& text, double amount);

// The option bits of first-paragraph flattening: 2 the first paragraph, 4 a paragraph after an empty line,
// 8 after a paragraph with a paragraph style, 16 after a heading, 32 after a centred paragraph. 2 alone
// flattens the first paragraph only, and only when its head indent is 0.
enum FlattenIndentOption {
    FlattenFirstParagraph = 2,
    FlattenAfterEmptyLines = 4,
    FlattenAfterStyledParagraphs = 8,
    FlattenAfterHeadings = 16,
    FlattenAfterCentredParagraphs = 32,
};

// A copy in which the chosen paragraphs' first-line indent is brought back to their head indent (the text
// itself for 0). Paragraphs with a paragraph style, a header level, a list or a table are never flattened;
// with bit 2, none is when the first non-empty paragraph is one of them.
PLM_EXPORT platform::AttributedString attributedStringByFlatteningFirstParagraphIndentsWithOptions(
    const platform::AttributedString& text, int options);
// The forms the compile sheet's preview shows. Each sets the first-line indent of the chosen paragraphs to 0
// where it is above 0, the head indent is 0 and the paragraph is in no list or table: the paragraph that
// holds the first visible character; every paragraph first in the text or after an empty line; or, walking
// the text, body paragraphs after something other than body text and the first body paragraph after a
// heading (empty lines between do not matter).
PLM_EXPORT platform::AttributedString attributedStringByFlatteningFirstParagraphIndent(
    const platform::AttributedString& text);
PLM_EXPORT platform::AttributedString attributedStringByFlatteningFirstParagraphIndentsFollowingEmptyLines(
    const platform::AttributedString& text);
PLM_EXPORT platform::AttributedString
attributedStringByFlatteningFirstParagraphIndentsFollowingOtherElements_afterHeadings(
    const platform::AttributedString& text, bool afterOtherElements, bool afterHeadings);
// Whether a paragraph starting with these attributes may lose its first-line indent.
PLM_EXPORT bool canFlattenParagraphWithAttributes(const platform::Attributes& attributes);

// --- Transforms ---

// Deletes every run with a strikethrough (line breaks inside it go too).
PLM_EXPORT void deleteStruckThroughText(platform::MutableAttributedString& text);
// The words from index on (at most to the end of that paragraph) in capitals, or in small capitals; small
// capitals in an HTML5 conversion are only marked (PLMCompileSmallCapsAttributeName) for the HTML writer.
PLM_EXPORT void capitalizeFirstWordsFromIndex_numberOfWords_useSmallCaps_forHTML5Conversion_allowTypographicalSmallCaps(
    platform::MutableAttributedString& text, qsizetype index, qint64 numberOfWords, bool useSmallCaps, bool forHTML5,
    bool allowTypographicalSmallCaps);
// Tables with the same number of columns that follow one another with only white space between become one
// table whose rows number on; with a maximum width (points, 0 none) the last column takes only what the
// other columns leave, and with blank rows an empty row marks where each former table began.
PLM_EXPORT void stitchTogetherAdjacentTextTablesWithMaximumWidth_separateWithBlankRows(
    platform::MutableAttributedString& text, double maximumWidth, bool separateWithBlankRows);
// Justified paragraphs that are no headings become left-aligned.
PLM_EXPORT void makeBodyTextLeftAligned(platform::MutableAttributedString& text);
// Lists and tables become plain paragraphs: every paragraph style loses its lists and text blocks.
PLM_EXPORT void stripTablesFromText(platform::MutableAttributedString& text);
// Every font of the text is put in the family (sizes stay, superscripts become baseline offsets); runs with one
// of the preserved attributes keep their own fonts.
PLM_EXPORT void convertFontsToFamily_inText_preservingAttributes(
    const QString& family, platform::MutableAttributedString& text, const QStringList& preservedAttributeNames = {});

// --- Titles ---

// The title marks (prefix, title, suffix) take the text they cover as their value, before its case changes.
PLM_EXPORT void updateTitleAttributesToIncludeTextBeforeCaseChange(platform::MutableAttributedString& text);
// Title parts marked PLMTitleComponentCase become upper case (1), small capitals (2; only marked in an HTML5
// conversion, scaled 0.6 with HTML small caps) or lower case (3), keeping their attributes.
PLM_EXPORT void updateCaseForTitlesFromTemporaryCaseAttributesUsingHTMLSmallCaps_forHTML5Conversion(
    platform::MutableAttributedString& text, bool htmlSmallCaps, bool forHTML5);

// --- Counters ---

// How a counter's number is written: bit 0 lower case, bit 1 upper case, bit 2 each word capitalised (only
// without bits 0 and 1), bit 3 roman numerals, bit 4 letters (a ... z, aa ...).
enum NumberCaseFlag : uint {
    NumberCaseLower = 1,
    NumberCaseUpper = 2,
    NumberCaseCapitalized = 4,
    NumberCaseRoman = 8,
    NumberCaseLetters = 16,
};
// The formatter's text when one is given, else roman numerals, letters or plain digits, in the case asked.
PLM_EXPORT QString numberString(qint64 number, const platform::NumberFormatter* formatter, uint caseFlags);
// Every unescaped "<$" kind ">" gets the next number of the kind's counter, from startingAt; "<$rst>" right
// before a tag or "<$rst_" kind ">" anywhere before it starts the count again at 1. Restarts after the last
// tag go; escaped tags stay as text without their backslash.
PLM_EXPORT void autoNumberAllOccurrencesOfTag_searchOptions_numberFormatter_numberStringCase_startingAt(
    platform::MutableAttributedString& text, const QString& kind, platform::StringCompareOptions options,
    const platform::NumberFormatter* formatter, uint caseFlags, qint64 startingAt);
// The stream tags of a kind: "<$X:S:N>" (numbered in stream S, every copy showing one number, "<$X#S:N>"
// anywhere showing it too) and "<$X:N>" (numbered in stream N; "<$X#N>" shows the number of the last tag
// before it, "?" before the first, or, when it links to an item, the number in force at that item's section,
// "??" for an item outside the text).
PLM_EXPORT void autoNumberAllOccurrencesOfReferenceTag_searchOptions_numberFormatter_numberStringCase(
    platform::MutableAttributedString& text, const QString& kind, platform::StringCompareOptions options,
    const platform::NumberFormatter* formatter, uint caseFlags);
// Deletes every "<$rst_" name ">" and "<$rst>" (any case); an escaped one loses its backslash only.
PLM_EXPORT void removeAllRestartTags(platform::MutableAttributedString& text);
PLM_EXPORT void removeAllRestartTags(QString& text);

// --- Links ---

// The item UUID of the item link that covers the whole range as one value; empty when the range reaches past
// the text, several values cover it, or the link is not to an item.
PLM_EXPORT QString plumenerLinkBinderUUIDForRange(const platform::AttributedString& text, platform::Range range);
// Item links to saved web pages link to the address the page came from instead (unless the user keeps them);
// links to items that no longer exist go.
PLM_EXPORT void replaceWebDocumentPlumenerLinksWithHyperlinksUsingBinderController(
    platform::MutableAttributedString& text, PLMBinderTree& binderController);
// Item links become "x-plumener-item://" project path "?id=" UUID links that reopen the project; page-number
// placeholders inside them keep the item link. Links to items that no longer exist go.
PLM_EXPORT void convertDocumentLinksToExternalLinksWithBinderController(
    platform::MutableAttributedString& text, PLMBinderTree& binderController, const QString& projectPath);
// The reverse, for links to this project's existing items.
PLM_EXPORT void convertExternalLinksToDocumentLinksWithBinderController(
    platform::MutableAttributedString& text, PLMBinderTree& binderController, const QString& projectPath);
// External item links written out as text (as found by the link detector) become linked text; "<ID:" UUID ">"
// tags naming an item become "[Open "title"]" linked to it. For text coming into the project.
PLM_EXPORT void convertExternalPlainTextLinksToDocumentLinksWithBinderController(
    platform::MutableAttributedString& text, PLMBinderTree& binderController, const QString& projectPath);
PLM_EXPORT void convertDocumentUUIDTagsToDocumentLinksWithBinderController(
    platform::MutableAttributedString& text, PLMBinderTree& binderController);
// Every link moves to PLMDeletedLinkAttribute; for print or PDF page-number placeholders inside item links
// keep theirs (marked PLMCompilePreserveLink).
PLM_EXPORT void removeAllHyperlinksForPrintOrPDF(platform::MutableAttributedString& text, bool forPrintOrPDF);

} // namespace PLMCompilationTextMethods
