/*
 * Declares a panel whose only state is its two colours; the radius and border width are fixed in
 * paintEvent.
 */
#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QWidget>

// A plain rounded panel: filled, with a 1-point border, corners of radius 6.
class JX_EXPORT JXRoundedRectView : public QWidget {
    Q_OBJECT
public:
    explicit JXRoundedRectView(QWidget* parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor = QColor::fromRgbF(0.89, 0.9, 0.92);
    // Has no default here because the constructor fills it from the widget's palette.
    QColor m_borderColor;
};
