/*
 * Draws a horizontal bar for a value between 0 and 1, either as a widget, which
 * JXFrequencyCellView wraps to fill a cell, or through the item delegate JXFrequencyCell. Both
 * take the bar's place from barRect and share the outline, but the widget fills the bar from its
 * edge, while the delegate insets the fill and has its own colours. The wrapper forwards theme,
 * control size and background style to its bar.
 */
#include "framework/controls/JXFrequencyBarView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/Colors.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace JXFrequencyBars {

// Rounds the frame outwards to whole pixels, then insets it. A small control of 100 by 20 gives a
// bar at 3, 4 that is 94 wide and 10 high, cut from 12. Tiny frames give a negative size, so
// callers must check.
QRectF barRect(const QRectF& frame, JXControlSize size)
{
    const double verticalInset = size == JXControlSize::Small ? 4 : 3;
    QRectF bar = QRectF(frame.toAlignedRect()).adjusted(3, verticalInset, -3, -verticalInset);
    // Hangs from the top inset.
    bar.setHeight(std::min(bar.height(), 10.0));
    return bar;
}

double filledWidth(double value, double barWidth)
{
    return std::max(1.0, std::floor(std::clamp(value, 0.0, 1.0) * barWidth));
}

} // namespace JXFrequencyBars

namespace {

void strokeThinOutline(QPainter& painter, const QRectF& bar, const QColor& color)
{
    // The thinnest line the device draws.
    painter.setPen(QPen(color, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace

JXFrequencyBarView::JXFrequencyBarView(QWidget* parent)
    : QWidget(parent)
{
}

void JXFrequencyBarView::setBackgroundStyle(JXBackgroundStyle style)
{
    m_backgroundStyle = style;
    update();
}

QColor JXFrequencyBarView::fillColor() const
{
    return JXViewAdditions::usesDarkMode(this) ? platform::deviceRGBColor(0.35, 0.59, 0.76)
                                               : platform::deviceRGBColor(0.45, 0.84, 1.0);
}

QColor JXFrequencyBarView::outlineColor() const
{
    if (JXViewAdditions::usesDarkMode(this) || m_backgroundStyle == JXBackgroundStyle::Emphasized)
        return platform::calibratedWhiteColor(1.0, 0.9);
    return platform::calibratedWhiteColor(0.0, 0.1);
}

void JXFrequencyBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bar = JXFrequencyBars::barRect(QRectF(rect()), m_controlSize);
    // The insets use up a frame that is 6 wide or less, and then there is nothing to draw.
    if (bar.width() <= 0 || bar.height() <= 0)
        return;
    painter.fillRect(
        QRectF(bar.topLeft(), QSizeF(JXFrequencyBars::filledWidth(m_value, bar.width()), bar.height())), fillColor());
    strokeThinOutline(painter, bar, outlineColor());
}

JXFrequencyCellView::JXFrequencyCellView(QWidget* parent)
    : QWidget(parent)
    , m_bar(new JXFrequencyBarView(this))
{
}

int JXFrequencyCellView::theme() const
{
    return m_bar->theme();
}

void JXFrequencyCellView::setTheme(int theme)
{
    m_bar->setTheme(theme);
}

JXControlSize JXFrequencyCellView::controlSize() const
{
    return m_bar->controlSize();
}

void JXFrequencyCellView::setControlSize(JXControlSize size)
{
    m_bar->setControlSize(size);
}

void JXFrequencyCellView::setBackgroundStyle(JXBackgroundStyle style)
{
    m_backgroundStyle = style;
    m_bar->setBackgroundStyle(style);
}

void JXFrequencyCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(rect());
}

JXFrequencyCell::JXFrequencyCell(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void JXFrequencyCell::setDoubleValue(double value)
{
    // drawBar does not clamp, so the range is enforced here, as paint does for the model's values.
    m_value = std::clamp(value, 0.0, 1.0);
}

QColor JXFrequencyCell::fillColor() const
{
    return m_theme == 1 ? platform::deviceRGBColor(0.0, 0.48, 1.0) : platform::deviceRGBColor(1.0, 0.6, 0.0);
}

void JXFrequencyCell::drawBar(QPainter& painter, const QRectF& cellFrame, double value, const QPalette& palette) const
{
    const QRectF bar = JXFrequencyBars::barRect(cellFrame, m_controlSize);
    if (bar.width() <= 0 || bar.height() <= 0)
        return;
    const QRectF inner = bar.adjusted(2, 2, -2, -2);
    // Scaled by the whole bar but cut to the inner width: with a bar of 94 and an inner width of
    // 90, 0.5 gives 47 and 1.0 gives 90. A bar under 4 wide makes this negative, hence the floor
    // of zero when filling.
    const double width = std::min(inner.width(), std::max(1.0, std::floor(value * bar.width())));
    if (inner.height() > 0)
        painter.fillRect(QRectF(inner.topLeft(), QSizeF(std::max(0.0, width), inner.height())), fillColor());
    strokeThinOutline(painter, bar, palette.color(QPalette::Dark));
}

void JXFrequencyCell::drawInteriorWithFrame_inView(
    QPainter& painter, const QRectF& cellFrame, const QWidget* controlView) const
{
    drawBar(painter, cellFrame, m_value, controlView ? controlView->palette() : QApplication::palette());
}

void JXFrequencyCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The edit role comes first because it can hold the plain number; a display text such as "40
    // %" does not convert and would count as 0.
    QVariant value = index.data(Qt::EditRole);
    if (!value.isValid())
        value = index.data(Qt::DisplayRole);
    // The item view lends its painter, and drawing the outline changes pen and brush, so its state
    // is put back afterwards.
    painter->save();
    drawBar(*painter, QRectF(option.rect), std::clamp(value.toDouble(), 0.0, 1.0), option.palette);
    painter->restore();
}
