#pragma once

#include "app/PlumenerExport.h"

#include <QWidget>

class QPropertyAnimation;

// A borderless transient panel that shows over a window, starts fading out after an interval and closes
// itself when it has faded (it is deleted then). It stands where the framework's notification panel will.
class PLM_EXPORT PLMNotificationPanel : public QWidget {
    Q_OBJECT
    // Where the fade is, for platforms that cannot make a window transparent.
    Q_PROPERTY(double fadeStep MEMBER m_fadeStep)
public:
    // How long the fading takes, in milliseconds.
    static constexpr int FadeDuration = 400;

    // A panel of the content rectangle's size; it is placed when shown.
    explicit PLMNotificationPanel(const QRect& contentRect);
    ~PLMNotificationPanel() override;

    // Centred horizontally over the window; vertically near its top (0), in its middle (1) or near its
    // bottom (2). Without a window, over the primary screen's visible area.
    void showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(
        QWidget* window, int verticalAlignment, double seconds);
    // 20 points in from the top right corner of the visible area of the window's screen.
    void showInTopRightOfScreenContainingWindow_fadeAfterInterval(QWidget* window, double seconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showAndFadeAfterInterval(double seconds);
    void fadeOut();
    QPropertyAnimation* m_fade = nullptr;
    double m_fadeStep = 1.0;
};
