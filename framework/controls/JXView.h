#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QWidget>

// A view with an optional background colour (light appearance only) and a border of its own width and
// colour on each side.
class JX_EXPORT JXView : public QWidget {
    Q_OBJECT
public:
    explicit JXView(QWidget* parent = nullptr);
    ~JXView() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // Widths in points: left, top, right, bottom as QMarginsF keeps them.
    QMarginsF borders() const { return m_borders; }
    void setBorders(const QMarginsF& borders);
    // The four colours in the order top, left, bottom, right; any other count draws no border.
    QList<QColor> borderColors() const { return m_borderColors; }
    void setBorderColors(const QList<QColor>& colors);
    // Four copies of one colour (an invalid colour clears them); reads the first.
    QColor borderColor() const { return m_borderColors.isEmpty() ? QColor() : m_borderColors.first(); }
    void setBorderColor(const QColor& color);

    // The bands drawn for a size, in drawing order (left, right, top, bottom), with their colours.
    QList<QPair<QRectF, QColor>> borderBands(const QSizeF& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor;
    QMarginsF m_borders;
    QList<QColor> m_borderColors;
};
