#include "app/sync/PLMFolderSyncLeftovers.h"

#include "app/sync/PLMFolderSyncFileNames.h"
#include "platform/foundation/AtomicWriteLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace PLMFolderSyncLeftovers {

QStringList removeTemporariesOfEndedRuns(const QString& folder)
{
    QStringList removed;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return removed;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = entry.fileName();
        // A regular file only (a link is never followed), named as the atomic writer names its temporaries.
        if (entry.isSymLink() || !entry.isFile() || !platform::isAtomicWriteTemporaryName(name))
            continue;
        // The file it would have become: a sync file carries its number in brackets and an extension.
        const QString becomes = name.mid(1, name.lastIndexOf(u'.') - 1);
        if (!becomes.contains(u'.'))
            continue;
        std::optional<qint64> number;
        PLMFolderSyncFileNames::binderUniqueIDForFile_syncIDMap_mappedID(dir.filePath(becomes), {}, &number);
        if (!number)
            continue;
        if (QFile::remove(entry.filePath()))
            removed << name;
    }
    return removed;
}

} // namespace PLMFolderSyncLeftovers
