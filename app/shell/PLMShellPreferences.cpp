/*
 * Registers default values for shell preferences in one call. The backup path is worked out by
 * PLMMainDocument at the time of the call; the others are fixed, such as 30 minutes for automatic
 * quitting.
 */
#include "app/shell/PLMShellPreferences.h"

#include "app/document/PLMMainDocument.h"
#include "platform/foundation/UserDefaults.h"

namespace PLMShellPreferences {

void registerDefaults()
{
    platform::UserDefaults::standard().registerDefaults({
        {PLMEnableAutomaticQuit, false},
        {PLMAutomaticQuitPeriodInMinutes, 30},
        {PLMShowInternalErrorAlerts, false},
        {PLMFullScreenEscapeClosesFullScreen, true},
        {PLMOpensRecentProjectOnLaunch, true},
        {PLMShowStartPanel, true},
        {PLMAutomaticBackupPath, PLMMainDocument::defaultAutomaticBackupPath()},
        {PLMEnableAutomaticBackup, true},
    });
}

} // namespace PLMShellPreferences
