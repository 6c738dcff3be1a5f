#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Drawing and measuring text outside text views (index cards, comment cards, tips, page borders, preview
// thumbnails, page footnotes) with the editors' own layout, so a card breaks its lines as the editor does.
// Two private text systems, one for drawing and one for measuring, are made on first use and reused by every
// call (main thread only); their storage is emptied after each call, so it keeps nothing alive.
namespace JXAttributedStringDrawing {

// The string-drawing option bits that act here. LineFragmentOrigin asks for the older typesetter behaviour;
// the layout has one behaviour, so it changes nothing. TruncatesLastVisibleLine ends a text that does not
// fit with an ellipsis after its last visible word. Card texts pass both (33).
enum Option : unsigned { UsesLineFragmentOrigin = 1, TruncatesLastVisibleLine = 32 };

// Draws the text into the rectangle (painter coordinates), its lines broken at the rectangle's width less the
// padding at both ends; what does not fit below is cut off, or truncated with TruncatesLastVisibleLine.
JX_EXPORT void drawWithLayoutManagerInRect_options_lineFragmentPadding(
    const platform::AttributedString& text, QPainter& painter, QRectF rect, unsigned options, double padding);
JX_EXPORT void drawWithLayoutManagerInRect_options(
    const platform::AttributedString& text, QPainter& painter, QRectF rect, unsigned options);
JX_EXPORT void drawWithLayoutManagerInRect_options_attributes(const QString& string, QPainter& painter, QRectF rect,
    unsigned options, const platform::Attributes& attributes);
JX_EXPORT void drawWithLayoutManagerInRect_options_attributes_lineFragmentPadding(const QString& string,
    QPainter& painter, QRectF rect, unsigned options, const platform::Attributes& attributes, double padding);

// The text as drawing truncates it in a rectangle of the size: the text itself when it fits, else its
// visible part up to the last visible non-space character followed by an ellipsis (what is drawn).
JX_EXPORT platform::AttributedString truncatedTextForSize_options_lineFragmentPadding(
    const platform::AttributedString& text, QSizeF size, unsigned options, double padding);

// The size the text takes at the width: the used width of its lines and their height; the zero size for an
// empty text. numberOfLines, when given, receives the number of lines.
JX_EXPORT QSizeF sizeWithLayoutManagerForWidth_options_lineFragmentPadding_numberOfLines(
    const platform::AttributedString& text, double width, unsigned options, double padding, qsizetype* numberOfLines);
JX_EXPORT QSizeF sizeWithLayoutManagerForWidth_options_numberOfLines(
    const platform::AttributedString& text, double width, unsigned options, qsizetype* numberOfLines);
// Unlimited width: the text's natural size.
JX_EXPORT QSizeF sizeWithLayoutManagerOptions_lineFragmentPadding(
    const platform::AttributedString& text, unsigned options, double padding);
JX_EXPORT QSizeF sizeWithLayoutManagerOptions(const platform::AttributedString& text, unsigned options);
JX_EXPORT double heightWithLayoutManagerForWidth_options(
    const platform::AttributedString& text, double width, unsigned options);
JX_EXPORT double heightWithLayoutManagerForWidth_options_lineFragmentPadding(
    const platform::AttributedString& text, double width, unsigned options, double padding);

// A copy whose links show as links (blue, single underline in blue); the text itself (sharing its data) when
// it has no link.
JX_EXPORT platform::AttributedString attributedStringWithFormattedLinks(const platform::AttributedString& text);

// A copy with its colours replaced for an override text colour, by override type (the layout manager's
// textColorOverrideType): 0 adapts coloured text, backgrounds, underlines and strike-throughs to the colour,
// 1 keeps coloured text and line colours, 2 draws everything in the override colour (coloured text at 70 %,
// backgrounds at 30 %). Black, uncoloured and system-text-coloured runs always take the override colour.
JX_EXPORT platform::AttributedString attributedStringWithOverrideTextColor_overrideType(
    const platform::AttributedString& text, const QColor& overrideColor, unsigned overrideType);

// Draws the text turned by a quarter turn either way (-90, 90) or a half turn (180) about the rectangle's
// centre: for quarter turns the text is laid out in the rectangle with width and height exchanged. Other
// angles draw the text unturned in the rectangle.
JX_EXPORT void rotateAndDrawInRect_rotation(
    const platform::AttributedString& text, QPainter& painter, QRectF rect, int rotation);
// The rectangle the text is laid out in for the rotation (see above).
JX_EXPORT QRectF drawingRectForRotation(QRectF rect, int rotation);

} // namespace JXAttributedStringDrawing
