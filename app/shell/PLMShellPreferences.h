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

// The tutorial's saved location and the creator codes of its last update check.
inline const QString PLMTutorialPath = QStringLiteral("PLMTutorialPath");
inline const QString PLMTutorialURLBookmarkData = QStringLiteral("PLMTutorialURLBookmarkData");
inline const QString PLMTutorialCreatorCode = QStringLiteral("PLMTutorialCreatorCode");
inline const QString PLMTutorialLastCheckCreator = QStringLiteral("PLMTutorialLastCheckCreator");
// The bibliography or citation manager's name (a desktop entry's name), launched from the Help menu.
inline const QString PLMBibliographyManagerName = QStringLiteral("PLMBibliographyManagerName");
// Set while the styles panel is open, so that it comes back at the next launch only when it was open at quit.
inline const QString PLMShowStylesPanelKey = QStringLiteral("ShowStylesPanel");
// Set once the first-run start panel has been completed.
inline const QString PLMStartupOptionsCompleted = QStringLiteral("PLMStartupOptionsCompleted");

// Keys of one recorded window tab group.
inline const QString PLMDocTabDocumentPathsKey = QStringLiteral("DocumentPaths");
inline const QString PLMDocTabShowsTabBarKey = QStringLiteral("ShowsTabBar");
inline const QString PLMDocTabSelectedDocPathKey = QStringLiteral("SelectedDocPath");

// Posted (default center) when the automatic-quit preferences change.
inline const QString PLMAutoQuitSettingsDidChangeNotification
    = QStringLiteral("PLMAutoQuitSettingsDidChangeNotification");
