#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QWidget>

// A view that fills itself with one colour: the border lines of header and footer bars.
class JX_EXPORT JXHFDividerView : public QWidget {
    Q_OBJECT
public:
    explicit JXHFDividerView(QWidget* parent = nullptr);
    ~JXHFDividerView() override;

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fillColor;
};
