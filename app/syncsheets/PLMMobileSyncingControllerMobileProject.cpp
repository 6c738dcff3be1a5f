/*
 * Turns a project package that holds only mobile data into a desktop project, in place. The
 * recogniser walks the package and accepts it when nothing but mobile content, settings and stub
 * index files turn up. The converter copies Mobile to _MobileBackup, reads and reconciles the
 * mobile index through a local controller, renames Mobile to Files, then writes settings, a
 * version file and a new .plumx index. The backup decides how a failure is undone: up to the check
 * for an existing Files folder it is simply dropped, from the rename on it is moved back to
 * Mobile.
 */
#include "PLMMobileSyncHelper.h"
#include "PLMMobileSyncingController.h"
#include "app/syncsheets/PLMMobileSyncFiles.h"

#include "app/projectfiles/PLMProjectIndex.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace mobilesync;

namespace {

// Copies depth first and stops at the first failure. False can leave a partial copy behind, which
// the caller has to remove.
bool copyFolderWhole(const QString& from, const QString& to)
{
    // mkpath also succeeds for a folder that exists, so copying into one merges the two.
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // isDir() looks through links, so a link to a parent folder would otherwise recurse
        // without end.
        if (entry.isSymLink())
            continue;
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyFolderWhole(entry.filePath(), target)
                          : !platform::copyRegularFile(entry.filePath(), target))
            return false;
    }
    return true;
}

// Localizes both texts itself, so callers pass plain literals here.
platform::Error conversionError(const char* description, const char* suggestion)
{
    return PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
        platform::localized(description), platform::localized(suggestion));
}

} // namespace

// Reads only. A package with no .plumx file at all can still pass, because the stub test applies
// just to the ones found, but a .mob file has to exist.
bool PLMMobileSyncingController::isMobileProjectAtPath(const QString& projectPath) const
{
    if (!QFileInfo(QDir(projectPath).filePath(QStringLiteral("Mobile"))).isDir())
        return false;
    const QDir package(projectPath);
    QStringList indexFiles;
    bool sawMobileIndex = false;
    // QDir::Hidden is left out, so hidden entries do not count as foreign content.
    QDirIterator it(projectPath, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // An entry at any depth is judged by the first part of its relative path: "Mobile/Data/x"
        // gives "Mobile" and passes, while "Files/Data/x" gives "Files" and refuses the package.
        const QString topLevel = package.relativeFilePath(path).section(u'/', 0, 0);
        const QString lower = topLevel.toLower();
        const bool isIndex = QFileInfo(topLevel).suffix().toLower() == QLatin1String("plumx");
        if (lower != QLatin1String("mobile") && lower != QLatin1String("settings")
            && lower != QLatin1String("_mobilebackup") && !isIndex)
            return false;
        // Entries inside a folder whose name ends in .plumx carry the index flag too; the path
        // comparison keeps just the top-level entry.
        if (isIndex && package.filePath(topLevel) == path)
            indexFiles.append(path);
        if (QFileInfo(path).suffix().toLower() == QLatin1String("mob"))
            sawMobileIndex = true;
    }
    for (const QString& index : indexFiles) {
        const std::optional<QByteArray> data = platform::readFileContents(index);
        // An unreadable index becomes empty text, which lacks the stub marker, so the package is
        // refused. An index with a binder is refused as well, since the conversion deletes the
        // .plumx files it finds.
        const QString text = data ? QString::fromUtf8(*data) : QString();
        if (!text.contains(QLatin1String("<PlumenerProject MobileStub=\"Yes\""), Qt::CaseInsensitive)
            || text.contains(QLatin1String("<Binder"), Qt::CaseInsensitive))
            return false;
    }
    return sawMobileIndex;
}

// Returns true with the package in desktop form, or false with the error filled in. It runs under
// a modal progress panel, which has to be closed on every way out.
bool PLMMobileSyncingController::createProjectFilesFromMobileFolderAtProjectPath_error(
    const QString& projectPath, platform::Error* error)
{
    const QDir package(projectPath);
    const QString mobile = package.filePath(QStringLiteral("Mobile"));
    const QString backup = package.filePath(QStringLiteral("_MobileBackup"));
    const QString files = package.filePath(QStringLiteral("Files"));
    PLMMobileSyncingController engine;
    engine.setProjectPath(projectPath);
    PLMMobileSyncHelper helper;
    helper.setPanelShowsTitleBar(false);
    engine.setDelegate(&helper);
    engine.setProgressDelegate(&helper);
    helper.setProgressLabelString_showingProgressAsSpinner(
        platform::localized("Backing up mobile files for conversion..."), true);
    helper.showProgressPanelAndBeginModalSession();
    // Closes the panel and reports, but leaves the disk alone: each caller first drops the backup
    // or calls restore.
    const auto fail = [&](const platform::Error& failure) {
        helper.hideProgressPanelAndEndModalSession();
        platform::setError(error, failure);
        return false;
    };
    // The package goes back to how it was read: the mobile folder from its copy, the copy removed.
    const auto restore = [&] {
        if (QFileInfo::exists(backup)) {
            // QDir::rename does not replace an existing folder, so a Mobile folder still in place
            // has to go first. Files can be deleted because restore is called only after the check
            // that no such folder existed before this run.
            if (QFileInfo(mobile).isDir())
                removePath(mobile);
            removePath(files);
            if (!QDir().rename(backup, mobile))
                qWarning().noquote() << "PLMMobileSyncingController: could not restore the mobile folder from"
                                     << backup;
        }
    };

    // A leftover copy would be merged with the new one.
    removePath(backup);
    // Nothing is converted unless the mobile folder is safe in its copy.
    if (!copyFolderWhole(mobile, backup)) {
        removePath(backup);
        return fail(conversionError("Could not convert document files.",
            "The mobile data could not be backed up before the conversion. Please check your available disk space "
            "and permissions."));
    }
    helper.setProgressLabelString(platform::localized("Converting mobile project..."));
    engine.removeDuplicateMobileBinderFiles();
    const QString mobileIndex = engine.mobileBinderFilepath();
    if (mobileIndex.isEmpty()) {
        removePath(backup);
        return fail(conversionError("Could not read project.", "No mobile XML data found."));
    }
    std::optional<QVariantMap> info;
    // A parser exception ends in the same error as an empty result.
    try {
        info = projectInfoFromXMLAtPath(mobileIndex);
    } catch (const std::exception&) {
        info.reset();
    }
    if (!info || info->isEmpty()) {
        removePath(backup);
        return fail(conversionError(
            "Could not read project.", "The mobile XML data could not be read, possibly because it is corrupt."));
    }
    // The new index is later written from the engine's info and not from this local copy, so
    // changes made to it by the conflict resolution are carried over.
    engine.setMobileProjectInfo(*info);
    if (!engine.mobileContentMatchesChecksums()) {
        // The progress session ends before the alert opens and is started again only if the user
        // goes on.
        helper.hideProgressPanelAndEndModalSession();
        const qint64 answer = JXRunAlertPanel(platform::localized("Sync conflicts detected."),
            platform::localized("If the project is stored on a cloud storage service, please ensure that it is fully "
                                "synced before continuing."),
            platform::localized("Cancel"), platform::localized("Continue and Resolve Conflicts"), QString(), QString());
        if (answer != 1001) {
            removePath(backup);
            return fail(conversionError("Project open cancelled.",
                "If the project is stored on a cloud storage service, please ensure it is fully synced and then try "
                "opening the project again. If it is definitely fully downloaded, open the project and let Plumener "
                "try to resolve any conflicts."));
        }
        helper.showProgressPanelAndBeginModalSession();
    }
    engine.resolveMobileConflictsIfNecessary();

    helper.setProgressLabelString_showingProgressAsSpinner(platform::localized("Converting document files..."), true);
    // An existing Files folder would block the rename, and restore would delete it, so the method
    // leaves before either can happen.
    if (QFileInfo::exists(files)) {
        removePath(backup);
        return fail(conversionError("Could not convert document files.",
            "There was a problem converting the internal mobile data folder structure for use on non-mobile "
            "devices. Please check your file permissions."));
    }
    // One rename carries all item folders over: Mobile/Data/x becomes Files/Data/x without
    // copying.
    if (!QDir().rename(mobile, files)) {
        restore();
        return fail(conversionError("Could not convert document files.",
            "There was a problem converting the internal mobile data folder structure for use on non-mobile "
            "devices. Please check your file permissions."));
    }
    const QDir data(QDir(files).filePath(QStringLiteral("Data")));
    for (const QString& name : data.entryList({QStringLiteral("*.checksums")}, QDir::Files))
        QFile::remove(data.filePath(name));

    helper.setProgressLabelString_showingProgressAsSpinner(
        platform::localized("Creating necessary desktop project files..."), true);
    const QString settings = package.filePath(QStringLiteral("Settings"));
    QDir().mkpath(settings);
    // The version file is written only if the settings were; a failure is acted on below, together
    // with that of the index.
    const bool settingsWritten = platform::writePropertyListFile(
                                     QVariantMap {{QStringLiteral("mainDocumentEditor.shouldLoadMobileRecent"), true}},
                                     QDir(settings).filePath(QStringLiteral("ui.plist")))
        && platform::writeDataToFileAtomically("23", QDir(files).filePath(QStringLiteral("version.txt")));

    helper.setProgressLabelString_showingProgressAsSpinner(platform::localized("Saving binder data..."), true);
    engine.setProjectPath(projectPath);
    const std::optional<QByteArray> xml
        = PLMProjectIndex::mobileProjectXMLDataFromMobileSyncInfo_convertToDesktopFormat(
            engine.mobileProjectInfo(), true);
    // The index is named after the package: "Novel.v2.abc" gives "Novel.v2.plumx", as only the
    // last suffix is cut.
    const QString index
        = QDir(projectPath).filePath(QFileInfo(projectPath).completeBaseName() + QStringLiteral(".plumx"));
    // The stubs stay until the new index is in place, so a failure leaves the package recognised again.
    const QString saving = index + QStringLiteral(".converting");
    if (!settingsWritten || !xml || !platform::writeDataToFileAtomically(*xml, saving)) {
        QFile::remove(saving);
        restore();
        return fail(conversionError("Could not convert document files.",
            "There was a problem converting the internal mobile data files for use on non-mobile devices. Please "
            "check your file permissions."));
    }
    // A stub may already bear the final name, and QDir::rename would then refuse to put the new
    // index there.
    for (const QString& stub : package.entryList({QStringLiteral("*.plumx"), QStringLiteral("*.PLUMX")}, QDir::Files))
        QFile::remove(package.filePath(stub));
    if (!QDir().rename(saving, index)) {
        QFile::remove(saving);
        restore();
        return fail(conversionError("Could not convert document files.",
            "There was a problem converting the internal mobile data files for use on non-mobile devices. Please "
            "check your file permissions."));
    }
    removePath(mobile);
    // The backup is given up only now, with the new index under its final name.
    removePath(backup);
    helper.hideProgressPanelAndEndModalSession();
    return true;
}
