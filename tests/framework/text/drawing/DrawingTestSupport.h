#pragma once

// Fonts, text systems and offscreen pictures for the drawing tests. DejaVu faces are installed on every
// Debian machine, so their metrics are known; pictures are compared with references kept in the tests' data
// (written once with PLM_WRITE_DRAWING_REFERENCE set, and looked at), with a tolerance for antialiasing.

#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace drawingtest {

inline QFont font(const QString& family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}
inline QFont sans(double points = 12)
{
    return font(QStringLiteral("DejaVu Sans"), points);
}

inline platform::Attributes fontAttributes(const QFont& font)
{
    return {{platform::FontAttributeName, font}};
}

// A storage, a layout manager of the given class and one container of the size.
template <typename Manager = platform::LayoutManager> struct System {
    std::shared_ptr<platform::TextStorage> storage = std::make_shared<platform::TextStorage>();
    std::shared_ptr<Manager> layout = std::make_shared<Manager>();
    std::shared_ptr<platform::TextContainer> container;

    explicit System(QSizeF size = QSizeF(400, platform::TextContainer::Unlimited), double padding = 0)
        : container(std::make_shared<platform::TextContainer>(size))
    {
        layout->setBackgroundLayoutEnabled(false);
        layout->setDefaultFont(sans());
        container->setLineFragmentPadding(padding);
        layout->addTextContainer(container);
        storage->addLayoutManager(layout);
    }
    void draw(QImage& image, QPointF origin = QPointF(0, 0))
    {
        QPainter painter(&image);
        layout->drawTextContainer(painter, *container, QRectF(0, 0, 10000, 10000), origin);
    }
};

inline QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

inline bool isInk(QRgb pixel)
{
    return qGray(pixel) < 200;
}

// The picture matches the reference when at most a few pixels differ by more than a small amount.
inline ::testing::AssertionResult matchesReference(const QImage& picture, const QString& name)
{
    const QString path = qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/drawing/") + name;
    if (qEnvironmentVariableIsSet("PLM_WRITE_DRAWING_REFERENCE")) {
        picture.save(path);
        return ::testing::AssertionSuccess() << "written";
    }
    const QImage reference = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (reference.isNull())
        return ::testing::AssertionFailure() << "no reference " << path.toStdString();
    if (reference.size() != picture.size())
        return ::testing::AssertionFailure() << "size differs from " << path.toStdString();
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    qsizetype differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = reference.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48
                || std::abs(qBlue(a) - qBlue(b)) > 48)
                ++differing;
        }
    if (differing > image.width() * image.height() / 200)
        return ::testing::AssertionFailure() << differing << " pixels differ from " << path.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace drawingtest
