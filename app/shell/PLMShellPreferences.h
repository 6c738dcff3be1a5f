#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// The preference keys the application shell reads and writes (the backup keys are the project document's).
inline const QString PLMEnableAutomaticQuit = QStringLiteral("PLMEnableAutomaticQuit");
inline const QString PLMAutomaticQuitPeriodInMinutes = QStringLiteral("PLMAutomaticQuitPeriodInMinutes");
inline const QString PLMShowInternalErrorAlerts = QStringLiteral("PLMShowInternalErrorAlerts");
inline const QString PLMFullScreenEscapeClosesFullScreen = QStringLiteral("PLMFullScreenEscapeClosesFullScreen");
inline const QString PLMOpensRecentProjectOnLaunch = QStringLiteral("PLMOpensRecentProjectOnLaunch");
inline const QString PLMShowStartPanel = QStringLiteral("PLMShowStartPanel");
inline const QString PLMLastOpenDocuments = QStringLiteral("PLMLastOpenDocuments");
inline const QString PLMDocTabPathGroups = QStringLiteral("PLMDocTabPathGroups");

// Keys of one recorded window tab group.
inline const QString PLMDocTabDocumentPathsKey = QStringLiteral("DocumentPaths");
inline const QString PLMDocTabShowsTabBarKey = QStringLiteral("ShowsTabBar");
inline const QString PLMDocTabSelectedDocPathKey = QStringLiteral("SelectedDocPath");

// Posted (default center) when the automatic-quit preferences change.
inline const QString PLMAutoQuitSettingsDidChangeNotification
    = QStringLiteral("PLMAutoQuitSettingsDidChangeNotification");
