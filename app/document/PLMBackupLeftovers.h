#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// What a backup killed on the way leaves beside its target: the hidden partial backup
// (".<name>.<owner>-<uuid>.partial.zip" or ".partial.plum"), whose name carries the process that wrote it. The
// next backup into that folder clears those of ended runs; so that the next start does too, wherever the backup
// went, a record in the application's support folder names the folder while a backup runs.
class PLM_EXPORT PLMBackupLeftovers {
public:
    // The record of a backup into folder, kept until the backup ends.
    explicit PLMBackupLeftovers(const QString& folder);
    ~PLMBackupLeftovers();
    PLMBackupLeftovers(const PLMBackupLeftovers&) = delete;
    PLMBackupLeftovers& operator=(const PLMBackupLeftovers&) = delete;

    // Removes the partial backups of ended runs in folder (and, of an older version that put no writer in the
    // name, those untouched for a day). Nothing else is touched.
    static void removeLeftoverPartialBackups(const QString& folder);
    // At start: clears the folders of the records whose backups have ended, and removes those records.
    static void clearLeftoversOfEndedRuns();

private:
    QString m_recordPath;
};
