#include "framework/notes/JXCommentPopoverButtonImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace JXCommentPopoverButtonImagesLocal {

QPixmap canvas(QSizeF size)
{
    // Drawn at twice the size so that the images stay sharp on fine screens.
    QPixmap pixmap((size * 2).toSize());
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon triangle(QSizeF size, QRectF rect, const QColor& color, double lineWidth, bool left)
{
    QPixmap pixmap = canvas(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (left) {
        path.moveTo(rect.right(), rect.top());
        path.lineTo(rect.left(), rect.center().y());
        path.lineTo(rect.right(), rect.bottom());
    } else {
        path.moveTo(rect.left(), rect.top());
        path.lineTo(rect.right(), rect.center().y());
        path.lineTo(rect.left(), rect.bottom());
    }
    painter.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    return QIcon(pixmap);
}

// The drawing that stands in until the shared button images are installed.
class StandInImages : public JXCommentPopoverButtonImages {
public:
    QIcon menuColorSquareIconForColor_strokeColor(const QColor& color, const QColor& strokeColor) override
    {
        QPixmap pixmap = canvas(QSizeF(12, 12));
        QPainter painter(&pixmap);
        painter.fillRect(QRectF(0.5, 0.5, 11, 11), color);
        painter.setPen(QPen(strokeColor, 1));
        painter.drawRect(QRectF(0.5, 0.5, 11, 11));
        return QIcon(pixmap);
    }
    QIcon goLeftButtonImageWithSize_triangleRect_color_lineWidth(
        QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth) override
    {
        return triangle(size, triangleRect, color, lineWidth, true);
    }
    QIcon goRightButtonImageWithSize_triangleRect_color_lineWidth(
        QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth) override
    {
        return triangle(size, triangleRect, color, lineWidth, false);
    }
};

JXCommentPopoverButtonImages* installedImages = nullptr;

} // namespace JXCommentPopoverButtonImagesLocal

JXCommentPopoverButtonImages& JXCommentPopoverButtonImages::current()
{
    using namespace JXCommentPopoverButtonImagesLocal;
    static StandInImages standIn;
    return installedImages ? *installedImages : standIn;
}

void JXCommentPopoverButtonImages::install(JXCommentPopoverButtonImages* images)
{
    JXCommentPopoverButtonImagesLocal::installedImages = images;
}
