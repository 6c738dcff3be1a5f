// File > Open of a zipped backup: the program's own backup is unpacked beside itself, never over the project
// it was made from (open at the time), and the copy opens with a window title that says what it is; an
// archive without a project is refused and leaves nothing behind.

#include "ShellTestSupport.h"

#include "app/document/PLMBackupArchive.h"
#include "app/document/PLMMainDocument.h"
#include "app/shell/PLMApplication.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/WindowController.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

class BackupOpening : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        shell = makeShell(true);
        shell->launch();
    }

    PLMDocumentController& controller() { return shell->documentController(); }

    std::shared_ptr<PLMMainDocument> openProject(const QString& path) { return ShellTest::openProject(*shell, path); }

    // File > Open with the open panel choosing the file.
    void openFromPanel(const QString& path)
    {
        savePanelChoice = path;
        controller().runCommand(platform::command::openDocument, nullptr);
        QTest::qWait(20);
    }

    QStringList folderEntries() const
    {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<PLMApplicationShell> shell;
};

TEST_F(BackupOpening, FileOpenOfABackupZipOpensAnUnpackedCopyBesideIt)
{
    const QString original = makeProject(QStringLiteral("Novel"));
    const std::shared_ptr<PLMMainDocument> project = openProject(original);
    ASSERT_TRUE(project);
    const QString zip = pathFor(QStringLiteral("Novel-bak.zip"));
    platform::Error error;
    ASSERT_TRUE(project->backupProjectToPath_zipped_error(zip, true, &error))
        << error.localizedRecoverySuggestion().toStdString();
    ASSERT_TRUE(QFileInfo(zip).isFile());
    EXPECT_TRUE(controller().allExtensions().contains(QStringLiteral("zip")));

    openFromPanel(zip);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString() << alerts.value(0).text.toStdString();
    const QString copy = pathFor(QStringLiteral("Novel-bak (Backup Copy).plum"));
    ASSERT_EQ(openPathsFrontToBack(*shell), (QStringList {copy, original}));
    const auto opened
        = std::dynamic_pointer_cast<PLMMainDocument>(controller().documentForURL(QUrl::fromLocalFile(copy)));
    ASSERT_TRUE(opened);
    // The copy holds the backed-up project; the original stays open where it was.
    const PLMBinderDocumentPointer scene = opened->binderDocumentForUniqueID(projects.back()->scene->uniqueID());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->title(), QStringLiteral("Scene"));
    EXPECT_EQ(project->fileURL().toLocalFile(), original);
    EXPECT_TRUE(QFileInfo(zip).isFile());
    ASSERT_TRUE(opened->mainWindowController() && opened->mainWindowController()->isWindowLoaded());
    QTest::qWait(300);
    EXPECT_FALSE(opened->isDocumentEdited());
    EXPECT_FALSE(opened->mainWindowController()->window()->isWindowModified());
    EXPECT_TRUE(opened->mainWindowController()->window()->windowTitle().contains(QStringLiteral("(Backup Copy)")))
        << opened->mainWindowController()->window()->windowTitle().toStdString();

    // Opened again, the backup makes a second copy rather than replacing the first.
    openFromPanel(zip);
    EXPECT_TRUE(openPathsFrontToBack(*shell).contains(pathFor(QStringLiteral("Novel-bak (Backup Copy)-1.plum"))));
    EXPECT_TRUE(openPathsFrontToBack(*shell).contains(copy));
}

TEST_F(BackupOpening, ABackupInTheBackupFolderOpensAsACopyAmongTheProjectsNotInThere)
{
    const QString backups = pathFor(QStringLiteral("Backups"));
    const QString projectsFolder = pathFor(QStringLiteral("Writing"));
    ASSERT_TRUE(QDir().mkpath(backups) && QDir().mkpath(projectsFolder));
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setString(PLMAutomaticBackupPath, backups);
    defaults.setString(PLMLastProjectDirectory, projectsFolder);
    const auto forget = qScopeGuard([&] {
        defaults.removeObject(PLMAutomaticBackupPath);
        defaults.removeObject(PLMLastProjectDirectory);
    });
    const QString original = makeProject(QStringLiteral("Novel"));
    QString zip;
    {
        const std::shared_ptr<PLMMainDocument> project = openProject(original);
        ASSERT_TRUE(project);
        zip = QDir(project->projectBackups().backupFolderPath()).filePath(QStringLiteral("Novel.bak-2.zip"));
        ASSERT_TRUE(zip.startsWith(backups)) << zip.toStdString();
        platform::Error error;
        ASSERT_TRUE(project->backupProjectToPath_zipped_error(zip, true, &error))
            << error.localizedRecoverySuggestion().toStdString();
        project->close();
    }

    openFromPanel(zip);
    // No warning that the project lies among its backups: it does not.
    EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString() << alerts.value(0).text.toStdString();
    const QString copy = QDir(projectsFolder).filePath(QStringLiteral("Novel.bak-2 (Backup Copy).plum"));
    EXPECT_EQ(openPathsFrontToBack(*shell), QStringList {copy});
    EXPECT_TRUE(QFileInfo(copy).isDir());
    EXPECT_EQ(QDir(backups).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList {QStringLiteral("Novel.bak-2.zip")});

    // Where the last project was made is a backup folder itself: not there either.
    struct Case {
        const char* what;
        QStringList backups;
        QString folder;
        bool inBackups;
    };
    const Case cases[] = {
        {"the backup folder", {backups}, backups, true},
        {"a folder inside it", {backups}, QDir(backups).filePath(QStringLiteral("Novel")), true},
        {"a folder beside it", {backups}, projectsFolder, false},
        {"a folder whose name only begins alike", {backups}, backups + QStringLiteral(" Old"), false},
        {"no backup folder known", {}, backups, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(c.folder);
        EXPECT_EQ(PLMBackupArchive::isInBackupFolder(c.folder, c.backups), c.inBackups);
    }
    defaults.setString(PLMLastProjectDirectory, backups);
    EXPECT_FALSE(PLMBackupArchive::isInBackupFolder(controller().projectsFolder(), {backups}));
}

TEST_F(BackupOpening, AZipWithoutAProjectIsRefusedAndLeavesNothingBehind)
{
    const QString zip = pathFor(QStringLiteral("Holiday.zip"));
    QFile file(zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(JXZipManager::zipArchiveDataForFileData_entryName_modificationDate(
        "photos", QStringLiteral("list.txt"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 6))));
    file.close();
    const QString broken = pathFor(QStringLiteral("Broken.zip"));
    documenttest::writeBytes(broken, "not a zip file at all");
    const QStringList before = folderEntries();

    for (const QString& path : {zip, broken}) {
        SCOPED_TRACE(path.toStdString());
        alerts.clear();
        openFromPanel(path);
        EXPECT_TRUE(openPathsFrontToBack(*shell).isEmpty());
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first().title,
            QStringLiteral("The backup \"%1\" could not be opened.").arg(QFileInfo(path).fileName()));
        EXPECT_EQ(folderEntries(), before);
    }
}
