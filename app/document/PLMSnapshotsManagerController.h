#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMXMLGenerator.h"

#include <QString>

// Package-wide work on snapshot folders that needs no open project.
class PLM_EXPORT PLMSnapshotsManagerController {
public:
    // The search strings of snapshots as "snapshot.indexes" keeps them: title, text, comments by date.
    static PLMSnapshotSearchStringsTable searchStringsForSnapshots(const PLMSnapshotList& snapshots);

    // Writes "snapshot.indexes" into every snapshot folder ("Snapshots/<UUID>.snapshots") of the package
    // that has none, or into all of them when forced; a folder without snapshots gets an empty one, so
    // that it is not read again. Answers how many files were written.
    static int createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(
        const QString& projectPath, bool forceRebuild);
};
