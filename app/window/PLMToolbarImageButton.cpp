#include "app/window/PLMToolbarImageButton.h"

#include "platform/appkit/DeferredIcon.h"
#include "platform/appkit/Image.h"

#include <QPainter>

QIcon PLMToolbarImageNamed(const QString& name, const QColor& tint)
{
    const platform::Image image = platform::Image::imageNamed(name);
    if (image.isNull())
        return {};
    // Drawn when the toolbar first shows it.
    return platform::deferredIcon([image, tint] {
        QImage pixels = image.rasterised(QSize(48, 48)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (tint.isValid()) {
            // A template image: its shape in the tint colour.
            QPainter painter(&pixels);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(pixels.rect(), tint);
        }
        return QIcon(QPixmap::fromImage(pixels));
    });
}

PLMToolbarImageButton::PLMToolbarImageButton(QWidget* parent)
    : JXDragWellToolbarButton(parent)
{
    setMinimumSize(46, 27);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void PLMToolbarImageButton::setImageName(const QString& name)
{
    m_imageName = name;
    const platform::Image image = name.isEmpty() ? platform::Image() : platform::Image::imageNamed(name);
    // A button that had an image and shows its title alone is in a label-only toolbar, which a new image
    // leaves as it is.
    const bool labelOnly = !icon().isNull() && toolButtonStyle() == Qt::ToolButtonTextOnly;
    setImage(image);
    // Without an image the label shows, so that no button is blank.
    if (image.isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (!labelOnly)
        setToolButtonStyle(Qt::ToolButtonIconOnly);
}
