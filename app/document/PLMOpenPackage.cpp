#include "PLMOpenPackage.h"
#include "app/binder/PLMBinderDocument.h"

#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/ExclusiveFileLock.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <sys/stat.h>

PLMOpenPackage::PLMOpenPackage() = default;

PLMOpenPackage::~PLMOpenPackage() = default;

QString PLMOpenPackage::lockFilePathForProjectURL(const QUrl& projectURL)
{
    return QDir(projectURL.toLocalFile()).filePath(QStringLiteral("Files/user.lock"));
}

void PLMOpenPackage::generateLockFileInProjectAtURL(const QUrl& projectURL, const QByteArray& text)
{
    const QString path = lockFilePathForProjectURL(projectURL);
    platform::ExclusiveFileLock& lock = fileLock();
    if (lock.path() == path && lock.holdsFileAtPath() && lock.writeContents(text))
        return;

    // The held lock moves to this package (a package left for a copy keeps its file).
    m_unheldLockFilePath.clear();
    platform::ExclusiveFileLock::Result result = lock.acquire(path);
    if (result == platform::ExclusiveFileLock::Result::HeldElsewhere) {
        // The user chose to go on over another's running lock: this lock is a new file beside theirs, so
        // that their close does not remove it.
        if (platform::writeDataToFileAtomically(text, path))
            result = lock.acquire(path);
    }
    if (result == platform::ExclusiveFileLock::Result::Acquired && lock.writeContents(text))
        return;
    lock.release();
    // No file lock here (a file system without locks): the text alone says who has the project open.
    if (platform::writeDataToFileAtomically(text, path)) {
        m_unheldLockFilePath = path;
        m_unheldLockFileText = text;
    }
}

void PLMOpenPackage::destroyLockFileInProjectAtURL(const QUrl& projectURL)
{
    const QString path = lockFilePathForProjectURL(projectURL);
    if (m_projectLock && m_projectLock->path() == path) {
        m_projectLock->removeFileAndRelease();
        return;
    }
    // A lock file this document wrote without a file lock goes only while it still holds its text: another
    // program or copy may have written its own since.
    if (path == m_unheldLockFilePath) {
        const std::optional<QByteArray> bytes = platform::readFileContents(path);
        if ((bytes ? QString::fromUtf8(*bytes) : QString()).toUtf8() == m_unheldLockFileText)
            QFile::remove(path);
    }
    if (path == m_unheldLockFilePath)
        m_unheldLockFilePath.clear();
}

bool PLMOpenPackage::holdsLockOfProjectAtURL(const QUrl& projectURL) const
{
    return m_projectLock && m_projectLock->path() == lockFilePathForProjectURL(projectURL)
        && m_projectLock->holdsFileAtPath();
}

platform::ExclusiveFileLock& PLMOpenPackage::fileLock()
{
    if (!m_projectLock)
        m_projectLock = std::make_unique<platform::ExclusiveFileLock>();
    return *m_projectLock;
}

void PLMOpenPackage::releaseFileLock()
{
    if (m_projectLock)
        m_projectLock->release();
}

void PLMOpenPackage::confinePackage(const QString& packagePath)
{
    if (!m_packageConfinement || m_packageConfinement->folder() != QDir::cleanPath(packagePath))
        m_packageConfinement = std::make_unique<platform::ConfinedFolder>(packagePath);
    const QString cleaned = QDir::cleanPath(packagePath);
    if (cleaned != m_identifiedPackagePath) {
        m_identifiedPackagePath = cleaned;
        m_packageIdentity = identityOfFolder(cleaned);
    }
}

std::optional<PLMOpenPackage::FolderIdentity> PLMOpenPackage::identityOfFolder(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return FolderIdentity {quint64(status.st_dev), quint64(status.st_ino)};
}

void PLMOpenPackage::identifyPackageAtPath(const QString& packagePath)
{
    m_identifiedPackagePath = QDir::cleanPath(packagePath);
    m_packageIdentity = identityOfFolder(m_identifiedPackagePath);
}

bool PLMOpenPackage::isOpenPackageAtPath(const QString& packagePath)
{
    const QString cleaned = QDir::cleanPath(packagePath);
    const std::optional<FolderIdentity> now = identityOfFolder(cleaned);
    if (!now)
        return false;
    if (cleaned != m_identifiedPackagePath || !m_packageIdentity) {
        m_identifiedPackagePath = cleaned;
        m_packageIdentity = now;
        return true;
    }
    if (*now == *m_packageIdentity)
        return true;
    // A volume ejected and mounted again may come back under another device number with its folders' inodes
    // as they were: the same inode there is the same package.
    return now->inode == m_packageIdentity->inode;
}

void PLMOpenPackage::forgetChecksumsOfItem(const std::shared_ptr<PLMBinderDocument>& item)
{
    if (!item)
        return;
    const QString uuid = item->uniqueID();
    if (item->isTextType())
        m_cachedChecksumInfo.remove(uuid + QStringLiteral("/content.rtf"));
    m_cachedChecksumInfo.remove(uuid + QStringLiteral("/notes.rtf"));
    m_cachedChecksumInfo.remove(uuid + QStringLiteral("/synopsis.txt"));
}
