// The changed state: the delayed change notifications, the modification-state bookkeeping, changes after
// the final save, and the automatic save.

#include "DocumentTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMMainTextEditObservations.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

#include <QElapsedTimer>
#include <QTest>

using documenttest::readBytes;

namespace {

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QTest::qWait(5);
    return condition();
}

} // namespace

class ChangeTracking : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        project = std::make_unique<documenttest::SmallProject>(pathFor(QStringLiteral("Book.plum")));
        originalDate = QDateTime::currentDateTime().addDays(-5);
        JXFileManagerAdditions::setModificationDate_forPath(originalDate, project->builder.path);
        document = open(project->builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        scene = document->binderDocumentForUniqueID(project->scene->uniqueID());
        observation = platform::observe(PLMContentsOfBinderDocumentDidChangeNotification,
            document->notificationObject(), [this](const platform::Notification& notification) {
                posted.append({QDateTime::currentMSecsSinceEpoch(), notification.userInfo});
            });
    }

    struct Posted {
        qint64 time;
        QVariantMap userInfo;
    };

    std::unique_ptr<documenttest::SmallProject> project;
    QDateTime originalDate;
    std::shared_ptr<PLMMainDocument> document;
    PLMBinderDocumentPointer scene;
    QList<Posted> posted;
    platform::ObserverToken observation;
};

TEST_F(ChangeTracking, TenQuickEditsGiveOneNotificationAfterTheLast)
{
    // The first change of an item that is not yet unsaved is told at once.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMSynopsisChange, false);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_TRUE(document->binderDocumentIsUnsaved(scene));
    posted.clear();

    qint64 lastEdit = 0;
    for (int i = 0; i < 10; ++i) {
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMSynopsisChange, false);
        lastEdit = QDateTime::currentMSecsSinceEpoch();
        EXPECT_TRUE(posted.isEmpty());
        QTest::qWait(20);
    }
    // Nothing is posted from inside the edits: only the event loop posts it, once its time has come.
    ASSERT_TRUE(waitFor([this] { return !posted.isEmpty(); }));
    EXPECT_GE(posted.first().time - lastEdit, 195);
    QTest::qWait(400);
    ASSERT_EQ(posted.size(), 1);
    const QVariantMap& info = posted.first().userInfo;
    EXPECT_EQ(info.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>(), scene);
    EXPECT_TRUE(info.value(PLMSynopsisChangedKey).toBool());
    EXPECT_FALSE(info.value(PLMMainTextChangedKey).toBool());

    // Changes still waiting are posted at once when the project closes.
    posted.clear();
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMSynopsisChange, false);
    document->postAllDelayedOutstandingSynopsisChanges();
    EXPECT_EQ(posted.size(), 2);
    QTest::qWait(300);
    EXPECT_EQ(posted.size(), 2);
}

TEST_F(ChangeTracking, TheChangedStateAndItsBookkeeping)
{
    EXPECT_FALSE(document->hasChanges());
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_TRUE(PLMProjectData::of(*document).originalModificationDate().isValid());
    const QDateTime modifiedDate = document->modifiedDate();
    const QString modifiedUUID = document->modifiedUUID();

    // A change that does not count as a change of the contents: saved, but the dates stay.
    document->setHasChanges_updateModificationState(true, false);
    EXPECT_TRUE(document->hasChanges());
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(document->changeTracker().nextSaveIgnoresModificationStateUpdate());
    EXPECT_FALSE(document->changeTracker().projectWasChanged());
    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_FALSE(document->hasChanges());
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(document->modifiedDate(), modifiedDate);
    EXPECT_EQ(document->modifiedUUID(), modifiedUUID);
    EXPECT_EQ(JXFileManagerAdditions::modificationDateForPath(project->builder.path).toSecsSinceEpoch(),
        originalDate.toSecsSinceEpoch());

    // A change of an item's synopsis: unsaved at once, the project changed for real.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMSynopsisChange, false);
    EXPECT_TRUE(document->binderDocumentIsUnsaved(scene));
    EXPECT_TRUE(document->hasChanges());
    EXPECT_TRUE(document->changeTracker().projectWasChanged());
    EXPECT_TRUE(document->needsBackupOnClose());
    EXPECT_FALSE(PLMProjectData::of(*document).originalModificationDate().isValid());
    EXPECT_FALSE(document->changeTracker().binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().contains(
        scene->uniqueID()));
    // Only the first notification after a save records an item: a later one about its main text does not.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, true);
    EXPECT_EQ(posted.size(), 2);
    EXPECT_FALSE(document->changeTracker().binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().contains(
        scene->uniqueID()));
    // A change of neither text nor synopsis of an unsaved item posts nothing, now or later.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, 0, false);
    QTest::qWait(300);
    EXPECT_EQ(posted.size(), 2);

    // An item not yet unsaved is told at once, also for a change of neither.
    const PLMBinderDocumentPointer notes = document->binderDocumentForUniqueID(project->notes->uniqueID());
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(notes, 0, false);
    EXPECT_EQ(posted.size(), 3);
    EXPECT_TRUE(document->binderDocumentIsUnsaved(notes));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        document->binderDocumentForUniqueID(project->untitled->uniqueID()), PLMMainTextChange, false);
    EXPECT_TRUE(document->changeTracker().binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().contains(
        project->untitled->uniqueID()));

    document->setHasChanges(false);
    EXPECT_FALSE(document->hasChanges());
    EXPECT_FALSE(document->isDocumentEdited());
    for (const PLMBinderDocumentPointer& item : document->allBinderDocuments())
        EXPECT_FALSE(document->binderDocumentIsUnsaved(item));
}

TEST_F(ChangeTracking, AnEditedItemIsUnsavedBeforeAnyViewHearsOfItAndTheNextSaveWritesIt)
{
    // A view that began listening before the project opened hears of the edit with the item already unsaved.
    const documenttest::SmallProject second(pathFor(QStringLiteral("Second.plum")));
    QList<bool> unsavedWhenTold;
    std::shared_ptr<PLMMainDocument> other;
    const platform::ObserverToken early = platform::observe(
        PLMContentsOfBinderDocumentDidChangeNotification, nullptr, [&](const platform::Notification& notification) {
            const auto item = notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
            if (other && notification.object == other->notificationObject())
                unsavedWhenTold.append(other->binderDocumentIsUnsaved(item));
        });
    other = open(second.builder.path);
    ASSERT_TRUE(other);
    other->makeWindowControllers();
    const PLMBinderDocumentPointer item = other->binderDocumentForUniqueID(second.scene->uniqueID());
    const auto text = other->mainTextStorageForBinderDocument(item);
    text->replaceCharacters(platform::Range(0, text->length()), QStringLiteral("A new first line."));
    other->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMMainTextChange, false);
    ASSERT_FALSE(unsavedWhenTold.isEmpty());
    EXPECT_TRUE(unsavedWhenTold.first());
    EXPECT_TRUE(other->hasChanges());
    EXPECT_TRUE(
        other->changeTracker().binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().contains(item->uniqueID()));

    // The other project hears nothing of it.
    EXPECT_FALSE(document->binderDocumentIsUnsaved(scene));
    EXPECT_TRUE(posted.isEmpty());

    ASSERT_TRUE(other->saveDocument(nullptr));
    EXPECT_FALSE(other->binderDocumentIsUnsaved(item));
    EXPECT_EQ(PLMItemTextFiles::attributedStringFromData(
                  readBytes(other->filePathForBinderDocument(item)), QString(), QString(), false)
                  .string(),
        QStringLiteral("A new first line."));
    other->close();
}

TEST_F(ChangeTracking, ChangesAfterTheFinalSaveAreLoggedAndSaved)
{
    // Nothing unsaved: only logged.
    document->changeTracker().setHasPerformedFinalSave(true);
    document->setHasChanges(true);
    EXPECT_FALSE(document->hasChanges());
    EXPECT_TRUE(openedURLs.isEmpty());

    // An edit that arrives after the final save: reported once, and saved rather than lost.
    const auto text = document->mainTextStorageForBinderDocument(scene);
    text->replaceCharacters(platform::Range(0, text->length()), QStringLiteral("Late words."));
    EXPECT_NO_THROW(
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false));
    EXPECT_FALSE(document->hasChanges());
    EXPECT_FALSE(document->binderDocumentIsUnsaved(scene));
    const QString textPath = document->filePathForBinderDocument(scene);
    EXPECT_EQ(PLMItemTextFiles::attributedStringFromData(readBytes(textPath), QString(), QString(), false).string(),
        QStringLiteral("Late words."));
    ASSERT_EQ(openedURLs.size(), 1);
    EXPECT_EQ(openedURLs.first().toLocalFile(), PLMProjectChangeTracker::afterFinalSaveReportPath());
    const QString report = QString::fromUtf8(readBytes(PLMProjectChangeTracker::afterFinalSaveReportPath()));
    EXPECT_TRUE(report.startsWith(QStringLiteral("*** PLUMENER ERROR ***\n\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("Path: ") + project->builder.path));

    text->replaceCharacters(platform::Range(0, text->length()), QStringLiteral("Later still."));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    EXPECT_EQ(openedURLs.size(), 1);
    EXPECT_EQ(PLMItemTextFiles::attributedStringFromData(readBytes(textPath), QString(), QString(), false).string(),
        QStringLiteral("Later still."));
    // The report stays for the user to read; the test's goes.
    QFile::remove(PLMProjectChangeTracker::afterFinalSaveReportPath());
}

TEST_F(ChangeTracking, AnUntitledItemsShownTitleIsRefreshedAfterItsTextChanged)
{
    const PLMBinderDocumentPointer untitled = document->binderDocumentForUniqueID(project->untitled->uniqueID());
    QList<PLMBinderDocumentPointer> retitled;
    const platform::ObserverToken titles = platform::observe(PLMBinderDocumentTitleDidChangeNotification,
        document->notificationObject(), [&](const platform::Notification& notification) {
            retitled.append(notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>());
        });
    EXPECT_EQ(document->titleOrPlaceholderTitleForBinderDocument(untitled), QStringLiteral("Morning came."));
    const auto text = document->mainTextStorageForBinderDocument(untitled);
    text->replaceCharacters(platform::Range(0, text->length()), QStringLiteral("Evening fell."));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(untitled, PLMMainTextChange, false);
    EXPECT_TRUE(retitled.isEmpty());
    ASSERT_TRUE(waitFor([&] { return !retitled.isEmpty(); }));
    EXPECT_EQ(retitled, QList<PLMBinderDocumentPointer> {untitled});
    EXPECT_EQ(document->titleOrPlaceholderTitleForBinderDocument(untitled), QStringLiteral("Evening fell."));
}

TEST(ProjectAutosave, RunsAPeriodAfterTheLastChangeOnceAWindowExists)
{
    QTemporaryDir folder;
    documenttest::SmallProject project(folder.filePath(QStringLiteral("Book.plum")));
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(PLMAutoSavePeriod, 0.1);
    PLMProjectPort::setWindowControllerMaker(
        [](PLMProjectPort&) { return std::make_shared<platform::WindowController>(); });
    auto document = std::make_shared<PLMMainDocument>();
    EXPECT_EQ(document->autosavePeriod(), 0.1);
    ASSERT_TRUE(document->readFromURL(QUrl::fromLocalFile(project.builder.path), PLMProjectDocumentType, nullptr));
    document->makeWindowControllers();
    ASSERT_TRUE(document->mainWindowController());

    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project.scene->uniqueID());
    const auto synopsis = document->synopsisTextStorageForBinderDocument(scene);
    synopsis->replaceCharacters(platform::Range(0, synopsis->length()), QStringLiteral("Saved by itself."));
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMSynopsisChange, false);
    EXPECT_TRUE(document->changeTracker().hasPendingAutosave());
    EXPECT_TRUE(waitFor([&] { return !document->hasChanges(); }));
    EXPECT_EQ(readBytes(document->synopsisFilePathForBinderDocument(scene)), QByteArray("Saved by itself."));

    PLMProjectPort::setWindowControllerMaker(nullptr);
    defaults.removeObject(PLMAutoSavePeriod);
    // Unset, the period is two seconds.
    EXPECT_EQ(PLMMainDocument().autosavePeriod(), 2);
    document->close();
}

// No view takes part: the project hears every edit of an open main text from the text itself.
TEST_F(ChangeTracking, AnEditStraightIntoAnItemsTextMarksThatItemAndNoOther)
{
    using platform::Range;
    const PLMBinderDocumentPointer untitled = document->binderDocumentForUniqueID(project->untitled->uniqueID());
    const PLMBinderDocumentPointer notes = document->binderDocumentForUniqueID(project->notes->uniqueID());
    PLMBinderDocumentList named;
    const platform::ObserverToken edits = platform::observe(PLMMainTextOfBinderDocumentWasEditedNotification,
        document->notificationObject(), [&named](const platform::Notification& notification) {
            named.append(notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>());
        });

    // Opening texts, one by one or several at once, is no edit; nor is an edit of an item's notes.
    const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(scene);
    PLMItemTextStoragesPort::of(*document).loadTextStoragesOfBinderDocuments({untitled, notes});
    document->notesTextStorageForBinderDocument(untitled)->replaceCharacters(Range(0, 0), QStringLiteral("A note."));
    EXPECT_FALSE(document->hasChanges());
    EXPECT_TRUE(named.isEmpty());

    text->replaceCharacters(Range(0, 2), QStringLiteral("Once it"));
    EXPECT_EQ(document->changeTracker().unsavedBinderDocumentUUIDs(), QSet<QString> {scene->uniqueID()});
    EXPECT_TRUE(document->changeTracker().binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().contains(
        scene->uniqueID()));
    EXPECT_EQ(named, PLMBinderDocumentList {scene});
    ASSERT_EQ(posted.size(), 1);
    EXPECT_TRUE(posted.first().userInfo.value(PLMMainTextChangedKey).toBool());
    // Whoever made the edit may still mark the item for it: that is the same change, told once, not again late.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    QTest::qWait(300);
    EXPECT_EQ(posted.size(), 1);

    // A change of attributes alone is an edit too; a batch of changes is one edit.
    const std::shared_ptr<JXTextStorage> other = document->mainTextStorageForBinderDocument(untitled);
    other->beginEditing();
    other->addAttribute(platform::UnderlineStyleAttributeName, 1, Range(0, 7));
    other->addAttribute(platform::UnderlineStyleAttributeName, 1, Range(8, 4));
    other->endEditing();
    EXPECT_EQ(document->changeTracker().unsavedBinderDocumentUUIDs(),
        (QSet<QString> {scene->uniqueID(), untitled->uniqueID()}));
    EXPECT_EQ(named, (PLMBinderDocumentList {scene, untitled}));

    // The save writes what the edit made, though nobody marked the item by hand.
    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_EQ(PLMItemTextFiles::attributedStringFromData(
                  readBytes(document->filePathForBinderDocument(scene)), QString(), QString(), false)
                  .string(),
        QStringLiteral("Once it was a dark and stormy night."));

    // A closed text held on elsewhere is no longer the project's; the text opened in its place is.
    ASSERT_TRUE(document->closeTextStoragesWithUniqueIDs({scene->uniqueID()}));
    text->replaceCharacters(Range(0, 0), QStringLiteral("Lost. "));
    EXPECT_FALSE(document->hasChanges());
    document->mainTextStorageForBinderDocument(scene)->replaceCharacters(Range(0, 0), QStringLiteral("Kept. "));
    EXPECT_EQ(document->changeTracker().unsavedBinderDocumentUUIDs(), QSet<QString> {scene->uniqueID()});
    EXPECT_EQ(named, (PLMBinderDocumentList {scene, untitled, scene}));
}
