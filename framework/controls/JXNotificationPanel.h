#pragma once

#include "framework/AppKitExport.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;

// A transient, translucent, rounded message panel that ignores the mouse and fades away by itself after an
// interval. Over a window it is a frameless overlay child of the window (so it moves with it on X11 and
// Wayland alike); in the top right corner of a screen it is a frameless tool window that takes no input (on
// Wayland the compositor decides where such a window goes). A closed panel stays and can be shown again,
// unless its owner asked for Qt::WA_DeleteOnClose. An overlay is a child of its window and goes with it, so
// owners keep panels in QPointers.
//
// Callers add their own views to contentView(), or show a one-line message in the application's shared
// panel with showNotificationMessage_relativeToWindow_verticalAlignment_fadeAfterInterval.
class JX_EXPORT JXNotificationPanel : public QWidget {
    Q_OBJECT
public:
    // Vertical places over a window: centred, in the upper third, in the lower third; any other code puts the
    // panel at the window's bottom edge.
    enum VerticalAlignment : unsigned { Centered = 0, UpperThird = 1, LowerThird = 2 };

    // A panel of the content rectangle's size (its origin is not used: the panel is placed when shown).
    explicit JXNotificationPanel(const QRect& contentRect);
    ~JXNotificationPanel() override;

    QWidget* contentView() const { return m_contentView; }

    // Shows the panel where it stands at full opacity and fades it out after the interval; showing again
    // stops a running fade, cancels a pending one and starts the interval anew.
    void showAndFadeAfterInterval(double seconds);
    void showCenteredRelativeToWindow_fadeAfterInterval(QWidget* window, double seconds);
    void showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(
        QWidget* window, unsigned verticalAlignment, double seconds);
    // 20 points in from the top right corner of the visible area of the window's screen.
    void showInTopRightOfScreenContainingWindow_fadeAfterInterval(QWidget* window, double seconds);
    // Takes the light or dark look of the application's appearance (each placing does, before showing).
    void updateForCurrentAppearance();
    bool usesDarkAppearance() const { return m_dark; }
    void fadeOut();
    bool isFading() const { return m_fadeOutAnimation != nullptr; }
    // The panel's drawn opacity (1 shown, falling to 0 while it fades).
    double opacity() const;
    // The seconds the last showing waits before it fades (0 before the first showing).
    double fadeDelay() const { return m_fadeDelay; }

    // The top-left corner the panel takes over the window (in the window's coordinates) and in the top right
    // of the visible area.
    static QPoint originOverWindow(QSize window, QSize panel, unsigned verticalAlignment);
    static QPoint originInTopRightOfArea(const QRect& visibleArea, QSize panel);

    // A one-line message in the shared panel: as wide as the text and 20 points, at least the minimum width
    // (300 without one) and at most two thirds of the window's screen; an empty message beeps.
    static void showNotificationMessage_relativeToWindow_minWidth_verticalAlignment_fadeAfterInterval(
        const QString& message, QWidget* window, double minWidth, unsigned verticalAlignment, double seconds);
    static void showNotificationMessage_relativeToWindow_verticalAlignment_fadeAfterInterval(
        const QString& message, QWidget* window, unsigned verticalAlignment, double seconds);
    static JXNotificationPanel* sharedMessagePanel();
    static QLabel* sharedMessageField();

    // The font of the panels' one-line messages: the system font of 26 points, light.
    static QFont messageFont();

    // The length of the fade-out, in milliseconds (500; tests make it shorter).
    static int fadeDuration();
    static void setFadeDuration(int milliseconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void becomeOverlayOfWindow(QWidget* window);
    void becomeToolWindow();
    void fadeOutDidEnd();

    QWidget* m_contentView = nullptr;
    QGraphicsOpacityEffect* m_opacityEffect = nullptr;
    QTimer m_fadeTimer;
    QPointer<QPropertyAnimation> m_fadeOutAnimation;
    double m_fadeDelay = 0;
    bool m_dark = false;
};
