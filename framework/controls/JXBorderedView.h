#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// A view framed by a one-point line along each of its four edges: black (white in the dark appearance) with
// border type 1, otherwise a light grey (the tertiary label colour in the dark appearance).
class JX_EXPORT JXBorderedView : public QWidget {
    Q_OBJECT
public:
    explicit JXBorderedView(QWidget* parent = nullptr);
    ~JXBorderedView() override;

    unsigned borderType() const { return m_borderType; }
    void setBorderType(unsigned type);

    // The four lines for a size of the view: top, bottom, left, right (the side lines between the others).
    static QList<QRect> borderLineRects(const QSize& size);
    QColor borderColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned m_borderType = 2;
};
