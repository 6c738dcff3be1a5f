/*
 * Shows a rounded plate over a window or in a screen corner, holds it at full opacity for a given
 * time, then fades it out and closes it. The show methods first choose the panel's form, a child
 * of the window or a separate tool window, then position it, read the appearance and start the
 * timer. The timer leads to fadeOut and its animation to fadeOutDidEnd. Text messages share a
 * single panel, which is resized and refilled for each message.
 */
#include "JXNotificationPanel.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextLayoutFonts.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>
#include <cmath>

namespace jxnotificationpanel {

constexpr double cornerRadius = 15;
constexpr int screenInset = 20;
constexpr double defaultMinWidth = 300;
constexpr int messagePanelHeight = 80;
// Top 25 and height 30 leave another 25 below in a panel of 80, which centres the line of text.
constexpr int messageFieldTop = 25;
constexpr int messageFieldHeight = 30;

// One value for every panel, returned by reference so that the getter and the setter use the same
// storage. A change applies to fades started afterwards.
int& fadeDuration()
{
    static int milliseconds = 500;
    return milliseconds;
}

QScreen* screenOf(const QWidget* window)
{
    return window ? window->screen() : QGuiApplication::primaryScreen();
}

QFont messageFont()
{
    QFont font = platform::FontManager::systemFont(26);
    font.setWeight(QFont::Light);
    // Drawn as the text system draws it: a point per pixel.
    return platform::TextLayoutFonts::instance().layoutFont(font);
}

// Made on first use and kept for the run (a window the panel was shown over takes it down with it; it is
// then made again).
struct SharedMessage {
    QPointer<JXNotificationPanel> panel;
    QPointer<QLabel> field;
};

SharedMessage& sharedMessage()
{
    static SharedMessage shared;
    return shared;
}

} // namespace jxnotificationpanel

namespace jxnp = jxnotificationpanel;

// Only the size of contentRect is used; the show methods set the position. The fade uses a
// graphics effect because window opacity has no effect on a child widget, which the panel is while
// it lies over a window.
JXNotificationPanel::JXNotificationPanel(const QRect& contentRect)
    : QWidget(nullptr)
    , m_contentView(new QWidget(this))
    , m_opacityEffect(new QGraphicsOpacityEffect(this))
{
    setObjectName(QStringLiteral("notificationPanel"));
    becomeToolWindow();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(contentRect.size());
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_contentView->setGeometry(rect());
    m_contentView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_opacityEffect->setOpacity(1.0);
    setGraphicsEffect(m_opacityEffect);
    m_fadeTimer.setSingleShot(true);
    connect(&m_fadeTimer, &QTimer::timeout, this, &JXNotificationPanel::fadeOut);
}

JXNotificationPanel::~JXNotificationPanel()
{
    m_fadeTimer.stop();
    if (m_fadeOutAnimation)
        m_fadeOutAnimation->stop();
}

int JXNotificationPanel::fadeDuration()
{
    return jxnp::fadeDuration();
}

void JXNotificationPanel::setFadeDuration(int milliseconds)
{
    jxnp::fadeDuration() = milliseconds;
}

QFont JXNotificationPanel::messageFont()
{
    return jxnp::messageFont();
}

double JXNotificationPanel::opacity() const
{
    return m_opacityEffect->opacity();
}

void JXNotificationPanel::becomeToolWindow()
{
    const Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
        | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint;
    // setParent hides the widget and may recreate its native window, so it is called only when the
    // form really changes. The callers show the panel again afterwards.
    if (parentWidget() || windowFlags() != flags)
        setParent(nullptr, flags);
}

// As a child the panel moves with the window, takes its coordinates from it and is deleted along
// with it.
void JXNotificationPanel::becomeOverlayOfWindow(QWidget* window)
{
    if (parentWidget() != window)
        setParent(window, Qt::Widget);
}

void JXNotificationPanel::showAndFadeAfterInterval(double seconds)
{
    if (m_fadeOutAnimation) {
        // A fade still running would keep pulling the opacity down after the reset below. The
        // pointer must be cleared too, as fadeOut does nothing while it is set.
        m_fadeOutAnimation->stop();
        m_fadeOutAnimation = nullptr;
    }
    m_fadeTimer.stop();
    m_opacityEffect->setOpacity(1.0);
    show();
    raise();
    // Negative times count as 0, which starts the fade as soon as the event loop runs; 1.5 seconds
    // become 1500 milliseconds.
    m_fadeDelay = std::max(0.0, seconds);
    m_fadeTimer.start(int(std::lround(m_fadeDelay * 1000)));
}

// A panel of 300 by 80 in a window of 800 by 680 leaves 600 free. The x is 250, and y is 300 for
// Centered, 200 for UpperThird and 400 for LowerThird. Other codes give 600, at the bottom edge.
QPoint JXNotificationPanel::originOverWindow(QSize window, QSize panel, unsigned verticalAlignment)
{
    const double x = (window.width() - panel.width()) * 0.5;
    const double free = window.height() - panel.height();
    // The codes speak of the panel's bottom edge above the window's bottom; y here grows downwards.
    double bottomOffset = 0;
    switch (verticalAlignment) {
    case Centered:
        bottomOffset = free * 0.5;
        break;
    case UpperThird:
        bottomOffset = 2 * free / 3;
        break;
    case LowerThird:
        bottomOffset = free / 3;
        break;
    default:
        break;
    }
    return QPoint(int(std::lround(x)), int(std::lround(free - bottomOffset)));
}

// For an area at (0, 25) that is 1440 wide, a panel 300 wide goes to x 1120 and y 45.
QPoint JXNotificationPanel::originInTopRightOfArea(const QRect& visibleArea, QSize panel)
{
    return QPoint(
        visibleArea.x() + visibleArea.width() - panel.width() - jxnp::screenInset, visibleArea.y() + jxnp::screenInset);
}

void JXNotificationPanel::showCenteredRelativeToWindow_fadeAfterInterval(QWidget* window, double seconds)
{
    showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(window, Centered, seconds);
}

void JXNotificationPanel::showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(
    QWidget* window, unsigned verticalAlignment, double seconds)
{
    QWidget* top = window ? window->window() : nullptr;
    if (top) {
        // The form is settled before the move, because setParent puts the widget at (0, 0) and
        // decides whether the position is relative to the window or to the desktop.
        becomeOverlayOfWindow(top);
        move(originOverWindow(top->size(), size(), verticalAlignment));
    } else {
        // Without a window, over the primary screen's visible area.
        becomeToolWindow();
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        move(area.topLeft() + originOverWindow(area.size(), size(), verticalAlignment));
    }
    updateForCurrentAppearance();
    showAndFadeAfterInterval(seconds);
}

void JXNotificationPanel::showInTopRightOfScreenContainingWindow_fadeAfterInterval(QWidget* window, double seconds)
{
    becomeToolWindow();
    QScreen* screen = jxnp::screenOf(window);
    move(originInTopRightOfArea(screen ? screen->availableGeometry() : QRect(), size()));
    updateForCurrentAppearance();
    showAndFadeAfterInterval(seconds);
}

void JXNotificationPanel::updateForCurrentAppearance()
{
    m_dark = platform::NamedColorCatalog::usesDarkAppearance();
    update();
}

void JXNotificationPanel::fadeOut()
{
    if (m_fadeOutAnimation)
        return;
    auto* animation = new QPropertyAnimation(m_opacityEffect, "opacity", this);
    animation->setDuration(jxnp::fadeDuration());
    // Starts from the current opacity so that the fade begins without a jump.
    animation->setStartValue(m_opacityEffect->opacity());
    animation->setEndValue(0.0);
    m_fadeOutAnimation = animation;
    connect(animation, &QPropertyAnimation::finished, this, &JXNotificationPanel::fadeOutDidEnd);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void JXNotificationPanel::fadeOutDidEnd()
{
    // Cleared so that the next showing can fade again. Closing merely hides the panel, as it isn't
    // set to delete on close, so it can be reused.
    m_fadeOutAnimation = nullptr;
    close();
}

void JXNotificationPanel::paintEvent(QPaintEvent*)
{
    // Rounded and translucent; there is no blur of what lies behind.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), jxnp::cornerRadius, jxnp::cornerRadius);
    painter.fillPath(
        plate, m_dark ? QColor::fromRgbF(0.17f, 0.17f, 0.17f, 0.88f) : QColor::fromRgbF(0.97f, 0.97f, 0.97f, 0.92f));
    // A faint edge keeps the plate apart from a window of nearly its own colour.
    QPainterPath edge;
    // Half a pixel inwards keeps the one-pixel stroke wholly inside the widget; on the bounds
    // themselves its outer half would be cut off.
    edge.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), jxnp::cornerRadius, jxnp::cornerRadius);
    painter.strokePath(edge, QPen(m_dark ? QColor::fromRgbF(1, 1, 1, 0.15f) : QColor::fromRgbF(0, 0, 0, 0.15f), 1));
}

// Null before the first message, and again after the window that held the panel has been
// destroyed.
JXNotificationPanel* JXNotificationPanel::sharedMessagePanel()
{
    return jxnp::sharedMessage().panel;
}

QLabel* JXNotificationPanel::sharedMessageField()
{
    return jxnp::sharedMessage().field;
}

void JXNotificationPanel::showNotificationMessage_relativeToWindow_verticalAlignment_fadeAfterInterval(
    const QString& message, QWidget* window, unsigned verticalAlignment, double seconds)
{
    showNotificationMessage_relativeToWindow_minWidth_verticalAlignment_fadeAfterInterval(
        message, window, jxnp::defaultMinWidth, verticalAlignment, seconds);
}

void JXNotificationPanel::showNotificationMessage_relativeToWindow_minWidth_verticalAlignment_fadeAfterInterval(
    const QString& message, QWidget* window, double minWidth, unsigned verticalAlignment, double seconds)
{
    // Returns before touching the shared panel, so a message already showing stays as it is.
    if (message.isEmpty()) {
        platform::beep();
        return;
    }
    QScreen* screen = window ? window->screen() : nullptr;
    const double maxWidth = screen ? 2 * std::round(screen->geometry().width() / 3.0) : 0;
    const QFont font = jxnp::messageFont();
    const QFontMetricsF metrics(font);
    // The upper limit is applied last and so wins over minWidth. On a screen 1440 wide it is 960:
    // text of 200 gives 220, raised to a minimum of 300, while text of 1200 is cut to 960.
    const int width = int(std::lround(std::min(std::max(metrics.horizontalAdvance(message) + 20, minWidth), maxWidth)));
    jxnp::SharedMessage& shared = jxnp::sharedMessage();
    // The label lives inside the panel, so if either is gone both are made anew; deleting a null
    // panel does nothing.
    if (!shared.panel || !shared.field) {
        delete shared.panel.data();
        shared.panel = new JXNotificationPanel(QRect(0, 0, width, jxnp::messagePanelHeight));
        shared.field = new QLabel(shared.panel->contentView());
        shared.field->setObjectName(QStringLiteral("message"));
        shared.field->setFont(font);
        shared.field->setAlignment(Qt::AlignCenter);
        // Messages are shown literally, even when they contain something that looks like markup.
        shared.field->setTextFormat(Qt::PlainText);
        shared.field->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = shared.field->palette();
        palette.setColor(QPalette::WindowText, platform::labelColor());
        shared.field->setPalette(palette);
    } else if (shared.panel->isVisible()) {
        // The old message is taken down before the panel changes size and text; its timer and any
        // running fade are reset when the panel is shown again.
        shared.panel->close();
    }
    JXNotificationPanel& panel = *shared.panel;
    panel.resize(width, jxnp::messagePanelHeight);
    panel.contentView()->setGeometry(panel.rect());
    shared.field->setGeometry(0, jxnp::messageFieldTop, width, jxnp::messageFieldHeight);
    shared.field->setText(metrics.elidedText(message, Qt::ElideRight, width));
    panel.showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(window, verticalAlignment, seconds);
}
