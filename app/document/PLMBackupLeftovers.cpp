/*
 * Keeps a record of a backup folder on disk for as long as the object lives. A run that ends
 * without the destructor leaves its record behind, and clearLeftoversOfEndedRuns uses such records
 * to find the folders and remove partial backups there.
 */
#include "app/document/PLMBackupLeftovers.h"

#include "app/document/PLMSaveAsLeftovers.h"
#include "platform/foundation/OwnedTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Shared by writing and clearing, which must agree on it for the records to be found.
const QString recordPrefix = QStringLiteral("backup-");

} // namespace

PLMBackupLeftovers::PLMBackupLeftovers(const QString& folder)
    : m_recordPath(PLMSaveAsLeftovers::writeRecord(recordPrefix, QFileInfo(folder).absoluteFilePath()))
{
}

PLMBackupLeftovers::~PLMBackupLeftovers()
{
    if (!m_recordPath.isEmpty())
        QFile::remove(m_recordPath);
}

void PLMBackupLeftovers::removeLeftoverPartialBackups(const QString& folder)
{
    // The owner part is optional: a hidden name with only the hexadecimal identifier matches too.
    static const QRegularExpression partial(
        QStringLiteral("^\\..+\\.(?:(?<owner>%1)-)?[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"
                       "\\.partial\\.(?:zip|plum)$")
            .arg(platform::temporaryOwnerTokenPattern()));
    platform::removeTemporariesOfEndedOwners(folder, partial, 24 * 60 * 60);
}

void PLMBackupLeftovers::clearLeftoversOfEndedRuns()
{
    platform::clearRecordedFoldersOfEndedOwners(
        PLMSaveAsLeftovers::recordsFolderPath(), recordPrefix, &removeLeftoverPartialBackups);
}
