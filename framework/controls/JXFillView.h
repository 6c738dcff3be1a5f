#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QWidget>

// A rectangle filled with one colour, optionally framed by a faint one-point border, drawn at alpha 0.5
// while disabled. Without a colour it draws nothing, not even the border.
class JX_EXPORT JXFillView : public QWidget {
    Q_OBJECT
public:
    explicit JXFillView(QWidget* parent = nullptr);
    ~JXFillView() override;

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    bool isBordered() const { return m_bordered; }
    void setBordered(bool bordered);
    // Enabling is the widget's own (setEnabled).

    // The fill drawn now.
    QColor effectiveFillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor m_fillColor;
    bool m_bordered = false;
};
