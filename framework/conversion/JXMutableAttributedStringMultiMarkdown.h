#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAlignment.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace platform {
class TextTable;
}

// Attributes of the MultiMarkdown steps.
// Paragraph-level block style (integer): 1 block quote, 2 caption, 3 code block.
inline const QString JXMultiMarkdownBlockStyleAttributeName = QStringLiteral("JXMultiMarkdownBlockStyleAttributeName");
// Character-level span style (integer): 1 code span.
inline const QString JXMultiMarkdownSpanStyleAttributeName = QStringLiteral("JXMultiMarkdownSpanStyleAttributeName");
// Any value: the text is an HTML navigation list written as raw HTML.
inline const QString JXMultiMarkdownHTMLNavListAttributeName
    = QStringLiteral("JXMultiMarkdownHTMLNavListAttributeName");
// Boolean: markup made by the conversion itself (link syntax) that later steps leave alone.
inline const QString JXMMDRawMarkupAttributeName = QStringLiteral("_JXMMDRawMarkupAttributeName");
// Boolean: a marker inserted for a block or span style.
inline const QString JXMMDBlockOrSpanMarkerAttributeName = QStringLiteral("_JXMMDBlockOrSpanMarkerAttributeName");
// Boolean: a list marker inserted by the list step.
inline const QString JXMMDBulletMarkerAttributeName = QStringLiteral("_JXMMDBulletMarkerAttributeName");
// Left on the text by the character-formatting step (callers take only the characters): the run is bold, italic;
// MultiMarkdown superscript (>= 1) or subscript; HTML superscript (>= 0) or subscript; a word that gets one
// underscore pair (1 bold, 2 italic).
inline const QString JXMMDBoldAttributeName = QStringLiteral("BoldAttrib");
inline const QString JXMMDItalicAttributeName = QStringLiteral("ItalicAttrib");
inline const QString JXMMDSuperscriptAttributeName = QStringLiteral("JXSuperscriptAttrib");
inline const QString JXMMDHTMLSuperscriptAttributeName = QStringLiteral("JXHTMLSuperscriptAttrib");
inline const QString JXMMDBoldWordAttributeName = QStringLiteral("BoldWord");

// Keys of the raw-markup options of the whole conversion (a QVariantMap; a missing key takes its default).
// Text-attribute names (QStringList): text carrying any of them is raw markup.
inline const QString JXMultiMarkdownRawMarkupAttributes = QStringLiteral("JXMultiMarkdownRawMarkupAttributes");
// Text-attribute names (QStringList) that raw markup keeps when its character formatting is stripped.
inline const QString JXMultiMarkdownAttributesToMaintainInRawMarkupRanges
    = QStringLiteral("JXMultiMarkdownAttributesToMaintainInRawMarkupRanges");
// Booleans (default false): keep internal item links; HTML may be written; Pandoc table syntax; smart
// punctuation kept (read by no step; callers may pass it).
inline const QString JXMultiMarkdownKeepPlumenerLinks = QStringLiteral("JXMultiMarkdownKeepPlumenerLinks");
inline const QString JXMultiMarkdownAllowHTMLMarkup = QStringLiteral("JXMultiMarkdownAllowHTMLMarkup");
inline const QString JXMultiMarkdownIsPandoc = QStringLiteral("JXMultiMarkdownIsPandoc");
inline const QString JXMultiMarkdownKeepSmartPunctuation = QStringLiteral("JXMultiMarkdownKeepSmartPunctuation");

// Conversion options: bits of the steps to skip; other bits are ignored.
using JXMultiMarkdownConversionOptions = unsigned;
inline constexpr JXMultiMarkdownConversionOptions JXMultiMarkdownSkipHeadings = 0x02;
inline constexpr JXMultiMarkdownConversionOptions JXMultiMarkdownSkipCharacterFormatting = 0x04;
inline constexpr JXMultiMarkdownConversionOptions JXMultiMarkdownSkipBlockAndSpanStyles = 0x08;
inline constexpr JXMultiMarkdownConversionOptions JXMultiMarkdownSkipLinks = 0x10;
inline constexpr JXMultiMarkdownConversionOptions JXMultiMarkdownSkipListsAndTables = 0x20;
inline constexpr JXMultiMarkdownConversionOptions JXMultiMarkdownSkipEscaping = 0x40;

// The fence put around each run of a formatting-boundary attribute while the conversion runs.
inline const QString JXMultiMarkdownBoundaryTag = QStringLiteral("$$$BOUNDARY$TAG$$$");

inline constexpr int JXMultiMarkdownBlockQuote = 1;
inline constexpr int JXMultiMarkdownCaption = 2;
inline constexpr int JXMultiMarkdownCodeBlock = 3;
inline constexpr int JXMultiMarkdownCodeSpan = 1;

// The steps that rewrite rich text in place until its characters are MultiMarkdown (or Pandoc) source.
// Raw markup is text the author wrote as markup: text carrying any attribute of the caller's raw-markup list,
// code blocks, code spans and the conversion's own link syntax. Paragraphs end after LF, CR, CR LF, U+0085 and
// U+2029; U+2028 is a soft return inside a paragraph.
namespace JXMutableAttributedStringMultiMarkdown {

using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

// True when the attributes mark raw markup.
JX_EXPORT bool mmdAttributes_containRawMarkupAttributes(const Attributes& attributes, const QStringList& rawMarkup);
// The range with the raw-markup runs at both its ends cut off (the stored run at an index counts).
JX_EXPORT Range mmdRangeTrimmedForRawMarkupAttributes_fromRange(
    const MutableAttributedString& text, const QStringList& rawMarkup, Range range);

// Inside raw markup only the paragraph style, attachment, navigation list, the kept attributes and the raw
// markup attributes themselves stay, so no later step turns fonts, colours or links into Markdown.
JX_EXPORT void stripCharacterFormattingForRawMarkupAttributes_attributesToKeep(
    MutableAttributedString& text, const QStringList& rawMarkup, const QStringList& attributesToKeep);
// Leading spaces and tabs would make Markdown read a paragraph as code: they go, except in code blocks,
// navigation lists and raw markup, and in paragraphs of nothing but whitespace.
JX_EXPORT void removeWhitespaceFromStartOfParagraphsIgnoringRawMarkupAttributes(
    MutableAttributedString& text, const QStringList& rawMarkup);
// A blank line between paragraphs (">" inside a quote), except inside lists, tables, code blocks, raw blocks,
// navigation lists and between an image and its caption; soft returns become Markdown hard breaks.
JX_EXPORT void mmdConvertSingleNewlinesToDoubleNewlinesIgnoringRawMarkupAttributes(
    MutableAttributedString& text, const QStringList& rawMarkup);
// No blank line inside an HTML navigation list.
JX_EXPORT void stripMultipleNewlinesFromHTMLNavBlocks(MutableAttributedString& text);

// Block quotes ("> "), captions ("[...]"), code blocks (a tab) and code spans (backticks).
JX_EXPORT void convertBlockAndSpanStylesToMultiMarkdownSyntax(MutableAttributedString& text);
JX_EXPORT void addSpanStyleToStylesInParagraphRange_changeInLength(
    MutableAttributedString& text, Range range, qsizetype* change);
// A marker takes the user font, loses colours, link, attachment and notes, and is marked as a marker.
JX_EXPORT void cleanMMDMarkerInRange(MutableAttributedString& text, Range range);
// Links become "[text](target)" or "<target>"; internal item links only with maintainPlumenerLinks, comment
// links never.
JX_EXPORT void convertLinksToMarkdownMaintainingPlumenerLinks(
    MutableAttributedString& text, bool maintainPlumenerLinks);
JX_EXPORT void convertLinksToMarkdown(MutableAttributedString& text);

// A backslash before each character MultiMarkdown would read as syntax (and "&amp;" for an ampersand that
// reads like an entity, with HTML allowed), and before line starts that would read as list items.
JX_EXPORT void escapeMultiMarkdownSpecialCharactersIgnoringRawMarkupAttributes_allowHTML(
    MutableAttributedString& text, const QStringList& rawMarkup, bool allowHTML);
// "#" markers before heading paragraphs; emphasis or underline covering a whole heading goes.
JX_EXPORT void mmdConvertHeadings(MutableAttributedString& text);
// En dash "--", em dash "---", ellipsis "...".
JX_EXPORT void mmdConvertSmartToDumbPunctuation(MutableAttributedString& text);

// Footnotes become "[^fn1]" (inline) and "[^cf1]" (linked) references with definitions at the end; inline
// annotations go with their text and linked comments leave their anchor text.
JX_EXPORT void convertRichTextFootnotesToMultiMarkdownAndRemoveComments(MutableAttributedString& text);
// Removes every attachment character, with its paragraph when it stands alone there.
JX_EXPORT void stripImagesForMultiMarkdownConversion(MutableAttributedString& text);

// The whole conversion, in place: raw markup protected, paragraph spacing, escaping, block and span styles,
// lists, tables, links, headings, then bold, italic, superscript and subscript; options skip steps. Footnotes,
// comments and images are the caller's (the operations above).
JX_EXPORT void convertRichTextToMultiMarkdown(MutableAttributedString& text);
JX_EXPORT void convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions(
    MutableAttributedString& text, const QVariantMap& rawMarkupOptions, JXMultiMarkdownConversionOptions options);
// The same with each run of the boundary attributes fenced off while it runs, so that no emphasis marker
// reaches into or out of a footnote or annotation.
JX_EXPORT void convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions_formattingBoundaryAttributes(
    MutableAttributedString& text, const QVariantMap& rawMarkupOptions, JXMultiMarkdownConversionOptions options,
    const QStringList& boundaryAttributes);

// Character formatting, paragraph by paragraph: literal "*" and "_" escaped ("&#42;" with HTML), bold and italic
// as emphasis markers, raised and lowered characters as "^" and "~" (or <sup> and <sub> with HTML). Where bold
// and italic overlap or abut, the cautious rules write only the italics, the others both, word by word.
JX_EXPORT void convertRichTextCharacterFormattingToMarkdownWithRawMarkupAttributes_allowHTMLMarkup(
    MutableAttributedString& text, const QStringList& rawMarkup, bool allowHTML);
JX_EXPORT void convertRichTextCharacterFormattingToMarkdownUsingCautiousConversion_rawMarkupAttributes_allowHTMLMarkup(
    MutableAttributedString& text, bool cautious, const QStringList& rawMarkup, bool allowHTML);
// One paragraph's contents; answers (and stores in change) the change in length.
JX_EXPORT qsizetype
convertRichTextCharacterFormattingToMMDInParagraphRange_useCautiousConversion_rawMarkupAttributes_allowHTMLMarkup_changeInLength(
    MutableAttributedString& text, Range paragraph, bool cautious, const QStringList& rawMarkup, bool allowHTML,
    qsizetype* change);
JX_EXPORT qsizetype chattyConvertBoldAndItalicsToMMDInParagraphRange_rawMarkupAttributes_changeInLength(
    MutableAttributedString& text, Range paragraph, const QStringList& rawMarkup, qsizetype* change);

struct MMDFormattingMeasure {
    bool containsBold = false;
    bool containsItalics = false;
    bool isAllBold = false;
    bool isAllItalics = false;
    qsizetype boldLength = 0;
    qsizetype italicLength = 0;
    // No bold, italic or bold-italic stretch directly touches one of another kind.
    bool formattedRangesAreDiscrete = true;
};
// Measures bold and italics in the range (by font traits) and marks their runs with JXMMDBoldAttributeName and
// JXMMDItalicAttributeName.
JX_EXPORT MMDFormattingMeasure
getMMDRangeContainsBold_italics_isAllBold_isAllItalics_boldLength_italicsLength_formattedRangesAreDiscrete_inRange(
    MutableAttributedString& text, Range range);
// The target takes the superscript level and baseline offset found at the location (or loses them).
JX_EXPORT void _jxMMDEnsureBaselineAtRange_matchesBaselineAtLocation(
    MutableAttributedString& text, Range target, qsizetype location);

// List items (paragraphs in text lists) get Markdown markers: "*" or running numbers, four spaces of indent
// per level below the first, a blank line before and after each list; empty items go.
JX_EXPORT void convertRichTextListsToMultiMarkdownListsWithRawMarkupAttributes(
    MutableAttributedString& text, const QStringList& rawMarkup);
JX_EXPORT void convertRichTextListsToMultiMarkdownLists(MutableAttributedString& text);

// Text tables become pipe tables (alignment line after the head, spans as repeated bars, a caption above moved
// below); cell text as multiMarkdownCellTextWithDefaultAlignment_allowHTML_isPandoc gives it.
JX_EXPORT void convertRichTextTablesToMultiMarkdownTablesAllowingHTML_isPandoc(
    MutableAttributedString& text, bool allowHTML, bool isPandoc);
// Converts the table around index; replacedRange (when given) receives where the new table text lies, or
// Range::notFound() when the table was left alone.
JX_EXPORT void processTextTableToMMD_atIndex_allowHTML_isPandoc_replacedRange(MutableAttributedString& text,
    const std::shared_ptr<platform::TextTable>& table, qsizetype index, bool allowHTML, bool isPandoc,
    Range* replacedRange);
JX_EXPORT QString mmdCellDividersForColumnSpan(qsizetype columnSpan);
// The cell's text on one line: trimmed, paragraphs wrapped as HTML paragraphs (with their alignment when it
// differs from the column's) or ended by a space, soft returns as "<br/>" or a space. The cell is not changed.
JX_EXPORT MutableAttributedString multiMarkdownCellTextWithDefaultAlignment_allowHTML_isPandoc(
    const platform::AttributedString& cell, platform::TextAlignment defaultAlignment, bool allowHTML, bool isPandoc);
// The range's font loses bold and italic (taken from its first character) and its underline.
JX_EXPORT void cleanCharacterAttributesInRange(MutableAttributedString& text, Range range);

} // namespace JXMutableAttributedStringMultiMarkdown
