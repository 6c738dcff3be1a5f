#pragma once

#include <QString>
#include <QStringList>

// A snapshot killed while its first text was written leaves a folder in "Snapshots" that holds only the
// writer's hidden temporary (no "index.xml"). Opening the project, which then holds its lock, removes such
// temporaries and the folders they leave empty; a folder with anything else in it is kept as it is.
class PLMSnapshotLeftovers {
public:
    // The folders (relative to "Snapshots") removed.
    static QStringList removeFromProjectAtPath(const QString& projectPath);
};
