/*
 * Places a small top-level panel over a window or in a screen corner, shows it without taking the
 * focus, and lets it remove itself. Both ways of showing compute a position and then share one
 * path: a timer starts the fade, the end of the fade closes the panel, and closing deletes it.
 */
#include "PLMNotificationPanel.h"

#include "app/metadata/PLMAppearance.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace plmnotificationpanel {

constexpr int screenInset = 20;
constexpr int edgeInset = 20;
constexpr double cornerRadius = 8;

// Falls back from the window's screen to the primary one, and to a fixed 800 by 600 area when
// there is no screen at all.
QRect visibleAreaOfScreenContaining(const QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

} // namespace plmnotificationpanel

PLMNotificationPanel::PLMNotificationPanel(const QRect& contentRect)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::NoDropShadowWindowHint)
{
    // The panel must therefore be created with new, and a pointer to it must not be used after it
    // has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    // Only the size of the rectangle is used; its position is ignored.
    setFixedSize(contentRect.size());
}

PLMNotificationPanel::~PLMNotificationPanel() = default;

void PLMNotificationPanel::showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(
    QWidget* window, int verticalAlignment, double seconds)
{
    const QRect area = window ? window->frameGeometry() : plmnotificationpanel::visibleAreaOfScreenContaining(nullptr);
    const int x = area.x() + (area.width() - width()) / 2;
    // Any alignment other than 0 or 2 keeps this middle position. With an area at y 50 of height
    // 600 and a panel 80 high, the middle gives 310, the top 70 and the bottom 550.
    int y = area.y() + (area.height() - height()) / 2;
    if (verticalAlignment == 0)
        y = area.y() + plmnotificationpanel::edgeInset;
    else if (verticalAlignment == 2)
        y = area.bottom() + 1 - height() - plmnotificationpanel::edgeInset;
    move(x, y);
    showAndFadeAfterInterval(seconds);
}

void PLMNotificationPanel::showInTopRightOfScreenContainingWindow_fadeAfterInterval(QWidget* window, double seconds)
{
    const QRect area = plmnotificationpanel::visibleAreaOfScreenContaining(window);
    // QRect's right() is the last column inside, hence the + 1: for a 1920 wide area at 0 and a
    // 300 wide panel, x is 1920 - 20 - 300 = 1600.
    move(area.right() + 1 - plmnotificationpanel::screenInset - width(), area.y() + plmnotificationpanel::screenInset);
    showAndFadeAfterInterval(seconds);
}

void PLMNotificationPanel::showAndFadeAfterInterval(double seconds)
{
    setWindowOpacity(1.0);
    show();
    // With the panel as context, the call is dropped if the panel is destroyed first. 1.5 seconds
    // gives 1500 ms.
    QTimer::singleShot(int(seconds * 1000), this, &PLMNotificationPanel::fadeOut);
}

void PLMNotificationPanel::fadeOut()
{
    // A second timer that fires during the fade must not start another animation.
    if (m_fade)
        return;
    // Platforms without window opacity (offscreen, minimal) step through the fade without it.
    const bool canFade = !QGuiApplication::platformName().contains(QLatin1String("offscreen"))
        && QGuiApplication::platformName() != QLatin1String("minimal");
    // Animating fadeStep changes nothing on screen but takes the same time and still ends in
    // finished, so the panel closes either way.
    m_fade = new QPropertyAnimation(this, canFade ? "windowOpacity" : "fadeStep", this);
    m_fade->setDuration(FadeDuration);
    m_fade->setStartValue(windowOpacity());
    m_fade->setEndValue(0.0);
    connect(m_fade, &QPropertyAnimation::finished, this, &QWidget::close);
    m_fade->start();
}

void PLMNotificationPanel::paintEvent(QPaintEvent*)
{
    // The panel follows the appearance it is shown in: a light or dark rounded plate.
    const bool dark = PLMAppearance::isDarkAppearance(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), plmnotificationpanel::cornerRadius, plmnotificationpanel::cornerRadius);
    // Nothing is painted outside the plate, so the corners stay see-through on the translucent
    // window.
    painter.fillPath(plate, dark ? QColor::fromRgbF(0.15, 0.15, 0.15, 0.92) : QColor::fromRgbF(0.97, 0.97, 0.97, 0.95));
}
