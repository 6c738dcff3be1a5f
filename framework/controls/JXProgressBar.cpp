/*
 * Keeps the bar's scale, colours and options in one values struct and paints from it. Setters
 * store and ask for a repaint; paintEvent then works out the geometry afresh, so no derived
 * position can go stale. The fill is drawn first, the percentage over it and the outline last.
 * Clicks are handled apart from the painting, by a transparent child button that exists only while
 * both a target and an action are set.
 */
#include "framework/controls/JXProgressBar.h"

#include "framework/controls/JXControlSizes.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/Responder.h"
#include "platform/text/Colors.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

JXProgressBar::JXProgressBar(QWidget* parent)
    : QWidget(parent)
    , m_backgroundColor(platform::calibratedWhiteColor(0.941))
{
    setObjectName(QStringLiteral("JXProgressBar"));
    setMinimumWidth(40);
    // The height is fixed, so a layout can stretch the bar only sideways.
    setFixedHeight(10);
}

JXProgressBar::~JXProgressBar() = default;

// Qt merges several update calls into one paint event, so setting many properties in a row costs a
// single repaint.
void JXProgressBar::changed()
{
    update();
}

// Stored as given, without clamping against the maximum or the value, so the limits and the value
// can be set in any order.
void JXProgressBar::setMinValue(double value)
{
    m_values.minValue = value;
    changed();
}

void JXProgressBar::setMaxValue(double maximum)
{
    m_values.maxValue = maximum;
    changed();
}

void JXProgressBar::setDoubleValue(double value)
{
    m_values.value = value;
    changed();
}

void JXProgressBar::setStartColor(const QColor& color)
{
    m_values.startColor = color;
    changed();
}

void JXProgressBar::setMidwayColor(const QColor& color)
{
    m_values.midwayColor = color;
    changed();
}

void JXProgressBar::setEndColor(const QColor& color)
{
    m_values.endColor = color;
    changed();
}

void JXProgressBar::setOverflowColor(const QColor& color)
{
    m_values.overflowColor = color;
    changed();
}

void JXProgressBar::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    changed();
}

void JXProgressBar::setContinuous(bool continuous)
{
    m_values.continuous = continuous;
    changed();
}

void JXProgressBar::setUsesRoundedStyle(bool rounded)
{
    m_usesRoundedStyle = rounded;
    changed();
}

void JXProgressBar::setShowsOverflow(bool shows)
{
    m_values.showsOverflow = shows;
    changed();
}

void JXProgressBar::setOverflowAllowance(double allowance)
{
    m_values.overflowAllowance = allowance;
    changed();
}

void JXProgressBar::setAddsOverflowAllowanceToProgress(bool adds)
{
    m_values.addsOverflowAllowanceToProgress = adds;
    changed();
}

void JXProgressBar::setShowsPercentages(bool shows)
{
    m_showsPercentages = shows;
    changed();
}

void JXProgressBar::setMinimumTarget(double target)
{
    m_values.minimumTarget = target;
    changed();
}

void JXProgressBar::setTarget(platform::Responder* target)
{
    m_target = target;
    updateActionButton();
}

void JXProgressBar::setAction(const platform::CommandId& action)
{
    m_action = action;
    updateActionButton();
}

// Both setters call this, so target and action may come in either order. The button appears with
// the second of them and goes when either is cleared.
void JXProgressBar::updateActionButton()
{
    if (!m_target || m_action.isEmpty()) {
        delete m_actionButton;
        m_actionButton = nullptr;
        return;
    }
    if (!m_actionButton) {
        auto* button = new QPushButton(this);
        button->setFlat(true);
        button->setText(QString());
        button->setGeometry(rect());
        button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
        button->setFocusPolicy(Qt::NoFocus);
        button->show();
        connect(button, &QPushButton::clicked, this, [this] {
            // Target and action are read at the time of the click, so changing either one needs no
            // new button or connection.
            if (m_target && !m_action.isEmpty())
                platform::ResponderChain::sendAction(m_action, m_target, this);
        });
        m_actionButton = button;
    }
}

void JXProgressBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The button is in no layout, so it has to be resized by hand to keep covering the whole bar.
    if (m_actionButton)
        m_actionButton->setGeometry(rect());
}

JXProgressBarGeometry JXProgressBar::geometry() const
{
    return JXProgressBarGeometry::forRect(QRectF(rect()), m_values, JXProgressBarGeometry::Form::View);
}

bool JXProgressBar::drawsDark() const
{
    return JXViewAdditions::usesDarkMode(this);
}

QString JXProgressBar::percentageText() const
{
    // An empty string stands for no target and also avoids a division by zero. Otherwise the share
    // of maxValue is given, and it may pass 100: 30 of 120 gives 25%, 150 of 100 gives 150%.
    if (m_values.maxValue == 0)
        return {};
    const auto percent = qint64(JXProgressBarDrawing::roundedPosition(m_values.value / m_values.maxValue * 100));
    return QStringLiteral("%1%").arg(percent);
}

// Picks the colour lying under the middle of the bar, where the label is centred, and contrasts
// with that. On a scale of 0 to 100, a value of 40 leaves the middle uncovered and uses the
// background colour, 50 or more uses the fill, and a shown excess above 50 uses the overflow
// colour.
QColor JXProgressBar::percentageLabelColor() const
{
    const double span = m_values.maxValue - m_values.minValue;
    const JXProgressBarGeometry parts = geometry();
    QColor under = parts.fillColor;
    if (m_values.value < m_values.minValue + span * 0.5)
        under = m_backgroundColor;
    else if (m_values.showsOverflow && parts.excess > span * 0.5)
        under = m_values.overflowColor;
    return JXColorAdditions::contrastingLabelColor(under);
}

void JXProgressBar::drawPercentage(QPainter& painter, const JXProgressBarGeometry&)
{
    const QString text = percentageText();
    if (text.isEmpty())
        return;
    QFont font = QApplication::font();
    // The text follows the bar's height, up to the small system size: a bar 10 high allows at most
    // 6 points. The lower bound is there because Qt needs a point size above zero.
    font.setPointSizeF(std::max(1.0, std::min(JXControlSizes::smallSystemFontSize, height() - 4.0)));
    const QFontMetricsF metrics(font);
    const double textHeight = metrics.height();
    const QRectF textRect(
        2, JXProgressBarDrawing::roundedPosition((height() - textHeight) * 0.5), width() - 4.0, textHeight);
    painter.setFont(font);
    painter.setPen(percentageLabelColor());
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop,
        metrics.elidedText(text, Qt::ElideRight, std::max(0.0, textRect.width())));
}

void JXProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bounds(rect());
    const JXProgressBarGeometry parts = geometry();
    const bool dark = drawsDark();
    JXProgressBarDrawing::drawFill(painter, bounds, m_values, parts, m_usesRoundedStyle);
    if (m_showsPercentages)
        drawPercentage(painter, parts);
    // The rounded outline receives the geometry and finishes the painting; the border and marks
    // below belong to the square style alone.
    if (m_usesRoundedStyle) {
        JXProgressBarDrawing::drawRoundedOutline(
            painter, bounds, parts, JXProgressBarGeometry::Form::View, dark, palette());
        return;
    }
    const QColor border = JXProgressBarDrawing::borderColor(dark, palette());
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1-wide pen on the edge pixels: a 120 x 10 bar gets a 119 x
    // 9 rectangle starting at 0.5, so the line stays sharp and inside the widget.
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    // Both marks are optional and are painted only when the geometry has them.
    for (const auto& mark : {parts.minimumMark, parts.allowanceMark}) {
        if (mark)
            painter.fillRect(*mark, border);
    }
}
