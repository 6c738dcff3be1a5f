/*
 * Measures a message on one line, wraps it when less than 20 points would stay free on either
 * side, and returns a centred box with the layout font to draw it in.
 */
#include "framework/corkboard/JXCorkboardEmptyMessage.h"

#include "framework/corkboard/JXCorkboardViewMetrics.h"
#include "framework/foundation/drawing/JXStringMetrics.h"
#include "platform/text/TextLayoutFonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

JXCorkboardEmptyMessage JXCorkboardEmptyMessage::layout(
    const QString& message, const platform::Attributes& attributes, const QSizeF& visible)
{
    JXCorkboardEmptyMessage result;
    const QFont font = JXStringMetrics::fontAttribute(attributes);
    result.font = platform::TextLayoutFonts::instance().layoutFont(font);
    QSizeF size = JXStringMetrics::singleLineSize(message, font);
    if (size.width() > visible.width() - 40) {
        // The floor of 1 keeps the width positive in views of 41 points or narrower.
        size.setWidth(std::max(1.0, visible.width() - 40));
        size.setHeight(JXCorkboardViewMetrics::heightForStringDrawing(message, attributes, size.width(), 0, true));
    }
    // The message is drawn by the painter's own line breaking: the box holds as many lines as that makes.
    const QRectF drawn
        = QFontMetricsF(result.font).boundingRect(QRectF(0, 0, size.width(), 1e6), DrawingFlags, message);
    size.setHeight(std::max(size.height(), std::ceil(drawn.height())));
    // With 400 by 300 visible, a box of 200 by 40 lands at 100, 130; one taller than 290 starts at
    // y 5.
    result.rect = QRectF((visible.width() - size.width()) / 2.0,
        std::max((visible.height() - size.height()) / 2.0, 5.0), size.width(), size.height());
    return result;
}
