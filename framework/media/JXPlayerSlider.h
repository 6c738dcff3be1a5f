#pragma once

#include "framework/AppKitExport.h"

#include <QRectF>
#include <QWidget>

// The player strip's two sliders, drawn for a dark panel: the volume slider with a round knob and the time
// slider (the scrubber) with a thin bar of a knob. Values are doubles; a press or drag sets the value and
// reports it through valueChangedByUser, so that the owner can act on it as on an action.
class JX_EXPORT JXPlayerSlider : public QWidget {
    Q_OBJECT
public:
    explicit JXPlayerSlider(QWidget* parent = nullptr);

    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }
    double doubleValue() const { return m_value; }
    void setMinValue(double value);
    void setMaxValue(double value);
    // Kept within the range; no report.
    void setDoubleValue(double value);

    // The platform knob's thickness: the knob runs over the width less this.
    static constexpr double KnobThickness = 15;
    // The knob's and the track's rectangles as drawn (y-down, in the slider's own coordinates).
    virtual QRectF knobRect() const;
    virtual QRectF barRect() const;

Q_SIGNALS:
    void valueChangedByUser(double value);

protected:
    // The knob and track of a plain slider, from which both kinds derive theirs.
    QRectF baseKnobRect() const;
    QRectF baseBarRect() const;
    virtual void drawBar(QPainter& painter) const;
    virtual void drawKnob(QPainter& painter) const;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void trackTo(double x);
    double m_minValue = 0;
    double m_maxValue = 1;
    double m_value = 0;
};

class JX_EXPORT JXPlayerScrubbingSlider : public JXPlayerSlider {
    Q_OBJECT
public:
    using JXPlayerSlider::JXPlayerSlider;
    QRectF knobRect() const override;
    QRectF barRect() const override;
    // A diamond through the midpoints of the rectangle's sides: left, top, right, bottom.
    static QPainterPath scrubberBezierPathFromRect(const QRectF& rect);

protected:
    void drawBar(QPainter& painter) const override;
    void drawKnob(QPainter& painter) const override;
};
