#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <memory>

namespace platform {

// A file, folder or symbolic link held in memory, as attachments and packages carry them: a regular
// file's bytes, a folder's wrappers by name, or a link's destination. The file name is the name it has (or
// will have) in its folder; the preferred file name is the name it asks for.
class PLM_PLATFORM_EXPORT FileWrapper {
public:
    enum class Kind { RegularFile, Directory, SymbolicLink };

    static std::shared_ptr<FileWrapper> regularFile(QByteArray contents, const QString& preferredFilename = {});
    static std::shared_ptr<FileWrapper> directory(const QMap<QString, std::shared_ptr<FileWrapper>>& children = {});
    static std::shared_ptr<FileWrapper> symbolicLink(const QUrl& destination, const QString& preferredFilename = {});
    // Reads a file, folder (recursively) or symbolic link (not followed) from disk; nothing on failure.
    static std::shared_ptr<FileWrapper> fromPath(const QString& path, Error* error = nullptr);

    Kind kind() const { return m_kind; }
    bool isRegularFile() const { return m_kind == Kind::RegularFile; }
    bool isDirectory() const { return m_kind == Kind::Directory; }
    bool isSymbolicLink() const { return m_kind == Kind::SymbolicLink; }

    QString filename() const { return m_filename; }
    void setFilename(const QString& name) { m_filename = name; }
    QString preferredFilename() const { return m_preferredFilename; }
    void setPreferredFilename(const QString& name) { m_preferredFilename = name; }

    // A regular file's bytes (empty for the other kinds).
    QByteArray regularFileContents() const { return m_contents; }
    // A symbolic link's destination (empty for the other kinds).
    QUrl symbolicLinkDestinationURL() const { return m_destination; }

    // A folder's wrappers by name.
    const QMap<QString, std::shared_ptr<FileWrapper>>& fileWrappers() const { return m_children; }
    // Adds a wrapper to a folder under its preferred name (its file name when it has none), made unique
    // with "-1", "-2" ... before the extension; answers the name used and sets it as the child's file name.
    QString addFileWrapper(const std::shared_ptr<FileWrapper>& child);
    QString addRegularFile(const QByteArray& contents, const QString& preferredFilename);
    void removeFileWrapper(const std::shared_ptr<FileWrapper>& child);
    QString keyForFileWrapper(const std::shared_ptr<FileWrapper>& child) const;

    // Writes the wrapper at path (a folder's children inside it); with updateFilenames the wrapper's file
    // name becomes the name written.
    bool writeToPath(const QString& path, bool updateFilenames = false, Error* error = nullptr);

    // Same kind, names, contents, destination, and equal children by name.
    bool operator==(const FileWrapper& other) const;

private:
    explicit FileWrapper(Kind kind)
        : m_kind(kind)
    {
    }

    Kind m_kind;
    QString m_filename;
    QString m_preferredFilename;
    QByteArray m_contents;
    QUrl m_destination;
    QMap<QString, std::shared_ptr<FileWrapper>> m_children;
};

PLM_PLATFORM_EXPORT size_t qHash(const FileWrapper& wrapper, size_t seed = 0);

} // namespace platform

Q_DECLARE_METATYPE(std::shared_ptr<platform::FileWrapper>)
