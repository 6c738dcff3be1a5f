// Mutated files of the mobile edition's folder: the structure cache and the checksums file read, their keys
// tested and the binder priority decided from the cache may not crash, hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "app/syncsheets/PLMMobileSyncingController.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    static const QString package = QDir(folder.path()).filePath(QStringLiteral("Fuzz.plum"));
    static const bool made = QDir().mkpath(QDir(package).filePath(QStringLiteral("Mobile/Data")));
    if (!made)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString cachePath = QDir(package).filePath(QStringLiteral("Mobile/structure.cache"));
    const QString checksumsPath = QDir(package).filePath(QStringLiteral("Mobile/Data/checksums.checksums"));
    for (const QString& path : {cachePath, checksumsPath}) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    PLMMobileSyncingController engine;
    engine.setProjectPath(package);
    engine.modificationDateMapForCachedDesktopStructure();
    PLMMobileSyncingController::indentInfoForStructureString(QString::fromUtf8(bytes));
    if (const auto checksums = PLMMobileSyncingController::checksumInfoForChecksumsFile(checksumsPath)) {
        for (auto it = checksums->cbegin(); it != checksums->cend(); ++it)
            PLMMobileSyncingController::isAcceptableMobileDataKey(it.key());
    }
    engine.binderPriorityByFindingBestMatch();
    return 0;
}
