/*
 * Shows progress either as a QProgressBar child or as a ring of spokes, which the widget paints
 * itself or leaves to a substitute spinner child. The setters store a value and then bring the bar
 * child up to date through updateBar or ask for a repaint. startAnimation first tries the
 * substitute and falls back to the widget's own timer only when none is needed; stopAnimation
 * undoes whichever was used. While a substitute exists, paintEvent draws nothing and the saved
 * displayed-when-stopped setting waits to be put back.
 */
#include "framework/controls/JXProgressIndicator.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SpinningProgressView.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QProgressBar>
#include <algorithm>
#include <cmath>

namespace {

// Lengths in points before scaling: a spoke begins innerMargin from the centre and runs outwards
// for lineLength.
struct RingMetrics {
    double lineLength;
    double lineWidth;
    double innerMargin;
};

// The timer's step, the substitute and the painted ring all use this count, so they stay in
// agreement.
constexpr int numberOfLines = 12;

RingMetrics ringMetrics(JXProgressIndicator::ControlSize size)
{
    if (size == JXProgressIndicator::ControlSize::Small)
        return {4.5, 1.5, 3.5};
    return {9.0, 3.0, 7.0};
}

} // namespace

JXProgressIndicator::JXProgressIndicator(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Twelve steps of 80 ms make one turn in 960 ms.
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % numberOfLines;
        update();
    });
}

JXProgressIndicator::~JXProgressIndicator() = default;

QSize JXProgressIndicator::sizeHint() const
{
    if (m_style == Style::Bar)
        return {160, m_controlSize == ControlSize::Small ? 12 : 20};
    return m_controlSize == ControlSize::Small ? QSize(16, 16) : QSize(32, 32);
}

void JXProgressIndicator::setStyle(Style style)
{
    m_style = style;
    updateBar();
    update();
}

void JXProgressIndicator::setControlSize(ControlSize size)
{
    m_controlSize = size;
    update();
}

void JXProgressIndicator::setIndeterminate(bool indeterminate)
{
    m_indeterminate = indeterminate;
    updateBar();
}

void JXProgressIndicator::setDisplayedWhenStopped(bool displayed)
{
    m_displayedWhenStopped = displayed;
    update();
}

void JXProgressIndicator::setMinValue(double value)
{
    m_minValue = value;
    updateBar();
}

void JXProgressIndicator::setMaxValue(double value)
{
    m_maxValue = value;
    updateBar();
}

void JXProgressIndicator::setDoubleValue(double value)
{
    m_value = value;
    updateBar();
}

// Creates, fills, shows or removes the bar child to match the current fields. It can be called at
// any time and in any order with the setters, as it derives everything anew.
void JXProgressIndicator::updateBar()
{
    if (m_style != Style::Bar) {
        // Deleting clears the QPointer, so a later return to the bar style builds a new child;
        // with no bar this does nothing.
        delete m_bar;
        return;
    }
    if (!m_bar) {
        m_bar = new QProgressBar(this);
        m_bar->setTextVisible(false);
        m_bar->setGeometry(rect());
        m_bar->show();
    }
    // A busy bar moves only while animating; stopped it shows empty.
    if (m_indeterminate && m_animating) {
        // An empty range of 0 to 0 is how QProgressBar is told to show a busy bar.
        m_bar->setRange(0, 0);
    } else {
        // Whole steps of a thousandth of the range keep fractional values visible.
        m_bar->setRange(0, 1000);
        // A range that is empty or reversed counts as no progress, which also avoids dividing by
        // zero. With 0 to 3 and a value of 1 the bar is set to 333 of 1000.
        const double span = m_maxValue - m_minValue;
        const double fraction = span > 0 ? std::clamp((m_value - m_minValue) / span, 0.0, 1.0) : 0.0;
        m_bar->setValue(m_indeterminate ? 0 : int(std::lround(fraction * 1000)));
    }
    // A determinate bar stays visible whether or not it is animating; only a stopped busy bar can
    // be hidden by the setting.
    m_bar->setVisible(m_animating || m_displayedWhenStopped || !m_indeterminate);
}

bool JXProgressIndicator::needsIndeterminateSpinnerWorkaround() const
{
    return m_threadedAnimation && m_indeterminate && m_style == Style::Spinning;
}

bool JXProgressIndicator::createWorkaroundSpinnerAndStartAnimationIfNecessary()
{
    if (!needsIndeterminateSpinnerWorkaround())
        return false;
    if (!m_workaroundSpinner) {
        // Saved only when the substitute is created. Saving on a repeated start would record the
        // false set just below, and the indicator would stay hidden after stopping.
        m_didDisplayWhenStopped = m_displayedWhenStopped;
        // The indicator's own spinner never starts: it stays invisible under the substitute.
        m_displayedWhenStopped = false;
        auto* spinner = new platform::SpinningProgressView(this);
        spinner->setGeometry(rect());
        const RingMetrics metrics = ringMetrics(m_controlSize);
        spinner->setNumberOfLines(numberOfLines);
        spinner->setLineLength(metrics.lineLength);
        spinner->setLineWidth(metrics.lineWidth);
        spinner->setInnerMargin(metrics.innerMargin);
        spinner->show();
        // Stored before the colour is set, because updateWorkaroundSpinnerColor returns early
        // while the member is null.
        m_workaroundSpinner = spinner;
        updateWorkaroundSpinnerColor();
    }
    m_workaroundSpinner->startAnimation();
    // Shown at once, even when the caller's work keeps the event loop from running next.
    if (m_workaroundSpinner->isVisible())
        m_workaroundSpinner->repaint();
    return true;
}

bool JXProgressIndicator::stopWorkaroundSpinnerAnimationAndRemoveIfNecessary()
{
    if (!m_workaroundSpinner)
        return false;
    m_workaroundSpinner->stopAnimation();
    // The QPointer becomes null here, which lets paintEvent draw again and a later start create a
    // fresh substitute with the metrics of the control size at that time.
    delete m_workaroundSpinner;
    m_displayedWhenStopped = m_didDisplayWhenStopped;
    update();
    return true;
}

void JXProgressIndicator::updateWorkaroundSpinnerColor()
{
    if (!m_workaroundSpinner)
        return;
    // A view not yet placed in a window follows the application's appearance.
    const bool dark = parentWidget() ? JXViewAdditions::usesDarkMode(this) : JXApplicationAdditions::usesDarkMode();
    m_workaroundSpinner->setLineColor(dark ? QColor(Qt::white) : QColor(Qt::black));
}

void JXProgressIndicator::startAnimation()
{
    // With a substitute running, the widget's own timer is not started.
    if (createWorkaroundSpinnerAndStartAnimationIfNecessary()) {
        m_animating = true;
        return;
    }
    // Set ahead of updateBar, which reads it to choose between the busy range and an empty bar.
    m_animating = true;
    if (m_style == Style::Spinning)
        m_timer.start();
    updateBar();
    update();
}

void JXProgressIndicator::stopAnimation()
{
    const bool substitute = stopWorkaroundSpinnerAnimationAndRemoveIfNecessary();
    m_animating = false;
    if (substitute)
        return;
    m_timer.stop();
    updateBar();
    update();
}

// The children are in no layout, so they have to be fitted to the new size by hand.
void JXProgressIndicator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_workaroundSpinner)
        m_workaroundSpinner->setGeometry(rect());
    if (m_bar)
        m_bar->setGeometry(rect());
}

void JXProgressIndicator::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The colour depends on the appearance and on whether there is a parent, so it is chosen again
    // when either may have changed.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        updateWorkaroundSpinnerColor();
}

void JXProgressIndicator::paintEvent(QPaintEvent*)
{
    // The substitute draws the spinner while it is shown; the bar style is the bar child.
    if (m_style != Style::Spinning || m_workaroundSpinner)
        return;
    const bool spinning = m_timer.isActive();
    if (!spinning && !m_displayedWhenStopped)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const RingMetrics metrics = ringMetrics(m_controlSize);
    // Scaled down when the view is smaller than the ring.
    const double ring = metrics.innerMargin + metrics.lineLength + metrics.lineWidth / 2;
    // The regular ring reaches 7 + 9 + 1.5 = 17.5 points from the centre, so at the 32 point size
    // hint it is drawn at 16 / 17.5, about 0.91. Larger widgets do not enlarge it.
    const double scale = std::min(1.0, std::min(width(), height()) / 2.0 / ring);
    painter.scale(scale, scale);
    const QColor base = JXViewAdditions::usesDarkMode(this) ? QColor(Qt::white) : QColor(Qt::black);
    for (int spoke = 0; spoke < numberOfLines; ++spoke) {
        QColor color = base;
        // How many steps this spoke trails the leading one; adding numberOfLines keeps the
        // remainder from going negative. At step 3, spoke 3 gives 0 and is opaque, spoke 2 gives 1
        // and has alpha 0.93, spoke 4 gives 11 and has 0.25. A stopped ring is evenly half
        // transparent.
        const int behind = (numberOfLines + m_step - spoke) % numberOfLines;
        color.setAlphaF(float(spinning ? 1.0 - 0.75 * behind / (numberOfLines - 1) : 0.5));
        painter.setPen(QPen(color, metrics.lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -metrics.innerMargin), QPointF(0, -(metrics.innerMargin + metrics.lineLength)));
        // Each spoke is drawn straight up; the turns of 30 degrees add up, so the next one lands
        // clockwise of it.
        painter.rotate(360.0 / numberOfLines);
    }
}
