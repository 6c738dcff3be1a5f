#pragma once

#include "framework/AppKitExport.h"

#include <QPointer>
#include <QWidget>

// A ring in the palette's highlight colour round the control of a window that has the keyboard, however it
// got it (the desktop's style marks the focus only after Tab, and some controls not at all). The ring lies
// over the control's own edge, so that the views round it never cut it off, and follows the control as it
// moves, resizes or hides; it takes no clicks.
class JX_EXPORT JXFocusRing : public QWidget {
public:
    static constexpr int ringWidth = 2;

    // A ring for the window, owned by it.
    static JXFocusRing* install(QWidget& window);
    // The control it is drawn round; none while the keyboard is elsewhere.
    QWidget* ringedWidget() const { return m_widget; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit JXFocusRing(QWidget& window);
    void focusMoved(QWidget* now);
    void follow(QWidget* widget);
    void updatePlace();

    QPointer<QWidget> m_widget;
    QList<QPointer<QWidget>> m_watched;
};
