#include "platform/appkit/DeferredIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <memory>

namespace platform {

namespace deferredicons {

// The icons behind a deferred one, made once and shared by its copies. A request at one pixel a point that
// fits the small icon's size is answered by the small icon alone when there is one (the full icon would choose
// the same pixels for it); every other request by the full icon.
struct MadeIcons {
    std::function<QIcon()> makeSmall;
    QSize smallSize;
    std::function<QIcon()> makeFull;
    QIcon small;
    QIcon full;
    bool smallMade = false;
    bool fullMade = false;

    const QIcon& fullIcon()
    {
        if (!fullMade) {
            fullMade = true;
            full = makeFull();
            makeFull = nullptr;
        }
        return full;
    }

    const QIcon& iconFor(QSize points, qreal scale)
    {
        if (fullMade || !makeSmall || scale > 1.0 || points.width() > smallSize.width()
            || points.height() > smallSize.height())
            return fullIcon();
        if (!smallMade) {
            smallMade = true;
            small = makeSmall();
        }
        return small;
    }
};

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<MadeIcons> icons)
        : m_icons(std::move(icons))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter ? painter->device() : nullptr;
        const qreal scale = device ? device->devicePixelRatio() : qApp ? qApp->devicePixelRatio() : 1.0;
        m_icons->iconFor(rect.size(), scale).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QIcon& icon = m_icons->iconFor(size, 1.0);
        // QIcon::actualSize multiplies the size by the application's pixel ratio, which whoever asks an engine
        // has done already: where that ratio is above one the made icon's engine is asked through the pixmap it
        // gives at one pixel a point, which has the size it answers.
        if (!qApp || !(qApp->devicePixelRatio() > 1.0))
            return icon.actualSize(size, mode, state);
        return icon.pixmap(size, 1.0, mode, state).size();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icons->iconFor(size, 1.0).pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // size is in device pixels; the icons are asked in points, as a window asks them.
        const QSize points = scale > 0 ? size / scale : size;
        return m_icons->iconFor(points, scale).pixmap(points, scale, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_icons->fullIcon().availableSizes(mode, state);
    }

    QString iconName() override { return m_icons->fullMade ? m_icons->full.name() : QString(); }

    bool isNull() override { return m_icons->fullMade && m_icons->full.isNull(); }

    QString key() const override { return QStringLiteral("PLMDeferredIcon"); }

    QIconEngine* clone() const override { return new DeferredIconEngine(m_icons); }

private:
    std::shared_ptr<MadeIcons> m_icons;
};

QPixmap imagePixels(const Image& image, QSize size, int scale)
{
    QPixmap pixels = QPixmap::fromImage(image.rasterised(size * scale));
    pixels.setDevicePixelRatio(scale);
    return pixels;
}

} // namespace deferredicons

using namespace deferredicons;

QIcon deferredIcon(std::function<QIcon()> make)
{
    auto icons = std::make_shared<MadeIcons>();
    icons->makeFull = std::move(make);
    return QIcon(new DeferredIconEngine(std::move(icons)));
}

QIcon imageIconAtOneAndTwoPixelsAPoint(const Image& image, QSize size)
{
    if (image.isNull() || size.isEmpty())
        return {};
    auto icons = std::make_shared<MadeIcons>();
    icons->smallSize = size;
    icons->makeSmall = [image, size] { return QIcon(imagePixels(image, size, 1)); };
    icons->makeFull = [image, size] {
        QIcon icon;
        for (const int scale : {1, 2})
            icon.addPixmap(imagePixels(image, size, scale));
        return icon;
    };
    return QIcon(new DeferredIconEngine(std::move(icons)));
}

} // namespace platform
