#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QUrl>

namespace platform {

// Sharing text with other applications. The desktop offers no sharing services of its own; the one service
// here composes an e-mail through the desktop's handler of "mailto:" addresses.
namespace SharingService {

// An application of the desktop handles "mailto:" addresses.
PLM_PLATFORM_EXPORT bool canComposeEmail();
// "mailto:?body=..." with the text escaped as one query value (line breaks, "&" and "#" arrive as typed).
PLM_PLATFORM_EXPORT QUrl emailURLWithBody(const QString& text);
// Opens a new message holding the text; false when no application took it.
PLM_PLATFORM_EXPORT bool composeEmailWithBody(const QString& text);

} // namespace SharingService

} // namespace platform
