/*
 * Opens URLs, shows files in the desktop's file manager, and finds the installed applications that
 * handle a MIME type or URL. Application queries read desktop entries and mimeapps.list files from
 * the XDG folders again on each call, so the order of folders and files decides which entry wins.
 * A URL is first turned into a MIME type, and the type is then widened to its ancestors before
 * handlers are matched. The replaceable URL opener and the bus connection name are the only state
 * kept between calls, and setting the opener also changes how a file is shown.
 */
#include "platform/appkit/Workspace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace platform {

namespace workspace {

// Empty until setURLOpener fills it. Handed out by reference so that the setter and the readers
// share one function.
std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> replaced;
    return replaced;
}

// Keeps the order of the variable and drops empty parts: "/a::/b" gives "/a" and "/b".
QStringList folderList(const char* variable, const QString& fallback)
{
    QStringList folders;
    for (const QString& folder : qEnvironmentVariable(variable, fallback).split(u':', Qt::SkipEmptyParts))
        folders.append(folder);
    return folders;
}

// The data folders in XDG order: the user's, then the system's.
QStringList dataFolders()
{
    QStringList folders {qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"))};
    folders += folderList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    return folders;
}

// The user's folder comes first, which is what gives its mimeapps.list precedence in
// readAssociations.
QStringList configFolders()
{
    QStringList folders {qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"))};
    folders += folderList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    return folders;
}

// Groups of a desktop entry or mimeapps.list file: group name -> key -> value.
QHash<QString, QHash<QString, QString>> readKeyFile(const QString& path)
{
    QHash<QString, QHash<QString, QString>> groups;
    QFile file(path);
    // A file that can't be opened reads as one without groups, so callers need not check that it
    // exists.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QString group;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Only the first "=" separates: "Exec=run --x=1" gives the key "Exec" and the value "run
        // --x=1". A line that starts with "=" has no key and is skipped; a key repeated in its
        // group keeps the last value.
        if (equals > 0)
            groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

// Entries usually end with a semicolon; skipping empty parts keeps "a;b;" at two values.
QStringList listValue(const QString& value)
{
    return value.split(u';', Qt::SkipEmptyParts);
}

// Each maps a MIME type to desktop identifiers, those of the more important files first.
struct Associations {
    QHash<QString, QStringList> defaults;
    QHash<QString, QStringList> added;
    QHash<QString, QStringList> removed;
};

// The mimeapps.list files, most important first: the user's configuration, the system's, then those beside
// the applications.
Associations readAssociations()
{
    Associations associations;
    QStringList files;
    for (const QString& folder : configFolders())
        files.append(folder + QStringLiteral("/mimeapps.list"));
    for (const QString& folder : dataFolders())
        files.append(folder + QStringLiteral("/applications/mimeapps.list"));
    for (const QString& path : files) {
        const auto groups = readKeyFile(path);
        auto merge = [&](const QString& groupName, QHash<QString, QStringList>& into) {
            const auto group = groups.value(groupName);
            // Appends instead of replacing: if the user's file names "a.desktop" for a type and
            // the system's "b.desktop", the list becomes a, b, and readers that take the first
            // match prefer the user's.
            for (auto it = group.cbegin(); it != group.cend(); ++it)
                into[it.key()] += listValue(it.value());
        };
        merge(QStringLiteral("Default Applications"), associations.defaults);
        merge(QStringLiteral("Added Associations"), associations.added);
        merge(QStringLiteral("Removed Associations"), associations.removed);
    }
    return associations;
}

// Nearest first: the name as asked, its canonical name when it was an alias, then the ancestors. A
// name the database doesn't know yields just itself.
QStringList typeAndAncestors(const QString& mimeType)
{
    QStringList types {mimeType};
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (type.isValid()) {
        if (type.name() != mimeType)
            types.append(type.name());
        types += type.allAncestors();
    }
    return types;
}

} // namespace workspace

namespace Workspace {

bool openURL(const QUrl& url)
{
    if (const auto& replaced = workspace::opener())
        return replaced(url);
    return QDesktopServices::openUrl(url);
}

// An empty function brings back the desktop's own opening.
void setURLOpener(std::function<bool(const QUrl&)> opener)
{
    workspace::opener() = std::move(opener);
}

namespace {
QString& desktopBusConnectionName()
{
    static QString name;
    return name;
}
} // namespace

void setDesktopBusConnectionName(const QString& name)
{
    desktopBusConnectionName() = name;
}

// Asks the file manager over D-Bus to highlight the file, and otherwise opens the folder that
// holds it. False for an empty path or one that doesn't exist.
bool selectFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    // With a replaced opener the bus is passed over, so that the request reaches the opener as the
    // folder's URL.
    if (!workspace::opener()) {
        // A name refers to a connection already registered under it; an unknown name gives a
        // disconnected one, and the folder is opened instead.
        QDBusConnection bus = desktopBusConnectionName().isEmpty() ? QDBusConnection::sessionBus()
                                                                   : QDBusConnection(desktopBusConnectionName());
        if (bus.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
                QStringLiteral("ShowItems"));
            call << QStringList {QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
            // Blocks the caller for up to three seconds. An error reply or a timeout falls through
            // to opening the folder.
            if (bus.call(call, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage)
                return true;
        }
    }
    return openURL(QUrl::fromLocalFile(info.absolutePath()));
}

QList<DesktopApplication> installedApplications()
{
    QList<DesktopApplication> applications;
    QSet<QString> seen;
    for (const QString& folder : workspace::dataFolders()) {
        const QString applicationsFolder = folder + QStringLiteral("/applications");
        QDirIterator entries(
            applicationsFolder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        QStringList paths;
        while (entries.hasNext())
            paths.append(entries.next());
        // Directory iteration has no guaranteed order; sorting keeps the result, and the choice
        // between handlers made from it, stable.
        paths.sort();
        for (const QString& path : paths) {
            // The desktop identifier: the path below "applications" with "/" as "-".
            const QString desktopId = path.mid(applicationsFolder.size() + 1).replace(u'/', u'-');
            if (seen.contains(desktopId))
                continue;
            // Marked before the checks below, so a user's entry with Hidden=true also conceals the
            // system's entry of the same identifier.
            seen.insert(desktopId);
            const auto entry = workspace::readKeyFile(path).value(QStringLiteral("Desktop Entry"));
            if (entry.value(QStringLiteral("Type")) != u"Application"
                || entry.value(QStringLiteral("Hidden")) == u"true")
                continue;
            applications.append({desktopId, path, entry.value(QStringLiteral("Name")),
                workspace::listValue(entry.value(QStringLiteral("MimeType")))});
        }
    }
    return applications;
}

std::optional<DesktopApplication> applicationWithDesktopId(const QString& desktopId)
{
    for (const DesktopApplication& application : installedApplications()) {
        if (application.desktopId == desktopId)
            return application;
    }
    return std::nullopt;
}

// Added associations come first, then the applications that declare the type or an ancestor, in
// installed order. Identifiers removed for any of these types are left out.
QList<DesktopApplication> applicationsForMimeType(const QString& mimeType)
{
    const QList<DesktopApplication> installed = installedApplications();
    const workspace::Associations associations = workspace::readAssociations();
    const QStringList types = workspace::typeAndAncestors(mimeType);
    QSet<QString> removed;
    QStringList wanted;
    for (const QString& type : types) {
        for (const QString& id : associations.removed.value(type))
            removed.insert(id);
        wanted += associations.added.value(type);
    }
    for (const DesktopApplication& application : installed) {
        for (const QString& type : types) {
            if (application.mimeTypes.contains(type)) {
                wanted.append(application.desktopId);
                break;
            }
        }
    }
    QList<DesktopApplication> result;
    QSet<QString> taken;
    // Keeps the first occurrence of each identifier and drops those with no installed application.
    for (const QString& id : wanted) {
        if (removed.contains(id) || taken.contains(id))
            continue;
        for (const DesktopApplication& application : installed) {
            if (application.desktopId == id) {
                result.append(application);
                taken.insert(id);
                break;
            }
        }
    }
    return result;
}

// A local file is typed by the MIME database, other URLs by scheme: "mailto" becomes
// "x-scheme-handler/mailto".
QString mimeTypeForURL(const QUrl& url)
{
    if (url.isLocalFile())
        return QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
    return QStringLiteral("x-scheme-handler/") + url.scheme().toLower();
}

QList<DesktopApplication> applicationsForURL(const QUrl& url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return {};
    return applicationsForMimeType(mimeTypeForURL(url));
}

std::optional<DesktopApplication> defaultApplicationForMimeType(const QString& mimeType)
{
    const workspace::Associations associations = workspace::readAssociations();
    const QList<DesktopApplication> installed = installedApplications();
    // Types are the outer loop, so a default for the type itself beats one for an ancestor.
    // Identifiers that aren't installed are passed over for the next in the list.
    for (const QString& type : workspace::typeAndAncestors(mimeType)) {
        for (const QString& id : associations.defaults.value(type)) {
            for (const DesktopApplication& application : installed) {
                if (application.desktopId == id)
                    return application;
            }
        }
    }
    // Without a usable default, the first handler in the order above stands in.
    const QList<DesktopApplication> handlers = applicationsForMimeType(mimeType);
    if (handlers.isEmpty())
        return std::nullopt;
    return handlers.first();
}

} // namespace Workspace

} // namespace platform
