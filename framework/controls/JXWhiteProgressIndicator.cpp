/*
 * Draws a spinner from a phase between 0 and 1 that a timer moves on by a twelfth per tick. The
 * timer's existence is the spinning state itself: setSpinning creates or deletes it, and spokes
 * and paintEvent work from the phase and that state.
 */
#include "framework/controls/JXWhiteProgressIndicator.h"

#include <QPainter>
#include <QTimer>
#include <QtMath>
#include <cmath>

JXWhiteProgressIndicator::JXWhiteProgressIndicator(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

JXWhiteProgressIndicator::~JXWhiteProgressIndicator() = default;

void JXWhiteProgressIndicator::setSpinning(bool spinning)
{
    if (spinning == isSpinning())
        return;
    if (spinning) {
        auto* timer = new QTimer(this);
        // Integer division gives 66 milliseconds.
        timer->setInterval(1000 / 15);
        connect(timer, &QTimer::timeout, this, &JXWhiteProgressIndicator::animate);
        timer->start();
        m_timer = timer;
    } else {
        // The QPointer turns null on deletion, so isSpinning is false from here on.
        delete m_timer;
    }
}

void JXWhiteProgressIndicator::animate()
{
    m_value = std::fmod(m_value + 1.0 / 12.0, 1.0);
    update();
}

double JXWhiteProgressIndicator::lineWidth() const
{
    return 0.08 * std::min(width(), height());
}

QList<JXWhiteProgressIndicator::Spoke> JXWhiteProgressIndicator::spokes() const
{
    if (!isSpinning() && !m_displayedWhenStopped)
        return {};
    const double side = std::min(width(), height());
    const QPointF centre(side / 2.0, height() / 2.0);
    const double inner = side >= 32 ? 0.23 * side : 0.27 * side;
    const double outer = side >= 32 ? 0.38 * side : 0.48 * side;
    double angle = -270;
    // Rounding to whole steps absorbs floating-point drift in the phase. Phase 0 gives -270
    // degrees, straight up; 0.25 is 3 steps and gives -360, pointing right.
    if (isSpinning())
        angle = -(270 + 30 * std::round(m_value / (1.0 / 12.0)));
    QList<Spoke> spokes;
    for (int i = 0; i < 12; ++i) {
        // Angles turn anticlockwise from the x axis with y upwards; the view's y grows downwards.
        const double radians = qDegreesToRadians(angle);
        const QPointF direction(std::cos(radians), -std::sin(radians));
        // The spokes after the leader get 0.5, then about 0.71, and from the fourth spoke on the
        // cap of 0.8.
        const double white = i == 0 ? 1.0 : std::min(0.8, std::sqrt(double(i)) * 0.5);
        spokes.append({QLineF(centre + direction * inner, centre + direction * outer), white});
        angle += 30;
    }
    return spokes;
}

void JXWhiteProgressIndicator::paintEvent(QPaintEvent*)
{
    const QList<Spoke> drawn = spokes();
    if (drawn.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Spoke& spoke : drawn) {
        const int level = int(std::lround(spoke.white * 255));
        painter.setPen(QPen(QColor(level, level, level), lineWidth(), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(spoke.line);
    }
}
