// Mutated previous-format packages for their conversion: the input is the package's index, and also its UI
// settings and its outside folder sync settings. The package is converted as a whole (its private copy, the
// item references, bookmarks, collections, section types, custom metadata and UI settings); the sync
// settings are converted without touching any sync folder. No input may crash, hang or set off a sanitizer,
// and a conversion that succeeds leaves an index that reads.
#include "FuzzSupport.h"

#include "app/legacy/PLMOldFileFormatConverter.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "platform/foundation/Exception.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <sanitizer/lsan_interface.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The texts written meet the font database once: its set-up is kept for the process's life, no leak.
    static const bool fontsSetUp = [] {
        __lsan::ScopedDisabler disabler;
        QFontDatabase::families();
        return !QFontInfo(QFont()).family().isNull();
    }();
    (void)fontsSetUp;
    static PLMOldFileFormatConverter converter;
    // Snapshot indexes are not this target's subject.
    converter.updateSteps().createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild = nullptr;
    const QString package = QDir(fuzzsupport::scratchFolder()).filePath(QStringLiteral("Book.plum"));
    QDir(package).removeRecursively();
    QDir().mkpath(QDir(package).filePath(QStringLiteral("Files/Docs")));
    fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Book.plum/Book.plumx"));
    fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Book.plum/Settings/ui.plist"));

    for (const qint64 version : {16, 18}) {
        if (converter.convert2xProjectTo3xFormatAtPath_oldVersion_error(package, version, nullptr)) {
            const platform::XMLElement root = PLMProjectIndex::plumenerProjectXMLElementFromFile(
                PLMProjectIndex::plumXMLPathForProjectPath(package));
            if (root.isNull() || !PLMProjectIndex::plumenerProjectXMLElementContainsValidBinderElement(root))
                abort();
            break;
        }
    }

    const QString settings = QDir(fuzzsupport::scratchFolder()).filePath(QStringLiteral("Sync.plum"));
    fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Sync.plum/Settings/User/folder-sync.plist"));
    const auto sync = converter.updateFolderSyncFilesToUseUUIDsForProjectAtPath_IDMap(
        settings, {{3, QStringLiteral("0F2C1D1E-0000-4000-8000-000000000003")}}, false);
    if (sync.syncMap || !sync.renames.isEmpty())
        abort();
    return 0;
}
