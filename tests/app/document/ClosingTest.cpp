// Closing: the close sequence saves once, writes the state kept in memory and removes the lock; a reload
// after a mobile sync keeps the lock; a project opened and closed unchanged keeps its package's date.

#include "DocumentTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/text/JXTextStorage.h"

using documenttest::readBytes;

class Closing : public OpenedProjectTest { };

TEST_F(Closing, TheSequenceRunsOnceSavesAndRemovesTheLock)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    QStringList posted;
    const auto record = [&posted](const platform::Notification& notification) { posted.append(notification.name); };
    const platform::ObserverToken cleanUp
        = platform::observe(PLMMainDocumentWillCleanUpBeforeCloseNotification, document->notificationObject(), record);
    // An edit committed when the last save is announced is saved by it.
    const platform::ObserverToken lastSave = platform::observe(
        PLMMainDocumentWillPerformLastSaveBeforeCloseNotification, document->notificationObject(),
        [&](const platform::Notification& notification) {
            record(notification);
            const auto text = document->mainTextStorageForBinderDocument(scene);
            text->replaceCharacters(platform::Range(0, 0), QStringLiteral("Committed. "));
            document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
        });
    ASSERT_TRUE(QFileInfo::exists(documenttest::lockPath(project->builder.path)));

    document->cleanUpProjectBeforeClose();
    document->cleanUpProjectBeforeClose();
    EXPECT_EQ(posted,
        (QStringList {PLMMainDocumentWillCleanUpBeforeCloseNotification,
            PLMMainDocumentWillPerformLastSaveBeforeCloseNotification}));
    EXPECT_TRUE(document->isClosing());
    EXPECT_TRUE(document->hasPerformedFinalSave());
    EXPECT_FALSE(document->lastSaveDebugStack().isEmpty());
    EXPECT_FALSE(document->hasChanges());
    EXPECT_FALSE(QFileInfo::exists(documenttest::lockPath(project->builder.path)));
    EXPECT_TRUE(PLMItemTextFiles::attributedStringFromData(
        readBytes(document->filePathForBinderDocument(scene)), QString(), QString(), false)
                    .string()
                    .startsWith(QStringLiteral("Committed. ")));
    EXPECT_EQ(PLMXMLGenerator::sharedInstance().searchIndexesAtPath(document->searchIndexStringsFilePath()),
        document->searchIndexStrings());
    EXPECT_TRUE(QFileInfo::exists(QDir(project->builder.path).filePath(QStringLiteral("Files/Data/docs.checksum"))));

    // Quitting was cancelled: the project can be changed and saved again, which writes a lock again.
    document->applicationTerminationWasCancelled();
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, true);
    EXPECT_TRUE(document->saveDocument(nullptr));
    EXPECT_TRUE(QFileInfo::exists(documenttest::lockPath(project->builder.path)));
}

TEST_F(Closing, AReloadAfterAMobileSyncKeepsTheLockAndAnUnchangedProjectKeepsItsDate)
{
    document->cleanUpProjectBeforeCloseForMobileSyncReload(true);
    EXPECT_TRUE(document->hasPerformedFinalSave());
    EXPECT_TRUE(QFileInfo::exists(documenttest::lockPath(project->builder.path)));

    // Opened and closed without a change: the package's date is the one it had before opening.
    const QString package = project->builder.path;
    const QDateTime before(QDate(2020, 2, 2), QTime(12, 0));
    auto other = std::make_shared<PLMMainDocument>();
    JXFileManagerAdditions::setModificationDate_forPath(before, package);
    ASSERT_TRUE(other->readFromURL(QUrl::fromLocalFile(package), PLMProjectDocumentType, nullptr));
    other->makeWindowControllers();
    bool mayClose = false;
    other->canCloseDocument([&mayClose](bool shouldClose) { mayClose = shouldClose; });
    EXPECT_TRUE(mayClose);
    EXPECT_EQ(JXFileManagerAdditions::modificationDateForPath(package), before);
}
