#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace testtools {

// A file or folder of the shared folder that lies beside the source tree ("shared/peer8" and the like), which
// CI lays there too; a worktree lies a folder or two deeper. Empty when it is not there.
inline QString sharedFolderPath(const QString& relative)
{
    QDir folder(qEnvironmentVariable("PLM_SOURCE_DIR"));
    for (int up = 0; up < 4 && folder.cdUp(); ++up) {
        if (const QString candidate = folder.filePath(QStringLiteral("shared/") + relative);
            QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return {};
}

// The folder of the shared folder that holds the file (a peer set's "peer9/MANIFEST.md"); empty when it is not
// there.
inline QString sharedFolderHolding(const QString& relativeFile)
{
    const QString file = sharedFolderPath(relativeFile);
    return file.isEmpty() ? QString() : QFileInfo(file).path();
}

} // namespace testtools
