#include "platform/foundation/ConfinedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <mutex>
#include <optional>

#include <cerrno>
#include <sys/stat.h>

namespace platform {

namespace {

struct Confinement {
    QString asWritten; // absolute and clean
    int count = 0;
};

// Never destroyed: a document that outlives the statics at exit still ends its confinement.
std::mutex& confinementsMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

QList<Confinement>& confinements()
{
    static auto* list = new QList<Confinement>;
    return *list;
}

QString absoluteCleanPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isInside(const QString& path, const QString& folder)
{
    return path == folder || (path.startsWith(folder) && (folder.endsWith(u'/') || path.at(folder.size()) == u'/'));
}

// The path with every link resolved, as far as it exists; the missing rest appended as written. (A missing
// folder cannot be written into, nor a dangling link followed by the writer, so the rest holds no link.)
QString resolvedPath(const QString& cleanPath)
{
    QString existing = cleanPath;
    QStringList rest;
    while (existing != QLatin1String("/")) {
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty()) {
            rest.prepend(canonical);
            return QDir::cleanPath(rest.join(u'/'));
        }
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash < 0)
            return cleanPath;
        rest.prepend(existing.mid(slash + 1));
        existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
    }
    rest.prepend(QString());
    return QDir::cleanPath(rest.join(u'/'));
}

// Whether no component of the path below the folder (which holds it as written) is a symbolic link, the last
// one only when asked; components from the first missing one on count as no link. Then the path resolves to
// the folder's resolution followed by the rest as written, inside the folder: no path needs resolving, which
// for the thousands of item files of a compile is most of the cost of reading them.
bool hasNoLinkBelowFolder(const QString& cleanPath, const QString& folder, bool includeLastComponent)
{
    qsizetype at = folder.endsWith(u'/') ? folder.size() - 1 : folder.size();
    while (at < cleanPath.size()) {
        const qsizetype next = cleanPath.indexOf(u'/', at + 1);
        const bool last = next < 0;
        if (last && !includeLastComponent)
            return true;
        struct stat status;
        if (::lstat(QFile::encodeName(cleanPath.left(last ? cleanPath.size() : next)).constData(), &status) != 0)
            return errno == ENOENT || errno == ENOTDIR;
        if (S_ISLNK(status.st_mode))
            return false;
        if (last)
            return true;
        at = next;
    }
    return true;
}

} // namespace

ConfinedFolder::ConfinedFolder(const QString& folder)
    : m_folder(absoluteCleanPath(folder))
{
    std::lock_guard lock(confinementsMutex());
    for (Confinement& confinement : confinements()) {
        if (confinement.asWritten == m_folder) {
            ++confinement.count;
            return;
        }
    }
    confinements().append({m_folder, 1});
}

ConfinedFolder::~ConfinedFolder()
{
    std::lock_guard lock(confinementsMutex());
    QList<Confinement>& list = confinements();
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (list[index].asWritten == m_folder && --list[index].count == 0) {
            list.removeAt(index);
            return;
        }
    }
}

bool pathStaysInsideConfinedFolders(const QString& path, bool resolveLastComponent)
{
    if (path.isEmpty())
        return true;
    QStringList folders;
    {
        std::lock_guard lock(confinementsMutex());
        for (const Confinement& confinement : confinements())
            folders.append(confinement.asWritten);
    }
    if (folders.isEmpty())
        return true;
    const QString clean = absoluteCleanPath(path);
    std::optional<QString> resolved;
    const auto resolvedClean = [&]() -> const QString& {
        if (!resolved) {
            if (resolveLastComponent) {
                resolved = resolvedPath(clean);
            } else {
                const qsizetype slash = clean.lastIndexOf(u'/');
                const QString folder = slash <= 0 ? QStringLiteral("/") : clean.left(slash);
                resolved = QDir::cleanPath(resolvedPath(folder) + u'/' + clean.mid(slash + 1));
            }
        }
        return *resolved;
    };
    // A folder is resolved at each check, as it may be made, moved or replaced while it is confined.
    for (const QString& folder : std::as_const(folders)) {
        const bool insideAsWritten = isInside(clean, folder);
        if (insideAsWritten && hasNoLinkBelowFolder(clean, folder, resolveLastComponent))
            continue;
        const QString resolvedFolder = resolvedPath(folder);
        if ((insideAsWritten || isInside(clean, resolvedFolder)) && !isInside(resolvedClean(), resolvedFolder))
            return false;
    }
    return true;
}

} // namespace platform
