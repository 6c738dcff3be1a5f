/*
 * Answers questions about files and folders by combining Qt's path classes with direct stat, lstat
 * and setxattr calls. The functions keep no state between calls. Folder look-ups start from the
 * XDG data folder and share one helper that accepts, refuses or creates a folder; listings start
 * from one raw directory listing, which later steps filter by extension and turn into full paths.
 * Some look-ups also write to the disk: asking for the Trash or an Application Support folder
 * makes missing parent folders. A failed listing stays nullopt through the whole chain, which
 * keeps it apart from an empty folder.
 */
#include "JXFileManagerExtensions.h"
#include "JXFileManagerTrash.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/foundation/PathUtilities.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QtDebug>
#include <sys/stat.h>
#include <sys/xattr.h>

QString JXUnsandboxedHomeDirectory()
{
    return QDir::homePath();
}

QString JXDocumentsDirectory()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return folders.isEmpty() ? QString() : folders.first();
}

namespace JXFileManagerExtensions {

namespace fileextensions {

// Can be empty when the system names no such location, so callers that create something in it test
// for that first.
QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

void logLine(const QString& line)
{
    qWarning().noquote() << line;
}

// Steps shared by the Application Support look-ups once the parent folder is known.
QString folderInside(const QString& parent, const QString& name, bool create, const QString& failureFormat)
{
    // The parent must exist when create is true, because mkdir below makes one level and no
    // parents.
    const QString path = platform::appendingPathComponent(parent, name);
    const QFileInfo info(path);
    if (info.isDir())
        return path;
    // exists() follows links and is false for a link whose target is gone, so isSymLink() is
    // needed to notice that such a link occupies the name. A link to a folder has already passed
    // isDir() above.
    if (info.exists() || info.isSymLink()) {
        logLine(QStringLiteral("Non-directory file already exists at '%1'.").arg(path));
        return QString();
    }
    // Without create the path is answered although nothing stands there, so a non-null result does
    // not prove that the folder exists.
    if (!create)
        return path;
    if (QDir().mkdir(path))
        return path;
    logLine(failureFormat.arg(path));
    return QString();
}

// Follows symbolic links, so a link and its target give the same identity. The outputs are left
// untouched on failure; use them after a true result. Both numbers are needed because an inode
// number is unique within one file system.
bool statIdentity(const QString& path, dev_t* device, ino_t* inode)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    *device = status.st_dev;
    *inode = status.st_ino;
    return true;
}

std::optional<QStringList> listing(const QString& folder)
{
    QDir dir(folder);
    // QDir takes an empty path for the working folder, so an empty argument is refused here
    // instead of listing that folder. The readability test keeps a forbidden folder from passing
    // as an empty one.
    if (folder.isEmpty() || !dir.exists() || !QFileInfo(folder).isReadable())
        return std::nullopt;
    // The System flag brings in broken links and special files, which AllEntries alone leaves out.
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

std::optional<QStringList> fullPaths(const QString& folder, const std::optional<QStringList>& names)
{
    if (!names)
        return std::nullopt;
    QStringList paths;
    paths.reserve(names->size());
    for (const QString& name : *names)
        paths.append(platform::appendingPathComponent(folder, name));
    return paths;
}

// Relative paths of everything inside the folder at any depth, hidden items left out.
QStringList visibleRelativePaths(const QString& folder)
{
    // Cleaning drops a trailing slash, so the prefix test and the cut after top.size() + 1
    // characters match: with top "/a/b", the item "/a/b/c/d" becomes "c/d".
    const QString top = QDir::cleanPath(folder);
    QStringList paths;
    QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        paths.append(path.startsWith(top + u'/') ? path.mid(top.size() + 1) : platform::lastPathComponent(path));
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The iterator promises no order, so the lists are sorted before
    // convertFilePackageToFolderIfNecessary compares two of them.
    std::sort(paths.begin(), paths.end(), collator);
    return paths;
}

} // namespace fileextensions

QString userLibraryFolder()
{
    return fileextensions::dataHome();
}

QString trashFolder()
{
    const QString trash = platform::appendingPathComponent(fileextensions::dataHome(), QStringLiteral("Trash"));
    // Making "files" also makes the Trash folder above it. The results are not checked here;
    // moveItemToTrash tests afterwards whether the Trash is a folder.
    QDir().mkpath(platform::appendingPathComponent(trash, QStringLiteral("files")));
    QDir().mkpath(platform::appendingPathComponent(trash, QStringLiteral("info")));
    return trash;
}

bool moveItemToTrash(const QString& path, QString* failure)
{
    const QString dataHome = fileextensions::dataHome();
    // The order of the tests matters: trashFolder() creates folders, so it runs after an empty or
    // relative data folder has been ruled out. Otherwise it would make a "Trash" relative to the
    // working folder.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome) || !QFileInfo(trashFolder()).isDir()) {
        if (failure)
            *failure = QStringLiteral("There is no Trash folder in \"%1\".").arg(dataHome);
        return false;
    }
    QFile file(path);
    if (file.moveToTrash())
        return true;
    if (failure)
        *failure = file.errorString();
    return false;
}

QString applicationsFolder()
{
    // Locations come in the system's order of priority, so the first one that exists wins.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}

QString applicationSupportFolderWithName_createIfNecessary(const QString& name, bool create)
{
    const QString support = fileextensions::dataHome();
    // The data folder itself is made even when create is false; create governs the named folder
    // inside it.
    if (support.isEmpty() || !QDir().mkpath(support)) {
        fileextensions::logLine(QStringLiteral("Could not find or create Application Support folder."));
        return QString();
    }
    return fileextensions::folderInside(support, name, create, QStringLiteral("Failed to create directory '%1'."));
}

QString processesApplicationSupportFolder(bool create)
{
    return applicationSupportFolderWithName_createIfNecessary(QCoreApplication::applicationName(), create);
}

QString processesApplicationSupportSubfolderWithName_createIfNecessary(const QString& name, bool create)
{
    // The same create value goes to both levels. With false, neither folder has to exist and the
    // combined path is still answered; with true, the parent is made before the subfolder needs
    // it.
    const QString parent = processesApplicationSupportFolder(create);
    if (parent.isEmpty())
        return QString();
    return fileextensions::folderInside(parent, name, create, QStringLiteral("failed to create directory '%1'."));
}

bool path_isEqualToPath(const QString& path, const QString& otherPath)
{
    // An empty path turns into an empty URL, which is not a local file, so two empty paths do not
    // count as equal.
    return fileURL_isEqualToFileURL(QUrl::fromLocalFile(path), QUrl::fromLocalFile(otherPath));
}

bool fileURL_isEqualToFileURL(const QUrl& url, const QUrl& otherURL)
{
    if (!url.isLocalFile() || !otherURL.isLocalFile())
        return false;
    // Equal texts suffice even when nothing exists there. Different texts need both items to
    // exist, since the identity test below fails when either stat fails.
    if (url == otherURL || url.toLocalFile() == otherURL.toLocalFile())
        return true;
    dev_t device = 0, otherDevice = 0;
    ino_t inode = 0, otherInode = 0;
    return fileextensions::statIdentity(url.toLocalFile(), &device, &inode)
        && fileextensions::statIdentity(otherURL.toLocalFile(), &otherDevice, &otherInode) && device == otherDevice
        && inode == otherInode;
}

bool isAliasAtPath_isDirectory(const QString& path, bool* isDirectory)
{
    // Cleared before the early returns, so the caller reads false and not an old value when the
    // item is missing.
    if (isDirectory)
        *isDirectory = false;
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // exists() follows the link, so a link whose target is gone answers false here.
    if (!info.exists())
        return false;
    if (isDirectory)
        *isDirectory = info.isDir();
    return info.isSymLink();
}

bool isAliasAtPath(const QString& path)
{
    return isAliasAtPath_isDirectory(path, nullptr);
}

bool isTrashedURLAtPath(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QString trash = QFileInfo(trashFolder()).canonicalFilePath();
    const QString item = QFileInfo(url.toLocalFile()).absoluteFilePath();
    // The parent folder is resolved, not the item itself: a link lying in the Trash counts as
    // trashed even though its target is elsewhere. A parent that does not exist gives an empty
    // string and the answer false.
    const QString folder = QFileInfo(platform::deletingLastPathComponent(item)).canonicalFilePath();
    if (trash.isEmpty() || folder.isEmpty())
        return false;
    const QString resolved = platform::appendingPathComponent(folder, platform::lastPathComponent(item));
    // The slash keeps the Trash folder itself, and neighbours such as "Trash2", from matching.
    return resolved.startsWith(trash + u'/');
}

bool isTrashedFileAtPath(const QString& path)
{
    return isTrashedURLAtPath(QUrl::fromLocalFile(path));
}

QString fileKindForPath(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("");
    return QMimeDatabase().mimeTypeForFile(path).comment();
}

bool sandboxHasFullAccessToPath(const QString&)
{
    return true;
}

bool sandboxHasReadAccessToPath(const QString&)
{
    return true;
}

bool sandboxHasExecutableAccessToPath(const QString&)
{
    return true;
}

bool sandboxHasAccessToDirectoriesContainingFiles(const QStringList&)
{
    return true;
}

bool sandboxHasAccessToDirectoriesContainingFileURLs(const QList<QUrl>&)
{
    return true;
}

std::optional<QStringList> pathsForContentsOfType_atPath(const QString& type, const QString& folder)
{
    return fileextensions::fullPaths(folder, filenamesForContentsOfType_atPath(type, folder));
}

std::optional<QStringList> filenamesForContentsOfType_atPath(const QString& type, const QString& folder)
{
    const std::optional<QStringList> names = fileextensions::listing(folder);
    // Null is the sign for no filter; an empty string that is not null still goes through the
    // comparison.
    if (!names || type.isNull())
        return names;
    QStringList matching;
    for (const QString& name : *names) {
        if (platform::pathExtension(name).compare(type, Qt::CaseInsensitive) == 0)
            matching.append(name);
    }
    return matching;
}

std::optional<QStringList> pathsForContentsMatchingTypes_atPath(
    const std::optional<QStringList>& types, const QString& folder)
{
    return fileextensions::fullPaths(folder, filenamesForContentsMatchingTypes_atPath(types, folder));
}

std::optional<QStringList> filenamesForContentsMatchingTypes_atPath_includeHidden(
    const std::optional<QStringList>& types, const QString& folder, bool includeHidden)
{
    const std::optional<QStringList> names = fileextensions::listing(folder);
    // A null list of types returns the raw listing at once, so the hidden-name test below applies
    // when there are types to match. A list without entries matches nothing.
    if (!names || !types)
        return names;
    QStringList matching;
    for (const QString& name : *names) {
        if (!includeHidden && name.startsWith(u'.'))
            continue;
        if (types->contains(platform::pathExtension(name)))
            matching.append(name);
    }
    return matching;
}

std::optional<QStringList> filenamesForContentsMatchingTypes_atPath(
    const std::optional<QStringList>& types, const QString& folder)
{
    return filenamesForContentsMatchingTypes_atPath_includeHidden(types, folder, true);
}

// First collects everything found inside the listed folders, then keeps the paths that are not in
// that set, in their given order. For "/a", "/a/b.txt" and "/c.txt" the result is "/a" and
// "/c.txt". Entries are compared as lower-case text, so the given paths must be spelled the way
// the walk builds them, from the listed folder downwards. The cost grows with the whole contents
// of those folders.
QStringList topLevelFilesFromFilenames(const QStringList& paths)
{
    QSet<QString> inside;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isDir() || platform::isFilePackageAtPath(path))
            continue;
        QList<QString> pending {path};
        // Walk by hand so that packages inside the folder are not entered.
        while (!pending.isEmpty()) {
            const QString folder = pending.takeLast();
            QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            while (entries.hasNext()) {
                const QString item = entries.next();
                inside.insert(item.toLower());
                const QFileInfo itemInfo = entries.fileInfo();
                // Links to folders are recorded but not entered, which keeps a link pointing back
                // up the tree from making the walk endless.
                if (itemInfo.isDir() && !itemInfo.isSymLink() && !platform::isFilePackageAtPath(item))
                    pending.append(item);
            }
        }
    }
    QStringList topLevel;
    for (const QString& path : paths) {
        if (!inside.contains(path.toLower()))
            topLevel.append(path);
    }
    return topLevel;
}

quint64 sizeOfFileAtPath(const QString& path)
{
    struct stat status { };
    // lstat measures a link itself, not its target. A missing item gives 0, the same as an empty
    // file.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    if (!S_ISDIR(status.st_mode))
        return quint64(status.st_size);
    quint64 total = 0;
    QDirIterator it(
        path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        struct stat itemStatus { };
        // Items that vanish or cannot be read during the walk add nothing. The starting folder's
        // own entry is not in the sum: a 100-byte file beside a subfolder of 4096 bytes that holds
        // a 50-byte file gives 4246.
        if (::lstat(QFile::encodeName(it.next()).constData(), &itemStatus) == 0)
            total += quint64(itemStatus.st_size);
    }
    return total;
}

void setHidesFileExtension_forFileAtPath(bool, const QString&) { }

QString convertFilePackageToFolderIfNecessary(const QString& path)
{
    if (!platform::isFilePackageAtPath(path))
        return path;
    QString target = platform::deletingPathExtension(path) + u'_' + platform::pathExtension(path);
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        // A real folder with the same visible relative paths as the package is taken for the
        // remains of an earlier conversion and removed, which frees the name. Anything else there,
        // links included, stays, and the package gets a numbered name instead.
        const bool leftover = QFileInfo(target).isDir() && !QFileInfo(target).isSymLink()
            && fileextensions::visibleRelativePaths(path) == fileextensions::visibleRelativePaths(target);
        if (leftover)
            QDir(target).removeRecursively();
        else
            target = JXFileManagerAdditions::uniquePathForPath(target);
    }
    return QDir().rename(path, target) ? target : path;
}

bool setTagNames_forFileAtPath(const QStringList& tags, const QString& path)
{
    // An empty list stores an empty value and does not remove the attribute. The flags value 0
    // lets the call create the attribute or replace an existing one.
    const QByteArray value = tags.join(u',').toUtf8();
    return ::setxattr(QFile::encodeName(path).constData(), "user.xdg.tags", value.constData(), size_t(value.size()), 0)
        == 0;
}

bool path_isEqualToOrInsideOrHoldsPath(const QString& path, const QString& otherPath)
{
    // The path with its links resolved as far as it exists, the missing rest appended.
    const auto resolved = [](const QString& given) {
        QString existing = QFileInfo(given).absoluteFilePath();
        QStringList missing;
        // Climbs to the nearest existing ancestor, collecting the missing names in order. If
        // "/link" points to "/data" and "new" does not exist, "/link/new/file" leaves "new" and
        // "file" missing and resolves to "/data/new/file". The root test ends the loop.
        while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
            missing.prepend(QFileInfo(existing).fileName());
            existing = QFileInfo(existing).absolutePath();
        }
        QString canonical = QFileInfo(existing).canonicalFilePath();
        if (canonical.isEmpty())
            canonical = existing;
        return missing.isEmpty() ? canonical : QDir(canonical).filePath(missing.join(u'/'));
    };
    if (path.isEmpty() || otherPath.isEmpty())
        return false;
    const QString target = resolved(path);
    const QString other = resolved(otherPath);
    const auto inside = [](const QString& inner, const QString& outer) {
        // The added slash keeps "/a/bc" from counting as inside "/a/b". The root already ends in
        // one, and "//" would match nothing.
        return inner.startsWith(outer.endsWith(u'/') ? outer : outer + u'/');
    };
    return target == other || inside(other, target) || inside(target, other);
}

} // namespace JXFileManagerExtensions
