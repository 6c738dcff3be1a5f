/*
 * Draws a scroll bar in two colours and shows or hides it as the pointer comes and goes. A proxy
 * style lays out the parts, and both Qt's hit testing and the painting here take their rectangles
 * from it, so the two agree. Enter, leave and release events drive a one-second delay timer, after
 * which the scroller vanishes or an animation fades it. The two sides meet in m_alpha: the pointer
 * and fade code writes it, and the drawing code reads it to blend colours towards the background.
 */
#include "JXMonochromeScroller.h"

#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <cmath>

namespace {

constexpr double FadeDuration = 1.0;
constexpr int FadeFrameRate = 60;

// The scroller's parts without arrows in the minimal look: the knob runs over the whole length.
class MonochromeScrollerStyle : public QProxyStyle {
public:
    // Only the reference is stored here, as the scroller is still being constructed. The scroller
    // owns this style, so the reference stays valid for the style's life.
    explicit MonochromeScrollerStyle(const JXMonochromeScroller& scroller)
        : m_scroller(scroller)
    {
    }

    // In the minimal look the areas before, on and after the knob fill the whole length without
    // gaps, and the arrows are empty so that they can be neither drawn nor hit. The ordinary look
    // keeps the base style's layout.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
        const QWidget* widget) const override
    {
        if (control != CC_ScrollBar || !m_scroller.usesMinimalistAppearance())
            return QProxyStyle::subControlRect(control, option, part, widget);
        const auto* slider = static_cast<const QStyleOptionSlider*>(option);
        const QRect bounds = slider->rect;
        const bool vertical = slider->orientation == Qt::Vertical;
        const int length = vertical ? bounds.height() : bounds.width();
        const int range = slider->maximum - slider->minimum;
        // Capped at the length, because std::clamp below needs its lower bound not to exceed the
        // upper one on a very short scroller.
        const int minimum = std::min(length, proxy()->pixelMetric(PM_ScrollBarSliderMin, slider, widget));
        // The knob takes the page's share of the whole content: length 200, range 300 and page
        // step 100 give 200 × 100 / 400 = 50. The product is formed in 64 bits so that large page
        // steps don't overflow. With no range the knob fills the length.
        int knobLength = range > 0 ? int(qint64(length) * slider->pageStep / (range + slider->pageStep)) : length;
        knobLength = std::clamp(knobLength, minimum, length);
        // The knob can travel only over the length it doesn't cover. In the same example position
        // 150 of 0 to 300 maps to 75 of 150, leaving 75 for the area after the knob.
        const int knobStart = sliderPositionFromValue(
            slider->minimum, slider->maximum, slider->sliderPosition, length - knobLength, slider->upsideDown);
        const auto along = [&](int start, int extent) {
            return vertical ? QRect(bounds.x(), bounds.y() + start, bounds.width(), extent)
                            : QRect(bounds.x() + start, bounds.y(), extent, bounds.height());
        };
        switch (part) {
        case SC_ScrollBarAddLine:
        case SC_ScrollBarSubLine:
            return {};
        case SC_ScrollBarGroove:
            return bounds;
        case SC_ScrollBarSlider:
            return along(knobStart, knobLength);
        case SC_ScrollBarSubPage:
            return along(0, knobStart);
        case SC_ScrollBarAddPage:
            return along(knobStart + knobLength, length - knobStart - knobLength);
        default:
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }

private:
    const JXMonochromeScroller& m_scroller;
};

QPainterPath roundedRect(const QRectF& rect)
{
    // The radius is at most 6 but never more than half the shorter side, so a strip 8 wide gets 4
    // and ends in half circles.
    const double radius = std::min(6.0, std::min(rect.width(), rect.height()) / 2);
    QPainterPath path;
    // Insets can shrink a small part to nothing or below; the path then stays empty and filling it
    // paints nothing.
    if (rect.width() > 0 && rect.height() > 0)
        path.addRoundedRect(rect, radius, radius);
    return path;
}

// Compares HSL lightness strictly, so two colours of equal lightness, such as pure yellow and pure
// blue, are not darker than one another.
bool isDarker(const QColor& color, const QColor& other)
{
    return color.lightnessF() < other.lightnessF();
}

} // namespace

JXMonochromeScroller::JXMonochromeScroller(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
    , m_style(std::make_unique<MonochromeScrollerStyle>(*this))
{
    // setStyle doesn't take ownership; m_style keeps the object alive, which is why the destructor
    // has to detach it.
    setStyle(m_style.get());
    setAttribute(Qt::WA_Hover);
    m_fadeDelay.setSingleShot(true);
    m_fadeDelay.setInterval(int(FadeDuration * 1000));
    connect(&m_fadeDelay, &QTimer::timeout, this, &JXMonochromeScroller::fadeOutScroller);
    setForegroundColor(Qt::white);
    setBackgroundColor(Qt::black);
    setAutohidingMode(HidesByFading);
    setUsesMinimalistAppearance(false);
    setKnobHasGradient(false);
}

// The members die before the QScrollBar base does, so the widget must go back to the application's
// style while m_style still exists. Otherwise the base destructor could reach a deleted style.
JXMonochromeScroller::~JXMonochromeScroller()
{
    stopFade();
    setStyle(nullptr);
}

// The constructor leaves the scroller hidden in fading mode; switching to NeverHides also raises
// alpha to 1, so the result is visible from the start.
std::unique_ptr<JXMonochromeScroller> JXMonochromeScroller::makeHUDScroller(Qt::Orientation orientation)
{
    auto scroller = std::make_unique<JXMonochromeScroller>(orientation);
    scroller->setAutohidingMode(NeverHides);
    scroller->setUsesMinimalistAppearance(true);
    scroller->setKnobHasGradient(true);
    return scroller;
}

void JXMonochromeScroller::setForegroundColor(const QColor& color)
{
    m_foregroundColor = color;
    update();
}

void JXMonochromeScroller::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void JXMonochromeScroller::setKnobHasGradient(bool gradient)
{
    m_knobHasGradient = gradient;
    update();
}

// Resets the visibility as well as the mode: a hiding scroller drops to alpha 0 until the pointer
// enters, and one that never hides goes to 1.
void JXMonochromeScroller::setAutohidingMode(unsigned mode)
{
    m_autohidingMode = mode;
    stopFade();
    m_alpha = mode != NeverHides ? 0.0 : 1.0;
    update();
}

void JXMonochromeScroller::setUsesMinimalistAppearance(bool minimalist)
{
    m_usesMinimalistAppearance = minimalist;
    updateGeometry();
    update();
}

void JXMonochromeScroller::stopFade()
{
    if (m_fade) {
        // Disconnected first so that stopping can't call back into the handlers and change
        // m_alpha. Deleting clears the QPointer, which makes isFading() false at once.
        m_fade->disconnect(this);
        m_fade->stop();
        delete m_fade.data();
    }
}

// --- Pointer and fade -------------------------------------------------------------------------------------

void JXMonochromeScroller::enterEvent(QEnterEvent* event)
{
    QScrollBar::enterEvent(event);
    mouseEntered();
}

void JXMonochromeScroller::leaveEvent(QEvent* event)
{
    QScrollBar::leaveEvent(event);
    // While the knob is dragged the pointer may leave; the release decides.
    if (!isSliderDown())
        mouseExited();
}

// The base class handles the release first. Hiding starts only if both the live cursor position
// and the event's own position lie outside, so either one being inside keeps the scroller shown.
void JXMonochromeScroller::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    // A drag that ends outside starts the hiding.
    if (!rect().contains(mapFromGlobal(QCursor::pos())) && !rect().contains(event->position().toPoint()))
        mouseExited();
}

bool JXMonochromeScroller::event(QEvent* event)
{
    // Moving to another window ends a fade and a pending one.
    if (event->type() == QEvent::ParentAboutToChange) {
        // Only the animation and the timer are stopped; m_alpha keeps the level it had reached.
        stopFade();
        m_fadeDelay.stop();
    }
    return QScrollBar::event(event);
}

void JXMonochromeScroller::mouseEntered()
{
    if (m_autohidingMode == NeverHides)
        return;
    m_fadeDelay.stop();
    // HidesAtOnce needs no such call: fadeOutScroller creates no animation in that mode, and
    // changing the mode stops a running one.
    if (m_autohidingMode == HidesByFading)
        stopFade();
    m_alpha = 1.0;
    update();
}

// Both hiding modes wait for the same delay and differ only in what fadeOutScroller then does.
// Leaving again while the timer runs starts the second afresh.
void JXMonochromeScroller::mouseExited()
{
    if (m_autohidingMode == HidesAtOnce || m_autohidingMode == HidesByFading)
        m_fadeDelay.start();
}

// For alpha 1 the marks are 0, 1/60, 2/60 and so on up to 59/60. The last one stays short of
// alpha, so it is animationDidEnd that brings the scroller to exactly 0.
QList<double> JXMonochromeScroller::fadeProgressMarks(double alpha)
{
    const int n = int(FadeDuration * FadeFrameRate);
    QList<double> marks;
    marks.reserve(n);
    for (int i = 0; i < n; ++i)
        marks << i * (alpha / n);
    return marks;
}

void JXMonochromeScroller::fadeOutScroller()
{
    // This can also be called directly, so a delay still pending is dropped lest it start a second
    // fade.
    m_fadeDelay.stop();
    if (m_autohidingMode == HidesAtOnce) {
        m_alpha = 0.0;
        repaint();
        return;
    }
    stopFade();
    // The marks and the position in them are set before the animation is connected, since its
    // handler reads both.
    m_fadeMarks = fadeProgressMarks(m_alpha);
    m_nextMark = 0;
    auto* fade = new QVariantAnimation(this);
    m_fade = fade;
    fade->setDuration(int(FadeDuration * 1000));
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double progress = value.toDouble();
        // Minus one means that no mark was passed, as 0 is itself a mark. When one step passes
        // several, only the last counts: a tenth of a second in, the easing gives about 0.271, so
        // mark 16/60 is reported and alpha becomes about 0.73.
        double reached = -1;
        while (m_nextMark < m_fadeMarks.size() && m_fadeMarks.at(m_nextMark) <= progress)
            reached = m_fadeMarks.at(m_nextMark++);
        if (reached >= 0)
            animation_didReachProgressMark(reached);
    });
    connect(fade, &QVariantAnimation::finished, this, [this] {
        animationDidEnd();
        // The animation is still emitting its signal here, so it can't be deleted directly.
        // isFading() stays true until the deferred deletion has run.
        if (m_fade)
            m_fade->deleteLater();
    });
    fade->start();
}

void JXMonochromeScroller::animation_didReachProgressMark(double progress)
{
    m_alpha = 1.0 - progress;
    update();
}

void JXMonochromeScroller::animationDidEnd()
{
    m_alpha = 0.0;
    update();
}

// --- Drawing ----------------------------------------------------------------------------------------------

QColor JXMonochromeScroller::blend(const QColor& color, const QColor& towards, double fraction)
{
    const double f = std::clamp(fraction, 0.0, 1.0);
    const auto mix = [f](double a, double b) { return float(a * (1 - f) + b * f); };
    return QColor::fromRgbF(mix(color.redF(), towards.redF()), mix(color.greenF(), towards.greenF()),
        mix(color.blueF(), towards.blueF()), mix(color.alphaF(), towards.alphaF()));
}

// Hiding is a blend into the background colour, not transparency: at alpha 1 the colour is
// unchanged and at 0 it equals the background.
QColor JXMonochromeScroller::faded(const QColor& color) const
{
    return blend(color, m_backgroundColor, 1.0 - m_alpha);
}

// White on black gives a grey of 0.8 when fully shown and 0.4 at alpha 0.5.
QColor JXMonochromeScroller::shadeColor() const
{
    return faded(blend(m_foregroundColor, m_backgroundColor, 0.2));
}

QRect JXMonochromeScroller::partRect(int subControl) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SubControl(subControl), this);
}

// Empty when there is nothing to scroll, although the minimal layout would return a full-length
// knob; the drawing code relies on this to leave the knob out.
QRect JXMonochromeScroller::knobRect() const
{
    return maximum() > minimum() ? partRect(QStyle::SC_ScrollBarSlider) : QRect();
}

QRect JXMonochromeScroller::slotRect() const
{
    return partRect(QStyle::SC_ScrollBarGroove);
}

QRect JXMonochromeScroller::decrementLineRect() const
{
    return partRect(QStyle::SC_ScrollBarSubLine);
}

QRect JXMonochromeScroller::incrementLineRect() const
{
    return partRect(QStyle::SC_ScrollBarAddLine);
}

void JXMonochromeScroller::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawSlot(painter);
    if (!m_usesMinimalistAppearance) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        // A part can be active through hovering alone, so an arrow is highlighted only when the
        // sunken state is set too.
        const bool pressed = option.state & QStyle::State_Sunken;
        drawArrow(painter, 1, pressed && (option.activeSubControls & QStyle::SC_ScrollBarSubLine));
        drawArrow(painter, 0, pressed && (option.activeSubControls & QStyle::SC_ScrollBarAddLine));
    }
    if (!knobRect().isEmpty() && m_alpha > 0)
        drawKnob(painter);
}

void JXMonochromeScroller::drawSlot(QPainter& painter)
{
    const QRect bounds = rect();
    if (m_usesMinimalistAppearance) {
        painter.fillRect(bounds, m_backgroundColor);
        return;
    }
    // Comparing with exactly 0 works because the hidden state is assigned as 0, not reached by
    // subtraction.
    if (knobRect().isEmpty() || m_alpha == 0) {
        // Clear: whatever lies behind the scroller shows.
        if (m_autohidingMode != HidesAtOnce)
            painter.fillRect(bounds, m_backgroundColor);
        return;
    }
    painter.fillRect(bounds, shadeColor());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The background-coloured slot is inset by one pixel, so the shade beneath remains as a thin
    // rim and in the corners.
    painter.fillPath(roundedRect(QRectF(slotRect()).adjusted(1, 1, -1, -1)), m_backgroundColor);
    painter.restore();
}

void JXMonochromeScroller::drawKnob(QPainter& painter)
{
    const double insetAcross = m_usesMinimalistAppearance ? 3.0 : 2.0;
    // The wider inset applies to x, which is across the bar only when it is vertical.
    const QRectF knob = QRectF(knobRect()).adjusted(insetAcross, 2.0, -insetAcross, -2.0);
    const QPainterPath path = roundedRect(knob);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_knobHasGradient) {
        painter.fillPath(
            path, faded(blend(m_foregroundColor, m_backgroundColor, m_usesMinimalistAppearance ? 0.7 : 0.2)));
    } else {
        QColor start;
        QColor end;
        // Both branches start nearer the lighter colour, so the knob runs from lighter at the left
        // to darker at the right whichever colour is the foreground. Black and white give greys of
        // 0.6 to 0.4 either way.
        if (isDarker(m_foregroundColor, m_backgroundColor)) {
            start = blend(m_backgroundColor, m_foregroundColor, 0.4);
            end = blend(m_backgroundColor, m_foregroundColor, 0.6);
        } else {
            start = blend(m_foregroundColor, m_backgroundColor, 0.4);
            end = blend(m_foregroundColor, m_backgroundColor, 0.6);
        }
        QLinearGradient gradient(knob.topLeft(), knob.topRight());
        gradient.setColorAt(0, faded(start));
        gradient.setColorAt(1, faded(end));
        painter.fillPath(path, gradient);
    }
    painter.restore();
}

void JXMonochromeScroller::drawArrow(QPainter& painter, int arrow, bool highlighted)
{
    const QRect decrement = decrementLineRect();
    const QRect increment = incrementLineRect();
    // QRect::bottom() is the last row inside the rectangle, hence the added 1: a box at 0 with
    // height 16 has bottom 15 and touches one whose top is 16.
    const bool adjacent = !decrement.isEmpty() && !increment.isEmpty() && decrement.bottom() + 1 == increment.top();
    QRectF box;
    if (arrow == 1) {
        if (decrement.isEmpty())
            return;
        box = decrement;
        if (!adjacent)
            box.setHeight(box.height() - 1.0);
    } else if (arrow == 0) {
        if (increment.isEmpty())
            return;
        // Touching boxes need a dividing line: this background fill shows in the one row that the
        // box below leaves free by starting a pixel lower.
        if (adjacent)
            painter.fillRect(QRectF(increment).adjusted(1, 0, -1, 0), m_backgroundColor);
        box = QRectF(increment).adjusted(0, 1, 0, 0);
    } else {
        return;
    }
    painter.fillRect(box, shadeColor());
    QPolygonF triangle;
    const double midX = box.center().x();
    // Arrow 1 points up and arrow 0 down. A box 16 by 16 at the origin gives the upward tip at (8,
    // 2.5) and a base from (3, 12.5) to (13, 12.5).
    if (arrow == 1)
        triangle << QPointF(midX, box.y() + 2.5) << QPointF(box.x() + 3.0, box.bottom() - 3.5)
                 << QPointF(box.right() - 3.0, box.bottom() - 3.5);
    else
        triangle << QPointF(midX, box.bottom() - 2.5) << QPointF(box.x() + 3.0, box.y() + 3.5)
                 << QPointF(box.right() - 3.0, box.y() + 3.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_backgroundColor, 1.0));
    painter.setBrush(highlighted ? QBrush(m_backgroundColor) : Qt::NoBrush);
    painter.drawPolygon(triangle);
    painter.restore();
}
