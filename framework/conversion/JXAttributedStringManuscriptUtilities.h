#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>

// Manuscript forms of compiled text: underlining for italics (or back), typewriter dashes and ellipses,
// and for plain text, paragraph spacing and indents as blank lines and spaces, or every paragraph laid out
// as fixed-width lines of ten characters per inch (65 to the line). Each answers a new text.
namespace JXAttributedStringManuscriptUtilities {

// Italic text set upright and underlined; spaces and tabs at the edges of an italic passage stay without
// underline, those inside it (also across runs of different italic fonts) are underlined.
JX_EXPORT platform::MutableAttributedString attributedStringByConvertingItalicsToUnderlines(
    const platform::AttributedString& text);
// Underlined text (any underline style) set in italic without the underline.
JX_EXPORT platform::MutableAttributedString attributedStringByConvertingUnderlinesToItalics(
    const platform::AttributedString& text);
// Em dashes: mode 0 kept, 2 "---", others "--"; en dashes: 0 kept, 2 "--", others "-"; with ellipses, the
// ellipsis character becomes "...". Replacements keep the replaced character's attributes.
JX_EXPORT platform::MutableAttributedString
attributedStringByConvertingEmDashesToHyphens_enDashesToHyphens_convertingEllipsesToPeriods(
    const platform::AttributedString& text, int emDashMode, int enDashMode, bool ellipses);
// Spacing before and after a paragraph becomes line feeds (one per font size, rounded), and with
// firstLineIndents a first-line indent becomes spaces (one per 7.2 points, rounded); those settings become 0.
JX_EXPORT platform::MutableAttributedString
attributedStringByConvertingParagraphSpacingToNewlinesAndFirstLineHeadIndentsToSpaces(
    const platform::AttributedString& text, bool firstLineIndents);

// Every paragraph as lines of spaces and characters at ten characters per inch: indents, centring and
// right alignment as spaces, a tail indent as a narrower line. No attributes are carried over.
JX_EXPORT QString stringWithPlainTextParagraphPadding(const platform::AttributedString& text);
JX_EXPORT platform::MutableAttributedString attributedStringWithPlainTextParagraphPadding(
    const platform::AttributedString& text);
// The same with every non-empty line after a left margin of trunc(inches × 10) spaces.
JX_EXPORT QString stringWithPlainTextParagraphPaddingAndMargin(const platform::AttributedString& text, double inches);
JX_EXPORT platform::MutableAttributedString attributedStringWithPlainTextParagraphPaddingAndMargin(
    const platform::AttributedString& text, double inches);

// A copy with every table as a picture (see JXMutableAttributedStringManuscriptUtilities).
JX_EXPORT platform::MutableAttributedString attributedStringByConvertingTablesToImagesLimitedToWidth_dpi_imageType(
    const platform::AttributedString& text, double widthLimit, int dpi, int imageType);

JX_EXPORT QString paddingStringWithNumberOfSpaces(qsizetype count);
// The next line of the text from start of at most maxLength characters (leading spaces not counted),
// broken after white space; a word longer than the line is cut.
JX_EXPORT QString lineStringFromIndex_withMaxLength(const QString& text, qsizetype start, qsizetype maxLength);

} // namespace JXAttributedStringManuscriptUtilities
