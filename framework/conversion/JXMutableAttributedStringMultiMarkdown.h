#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <QStringList>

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
inline const QString JXMMDBulletMarkerAttributeName = QStringLiteral("JXMMDBulletMarkerAttributeName");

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

} // namespace JXMutableAttributedStringMultiMarkdown
