/*
 * Runs the sync on a real project on disk and checks alerts, the written index, the data files and
 * the open document. SetUp writes and opens the project before it lays out the mobile folder, so
 * this first opening finds nothing to take in; each test then sets off the sync in its own way, by
 * the menu command, the check for changes, a direct call or a second opening. The engine replaces
 * the shared sync for the length of a test, and TearDown puts the former one back.
 */
#include "MobileFolderBuilder.h"

#include "app/binder/PLMCollection.h"
#include "app/document/DocumentTestSupport.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// A project edited on the mobile edition: "Edited" gained words there, "Fresh" is new, "Dropped" went to the
// mobile trash and "Divergent" was rewritten on both sides, later on the mobile edition.
class MobileSyncRunTest : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        // Has to be read before the next line replaces it; TearDown restores the shared sync from
        // here.
        previous = PLMMainDocumentNeighbours::shared().sync;
        PLMProjectSync::setShared(engine);
        // Records the updated UUIDs in place of a real reload. An empty list of reloads therefore
        // tells that a run never took the write-and-reload way.
        PLMMobileSyncingController::setReloadHandler(
            [this](PLMProjectPort&, const QStringList& updated, const QStringList&) { reloads.append(updated); });
        platform::UserDefaults::standard().setBool(QStringLiteral("PLMBackUpBeforeMobileSync"), false);
        project.emplace(pathFor(QStringLiteral("Novel.plum")));
        edited = project->add(project->draft, PLMBinderDocument::TextType, QStringLiteral("Edited"), "Old words");
        dropped = project->add(project->draft, PLMBinderDocument::TextType, QStringLiteral("Dropped"), "Doomed");
        divergent
            = project->add(project->draft, PLMBinderDocument::TextType, QStringLiteral("Divergent"), "A woman stood.");
        // The desktop items are an hour old, so the mobile files written below and the new date of
        // Divergent are clearly later.
        const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
        for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(
                 {project->draft, project->research, project->trash}))
            item->setModifiedDate(earlier);
        project->write();
        document = open(project->path);
        // A failure here ends SetUp, and the test body is then not run with a null document.
        ASSERT_TRUE(document);
        document->makeWindowControllers();

        mobile.emplace(project->path);
        PLMBinderDocumentList binder
            = MobileFolderBuilder::copyOfBinder({project->draft, project->research, project->trash});
        // Finds the mobile copy of a project item by its UUID. The changes below must go to the
        // copy: the project's own items stand for the desktop side and have to stay as they were.
        const auto find = [&binder](const PLMBinderDocumentPointer& item) {
            for (const PLMBinderDocumentPointer& candidate :
                PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder))
                if (candidate->uniqueID() == item->uniqueID())
                    return candidate;
            return PLMBinderDocumentPointer();
        };
        // Kept in a variable so that the item lives on between its removal from the draft and its
        // return in the trash.
        const PLMBinderDocumentPointer mobileDropped = find(dropped);
        binder.first()->removeChild(mobileDropped);
        binder.at(2)->addChild(mobileDropped);
        fresh = MobileFolderBuilder::text(QStringLiteral("Fresh"));
        binder.first()->addChild(fresh);
        // Only Divergent needs a later item date, as its two texts have nothing in common and the
        // date must choose. The new text of Edited holds "Old words" whole, so it raises no
        // conflict.
        find(divergent)->setModifiedDate(QDateTime::currentDateTime());
        mobile->writeData(
            edited->uniqueID() + QStringLiteral("/content.rtf"), MobileFolderBuilder::rtf("Old words and new words"));
        mobile->writeData(fresh->uniqueID() + QStringLiteral("/content.rtf"), MobileFolderBuilder::rtf("Fresh words"));
        mobile->writeData(
            divergent->uniqueID() + QStringLiteral("/content.rtf"), MobileFolderBuilder::rtf("A man sat."));
        QVariantMap info = MobileFolderBuilder::info(binder);
        info.insert(PLMMobileLabelTitleKey, QStringLiteral("Mood"));
        info.insert(PLMMobileAutoCompleteListKey,
            QVariantList {
                QVariantMap {{QStringLiteral("word"), QStringLiteral("Mordant")}, {QStringLiteral("scope"), -1}}});
        // These settings are read back in the test that opens the project again. The draft-only
        // flag arrives there the other way round, as sessionTargetsIncludeAll being false.
        info.insert(PLMMobileSessionTargetKey, 750);
        info.insert(PLMMobileSessionTargetCountsDraftOnlyKey, true);
        info.insert(PLMMobileSessionTargetAllowsNegativesKey, true);
        info.insert(PLMMobilePrevSessionWordCountKey, 321);
        info.insert(PLMMobilePrevSessionCharCountKey, 1654);
        info.insert(PLMMobileSessionResetDateKey, sessionResetDate);
        mobile->writeIndex(info);
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it must go before the fixture does.
        PLMMobileSyncingController::setReloadHandler({});
        PLMProjectSync::setShared(previous);
        PLMProjectPort::setWindowControllerMaker(nullptr);
        // The two collection keys are not set in SetUp. They are removed as well, so that a value
        // stored during a run cannot reach the next test.
        for (const char* key :
            {"PLMBackUpBeforeMobileSync", "PLMAutoShowSyncCollection", "PLMSuppressSyncCollectionOption"})
            platform::UserDefaults::standard().removeObject(QString::fromLatin1(key));
        ProjectDocumentTest::TearDown();
    }

    // Reads the file in the package on disk, not the open document, and so sees only what the sync
    // has written. It works for Fresh too, though that item was never added through the project
    // builder.
    QByteArray desktopText(const PLMBinderDocumentPointer& item) const
    {
        return MobileFolderBuilder::read(QDir(project->itemFolder(item)).filePath(QStringLiteral("content.rtf")));
    }

    std::optional<documenttest::ProjectBuilder> project;
    std::optional<MobileFolderBuilder> mobile;
    std::shared_ptr<PLMMainDocument> document;
    std::shared_ptr<PLMMobileSyncingController> engine = std::make_shared<PLMMobileSyncingController>();
    std::shared_ptr<PLMProjectSync> previous;
    PLMBinderDocumentPointer edited, dropped, divergent, fresh;
    const QDateTime sessionResetDate = QDateTime(QDate(2026, 3, 14), QTime(6, 0), Qt::UTC);
    QList<QStringList> reloads;
};

TEST_F(MobileSyncRunTest, MenuCommandWritesTheMergedProjectAndReloadsIt)
{
    document->runCommand(platform::CommandId {u"syncWithMobileDevices"}, nullptr);

    // Gathers the alerts for the failure message below, since a run that stops early mostly shows
    // its reason there.
    QStringList shown;
    for (const ShownAlert& alert : alerts)
        shown.append(alert.title + QStringLiteral(": ") + alert.text);
    ASSERT_EQ(reloads.size(), 1) << "the write-and-reload road; alerts: " << shown.join(u'\n').toStdString();
    EXPECT_FALSE(engine->isSyncingWithMobile(*document));
    EXPECT_FALSE(QFileInfo::exists(mobile->mobileFolder()));
    const QString index = QDir(project->path).filePath(QStringLiteral("Novel.plumx"));
    // The schema is found through the environment variable PLM_TEST_DATA_DIR; when it is not set,
    // the path begins at "/projectfiles" and the check cannot find it.
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(MobileFolderBuilder::read(index),
        QString::fromLocal8Bit(qgetenv("PLM_TEST_DATA_DIR")) + QStringLiteral("/projectfiles/ProjectIndex.rng")));
    const QByteArray written = MobileFolderBuilder::read(index);
    EXPECT_TRUE(written.contains("Fresh"));
    EXPECT_TRUE(written.contains("Divergent (Conflicted Copy)"));
    EXPECT_TRUE(desktopText(edited).contains("Old words and new words"));
    EXPECT_TRUE(desktopText(fresh).contains("Fresh words"));
    EXPECT_TRUE(desktopText(divergent).contains("A man sat.")) << "the newer mobile version is the item's";
    EXPECT_TRUE(desktopText(dropped).contains("Doomed")) << "in the trash, not deleted";
    EXPECT_TRUE(reloads.first().contains(fresh->uniqueID()));
    EXPECT_TRUE(document->UIStateForKey(QStringLiteral("mainDocumentEditor.shouldLoadMobileRecent")).toBool())
        << "the reopened project's main editor opens the most recent item";
    // The engine makes up the conflict item's UUID, so its folder is not known here and all data
    // folders are searched. Exactly one may hold the desktop text, as Divergent itself now has "A
    // man sat.".
    QStringList conflictTexts;
    for (const QString& folder :
        QDir(QDir(project->path).filePath(QStringLiteral("Files/Data"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        conflictTexts.append(QString::fromUtf8(MobileFolderBuilder::read(
            QDir(project->path).filePath(QStringLiteral("Files/Data/") + folder + QStringLiteral("/content.rtf")))));
    EXPECT_TRUE(conflictTexts.filter(QStringLiteral("A woman stood.")).size() == 1) << "the desktop version is kept";
}

TEST_F(MobileSyncRunTest, DeclinedQuestionWaitsForANewMobileIndex)
{
    // The second button declines the update.
    alertAnswers = {platform::AlertSecondButtonReturn};
    engine->checkForMobileChangesAndSyncIfNecessaryForMainDocument(*document);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Update project with changes from mobile version?"));
    EXPECT_TRUE(alerts.first().text.contains(QStringLiteral("\"Pocket\"")));
    engine->checkForMobileChangesAndSyncIfNecessaryForMainDocument(*document);
    EXPECT_EQ(alerts.size(), 1) << "not asked again for the same index";
    // Five seconds ahead of now puts the index clearly after the one already declined, even where
    // file times are coarse.
    JXFileManagerAdditions::setModificationDate_forPath(QDateTime::currentDateTime().addSecs(5), mobile->indexPath());
    alertAnswers = {platform::AlertSecondButtonReturn};
    engine->checkForMobileChangesAndSyncIfNecessaryForMainDocument(*document);
    EXPECT_EQ(alerts.size(), 2) << "a newer index is offered again";
    EXPECT_TRUE(reloads.isEmpty());
    // Declining leaves the mobile folder in place, so its changes can still be taken in later.
    EXPECT_TRUE(QFileInfo::exists(mobile->indexPath()));
}

TEST_F(MobileSyncRunTest, UnreadableMobileIndexLeavesTheProjectAsItWas)
{
    // Only the index is spoiled; the mobile data files stay whole, and the last check makes sure
    // the failed run has not removed them.
    MobileFolderBuilder::write(mobile->indexPath(), "<not an index");
    // The command is offered although the index cannot be read: the fault shows only once a run
    // starts.
    EXPECT_TRUE(document->answersCommand(platform::CommandId {u"syncWithMobileDevices"}));
    EXPECT_FALSE(engine->syncMainDocumentWithMobileFiles_isOpeningProject(*document, false));
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last().title, QStringLiteral("Could not read mobile data."));
    EXPECT_FALSE(engine->isSyncingWithMobile(*document)) << "the run's flag is cleared on every way out";
    EXPECT_TRUE(desktopText(edited).contains("Old words"));
    EXPECT_TRUE(QFileInfo::exists(mobile->dataFolder() + u'/' + edited->uniqueID() + QStringLiteral("/content.rtf")));
}

} // namespace

namespace {

TEST_F(MobileSyncRunTest, OpeningAProjectTakesInTheMobileWork)
{
    // The document from SetUp was opened before the mobile folder existed. It is let go so that
    // the project can be opened again with that folder present.
    document.reset();
    const std::shared_ptr<PLMMainDocument> opened = open(project->path);
    ASSERT_TRUE(opened);
    opened->makeWindowControllers();

    EXPECT_TRUE(reloads.isEmpty()) << "the opening project takes the merge in place";
    EXPECT_TRUE(opened->binderDocumentForUniqueID(fresh->uniqueID()));
    // The document counts as changed even though the merged index is already on disk, as the check
    // of the written file below shows.
    EXPECT_TRUE(opened->hasChanges());
    EXPECT_EQ(opened->labelTitle(), QStringLiteral("Mood")) << "the project settings the mobile edition changed";
    ASSERT_EQ(PLMProjectModelsPort::of(*opened).projectContents().autoCompleteList.size(), 1);
    EXPECT_EQ(PLMProjectModelsPort::of(*opened)
                  .projectContents()
                  .autoCompleteList.first()
                  .toMap()
                  .value(QStringLiteral("word"))
                  .toString(),
        QStringLiteral("Mordant"));
    const PLMProjectTargetSettings& targets = PLMProjectTargetValuesPort::of(*opened).projectTargetSettings();
    EXPECT_EQ(opened->sessionTarget(), 750);
    EXPECT_FALSE(targets.sessionTargetsIncludeAll) << "the mobile edition counted the draft only";
    EXPECT_TRUE(targets.allowsNegativesInSessionTargets);
    EXPECT_EQ(opened->sessionWordCount(), 321);
    EXPECT_EQ(opened->sessionCharacterCount(), 1654);
    EXPECT_EQ(targets.nextSessionCountResetDate.toUTC(), sessionResetDate);
    // The request is followed through two states: still set while there is no main editor, and
    // cleared once the window has been made and the editor has restored itself.
    const QString loadRecentKey = QStringLiteral("mainDocumentEditor.shouldLoadMobileRecent");
    EXPECT_TRUE(opened->UIStateForKey(loadRecentKey).toBool()) << "kept for the main editor, not made yet";
    EXPECT_FALSE(QFileInfo::exists(mobile->mobileFolder()));
    EXPECT_TRUE(desktopText(edited).contains("Old words and new words"));
    const QByteArray written = MobileFolderBuilder::read(QDir(project->path).filePath(QStringLiteral("Novel.plumx")));
    EXPECT_TRUE(written.contains("Fresh")) << "the index holds the merge before the mobile folder goes";
    // The updated items go to "Synced Documents", after the one question whether to show it each time.
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.first().title, QStringLiteral("Some documents have been updated."));
    // The window comes up once the opening is over, and the collection with it.
    auto* window = dynamic_cast<PLMMainWindowController*>(opened->mainWindowController().get());
    ASSERT_TRUE(window);
    // Asking for the window brings it up, but part of the work waits in the event queue. Without
    // processEvents the checks on the collections and on the cleared request would come too early.
    window->window();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->collectionsController());
    EXPECT_FALSE(opened->UIStateForKey(loadRecentKey).toBool()) << "the main editor took the request as it restored";
    // Stays empty when no collection of that title exists or when it has no list of UUIDs, so the
    // check below then fails with an empty list in its message.
    QStringList synced;
    for (const auto& collection : window->collectionsController()->collections())
        if (collection->title() == QStringLiteral("Synced Documents"))
            synced = collection->binderDocumentUUIDs().value_or(QStringList());
    EXPECT_TRUE(synced.contains(fresh->uniqueID()) && synced.contains(edited->uniqueID()))
        << "the project window's collection holds the updated items: " << synced.join(u',').toStdString();
    opened->close();
}

} // namespace
