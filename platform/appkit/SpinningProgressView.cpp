/*
 * Paints a ring of lines whose brightness depends on m_step, which a timer advances. The setters
 * store a value and request a repaint, and paintEvent works everything out afresh from the fields.
 * Stopping halts only the timer, so the ring stays visible at its last step and a restart
 * continues from there.
 */
#include "platform/appkit/SpinningProgressView.h"

#include <QPainter>
#include <QPen>
#include <QtMath>
#include <algorithm>

namespace platform {

namespace {

// A full turn in about a second.
constexpr int stepMilliseconds = 80;

} // namespace

SpinningProgressView::SpinningProgressView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(stepMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // With 12 lines, step 11 is followed by 0, and a turn takes 12 × 80 = 960 ms.
        m_step = (m_step + 1) % std::max(1, m_numberOfLines);
        update();
    });
}

void SpinningProgressView::setNumberOfLines(int lines)
{
    // At least one line, because paintEvent divides by this number.
    m_numberOfLines = std::max(1, lines);
    update();
}

void SpinningProgressView::setLineLength(double length)
{
    m_lineLength = length;
    update();
}

void SpinningProgressView::setLineWidth(double width)
{
    m_lineWidth = width;
    update();
}

void SpinningProgressView::setInnerMargin(double margin)
{
    m_innerMargin = margin;
    update();
}

void SpinningProgressView::setLineColor(const QColor& color)
{
    m_lineColor = color;
    update();
}

void SpinningProgressView::startAnimation()
{
    m_timer.start();
}

void SpinningProgressView::stopAnimation()
{
    m_timer.stop();
}

void SpinningProgressView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const double step = 360.0 / m_numberOfLines;
    for (int line = 0; line < m_numberOfLines; ++line) {
        // The current line is the brightest, each one behind it fainter.
        const int behind = (m_numberOfLines + m_step - line) % m_numberOfLines;
        QColor color = m_lineColor;
        color.setAlphaF(float(m_lineColor.alphaF() * (1.0 - 0.75 * behind / std::max(1, m_numberOfLines - 1))));
        painter.setPen(QPen(color, m_lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(line * step);
        painter.drawLine(QPointF(0, -m_innerMargin), QPointF(0, -(m_innerMargin + m_lineLength)));
        painter.restore();
    }
}

} // namespace platform
