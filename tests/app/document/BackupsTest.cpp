// Backups of an opened project: real zip files checked with the unzip tool and opened again, package
// copies, names, and the trimming of old backups.

#include "DocumentTestSupport.h"
#include "support/ExternalTool.h"
#include "support/FullDisk.h"

#include "app/binder/PLMBinderNotifications.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// TearDown() removes these keys after each test. A test that sets a key outside this list has to
// remove it itself.
const QStringList backupPreferenceKeys {PLMEnableAutomaticBackup, PLMAutomaticBackupPath,
    PLMEnableAutomaticBackupTrimming, PLMNumberOfBackupsToKeep, PLMCompressBackupsAsZipFiles,
    PLMUseDateInBackupFileNames, PLMBackUpOnProjectClose, PLMBackUpOnManualSave, PLMAutoSavePeriod,
    PLMBackUpOnProjectOpen};

// Hidden entries are listed too, so a leftover dot file makes a comparison fail. The names are
// sorted to match literal lists. A folder that does not exist gives an empty list, just like an
// empty one.
QStringList fileNames(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    return names;
}

} // namespace

class Backups : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        backupFolder = pathFor(QStringLiteral("Backups"));
        QDir().mkpath(backupFolder);
        defaults().setObject(PLMAutomaticBackupPath, backupFolder);
    }

    // The preferences live in one instance shared by the whole process. Without this removal, a
    // backup path or switch set by one test would still hold in the next.
    void TearDown() override
    {
        for (const QString& key : backupPreferenceKeys)
            defaults().removeObject(key);
        OpenedProjectTest::TearDown();
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

    // A file that looks like an earlier backup, dated minutes ago.
    QString placeBackup(const QString& name, int minutesAgo)
    {
        const QString path = QDir(backupFolder).filePath(name);
        // The three bytes matter: the trimming test tells the newly written zip from the placed
        // files by its size being over 3.
        documenttest::writeBytes(path, "old");
        // The date is set after the content, since writing the file would move it back to the
        // present. For example, 100 minutes ago becomes 6000 seconds before now.
        JXFileManagerAdditions::setModificationDate_forPath(
            QDateTime::currentDateTime().addSecs(-60 * minutesAgo), path);
        return path;
    }

    QString backupFolder;
};

TEST_F(Backups, AZippedBackupPassesTheUnzipTestHoldsNoLockAndOpensAgain)
{
    REQUIRE_TOOL("zip");
    REQUIRE_TOOL("unzip");
    const QString package = project->builder.path;
    // Two files are planted for the check of the entry names below: the user's private settings
    // have to stay out of the zip, while the mobile file has to be in it.
    documenttest::writeBytes(QDir(package).filePath(QStringLiteral("Settings/User/private.txt")), "mine");
    documenttest::writeBytes(QDir(package).filePath(QStringLiteral("Mobile/binder.mob")), "mobile");
    ASSERT_TRUE(QFileInfo::exists(documenttest::lockPath(package)));
    // An unsaved edit is saved before the backup is made.
    const PLMBinderDocumentPointer scene = item(project->scene);
    const auto text = document->mainTextStorageForBinderDocument(scene);
    // A range of length 0 at the end of the text appends. The edit goes straight into the storage
    // and is then marked as a change of the main text; the sentence read from the restored project
    // at the end shows that it reached the zip.
    text->replaceCharacters(platform::Range(text->length(), 0), QStringLiteral(" Then dawn."));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);

    document->backUpProjectNow();
    ASSERT_TRUE(alerts.isEmpty()) << alerts.value(0).text.toStdString();
    const QString zip = QDir(backupFolder).filePath(QStringLiteral("Book-bak.zip"));
    EXPECT_EQ(fileNames(backupFolder), QStringList {"Book-bak.zip"});
    // With -t unzip reads each entry and checks its CRC without extracting, so exit code 0 means
    // that an independent tool finds the archive intact.
    EXPECT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}).exitCode, 0);
    const auto entries = JXZipManager::entriesOfZipFileAtPath(zip);
    ASSERT_TRUE(entries);
    QStringList names;
    for (const JXZipEntry& entry : *entries)
        names.append(QString::fromUtf8(entry.name));
    // Entry names begin with the package folder, so extracting the zip gives one Book.plum folder
    // rather than loose files.
    EXPECT_FALSE(names.contains(QStringLiteral("Book.plum/Files/user.lock")));
    EXPECT_FALSE(names.contains(QStringLiteral("Book.plum/Settings/User/private.txt")));
    EXPECT_TRUE(names.contains(QStringLiteral("Book.plum/Mobile/binder.mob")));
    EXPECT_TRUE(QFileInfo::exists(documenttest::lockPath(package))) << "the open project keeps its lock";

    const QString extracted = pathFor(QStringLiteral("Extracted"));
    QDir().mkpath(extracted);
    // The zip is extracted into a folder of its own, because the original Book.plum is still open
    // and must not be overwritten.
    ASSERT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), zip, QStringLiteral("-d"), extracted})
                  .exitCode,
        0);
    auto restored = open(QDir(extracted).filePath(QStringLiteral("Book.plum")));
    ASSERT_TRUE(restored);
    restored->makeWindowControllers();
    // The restored document has its own binder objects, so the scene is looked up by its unique ID
    // and not through the pointer taken from the original.
    EXPECT_EQ(
        restored->mainTextStorageForBinderDocument(restored->binderDocumentForUniqueID(scene->uniqueID()))->string(),
        QStringLiteral("It was a dark and stormy night. Then dawn."));

    // Without the mobile folder when asked; the next name is numbered.
    ASSERT_TRUE(document->performAutomaticBackupIfNecessary_excludeMobileFiles(false, true));
    const auto second
        = JXZipManager::entriesOfZipFileAtPath(QDir(backupFolder).filePath(QStringLiteral("Book-bak1.zip")));
    ASSERT_TRUE(second);
    // binder.mob is still in the package and was in the first zip, so its absence here comes from
    // the exclude argument.
    for (const JXZipEntry& entry : *second)
        EXPECT_FALSE(entry.name.startsWith("Book.plum/Mobile/")) << entry.name.constData();
}

TEST_F(Backups, APackageCopyReplacesAnEarlierOneAndNeverGoesOntoTheProject)
{
    const QString package = project->builder.path;
    documenttest::writeBytes(QDir(package).filePath(QStringLiteral("Settings/User/private.txt")), "mine");
    const QString copy = pathFor(QStringLiteral("Copy.plum"));
    // The target exists beforehand with a file the project does not have. If the backup were
    // merged into the old folder, stale.txt would survive.
    documenttest::writeBytes(QDir(copy).filePath(QStringLiteral("stale.txt")), "stale");
    platform::Error error;
    ASSERT_TRUE(document->backupProjectToPath_zipped_error(copy, false, &error));
    EXPECT_FALSE(QFileInfo::exists(QDir(copy).filePath(QStringLiteral("stale.txt"))));
    EXPECT_FALSE(QFileInfo::exists(documenttest::lockPath(copy)));
    EXPECT_FALSE(QFileInfo::exists(QDir(copy).filePath(QStringLiteral("Settings/User"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(copy).filePath(QStringLiteral("Book.plumx"))));
    // The copy lies directly in folder(), so this would find an entry with "partial" in its name
    // left beside it after the call has returned.
    EXPECT_EQ(fileNames(folder()).filter(QStringLiteral("partial")), QStringList());

    // Replacing the target would here mean deleting the open project. The call has to refuse
    // first, and the project's XML file checked below has to be still in place.
    EXPECT_FALSE(document->backupProjectToPath_zipped_error(package, false, &error));
    EXPECT_TRUE(error.localizedRecoverySuggestion().contains(QStringLiteral("same as the current project path")));
    EXPECT_TRUE(QFileInfo::exists(PLMProjectSavingPort::plumXMLPathForProjectPath(package)));
    EXPECT_FALSE(document->backupProjectToPath_zipped_error(QString(), true, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("No backup path provided."));
}

TEST(BackupNames, OnlyTheProjectsOwnBackupNamesAreItsBackups)
{
    QTemporaryDir folder;
    struct Case {
        const char* name;
        bool isBackup;
    };
    // After the exact project name and "-bak" there may be nothing, a number, or a date with an
    // optional "_" and number, followed by a zip or plum extension. "Novel-bak3.plum" fits with
    // the number 3; "Novel-bakery.zip" does not, as "ery" is none of these. The case of the
    // extension does not matter, but "novel" is not "Novel".
    const Case cases[] = {
        {"Novel-bak.zip", true},
        {"Novel-bak3.plum", true},
        {"Novel-bak-2024-05-01T10-30.zip", true},
        {"Novel-bak-2024-05-01T10-30_2.ZIP", true},
        {"Novel-bakery.zip", false},
        {"Novel-bakery-bak.zip", false},
        {"Novel-bak-notes.zip", false},
        {"Novel_bak.zip", false},
        {"My Novel-bak.zip", false},
        {"Novel-bak.txt", false},
        {"novel-bak.zip", false},
    };
    QStringList expected;
    for (const Case& c : cases) {
        // The table holds both "Novel-bak.zip" and "novel-bak.zip", so the temporary folder has to
        // be on a file system that distinguishes case; otherwise the two would be one file.
        QFile file(folder.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (c.isBackup)
            expected.append(file.fileName());
    }
    QStringList found = PLMProjectBackups::backupPathsInFolder_forProjectName(folder.path(), QStringLiteral("Novel"));
    // The files are created moments apart, so an order by age would mean little here. Both lists
    // are sorted, and the test compares just which paths were found.
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
}

// The zip tool writes through its C library, past the full-disk shim: the disk is a small file system of its
// own (tmpfs in a mount namespace), filled up to a page.
TEST_F(Backups, AZippedBackupOntoAFullDiskNamesTheDiskAndLeavesNothing)
{
    // The test starts its own program a second time with this filter, so the string has to match
    // the suite and test name exactly. Renaming the test means changing it here as well.
    const QString filter = QStringLiteral("Backups.AZippedBackupOntoAFullDiskNamesTheDiskAndLeavesNothing");
    // This branch runs in the second process, where the full disk is already mounted. The first
    // process skips it and goes on to set up the disk.
    if (testtools::isFullDiskRun()) {
        const QString target = QDir(testtools::fullDiskFolder()).filePath(QStringLiteral("Novel Backup.zip"));
        platform::Error error;
        EXPECT_FALSE(document->backupProjectToPath_zipped_error(target, true, &error));
        // The description and the suggestion are joined, so the test does not depend on which of
        // the two names the disk and the file.
        const QString said = error.localizedDescription() + u'\n' + error.localizedRecoverySuggestion();
        EXPECT_TRUE(said.contains(QStringLiteral("because the disk is full"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Novel Backup.zip"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("zip operation failed"))) << said.toStdString();
        // Only the file that fills the disk may remain; an unfinished zip would show up as a
        // second name.
        EXPECT_EQ(fileNames(testtools::fullDiskFolder()), QStringList {QStringLiteral(".fill")});
        return;
    }
    REQUIRE_TOOL("unshare");
    const QString disk = pathFor(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    // dd writes until the 256k are used up; its failure is expected, so its status is ignored.
    // truncate then takes 4096 bytes off the file, which leaves one page free. Exit codes 97 and
    // 99 tell a failed mount from a failed truncate, and exec makes the test program's exit code
    // that of the whole script.
    const QString script = QStringLiteral("mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 97\n"
                                          "dd if=/dev/zero of=\"$1/.fill\" bs=4096 2>/dev/null\n"
                                          "truncate -s -4096 \"$1/.fill\" || exit 99\n"
                                          "PLM_FULL_DISK_UNDER=\"$1\" exec \"$2\" --gtest_filter=\"$3\"\n");
    // The "sh" after the script becomes $0, so the disk folder is $1, this program $2 and the
    // filter $3. Mapping the user to root inside the new namespace is what permits the mount, and
    // the mount is not visible outside it.
    const testtools::ToolResult run = testtools::runTool(QStringLiteral("unshare"),
        {QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
            script, QStringLiteral("sh"), disk, QCoreApplication::applicationFilePath(), filter},
        {}, 600000);
    const QByteArray said = run.standardOutput + run.standardError;
    EXPECT_EQ(run.exitCode, 0) << said.toStdString();
    // Exit code 0 is not enough: a skipped test, or a filter that matches nothing, also ends with
    // 0. The output has to show that one test ran and passed.
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test") && !said.contains("[  SKIPPED ]")) << said.toStdString();
}

TEST_F(Backups, OldBackupsAreTrimmedAfterTheNewOneIsWritten)
{
    REQUIRE_TOOL("zip");
    struct Case {
        const char* what;
        int earlier;
        qint64 keep;
        int expectedRemaining; // the new backup included
    };
    // The limit counts the new backup too: with five earlier and five kept, six files exist for a
    // moment and one goes. A limit of 0 still leaves the new one, so the expected count does not
    // fall below 1.
    const Case cases[] = {
        {"five earlier, five kept: the oldest goes", 5, 5, 5},
        {"four earlier, five kept: none goes", 4, 5, 5},
        {"three earlier, one kept", 3, 1, 1},
        {"three earlier, none kept: the new one stays", 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder; files left from the case before would change both
        // the counts and the number in the new backup's name.
        QDir(backupFolder).removeRecursively();
        QDir().mkpath(backupFolder);
        QStringList earlier;
        // The first file is Book-bak.zip at 100 minutes old, the next Book-bak1.zip at 99, and so
        // on. The list therefore runs from the oldest to the newest, which the index arithmetic
        // below relies on.
        for (int i = 0; i < c.earlier; ++i)
            earlier.append(
                placeBackup(QStringLiteral("Book-bak%1.zip").arg(i == 0 ? QString() : QString::number(i)), 100 - i));
        // These two are far older than the rest, so trimming that went by age without checking the
        // project name would remove them first.
        const QString bakery = placeBackup(QStringLiteral("Book-bakery.zip"), 500);
        const QString other = placeBackup(QStringLiteral("Other-bak.zip"), 500);
        defaults().setObject(PLMNumberOfBackupsToKeep, c.keep);
        ASSERT_TRUE(document->performAutomaticBackupIfNecessary(true));
        const QStringList remaining
            = PLMProjectBackups::backupPathsInFolder_forProjectName(backupFolder, QStringLiteral("Book"));
        EXPECT_EQ(remaining.size(), c.expectedRemaining);
        // The newest stay: the new one last, the earlier ones from the newest down.
        EXPECT_TRUE(QFileInfo(remaining.last()).size() > 3);
        // With five earlier and five expected, i runs from 0 to 3 and looks at indexes 4, 3, 2 and
        // 1. Index 0, the oldest, is the one that was trimmed.
        for (int i = 0; i < c.expectedRemaining - 1; ++i)
            EXPECT_TRUE(remaining.contains(earlier.at(earlier.size() - 1 - i)));
        EXPECT_TRUE(QFileInfo::exists(bakery));
        EXPECT_TRUE(QFileInfo::exists(other));
    }
}

TEST_F(Backups, AFailedBackupTrimsNothingAndIsReported)
{
    REQUIRE_TOOL("zip");
    // The numbers start at 1, which leaves Book-bak.zip free. That is the name the failed backup
    // tries, and so the one the alert shows.
    for (int i = 0; i < 6; ++i)
        placeBackup(QStringLiteral("Book-bak%1.zip").arg(i + 1), 100 - i);
    const QStringList before = fileNames(backupFolder);
    ReadOnlyGuard readOnly(backupFolder);
    REQUIRE_READ_ONLY(readOnly);
    EXPECT_FALSE(document->performAutomaticBackupIfNecessary(true));
    EXPECT_EQ(fileNames(backupFolder), before);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title,
        QStringLiteral("A backup could not be created at '%1'.")
            .arg(QDir(backupFolder).filePath(QStringLiteral("Book-bak.zip"))));
}

TEST_F(Backups, AutomaticBackupsFollowTheSwitchesAndTheFormatPreferences)
{
    REQUIRE_TOOL("zip");
    defaults().setBool(PLMEnableAutomaticBackup, false);
    // The result is true although nothing was written: it means that no backup failed, not that
    // one was made. The folder is therefore checked after each call.
    EXPECT_TRUE(document->performAutomaticBackupIfNecessary(true));
    EXPECT_TRUE(fileNames(backupFolder).isEmpty());
    defaults().setBool(PLMEnableAutomaticBackup, true);
    document->setExcludedFromAutomaticBackups(true);
    // Excluding the project counts as a change to the document, so there is something to save.
    EXPECT_TRUE(document->hasChanges());
    EXPECT_TRUE(document->performAutomaticBackupIfNecessary(true));
    EXPECT_TRUE(fileNames(backupFolder).isEmpty());
    // The exclusion holds for automatic backups; one asked for explicitly is still made.
    document->backUpProjectNow();
    EXPECT_EQ(fileNames(backupFolder), QStringList {"Book-bak.zip"});
    document->setExcludedFromAutomaticBackups(false);

    // Dated package copies in one minute are told apart by "_" and a number.
    QDir(backupFolder).removeRecursively();
    QDir().mkpath(backupFolder);
    defaults().setBool(PLMCompressBackupsAsZipFiles, false);
    defaults().setBool(PLMUseDateInBackupFileNames, true);
    // The C locale keeps the digits and the format independent of the user's settings. The stamp
    // is taken before the backups run, so the minute may have moved on by the time they are named.
    const QString stamp = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-ddTHH-mm"));
    ASSERT_TRUE(document->performAutomaticBackupIfNecessary(true));
    ASSERT_TRUE(document->performAutomaticBackupIfNecessary(true));
    const QStringList names = fileNames(backupFolder);
    ASSERT_EQ(names.size(), 2);
    if (names[0] == QStringLiteral("Book-bak-%1.plum").arg(stamp)) // unless the minute turned meanwhile
        EXPECT_EQ(names[1], QStringLiteral("Book-bak-%1_1.plum").arg(stamp));
    EXPECT_TRUE(QFileInfo::exists(QDir(backupFolder).filePath(names[0] + QStringLiteral("/Book.plumx"))));

    // The close backup runs only after a change.
    QDir(backupFolder).removeRecursively();
    QDir().mkpath(backupFolder);
    document->setNeedsBackupOnClose(false);
    EXPECT_TRUE(document->projectBackups().performBackupOnCloseIfNecessary());
    EXPECT_TRUE(fileNames(backupFolder).isEmpty());
    document->setHasChanges(true);
    // setHasChanges(true) raises the flag that was lowered by hand above; the test does not set it
    // directly.
    EXPECT_TRUE(document->needsBackupOnClose());
    EXPECT_TRUE(document->projectBackups().performBackupOnCloseIfNecessary());
    EXPECT_EQ(fileNames(backupFolder).size(), 1);
}

TEST_F(Backups, BackupsBesideTheProjectAreNamedApartAndNeverTrimmed)
{
    REQUIRE_TOOL("zip");
    defaults().setObject(PLMAutomaticBackupPath, folder());
    // A limit of 1 would leave a single file if trimming applied here. All three surviving at the
    // end shows that it does not.
    defaults().setObject(PLMNumberOfBackupsToKeep, 1);
    // placeBackup() resolves the name against the backupFolder member, which still points to the
    // Backups subfolder. The "../" puts the file beside the project, where the preference now
    // points.
    placeBackup(QStringLiteral("../Book-bak.zip"), 10);
    ASSERT_TRUE(document->performAutomaticBackupIfNecessary(true));
    ASSERT_TRUE(document->performAutomaticBackupIfNecessary(true));
    // Beside the project the name takes "_bak" in place of "-bak". The name check above does not
    // count such files as backups, as its "Novel_bak.zip" case shows.
    EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("Book_bak.zip"))));
    EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("Book_bak1.zip"))));
    EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("Book-bak.zip"))));
}

TEST_F(Backups, AMissingBackupFolderAsksUntilTheUserGivesUp)
{
    const QString missing = pathFor(QStringLiteral("Gone"));
    defaults().setObject(PLMAutomaticBackupPath, missing);
    // The second button is Try Again: the folder is looked for once more, is still missing, and a
    // second alert appears. The first button, OK, then gives up and the call returns false.
    alertAnswers = {platform::AlertSecondButtonReturn, platform::AlertFirstButtonReturn};
    EXPECT_FALSE(document->performAutomaticBackupIfNecessary(true));
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts[0].title, QStringLiteral("The backup folder does not exist."));
    EXPECT_TRUE(alerts[0].text.contains(missing));
    EXPECT_EQ(alerts[0].buttons,
        (QStringList {
            QStringLiteral("OK"), QStringLiteral("Try Again"), QStringLiteral("Open Backup Preferences...")}));

    // While the project closes there is no way to the preferences.
    alerts.clear();
    PLMProjectMainWindowPort::of(*document).setClosing(true);
    EXPECT_FALSE(document->performAutomaticBackupIfNecessary(true));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].buttons.size(), 2);
    PLMProjectMainWindowPort::of(*document).setClosing(false);
}

TEST_F(Backups, TheProjectInsideItsBackupFolderIsWarnedAbout)
{
    // The result tells whether the warning was needed: false while the backups go to a separate
    // folder, true once that folder contains the project.
    EXPECT_FALSE(document->checkProjectIsInBackupFolder());
    EXPECT_TRUE(alerts.isEmpty());
    defaults().setObject(PLMAutomaticBackupPath, folder());
    EXPECT_TRUE(document->isFileURLInsideBackupFolder(document->fileURL()));
    alertAnswers = {platform::AlertSecondButtonReturn};
    EXPECT_TRUE(document->checkProjectIsInBackupFolder());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Project not in a recommended save location."));
    // The button names this desktop's file manager, as the other reveal commands do, and shows the project.
    EXPECT_EQ(alerts[0].buttons,
        (QStringList {QStringLiteral("OK"), QStringLiteral("Show Project in File Manager"), QStringLiteral("Help")}));
    // What gets opened is the folder that holds the project, not the package itself.
    EXPECT_EQ(openedURLs, QList<QUrl> {QUrl::fromLocalFile(QFileInfo(document->projectPath()).absolutePath())});
}

TEST_F(Backups, TheAutosavePeriodFollowsItsPreference)
{
    defaults().setObject(PLMAutoSavePeriod, 7.5);
    EXPECT_EQ(document->autosavePeriod(), 7.5);
    // A period of 0 is not passed on as it is; it reads back as 2, while the fraction in 7.5 is
    // kept.
    defaults().setObject(PLMAutoSavePeriod, 0);
    EXPECT_EQ(document->autosavePeriod(), 2);
}

TEST_F(Backups, BackUpToWritesWhereTheUserChoseAndRemembersTheFolder)
{
    REQUIRE_TOOL("zip");
    REQUIRE_TOOL("unzip");
    const QString chosenFolder = pathFor(QStringLiteral("Chosen"));
    QDir().mkpath(chosenFolder);
    // This key belongs to the backup made through the panel. Automatic backups take their format
    // from PLMCompressBackupsAsZipFiles instead.
    defaults().setBool(PLMBackupAsZip, true);
    savePanelChoice = QDir(chosenFolder).filePath(QStringLiteral("Book copy.zip"));
    document->backupProjectTo();
    EXPECT_EQ(savePanelsShown, 1);
    // No folder has been remembered for this project yet, so the panel starts in the automatic
    // backup folder.
    EXPECT_EQ(shownPanelFolder, backupFolder);
    // The pattern checks the form of the date and time but not their values, so a minute that
    // turns during the test does no harm. The suggested name carries no extension.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Book \\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}$"))
                    .match(shownPanelName)
                    .hasMatch())
        << shownPanelName.toStdString();
    EXPECT_EQ(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), savePanelChoice}).exitCode, 0);
    EXPECT_TRUE(alerts.isEmpty());

    // The next panel starts in the folder chosen last; Cancel writes nothing.
    const QString recentKey = QStringLiteral("Book.plum.RecentBackupFolder");
    // The key starts with the project's file name, so each project name has its own remembered
    // folder.
    EXPECT_EQ(defaults().stringForKey(recentKey), chosenFolder);
    savePanelChoice.clear();
    document->backupProjectTo();
    EXPECT_EQ(shownPanelFolder, chosenFolder);
    EXPECT_EQ(fileNames(chosenFolder), QStringList {"Book copy.zip"});
    defaults().removeObject(recentKey);
    defaults().removeObject(PLMBackupAsZip);
}

TEST_F(Backups, TheOpeningBackupWaitsForTheWindowAndClosingIsAnnouncedOnceTheWindowLeft)
{
    REQUIRE_TOOL("zip");
    defaults().setBool(PLMBackUpOnProjectOpen, true);
    // The maker is set for the whole class, not for one document. Resetting it in a destructor
    // also covers a failed ASSERT, so later tests do not get these plain windows. It has to be in
    // place before makeWindowControllers() runs.
    struct MakerScope {
        MakerScope()
        {
            PLMProjectPort::setWindowControllerMaker([](PLMProjectPort&) {
                return std::make_shared<platform::WindowController>(std::make_unique<QWidget>());
            });
        }
        ~MakerScope() { PLMProjectPort::setWindowControllerMaker(nullptr); }
    } maker;
    documenttest::SmallProject other(pathFor(QStringLiteral("Other.plum")));
    std::shared_ptr<PLMMainDocument> windowed = open(other.builder.path);
    ASSERT_TRUE(windowed);
    windowed->makeWindowControllers();
    const std::shared_ptr<platform::WindowController> controller = windowed->mainWindowController();
    ASSERT_TRUE(controller);
    auto& center = platform::NotificationCenter::defaultCenter();

    // Another window becoming main starts nothing; the project's own window does, on the next turn.
    QWidget elsewhere;
    center.post(platform::WindowDidBecomeMainNotification, &elsewhere);
    center.post(platform::WindowDidBecomeMainNotification, controller->window());
    // Nothing has been written yet when post() returns: the backup waits for the event loop, which
    // qWaitFor() turns until a file appears or 20 seconds have passed.
    EXPECT_TRUE(fileNames(backupFolder).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileNames(backupFolder).isEmpty(); }, 20'000));
    EXPECT_EQ(fileNames(backupFolder), QStringList {"Other-bak.zip"});

    int willClose = 0;
    const platform::ObserverToken token = platform::observe(PLMBinderDocumentWillCloseNotification,
        windowed->notificationObject(), [&](const platform::Notification&) { ++willClose; });
    controller->close();
    // The announcement also comes after close() has returned, so the count is still 0 here and
    // reaches 1 while the event loop runs.
    EXPECT_EQ(willClose, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return willClose == 1; }, 10'000));
    // The document has let go of its controller by now; the local shared pointer keeps the
    // controller itself alive until the test ends.
    EXPECT_FALSE(windowed->mainWindowController());
    EXPECT_TRUE(windowed->windowControllers().empty());
    windowed->close();
}

TEST_F(Backups, AProjectClosedByInputHandledBeforeTheOpeningBackupMakesNoneAndOutlivesTheChecks)
{
    defaults().setBool(PLMBackUpOnProjectOpen, true);
    documenttest::SmallProject other(pathFor(QStringLiteral("Other.plum")));
    std::shared_ptr<PLMMainDocument> windowed = open(other.builder.path);
    ASSERT_TRUE(windowed);
    // The raw pointer calls the document without owning it, and the weak pointer shows later
    // whether it is gone. Another shared pointer here would keep the document alive and spoil the
    // test.
    PLMMainDocument* const checked = windowed.get();
    const std::weak_ptr<PLMMainDocument> watched = windowed;

    // A quit that arrives while the window comes up closes the project and lets go of it.
    QMetaObject::invokeMethod(
        qApp,
        [&windowed] {
            // This is queued, so it runs when the event loop turns inside the checks called below.
            // It closes the document first and then drops the test's own reference.
            windowed->close();
            windowed.reset();
        },
        Qt::QueuedConnection);
    // The document has to stay alive until this call returns, though the test's reference
    // disappears in the middle of it. Afterwards the raw pointer must not be used.
    checked->runChecksAfterWindowDidBecomeMain();
    // Nothing else in this test turns the event loop, so an empty pointer proves that the queued
    // close ran during the checks. The expired weak pointer then shows that no owner was left
    // behind.
    EXPECT_FALSE(windowed);
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(fileNames(backupFolder).isEmpty());
}
