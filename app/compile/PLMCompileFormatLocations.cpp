// Compile formats in their three folders (built in, shared, project): the lists and identifier maps the
// compile window shows and compiles with, the notice of changed folders, and the repair of duplicate
// identifiers.
#include "PLMCompileFormatLocations.h"
#include "app/compile/PLMCompileDraftProject.h"

#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMProjectFoldersPort.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace compileformatlocations {

// Keeps a list and an identifier map in memory for each of three format folders and reads a folder
// again only when its listing differs from the one remembered. Control enters through
// readAllCompileFormatsFromDisk, which takes the listings, lets readFormatsFolder refill what
// changed, looks for duplicate identifiers across the results and then tells the window. The
// lookups answer from those maps alone, so a read must come first, and they try project, then
// shared, then built in. The repair gives listed duplicates new identifiers on disk and forces
// another read.
const QString LocationKey = QStringLiteral("Location");
const QString PathKey = QStringLiteral("Path");

// "[name][date]" for every entry directly in the folder (hidden ones skipped); empty for a missing folder.
QStringList folderListing(const QString& folder)
{
    // Names and times stand in for the contents, so adding, removing, renaming or saving an entry
    // changes the listing. Entries that are not formats count too. Sorting by name keeps two
    // listings of an untouched folder equal.
    QStringList listing;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return listing;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        QDateTime date = entry.lastModified();
        // Without a usable date the current time goes in, so the listing differs at the next check
        // and the folder is read again rather than taken as unchanged.
        if (!date.isValid())
            date = QDateTime::currentDateTime();
        listing.append(QStringLiteral("[%1][%2]").arg(entry.fileName(), date.toString(Qt::ISODateWithMs)));
    }
    return listing;
}

// A folder that was emptied or removed counts as changed, as its old formats must leave the lists;
// one that was empty before and still is does not.
bool changed(const QStringList& last, const QStringList& now)
{
    return (!last.isEmpty() || !now.isEmpty()) && last != now;
}

QString untitledName(qint64 location)
{
    switch (location) {
    case 1:
        return platform::localized("Untitled Plumener Format");
    case 2:
        return platform::localized("Untitled Shared Format");
    default:
        return platform::localized("Untitled Project Format");
    }
}

// One value for the whole process, handed out by reference so that the setter writes what the
// getter reads.
QString& builtInFolder()
{
    static QString folder;
    return folder;
}

} // namespace compileformatlocations

// The localizing and default-options hooks are called unchecked and must be set. The document and
// change-notice hooks may be left empty.
PLMCompileFormatLocations::PLMCompileFormatLocations(const PLMCompileDraftProject& project, Hooks hooks)
    : m_project(project)
    , m_hooks(std::move(hooks))
{
}

QString PLMCompileFormatLocations::appBundleCompileFormatsFolder()
{
    const QString& set = compileformatlocations::builtInFolder();
    return set.isEmpty() ? QStringLiteral(":/Default Support Folder/CompileFormats") : set;
}

// Affects every object, but only those that have not yet read their built-in formats, because each
// reads that folder once.
void PLMCompileFormatLocations::setAppBundleCompileFormatsFolder(const QString& folder)
{
    compileformatlocations::builtInFolder() = folder;
}

// With create false the path comes back even when the folder is missing; the listing and reading
// functions take a missing folder as an empty one.
QString PLMCompileFormatLocations::applicationSupportCompileFormatsFolder(bool create)
{
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(create);
    if (support.isEmpty())
        return {};
    const QString folder = QDir(support).filePath(QStringLiteral("Compile Formats"));
    if (create && !QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    return folder;
}

QString PLMCompileFormatLocations::projectCompileFormatsFolder(bool create) const
{
    const QString project = m_project.projectPath();
    if (project.isEmpty())
        return {};
    const QString folder = QDir(project).filePath(QStringLiteral("Settings/Compile Formats"));
    // Makes the Settings folder on the way if it is absent, and does nothing when the whole path
    // exists.
    if (create)
        QDir().mkpath(folder);
    return folder;
}

// An open document decides where its settings folder is; the package path serves only an engine
// without one.
QString PLMCompileFormatLocations::projectCompileOptionsPath() const
{
    if (mainDocument())
        return QDir(PLMProjectFoldersPort::of(mainDocument())->settingsFolderPath())
            .filePath(QStringLiteral("compile.xml"));
    return projectCompileOptionsPathForProjectAtPath(m_project.projectPath());
}

QString PLMCompileFormatLocations::projectCompileOptionsPathForProjectAtPath(const QString& projectPath)
{
    return QDir(projectPath).filePath(QStringLiteral("Settings/compile.xml"));
}

void PLMCompileFormatLocations::readFormatsFolder(
    const QString& folder, qint64 location, QVariantList& list, QHash<QString, QVariantMap>& map)
{
    using namespace compileformatlocations;
    // Cleared before the folder is checked, so that formats of a folder that has gone do not
    // linger.
    list.clear();
    map.clear();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.suffix() != QLatin1String("plmformat"))
            continue;
        const QString path = entry.absoluteFilePath();
        // QFile names a resource with a leading colon, QUrl with the qrc scheme: ":/a/b.plmformat"
        // becomes "qrc:/a/b.plmformat".
        const QUrl url
            = path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
        std::optional<QVariantMap> options = PLMCompileFormatDataManager::compileFormatOptionsFromURL(url);
        if (!options)
            continue;
        // An empty identifier means the Default format in the lookups, so a file without one could
        // not be found and is left out.
        const QString identifier = options->value(PLMCompileFormatIdentifier).toString();
        if (identifier.isEmpty())
            continue;
        // Done before the name is taken, so the list and the map both carry the translated texts.
        if (location == 1)
            m_hooks.localizeCompileOptions(*options);
        QString name = options->value(PLMCompileFormatName).toString();
        // The format reader already names a nameless file ("Untitled Format"); these names are for options
        // that come without one all the same.
        if (name.isEmpty())
            name = untitledName(location);
        QVariantList types = options->value(PLMCompileFormatSupportedFileTypes).toList();
        list.append(QVariantMap {{PLMCompileFormatName, name}, {PLMCompileFormatIdentifier, identifier},
            {PLMCompileFormatSupportedFileTypes, types}, {LocationKey, location}, {PathKey, path}});
        // Two files in one folder with the same identifier both stay in the list, but the map
        // keeps the options of the later one in file-name order. The duplicate check therefore
        // works from the lists.
        map.insert(identifier, *options);
    }
    std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
        return a.toMap().value(PLMCompileFormatName).toString() < b.toMap().value(PLMCompileFormatName).toString();
    });
}

void PLMCompileFormatLocations::readAllCompileFormatsFromDisk(bool force)
{
    using namespace compileformatlocations;
    const QString projectFolder = projectCompileFormatsFolder(false);
    const QString sharedFolder = applicationSupportCompileFormatsFolder(false);
    const QStringList projectListing = folderListing(projectFolder);
    const QStringList sharedListing = folderListing(sharedFolder);
    const bool projectChanged = force || changed(m_lastProjectCompileFormatsContents, projectListing);
    const bool sharedChanged = force || changed(m_lastAppSupportCompileFormatContents, sharedListing);
    if (m_hasReadAppBundle && !projectChanged && !sharedChanged)
        return;
    // The listings were taken before the files are read, so a file saved during the read makes the
    // next comparison differ and is picked up then.
    m_lastProjectCompileFormatsContents = projectListing;
    m_lastAppSupportCompileFormatContents = sharedListing;
    if (projectChanged)
        readFormatsFolder(projectFolder, 3, m_projectBundleCompileFormats, m_projectFormatsIdentMap);
    if (sharedChanged)
        readFormatsFolder(sharedFolder, 2, m_appSupportCompileFormats, m_appSupportFormatsIdentMap);
    // Read once per object; even a forced read does not repeat it.
    if (!m_hasReadAppBundle) {
        m_hasReadAppBundle = true;
        readFormatsFolder(appBundleCompileFormatsFolder(), 1, m_appBundleCompileFormats, m_appBundleFormatsIdentMap);
    }
    // Needs all three lists up to date, and runs before the notice so that the listener finds the
    // duplicates current.
    checkForDuplicateFormatIDs();
    if ((projectChanged || sharedChanged) && m_hooks.formatsChangedSinceLastRead)
        m_hooks.formatsChangedSinceLastRead();
}

bool PLMCompileFormatLocations::hasExistingCompileFormatWithIdentifier(const QString& identifier) const
{
    // Empty and Default count as existing because the options lookup answers them without a file.
    // Default matches in any case, other identifiers only exactly.
    if (identifier.isEmpty() || identifier.compare(PLMCompileDefaultFormatIdentifier, Qt::CaseInsensitive) == 0)
        return true;
    return m_projectFormatsIdentMap.contains(identifier) || m_appSupportFormatsIdentMap.contains(identifier)
        || m_appBundleFormatsIdentMap.contains(identifier);
}

QVariantMap PLMCompileFormatLocations::compileFormatOptionsForIdentifier(const QString& identifier) const
{
    if (identifier.isEmpty() || identifier.compare(PLMCompileDefaultFormatIdentifier, Qt::CaseInsensitive) == 0)
        return m_hooks.defaultCompileFormatOptions();
    for (const QHash<QString, QVariantMap>* map :
        {&m_projectFormatsIdentMap, &m_appSupportFormatsIdentMap, &m_appBundleFormatsIdentMap}) {
        if (const auto found = map->constFind(identifier); found != map->cend())
            return found.value();
    }
    // An unknown identifier gets the Default options too, so a caller that must tell the two apart
    // asks hasExistingCompileFormatWithIdentifier.
    return m_hooks.defaultCompileFormatOptions();
}

bool PLMCompileFormatLocations::compileFormatOptions_supportCompileFileType(const QVariantMap& options, quint64 type)
{
    const QVariantList types = options.value(PLMCompileFormatSupportedFileTypes).toList();
    // A format that lists no types supports all of them.
    if (types.isEmpty())
        return true;
    return std::any_of(
        types.cbegin(), types.cend(), [type](const QVariant& entry) { return entry.toULongLong() == type; });
}

qint64 PLMCompileFormatLocations::locationForFormatWithIdentifier(const QString& identifier) const
{
    // The same order as compileFormatOptionsForIdentifier, so that the format edited or deleted is the one
    // whose options are compiled with.
    if (m_projectFormatsIdentMap.contains(identifier))
        return 3;
    if (m_appSupportFormatsIdentMap.contains(identifier))
        return 2;
    if (m_appBundleFormatsIdentMap.contains(identifier))
        return 1;
    // Also the answer for the Default format, unless a file carries its identifier.
    return 0;
}

void PLMCompileFormatLocations::checkForDuplicateFormatIDs()
{
    using namespace compileformatlocations;
    QSet<QString> seen;
    // Built-in identifiers are taken first, so a shared or project format using one is the
    // duplicate whatever its date, and built-in files are not put up for rewriting.
    for (const QVariant& entry : std::as_const(m_appBundleCompileFormats))
        seen.insert(entry.toMap().value(PLMCompileFormatIdentifier).toString());
    struct Record {
        QString identifier;
        QDateTime date; // invalid when the file is gone: sorts as the oldest
        QVariantMap entry;
    };
    std::vector<Record> records;
    for (const QVariantList* list : {&m_appSupportCompileFormats, &m_projectBundleCompileFormats}) {
        for (const QVariant& value : *list) {
            const QVariantMap entry = value.toMap();
            const QFileInfo file(entry.value(PathKey).toString());
            records.push_back({entry.value(PLMCompileFormatIdentifier).toString(),
                file.exists() ? file.lastModified() : QDateTime(), entry});
        }
    }
    // Newest first, so the latest saved file keeps a contested identifier. If a shared file saved
    // at 10:00 and a project file saved at 12:00 both have B, the project file comes first and
    // keeps B, and the shared one is listed. At equal times the shared file wins, having been
    // collected first.
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        if (a.date.isValid() != b.date.isValid())
            return a.date.isValid();
        return a.date > b.date;
    });
    QVariantList duplicates;
    for (const Record& record : records) {
        if (seen.contains(record.identifier))
            duplicates.append(record.entry);
        seen.insert(record.identifier);
    }
    m_errorDuplicateIDFormats = duplicates;
}

void PLMCompileFormatLocations::fixAllDuplicateIDs()
{
    using namespace compileformatlocations;
    for (const QVariant& value : std::as_const(m_errorDuplicateIDFormats)) {
        const QString path = value.toMap().value(PathKey).toString();
        if (!QFileInfo::exists(path))
            continue;
        // The options come from the file again, since the maps hold one set per identifier and may
        // have that of the other file.
        std::optional<QVariantMap> options
            = PLMCompileFormatDataManager::compileFormatOptionsFromURL(QUrl::fromLocalFile(path));
        if (!options)
            continue;
        // The file that kept the old identifier is the one later lookups of it find.
        options->insert(PLMCompileFormatIdentifier, JXStringUtilities::uniqueString());
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(*options);
        platform::writeDataToFileAtomically(manager.xmlData(), path);
    }
    // The maps still hold the old identifiers, so the read is forced; it also rebuilds the
    // duplicates list and sends the change notice.
    readAllCompileFormatsFromDisk(true);
}
