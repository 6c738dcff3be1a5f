#include "framework/foundation/drawing/JXBezierPathAdditions.h"
#include "framework/foundation/drawing/JXStringGlyphDrawing.h"
#include "support/ExternalTool.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace JXBezierPathAdditions;

// An offscreen picture of the shapes and glyph images, compared with a reference image kept in the tests'
// data (made once with PLM_WRITE_DRAWING_REFERENCE set, and looked at). Antialiasing may differ in the last
// bits between library versions, hence the tolerance.
namespace {

QImage drawingScene()
{
    QImage scene(320, 160, QImage::Format_ARGB32);
    scene.fill(Qt::white);
    QPainter painter(&scene);
    painter.setRenderHint(QPainter::Antialiasing);

    // Top row: rounded rectangles with each single corner, all corners and none (flipped: y down).
    const unsigned masks[]
        = {JXTopLeftCorner, JXTopRightCorner, JXBottomLeftCorner, JXBottomRightCorner, JXAllCorners, 0};
    for (int i = 0; i < 6; ++i) {
        const BezierPath path = bezierPathWithRoundedRect_inCorners_cornerRadius_flipped(
            QRectF(8 + i * 52, 8, 44, 30), masks[i], 12, true);
        linearGradientFillWithStartColor_endColor(path, painter, QColor(70, 130, 220), QColor(20, 40, 120));
    }

    // Middle row: triangles and chevrons pointing each way on screen, and arrow heads.
    painter.setBrush(QColor(200, 60, 40));
    painter.setPen(Qt::NoPen);
    bezierPathWithUpPointingTriangleInRect_flipped(QRectF(8, 50, 20, 20), true).fill(painter, QColor(200, 60, 40));
    bezierPathWithDownPointingTriangleInRect_flipped(QRectF(34, 50, 20, 20), true).fill(painter, QColor(200, 60, 40));
    bezierPathWithLeftPointingTriangleInRect(QRectF(60, 50, 20, 20)).fill(painter, QColor(200, 60, 40));
    bezierPathWithRightPointingTriangleInRect(QRectF(86, 50, 20, 20)).fill(painter, QColor(200, 60, 40));
    bezierPathWithUpPointingChevronInRect_flipped_lineWidth(QRectF(116, 54, 16, 10), true, 3)
        .stroke(painter, Qt::black);
    bezierPathWithDownPointingChevronInRect_flipped_lineWidth(QRectF(140, 54, 16, 10), true, 3)
        .stroke(painter, Qt::black);
    bezierPathWithLeftPointingChevronInRect_lineWidth(QRectF(166, 52, 10, 16), 3).stroke(painter, Qt::black);
    bezierPathWithRightPointingChevronInRect_lineWidth(QRectF(186, 52, 10, 16), 3).stroke(painter, Qt::black);
    painter.setPen(QPen(Qt::darkGreen, 2));
    painter.drawLine(QPointF(210, 60), QPointF(310, 60));
    for (const BezierPath& head :
        bezierPathArrowHeadsForLineWithStartPoint_endPoint_startArrowStyle_endArrowStyle_width_length(
            QPointF(210, 60), QPointF(310, 60), JXArrowNotched, JXArrowClosed, 2, 10)) {
        head.fill(painter, Qt::darkGreen);
        head.stroke(painter, Qt::darkGreen);
    }

    // Bottom row: glyph images of a letter, a symbol and a descender, on their backgrounds, and a bilinear fill.
    const char16_t* glyphs[] = {u"A", u"\u2605", u"g", u"\u2190"};
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    for (int i = 0; i < 4; ++i) {
        const platform::Image image
            = JXStringGlyphDrawing::imageWithSize_inset_font_color_backgroundColor(QString::fromUtf16(glyphs[i]),
                QSizeF(60, 60), QSizeF(6, 6), font, QColor(40, 40, 40), QColor(250, 220, 120));
        image.draw(painter, QRectF(8 + i * 66, 90, 60, 60));
    }
    BezierPath bar;
    bar.path.addRect(QRectF(276, 90, 36, 60));
    horizontalBilinearGradientFillWithOuterColor_innerColor(bar, painter, QColor(120, 0, 160), Qt::white);
    painter.end();
    return scene;
}

} // namespace

TEST(DrawingReference, ShapesAndGlyphImagesMatchTheReference)
{
    const QImage scene = drawingScene();
    const QString referencePath
        = qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/drawing/shapes-and-glyphs.png");
    if (qEnvironmentVariableIsSet("PLM_WRITE_DRAWING_REFERENCE")) {
        ASSERT_TRUE(scene.save(referencePath));
        SKIP_OR_FAIL_IN_CI() << "reference written to " << referencePath.toStdString();
    }
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(reference.isNull()) << referencePath.toStdString();
    ASSERT_EQ(reference.size(), scene.size());
    qint64 total = 0;
    int farOff = 0;
    for (int y = 0; y < scene.height(); ++y) {
        for (int x = 0; x < scene.width(); ++x) {
            const QRgb a = scene.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            const int difference = std::max(
                {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            total += difference;
            farOff += difference > 64 ? 1 : 0;
        }
    }
    const double pixels = double(scene.width()) * scene.height();
    EXPECT_LT(total / pixels, 0.5);
    // A corner rounded wrongly changes about 30 pixels.
    EXPECT_LT(farOff, 20);
}
