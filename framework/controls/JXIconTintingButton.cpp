// The icon-tinting button: the untinted image kept, the tinted one shown.

#include "JXIconTintingButton.h"

#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/appkit/DeferredIcon.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>

JXIconTintingButton::JXIconTintingButton(QWidget* parent)
    : QToolButton(parent)
{
}

// Changes only what is shown. The untinted image is left to the callers, which store it before
// coming here.
void JXIconTintingButton::showImage(const platform::Image& image)
{
    m_shownImage = image;
    if (image.isNull()) {
        setIcon(QIcon());
        return;
    }
    // Drawn at twice its size so that it stays sharp on screens with two pixels a point.
    const QSizeF size = image.size();
    // A 16 by 16 image is drawn at 32 by 32 pixels. An image with an empty size gets 48 by 48, and
    // a tiny one at least 1 by 1.
    const QSize pixels = size.isEmpty() ? QSize(48, 48) : (size * 2).toSize().expandedTo(QSize(1, 1));
    // The lambda captures the image and the pixel size, not the button, so it does not depend on
    // the button's lifetime.
    setIcon(platform::deferredIcon([image, pixels] { return QIcon(QPixmap::fromImage(image.rasterised(pixels))); }));
}

void JXIconTintingButton::setImage(const platform::Image& image)
{
    m_untintedImage = image;
    showImage(m_iconTintColor.isValid() ? JXImageAdditions::colorizedImageWithColor(image, m_iconTintColor) : image);
}

void JXIconTintingButton::setImageFromInterface(const platform::Image& image)
{
    m_untintedImage = image;
    showImage(image);
}

void JXIconTintingButton::setIconTintColor(const QColor& color)
{
    m_iconTintColor = color;
    // With no image yet the tint is only remembered, and the next setImage() applies it.
    if (m_untintedImage.isNull())
        return;
    showImage(color.isValid() ? JXImageAdditions::colorizedImageWithColor(m_untintedImage, color) : m_untintedImage);
}

void JXIconTintingButton::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        viewDidChangeEffectiveAppearance();
}

void JXIconTintingButton::viewDidChangeEffectiveAppearance()
{
    // Tinting starts from the untinted image each time, so repeated changes do not stack one tint
    // on another.
    if (!m_untintedImage.isNull() && m_iconTintColor.isValid())
        showImage(JXImageAdditions::colorizedImageWithColor(m_untintedImage, m_iconTintColor));
}
