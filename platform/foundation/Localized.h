#pragma once

#include "platform/PlatformExport.h"

#include <QString>

namespace platform {

// A user-visible text in the user's language. Texts are keyed by their English form, which is what
// this answers until translations are added.
PLM_PLATFORM_EXPORT QString localized(const QString& english);
inline QString localized(const char* english)
{
    return localized(QString::fromUtf8(english));
}

} // namespace platform
