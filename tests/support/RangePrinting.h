#pragma once

#include "platform/foundation/Range.h"
#include "support/QtPrinters.h"

#include <ostream>

namespace platform {
// Readable ranges in failure messages.
inline void PrintTo(const Range& range, std::ostream* out)
{
    *out << range.toString().toStdString();
}
} // namespace platform
