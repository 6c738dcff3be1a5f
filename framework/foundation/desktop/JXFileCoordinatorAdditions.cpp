/*
 * Removes, moves, copies and creates files and folders through std::filesystem, and runs the
 * caller's accessors for coordinated reading and writing. The coordination functions call the
 * accessor at once, in the caller's thread, with the URLs unchanged, and pass its answer back. The
 * URL forms of the file operations convert to a path and hand over to the path forms. Those use
 * error codes instead of exceptions for file system failures and send them through fail(), which
 * turns them into a Cocoa-domain error.
 */
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"

#include "platform/foundation/DiskFull.h"

#include <QFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace JXFileCoordinatorAdditions {

namespace filecoordination {

namespace fs = std::filesystem;

// Uses Qt's file name encoding, so that std::filesystem reaches the same file that QFile would.
fs::path nativePath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// Returns false in every case, so that callers can return its result directly. The fallback is the
// code for errors the chain below does not name.
bool fail(Error* error, const std::error_code& code, const QString& path, qint64 fallback)
{
    // Comparing with std::errc matches by meaning across categories; the disk-full test needs the
    // raw number, so it checks the category first.
    qint64 cocoaCode = fallback;
    if (code == std::errc::no_such_file_or_directory)
        cocoaCode = platform::FileNoSuchFileError;
    else if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted)
        cocoaCode = platform::FileWriteNoPermissionError;
    else if (code == std::errc::file_exists || code == std::errc::directory_not_empty)
        cocoaCode = platform::FileWriteFileExistsError;
    else if ((code.category() == std::generic_category() || code.category() == std::system_category())
        && platform::isDiskFullErrorNumber(code.value())) {
        // Told apart, so that the caller names the full disk rather than guessing at permissions.
        cocoaCode = platform::FileWriteOutOfSpaceError;
        platform::noteWriteFailure(code.value(), path);
    }
    platform::setError(error,
        Error(platform::CocoaErrorDomain, cocoaCode,
            {{platform::FilePathErrorKey, path},
                {platform::LocalizedDescriptionKey, QString::fromStdString(code.message())}}));
    return false;
}

bool itemExists(const fs::path& path)
{
    std::error_code code;
    // symlink_status() looks at the link itself, so a link whose target is gone still counts as
    // existing and can be removed or moved.
    return fs::exists(fs::symlink_status(path, code));
}

bool copyItem(const fs::path& source, const fs::path& destination, std::error_code& code)
{
    // Without this test fs::copy() would merge a folder into one that is already there.
    if (itemExists(destination)) {
        code = std::make_error_code(std::errc::file_exists);
        return false;
    }
    // Folders are copied with their contents, and symbolic links as links instead of what they
    // point to.
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks, code);
    return !code;
}

} // namespace filecoordination

using filecoordination::nativePath;

bool readItemAtURL_withChanges_error_byAccessor(const QUrl& url, bool, Error* error, const ItemAccessor& accessor)
{
    // An empty accessor gives false and leaves the error untouched; the other coordination
    // functions do the same.
    return accessor && accessor(url, error);
}

bool readItemAtPath_withChanges_error_byAccessor(
    const QString& path, bool withChanges, Error* error, const ItemAccessor& accessor)
{
    // fromLocalFile() keeps a "#" in the path, which parsing it as URL text would take for the
    // start of a fragment.
    return readItemAtURL_withChanges_error_byAccessor(QUrl::fromLocalFile(path), withChanges, error, accessor);
}

bool writeItemAtURL_forMerging_error_byAccessor(const QUrl& url, bool, Error* error, const ItemAccessor& accessor)
{
    return accessor && accessor(url, error);
}

bool writeItemAtPath_forMerging_error_byAccessor(
    const QString& path, bool forMerging, Error* error, const ItemAccessor& accessor)
{
    return writeItemAtURL_forMerging_error_byAccessor(QUrl::fromLocalFile(path), forMerging, error, accessor);
}

bool readItemAtURL_withChanges_writeItemAtURL_forMerging_error_byAccessor(
    const QUrl& readURL, bool, const QUrl& writeURL, bool, Error* error, const ReadWriteAccessor& accessor)
{
    return accessor && accessor(readURL, writeURL, error);
}

bool prepareToReadItemsAtURLs_withChanges_error_byAccessor(
    const QList<QUrl>&, bool, Error* error, const BatchAccessor& accessor)
{
    // The batch accessor receives no URLs and must know them itself.
    return accessor && accessor(error);
}

bool prepareToWriteItemsAtURLs_forMerging_error_byAccessor(
    const QList<QUrl>&, bool, Error* error, const BatchAccessor& accessor)
{
    return accessor && accessor(error);
}

bool prepareToReadItemsAtURLS_withChanges_writeItemsAtURLs_forMerging_error_byAccessor(
    const QList<QUrl>&, bool, const QList<QUrl>&, bool, Error* error, const BatchAccessor& accessor)
{
    return accessor && accessor(error);
}

bool prepareToReadInPackageAtURL_withChanges_error_byAccessor(
    const QUrl&, bool, Error* error, const BatchAccessor& accessor)
{
    return accessor && accessor(error);
}

bool prepareToWriteInPackageAtURL_forMerging_error_byAccessor(
    const QUrl&, bool, Error* error, const BatchAccessor& accessor)
{
    return accessor && accessor(error);
}

bool prepareToReadAndWriteInPackageAtURL_readWithChanges_writeForMerging_error_byAccessor(
    const QUrl&, bool, bool, Error* error, const BatchAccessor& accessor)
{
    return accessor && accessor(error);
}

bool coordinateRemovingItemAtURL_error_byAccessor(const QUrl& url, Error* error, const ItemAccessor& accessor)
{
    return accessor && accessor(url, error);
}

bool coordinateMovingItemAtURL_error_byAccessor(const QUrl& url, Error* error, const MoveAccessor& accessor)
{
    // Here the accessor answers with a value whose emptiness means failure, not with a bool.
    return accessor && !accessor(url, error).isEmpty();
}

bool removeItemAtURL_error(const QUrl& url, Error* error)
{
    // A URL that is not a local file gives an empty path, which the path form reports as missing.
    return removeItemAtPath_error(url.toLocalFile(), error);
}

bool removeItemAtPath_error(const QString& path, Error* error)
{
    const auto native = nativePath(path);
    // remove_all() treats a missing path as success, so the absence is reported here.
    if (path.isEmpty() || !filecoordination::itemExists(native))
        return filecoordination::fail(
            error, std::make_error_code(std::errc::no_such_file_or_directory), path, platform::FileWriteUnknownError);
    std::error_code code;
    // A folder goes with its contents; a symbolic link goes alone, without its target.
    std::filesystem::remove_all(native, code);
    return code ? filecoordination::fail(error, code, path, platform::FileWriteUnknownError) : true;
}

bool moveItemAtURL_toURL_error(const QUrl& source, const QUrl& destination, Error* error)
{
    return moveItemAtPath_toPath_error(source.toLocalFile(), destination.toLocalFile(), error);
}

bool moveItemAtPath_toPath_error(const QString& source, const QString& destination, Error* error)
{
    const auto from = nativePath(source);
    const auto to = nativePath(destination);
    if (source.isEmpty() || !filecoordination::itemExists(from))
        return filecoordination::fail(
            error, std::make_error_code(std::errc::no_such_file_or_directory), source, platform::FileWriteUnknownError);
    // rename() can silently replace an existing file, so an occupied destination is refused first.
    if (filecoordination::itemExists(to))
        return filecoordination::fail(
            error, std::make_error_code(std::errc::file_exists), destination, platform::FileWriteUnknownError);
    std::error_code code;
    std::filesystem::rename(from, to, code);
    // rename() cannot cross file systems; other errors fall through to the return below.
    if (code == std::errc::cross_device_link) {
        // Another file system: copy, then remove the source only when the copy is whole.
        code.clear();
        if (!filecoordination::copyItem(from, to, code)) {
            // A separate code keeps the cleanup from overwriting the reason the copy failed.
            std::error_code ignored;
            std::filesystem::remove_all(to, ignored);
            return filecoordination::fail(error, code, destination, platform::FileWriteUnknownError);
        }
        // When the source cannot be removed, the move is reported as failed while the complete
        // copy stays at the destination.
        std::filesystem::remove_all(from, code);
    }
    return code ? filecoordination::fail(error, code, destination, platform::FileWriteUnknownError) : true;
}

bool copyItemAtURL_toURL_error(const QUrl& source, const QUrl& destination, Error* error)
{
    return copyItemAtPath_toPath_error(source.toLocalFile(), destination.toLocalFile(), error);
}

bool copyItemAtPath_toPath_error(const QString& source, const QString& destination, Error* error)
{
    const auto from = nativePath(source);
    if (source.isEmpty() || !filecoordination::itemExists(from))
        return filecoordination::fail(
            error, std::make_error_code(std::errc::no_such_file_or_directory), source, platform::FileWriteUnknownError);
    std::error_code code;
    // An occupied destination is refused inside copyItem(), so it needs no test here.
    if (!filecoordination::copyItem(from, nativePath(destination), code))
        return filecoordination::fail(error, code, destination, platform::FileWriteUnknownError);
    return true;
}

bool createDirectoryAtURL_withIntermediateDirectories_error(
    const QUrl& url, bool withIntermediateDirectories, Error* error)
{
    return createDirectoryAtPath_withIntermediateDirectories_error(
        url.toLocalFile(), withIntermediateDirectories, error);
}

bool createDirectoryAtPath_withIntermediateDirectories_error(
    const QString& path, bool withIntermediateDirectories, Error* error)
{
    const auto native = nativePath(path);
    std::error_code code;
    if (withIntermediateDirectories) {
        std::filesystem::create_directories(native, code);
        // An existing folder is fine here, but something else at the path becomes the file-exists
        // error.
        if (!code && !std::filesystem::is_directory(native, code))
            code = std::make_error_code(std::errc::file_exists);
    } else if (!std::filesystem::create_directory(native, code) && !code) {
        // create_directory() answers false without an error for a folder that is already there;
        // without intermediate directories that counts as failure.
        code = std::make_error_code(std::errc::file_exists);
    }
    // A missing parent arrives here as no_such_file_or_directory and becomes FileNoSuchFileError.
    return code ? filecoordination::fail(error, code, path, platform::FileWriteUnknownError) : true;
}

} // namespace JXFileCoordinatorAdditions
