#pragma once

#include "platform/PlatformExport.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace platform {

// The desktop's indeterminate spinner: a ring of lines, the brightest one stepping round on a timer, each
// line fading behind it. The owner gives the number of lines, their length, width and inner margin and
// their colour; the ring is centred in the view and follows its size.
class PLM_PLATFORM_EXPORT SpinningProgressView : public QWidget {
    Q_OBJECT
public:
    explicit SpinningProgressView(QWidget* parent = nullptr);

    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    double lineLength() const { return m_lineLength; }
    void setLineLength(double length);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    double innerMargin() const { return m_innerMargin; }
    void setInnerMargin(double margin);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_timer.isActive(); }
    // The line drawn brightest now.
    int currentLine() const { return m_step; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_numberOfLines = 12;
    double m_lineLength = 9;
    double m_lineWidth = 3;
    double m_innerMargin = 7;
    QColor m_lineColor = Qt::black;
    QTimer m_timer;
    int m_step = 0;
};

} // namespace platform
