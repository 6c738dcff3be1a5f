/*
 * Paints one line of text after refitting the widget's font to the current width at each paint
 * event. The public setFont records the base size, while the fitting calls QWidget::setFont and
 * leaves the base alone, so text shrunk from 11 to 8 can grow back to 11. Measuring and drawing
 * both go through the layout font.
 */
#include "JXFontShrinkingCell.h"

#include "framework/controls/JXAutoShrinking.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextLayoutFonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace jxfontshrinkingcell {

// The cell's inset on each side of the text.
constexpr double textPadding = 2;

} // namespace jxfontshrinkingcell

// A font sized in pixels reports a point size of -1, and the base size is then 11.
JXFontShrinkingCell::JXFontShrinkingCell(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_stringValue(text)
    , m_baseFontSize(font().pointSizeF() > 0 ? font().pointSizeF() : 11)
{
}

void JXFontShrinkingCell::setStringValue(const QString& text)
{
    m_stringValue = text;
    update();
}

void JXFontShrinkingCell::setFont(const QFont& font)
{
    m_baseFontSize = font.pointSizeF() > 0 ? font.pointSizeF() : 11;
    QWidget::setFont(font);
}

double JXFontShrinkingCell::measuredWidth(const QFont& font) const
{
    return QFontMetricsF(platform::TextLayoutFonts::instance().layoutFont(font)).horizontalAdvance(m_stringValue);
}

void JXFontShrinkingCell::updateFontWithFrame(const QRectF& frame)
{
    if (m_minFontSize >= m_baseFontSize)
        return;
    const QFont current = font();
    const double size
        = JXFittedFontSize(m_baseFontSize, m_minFontSize, frame.width() - jxfontshrinkingcell::textPadding,
            [&](double trial) { return measuredWidth(platform::FontManager::convertFontToSize(current, trial)); });
    // This runs inside the paint event, and a font change schedules another paint, so the font is
    // set only when the size really differs.
    if (size != current.pointSizeF())
        QWidget::setFont(platform::FontManager::convertFontToSize(current, size));
}

void JXFontShrinkingCell::paintEvent(QPaintEvent*)
{
    // Must come before the font is read below, since it may replace the widget's font.
    updateFontWithFrame(QRectF(rect()));
    if (m_stringValue.isEmpty())
        return;
    const QFont layoutFont = platform::TextLayoutFonts::instance().layoutFont(font());
    const QFontMetricsF metrics(layoutFont);
    const QRectF area
        = QRectF(rect()).adjusted(jxfontshrinkingcell::textPadding, 0, -jxfontshrinkingcell::textPadding, 0);
    QPainter painter(this);
    painter.setFont(layoutFont);
    painter.setPen(platform::labelColor(palette()));
    painter.drawText(
        area, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_stringValue, Qt::ElideMiddle, area.width()));
}
