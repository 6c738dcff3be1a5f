#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class PLMBinderDocument;

class QUrl;

namespace platform {
class ConfinedFolder;
class ExclusiveFileLock;
} // namespace platform

// What a project document holds of the package it has open: the package's lock (an exclusive file lock of
// this process on "Files/user.lock" while the project is open, or the lock text alone where no file lock can
// be held), the checksum table of its item files, and the confinement that keeps every file read or written
// inside it (the package may come from anyone). The project document owns one.
class PLM_EXPORT PLMOpenPackage {
public:
    PLMOpenPackage();
    ~PLMOpenPackage();
    PLMOpenPackage(const PLMOpenPackage&) = delete;
    PLMOpenPackage& operator=(const PLMOpenPackage&) = delete;

    // The package's lock file ("Files/user.lock").
    static QString lockFilePathForProjectURL(const QUrl& projectURL);
    // Writes the lock text into the package's lock file and holds it; a lock held of another package moves
    // here (that package keeps its file).
    void generateLockFileInProjectAtURL(const QUrl& projectURL, const QByteArray& text);
    // Deletes the package's lock file only when it is the one this document made and holds.
    void destroyLockFileInProjectAtURL(const QUrl& projectURL);
    // Whether this document holds the lock of that package.
    bool holdsLockOfProjectAtURL(const QUrl& projectURL) const;
    // The file lock, made on first need.
    platform::ExclusiveFileLock& fileLock();
    // The file lock ends; a lock file not removed stays, as one left behind.
    void releaseFileLock();

    // The checksum table ("Files/Data/docs.checksum"): item file paths relative to the data folder and their
    // digests.
    QHash<QString, QString>& cachedChecksumInfo() { return m_cachedChecksumInfo; }
    // The item's files (its main text, notes and synopsis) leave the table: they are read again.
    void forgetChecksumsOfItem(const std::shared_ptr<PLMBinderDocument>& item);

    // No file is read or written through a link out of the package from now on. A package at a new path is
    // also the one whose identity (device and inode of its folder) the document holds from now on.
    void confinePackage(const QString& packagePath);
    // Whether the folder at packagePath is still the package this document opened there, not another folder
    // put in its place (moved there, or made anew) meanwhile. A package whose identity was not yet known
    // (its folder was made after it was named) is taken as it is now.
    bool isOpenPackageAtPath(const QString& packagePath);
    // The folder at packagePath is the open package from now on (once the project has finished opening, which
    // may have put a converted package in place of the one it began with).
    void identifyPackageAtPath(const QString& packagePath);

private:
    std::unique_ptr<platform::ExclusiveFileLock> m_projectLock;
    // The lock text written where no file lock can be held (removed at close only while the file still
    // holds that text).
    QString m_unheldLockFilePath;
    QByteArray m_unheldLockFileText;
    QHash<QString, QString> m_cachedChecksumInfo;
    std::unique_ptr<platform::ConfinedFolder> m_packageConfinement;
    struct FolderIdentity {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FolderIdentity&) const = default;
    };
    static std::optional<FolderIdentity> identityOfFolder(const QString& path);
    QString m_identifiedPackagePath;
    std::optional<FolderIdentity> m_packageIdentity;
};
