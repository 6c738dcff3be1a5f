#include "app/shell/PLMShellPreferences.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>

namespace PLMShellPreferences {

QString defaultAutomaticBackupPath()
{
    return QDir(JXFileManagerExtensions::processesApplicationSupportFolder(false)).filePath(QStringLiteral("Backups"));
}

void registerDefaults()
{
    platform::UserDefaults::standard().registerDefaults({
        {PLMEnableAutomaticQuit, false},
        {PLMAutomaticQuitPeriodInMinutes, 30},
        {PLMShowInternalErrorAlerts, false},
        {PLMFullScreenEscapeClosesFullScreen, true},
        {PLMOpensRecentProjectOnLaunch, true},
        {PLMShowStartPanel, true},
        {PLMAutomaticBackupPath, defaultAutomaticBackupPath()},
        {PLMEnableAutomaticBackup, true},
    });
}

} // namespace PLMShellPreferences
