#pragma once

#include "framework/AppKitExport.h"

#include <QLineF>
#include <QList>
#include <QPointer>
#include <QWidget>

class QTimer;

// A white spinner of twelve spokes for dark backgrounds (the media player shows one while media loads): the
// first spoke pure white, the others fading to grey, stepping 30 degrees clockwise fifteen times a second.
class JX_EXPORT JXWhiteProgressIndicator : public QWidget {
public:
    explicit JXWhiteProgressIndicator(QWidget* parent = nullptr);
    ~JXWhiteProgressIndicator() override;

    bool isSpinning() const { return m_timer != nullptr; }
    void setSpinning(bool spinning);
    bool isDisplayedWhenStopped() const { return m_displayedWhenStopped; }
    void setDisplayedWhenStopped(bool displayed) { m_displayedWhenStopped = displayed; }
    // The animation's phase, from 0 up to 1.
    double doubleValue() const { return m_value; }
    void setDoubleValue(double value) { m_value = value; }
    QTimer* timer() const { return m_timer; }
    // One tick: the next spoke leads.
    void animate();

    struct Spoke {
        QLineF line;
        double white;
    };
    // The spokes as they are drawn now, first spoke first; none when nothing is drawn.
    QList<Spoke> spokes() const;
    double lineWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_displayedWhenStopped = true;
    double m_value = 0;
    QPointer<QTimer> m_timer;
};
