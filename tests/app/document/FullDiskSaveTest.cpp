// A save onto a full disk (the shim of support/fulldisk in a child process): the alert says the disk is full,
// the edits are rescued, and the package keeps the project as it was last saved, with no temporary left in it.
#include "DocumentTestSupport.h"

#include "framework/text/JXTextStorage.h"
#include "platform/foundation/AtomicWriteLeftovers.h"

#include "support/FullDisk.h"

#include <QDirIterator>
#include <QStandardPaths>

class FullDiskSave : public ProjectDocumentTest { };

TEST_F(FullDiskSave, TheAlertSaysTheDiskIsFullAndThePackageStaysAsSaved)
{
    if (testtools::isFullDiskRun()) {
        const QString package = testtools::fullDiskFolder();
        auto document = open(package);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        const PLMBinderDocumentPointer scene
            = document->binderDocumentForUniqueID(qEnvironmentVariable("PLM_FULL_DISK_SCENE"));
        ASSERT_TRUE(scene);
        const auto text = document->mainTextStorageForBinderDocument(scene);
        text->replaceCharacters(platform::Range(0, 0), QStringLiteral("Unsaved. "));
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
        EXPECT_FALSE(document->saveDocument(nullptr));
        QStringList shown;
        for (const auto& alert : std::as_const(alerts))
            shown << alert.title + u'\n' + alert.text;
        EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("because the disk is full")))
            << shown.join(u"\n\n"_qs).toStdString();
        return;
    }
    documenttest::SmallProject project(pathFor(QStringLiteral("Novel.plum")));
    const QString scenePath = project.builder.itemFolder(project.scene) + QStringLiteral("/content.rtf");
    const QByteArray saved = documenttest::readBytes(scenePath);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(testtools::fullDiskRunPasses(u"FullDiskSave.TheAlertSaysTheDiskIsFullAndThePackageStaysAsSaved"_qs,
        project.builder.path, 0, {{u"PLM_FULL_DISK_SCENE"_qs, project.scene->uniqueID()}}));
    EXPECT_EQ(documenttest::readBytes(scenePath), saved);
    QStringList temporaries;
    QDirIterator files(project.builder.path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (platform::isAtomicWriteTemporaryName(QFileInfo(path).fileName()))
            temporaries << path;
    }
    EXPECT_TRUE(temporaries.isEmpty()) << temporaries.join(u", "_qs).toStdString();
}

// Save As onto an existing project (the save panel's Replace): the copy is made beside it and takes its place
// only once whole and saved into. On a full disk the project that stood there stays byte for byte and the
// error names the full disk; with room the copy replaces it whole.
TEST_F(FullDiskSave, SaveAsOverAnExistingProjectReplacesItOnlyOnceTheCopyIsWhole)
{
    if (testtools::isFullDiskRun()) {
        auto document = open(qEnvironmentVariable("PLM_SAVE_AS_SOURCE"));
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        const PLMBinderDocumentPointer scene
            = document->binderDocumentForUniqueID(qEnvironmentVariable("PLM_FULL_DISK_SCENE"));
        ASSERT_TRUE(scene);
        document->mainTextStorageForBinderDocument(scene)->replaceCharacters(
            platform::Range(0, 0), QStringLiteral("Saved as. "));
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
        const QString target = QDir(testtools::fullDiskFolder()).filePath(QStringLiteral("Old.plum"));
        if (qEnvironmentVariableIntValue("PLM_SAVE_AS_ROOM_FOR_THE_COPY")) {
            // Room for the copy of the package as Save As finds it (its state saved first), not for what is then
            // saved into the copy. Nothing below the full folder was written yet: the room is still to be told.
            document->saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(false, false, false);
            qint64 packageBytes = 0;
            QDirIterator files(document->projectPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext())
                packageBytes += QFileInfo(files.next()).size();
            qputenv("PLM_FULL_DISK_FREE", QByteArray::number(packageBytes + 256));
        }
        platform::Error error;
        const bool saved = document->saveToURL(
            QUrl::fromLocalFile(target), PLMProjectDocumentType, platform::SaveOperation::SaveAs, &error);
        const QString said = error.localizedDescription() + u'\n' + error.localizedRecoverySuggestion();
        if (qEnvironmentVariableIntValue("PLM_SAVE_AS_HAS_ROOM")) {
            EXPECT_TRUE(saved) << said.toStdString();
        } else {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(said.contains(QStringLiteral("because the disk is full"))) << said.toStdString();
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(testtools::fullDiskFolder()))) << said.toStdString();
            EXPECT_FALSE(said.contains(QStringLiteral("correct permissions"))) << said.toStdString();
            // The project stays open with its changes.
            EXPECT_TRUE(document->hasChanges());
        }
        document->close();
        return;
    }
    struct Case {
        const char* name;
        qint64 freeBytes;
        bool hasRoom;
        bool roomForTheCopyOnly; // the room told by the child once it knows the copy's size
    };
    const Case cases[] = {
        {"no room at all", 0, false, false},
        {"room for a few files of the copy", 3000, false, false},
        {"room for the copy but not what is saved into it", 0, false, true},
        {"room", 50LL * 1024 * 1024, true, false},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++run;
        documenttest::SmallProject source(pathFor(QStringLiteral("Source%1/Novel.plum").arg(run)));
        const QString out = pathFor(QStringLiteral("out%1").arg(run));
        documenttest::SmallProject old(out + QStringLiteral("/Old.plum"));
        documenttest::writeBytes(out + QStringLiteral("/Old.plum/Files/mine.txt"), "a file of the writer's\n");
        const QMap<QString, QByteArray> oldTree = documenttest::folderTree(old.builder.path);

        EXPECT_TRUE(testtools::fullDiskRunPasses(
            u"FullDiskSave.SaveAsOverAnExistingProjectReplacesItOnlyOnceTheCopyIsWhole"_qs, out, c.freeBytes,
            {{u"PLM_SAVE_AS_SOURCE"_qs, source.builder.path}, {u"PLM_FULL_DISK_SCENE"_qs, source.scene->uniqueID()},
                {u"PLM_SAVE_AS_HAS_ROOM"_qs, c.hasRoom ? u"1"_qs : u"0"_qs},
                {u"PLM_SAVE_AS_ROOM_FOR_THE_COPY"_qs, c.roomForTheCopyOnly ? u"1"_qs : u"0"_qs}}));
        // Nothing beside it: no half copy, no old package set aside.
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList {QStringLiteral("Old.plum")});
        if (!c.hasRoom) {
            EXPECT_EQ(documenttest::folderTree(old.builder.path), oldTree);
            continue;
        }
        // Replaced whole: the copy's own index, none of the old project's files, the edit saved into it.
        const QMap<QString, QByteArray> replaced = documenttest::folderTree(old.builder.path);
        EXPECT_FALSE(replaced.contains(QStringLiteral("Files/mine.txt")));
        EXPECT_TRUE(replaced.contains(QStringLiteral("Old.plumx")));
        EXPECT_FALSE(replaced.contains(QStringLiteral("Novel.plumx")));
        const QString copiedScene = QStringLiteral("Files/Data/%1/content.rtf").arg(source.scene->uniqueID());
        ASSERT_TRUE(replaced.contains(copiedScene));
        EXPECT_TRUE(replaced.value(copiedScene).contains("Saved as."));
        for (auto it = replaced.cbegin(); it != replaced.cend(); ++it)
            EXPECT_FALSE(it.key().contains(old.scene->uniqueID())) << it.key().toStdString();
    }
}
