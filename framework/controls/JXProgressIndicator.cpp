#include "framework/controls/JXProgressIndicator.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <algorithm>

JXProgressIndicator::JXProgressIndicator(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void JXProgressIndicator::startAnimation()
{
    m_timer.start();
}

void JXProgressIndicator::stopAnimation()
{
    m_timer.stop();
}

void JXProgressIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const double radius = std::min(width(), height()) / 2.0;
    for (int spoke = 0; spoke < 12; ++spoke) {
        QColor color(128, 128, 128);
        color.setAlphaF(float(0.25 + 0.75 * ((12 + spoke - m_step) % 12) / 11.0));
        painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.rotate(30);
    }
}
