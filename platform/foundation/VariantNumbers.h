#pragma once

#include "platform/PlatformExport.h"

#include <QVariant>

namespace platform {

// True for a value the platform would hold as a number object: a boolean, an integer of any width or a
// floating-point number.
PLM_PLATFORM_EXPORT bool isNumberVariant(const QVariant& value);
// True for a number stored as a floating-point type.
PLM_PLATFORM_EXPORT bool isFloatingPointVariant(const QVariant& value);

} // namespace platform
