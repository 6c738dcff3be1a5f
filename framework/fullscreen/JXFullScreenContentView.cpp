/*
 * Paints a colour and a covering picture, and turns pointer positions into show and close
 * notifications for the window's control strip. While the view is shown it filters the
 * application's events and hands mouse moves of the native window to pointerMovedTo, which sets
 * m_controlPanelVisible, posts the show notification and starts the timer. autoHide then polls
 * until the pointer has left the bottom zone, clears the flag and posts the close notification.
 */
#include "framework/fullscreen/JXFullScreenContentView.h"

#include "framework/fullscreen/JXFullScreenWindow.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

JXFullScreenContentView::JXFullScreenContentView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fullScreenContentView"));
    setMouseTracking(true);
    setAutoFillBackground(false);
    // Single shot: each poll has to be armed anew. autoHide does that while the pointer stays in
    // the zone, so polling ends by itself once the strip is closed.
    m_autoHideTimer.setSingleShot(true);
    m_autoHideTimer.setInterval(autoHideIntervalMs);
    connect(&m_autoHideTimer, &QTimer::timeout, this, &JXFullScreenContentView::autoHide);
}

JXFullScreenContentView::~JXFullScreenContentView()
{
    m_autoHideTimer.stop();
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void JXFullScreenContentView::setBackgroundImage(const QImage& image)
{
    m_backgroundImage = image;
    update();
}

void JXFullScreenContentView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

QRect JXFullScreenContentView::backdropRect(const QSizeF& view, const QSizeF& picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    // The larger ratio covers both sides. A 500x200 picture in a 1000x800 view has ratios 2 and 4;
    // scale 4 gives 2000x800 at x = -500, y = 0, and the painter clips the overhang.
    const double scale = std::max(view.width() / picture.width(), view.height() / picture.height());
    const double width = picture.width() * scale;
    const double height = picture.height() * scale;
    // std::round rounds halves away from zero.
    const double x = std::round((view.width() - width) * 0.5);
    const double y = std::round((view.height() - height) * 0.5);
    return QRect(int(x), int(y), int(std::lround(width)), int(std::lround(height)));
}

void JXFullScreenContentView::setTracksBottomEdge(bool tracks)
{
    m_tracksBottomEdge = tracks;
    if (!tracks)
        m_autoHideTimer.stop();
}

void JXFullScreenContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode writes the colour with its alpha as it is instead of blending it over what was
    // there. It stays set for the picture below.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), m_backgroundColor);
    if (!m_backgroundImage.isNull()) {
        const QRect target = backdropRect(QSizeF(size()), QSizeF(m_backgroundImage.size()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_backgroundImage);
    }
}

void JXFullScreenContentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_filtering) {
        // Children (the paper, the text) cover the bottom edge: every mouse move of the window is watched.
        qApp->installEventFilter(this);
        m_filtering = true;
    }
}

void JXFullScreenContentView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    // Hiding ends the cycle without posting a close notification; the cleared flag lets the next
    // showing start afresh.
    m_autoHideTimer.stop();
    m_controlPanelVisible = false;
}

bool JXFullScreenContentView::eventFilter(QObject* watched, QEvent* event)
{
    // The window system's moves reach the native window first, whichever child lies under the pointer (and
    // children without mouse tracking are sent none).
    if (m_tracksBottomEdge && event->type() == QEvent::MouseMove && watched == window()->windowHandle())
        pointerMovedTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return QWidget::eventFilter(watched, event);
}

QRect JXFullScreenContentView::windowFrame() const
{
    const QWidget* top = window();
    return QRect(top->mapToGlobal(QPoint(0, 0)), top->size());
}

void JXFullScreenContentView::postWithWindow(const QString& name)
{
    platform::NotificationCenter::defaultCenter().post(name, static_cast<const QWidget*>(window()));
}

void JXFullScreenContentView::pointerMovedTo(const QPoint& globalPosition)
{
    if (!m_tracksBottomEdge || m_controlPanelVisible)
        return;
    const QRect frame = windowFrame();
    // QRect::bottom() is the last row inside, hence the + 1: for a frame of rows 0 to 1079 the
    // strip is rows 1078 and 1079.
    const QRect strip(frame.left(), frame.bottom() + 1 - trackingStripHeight, frame.width(), trackingStripHeight);
    if (!strip.contains(globalPosition))
        return;
    // Set before posting, so a move that arrives while observers run is not reported a second
    // time.
    m_controlPanelVisible = true;
    postWithWindow(JXFullScreenShowControlPanelNotification);
    m_autoHideTimer.start();
}

void JXFullScreenContentView::autoHide()
{
    const QRect frame = windowFrame();
    // Much taller than the strip that opens the panel, so the pointer can travel over the
    // controls: with rows 0 to 1079 the zone starts at row 980.
    const QRect zone(frame.left(), frame.bottom() + 1 - bottomZoneHeight, frame.width(), bottomZoneHeight);
    if (zone.contains(QCursor::pos())) {
        m_autoHideTimer.start();
        return;
    }
    m_controlPanelVisible = false;
    postWithWindow(JXFullScreenCloseControlPanelNotification);
}
