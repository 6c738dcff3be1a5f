// Mutated search index files ("Files/search.indexes" and an item's "snapshot.indexes") for their readers, and
// what they read for the writers and a read again: no input may crash, hang or set off a sanitizer, and what
// was read always writes a file that reads.
#include "FuzzSupport.h"

#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "platform/foundation/FileWriting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
    const QString path = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("search.indexes"));
    std::optional<platform::Error> unreadable;
    if (const std::optional<PLMSearchIndexStringsTable> strings
        = generator.readSearchIndexesAtPath(path, &unreadable)) {
        const QString again = fuzzsupport::scratchFolder() + QStringLiteral("/again.indexes");
        if (generator.saveSearchIndexes_toPath(*strings, again) && !generator.readSearchIndexesAtPath(again, nullptr))
            abort();
    }
    // The same bytes as an item's snapshot index in a package of its own.
    const QString uuid = QStringLiteral("A1B2C3D4-0000-0000-0000-000000000001");
    const QString project = fuzzsupport::scratchFolder() + QStringLiteral("/Fuzz.plum");
    const QString snapshots = PLMXMLGenerator::snapshotSearchIndexesPath(uuid, project);
    QDir().mkpath(QFileInfo(snapshots).absolutePath());
    if (!platform::writeDataToFileAtomically(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), snapshots))
        return 0;
    if (const std::optional<PLMSnapshotSearchStringsTable> strings
        = generator.snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(uuid, project)) {
        if (generator.saveSnapshotSearchIndexes_forBinderDocumentWithUniqueID_projectPath(*strings, uuid, project)
            && !generator.snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(uuid, project))
            abort();
    }
    return 0;
}
