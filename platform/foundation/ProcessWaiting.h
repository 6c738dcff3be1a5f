#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>

namespace platform {

// Waits until no process of the system has the argument on its command line (read from /proc), up to
// waitMs; then asks those left to end (SIGTERM) and, after another moment, stops them (SIGKILL). For helper
// processes a launcher leaves behind, such as LibreOffice's office process, which outlives the "soffice"
// command a conversion waits for. True when none was left to stop.
PLM_PLATFORM_EXPORT bool waitForProcessesWithArgument(const QByteArray& argument, int waitMs);

} // namespace platform
