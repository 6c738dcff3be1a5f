/*
 * Hands back the text it is given, unchanged.
 */
#include "Localized.h"

namespace platform {

QString localized(const QString& english)
{
    return english;
}

} // namespace platform
