#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QWidget>

// A swatch: its colour framed by a one-point line in the window frame colour.
class JX_EXPORT JXLabelView : public QWidget {
    Q_OBJECT
public:
    explicit JXLabelView(QWidget* parent = nullptr);
    ~JXLabelView() override;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::blue;
};
