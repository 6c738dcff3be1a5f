/*
 * Maps paragraph alignment to Qt's flags, looking at the writing direction only for natural
 * alignment.
 */
#include "TextAlignment.h"

namespace platform {

Qt::Alignment qtAlignment(TextAlignment alignment, WritingDirection direction)
{
    switch (alignment) {
    case TextAlignment::Left:
        // AlignAbsolute keeps Qt from mirroring left and right in a right-to-left layout.
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case TextAlignment::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Justified:
        return Qt::AlignJustify;
    case TextAlignment::Natural:
        break;
    }
    switch (direction) {
    case WritingDirection::LeftToRight:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case WritingDirection::RightToLeft:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case WritingDirection::Natural:
        break;
    }
    // With both natural, the flag has no AlignAbsolute, so Qt picks the side.
    return Qt::AlignLeading;
}

} // namespace platform
