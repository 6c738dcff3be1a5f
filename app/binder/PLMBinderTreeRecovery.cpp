// Recovery of files in the package's data folder that no binder item owns: they become items of a new
// "Recovered Files" folder at the end of the binder; empty stray folders go.
#include "PLMBinderTree.h"

#include "PLMDataFolderListing.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderProjectPort.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/ThreadPriority.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMimeDatabase>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace plmrecovery {

struct LooseFile {
    QString path;
    // The item folder the file lies in when it looks like a stray copy of that item's files.
    QString uuid;
};

struct RecoveredItem {
    QString uuid;
    qint64 type = PLMBinderDocument::TextType;
    QString extension;
    QString conflictUUID;
    QString originalFilename;
    std::optional<QString> oldFolderName;
};

const QStringList standardStems {
    QStringLiteral("content"), QStringLiteral("notes"), QStringLiteral("synopsis"), QStringLiteral("card-image")};

// Folders that file browsers show as one document; their insides are never looked into.
bool isPackageExtension(const QString& lowerExtension)
{
    static const QSet<QString> packageExtensions {QStringLiteral("rtfd"), QStringLiteral("pages"),
        QStringLiteral("numbers"), QStringLiteral("key"), QStringLiteral("plum"), QStringLiteral("app"),
        QStringLiteral("bundle")};
    return packageExtensions.contains(lowerExtension);
}

bool isPackage(const QFileInfo& info)
{
    return info.isDir() && isPackageExtension(info.suffix().toLower());
}

// Entries of the data folder the recovery never looks at: hidden ones and the checksum file.
bool isSkippedDataFolderEntry(const QString& name)
{
    if (name.startsWith(u'.'))
        return true;
    // Item folders (thousands of them) are told apart by their first letter, without lowering the name.
    if (name.isEmpty() || (name.front().unicode() < 0x80 && name.front().toLower() != u'd'))
        return false;
    return name.toLower().startsWith(QLatin1String("docs"))
        && QFileInfo(name).suffix().toLower() == QLatin1String("checksum");
}

bool isRealDirectory(const QFileInfo& info)
{
    return info.isDir() && !info.isSymLink();
}

bool hasStandardName(const QString& fileName)
{
    QFileInfo info(fileName);
    QString stem = info.completeBaseName();
    if (info.suffix().compare(QLatin1String("lnk"), Qt::CaseInsensitive) == 0)
        stem = QFileInfo(stem).completeBaseName();
    return standardStems.contains(stem.toLower());
}

bool startsWithStandardStem(const QString& lowerName)
{
    return std::any_of(
        standardStems.cbegin(), standardStems.cend(), [&](const QString& stem) { return lowerName.startsWith(stem); });
}

// Every entry below the folder (hidden ones and the insides of packages left out), parents before children.
QList<QFileInfo> enumerate(const QString& folder)
{
    QList<QFileInfo> entries;
    const QFileInfoList children = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& child : children) {
        entries.append(child);
        if (isRealDirectory(child) && !isPackage(child))
            entries.append(enumerate(child.filePath()));
    }
    return entries;
}

// Removes the folder only as far as it is empty: empty subfolders go, anything that still holds a file
// (hidden ones too, and files whose move failed) stays with its folders.
bool removeFolderIfEmpty(const QString& path)
{
    const QFileInfo info(path);
    if (!isRealDirectory(info))
        return false;
    const QFileInfoList children
        = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& child : children)
        removeFolderIfEmpty(child.filePath());
    return QDir().rmdir(path);
}

QString uniqueFolderName()
{
    return JXStringUtilities::uniqueString();
}

// A directory's entries with their kinds, from the directory itself (no metadata read per file, except
// where the file system does not tell the kind); skips "." and "..". Nothing when it cannot be opened.
struct ListedEntry {
    QString name;
    bool isRealDirectory = false;
};

// The entries of an opened directory (which it closes); the kind of an entry the file system does not tell is
// read relative to the directory.
QList<ListedEntry> listOpenedDirectory(DIR* directory)
{
    QList<ListedEntry> entries;
    while (const dirent* entry = ::readdir(directory)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info;
            isDirectory = ::fstatat(::dirfd(directory), name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        entries.append({QFile::decodeName(name), isDirectory});
    }
    ::closedir(directory);
    return entries;
}

std::optional<QList<ListedEntry>> listDirectory(const QString& path)
{
    DIR* directory = ::opendir(QFile::encodeName(path).constData());
    if (!directory)
        return std::nullopt;
    return listOpenedDirectory(directory);
}

// A directory inside an opened one, found by its name alone and read straight from the system: the
// thousands of item folders are listed without walking the whole path of each, or setting up a stream.
std::optional<QList<ListedEntry>> listDirectoryInside(int parentDescriptor, const QString& name)
{
    const int descriptor
        = ::openat(parentDescriptor, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    QList<ListedEntry> entries;
    alignas(dirent64) char buffer[8192];
    while (true) {
        const ssize_t count = ::getdents64(descriptor, buffer, sizeof buffer);
        if (count <= 0)
            break; // the end, or an error that ends the listing as readdir's does
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const char* entryName = entry->d_name;
            if (std::strcmp(entryName, ".") == 0 || std::strcmp(entryName, "..") == 0)
                continue;
            bool isDirectory = entry->d_type == DT_DIR;
            if (entry->d_type == DT_UNKNOWN) {
                struct stat info;
                isDirectory
                    = ::fstatat(descriptor, entryName, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
            }
            entries.append({QFile::decodeName(entryName), isDirectory});
        }
    }
    ::close(descriptor);
    return entries;
}

bool hasPackageExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && isPackageExtension(name.mid(dot + 1).toLower());
}

// Whether the listed folder holds only what an item's folder holds: files (or packages) with standard names,
// and hidden entries, which the recovery never looks at.
bool holdsOnlyStandardFiles(const std::optional<QList<ListedEntry>>& entries)
{
    if (!entries)
        return false;
    for (const ListedEntry& entry : *entries) {
        if (entry.name.startsWith(u'.'))
            continue;
        if (entry.isRealDirectory && !hasPackageExtension(entry.name))
            return false;
        if (!hasStandardName(entry.name))
            return false;
    }
    return true;
}

} // namespace plmrecovery

using namespace plmrecovery;

namespace {

const QString recoveryOnceListedAction = QStringLiteral("recoverAndCleanUpFilesFromProjectDirectoryIfNecessary");
constexpr double recoveryPollInterval = 0.01;

} // namespace

// The listing made on another thread while the project is read, or once the event loop runs.
struct PLMPendingDataFolderListing {
    QString folder;
    // Valid once the listing was begun.
    std::future<PLMDataFolderListing> listing;
    bool waitsOnRunLoop = false;

    void begin()
    {
        listing = std::async(std::launch::async, [folder = folder] {
            // Behind the main thread's work.
            platform::lowerCurrentThreadPriority();
            return PLMDataFolderListing::ofFolder(folder);
        });
    }
    bool isReady() const
    {
        return listing.valid() && listing.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    PLMDataFolderListing take() { return listing.valid() ? listing.get() : PLMDataFolderListing::ofFolder(folder); }
};

// --- The listing of the data folder --------------------------------------------------------------------------

PLMDataFolderListing PLMDataFolderListing::ofFolder(const QString& folder)
{
    PLMDataFolderListing listing;
    listing.folder = folder;
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return listing;
    // Kept open while its item folders are listed through it.
    const int descriptor = ::fcntl(::dirfd(directory), F_DUPFD_CLOEXEC, 0);
    const QList<ListedEntry> entries = listOpenedDirectory(directory);
    listing.listed = true;
    listing.entries.reserve(entries.size());
    for (const ListedEntry& entry : entries) {
        Entry listed {entry.name, entry.isRealDirectory, false};
        if (entry.isRealDirectory && !entry.name.startsWith(u'.'))
            listed.holdsOnlyStandardFiles
                = holdsOnlyStandardFiles(descriptor >= 0 ? listDirectoryInside(descriptor, entry.name)
                                                         : listDirectory(QDir(folder).filePath(entry.name)));
        listing.entries.append(listed);
    }
    if (descriptor >= 0)
        ::close(descriptor);
    return listing;
}

bool PLMDataFolderListing::holdsMoreEntriesThan(const QString& folder, qsizetype count)
{
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return false;
    qsizetype found = 0;
    while (found <= count) {
        const dirent* entry = ::readdir(directory);
        if (!entry)
            break;
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            ++found;
    }
    ::closedir(directory);
    return found > count;
}

bool PLMDataFolderListing::isClean(const QSet<QString>& knownUUIDs) const
{
    if (!listed)
        return false;
    for (const Entry& entry : entries) {
        if (isSkippedDataFolderEntry(entry.name))
            continue;
        if (!entry.isFolder || !knownUUIDs.contains(entry.name) || !entry.holdsOnlyStandardFiles)
            return false;
    }
    return true;
}

qint64 PLMBinderTree::documentTypeForFileInsideProjectPackage(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("rtf"))
        return PLMBinderDocument::TextType;
    if (extension == QLatin1String("pdf"))
        return PLMBinderDocument::PDFType;
    if (extension == QLatin1String("webarchive"))
        return PLMBinderDocument::WebArchiveType;
    if (!extension.isEmpty() && QImageReader::supportedImageFormats().contains(extension.toLatin1()))
        return PLMBinderDocument::ImageType;
    const QString mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    if (mime.startsWith(QLatin1String("image/")) && QImageReader::supportedMimeTypes().contains(mime.toLatin1()))
        return PLMBinderDocument::ImageType;
    if (mime.startsWith(QLatin1String("audio/")) || mime.startsWith(QLatin1String("video/")))
        return PLMBinderDocument::MediaType;
    return PLMBinderDocument::OtherType;
}

void PLMBinderTree::beginListingDataFolder(const QString& dataFolder)
{
    platform::cancelPreviousPerformRequests(this, recoveryOnceListedAction);
    auto pending = std::make_shared<PLMPendingDataFolderListing>();
    pending->folder = QDir::cleanPath(dataFolder);
    pending->begin();
    m_pendingDataFolderListing = std::move(pending);
}

void PLMBinderTree::listDataFolderOnceTheEventLoopRuns(const QString& dataFolder)
{
    platform::cancelPreviousPerformRequests(this, recoveryOnceListedAction);
    auto pending = std::make_shared<PLMPendingDataFolderListing>();
    pending->folder = QDir::cleanPath(dataFolder);
    pending->waitsOnRunLoop = true;
    m_pendingDataFolderListing = std::move(pending);
}

void PLMBinderTree::setRecoveryWaitsForListingOnRunLoop(bool waitsOnRunLoop)
{
    if (m_pendingDataFolderListing)
        m_pendingDataFolderListing->waitsOnRunLoop = waitsOnRunLoop;
}

void PLMBinderTree::discardDataFolderListing()
{
    platform::cancelPreviousPerformRequests(this, recoveryOnceListedAction);
    m_pendingDataFolderListing.reset();
}

void PLMBinderTree::recoverAndCleanUpFilesFromProjectDirectoryIfNecessary()
{
    // Listing the item folders of a large package takes longer than reading its index (a directory read per
    // item, nearly all of it in the kernel): the window is made meanwhile and the check follows it.
    if (m_pendingDataFolderListing && m_pendingDataFolderListing->waitsOnRunLoop
        && !m_pendingDataFolderListing->isReady()) {
        // A listing held for the event loop begins on its first pass, when the window has been made.
        const bool begun = m_pendingDataFolderListing->listing.valid();
        platform::performAfterDelay(
            this, recoveryOnceListedAction, QVariant(), begun ? recoveryPollInterval : 0, [this] {
                if (m_pendingDataFolderListing && !m_pendingDataFolderListing->listing.valid())
                    m_pendingDataFolderListing->begin();
                recoverAndCleanUpFilesFromProjectDirectoryIfNecessary();
            });
        return;
    }
    platform::cancelPreviousPerformRequests(this, recoveryOnceListedAction);
    const std::shared_ptr<PLMPendingDataFolderListing> pending = std::exchange(m_pendingDataFolderListing, nullptr);
    if (!m_mainDocument)
        return;
    const QString dataFolder = m_mainDocument->dataFolderPath();
    if (dataFolder.isEmpty() || !QFileInfo(dataFolder).isDir())
        return;
    const QDir data(dataFolder);

    const PLMBinderDocumentList allItems = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(m_contents);
    QSet<QString> knownUUIDs;
    knownUUIDs.reserve(allItems.size());
    for (const PLMBinderDocumentPointer& item : allItems)
        knownUUIDs.insert(item->uniqueID());
    // A save killed after a folder sync leaves the item folders of the texts the sync brought in, which the index
    // does not hold yet: the next sync brings them in again from their files, so they are not recovered twice.
    for (const QString& uuid : m_mainDocument->uniqueIDsOfItemsOfAnUnsavedSyncRun())
        knownUUIDs.insert(uuid);

    // A clean package, the usual case, is told from one listing of the data folder (made while the project
    // was read when one is pending); anything else goes through the passes below, which list it again.
    const PLMDataFolderListing listing = pending && pending->folder == QDir::cleanPath(dataFolder)
        ? pending->take()
        : PLMDataFolderListing::ofFolder(dataFolder);
    if (listing.isClean(knownUUIDs))
        return;

    // Pass 1: the data folder's entries.
    QList<std::pair<QString, QString>> renamedFolders; // new name, old name
    QList<LooseFile> looseFiles;
    QStringList pathsToDelete;
    const QFileInfoList entries
        = data.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (isSkippedDataFolderEntry(name))
            continue;
        // A link (an item folder or a file that leads elsewhere, maybe out of the package) is no file of the
        // project: its item reads as missing, and nothing is recovered from it or moved through it.
        if (entry.isSymLink())
            continue;
        if (!isRealDirectory(entry)) {
            looseFiles.append({entry.filePath(), QString()});
            continue;
        }
        QString folderName = name;
        QString folderPath = entry.filePath();
        const bool known = knownUUIDs.contains(name);
        if (!known) {
            const QString newName = uniqueFolderName();
            if (QDir().rename(folderPath, data.filePath(newName))) {
                renamedFolders.append({newName, name});
                folderName = newName;
                folderPath = data.filePath(newName);
            }
        }
        qsizetype filesFound = 0;
        for (const QFileInfo& inside : enumerate(folderPath)) {
            if (isRealDirectory(inside) && !isPackage(inside)) {
                pathsToDelete.append(inside.filePath());
                continue;
            }
            ++filesFound;
            const QString fileName = inside.fileName();
            if (inside.absolutePath() != QFileInfo(folderPath).absoluteFilePath()) {
                looseFiles.append({inside.filePath(), QString()});
            } else if (hasStandardName(fileName)) {
                continue;
            } else if (startsWithStandardStem(fileName.toLower())) {
                looseFiles.append({inside.filePath(), folderName});
            } else {
                looseFiles.append({inside.filePath(), QString()});
            }
        }
        if (!known && filesFound == 0)
            pathsToDelete.append(folderPath);
    }

    // Pass 2: loose files (with their styles and comments beside them) into new item folders.
    QList<RecoveredItem> recovered;
    QSet<QString> loosePaths;
    for (const LooseFile& file : std::as_const(looseFiles))
        loosePaths.insert(file.path);
    QSet<QString> taken;
    for (const LooseFile& file : std::as_const(looseFiles)) {
        if (taken.contains(file.path))
            continue;
        const QFileInfo info(file.path);
        const QString lowerName = info.fileName().toLower();
        const QString lowerExtension = info.suffix().toLower();
        QStringList group {file.path};
        QString mainPath = file.path;
        if ((lowerName.startsWith(QLatin1String("content")) || lowerName.startsWith(QLatin1String("notes")))
            && (lowerExtension == QLatin1String("rtf") || lowerExtension == QLatin1String("styles")
                || lowerExtension == QLatin1String("comments"))) {
            const QString stem = info.dir().filePath(info.completeBaseName());
            const QString rtf = stem + QStringLiteral(".rtf");
            if (loosePaths.contains(rtf)) {
                group = {rtf};
                mainPath = rtf;
                const QString styles = stem + QStringLiteral(".styles");
                if (loosePaths.contains(styles))
                    group.append(styles);
                const QString comments = stem + QStringLiteral(".comments");
                if (lowerName.startsWith(QLatin1String("content")) && loosePaths.contains(comments))
                    group.append(comments);
            }
        }
        for (const QString& path : std::as_const(group))
            taken.insert(path);

        const QString uuid = uniqueFolderName();
        const QString itemFolder = data.filePath(uuid);
        if (!QDir().mkdir(itemFolder))
            continue;
        RecoveredItem entry;
        entry.uuid = uuid;
        entry.conflictUUID = file.uuid;
        entry.type = documentTypeForFileInsideProjectPackage(mainPath);
        entry.originalFilename = QFileInfo(file.path).completeBaseName().toLower();
        entry.extension = QFileInfo(mainPath).suffix();
        bool mainMoved = false;
        for (const QString& path : std::as_const(group)) {
            const QString target
                = QDir(itemFolder).filePath(QStringLiteral("content.") + QFileInfo(path).suffix().toLower());
            const bool moved = QDir().rename(path, target);
            if (path == mainPath)
                mainMoved = moved;
        }
        // A file that could not be moved stays where it was, to be found again next time; no empty item
        // stands for it meanwhile.
        if (!mainMoved) {
            removeFolderIfEmpty(itemFolder);
            continue;
        }
        recovered.append(entry);
    }

    // Pass 3: folders no item owned become items of their own.
    for (const auto& [newName, oldName] : std::as_const(renamedFolders)) {
        const QString folderPath = data.filePath(newName);
        const QList<QFileInfo> inside = enumerate(folderPath);
        const auto content = std::find_if(inside.cbegin(), inside.cend(), [](const QFileInfo& entry) {
            const QString extension = entry.suffix().toLower();
            return entry.completeBaseName().toLower() == QLatin1String("content")
                && extension != QLatin1String("comments") && extension != QLatin1String("styles");
        });
        RecoveredItem entry;
        entry.uuid = newName;
        entry.oldFolderName = oldName;
        if (content != inside.cend()) {
            entry.type = documentTypeForFileInsideProjectPackage(content->filePath());
            entry.extension = content->suffix().toLower();
        } else if (!inside.isEmpty()) {
            entry.type = PLMBinderDocument::TextType;
            entry.extension = QStringLiteral("rtf");
        } else {
            removeFolderIfEmpty(folderPath);
            continue;
        }
        recovered.append(entry);
    }

    // Pass 4: stray folders, deepest first, as far as nothing is left in them.
    std::sort(pathsToDelete.begin(), pathsToDelete.end(),
        [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& path : std::as_const(pathsToDelete))
        removeFolderIfEmpty(path);

    if (recovered.isEmpty())
        return;

    // Pass 5: the items, in a new folder at the end of the binder.
    qint64 untitledNumber = 1;
    const qint64 defaultLabel = m_metadataModel ? m_metadataModel->defaultLabelTag() : -1;
    const qint64 defaultStatus = m_metadataModel ? m_metadataModel->defaultStatusTag() : -1;
    PLMBinderDocumentList items;
    for (const RecoveredItem& entry : std::as_const(recovered)) {
        PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
        item->setUniqueID(entry.uuid);
        item->setType(entry.type);
        item->setLabel(defaultLabel);
        item->setStatus(defaultStatus);
        QString title;
        if (!entry.conflictUUID.isEmpty()) {
            if (const PLMBinderDocumentPointer owner = binderDocumentForUniqueID(entry.conflictUUID))
                title = platform::localized("%1 (Conflicts)").arg(owner->displayTitleForMainDocument(m_mainDocument));
        }
        if (title.isEmpty() && entry.oldFolderName)
            title = m_mainDocument->searchIndexTitleForUniqueID(*entry.oldFolderName);
        if (title.isEmpty() && !entry.originalFilename.isEmpty() && !entry.oldFolderName
            && !startsWithStandardStem(entry.originalFilename))
            title = entry.originalFilename;
        if (title.isEmpty())
            title = platform::localized("Recovered File-%1").arg(untitledNumber++);
        item->setTitle(title);
        item->setPathExtension(entry.extension);
        items.append(item);
    }
    addBinderDocumentsToUUIDLookUpTable(items);

    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    const QString date
        = locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::ShortFormat);
    const PLMBinderDocumentPointer folder
        = preparedNewGroupDocumentWithTitle(platform::localized("Recovered Files (%1)").arg(date));
    folder->setIconFilename(QStringLiteral("Warning.tiff"));
    folder->setBinderChildren(items);
    insertBinderDocument_inParent_atIndex(folder, nullptr, -1);
    m_mainDocument->rebuildSearchIndexStringsOfBinderDocuments(items);

    JXRunAlertPanel(platform::localized("Files were recovered."),
        platform::localized(
            "While the project was opening, files were detected within the project package that do "
            "not exist in the binder. This may have been caused by a permissions conflict, in which the "
            "file system refused the deletion of files from inside the .plum package that had been "
            "deleted from the project binder, or by synchronization between different versions of the "
            "project (e.g. on a cloud service).")
            + QStringLiteral("\n\n")
            + platform::localized("The recovered files can be found in the \"Recovered Files\" folder at the bottom of "
                                  "the binder."),
        QString(), QString(), QString(), QString());
}
