#pragma once

#include "framework/AppKitExport.h"

#include <QTimer>
#include <QWidget>

// An indeterminate spinning progress indicator: twelve spokes, the brightest one turning. It turns on a
// timer, so it moves while the main thread runs its event loop (long work waits in a loop that paints).
class JX_EXPORT JXProgressIndicator : public QWidget {
    Q_OBJECT
public:
    explicit JXProgressIndicator(QWidget* parent = nullptr);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};
