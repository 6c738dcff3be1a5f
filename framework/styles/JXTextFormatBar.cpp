// The format bar's background, its click reports, and the holder that shows a bar in a full-screen toolbar.

#include "JXTextFormatBar.h"

#include "framework/controls/JXAccessoryBarView.h"
#include "framework/foundation/desktop/JXDescendantPressWatcher.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QChildEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace jxtextformatbar {

// White runs from 0 to 1, and alpha is opaque unless given: grey(0.96) comes to about 245 of 255
// in each channel.
QColor grey(double white, double alpha = 1.0)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

} // namespace jxtextformatbar

using jxtextformatbar::grey;

JXTextFormatBar::JXTextFormatBar(QWidget* parent)
    : QWidget(parent)
{
    // Qt delivers a press to the child control under the mouse, so the bar's own mouse handlers
    // would miss it; the watcher brings such presses to reportClick.
    new JXDescendantPressWatcher(*this, [this](const QMouseEvent& press) { reportClick(press); });
}

JXTextFormatBar::~JXTextFormatBar() = default;

void JXTextFormatBar::setFormatBarStyle(qint64 style)
{
    m_style = style;
    update();
}

void JXTextFormatBar::drawFormatBarInRect_ofView_bounds_style_isMainOrKeyWindow(
    QPainter& painter, QRectF rect, const QWidget* view, QRectF bounds, qint64 style, bool isMainOrKeyWindow)
{
    // A null view makes the last argument false, which selects the light colours.
    drawFormatBarInRect_bounds_style_isMainOrKeyWindow_dark(
        painter, rect, bounds, style, isMainOrKeyWindow, view && JXViewAdditions::usesDarkMode(view));
}

void JXTextFormatBar::drawFormatBarInRect_bounds_style_isMainOrKeyWindow_dark(
    QPainter& painter, QRectF rect, QRectF bounds, qint64 style, bool isMainOrKeyWindow, bool dark)
{
    // The last row of the bounds: the bottom edge.
    const QRectF line(bounds.x(), bounds.y() + bounds.height() - 1, bounds.width(), 1);
    // A repaint that misses the bottom row leaves this empty, and no line is drawn. With bounds of
    // 910 by 30 the line is row 29, so a repaint of rows 0 to 10 skips it.
    const QRectF lineInRect = line.intersected(rect);
    const QPalette palette = QGuiApplication::palette();
    // Style 3 fills nothing but the line, so whatever lies behind the bar stays visible above it.
    if (style == 3) {
        if (!lineInRect.isEmpty())
            painter.fillRect(lineInRect, dark ? platform::tertiaryLabelColor(palette) : grey(0.77));
        return;
    }
    if (style == 1) {
        painter.fillRect(rect, grey(dark ? 0.05 : 0.96));
        if (!lineInRect.isEmpty())
            painter.fillRect(lineInRect, dark ? platform::secondaryLabelColor(palette) : grey(0.57));
        return;
    }
    // Above the editors the bar has the accessory bar's look, whatever the window's state.
    Q_UNUSED(isMainOrKeyWindow);
    // Every style other than 1 and 3 ends here, not just 0.
    JXAccessoryBarView::drawStyleZeroBarInRect_bounds(painter, rect, bounds, palette, dark);
}

bool JXTextFormatBar::windowCountsAsActive(const QWidget* window, bool applicationActive)
{
    if (!window || !applicationActive)
        return false;
    // A full-screen window counts even when another window of the application is the active one.
    return window->isActiveWindow() || window->isFullScreen();
}

bool JXTextFormatBar::isInActiveWindow() const
{
    return windowCountsAsActive(window(), QGuiApplication::applicationState() == Qt::ApplicationActive);
}

void JXTextFormatBar::paintEvent(QPaintEvent* event)
{
    // The test looks at the direct parent only, which is how setFormatBarController hosts a bar. A
    // widget put between the two would bring the background back.
    if (qobject_cast<JXTextFormatBarFullScreenHolder*>(parentWidget()))
        return;
    QPainter painter(this);
    const QRectF bounds = rect();
    // The first rectangle is the part to repaint, while the bounds stay the whole widget; the
    // bottom edge is found from the bounds, so a partial repaint can't misplace it.
    drawFormatBarInRect_ofView_bounds_style_isMainOrKeyWindow(
        painter, QRectF(event->rect()).intersected(bounds), this, bounds, m_style, isInActiveWindow());
}

bool JXTextFormatBar::event(QEvent* event)
{
    // Painting reads the window's state at that moment, so a change of state has to ask for a
    // repaint. The event still goes on to QWidget.
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void JXTextFormatBar::reportClick(const QMouseEvent& press)
{
    // The bar itself is the notification's object, which lets a controller observe its own bar and
    // ignore others.
    if (press.button() == Qt::LeftButton)
        platform::NotificationCenter::defaultCenter().post(JXFormatBarWasClickedNotification, this);
}

// --- The full-screen holder
// -----------------------------------------------------------------------------------------------------

JXTextFormatBarFullScreenHolder::JXTextFormatBarFullScreenHolder(QWidget* parent)
    : QWidget(parent)
{
}

JXTextFormatBarFullScreenHolder::~JXTextFormatBarFullScreenHolder()
{
    // The hosted bar belongs to its controller, not to the holder.
    if (m_hostedBar && m_hostedBar->parentWidget() == this)
        m_hostedBar->setParent(nullptr);
}

void JXTextFormatBarFullScreenHolder::setFormatBarController(JXTextFormatBarController* controller)
{
    // The bar may have been given another parent since it was hosted, for example by being shown
    // above a content view; then it is left where it is.
    if (m_hostedBar && m_hostedBar->parentWidget() == this) {
        m_hostedBar->hide();
        m_hostedBar->setParent(nullptr);
    }
    m_hostedBar = nullptr;
    m_controller = controller;
    if (!controller)
        return;
    QWidget* bar = controller->view();
    const int width = int(std::lround(controller->minWidthForAllControls()));
    const int height = bar->height();
    // The bar sits one pixel down, so a bar 30 high needs a holder 31 high.
    resize(width, height + 1);
    // This is 0 when the holder took the requested width, and centres the bar when a size limit
    // kept the holder at another width.
    const int x = int(std::lround((this->width() - width) / 2.0));
    bar->setParent(this);
    bar->setGeometry(x, 1, width, height);
    // Qt hides a widget when its parent changes, so the bar must be shown again.
    bar->show();
    m_hostedBar = bar;
}
