// Icons made when first asked for: they give the pictures of icons made at once, at every size, scale and mode
// a screen asks, and make nothing before.

#include "platform/appkit/DeferredIcon.h"
#include "platform/appkit/Image.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStyle>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using platform::Image;

namespace deferredicontest {

// A 12-point picture with detail finer than a pixel, so that its two scales differ, drawn at 12 and 24 pixels
// when first needed; counts its drawings by width.
Image countedDrawing(std::map<int, int>& drawings)
{
    Image image(QSizeF(12, 12));
    image.addRepresentationsDrawnWhenNeeded({12, 24}, QSizeF(12, 12), [&drawings](int pixels) -> std::optional<QImage> {
        ++drawings[pixels];
        QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.scale(pixels / 12.0, pixels / 12.0);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(20, 90, 200), 0.7));
        painter.setBrush(QColor(200, 40, 40, 160));
        painter.drawEllipse(QRectF(1.3, 2.1, 8.6, 7.4));
        painter.drawLine(QPointF(0.5, 11.2), QPointF(11.5, 0.4));
        return picture;
    });
    return image;
}

// The icon the program made before: both scales drawn at once.
QIcon drawnAtOnce(const Image& image, QSize size)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixels = QPixmap::fromImage(image.rasterised(size * scale));
        pixels.setDevicePixelRatio(scale);
        icon.addPixmap(pixels);
    }
    return icon;
}

struct Request {
    QSize points;
    qreal scale;
    QIcon::Mode mode;
};

// Those at one pixel a point first: the full icon, once made, answers everything.
const Request requests[] = {{{12, 12}, 1.0, QIcon::Normal}, {{8, 8}, 1.0, QIcon::Normal},
    {{16, 16}, 1.0, QIcon::Normal}, {{24, 24}, 1.0, QIcon::Normal}, {{12, 10}, 1.0, QIcon::Selected},
    {{12, 12}, 1.0, QIcon::Disabled}, {{12, 12}, 2.0, QIcon::Normal}, {{12, 12}, 1.5, QIcon::Normal},
    {{12, 12}, 2.0, QIcon::Disabled}, {{16, 16}, 2.0, QIcon::Active}};

void expectSamePictures(const QIcon& made, const QIcon& expected, const char* what)
{
    for (const Request& request : requests) {
        const std::string label = std::string(what) + " at " + std::to_string(request.points.width()) + "x"
            + std::to_string(request.points.height()) + " scale " + std::to_string(request.scale) + " mode "
            + std::to_string(int(request.mode));
        EXPECT_EQ(made.actualSize(request.points, request.mode), expected.actualSize(request.points, request.mode))
            << label;
        const QPixmap got = made.pixmap(request.points, request.scale, request.mode);
        const QPixmap want = expected.pixmap(request.points, request.scale, request.mode);
        EXPECT_EQ(got.devicePixelRatio(), want.devicePixelRatio()) << label;
        EXPECT_EQ(got.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            want.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << label;
        // Painted into a window's pixels as a button paints it.
        for (const qreal scale : {1.0, 2.0}) {
            const auto painted = [&](const QIcon& icon) {
                QImage canvas(QSize(20, 20) * scale, QImage::Format_ARGB32_Premultiplied);
                canvas.setDevicePixelRatio(scale);
                canvas.fill(Qt::white);
                QPainter painter(&canvas);
                icon.paint(&painter, QRect(QPoint(3, 2), request.points), Qt::AlignCenter, request.mode);
                return canvas;
            };
            EXPECT_EQ(painted(made), painted(expected)) << label << " painted at scale " << scale;
        }
    }
}

} // namespace deferredicontest

using namespace deferredicontest;

TEST(DeferredIcon, AnImageIconDrawsEachScaleWhenAskedWithThePicturesOfOneDrawnAtOnce)
{
    std::map<int, int> drawings;
    const Image image = countedDrawing(drawings);
    const QIcon icon = platform::imageIconAtOneAndTwoPixelsAPoint(image, QSize(12, 12));
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(drawings.empty()) << "nothing is drawn before a screen asks";

    // A screen of one pixel a point draws the one scale it shows.
    const QPixmap shown = copy.pixmap(QSize(12, 12), 1.0);
    EXPECT_EQ(shown.size(), QSize(12, 12));
    EXPECT_EQ(drawings[12], 1);
    EXPECT_EQ(drawings[24], 0);

    std::map<int, int> drawnAtOnceDrawings;
    const QIcon expected = drawnAtOnce(countedDrawing(drawnAtOnceDrawings), QSize(12, 12));
    expectSamePictures(icon, expected, "image icon");
    EXPECT_EQ(drawings[12], 1);
    EXPECT_EQ(drawings[24], 1);

    EXPECT_TRUE(platform::imageIconAtOneAndTwoPixelsAPoint(Image(), QSize(12, 12)).isNull());
}

TEST(DeferredIcon, AStyleIconIsMadeOnceWhenFirstAskedAndAnswersAsTheStylesOwn)
{
    for (const QStyle::StandardPixmap kind :
        {QStyle::SP_FileDialogContentsView, QStyle::SP_DialogCloseButton, QStyle::SP_TitleBarNormalButton}) {
        int made = 0;
        const QIcon icon = platform::deferredIcon([&made, kind] {
            ++made;
            return QApplication::style()->standardIcon(kind);
        });
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(made, 0);
        expectSamePictures(icon, QApplication::style()->standardIcon(kind), "style icon");
        EXPECT_EQ(made, 1);
        EXPECT_EQ(icon.availableSizes(), QApplication::style()->standardIcon(kind).availableSizes());
    }
}

// The application's pixels a point are fixed when it starts: the cases above run again in programs whose screens
// have two pixels a point and one and a half, where QIcon scales the sizes it asks an icon's engine for.
TEST(DeferredIcon, OnScreensOfMorePixelsAPointTheIconsAnswerAsIconsMadeAtOnce)
{
    for (const char* factor : {"2", "1.5"}) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(factor));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=DeferredIcon.*-DeferredIcon.OnScreensOfMorePixelsAPoint*")});
        ASSERT_TRUE(run.waitForFinished(300000)) << "scale factor " << factor;
        const QByteArray output = run.readAll();
        EXPECT_EQ(run.exitCode(), 0) << "scale factor " << factor << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains("[       OK ] DeferredIcon.AnImageIconDrawsEachScale"))
            << "scale factor " << factor << "\n"
            << output.toStdString();
    }
}
