#include "app/shell/PLMHomeFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace PLMHomeFolders {

QList<EarlierFolder> earlierFolders(const QString& applicationName)
{
    QList<EarlierFolder> folders;
    const auto doubled = [&](QStandardPaths::StandardLocation location) {
        const QString base = QStandardPaths::writableLocation(location);
        if (base.isEmpty())
            return;
        const QString own = QDir(base).filePath(applicationName);
        folders.append({QDir(own).filePath(applicationName), own, {}});
    };
    doubled(QStandardPaths::GenericConfigLocation);
    doubled(QStandardPaths::GenericCacheLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) {
        folders.append({QDir(data).filePath(QStringLiteral("Logs/DiagnosticReports")),
            QDir(data).filePath(applicationName + QStringLiteral("/Logs/DiagnosticReports")),
            applicationName + QLatin1Char('_')});
    }
    return folders;
}

namespace {

// Removes the folder and then its parents up to `stop` (excluded) while they are empty.
void removeEmptyFolders(QString folder, const QString& stop)
{
    while (folder != stop && QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        && QDir().rmdir(folder))
        folder = QFileInfo(folder).absolutePath();
}

void moveEntries(const QString& from, const QString& to, const QString& namePrefix, QStringList& left)
{
    const QFileInfo target(to);
    if (target.exists() && (!target.isDir() || target.isSymLink())) {
        left.append(from);
        return;
    }
    if (!QDir().mkpath(to)) {
        left.append(from);
        return;
    }
    const QFileInfoList entries
        = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!namePrefix.isEmpty() && !entry.fileName().startsWith(namePrefix))
            continue;
        const QString source = entry.absoluteFilePath();
        const QString destination = QDir(to).filePath(entry.fileName());
        // The earlier folder lies inside the new one: an entry of the same name as the earlier folder would be
        // moved onto its own parent.
        if (QDir::cleanPath(destination) == QDir::cleanPath(from)) {
            left.append(source);
            continue;
        }
        const QFileInfo existing(destination);
        if (!existing.exists() && !existing.isSymLink()) {
            if (!QDir().rename(source, destination))
                left.append(source);
        } else if (entry.isDir() && !entry.isSymLink() && existing.isDir() && !existing.isSymLink()) {
            moveEntries(source, destination, {}, left);
            removeEmptyFolders(source, from);
        } else {
            // A newer file of the same name wins; the earlier one stays where it was.
            left.append(source);
        }
    }
}

} // namespace

QStringList moveIntoPlace(const QString& from, const QString& to, const QString& namePrefix)
{
    const QFileInfo source(from);
    if (!source.isDir() || source.isSymLink())
        return {};
    QStringList left;
    moveEntries(QDir::cleanPath(source.absoluteFilePath()), QDir::cleanPath(QFileInfo(to).absoluteFilePath()),
        namePrefix, left);
    const QString cleanFrom = QDir::cleanPath(source.absoluteFilePath());
    removeEmptyFolders(cleanFrom, QFileInfo(cleanFrom).absolutePath());
    return left;
}

void moveEarlierFoldersIntoPlace(const QString& applicationName)
{
    for (const EarlierFolder& folder : earlierFolders(applicationName)) {
        const QStringList left = moveIntoPlace(folder.from, folder.to, folder.namePrefix);
        // The crash logs' "Logs" folder goes too once nothing else is in it (rmdir takes only an empty one).
        if (!folder.namePrefix.isEmpty())
            QDir().rmdir(QFileInfo(folder.from).absolutePath());
        for (const QString& path : left) {
            QTextStream(stderr) << "Kept " << path << " where an earlier version left it: it could not be moved into "
                                << folder.to << " without replacing what is there." << Qt::endl;
        }
    }
}

} // namespace PLMHomeFolders
