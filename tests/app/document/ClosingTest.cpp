// Closing: the close sequence saves once, writes the state kept in memory and removes the lock; a reload
// after a mobile sync keeps the lock; a project opened and closed unchanged keeps its package's date.

#include "DocumentTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/projectfiles/PLMWritingHistory.h"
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
    EXPECT_TRUE(document->changeTracker().hasPerformedFinalSave());
    EXPECT_FALSE(document->changeTracker().lastSaveDebugStack().isEmpty());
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
    EXPECT_TRUE(document->changeTracker().hasPerformedFinalSave());
    EXPECT_TRUE(QFileInfo::exists(documenttest::lockPath(project->builder.path)));
    document->close();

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

namespace {

class RecordingRecents : public PLMProjectSettingsFiles {
public:
    void saveRecentsFileIfNeededToProjectURL(PLMProjectPort& document, const QUrl& url) override
    {
        saves << url;
        lockPresent = QFileInfo::exists(documenttest::lockPath(document.projectPath()));
    }
    QList<QUrl> saves;
    bool lockPresent = false;
};

} // namespace

TEST_F(Closing, TheSequenceUpdatesTheWritingHistoryBeforeItsLastSaveAndWritesTheRecentItems)
{
    auto recents = std::make_shared<RecordingRecents>();
    PLMMainDocumentNeighbours neighbours = PLMMainDocumentNeighbours::shared();
    neighbours.settingsFiles = recents;
    PLMProjectData::of(*document).setNeighbours(neighbours);
    const PLMBinderDocumentPointer scene = item(project->scene);
    document->mainTextStorageForBinderDocument(scene)->replaceCharacters(
        platform::Range(0, 0), QStringLiteral("New. "));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);

    document->cleanUpProjectBeforeClose();
    // Today's entry, folded at once, is in the history file the last save wrote.
    const std::optional<QVariantList> written = PLMWritingHistory::writingHistoryFromData(
        readBytes(PLMWritingHistory::writingHistoryPath(project->builder.path)));
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 1);
    EXPECT_EQ(written->first().toMap().value(PLMWritingHistoryDraftWordCountKey).toLongLong(), 1);
    EXPECT_EQ(document->saver().nextWritingHistorySaveType(), 0u);
    // The recent items are written with the UI state, before the lock goes.
    EXPECT_EQ(recents->saves, QList<QUrl> {document->fileURL()});
    EXPECT_TRUE(recents->lockPresent);
}
