#pragma once

#include "app/PlumenerExport.h"
#include "framework/foundation/JXTime.h"
#include "platform/foundation/IndexSet.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// The project-level settings the project index stores beside the binder and the lists, as plain values
// the project document holds. Initial values are those of a new project.

// The draft and session targets and the running session.
struct PLM_EXPORT PLMProjectTargetSettings {
    qint64 draftTarget = 0; // 0: none
    qint64 draftTargetType = 0; // 0 words, 1 characters, 2 pages
    qint64 sessionTarget = 0;
    qint64 sessionTargetType = 0;
    bool draftTargetOnlyCountsExportable = true;
    bool draftTargetCountsCurrentCompileGroup = false;
    bool hasDraftTargetDeadline = false;
    QDateTime draftTargetDeadlineDate = QDateTime::currentDateTime();
    bool draftTargetShowsOverrun = false;
    qint64 draftTargetOverrunAllowance = 0;
    bool allowsNegativesInSessionTargets = true;
    // 0 at a time of day, 1 when the project closes, 2 on the next day, 3 never.
    quint64 sessionCountResetType = 0;
    JXTime sessionCountResetTime;
    bool automaticallyCalculatesSessionTargetFromDeadline = false;
    std::optional<platform::IndexSet> automaticSessionTargetWritingDays;
    bool sessionTargetAllowsWritingOnDeadlineDate = false;
    bool projectTargetsShowUserNotifications = false;
    // All items count for the session target, not only the draft.
    bool sessionTargetsIncludeAll = false;

    // The session.
    qint64 sessionWordCount = 0;
    qint64 sessionCharacterCount = 0;
    QDateTime sessionStartDate = QDateTime::currentDateTime();
    QDateTime nextSessionCountResetDate; // null: none

    // The project takes part in the writing challenge's word-count updates.
    bool naNoWriMoProject = false;
};

// The values of the targets element that the mobile edition's sync may supply instead of the document's.
struct PLM_EXPORT PLMProjectTargetValues {
    qint64 draftTarget = 0;
    qint64 draftTargetType = 0;
    qint64 sessionTarget = 0;
    qint64 sessionTargetType = 0;
    bool sessionTargetCountsDraftOnly = true;
    bool sessionTargetAllowsNegatives = true;
    qint64 previousSessionWordCount = 0;
    qint64 previousSessionCharacterCount = 0;
    QDateTime sessionResetDate; // null: none

    // The document's own values.
    static PLMProjectTargetValues fromSettings(const PLMProjectTargetSettings& settings);
};

// Today's counts of words and characters written in the draft and elsewhere.
struct PLMDailyStatistics {
    qint64 draftWordCount = 0;
    qint64 draftCharacterCount = 0;
    qint64 otherWordCount = 0;
    qint64 otherCharacterCount = 0;

    bool operator==(const PLMDailyStatistics&) const = default;
};

// The project's automatic-backup settings.
struct PLMBackupSettings {
    bool excludeFromAutomaticBackups = false;
    bool usesCustomBackupFolder = false;
    QString customBackupFolderPath;
    QByteArray customBackupFolderBookmarkData;

    bool operator==(const PLMBackupSettings&) const = default;
};
