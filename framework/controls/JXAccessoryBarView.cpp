#include "JXAccessoryBarView.h"

#include "framework/foundation/desktop/JXDescendantPressWatcher.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/NotificationCenter.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

QColor grey(double white, double alpha = 1.0)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

} // namespace

JXAccessoryBarDivider::JXAccessoryBarDivider(QWidget* parent)
    : QWidget(parent)
{
}

JXAccessoryBarDivider::~JXAccessoryBarDivider() = default;

void JXAccessoryBarDivider::setDividerColor(const QColor& color)
{
    m_dividerColor = color;
    update();
}

void JXAccessoryBarDivider::paintEvent(QPaintEvent* event)
{
    if (!m_dividerColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect().intersected(rect()), m_dividerColor);
}

JXAccessoryBarView::JXAccessoryBarView(QWidget* parent)
    : QWidget(parent)
{
    new JXDescendantPressWatcher(*this, [this](const QMouseEvent& press) { reportPress(press); });
    installDividerIfNecessary();
    updateAppearance();
}

JXAccessoryBarView::~JXAccessoryBarView() = default;

void JXAccessoryBarView::setBarStyle(qint64 style)
{
    m_style = style;
    updateAppearance();
}

void JXAccessoryBarView::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void JXAccessoryBarView::setTransparent(bool transparent)
{
    m_transparent = transparent;
    updateContentViewIfNecessary();
    update();
}

QColor JXAccessoryBarView::dividerColor() const
{
    return m_dividerView ? m_dividerView->dividerColor() : QColor();
}

void JXAccessoryBarView::setDividerColor(const QColor& color)
{
    if (m_style != 2)
        return;
    installDividerIfNecessary();
    m_dividerView->setDividerColor(color);
}

void JXAccessoryBarView::setFormatBarView(QWidget* view)
{
    m_formatBarView = view;
    updateContentViewIfNecessary();
}

QList<QWidget*> JXAccessoryBarView::publicSubviews() const
{
    QList<QWidget*> views;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != m_dividerView)
            views << child;
    return views;
}

void JXAccessoryBarView::installDividerIfNecessary()
{
    if (m_dividerView && m_dividerView->parentWidget() == this)
        return;
    if (!m_dividerView) {
        m_dividerView = new JXAccessoryBarDivider(this);
        m_dividerView->setObjectName(QStringLiteral("accessoryBarDivider"));
    } else {
        m_dividerView->setParent(this);
    }
    m_dividerView->setGeometry(0, height() - 1, width(), 1);
    m_dividerView->raise();
    m_dividerView->show();
}

void JXAccessoryBarView::updateContentViewIfNecessary()
{
    // No translucent material: the content is always a plain view, so only the divider and the format bar
    // need putting in place.
    installDividerIfNecessary();
    if (m_formatBarView && !isAncestorOf(m_formatBarView)) {
        m_formatBarView->setParent(this);
        m_formatBarView->setGeometry(rect());
        m_formatBarView->show();
        m_dividerView->raise();
    }
}

QColor JXAccessoryBarView::styleZeroDividerColor(bool dark)
{
    return grey(dark ? 1.0 : 0.0, 0.1);
}

void JXAccessoryBarView::drawStyleZeroBarInRect_bounds(
    QPainter& painter, const QRectF& rect, const QRectF& bounds, const QPalette& palette, bool dark)
{
    painter.fillRect(rect, platform::windowBackgroundColor(palette));
    const QRectF line = QRectF(bounds.x(), bounds.bottom() - 1, bounds.width(), 1).intersected(rect);
    if (!line.isEmpty())
        painter.fillRect(line, styleZeroDividerColor(dark));
}

void JXAccessoryBarView::updateAppearance()
{
    updateContentViewIfNecessary();
    const bool dark = JXViewAdditions::usesDarkMode(this);
    if (m_style == 1) {
        m_transparent = true;
        m_dividerView->setDividerColor(dark ? platform::tertiaryLabelColor(palette()) : grey(0.77));
    } else if (m_style == 0) {
        m_transparent = false;
        m_fillColor = platform::windowBackgroundColor(palette());
        m_dividerView->setDividerColor(styleZeroDividerColor(dark));
    }
    update();
}

void JXAccessoryBarView::paintEvent(QPaintEvent* event)
{
    if (m_transparent || !m_fillColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), m_fillColor);
}

void JXAccessoryBarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_dividerView && m_dividerView->parentWidget() == this)
        m_dividerView->setGeometry(0, height() - 1, width(), 1);
    if (m_formatBarView && m_formatBarView->parentWidget() == this)
        m_formatBarView->setGeometry(rect());
}

void JXAccessoryBarView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateAppearance();
}

bool JXAccessoryBarView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        updateAppearance();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void JXAccessoryBarView::reportPress(const QMouseEvent& press)
{
    if (press.button() != Qt::LeftButton)
        return;
    // A press a child ignores travels on to its parents (as a copy): one moment and place is one press.
    if (press.timestamp() == m_lastPressTimestamp && press.globalPosition() == m_lastPressPosition)
        return;
    m_lastPressTimestamp = press.timestamp();
    m_lastPressPosition = press.globalPosition();
    platform::NotificationCenter::defaultCenter().post(JXAccessoryBarViewWasClickedNotification, this);
}
