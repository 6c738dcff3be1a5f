// The project document's snapshot store on a real package: snapshots taken, read back after reopening,
// kept apart by date, rolled back to, and their search strings kept and written.

#include "DocumentTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QTest>

// Takes snapshots of a small project's items singly and in batches, then checks the stored texts,
// titles, dates, search strings, sounds and notifications. A snapshot leaves its item busy for
// about a second, and a batch passes over busy items while still returning true, so the tests
// count snapshots as well as checking the result. Search strings changed in memory put the item's
// identifier on a list of pending updates, and saving them empties that list. Tests that need an
// item again at once clear its busy mark by hand.
class SnapshotStore : public OpenedProjectTest { };

TEST_F(SnapshotStore, TheTemporaryOfASnapshotAKillInterruptedGoesWithTheNextSnapshot)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const QString folder = document->pathOfSnapshotsArchiveForBinderDocument(*scene);
    ASSERT_TRUE(QDir().mkpath(folder));
    // The name has a leading dot and a further suffix after ".rtf", which set it apart from a
    // finished snapshot. It is written before the snapshot is taken, so that taking one has
    // something to clear away.
    const QString leftover = QDir(folder).filePath(QStringLiteral(".2026-12-30-22-10-05-+0000.rtf.k3j9a"));
    documenttest::writeBytes(leftover, "{\\rtf1 half a snap");
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QString(), false));
    EXPECT_FALSE(QFileInfo::exists(leftover));
    // One, not two: the leftover is not counted as a snapshot.
    EXPECT_EQ(document->snapshotsForBinderDocument(scene).size(), 1);
    // QDir::Hidden is needed because names with a leading dot are hidden on Unix; without it the
    // loop would skip the very files it looks for.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
}

// Two snapshots are made from different sources, listed, and compared with what a second open of
// the same package finds.
TEST_F(SnapshotStore, SnapshotsAreReadBackEqualAfterTheProjectIsReopened)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    int taken = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        PLMBinderDocumentSnapshotWasTakenNotification, document.get(), [&](const platform::Notification& n) {
            EXPECT_EQ(n.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>(), scene);
            ++taken;
        });
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        scene, QStringLiteral("Before the rewrite"), false));
    // The live text changes after the first snapshot, and the second is given a text of its own.
    // The first must therefore keep the old sentence, the second must hold "Given text.", and "A
    // bright morning." must appear in neither.
    const auto text = document->mainTextStorageForBinderDocument(scene);
    text->replaceCharacters(platform::Range(0, text->length()), QStringLiteral("A bright morning."));
    const platform::AttributedString given(QStringLiteral("Given text."));
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        scene, &given, QString(), false));
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(taken, 2);

    // This list is taken before the close and serves as the expected value for the reopened
    // project.
    PLMSnapshotList before = document->snapshotsForBinderDocument(scene);
    ASSERT_EQ(before.size(), 2);
    // The search strings are looked up by date, so two snapshots with one date would share a
    // single entry.
    EXPECT_NE(before[0].date, before[1].date);
    // Writes the pending search strings to the package, where the reopened project finds them; the
    // list of changed items is empty afterwards.
    ASSERT_TRUE(PLMProjectSearchIndex::of(*document).saveUpdatedSnapshotSearchIndexes());
    EXPECT_TRUE(PLMProjectSearchIndex::of(*document).updatedSnapshotDocUUIDs().isEmpty());
    document->close();

    auto reopened = open(project->builder.path);
    ASSERT_TRUE(reopened);
    reopened->makeWindowControllers();
    const PLMBinderDocumentPointer again = reopened->binderDocumentForUniqueID(scene->uniqueID());
    // The list is asked for with lazy loading, so each text is fetched explicitly in the loop
    // below.
    PLMSnapshotList after = reopened->snapshotsForBinderDocument_loadTextLazily(again, true);
    ASSERT_EQ(after.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(after[i].date, before[i].date);
        EXPECT_EQ(after[i].title, before[i].title);
        // The snapshot is passed by address because loading fills in its text: after[0].text and
        // after[1].text are read directly further down.
        const auto snapshotText = reopened->textStorageForSnapshot_ofBinderDocument(&after[i], again);
        ASSERT_TRUE(snapshotText);
        EXPECT_EQ(snapshotText->string(), before[i].text->string());
    }
    EXPECT_EQ(after[0].title, QStringLiteral("Before the rewrite"));
    EXPECT_EQ(after[0].text->string(), QStringLiteral("It was a dark and stormy night."));
    // The second snapshot was taken with a null title, which is replaced by the default one.
    EXPECT_EQ(after[1].title, QStringLiteral("Untitled Snapshot"));
    EXPECT_EQ(after[1].text->string(), QStringLiteral("Given text."));
    // The search strings come back from the item's "snapshot.indexes".
    const PLMSnapshotSearchStringsTable& strings = reopened->snapshotSearchIndexStringsForBinderDocument(again);
    ASSERT_EQ(strings.size(), 2);
    EXPECT_EQ(strings.value(before[0].date).text, QStringLiteral("It was a dark and stormy night."));
    EXPECT_EQ(strings.value(before[1].date).title, QStringLiteral("Untitled Snapshot"));
    // The search covers snapshot texts and not the live text: the given text is found, while the
    // sentence typed between the two snapshots is not.
    EXPECT_TRUE(reopened->snapshotsOfBinderDocument_containTextMatching(again, given));
    EXPECT_FALSE(reopened->snapshotsOfBinderDocument_containTextMatching(
        again, platform::AttributedString(QStringLiteral("A bright morning."))));
}

TEST_F(SnapshotStore, SnapshotsTakenInOneSecondKeepTheirOwnDatesAndTexts)
{
    // A save snapshots without the busy check: several snapshots of one item within a second.
    const PLMBinderDocumentPointer scene = item(project->scene);
    QStringList texts;
    // The three calls follow one another at once, so the clock alone would normally give them the
    // same second.
    for (int i = 0; i < 3; ++i) {
        texts.append(QStringLiteral("Version %1.").arg(i));
        const platform::AttributedString text(texts.last());
        ASSERT_TRUE(
            document->takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
                scene, &text, QString(), false, true));
    }
    const PLMSnapshotList snapshots = document->snapshotsForBinderDocument(scene);
    ASSERT_EQ(snapshots.size(), 3);
    QSet<qint64> dates;
    for (int i = 0; i < 3; ++i) {
        // Dates are compared in whole seconds, so dates that differ only by milliseconds would
        // collapse into one here. Three entries in the set mean the store itself moved them apart.
        dates.insert(snapshots[i].date.toSecsSinceEpoch());
        // The list comes back in the order the snapshots were taken, which is why the same index
        // fits both lists.
        EXPECT_EQ(snapshots[i].text->string(), texts[i]);
    }
    EXPECT_EQ(dates.size(), 3);
    // The table is keyed by date, so a repeated date would leave fewer than three entries.
    EXPECT_EQ(document->snapshotSearchIndexStringsForBinderDocument(scene).size(), 3);
}

// Covers both reasons for a refusal, no characters and a recent snapshot, and then how a batch and
// a single call each deal with an item they cannot take.
TEST_F(SnapshotStore, OnlyTextItemsWithCharactersThatAreNotBusyCanBeSnapshotted)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer chapter = item(project->chapter);
    EXPECT_FALSE(document->canTakeSnapshotOfBinderDocumentNow(chapter)) << "an empty folder";
    const auto folderText = document->mainTextStorageForBinderDocument(chapter);
    // The folder itself does not change; giving it characters is enough to make it eligible.
    folderText->replaceCharacters(platform::Range(0, 0), QStringLiteral("Folder text."));
    EXPECT_TRUE(document->canTakeSnapshotOfBinderDocumentNow(chapter));
    // An empty list contains no item that could refuse, so the answer is true.
    EXPECT_TRUE(document->canTakeSnapshotsOfBinderDocumentsNow({}));

    // The research folder has been given no text here, and its presence in the list does not make
    // the run fail.
    ASSERT_TRUE(document->takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
        {scene, chapter, item(project->builder.research)}, QStringLiteral("Batch"), false));
    EXPECT_EQ(document->snapshotsForBinderDocument(chapter).size(), 1);
    EXPECT_EQ(document->snapshotsForBinderDocument(scene)[0].title, QStringLiteral("Batch"));
    // Busy for a second: refused, then free again.
    EXPECT_FALSE(document->canTakeSnapshotOfBinderDocumentNow(scene));
    EXPECT_FALSE(document->canTakeSnapshotsOfBinderDocumentsNow({scene, chapter}));
    // The only item is still busy, yet the run returns true and the count stays at one. A true
    // result therefore does not prove that a snapshot was made.
    ASSERT_TRUE(document->takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound({scene}, QString(), false));
    EXPECT_EQ(document->snapshotsForBinderDocument(scene).size(), 1);
    // Polls with the event loop running and gives up after 3000 ms, well beyond the second for
    // which the item stays busy.
    QTRY_VERIFY_WITH_TIMEOUT(document->canTakeSnapshotOfBinderDocumentNow(scene), 3000);

    int beeps = 0;
    // The handler captures a local counter by reference, so the previous handler must be put back
    // before the test returns; a later beep would otherwise write to a variable that is gone.
    const auto previous = platform::setBeepHandler([&] { ++beeps; });
    EXPECT_FALSE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(nullptr, QString(), false));
    platform::setBeepHandler(previous);
    EXPECT_EQ(beeps, 1);
}

TEST_F(SnapshotStore, DefaultTitleNamesTheStatusWhileTheStatusFieldKeepsItsName)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    EXPECT_EQ(document->defaultSnapshotTitleForBinderDocument(scene), QStringLiteral("Untitled Snapshot"));
    // The title is found through the item's status number: 7 matches the entry tagged 7, whose
    // name "First Draft" goes into the brackets.
    document->setStatusList({QVariantMap {{PLMStatusTag, qint64(7)}, {PLMStatusName, QStringLiteral("First Draft")}}});
    scene->setStatus(7);
    EXPECT_EQ(document->defaultSnapshotTitleForBinderDocument(scene), QStringLiteral("Untitled (First Draft)"));
    // The status number and its list entry are unchanged. Renaming the field alone brings back the
    // plain default title.
    document->setStatusTitle(QStringLiteral("Stage"));
    EXPECT_EQ(document->defaultSnapshotTitleForBinderDocument(scene), QStringLiteral("Untitled Snapshot"));
}

TEST_F(SnapshotStore, RollingBackReplacesTheTextClearsUndoAndMarksTheItemOnce)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const auto text = document->mainTextStorageForBinderDocument(scene);
    platform::UndoManager* undo = document->undoManagerForBinderDocument(scene);
    // An action that does nothing is registered so that there is something to undo; without it,
    // the later check that undo was cleared would prove nothing.
    undo->registerUndo(this, [] {});
    ASSERT_TRUE(undo->canUndo());
    int rolledBack = 0;
    const auto token
        = platform::NotificationCenter::defaultCenter().addObserver(PLMBinderDocumentTextWasRolledBackNotification,
            document.get(), [&](const platform::Notification&) { ++rolledBack; });

    // A null text is a rollback to nothing: no notification is sent and the project stays
    // unchanged.
    document->rollBackTextStorageOfTextDocument_toText(scene, nullptr);
    EXPECT_EQ(rolledBack, 0);
    EXPECT_FALSE(document->hasChanges());

    const platform::AttributedString older(QStringLiteral("The older text."));
    document->rollBackTextStorageOfTextDocument_toText(scene, &older);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    // This storage was fetched before the rollback, so the new characters show that its content is
    // replaced in place and holders of the storage see it.
    EXPECT_EQ(text->string(), QStringLiteral("The older text."));
    EXPECT_FALSE(undo->canUndo());
    EXPECT_TRUE(document->hasChanges());
    EXPECT_TRUE(document->binderDocumentIsUnsaved(scene));
    // The rollback counts as a change of the main text since the last manual save, just as typing
    // would.
    EXPECT_TRUE(document->changeTracker().binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().contains(
        scene->uniqueID()));
    EXPECT_EQ(rolledBack, 1);
}

TEST_F(SnapshotStore, SearchStringsMarkAnItemOnlyWhenTheyChange)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    // A date one day back cannot coincide with that of the real snapshot taken below, so the table
    // ends up with two separate entries.
    const QDateTime date = PLMXMLGenerator::snapshotDateFromDate(QDateTime::currentDateTime().addDays(-1));
    document->setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
        scene, date, QStringLiteral("T"), QStringLiteral("Text"), QString());
    EXPECT_EQ(PLMProjectSearchIndex::of(*document).updatedSnapshotDocUUIDs(), QStringList {scene->uniqueID()});
    // The folder now has one snapshot while the table has two entries. The save that follows
    // empties the list of changed items, so that the next check starts from nothing.
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QString(), false));
    ASSERT_TRUE(PLMProjectSearchIndex::of(*document).saveUpdatedSnapshotSearchIndexes());
    // The same title with null text and comments leaves the item unmarked, although "Text" was
    // stored for this date.
    document->setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
        scene, date, QStringLiteral("T"), QString(), QString());
    EXPECT_TRUE(PLMProjectSearchIndex::of(*document).updatedSnapshotDocUUIDs().isEmpty());

    // Brought in line with the folder's snapshots: the stray entry goes.
    document->updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
        scene, document->snapshotsForBinderDocument_loadTextLazily(scene, true));
    // Of the two entries, only the one with a snapshot in the folder remains. Dropping the other
    // is a change, so the item is marked again.
    EXPECT_EQ(document->snapshotSearchIndexStringsForBinderDocument(scene).size(), 1);
    EXPECT_FALSE(document->snapshotSearchIndexStringsForBinderDocument(scene).contains(date));
    EXPECT_EQ(PLMProjectSearchIndex::of(*document).updatedSnapshotDocUUIDs(), QStringList {scene->uniqueID()});

    // A rebuild writes the folder's strings; the open project's cache stays as it was.
    QFile::remove(PLMXMLGenerator::snapshotSearchIndexesPath(scene->uniqueID(), project->builder.path));
    // The file was removed just before, so whatever is read back below must have been written by
    // this call.
    document->rebuildAllSnapshotSearchIndexes();
    const auto written
        = PLMXMLGenerator::sharedInstance().snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(
            scene->uniqueID(), project->builder.path);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 1);
    EXPECT_EQ(written->first().text, QStringLiteral("It was a dark and stormy night."));
}

// Pins the number of items at which the panel appears: a list of five runs without one, a list of
// six creates it.
TEST_F(SnapshotStore, ManyItemsAreSnapshottedUnderAProgressPanel)
{
    PLMBinderController& binder = *PLMBinderController::of(document->binderController());
    PLMBinderDocumentList items;
    for (int i = 0; i < 6; ++i) {
        const PLMBinderDocumentPointer item = binder.preparedNewTextDocumentWithTitle(QStringLiteral("Part %1").arg(i));
        binder.insertBinderDocument_inParent_atIndex(item, binder.draftFolder(), -1);
        document->mainTextStorageForBinderDocument(item)->replaceCharacters(
            platform::Range(0, 0), QStringLiteral("Text %1.").arg(i));
        items.append(item);
    }
    ASSERT_TRUE(document->takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(items.mid(0, 5), {}, false));
    EXPECT_FALSE(document->snapshotsProgressPanel());
    // The first five items are still busy from the run before, so only the sixth gets a snapshot
    // now and each item ends up with exactly one. The panel appears all the same, so the length of
    // the list decides, not the number of snapshots made.
    ASSERT_TRUE(document->takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(items, {}, false));
    ASSERT_TRUE(document->snapshotsProgressPanel());
    EXPECT_EQ(document->snapshotsProgressPanel()->timesShown(), 1);
    // The panel object outlives the run, which allows its final state to be read: shown once, at
    // 100 and no longer running.
    EXPECT_EQ(document->snapshotsProgressPanel()->value(), 100);
    EXPECT_FALSE(document->snapshotsProgressPanel()->isRunning());
    for (const PLMBinderDocumentPointer& item : items)
        EXPECT_EQ(document->snapshotsForBinderDocument(item).size(), 1) << item->title().toStdString();
}

namespace {

// The shell's sounds and notifications, recorded instead of played and shown.
class RecordingShell : public PLMApplicationPort::ProjectShell {
public:
    void postUserNotification(
        const QString& title, const QString& description, const QString& name, bool useSound) override
    {
        // The flag is stored as a word so that a whole call becomes one list of strings, which the
        // expected lists can be compared with directly.
        notifications.append({title, description, name, useSound ? QStringLiteral("sound") : QStringLiteral("silent")});
    }
    void playSystemSound(const QString& name) override { sounds.append(name); }
    QList<QStringList> notifications;
    QStringList sounds;
};

} // namespace

TEST_F(SnapshotStore, TheShutterAndTheNotificationFollowTheirPreferences)
{
    auto shell = std::make_shared<RecordingShell>();
    // This is a copy with only the shell replaced, so the recording shell reaches this document
    // and not the shared set.
    PLMMainDocumentNeighbours neighbours = PLMMainDocumentNeighbours::shared();
    neighbours.applicationShell = shell;
    PLMProjectData::of(*document).setNeighbours(neighbours);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const PLMBinderDocumentPointer scene = item(project->scene);
    // Within this test the name hides the fixture's open() function.
    const QString open = QStringLiteral("OpenShutter");
    const QString close = QStringLiteral("CloseShutter");
    // The first three strings of an expected notification; each case appends "sound" or "silent"
    // as the fourth.
    const QStringList taken {QStringLiteral("Snapshot taken."), QStringLiteral("A snapshot was taken of \"Scene\"."),
        QStringLiteral("Document Snapshot Taken")};
    struct Case {
        const char* name;
        // An empty QVariant stands for a preference that is not set, which leaves the shutter on
        // and the notification off.
        QVariant shutterPreference;
        QVariant notificationPreference;
        bool askForSound;
        bool suppressNotification;
        QStringList sounds;
        QList<QStringList> notifications;
    };
    // In the third case, for example, the shutter preference is false and the notification
    // preference true, so no shutter sound is recorded and the one notification carries "sound".
    // With both true the shutter sounds twice, for opening and closing, and the notification is
    // "silent".
    const Case cases[] = {
        {"the defaults: shutter, no notification", {}, {}, true, false, {open, close}, {}},
        {"sound not asked for", {}, {}, false, false, {}, {}},
        {"shutter off, notification on: it sounds instead", false, true, true, false, {},
            {taken + QStringList {QStringLiteral("sound")}}},
        {"both on: a silent notification", true, true, true, false, {open, close},
            {taken + QStringList {QStringLiteral("silent")}}},
        {"notification suppressed", true, true, true, true, {open, close}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.setObject(PLMSnapshotsPlayShutterSound, c.shutterPreference);
        defaults.setObject(PLMSnapshotsShowNotification, c.notificationPreference);
        shell->sounds.clear();
        shell->notifications.clear();
        // The case before has just taken a snapshot of this item; clearing the mark avoids waiting
        // for it to expire.
        document->removeBusySnapshotDocUUID(scene->uniqueID());
        ASSERT_TRUE(
            document->takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
                scene, nullptr, QString(), c.askForSound, c.suppressNotification));
        EXPECT_EQ(shell->sounds, c.sounds);
        EXPECT_EQ(shell->notifications, c.notifications);
    }
    // Several items: one shutter around the whole run.
    defaults.removeObject(PLMSnapshotsPlayShutterSound);
    // The standard defaults are shared by the whole process, so values left here would reach later
    // tests. Removing them also gives the batch below the unset preferences.
    defaults.removeObject(PLMSnapshotsShowNotification);
    shell->sounds.clear();
    document->removeBusySnapshotDocUUID(scene->uniqueID());
    ASSERT_TRUE(document->takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
        {scene, item(project->untitled)}, {}, true));
    // Two items taken one by one would have recorded four sounds.
    EXPECT_EQ(shell->sounds, (QStringList {open, close}));
}

TEST_F(SnapshotStore, AStoppedRunEndsBeforeTheNextItemForAnyNumberOfItems)
{
    PLMBinderController& binder = *PLMBinderController::of(document->binderController());
    // Six is the shortest list that gets a panel to stop. Forty shows that the stop takes effect
    // just as soon in a long run.
    for (const int count : {6, 40}) {
        SCOPED_TRACE(count);
        PLMBinderDocumentList items;
        for (int i = 0; i < count; ++i) {
            const PLMBinderDocumentPointer item
                = binder.preparedNewTextDocumentWithTitle(QStringLiteral("Part %1").arg(i));
            binder.insertBinderDocument_inParent_atIndex(item, binder.draftFolder(), -1);
            document->mainTextStorageForBinderDocument(item)->replaceCharacters(
                platform::Range(0, 0), QStringLiteral("Text %1.").arg(i));
            items.append(item);
        }
        // The user stops the run while the third snapshot is taken.
        int takenSoFar = 0;
        // The token is declared after the counter its handler captures, inside the loop body, so
        // it is destroyed first and each pass has its own pair.
        const platform::ObserverToken stopper = platform::observe(PLMBinderDocumentSnapshotWasTakenNotification,
            document->notificationObject(), [&](const platform::Notification&) {
                // The notification arrives once the snapshot exists, so the third one is kept and
                // the fourth is never begun.
                if (++takenSoFar == 3)
                    document->snapshotsProgressPanel()->stop();
            });
        // A stopped run still returns true; only the counts show that it ended early.
        EXPECT_TRUE(document->takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(items, {}, false));
        EXPECT_EQ(takenSoFar, 3);
        // Items 0, 1 and 2 have one snapshot each and the rest none, so the items are taken in
        // list order.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(document->snapshotsForBinderDocument(items[i]).size(), i < 3 ? 1 : 0) << i;
        EXPECT_FALSE(document->snapshotsProgressPanel()->isRunning());
    }
}
