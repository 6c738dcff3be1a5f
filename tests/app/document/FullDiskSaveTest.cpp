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
