#pragma once

#include <QString>
#include <QStringList>

// What a snapshot killed on the way leaves in "Snapshots": the hidden folder a first snapshot is written in
// before it moves into place, named after its process, and (from older versions, which wrote in place) a folder
// that holds only the writer's hidden temporary (no "index.xml"). Opening the project and the next snapshot
// remove them; a folder a run still going writes, and a folder with anything else in it, are kept as they are.
class PLMSnapshotLeftovers {
public:
    // The folders (relative to "Snapshots") removed. Only while this process holds the project's lock: the
    // in-place temporaries carry no process.
    static QStringList removeFromProjectAtPath(const QString& projectPath);
    // The hidden folders of first snapshots whose process has ended; safe at any time.
    static QStringList removeNewFoldersOfEndedRuns(const QString& snapshotsFolder);
};
