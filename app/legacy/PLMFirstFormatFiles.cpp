/*
 * Finds, moves, copies and removes entries of package folders whose names may differ in case from
 * the name asked for. A look-up tries the exact spelling on disk first and then a case-blind
 * match, either by listing the folder or through a table FolderEntries fills once. The moving
 * functions refuse an occupied target, and keepUnconverted relies on that after picking a free
 * name. Failure is reported by the return value.
 */
#include "PLMFirstFormatFiles.h"

#include "framework/foundation/JXFileManagerAdditions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace PLMFirstFormatFiles {

QString entryIgnoringCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

FolderEntries::FolderEntries(const QString& folder)
    : m_folder(folder)
{
    const QStringList entries
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The first spelling in name order, as entryIgnoringCase finds it; an exact name is looked up first anyway.
    for (const QString& entry : entries) {
        if (!m_byFoldedName.contains(entry.toCaseFolded()))
            m_byFoldedName.insert(entry.toCaseFolded(), entry);
    }
}

QString FolderEntries::entryIgnoringCase(const QString& name) const
{
    const QDir dir(m_folder);
    // The disk is asked on each call, but the table dates from construction: an entry added later
    // is found by its exact spelling only.
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const auto it = m_byFoldedName.constFind(name.toCaseFolded());
    return dir.filePath(it == m_byFoldedName.cend() ? name : *it);
}

bool isSafeFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

std::optional<qint64> itemNumberFromKey(const QString& key)
{
    // Eighteen digits at most keep the value below 10^18, which fits qint64, so toLongLong cannot
    // overflow. Leading zeros pass: "007" gives 7.
    if (key.isEmpty() || key.size() > 18)
        return std::nullopt;
    for (const QChar c : key) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return key.toLongLong();
}

bool moveWithoutReplacing(const QString& source, const QString& target)
{
    const QFileInfo from(source);
    // exists() follows links, so a link whose target is gone reports false; the isSymLink test
    // still lets it be moved.
    if (!from.exists() && !from.isSymLink())
        return false;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    // Renaming does not create missing parent folders.
    QDir().mkpath(QFileInfo(target).absolutePath());
    return QDir().rename(source, target);
}

bool keepUnconverted(const QString& projectPath, const QString& path)
{
    const QString settings = QDir(projectPath).filePath(QStringLiteral("Settings"));
    QDir().mkpath(settings);
    const QString target = JXFileManagerAdditions::uniquePathForPath_numberSeparator(
        QDir(settings).filePath(QFileInfo(path).fileName() + QStringLiteral(".unconverted")), QStringLiteral("-"));
    return moveWithoutReplacing(path, target);
}

bool copyRecursively(const QString& source, const QString& target)
{
    const QFileInfo info(source);
    // A link anywhere in the tree fails the whole copy; entries copied before it stay in the
    // target.
    if (info.isSymLink())
        return false;
    if (!info.isDir())
        return QFile::copy(source, target);
    if (!QDir().mkpath(target))
        return false;
    const QStringList entries
        = QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!copyRecursively(QDir(source).filePath(entry), QDir(target).filePath(entry)))
            return false;
    }
    return true;
}

bool removeRecursively(const QString& path)
{
    const QFileInfo info(path);
    // A link to a folder must be removed as a link, or the contents of the folder it points to
    // would be deleted.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

} // namespace PLMFirstFormatFiles
