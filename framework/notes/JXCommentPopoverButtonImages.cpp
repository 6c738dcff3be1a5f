/*
 * Hands out the popover's icons through a replaceable object: an installed implementation answers
 * if there is one, otherwise a default that forwards each request to JXButtonImages.
 */
#include "framework/notes/JXCommentPopoverButtonImages.h"

#include "framework/controls/JXButtonImages.h"

namespace JXCommentPopoverButtonImagesLocal {

// The framework's drawn glyphs.
class DrawnImages : public JXCommentPopoverButtonImages {
public:
    QIcon menuColorSquareIconForColor_strokeColor(const QColor& color, const QColor& strokeColor) override
    {
        return JXButtonImages::menuColorSquareIconForColor_strokeColor(color, strokeColor);
    }
    QIcon goLeftButtonImageWithSize_triangleRect_color_lineWidth(
        QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth) override
    {
        return JXButtonImages::goLeftButtonImageWithSize_triangleRect_color_lineWidth(
            size, triangleRect, color, lineWidth);
    }
    QIcon goRightButtonImageWithSize_triangleRect_color_lineWidth(
        QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth) override
    {
        return JXButtonImages::goRightButtonImageWithSize_triangleRect_color_lineWidth(
            size, triangleRect, color, lineWidth);
    }
};

// Read again on each call of current(), so a change takes effect with the next call, not for
// references already handed out.
JXCommentPopoverButtonImages* installedImages = nullptr;

} // namespace JXCommentPopoverButtonImagesLocal

JXCommentPopoverButtonImages& JXCommentPopoverButtonImages::current()
{
    using namespace JXCommentPopoverButtonImagesLocal;
    // Built on the first call and kept until the program ends, so it is there to return to after
    // an installed object is withdrawn.
    static DrawnImages drawn;
    return installedImages ? *installedImages : drawn;
}

void JXCommentPopoverButtonImages::install(JXCommentPopoverButtonImages* images)
{
    // Only the pointer is stored, so the caller must keep the object alive until it installs
    // another or nullptr.
    JXCommentPopoverButtonImagesLocal::installedImages = images;
}
