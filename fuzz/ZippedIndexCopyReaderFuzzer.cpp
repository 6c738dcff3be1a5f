// Mutated zipped copies of the project index ("Files/binder.autosave" and "Files/binder.backup", which a synced
// or received project brings along) for the fall-back that reads one when the index is missing: no input may
// crash, hang or set off a sanitizer; a copy is taken only when it holds a project index with its binder, the
// read-only road leaves the package as it was, and an index restored from a copy reads again.
#include "FuzzSupport.h"

#include "app/projectfiles/PLMProjectIndex.h"

#include <QDirIterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace PLMProjectIndex;
    if (size == 0)
        return 0;
    static const QString package = fuzzsupport::scratchFolder() + QStringLiteral("/Fuzz.plum");
    QDir(package).removeRecursively();
    // The first byte picks the copy: the autosave is tried before the backup.
    const QString copy = data[0] % 2 ? QStringLiteral("Files/binder.autosave") : QStringLiteral("Files/binder.backup");
    const QString zipPath = fuzzsupport::writtenToScratchFile(data + 1, size - 1, QStringLiteral("Fuzz.plum/") + copy);
    if (zipPath.isEmpty())
        return 0;
    const QStringList before = fuzzsupport::entriesBelow(package);

    QString author;
    QString identifier;
    const platform::XMLElement readOnly
        = readOnlyPlumenerProjectXMLElementForProjectPath_author_projectIdentifier(package, &author, &identifier);
    if (!readOnly.isNull() && !plumenerProjectXMLElementContainsValidBinderElement(readOnly))
        abort();
    if (fuzzsupport::entriesBelow(package) != before)
        abort();

    PLMProjectIndexRecovery recovery;
    const platform::XMLElement restored
        = savedOrBackedUpPlumenerProjectXMLElementForProjectPath_author_modifiedDate_modifiedUUID_projectIdentifier(
            package, nullptr, nullptr, nullptr, nullptr, &recovery);
    if (restored.isNull() != readOnly.isNull())
        abort();
    if (!restored.isNull()) {
        if (!plumenerProjectXMLElementContainsValidBinderElement(restored))
            abort();
        const QString indexPath = plumXMLPathForProjectPath(package);
        if (!QFileInfo(indexPath).isFile() || plumenerProjectXMLElementFromFile(indexPath).isNull())
            abort();
    }
    QDir(package).removeRecursively();
    return 0;
}
