#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Error.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

// Reading, writing, removing, moving, copying and creating files "coordinated" with other processes. This
// desktop has no file coordination: every operation runs its accessor (or its file work) at once with the
// URLs asked for, and answers what it answers. The options (with or without changes, for merging) and the
// file presenters of the design have nothing to tell here and are accepted for the callers' sake.
namespace JXFileCoordinatorAdditions {

using platform::Error;
using ItemAccessor = std::function<bool(const QUrl& url, Error* error)>;
using ReadWriteAccessor = std::function<bool(const QUrl& readURL, const QUrl& writeURL, Error* error)>;
using BatchAccessor = std::function<bool(Error* error)>;
// Answers where the item moved to, or an empty URL when it did not move.
using MoveAccessor = std::function<QUrl(const QUrl& url, Error* error)>;

JX_EXPORT bool readItemAtURL_withChanges_error_byAccessor(
    const QUrl& url, bool withChanges, Error* error, const ItemAccessor& accessor);
JX_EXPORT bool readItemAtPath_withChanges_error_byAccessor(
    const QString& path, bool withChanges, Error* error, const ItemAccessor& accessor);
JX_EXPORT bool writeItemAtURL_forMerging_error_byAccessor(
    const QUrl& url, bool forMerging, Error* error, const ItemAccessor& accessor);
JX_EXPORT bool writeItemAtPath_forMerging_error_byAccessor(
    const QString& path, bool forMerging, Error* error, const ItemAccessor& accessor);
JX_EXPORT bool readItemAtURL_withChanges_writeItemAtURL_forMerging_error_byAccessor(const QUrl& readURL,
    bool withChanges, const QUrl& writeURL, bool forMerging, Error* error, const ReadWriteAccessor& accessor);

JX_EXPORT bool prepareToReadItemsAtURLs_withChanges_error_byAccessor(
    const QList<QUrl>& urls, bool withChanges, Error* error, const BatchAccessor& accessor);
JX_EXPORT bool prepareToWriteItemsAtURLs_forMerging_error_byAccessor(
    const QList<QUrl>& urls, bool forMerging, Error* error, const BatchAccessor& accessor);
JX_EXPORT bool prepareToReadItemsAtURLS_withChanges_writeItemsAtURLs_forMerging_error_byAccessor(
    const QList<QUrl>& readURLs, bool withChanges, const QList<QUrl>& writeURLs, bool forMerging, Error* error,
    const BatchAccessor& accessor);
JX_EXPORT bool prepareToReadInPackageAtURL_withChanges_error_byAccessor(
    const QUrl& packageURL, bool withChanges, Error* error, const BatchAccessor& accessor);
JX_EXPORT bool prepareToWriteInPackageAtURL_forMerging_error_byAccessor(
    const QUrl& packageURL, bool forMerging, Error* error, const BatchAccessor& accessor);
JX_EXPORT bool prepareToReadAndWriteInPackageAtURL_readWithChanges_writeForMerging_error_byAccessor(
    const QUrl& packageURL, bool readWithChanges, bool writeForMerging, Error* error, const BatchAccessor& accessor);

// False without an accessor.
JX_EXPORT bool coordinateRemovingItemAtURL_error_byAccessor(
    const QUrl& url, Error* error, const ItemAccessor& accessor);
// True when the accessor names where the item went.
JX_EXPORT bool coordinateMovingItemAtURL_error_byAccessor(const QUrl& url, Error* error, const MoveAccessor& accessor);

// The file work itself, with the file manager's errors ("NSCocoaErrorDomain": 4 no such item, 513 no
// permission, 516 the destination exists, 512 otherwise; the path under "NSFilePath").
JX_EXPORT bool removeItemAtURL_error(const QUrl& url, Error* error = nullptr);
JX_EXPORT bool removeItemAtPath_error(const QString& path, Error* error = nullptr);
// Moves a file or folder (across file systems by copying and removing); nothing moves when it fails.
JX_EXPORT bool moveItemAtURL_toURL_error(const QUrl& source, const QUrl& destination, Error* error = nullptr);
JX_EXPORT bool moveItemAtPath_toPath_error(const QString& source, const QString& destination, Error* error = nullptr);
// Copies a file or a folder with everything in it; symbolic links are copied as links.
JX_EXPORT bool copyItemAtURL_toURL_error(const QUrl& source, const QUrl& destination, Error* error = nullptr);
JX_EXPORT bool copyItemAtPath_toPath_error(const QString& source, const QString& destination, Error* error = nullptr);
JX_EXPORT bool createDirectoryAtURL_withIntermediateDirectories_error(
    const QUrl& url, bool withIntermediateDirectories, Error* error = nullptr);
JX_EXPORT bool createDirectoryAtPath_withIntermediateDirectories_error(
    const QString& path, bool withIntermediateDirectories, Error* error = nullptr);

} // namespace JXFileCoordinatorAdditions
