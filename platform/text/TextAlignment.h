#pragma once

#include "platform/PlatformExport.h"

#include <Qt>

namespace platform {

// Paragraph alignment, with the platform's stored codes.
enum class TextAlignment { Left = 0, Right = 1, Center = 2, Justified = 3, Natural = 4 };

// Writing direction of a paragraph or of embedded text, with the platform's codes.
enum class WritingDirection { Natural = -1, LeftToRight = 0, RightToLeft = 1 };

// The alignment a paragraph gets on screen: natural follows the writing direction.
PLM_PLATFORM_EXPORT Qt::Alignment qtAlignment(TextAlignment alignment, WritingDirection direction);

} // namespace platform
