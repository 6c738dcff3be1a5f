/*
 * Keeps a value within a range and maps it to a knob position and back. baseKnobRect() turns the
 * value into a place along the width and trackTo() does the reverse for the mouse, so the two must
 * agree on KnobThickness. Both sliders share this arithmetic and the mouse handling; the scrubber
 * overrides only the rectangles and the drawing.
 */
#include "framework/media/JXPlayerSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace jxplayerslider {

const QColor LightGrey = QColor::fromRgbF(0.85f, 0.85f, 0.85f);
const QColor FaintWhite = QColor::fromRgbF(1, 1, 1, 0.2f);

} // namespace jxplayerslider

using namespace jxplayerslider;

JXPlayerSlider::JXPlayerSlider(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

// Fits the stored value into the new range without reporting it. Set the range before the value:
// 30 set while the maximum is 1 becomes 1 and stays 1 when the maximum is raised later.
void JXPlayerSlider::setMinValue(double value)
{
    m_minValue = value;
    setDoubleValue(m_value);
}

void JXPlayerSlider::setMaxValue(double value)
{
    m_maxValue = value;
    setDoubleValue(m_value);
}

void JXPlayerSlider::setDoubleValue(double value)
{
    // std::clamp needs its lower bound not to exceed the upper, hence the inner max: with a
    // minimum of 5 and a maximum of 1 the value becomes 5. NaN and infinities become the minimum.
    const double kept
        = std::isfinite(value) ? std::clamp(value, m_minValue, std::max(m_minValue, m_maxValue)) : m_minValue;
    if (kept == m_value)
        return;
    m_value = kept;
    update();
}

// An empty range puts the knob at the left instead of dividing by zero. At a width of 52 and half
// the range, the travel is 37 and x is 18.5.
QRectF JXPlayerSlider::baseKnobRect() const
{
    const double span = m_maxValue - m_minValue;
    const double fraction = span > 0 ? (m_value - m_minValue) / span : 0;
    const double travel = std::max(0.0, width() - KnobThickness);
    return {fraction * travel, (height() - KnobThickness) / 2, KnobThickness, KnobThickness};
}

QRectF JXPlayerSlider::baseBarRect() const
{
    return {0, (height() - 4) / 2.0, double(width()), 4};
}

QRectF JXPlayerSlider::knobRect() const
{
    QRectF knob = baseKnobRect();
    // Shrinks the 15 square to 10 about its centre, then snaps x to a whole pixel: 18.5 becomes
    // 21.
    knob.adjust((knob.width() - 10) / 2, (knob.height() - 10) / 2, -(knob.width() - 10) / 2, -(knob.height() - 10) / 2);
    knob.moveTo(std::lround(knob.x()), height() - 14);
    return knob;
}

QRectF JXPlayerSlider::barRect() const
{
    QRectF bar = baseBarRect();
    bar.setHeight(3);
    bar.moveTop(height() - 10);
    return bar;
}

void JXPlayerSlider::drawBar(QPainter& painter) const
{
    const double inset = std::floor(KnobThickness * 0.25);
    const QRectF bar = barRect().adjusted(inset, 0, -inset, 0);
    QPainterPath track;
    track.addRoundedRect(bar, 2, 2);
    painter.fillPath(track, FaintWhite);
    const QRectF knob = knobRect();
    if (knob.x() > bar.x()) {
        // The played part, to the knob's centre, rounded at its left end only.
        const QRectF played(bar.x(), bar.y(), knob.x() + std::floor(knob.width() * 0.5) - bar.x(), bar.height());
        QPainterPath path;
        // The path runs 2 past the played part and is cut back to it, which removes the rounding
        // at the right end.
        path.addRoundedRect(played.adjusted(0, 0, 2, 0), 2, 2);
        QPainterPath clip;
        clip.addRect(played);
        painter.fillPath(path.intersected(clip), LightGrey);
    }
}

void JXPlayerSlider::drawKnob(QPainter& painter) const
{
    const QRectF knob = knobRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.9f));
    painter.drawEllipse(knob);
    // The smaller disc leaves a dark ring one pixel wide that sets the knob off from the track.
    painter.setBrush(LightGrey);
    painter.drawEllipse(knob.adjusted(1, 1, -1, -1));
}

void JXPlayerSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    drawBar(painter);
    drawKnob(painter);
}

// Centres the knob under the pointer: at a width of 52, x 26 gives 18.5 / 37 = 0.5. Positions
// beyond the ends are clamped, and the travel of at least 1 avoids a division by zero. The signal
// follows the assignment and is sent even when the value did not change.
void JXPlayerSlider::trackTo(double x)
{
    const double travel = std::max(1.0, width() - KnobThickness);
    const double fraction = std::clamp((x - KnobThickness / 2) / travel, 0.0, 1.0);
    setDoubleValue(m_minValue + fraction * (m_maxValue - m_minValue));
    Q_EMIT valueChangedByUser(m_value);
}

void JXPlayerSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        trackTo(event->position().x());
}

void JXPlayerSlider::mouseMoveEvent(QMouseEvent* event)
{
    // Move events carry no single button, so the held ones are tested.
    if (event->buttons() & Qt::LeftButton)
        trackTo(event->position().x());
}

QRectF JXPlayerScrubbingSlider::knobRect() const
{
    QRectF knob = baseKnobRect();
    // Moves by 6 and narrows to 3, which keeps the centre at 7.5 within the 15 wide base knob.
    knob.translate(std::floor(knob.width() - 3) * 0.5, 0);
    knob.setWidth(3);
    return knob;
}

QRectF JXPlayerScrubbingSlider::barRect() const
{
    QRectF bar = baseBarRect();
    bar.setHeight(4);
    bar.moveTop(height() - 10);
    return bar;
}

QPainterPath JXPlayerScrubbingSlider::scrubberBezierPathFromRect(const QRectF& rect)
{
    QPainterPath path;
    path.moveTo(rect.left(), rect.center().y());
    path.lineTo(rect.center().x(), rect.y() + rect.height());
    path.lineTo(rect.right(), rect.center().y());
    path.lineTo(rect.center().x(), rect.y());
    path.closeSubpath();
    return path;
}

void JXPlayerScrubbingSlider::drawBar(QPainter& painter) const
{
    const double inset = std::floor(KnobThickness * 0.5);
    const QRectF bar = barRect().adjusted(inset, 0, -inset, 0);
    painter.fillRect(bar, FaintWhite);
    const QRectF knob = knobRect();
    // The played part stops one pixel short of the knob, leaving a gap between them.
    if (knob.x() > bar.x())
        painter.fillRect(QRectF(bar.x(), bar.y(), knob.x() - bar.x() - 1, bar.height()), LightGrey);
}

void JXPlayerScrubbingSlider::drawKnob(QPainter& painter) const
{
    painter.fillRect(knobRect(), LightGrey);
}
