#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QSizeF>

// The drawn images the comment popover shows: colour squares of its colour menu and the arrows of its
// previous and next buttons. The popover asks the images in use: the framework's drawn button images
// unless others were installed (tests record what is asked for).
class JX_EXPORT JXCommentPopoverButtonImages {
public:
    virtual ~JXCommentPopoverButtonImages() = default;

    // A square of the colour with a frame in the stroke colour, for a menu item.
    virtual QIcon menuColorSquareIconForColor_strokeColor(const QColor& color, const QColor& strokeColor) = 0;
    // An image of the size with a triangle pointing left (right) in the rectangle, outlined in the colour.
    virtual QIcon goLeftButtonImageWithSize_triangleRect_color_lineWidth(
        QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth)
        = 0;
    virtual QIcon goRightButtonImageWithSize_triangleRect_color_lineWidth(
        QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth)
        = 0;

    // The images in use: the installed ones, else the drawn button images.
    static JXCommentPopoverButtonImages& current();
    // Installs images (not owned; nullptr goes back to the drawn button images).
    static void install(JXCommentPopoverButtonImages* images);
};
