#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariantMap>
#include <optional>

// Over a line while the Fountain reader works: its element name, and a cue that ended in "^".
inline const QString JXFountainElementTypeAttributeName = QStringLiteral("JXElementType");
inline const QString JXFountainIsDualDialogueAttributeName = QStringLiteral("JXIsDualDialogue");

// Turns one Fountain line, whose element is decided, into a formatted paragraph: the element's paragraph
// style, font, colour and keep-with-next, without the markers that forced the element, centred it or marked a
// dual-dialogue cue, and with "***", "**", "*" and "_" turned into bold italic, bold, italic and underline.
// Element styles map Fountain element names to paragraph styles; keep-with-next elements map names to the
// value to set (a list of names means true for each).
namespace JXFountainLineFormatting {

// None for "PlainTextPadding"; no element counts as action.
PLM_EXPORT std::optional<platform::MutableAttributedString>
attributedStringForFountainLine_element_font_textColor_elementStyles_keepWithNextElements(const QString& line,
    const QString& element, const std::optional<QFont>& font, const QColor& textColor, const QVariantMap& elementStyles,
    const QVariant& keepWithNextElements);

// Formats one paragraph, without its line break, in place.
PLM_EXPORT void convertFountainParagraphFormattingToLineWithElement_elementStyles_keepWithNextElements_forceCenter(
    platform::MutableAttributedString& line, const QString& element, const QVariantMap& elementStyles,
    const QVariant& keepWithNextElements, bool forceCenter);

// The emphasis markers of one paragraph become fonts (from the paragraph's first font) and underline.
PLM_EXPORT void convertFountainBoldItalicsAndUnderlineInSingleParagraphContent(platform::MutableAttributedString& line);

// A paragraph wrapped in ">" and "<" loses them and is centred without indents.
PLM_EXPORT void convertFountainCenterAlignmentInSingleParagraphContent(platform::MutableAttributedString& line);

// Whether a backslash of its own (not itself escaped) stands before the character at the index.
PLM_EXPORT bool isEscapedAt(const QString& text, qsizetype index);

// The first usable marker in the range: not escaped by a backslash, not part of a boneyard marker, an opening
// one followed and a closing one preceded by a character that is not whitespace. Not found: Range::notFound().
PLM_EXPORT platform::Range rangeOfFountainEmphasisString_range_isClosingMarker(
    const QString& text, const QString& marker, platform::Range range, bool isClosingMarker);

} // namespace JXFountainLineFormatting
