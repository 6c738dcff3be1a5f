#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// Options of page footnotes for printing: which notes leave the body and become numbered footnotes.
enum JXFootnotePrintingOption : quint64 {
    JXFootnotePrintingLinkedFootnotes = 2, // also inline footnotes made from linked footnotes (kind 2)
    JXFootnotePrintingInlineFootnotes = 4,
    JXFootnotePrintingLinkedComments = 8, // also inline footnotes made from comments or annotations (kind 3)
    JXFootnotePrintingInlineAnnotations = 16,
};

// Keys of the inline-notes options (shared with the inline-notes converter and filled by compile).
inline const QString JXInlineFootnotesStyle = QStringLiteral("JXInlineFootnotesStyle");
inline const QString JXInlineFootnotesUsePeriodMarkerStyle = QStringLiteral("JXInlineFootnotesUsePeriodMarkerStyle");
inline const QString JXInlineFootnotesNumbersRestartAfterPageBreaks
    = QStringLiteral("JXInlineFootnotesNumbersRestartAfterPageBreaks");
inline const QString JXInlineFootnotesIndentToMatchText = QStringLiteral("JXInlineFootnotesIndentToMatchText");
inline const QString JXInlineFootnotesUseSingleLineSpacing = QStringLiteral("JXInlineFootnotesUseSingleLineSpacing");

// The mark that keeps the notes to number apart while a text is processed.
inline const QString JXTempFootnotePrintingAttribute = QStringLiteral("JXTempFootnotePrintingAttribute");

// Footnote numbers in printed and exported text.
namespace JXAttributedStringFootnoteProcessing {

// The attributes of a footnote marker inserted at range: the font of the character before the range (of
// the first character at the start; the user font for an empty text or a character without font), made
// neither bold nor italic; with useSmallerFont two thirds of its size rounded to a whole point (12 gives 8,
// 11 gives 7, 13 gives 9); with useSuperscript also superscript 1.
JX_EXPORT platform::Attributes footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(
    const platform::AttributedString& text, platform::Range range, bool useSuperscript, bool useSmallerFont);

// Attaches one footnote to the marker at markerRange: the footnote text headed by its number and a space
// (the number in numberAttributes, with a full stop in the period style), its paragraphs given the indents,
// spacing and alignment the options ask for, stored as JXPageViewFootnoteAttributeName over the marker.
JX_EXPORT void
assignAttributedFootnoteForPrinting_toMarkerAtRange_footnoteNumberString_inlineOptions_mostUsedParagraphStyle_markerAttribs(
    platform::MutableAttributedString& text, const platform::AttributedString& footnote, platform::Range markerRange,
    const QString& numberString, const QVariantMap& inlineOptions,
    const std::optional<platform::ParagraphStyle>& mostUsedParagraphStyle,
    const std::optional<platform::Attributes>& numberAttributes);

// Takes the notes the options name out of the body: each becomes a marker (a word joiner and its number,
// raised and smaller, in the font of the character before it) carrying its prepared footnote text under
// JXPageViewFootnoteAttributeName. A linked note keeps its anchor and gets the marker after it, unless the
// anchor is exactly footnoteMarker, which the marker then replaces. A text without such notes is unchanged.
JX_EXPORT void processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(
    platform::MutableAttributedString& text, quint64 options, const QVariantMap& inlineOptions,
    const std::optional<QString>& footnoteMarker);

} // namespace JXAttributedStringFootnoteProcessing
