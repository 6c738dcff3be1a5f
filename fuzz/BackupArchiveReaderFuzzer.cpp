// Mutated zipped backups (which the open panel offers, from anywhere) for the reading that opens one: the
// archive's entries and sizes are checked, it is unpacked with the unzip tool and its one project package is
// looked for. No input may crash, hang or set off a sanitizer, and nothing is ever written outside the folder
// it is unpacked into.
#include "FuzzSupport.h"

#include "app/document/PLMBackupArchive.h"
#include "platform/foundation/Error.h"

#include <QDirIterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString zipPath = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Backup/Fuzz.zip"));
    const QString backups = QFileInfo(zipPath).absolutePath();
    const QString folder = backups + QStringLiteral("/unpacked");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    platform::Error error;
    const QString package = PLMBackupArchive::packageUnpackedFrom_intoFolder_error(zipPath, folder, &error);
    if (!package.isEmpty() && !package.startsWith(folder + u'/'))
        abort();
    if (package.isEmpty() && error.localizedDescription().isEmpty())
        abort();
    // Beside the archive there is only the folder it was unpacked into.
    const QStringList beside = QDir(backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (beside.size() != 2)
        abort();
    QDir(folder).removeRecursively();
    return 0;
}
