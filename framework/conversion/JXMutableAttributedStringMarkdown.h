#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>

class QFont;

// Markdown emphasis typed as characters and the rich-text formatting of attributed text, converted both ways
// in place. Headings, lists, links and other block syntax are neither read nor written here.
//
// Option bits (JXMarkdownConversionOptions); bits not listed are ignored.
using JXMarkdownConversionOptions = unsigned;
// Underscore markers give underline styles (single, double, thick) instead of italic and bold; from rich
// text, underlined runs get underscore markers.
inline constexpr JXMarkdownConversionOptions JXMarkdownUseUnderlines = 0x02;
// After the conversion to rich text, runs of newlines collapse to one.
inline constexpr JXMarkdownConversionOptions JXMarkdownCollapseNewlines = 0x04;
// From rich text, single newlines are not doubled.
inline constexpr JXMarkdownConversionOptions JXMarkdownKeepSingleNewlines = 0x08;
// All fifteen escapable characters are unescaped, not only "*" and "_".
inline constexpr JXMarkdownConversionOptions JXMarkdownUnescapeAllCharacters = 0x10;
// To rich text: bold and italic are removed from the range first. From rich text: a marked run loses its
// formatting; without it the run keeps it and its markers get the same formatting.
inline constexpr JXMarkdownConversionOptions JXMarkdownReplaceFormatting = 0x20;

// The user default (boolean) that makes the text view's Markdown commands pass JXMarkdownUseUnderlines.
inline const QString JXMarkdownConversionSupportsUnderlineDefaultsKey
    = QStringLiteral("JXMarkdownConversionSupportsUnderline");

namespace JXMutableAttributedStringMarkdown {

using platform::MutableAttributedString;
using platform::Range;

// Markdown to rich text over range: emphasis paragraph by paragraph, then unescaping, then (with
// JXMarkdownCollapseNewlines) collapsing newlines. Edits are batched in one editing bracket.
JX_EXPORT void convertMarkdownToRichTextWithOptions_range(
    MutableAttributedString& text, JXMarkdownConversionOptions options, Range range);
// Rich text to Markdown over range: escapes, emphasis markers, then (unless JXMarkdownKeepSingleNewlines)
// blank lines between paragraphs.
JX_EXPORT void convertRichTextToMarkdownWithOptions_range(
    MutableAttributedString& text, JXMarkdownConversionOptions options, Range range);

// Emphasis of one paragraph: "***", "**", "*" (bold-italic, bold, italic).
JX_EXPORT void convertAsterisksInRange_changeInLength(MutableAttributedString& text, Range range, qsizetype* change);
// The same with "___", "__", "_"; with useUnderlines thick, double and single underline in place of the traits.
JX_EXPORT void convertUnderscoresInRange_useUnderlines_changeInLength(
    MutableAttributedString& text, Range range, bool useUnderlines, qsizetype* change);
JX_EXPORT void convertUnderscoresToUnderlinesInRange(MutableAttributedString& text, Range range);
// Every font run of range converted by the font manager to have the trait mask (which may also remove
// traits: UnboldFontMask, UnitalicFontMask); a run without a font starts from the user font.
JX_EXPORT void convertFontsInRange_toHaveFontTrait(MutableAttributedString& text, Range range, unsigned traitMask);
// The font converted by the font manager to have the trait mask; conversions met before are remembered.
JX_EXPORT QFont convertedFontWithTraitMask(const QFont& font, unsigned traitMask);
// Removes the backslash before each escaped character of range ("*" and "_", or all fifteen with
// JXMarkdownUnescapeAllCharacters).
JX_EXPORT void unescapeMarkdownCharactersWithOptions_range_changeInLength(
    MutableAttributedString& text, JXMarkdownConversionOptions options, Range range, qsizetype* change);
// Each run of newlines keeps its first character; at the text's end and start the newlines go entirely.
JX_EXPORT void convertAllNewlinesToSingleNewlinesInRange(MutableAttributedString& text, Range range);
JX_EXPORT void convertRichTextToMarkdownInParagraphRange_options_changeInLength(
    MutableAttributedString& text, Range range, JXMarkdownConversionOptions options, qsizetype* change);
// A line feed before each paragraph with contents that follows one with contents (existing blank lines stay).
JX_EXPORT void convertSingleNewlinesToDoubleNewlinesInRange(MutableAttributedString& text, Range range);

} // namespace JXMutableAttributedStringMarkdown
