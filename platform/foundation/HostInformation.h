#pragma once

#include "platform/PlatformExport.h"

#include <QString>

// Who and where the program runs: the names the system writes into project files and lock files.
namespace platform {

// The computer's host name (QSysInfo::machineHostName); empty when the system has none.
PLM_PLATFORM_EXPORT QString localHostName();

// The current user's full name from the user database (the first comma-separated field of the passwd
// entry's comment field), with a lone "&" expanded to the login name as finger(1) does; empty when the
// entry has no name.
PLM_PLATFORM_EXPORT QString userFullName();

// The login name of the current user; empty when the user database has no entry for it.
PLM_PLATFORM_EXPORT QString userLoginName();

} // namespace platform
