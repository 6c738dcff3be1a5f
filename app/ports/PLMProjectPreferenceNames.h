#pragma once

// The preferences the project document reads.

#include <QString>

// Preferences read by the project document.
inline const QString PLMAutoSavePeriod = QStringLiteral("PLMAutoSavePeriod");
// Backups (defaults: on, off, on, off, on, the "Backups" folder of the application's support folder, on, 5,
// on, off).
inline const QString PLMEnableAutomaticBackup = QStringLiteral("PLMEnableAutomaticBackup");
inline const QString PLMBackUpOnProjectOpen = QStringLiteral("PLMBackUpOnProjectOpen");
inline const QString PLMBackUpOnProjectClose = QStringLiteral("PLMBackUpOnProjectClose");
inline const QString PLMBackUpOnManualSave = QStringLiteral("PLMBackUpOnManualSave");
inline const QString PLMBackUpBeforeMobileSync = QStringLiteral("PLMBackUpBeforeMobileSync");
inline const QString PLMAutomaticBackupPath = QStringLiteral("PLMAutomaticBackupPath");
inline const QString PLMEnableAutomaticBackupTrimming = QStringLiteral("PLMEnableAutomaticBackupTrimming");
inline const QString PLMNumberOfBackupsToKeep = QStringLiteral("PLMNumberOfBackupsToKeep");
inline const QString PLMCompressBackupsAsZipFiles = QStringLiteral("PLMCompressBackupsAsZipFiles");
inline const QString PLMUseDateInBackupFileNames = QStringLiteral("PLMUseDateInBackupFileNames");
inline const QString PLMBackupAsZip = QStringLiteral("PLMBackupAsZip");
inline const QString PLMTakeSnapshotsWhenSavingTextDocuments
    = QStringLiteral("PLMTakeSnapshotsWhenSavingTextDocuments");
// Snapshots: the shutter sound (on unless set off) and a desktop notification (off unless set on).
inline const QString PLMSnapshotsPlayShutterSound = QStringLiteral("PLMSnapshotsPlayShutterSound");
inline const QString PLMSnapshotsShowNotification = QStringLiteral("PLMSnapshotsShowNotification");
inline const QString PLMFullScreenShowUserNotificationsWhenSaving
    = QStringLiteral("PLMFullScreenShowUserNotificationsWhenSaving");
inline const QString PLMNewProjectCommentsUseTextScale = QStringLiteral("PLMNewProjectCommentsUseTextScale");
// How often (seconds, default 60; 0 or less: never) an open project looks for changes of the mobile edition.
inline const QString PLMSyncCheckForChangesInterval = QStringLiteral("PLMSyncCheckForChangesInterval");
// Totals over an item's descendants take only the items included in compile.
inline const QString PLMOutlinerTotalColumnsCountOnlyIncludedItems
    = QStringLiteral("PLMOutlinerTotalColumnsCountOnlyIncludedItems");
