/*
 * Writes files and remembers the first path at which a disk was found full. The writers pass their
 * results through noted, which records a full disk in one RunState shared by the whole process and
 * guarded by its mutex. A Run empties that record when it begins and when it ends, so
 * fullDiskDescription must be asked while the Run is still alive. Replacements are written under a
 * neighbouring name and then renamed into place.
 */
#include "PLMEBookWorkFiles.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <mutex>

namespace plmebookworkfiles {

struct RunState {
    std::mutex mutex;
    QString fullPath;
};

RunState& runState()
{
    static RunState state;
    return state;
}

// The first path noted stays until a Run clears it; later ones are ignored.
void noteFull(const QString& path)
{
    RunState& state = runState();
    const std::lock_guard lock(state.mutex);
    if (state.fullPath.isEmpty())
        state.fullPath = path;
}

// After a write through the platform's writers: a full disk is kept for the run.
bool noted(bool written, const QString& path)
{
    // The write is this function's argument, so it has already run when its failure is looked up
    // here. The caller's path is used only when the platform names none.
    if (!written && platform::lastWriteFailureWasDiskFull()) {
        const QString full = platform::lastDiskFullPath();
        noteFull(full.isEmpty() ? path : full);
    }
    return written;
}

void clearPath(const QString& path)
{
    // isDir() and exists() follow links, hence the separate link tests: a link to a folder is
    // removed without emptying the folder, and a dangling link is still removed.
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

} // namespace plmebookworkfiles

using namespace plmebookworkfiles;

PLMEBookWorkFiles::Run::Run()
{
    RunState& state = runState();
    const std::lock_guard lock(state.mutex);
    state.fullPath.clear();
}

PLMEBookWorkFiles::Run::~Run()
{
    RunState& state = runState();
    const std::lock_guard lock(state.mutex);
    state.fullPath.clear();
}

QString PLMEBookWorkFiles::Run::fullPath()
{
    RunState& state = runState();
    const std::lock_guard lock(state.mutex);
    return state.fullPath;
}

// Notes a path inside the folder, such as "/work/-" for "/work", without creating anything there.
void PLMEBookWorkFiles::Run::noteFullDiskBelow(const QString& folder)
{
    noteFull(QDir(folder).filePath(QStringLiteral("-")));
}

bool PLMEBookWorkFiles::writeFile(const QString& path, const QByteArray& data, platform::Error* error)
{
    // exists() is false for a dangling link, so links are tested too and take the replacing route
    // below.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return noted(platform::writeDataToNewFile(data, path, error), path);
    // A file rewritten keeps its old text until the new one is whole.
    const QString fresh = path + QStringLiteral(".plm-new");
    clearPath(fresh);
    if (!noted(platform::writeDataToNewFile(data, fresh, error), path))
        return false;
    // The new file lies in the same folder, so the rename stays on one file system and replaces
    // the old file in one step. If path is a link, the link itself is replaced, not the file it
    // points to.
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(fresh);
    platform::setError(error,
        platform::Error(platform::CocoaErrorDomain, 512,
            {{platform::LocalizedDescriptionKey, platform::localized("The file could not be replaced.")},
                {platform::FilePathErrorKey, path}}));
    return false;
}

// The source is opened before the target is touched, so a source that cannot be opened leaves the
// target as it was. The content is held in memory whole.
bool PLMEBookWorkFiles::copyFile(const QString& source, const QString& target, platform::Error* error)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        platform::setError(error,
            platform::Error(platform::CocoaErrorDomain, 260,
                {{platform::LocalizedDescriptionKey, input.errorString()}, {platform::FilePathErrorKey, source}}));
        return false;
    }
    return writeFile(target, input.readAll(), error);
}

bool PLMEBookWorkFiles::writeFinishedFile(const QString& path, const QByteArray& data, platform::Error* error)
{
    return noted(platform::writeDataToFileAtomically(data, path, error), path);
}

// Comparing sizes first spares reading a file of the wrong length. A file that cannot be opened
// counts as not whole.
bool PLMEBookWorkFiles::isWrittenWhole(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == data.size() && file.readAll() == data;
}

bool PLMEBookWorkFiles::putFinishedFile(const QString& path, const QByteArray& data, platform::Error* error)
{
    const QFileInfo info(path);
    // For "Book.epub" the name asked for is ".Book.epub.part" in the same folder, which the rename
    // below needs.
    const QString beside = JXFileManagerAdditions::uniquePathForPath(
        info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".part")));
    if (!writeFinishedFile(beside, data, error))
        return false;
    // The file is read back before the rename, so a copy that differs from data never takes the
    // place of what stands at path.
    if (isWrittenWhole(beside, data)
        && std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(beside);
    platform::setError(error,
        platform::Error(platform::CocoaErrorDomain, 512,
            {{platform::LocalizedDescriptionKey, platform::localized("The file could not be replaced.")},
                {platform::FilePathErrorKey, path}}));
    return false;
}

// One matching phrase is enough, with case observed. Nothing is recorded here; that takes a call
// to noteFullDiskBelow.
bool PLMEBookWorkFiles::toolReportsFullDisk(const QString& output)
{
    // The system's words, and Python's errno (calibre), which no locale changes.
    return output.contains(QLatin1String("No space left on device"))
        || output.contains(QLatin1String("Disk quota exceeded")) || output.contains(QLatin1String("[Errno 28]"))
        || output.contains(QLatin1String("[Errno 122]"));
}

// An empty result means that no full disk has been noted in this run.
QString PLMEBookWorkFiles::fullDiskDescription(const QString& outputPath, qint64 bytesNeeded)
{
    const QString full = Run::fullPath();
    if (full.isEmpty())
        return {};
    return platform::fullDiskDescriptionForFile(outputPath, full, bytesNeeded);
}
