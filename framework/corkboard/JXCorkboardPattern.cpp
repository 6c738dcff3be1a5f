#include "framework/corkboard/JXCorkboardPattern.h"

#include <QPainter>
#include <cstdint>

namespace {

// A small fixed generator, so that the texture is the same on every machine and every run.
struct SpeckleGenerator {
    std::uint32_t state = 0x2545F491u;
    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double fraction() { return double(next() % 10000) / 10000.0; }
};

QImage drawCork()
{
    constexpr int side = 128;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(176, 132, 86));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    SpeckleGenerator random;
    // Granules of lighter and darker cork; each is drawn again across the edges so the tile repeats
    // without seams.
    for (int i = 0; i < 900; ++i) {
        const double x = random.fraction() * side;
        const double y = random.fraction() * side;
        const double radius = 0.6 + random.fraction() * 1.8;
        const int shade = int(random.fraction() * 70) - 35;
        const QColor color(std::clamp(176 + shade, 0, 255), std::clamp(132 + shade, 0, 255),
            std::clamp(86 + shade * 3 / 4, 0, 255), 150);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (int dx : {-side, 0, side}) {
            for (int dy : {-side, 0, side})
                painter.drawEllipse(QPointF(x + dx, y + dy), radius, radius * 0.8);
        }
    }
    painter.end();
    // Opaque, so that filling the board copies the tile instead of blending it.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

namespace JXCorkboardPattern {

const QImage& image()
{
    static const QImage cork = drawCork();
    return cork;
}

QBrush brush()
{
    return QBrush(image());
}

} // namespace JXCorkboardPattern
