/*
 * Holds a tree of files, folders and symbolic links in memory and moves it from and to the disk.
 * fromPath builds the tree by recursion and writeToPath walks it the same way; both stop at the
 * first failure and report it through error. A folder maps names to shared child nodes, and a
 * child's key is the name it is written under. Putting a node into a folder also sets the node's
 * own m_filename to that key, so a node shared by two folders carries the name given last.
 */
#include "FileWrapper.h"

#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace platform {

namespace filewrapper {

Error fileError(qint64 code, const QString& path, const QString& description)
{
    return Error(CocoaErrorDomain, code, {{LocalizedDescriptionKey, description}, {FilePathErrorKey, path}});
}

// "name.ext" -> "name-1.ext", "name-2.ext" ... until no key of the folder holds it.
QString uniqueName(const QString& wanted, const QMap<QString, std::shared_ptr<FileWrapper>>& taken)
{
    if (!taken.contains(wanted))
        return wanted;
    // Only the last dot splits the name, so "a.tar.gz" becomes "a.tar-1.gz". A dot in first place
    // does not count: ".profile" has no extension and becomes ".profile-1".
    const qsizetype dot = wanted.lastIndexOf(u'.');
    const QString stem = dot > 0 ? wanted.left(dot) : wanted;
    const QString extension = dot > 0 ? wanted.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = stem + u'-' + QString::number(n) + extension;
        if (!taken.contains(candidate))
            return candidate;
    }
}

} // namespace filewrapper

std::shared_ptr<FileWrapper> FileWrapper::regularFile(QByteArray contents, const QString& preferredFilename)
{
    // The new node gets only a preferred name; its m_filename is set once it joins a folder, is
    // loaded from a path or is written with updateFilenames.
    std::shared_ptr<FileWrapper> wrapper(new FileWrapper(Kind::RegularFile));
    wrapper->m_contents = std::move(contents);
    wrapper->m_preferredFilename = preferredFilename;
    return wrapper;
}

std::shared_ptr<FileWrapper> FileWrapper::directory(const QMap<QString, std::shared_ptr<FileWrapper>>& children)
{
    std::shared_ptr<FileWrapper> wrapper(new FileWrapper(Kind::Directory));
    for (auto i = children.cbegin(); i != children.cend(); ++i) {
        // Null children are dropped because writeToPath, operator== and qHash dereference each
        // child without a check. The others are shared with the caller, who sees their changed
        // m_filename.
        if (i.value()) {
            i.value()->m_filename = i.key();
            wrapper->m_children.insert(i.key(), i.value());
        }
    }
    return wrapper;
}

std::shared_ptr<FileWrapper> FileWrapper::symbolicLink(const QUrl& destination, const QString& preferredFilename)
{
    std::shared_ptr<FileWrapper> wrapper(new FileWrapper(Kind::SymbolicLink));
    wrapper->m_destination = destination;
    wrapper->m_preferredFilename = preferredFilename;
    return wrapper;
}

std::shared_ptr<FileWrapper> FileWrapper::fromPath(const QString& path, Error* error)
{
    namespace fs = std::filesystem;
    const fs::path nativePath(QFile::encodeName(path).toStdString());
    std::error_code code;
    // symlink_status looks at the link itself, not at its target. A link to a folder is thus kept
    // as a link and not walked, and a link whose target is gone still loads.
    const fs::file_status status = fs::symlink_status(nativePath, code);
    const QString name = QFileInfo(path).fileName();
    std::shared_ptr<FileWrapper> wrapper;
    if (code || status.type() == fs::file_type::not_found) {
        setError(error, filewrapper::fileError(FileNoSuchFileError, path, QStringLiteral("The file does not exist.")));
        return nullptr;
    }
    if (status.type() == fs::file_type::symlink) {
        const fs::path target = fs::read_symlink(nativePath, code);
        if (code) {
            setError(
                error, filewrapper::fileError(FileReadUnknownError, path, QStringLiteral("The link cannot be read.")));
            return nullptr;
        }
        // The target is stored as the link states it, without resolving it against the link's
        // folder.
        wrapper = symbolicLink(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(target.string()))));
    } else if (status.type() == fs::file_type::directory) {
        wrapper = directory();
        const QDir folder(path);
        // System makes the list include broken links, and Hidden the dot files. NoDotAndDotDot is
        // essential: with "." in the list the recursion below would enter the same folder again.
        const QStringList names
            = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& childName : names) {
            // One unreadable descendant fails the whole load. The inner call has already filled
            // error with the path of that descendant, so it is passed on untouched.
            std::shared_ptr<FileWrapper> child = fromPath(folder.filePath(childName), error);
            if (!child)
                return nullptr;
            child->m_filename = childName;
            child->m_preferredFilename = childName;
            wrapper->m_children.insert(childName, child);
        }
    } else {
        Error readError;
        const std::optional<QByteArray> contents = readFileContents(path, &readError);
        if (!contents) {
            // Only the reason is taken from the reader's error; the code and path are set here, so
            // callers get the same kind of error from every branch.
            setError(error, filewrapper::fileError(FileReadUnknownError, path, readError.localizedFailureReason()));
            return nullptr;
        }
        wrapper = regularFile(*contents);
    }
    wrapper->m_filename = name;
    wrapper->m_preferredFilename = name;
    return wrapper;
}

QString FileWrapper::addFileWrapper(const std::shared_ptr<FileWrapper>& child)
{
    if (!isDirectory() || !child)
        return {};
    // The preferred name wins over the name the child last had, so a child renamed in one folder
    // to avoid a clash asks for its original name in the next.
    QString wanted = !child->m_preferredFilename.isEmpty() ? child->m_preferredFilename : child->m_filename;
    if (wanted.isEmpty())
        wanted = QStringLiteral("Attachment");
    // Two children that both prefer "a.png" get the keys "a.png" and "a-1.png". The preferred name
    // stays as it was; the caller learns the real key from the return value.
    const QString key = filewrapper::uniqueName(wanted, m_children);
    child->m_filename = key;
    m_children.insert(key, child);
    return key;
}

QString FileWrapper::addRegularFile(const QByteArray& contents, const QString& preferredFilename)
{
    return addFileWrapper(regularFile(contents, preferredFilename));
}

void FileWrapper::removeFileWrapper(const std::shared_ptr<FileWrapper>& child)
{
    const QString key = keyForFileWrapper(child);
    // A null string means the child was not found. An empty but non-null key is a real key, since
    // directory() takes keys as given, hence isNull and not isEmpty.
    if (!key.isNull())
        m_children.remove(key);
}

QString FileWrapper::keyForFileWrapper(const std::shared_ptr<FileWrapper>& child) const
{
    for (auto i = m_children.cbegin(); i != m_children.cend(); ++i) {
        // Pointers are compared, so an equal copy of a child is not found. A child held under two
        // keys answers the first in sort order: "a-1.png" comes before "a.png".
        if (i.value() == child)
            return i.key();
    }
    return {};
}

bool FileWrapper::writeToPath(const QString& path, bool updateFilenames, Error* error)
{
    namespace fs = std::filesystem;
    switch (m_kind) {
    case Kind::RegularFile: {
        Error writeError;
        if (!writeDataToFileAtomically(m_contents, path, &writeError)) {
            setError(error, filewrapper::fileError(FileWriteUnknownError, path, writeError.localizedFailureReason()));
            return false;
        }
        break;
    }
    case Kind::SymbolicLink: {
        std::error_code code;
        // A local target is written as a plain path, since the file system would not understand a
        // "file:" URL as a link target.
        const QString target = m_destination.isLocalFile() ? m_destination.toLocalFile() : m_destination.toString();
        // An existing entry at path is not replaced: the call then fails with a code, which is
        // reported below.
        fs::create_symlink(QFile::encodeName(target).toStdString(), QFile::encodeName(path).toStdString(), code);
        if (code) {
            setError(
                error, filewrapper::fileError(FileWriteUnknownError, path, QString::fromStdString(code.message())));
            return false;
        }
        break;
    }
    case Kind::Directory:
        // mkpath also makes missing parents and succeeds when the folder exists; entries there
        // that this tree does not name are left alone.
        if (!QDir().mkpath(path)) {
            setError(error,
                filewrapper::fileError(FileWriteUnknownError, path, QStringLiteral("The folder cannot be made.")));
            return false;
        }
        for (auto i = m_children.cbegin(); i != m_children.cend(); ++i) {
            // Children written before a failure stay on the disk, and with updateFilenames they
            // already have their new names.
            if (!i.value()->writeToPath(QDir(path).filePath(i.key()), updateFilenames, error))
                return false;
        }
        break;
    }
    // Reached only on success, so a folder takes its new name after all its children. The
    // preferred name is not touched.
    if (updateFilenames)
        m_filename = QFileInfo(path).fileName();
    return true;
}

bool FileWrapper::operator==(const FileWrapper& other) const
{
    // The equal child counts checked here are what lets the loop below advance both iterators
    // while testing only the first for its end.
    if (m_kind != other.m_kind || m_filename != other.m_filename || m_preferredFilename != other.m_preferredFilename
        || m_contents != other.m_contents || m_destination != other.m_destination
        || m_children.size() != other.m_children.size())
        return false;
    // Both maps are sorted by key, so equal folders line up pair by pair. Children are compared by
    // content, through recursion, and not by pointer.
    for (auto i = m_children.cbegin(), j = other.m_children.cbegin(); i != m_children.cend(); ++i, ++j) {
        if (i.key() != j.key() || !(*i.value() == *j.value()))
            return false;
    }
    return true;
}

size_t qHash(const FileWrapper& wrapper, size_t seed)
{
    // The file name is left out although operator== compares it: equal wrappers still hash alike,
    // and those that differ only in that name share a hash.
    size_t hash = qHashMulti(seed, int(wrapper.kind()), wrapper.preferredFilename(), wrapper.regularFileContents(),
        wrapper.symbolicLinkDestinationURL());
    const auto& children = wrapper.fileWrappers();
    // Each result seeds the next, so keys and whole subtrees all enter the hash in key order.
    for (auto i = children.cbegin(); i != children.cend(); ++i)
        hash = qHash(*i.value(), qHash(i.key(), hash));
    return hash;
}

} // namespace platform
