#pragma once

#include "framework/notes/JXTextCommentsView.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

// Measures the corkboard takes of its titles and texts (internal to the corkboard's sources).
namespace JXCorkboardViewMetrics {

// The font of the attributes, nullopt without one.
std::optional<QFont> fontOf(const platform::Attributes& attributes);
// The string on one line: its width (kerning included) and height.
double singleLineWidth(const QString& text, const platform::Attributes& attributes);
double singleLineHeight(const QString& text, const platform::Attributes& attributes);
// The height of the text wrapped at width with a line fragment padding at both ends, through the
// framework's text-height measure.
double heightForStringDrawing(
    const QString& text, const platform::Attributes& attributes, double width, double padding, bool compatibility);

// The platform's point-in-rectangle test of a flipped view: the top and left edges belong to the rectangle,
// the bottom and right ones do not.
inline bool mouseInRect(QPointF point, const QRectF& rect)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

} // namespace JXCorkboardViewMetrics
