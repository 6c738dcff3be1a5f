#pragma once

#include <QImage>
#include <QWidget>

// What a control draws, on a background of the given colour: controls paint no background of their own
// here, so only what they draw lands on the image.
inline QImage renderedControl(QWidget& widget, const QColor& background = Qt::white)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Colours as an 8-bit image holds them.
inline bool sameRgb(const QColor& a, const QColor& b)
{
    return a.rgba() == b.rgba();
}
