#pragma once

#include "framework/AppKitExport.h"

#include <QPainterPath>
#include <QWidget>

// A fraction from 0 to 1 as a pie: a thin circle with a slice growing clockwise from twelve o'clock, a filled
// disc at 1 or more; drawn in the secondary label colour, so it follows the appearance.
class JX_EXPORT JXPieProgressView : public QWidget {
public:
    explicit JXPieProgressView(QWidget* parent = nullptr);

    double doubleValue() const { return m_value; }
    void setDoubleValue(double value);
    // Space left free on every side of the pie.
    double margin() const { return m_margin; }
    void setMargin(double margin);

    QRectF pieRect() const;
    // The slice of a value below 1 (its radius from the width alone).
    QPainterPath slicePath() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
    double m_margin = 4;
};
