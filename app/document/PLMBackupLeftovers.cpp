#include "app/document/PLMBackupLeftovers.h"

#include "app/document/PLMSaveAsLeftovers.h"
#include "platform/foundation/OwnedTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

const QString recordPrefix = QStringLiteral("backup-");

} // namespace

PLMBackupLeftovers::PLMBackupLeftovers(const QString& folder)
{
    const QString records = PLMSaveAsLeftovers::recordsFolderPath();
    if (records.isEmpty())
        return;
    QTemporaryFile record(platform::ownedTemporaryTemplate(records, recordPrefix));
    record.setAutoRemove(false);
    if (!record.open())
        return;
    m_recordPath = record.fileName();
    record.write(QFileInfo(folder).absoluteFilePath().toUtf8());
    record.close();
}

PLMBackupLeftovers::~PLMBackupLeftovers()
{
    if (!m_recordPath.isEmpty())
        QFile::remove(m_recordPath);
}

void PLMBackupLeftovers::removeLeftoverPartialBackups(const QString& folder)
{
    static const QRegularExpression partial(
        QStringLiteral("^\\..+\\.(?:(?<owner>%1)-)?[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"
                       "\\.partial\\.(?:zip|plum)$")
            .arg(platform::temporaryOwnerTokenPattern()));
    platform::removeTemporariesOfEndedOwners(folder, partial, 24 * 60 * 60);
}

void PLMBackupLeftovers::clearLeftoversOfEndedRuns()
{
    const QString records = PLMSaveAsLeftovers::recordsFolderPath();
    if (records.isEmpty())
        return;
    const QRegularExpression recordPattern = platform::ownedTemporaryPattern(recordPrefix);
    for (const QFileInfo& record : QDir(records).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = recordPattern.match(record.fileName());
        if (!match.hasMatch() || record.isSymLink()
            || !platform::temporaryOwnerHasEnded(match.captured(QStringLiteral("owner"))))
            continue;
        QFile file(record.filePath());
        const QString folder = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        file.close();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            removeLeftoverPartialBackups(folder);
        QFile::remove(record.filePath());
    }
}
