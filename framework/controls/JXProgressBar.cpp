#include "framework/controls/JXProgressBar.h"

#include <QPainter>
#include <algorithm>

JXProgressBar::JXProgressBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JXProgressBar"));
    setMinimumWidth(40);
    setFixedHeight(10);
}

void JXProgressBar::setDoubleValue(double value)
{
    m_value = std::max(0.0, value);
    update();
}

void JXProgressBar::setMaxValue(double maximum)
{
    m_maxValue = std::max(0.0, maximum);
    update();
}

void JXProgressBar::setOverflowAllowance(double percentage)
{
    m_overflowAllowance = std::max(0.0, percentage);
    update();
}

void JXProgressBar::setShowsOverflow(bool shows)
{
    m_showsOverflow = shows;
    update();
}

void JXProgressBar::setAddsOverflowAllowanceToProgress(bool adds)
{
    m_addsAllowance = adds;
    update();
}

void JXProgressBar::setMinimumTarget(double percentage)
{
    m_minimumTarget = std::clamp(percentage, 0.0, 100.0);
    update();
}

double JXProgressBar::fillFraction() const
{
    if (m_maxValue <= 0)
        return 0;
    // With the allowance counted, the whole bar stands for the target plus its allowance.
    const double whole = m_addsAllowance ? m_maxValue * (1 + m_overflowAllowance / 100) : m_maxValue;
    return std::clamp(m_value / whole, 0.0, 1.0);
}

void JXProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(bounds, 3, 3);
    const double fraction = fillFraction();
    // Red through yellow to green as the target comes near; past the target the overflow colour.
    const bool over = m_showsOverflow && m_maxValue > 0 && m_value > m_maxValue;
    const QColor fill = over ? QColor(90, 140, 220) : QColor::fromHsvF(std::min(fraction, 1.0) / 3.0, 0.75, 0.85);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(bounds.topLeft(), QSizeF(bounds.width() * fraction, bounds.height())), 3, 3);
    if (m_minimumTarget > 0) {
        const double x = bounds.left() + bounds.width() * m_minimumTarget / 100;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawLine(QPointF(x, bounds.top()), QPointF(x, bounds.bottom()));
    }
}
