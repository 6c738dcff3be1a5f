// The automatic backups of a project: when one is due, where it goes, what it is named, and which of the
// project's older backups are trimmed once it is safely written.
#include "PLMProjectBackups.h"

#include "PLMProjectChangeTracker.h"
#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMApplicationProjectShell.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/preferences/PLMPreferences.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace plmprojectbackups {

// Asking for the key first keeps a stored false apart from a preference never set, which matters
// where the default is true.
bool backupBoolPreference(const QString& key, bool defaultValue)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return defaults.hasKey(key) ? defaults.boolForKey(key) : defaultValue;
}

// A stored 0 comes back as 0, not as the default; the trimming raises such a count to 1 itself.
qint64 backupIntegerPreference(const QString& key, qint64 defaultValue)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return defaults.hasKey(key) ? defaults.integerForKey(key) : defaultValue;
}

// Handles both forms of a backup, a package folder and a single file. A failed removal is not
// reported, so that backup stays and is found again at the next trimming.
void removeBackupIgnoringErrors(const QString& path)
{
    const QFileInfo info(path);
    // A link is removed as a link, never followed into the folder it points to. A dangling link
    // does not count as existing, hence the separate test for links below.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

} // namespace plmprojectbackups

// Project, settings and change tracker are held by reference and must outlive this object. The
// hooks are called without a test, so each of them has to be set.
PLMProjectBackups::PLMProjectBackups(
    PLMProjectPort& project, PLMBackupSettings& settings, PLMProjectChangeTracker& changes, Hooks hooks)
    : m_project(project)
    , m_settings(settings)
    , m_changes(changes)
    , m_hooks(std::move(hooks))
{
}

// Defined here because the header only declares PLMProgressPanel, and destroying the owned panel
// needs the complete type.
PLMProjectBackups::~PLMProjectBackups() = default;

bool PLMProjectBackups::isExcludedFromAutomaticBackups() const
{
    return m_settings.excludeFromAutomaticBackups;
}

void PLMProjectBackups::setExcludedFromAutomaticBackups(bool excluded)
{
    m_settings.excludeFromAutomaticBackups = excluded;
    // The setting lives in the project index, so the project must count as changed for it to be
    // saved. This happens even when the value is the same as before.
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

bool PLMProjectBackups::usesCustomBackupFolder() const
{
    return m_settings.usesCustomBackupFolder;
}

void PLMProjectBackups::setUsesCustomBackupFolder(bool uses)
{
    m_settings.usesCustomBackupFolder = uses;
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

QString PLMProjectBackups::customBackupFolderPath() const
{
    return m_settings.customBackupFolderPath;
}

// The path is stored unchecked. backupFolderPath tests it at each use, so a folder that is missing
// for a while is used again once it is back.
void PLMProjectBackups::setCustomBackupFolderPath(const QString& path)
{
    m_settings.customBackupFolderPath = path;
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

QString PLMProjectBackups::automaticBackupFolderPath()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return defaults.hasKey(PLMAutomaticBackupPath) ? defaults.stringForKey(PLMAutomaticBackupPath)
                                                   : PLMPreferences::defaultBackupFolderPath(false);
}

QString PLMProjectBackups::backupFolderPath() const
{
    const PLMBackupSettings& settings = m_settings;
    // A custom folder that is unset or missing is passed over silently for the preferences'
    // folder; the alert about a missing folder therefore concerns that one.
    if (settings.usesCustomBackupFolder && !settings.customBackupFolderPath.isEmpty()
        && QFileInfo(settings.customBackupFolderPath).isDir())
        return settings.customBackupFolderPath;
    return automaticBackupFolderPath();
}

// The complete base name drops only the last extension, so "Book 1.5-bak.zip" is compared as "Book
// 1.5-bak". Escaping makes characters such as the brackets in "Book (1)" match literally.
QStringList PLMProjectBackups::backupPathsInFolder_forProjectName(const QString& folder, const QString& projectName)
{
    // Exactly the names the backups are given, so that "Novel" never claims the backups of "Novel-bakery".
    const QRegularExpression pattern(QStringLiteral("^%1-bak(\\d*|-\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}(_\\d+)?)$")
                                         .arg(QRegularExpression::escape(projectName)));
    QList<std::pair<QDateTime, QString>> found;
    // Both forms are looked for whatever the compression preference says now, so backups made
    // before it was switched still count and can be trimmed.
    for (const char* extension : {"plum", "zip"}) {
        const auto paths
            = JXFileManagerExtensions::pathsForContentsOfType_atPath(QString::fromLatin1(extension), folder);
        if (!paths)
            continue;
        for (const QString& path : *paths) {
            if (pattern.match(QFileInfo(path).completeBaseName()).hasMatch())
                found.append({JXFileManagerAdditions::modificationDateForPath(path), path});
        }
    }
    // Only the dates are compared; being stable, the sort leaves backups of equal date in the
    // order they were found.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList paths;
    for (const auto& entry : found)
        paths.append(entry.second);
    return paths;
}

void PLMProjectBackups::trimBackupsInFolder_forProjectName_keep_sparingPath(
    const QString& folder, const QString& projectName, qint64 keep, const QString& sparedPath)
{
    QStringList backups = backupPathsInFolder_forProjectName(folder, projectName);
    // The spared path leaves the list before anything is counted, so it survives even if its
    // modification date makes it the oldest.
    backups.removeIf(
        [&](const QString& path) { return JXFileManagerExtensions::path_isEqualToPath(path, sparedPath); });
    // The spared backup is one of those kept.
    const qint64 othersKept = std::max<qint64>(keep, 1) - (sparedPath.isEmpty() ? 0 : 1);
    // With keep 5 and seven backups including the spared one, six others remain, four are kept and
    // the two oldest go. A keep of 0 counts as 1, which leaves just the spared one. With fewer
    // backups than allowed the bound is zero or negative and nothing is deleted.
    for (qint64 i = 0; i < backups.size() - othersKept; ++i)
        plmprojectbackups::removeBackupIgnoringErrors(backups.at(i));
}

bool PLMProjectBackups::performAutomaticBackupIfNecessary(bool automatic)
{
    return performAutomaticBackupIfNecessary_excludeMobileFiles(automatic, false);
}

// Skipped backups return true, so callers can read false as a backup that was wanted but not made.
// The steps run in a fixed order: whether to back up, the folder, the name, the writing, and last
// the trimming.
bool PLMProjectBackups::performAutomaticBackupIfNecessary_excludeMobileFiles(bool automatic, bool excludeMobileFiles)
{
    using plmprojectbackups::backupBoolPreference;
    if (m_closingWithError)
        return true;
    // Both tests apply to automatic backups alone; one asked for by the user is made even in an
    // excluded project.
    if (automatic && (!backupBoolPreference(PLMEnableAutomaticBackup, true) || isExcludedFromAutomaticBackups()))
        return true;

    const QString folder = backupFolderPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        QStringList buttons {platform::localized("OK"), platform::localized("Try Again")};
        // While the project window is closing the button for the preferences gets an empty title,
        // as the user is leaving the project.
        const qint64 choice = JXRunAlertPanel(platform::localized("The backup folder does not exist."),
            platform::localized("The folder specified for automatic backups, '%1', does not exist. Please specify a "
                                "different folder via the Preferences.")
                .arg(folder.isEmpty() ? QStringLiteral("?") : folder),
            buttons[0], buttons[1],
            PLMProjectMainWindowPort::of(m_project).isClosing() ? QString()
                                                                : platform::localized("Open Backup Preferences..."),
            QString());
        if (choice == 1001)
            return performAutomaticBackupIfNecessary(automatic);
        if (choice == 1002) {
            if (PLMApplicationPort* delegate = PLMApplicationPort::current())
                delegate->showPreferencesPanelAndSelectPaneWithTag(6);
        }
        // Also reached after the preferences were opened: a folder chosen there serves the next
        // backup, not this one.
        return false;
    }

    const QString package = PLMProjectPathPort::of(m_project).projectPath();
    const QString projectName = QFileInfo(package).completeBaseName();
    // Decides two things further down: the "_bak" name and that no trimming takes place beside the
    // project itself.
    const bool sameFolder = JXFileManagerExtensions::path_isEqualToPath(folder, QFileInfo(package).absolutePath());
    const bool zipped = backupBoolPreference(PLMCompressBackupsAsZipFiles, true);
    const bool dated = backupBoolPreference(PLMUseDateInBackupFileNames, false);

    // Backups beside the project are named with "_bak", which trimming never matches.
    QString name = projectName + (sameFolder ? QStringLiteral("_bak") : QStringLiteral("-bak"));
    if (dated) {
        // The time is taken once, so date and minutes cannot come from either side of midnight.
        const QDateTime now = QDateTime::currentDateTime();
        // The C locale writes plain ASCII digits, which the pattern in
        // backupPathsInFolder_forProjectName relies on to recognise dated backups. "Book" on 1 May
        // 2024 at 10:30 gives "Book-bak-2024-05-01T10-30".
        const QLocale posix(QLocale::C);
        name
            += posix.toString(now, QStringLiteral("-yyyy-MM-dd")) + u'T' + posix.toString(now, QStringLiteral("HH-mm"));
    }
    name += zipped ? QStringLiteral(".zip") : QStringLiteral(".plum");
    // The separator keeps a number apart from the minutes of a dated name, as in "T10-30_2";
    // undated names take it directly, as in "Book-bak3". Both forms must stay in step with the
    // pattern used for trimming, or numbered backups would never be deleted.
    const QString path = JXFileManagerAdditions::uniquePathForPath_numberSeparator(
        QDir(folder).filePath(name), dated ? QStringLiteral("_") : QString());

    platform::Error error;
    const bool written = m_hooks.backupProjectToPath(path, zipped, excludeMobileFiles, &error);
    if (!written) {
        m_hooks.presentError(error);
        return false;
    }
    // Old backups go only once the new one is safely written.
    if (backupBoolPreference(PLMEnableAutomaticBackupTrimming, true) && !sameFolder)
        trimBackupsInFolder_forProjectName_keep_sparingPath(
            folder, projectName, plmprojectbackups::backupIntegerPreference(PLMNumberOfBackupsToKeep, 5), path);
    return true;
}

bool PLMProjectBackups::performBackupAfterOpeningIfNecessary()
{
    // The folder check stands first so that its warning appears even when backups on opening are
    // off. Once it has warned, no backup is made.
    if (m_hooks.checkProjectIsInBackupFolder()
        || !plmprojectbackups::backupBoolPreference(PLMBackUpOnProjectOpen, false)
        || PLMProjectMainWindowPort::of(m_project).isNewProject())
        return true;
    // The shell may be null; the backup preferences then apply as usual.
    const PLMMainDocumentNeighbours& neighbours = PLMProjectModelsPort::of(m_project).neighbours();
    if (neighbours.applicationShell && neighbours.applicationShell->ignoreBackupPreferences())
        return true;
    return performAutomaticBackupIfNecessary(true);
}

bool PLMProjectBackups::performBackupOnManualSaveIfNecessary()
{
    if (!plmprojectbackups::backupBoolPreference(PLMBackUpOnManualSave, false))
        return true;
    const bool result = performAutomaticBackupIfNecessary(true);
    // From here performBackupOnCloseIfNecessary makes no backup until the tracker asks for one
    // again. With backups on manual save off, this is not reached and the close keeps its backup.
    m_changes.setNeedsBackupOnClose(false);
    return result;
}

bool PLMProjectBackups::performBackupOnCloseIfNecessary()
{
    // Needs both the preference, on unless set otherwise, and the tracker's mark; a project
    // without that mark closes without a new backup.
    if (!plmprojectbackups::backupBoolPreference(PLMBackUpOnProjectClose, true) || !m_changes.needsBackupOnClose())
        return true;
    const PLMMainDocumentNeighbours& neighbours = PLMProjectModelsPort::of(m_project).neighbours();
    if (neighbours.applicationShell && neighbours.applicationShell->ignoreBackupPreferences())
        return true;
    return performAutomaticBackupIfNecessary(true);
}

PLMProgressPanel& PLMProjectBackups::progressPanel()
{
    // Made once and kept as long as this object, so the returned reference stays valid between
    // backups.
    if (!m_backupProgressPanel)
        m_backupProgressPanel = std::make_unique<PLMProgressPanel>();
    return *m_backupProgressPanel;
}
