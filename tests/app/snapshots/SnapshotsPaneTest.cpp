// The snapshots pane on a real project package: renames and deletes rewrite the item's folder, roll back
// with each answer (and never without the snapshot asked for), comparison and granularity, and drags.

#include "app/document/DocumentTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMDocumentSnapshotStore.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/itemviews/PLMSnapshotPasteboardKeys.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/snapshots/PLMSnapshotsViewController.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextView.h"
#include "support/DisplayRun.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

// Drives a snapshots pane over an opened project and compares three views of the same snapshots:
// the records the pane holds, the document's own lists and texts, and the folder on disk. A test
// usually puts snapshots into the scene's folder through the document, points the pane at the
// scene, then selects, renames, sorts, compares or rolls back as a user would. Alerts are not
// shown but recorded in the inherited list and answered from a scripted one, so a test sets its
// answer before the call that asks. Comparison granularity lives in the shared user defaults and
// is cleared around each test.
class SnapshotsPane : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        scene = item(project->scene);
        pane = std::make_unique<PLMSnapshotsViewController>(
            &PLMProjectSnapshotsPort::of(*document).snapshotStoreServices());
        // The lambda reads the flag when the pane asks, so a test can press or release Option
        // between two calls without a real keyboard.
        pane->setOptionKeyProvider([this] { return optionHeld; });
        // A granularity left in the defaults by an earlier run would change the starting value of
        // 7 that the comparison test counts down from.
        platform::UserDefaults::standard().removeObject(QStringLiteral("Book.plum.snapshotsDiffType"));
    }
    void TearDown() override
    {
        // The pane holds a plain pointer to services reached through the document, so it goes
        // before the base class takes the project down.
        pane.reset();
        platform::UserDefaults::standard().removeObject(QStringLiteral("Book.plum.snapshotsDiffType"));
        OpenedProjectTest::TearDown();
    }
    // Stores the given text instead of the scene's current one, so a later roll back has a visible
    // effect. A failed assertion in here leaves only this helper and the calling test runs on,
    // which makes a check of the snapshot count useful after it.
    void take(const QString& text, const QString& title)
    {
        const platform::AttributedString given(text);
        ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
            scene, &given, title, false));
    }
    // Asked of the document at each call, and still usable as a path once the folder itself has
    // been deleted.
    QString folder() const { return document->pathOfSnapshotsArchiveForBinderDocument(*scene); }
    QString indexPath() const { return QDir(folder()).filePath(QStringLiteral("index.xml")); }
    // These are table rows, which follow the current sorting, not positions in the list of
    // records.
    void select(std::initializer_list<qsizetype> rows)
    {
        pane->snapshotTableView()->selectRowIndexes(platform::IndexSet(rows));
    }
    QString shownText() const { return pane->snapshotTextView()->textStorage()->string(); }
    static QString schema(const QString& name)
    {
        return qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/snapshots/") + name;
    }
    // Reads the index back from disk instead of asking the pane, so it shows what was really
    // written and in which order. Texts are left unloaded because only the titles matter.
    QStringList folderTitles() const
    {
        QStringList titles;
        for (const PLMSnapshot& snapshot : PLMXMLGenerator::sharedInstance().snapshotsAtPath_projectPath_loadTextLazily(
                 folder(), document->projectPath(), true))
            titles << snapshot.title;
        return titles;
    }

    PLMBinderDocumentPointer scene;
    std::unique_ptr<PLMSnapshotsViewController> pane;
    // Read by the provider installed in SetUp; false means a plain click.
    bool optionHeld = false;
};

TEST_F(SnapshotsPane, RenameAndDeleteRewriteTheFolderAndLeaveUnloadedTextsAlone)
{
    REQUIRE_TOOL("xmllint");
    take(QStringLiteral("First version."), QStringLiteral("One"));
    take(QStringLiteral("Second version."), QStringLiteral("Two"));
    take(QStringLiteral("Third version."), QStringLiteral("Three"));
    // The index must hold all three texts before the rename. The pane has loaded none of them, so
    // the checks below can find them only if saving the rename leaves the existing entries in
    // place.
    ASSERT_TRUE(PLMProjectSearchIndex::of(*document).saveUpdatedSnapshotSearchIndexes());
    pane->setBinderDocument(scene);
    ASSERT_EQ(pane->snapshots().size(), 3);
    // Read lazily: no text until one is shown.
    for (const PLMSnapshot& snapshot : pane->snapshots())
        EXPECT_FALSE(snapshot.text);
    // Search strings are looked up by snapshot date, so the dates are kept here as keys.
    const QList<QDateTime> dates {pane->snapshots()[0].date, pane->snapshots()[1].date, pane->snapshots()[2].date};
    // The middle snapshot is the one renamed. Its name, bytes and modification time are noted
    // first, to show that a new title changes the index and not the text file.
    const QString secondFile = QDir(folder()).filePath(pane->snapshots()[1].filename);
    const QByteArray secondBytes = documenttest::readBytes(secondFile);
    const QDateTime secondModified = QFileInfo(secondFile).lastModified();
    ASSERT_FALSE(secondBytes.isEmpty());

    // Both counters start after the three snapshots were taken, so those do not count. They are
    // declared before the observer tokens and therefore outlive them, which matters because the
    // callbacks hold references to them.
    int changed = 0;
    int taken = 0;
    const platform::ObserverToken changes = platform::observe(PLMBinderDocumentSnapshotsWereChangedNotification,
        document->notificationObject(), [&changed](const platform::Notification&) { ++changed; });
    const platform::ObserverToken takes = platform::observe(PLMBinderDocumentSnapshotWasTakenNotification,
        document->notificationObject(), [&taken](const platform::Notification&) { ++taken; });

    // A rename is written on the next pass.
    pane->setTitleOfSnapshotAtRow(1, QStringLiteral("Renamed"));
    EXPECT_TRUE(pane->hasChanges());
    // Runs the event loop for 20 ms so that the postponed write can happen. Until then the new
    // title exists only in the pane.
    QTest::qWait(20);
    EXPECT_FALSE(pane->hasChanges());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(folderTitles(), QStringList({"One", "Renamed", "Three"}));
    EXPECT_TRUE(
        testtools::validatesAgainstRelaxNG(documenttest::readBytes(indexPath()), schema("SnapshotFolderIndex.rng")));
    EXPECT_EQ(documenttest::readBytes(secondFile), secondBytes);
    // Equal bytes alone would also be found after rewriting the file with the same content; the
    // unchanged time rules that out.
    EXPECT_EQ(QFileInfo(secondFile).lastModified(), secondModified);
    // The untouched snapshots keep their search text: a lazily read record has none to give.
    const PLMSnapshotSearchStringsTable& strings = document->snapshotSearchIndexStringsForBinderDocument(scene);
    EXPECT_EQ(strings.value(dates[0]).text, QStringLiteral("First version."));
    EXPECT_EQ(strings.value(dates[1]).text, QStringLiteral("Second version."));
    EXPECT_EQ(strings.value(dates[1]).title, QStringLiteral("Renamed"));
    // The pane's own write does not read the list again: its records stay the ones it holds.
    EXPECT_EQ(pane->snapshots()[1].title, QStringLiteral("Renamed"));

    // Deleting the first (the alert's OK).
    select({0});
    // Selecting the row is what brings in the text of a lazily read record.
    EXPECT_EQ(shownText(), QStringLiteral("First version."));
    // The path is fetched before the deletion, because afterwards position 0 belongs to the next
    // snapshot.
    const QString firstFile = QDir(folder()).filePath(pane->snapshots()[0].filename);
    pane->deleteSnapshot();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.last().title, QStringLiteral("Delete snapshot?"));
    EXPECT_EQ(folderTitles(), QStringList({"Renamed", "Three"}));
    EXPECT_FALSE(QFileInfo::exists(firstFile));
    EXPECT_EQ(documenttest::readBytes(secondFile), secondBytes);
    EXPECT_TRUE(
        testtools::validatesAgainstRelaxNG(documenttest::readBytes(indexPath()), schema("SnapshotFolderIndex.rng")));
    // One notice for the rename and one for the deletion.
    EXPECT_EQ(changed, 2);
    // Cancelled: nothing goes.
    select({0, 1});
    // A scripted answer serves one alert. The second deletion below sets none and goes through,
    // and it needs no new selection because cancelling leaves both rows selected.
    alertAnswers = {platform::AlertSecondButtonReturn};
    pane->deleteSnapshot();
    EXPECT_EQ(alerts.last().title, QStringLiteral("Delete snapshots?"));
    EXPECT_EQ(pane->snapshots().size(), 2);
    // The last ones: the folder goes, and the taken notification tells the others.
    pane->deleteSnapshot();
    EXPECT_TRUE(pane->snapshots().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(shownText(), QString());
    // Nothing selected: a beep, no alert.
    const qsizetype shown = alerts.size();
    pane->deleteSnapshot();
    EXPECT_EQ(alerts.size(), shown);
}

TEST_F(SnapshotsPane, ARenameIsWrittenBeforeAnotherItemIsShownAndOutsideSnapshotsAreReadAgain)
{
    take(QStringLiteral("Old."), QStringLiteral("Old"));
    pane->setBinderDocument(scene);
    pane->setTitleOfSnapshotAtRow(0, QStringLiteral("Kept"));
    // No event loop pass happens between the rename and this switch, so the pane has to write the
    // pending title itself while it still holds the scene's records. Otherwise the rename would be
    // lost with them.
    pane->setBinderDocument(item(project->notes));
    EXPECT_EQ(folderTitles(), QStringList({"Kept"}));
    pane->setBinderDocument(scene);
    // Taken through the document while the pane already shows the scene. The new record has to
    // appear without a second call to setBinderDocument.
    take(QStringLiteral("Newer."), QStringLiteral("Newer"));
    ASSERT_EQ(pane->snapshots().size(), 2);
    EXPECT_EQ(pane->snapshots()[1].title, QStringLiteral("Newer"));
}

TEST_F(SnapshotsPane, RollBackWithYesNoAndCancel)
{
    take(QStringLiteral("The old opening."), QStringLiteral("Old"));
    pane->setBinderDocument(scene);
    // Fetches the text anew at each call, so the same lambda serves before and after a roll back.
    const auto text = [this] { return document->mainTextStorageForBinderDocument(scene)->string(); };
    const QString current = text();
    // Nothing selected: nothing asked.
    pane->rollBack();
    EXPECT_TRUE(alerts.isEmpty());

    select({0});
    // The answers follow the button order: first is Yes, second is No, third is Cancel. Cancel
    // must leave both the text and the number of snapshots as they were.
    alertAnswers = {platform::AlertThirdButtonReturn};
    pane->rollBack();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.last().title, QStringLiteral("Take snapshot before rolling back?"));
    EXPECT_TRUE(alerts.last().text.contains(QStringLiteral("\"Scene\"")));
    EXPECT_EQ(alerts.last().buttons, QStringList({"Yes", "No", "Cancel"}));
    EXPECT_EQ(text(), current);
    EXPECT_EQ(document->snapshotsForBinderDocument_loadTextLazily(scene, true).size(), 1);

    // No rolls back without keeping the current text, so the count stays at 1.
    alertAnswers = {platform::AlertSecondButtonReturn};
    pane->rollBack();
    EXPECT_EQ(text(), QStringLiteral("The old opening."));
    EXPECT_EQ(document->snapshotsForBinderDocument_loadTextLazily(scene, true).size(), 1);

    const auto storage = document->mainTextStorageForBinderDocument(scene);
    // The scene already holds the old opening after the previous step. A different text is needed
    // to see both the roll back and what the new snapshot saved.
    storage->replaceCharacters(platform::Range(0, storage->length()), QStringLiteral("A third opening."));
    select({0});
    alertAnswers = {platform::AlertFirstButtonReturn};
    pane->rollBack();
    EXPECT_EQ(text(), QStringLiteral("The old opening."));
    // Read with texts loaded, since the text of the second record is dereferenced below. That
    // record must hold the text from just before the roll back, which proves the snapshot was
    // taken first.
    PLMSnapshotList snapshots = document->snapshotsForBinderDocument(scene);
    ASSERT_EQ(snapshots.size(), 2);
    EXPECT_EQ(snapshots[1].text->string(), QStringLiteral("A third opening."));
    EXPECT_EQ(pane->snapshots().size(), 2);
}

TEST_F(SnapshotsPane, YesDoesNotRollBackWhenTheSnapshotCannotBeWritten)
{
    take(QStringLiteral("The old opening."), QStringLiteral("Old"));
    pane->setBinderDocument(scene);
    select({0});
    const QString current = document->mainTextStorageForBinderDocument(scene)->string();
    // The package's "Snapshots" folder and the item's folder in it.
    ReadOnlyGuard snapshots(QFileInfo(folder()).absolutePath());
    ReadOnlyGuard guard(folder());
    // Some users, root for example, can write in spite of read-only permissions. The snapshot
    // would then succeed and the failure path would not be reached.
    if (!snapshots.isReadOnly() || !guard.isReadOnly()) {
        SKIP_OR_FAIL_IN_CI() << "the snapshot folder cannot be made read-only here";
    }
    alertAnswers = {platform::AlertFirstButtonReturn};
    pane->rollBack();
    // The first alert is the question, the second reports the failure. The text must stay, because
    // no copy of it could be saved.
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.last().title, QStringLiteral("Snapshot failed"));
    EXPECT_EQ(document->mainTextStorageForBinderDocument(scene)->string(), current);
    EXPECT_EQ(document->snapshotsForBinderDocument_loadTextLazily(scene, true).size(), 1);
}

TEST_F(SnapshotsPane, CompareTogglesOptionComparesAfreshAndTheLastGranularityStays)
{
    REQUIRE_TOOL("diff");
    take(QStringLiteral("It was a dark night."), QStringLiteral("Old"));
    take(QStringLiteral("It was a stormy night, at last."), QStringLiteral("Older"));
    pane->setBinderDocument(scene);
    // Nothing selected: nothing to compare.
    EXPECT_FALSE(pane->canCompareSnapshots());
    // The dark-mode colour override: the inspector's setting for a snapshot, its own for a comparison.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The value 2 makes the two cases distinguishable: a plain snapshot shows 2, a comparison
    // shows 1.
    defaults.setInteger(QStringLiteral("PLMDarkModeInspectorTextOverrideType"), 2);
    // A scope guard also runs when an assertion leaves the test early, so the setting does not
    // reach later tests.
    const auto restore
        = qScopeGuard([&] { defaults.removeObject(QStringLiteral("PLMDarkModeInspectorTextOverrideType")); });
    select({0});
    EXPECT_EQ(pane->snapshotLayoutManager()->textColorOverrideType(), 2u);
    EXPECT_EQ(pane->currentCompareButtonTitle(), QStringLiteral("Compare"));
    pane->compare();
    ASSERT_TRUE(pane->comparedSnapshot());
    EXPECT_TRUE(pane->showsChangesNavigationControls());
    EXPECT_EQ(pane->snapshotLayoutManager()->textColorOverrideType(), 1u);
    EXPECT_TRUE(
        PLMSnapshotsViewController::snapshotComparisonTextContainsChanges(*pane->snapshotTextView()->textStorage()));
    EXPECT_EQ(pane->compareButton()->text(), QStringLiteral("Original"));
    // Stepping: the first change, then on.
    pane->navigateChanges(true);
    const platform::Range first = pane->snapshotTextView()->selectedRange();
    EXPECT_GT(first.length, 0);
    // Again: the plain snapshot.
    pane->compare();
    EXPECT_FALSE(pane->comparedSnapshot());
    EXPECT_FALSE(pane->showsChangesNavigationControls());
    EXPECT_EQ(pane->snapshotLayoutManager()->textColorOverrideType(), 2u);
    // Changed while the snapshot is on show; the layout manager has to follow without a new
    // selection.
    defaults.setInteger(QStringLiteral("PLMDarkModeInspectorTextOverrideType"), 0);
    EXPECT_EQ(pane->snapshotLayoutManager()->textColorOverrideType(), 0u);
    EXPECT_EQ(shownText(), QStringLiteral("It was a dark night."));
    // Option held: a fresh comparison each time, and the button offers that.
    optionHeld = true;
    pane->compare();
    pane->compare();
    EXPECT_TRUE(pane->comparedSnapshot());
    EXPECT_EQ(pane->currentCompareButtonTitle(), QStringLiteral("Compare"));
    optionHeld = false;
    // Two selected: the first against the last.
    select({0, 1});
    // Passing false asks for the comparison without the on and off switching of the button.
    pane->reloadCompareWithToggle(false);
    // Only the second snapshot contains "stormy" and only the first contains "dark", so finding
    // both words means the text merges the two.
    EXPECT_TRUE(shownText().contains(QStringLiteral("stormy")));
    EXPECT_TRUE(shownText().contains(QStringLiteral("dark")));

    int notices = 0;
    const platform::ObserverToken token = platform::observe(PLMSnapshotsCompareDidChangeDiffTypeNotification,
        document->notificationObject(), [&notices](const platform::Notification&) { ++notices; });
    // The granularity is a set of bits, and changeDiffType flips one of them. From 7 (1 + 2 + 4),
    // flipping 2 leaves 5 and flipping 4 leaves 1.
    EXPECT_EQ(pane->diffType(), 7u);
    pane->changeDiffType(2);
    pane->changeDiffType(4);
    EXPECT_EQ(pane->diffType(), 1u);
    // Turning the last one off turns paragraphs back on, and that is stored.
    pane->changeDiffType(1);
    EXPECT_EQ(pane->diffType(), 1u);
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey(QStringLiteral("Book.plum.snapshotsDiffType")), 1);
    EXPECT_EQ(notices, 3);
    // Another view of the project follows.
    PLMSnapshotsViewController other(&PLMProjectSnapshotsPort::of(*document).snapshotStoreServices());
    EXPECT_EQ(other.diffType(), 1u);
    // The second pane already exists when the bit for 4 is flipped back on, so its 5 shows that it
    // follows later changes and does not merely read the value when built.
    pane->changeDiffType(4);
    EXPECT_EQ(other.diffType(), 5u);
}

TEST_F(SnapshotsPane, ADraggedSnapshotDecodesToTheDescriptionAndMalformedDataIsRefused)
{
    take(QStringLiteral("Dragged text."), QStringLiteral("Dragged"));
    pane->setBinderDocument(scene);
    QMimeData data;
    // With one snapshot in the table, an empty set and row 3 both name nothing to drag. The same
    // data object is used for the valid row, so the format check below covers all three calls.
    EXPECT_FALSE(pane->writeRows(*pane->snapshotTableView(), platform::IndexSet {}, data));
    EXPECT_FALSE(pane->writeRows(*pane->snapshotTableView(), platform::IndexSet {3}, data));
    ASSERT_TRUE(pane->writeRows(*pane->snapshotTableView(), platform::IndexSet {0}, data));
    EXPECT_EQ(data.formats(), QStringList({PLMPasteboardTypeSnapshot}));
    const QVariantMap description
        = PLMProjectSnapshotsPort::of(*document).snapshotStoreServices().snapshotInfoForBinderDocument_snapshot(
            scene, pane->snapshots().first());
    const std::optional<QVariantMap> read = PLMSnapshotPasteboard::snapshotInfoFromPasteboard(&data);
    ASSERT_TRUE(read);
    // The description is converted to its pasteboard form before comparing, because that form, not
    // the in-memory one, is what a drop reads back.
    EXPECT_EQ(*read, PLMSnapshotPasteboard::pasteboardFormOfSnapshotInfo(description));
    EXPECT_EQ(read->value(QStringLiteral("SnapshotBinderUUID")).toString(), scene->uniqueID());
    EXPECT_EQ(read->value(QStringLiteral("SnapshotInfo")).toMap().value(QStringLiteral("Date")).toDateTime(),
        pane->snapshots().first().date);
    EXPECT_TRUE(read->value(QStringLiteral("SnapshotTitle")).toString().startsWith(QStringLiteral("Scene - Dragged")));

    // Returns true when the bytes yield no description. Each call builds its own data object, so
    // one case cannot affect the next.
    const auto refused = [](const QByteArray& bytes) {
        QMimeData malformed;
        malformed.setData(PLMPasteboardTypeSnapshot, bytes);
        return !PLMSnapshotPasteboard::snapshotInfoFromPasteboard(&malformed).has_value();
    };
    EXPECT_TRUE(refused("not a property list"));
    // A valid property list, but its root is an array where a dictionary is needed.
    EXPECT_TRUE(refused(platform::writeXMLPropertyList(QVariantList {1, 2})));
    // The title alone is not enough: the snapshot information is missing.
    EXPECT_TRUE(refused(platform::writeXMLPropertyList(QVariantMap {{QStringLiteral("SnapshotTitle"), "T"}})));
    // Both keys are present here, and an empty information dictionary is accepted further down, so
    // it is the number in place of the title string that causes the refusal.
    EXPECT_TRUE(refused(platform::writeXMLPropertyList(
        QVariantMap {{QStringLiteral("SnapshotTitle"), 1}, {QStringLiteral("SnapshotInfo"), QVariantMap {}}})));
    EXPECT_TRUE(refused(QByteArray(2 << 20, 'a')));
    // Keys of the wrong type are dropped, the rest is kept.
    QMimeData mixed;
    // The title is valid, so the data is accepted. The date is text and is dropped, leaving an
    // empty information dictionary; the text under UseAltText and the unknown key Extra are
    // dropped too.
    mixed.setData(PLMPasteboardTypeSnapshot,
        platform::writeXMLPropertyList(QVariantMap {{QStringLiteral("SnapshotTitle"), "T"},
            {QStringLiteral("SnapshotInfo"), QVariantMap {{QStringLiteral("Date"), "yesterday"}}},
            {QStringLiteral("UseAltText"), "yes"}, {QStringLiteral("Extra"), 1}}));
    const auto kept = PLMSnapshotPasteboard::snapshotInfoFromPasteboard(&mixed);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept,
        (QVariantMap {
            {QStringLiteral("SnapshotTitle"), QStringLiteral("T")}, {QStringLiteral("SnapshotInfo"), QVariantMap {}}}));
}

TEST_F(SnapshotsPane, PictureOfAComparisonSteppedToItsNextChange)
{
    // A picture needs a real window on a display, so this test belongs to display runs only.
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("diff");
    QWidget window;
    window.resize(420, 560);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(pane->view());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The pane shows the scene before either snapshot exists, so the two rows checked below arrive
    // through its own updating.
    pane->setBinderDocument(scene);
    ASSERT_TRUE(
        document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QStringLiteral("Before"), false));
    const auto storage = document->mainTextStorageForBinderDocument(scene);
    storage->replaceCharacters(platform::Range(0, storage->length()),
        QStringLiteral("It was a bright and windy morning.\n\nThe storm had passed."));
    ASSERT_TRUE(
        document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QStringLiteral("After"), false));
    // The scene's text now differs from the "After" snapshot in two places, "calm" for "windy" and
    // the added words about the birds. That gives the two steps below somewhere to go.
    storage->replaceCharacters(platform::Range(0, storage->length()),
        QStringLiteral("It was a bright and calm morning.\n\nThe storm had passed, and the birds sang."));
    ASSERT_EQ(pane->snapshots().size(), 2);
    select({1});
    pane->compare();
    ASSERT_TRUE(pane->showsChangesNavigationControls());
    pane->navigateChanges(true);
    pane->navigateChanges(true);
    EXPECT_GT(pane->snapshotTextView()->selectedRange().length, 0);
    // Leaves time for pending layout and painting before the window is grabbed. The picture is
    // only saved, not compared with a reference.
    QTest::qWait(100);
    ASSERT_TRUE(window.grab().save(testtools::screenshotPath(QStringLiteral("snapshots-pane-compared.png"))));
}

TEST_F(SnapshotsPane, SortingArrangesTheRowsOnlyAndCyclesBackToTheTakenOrder)
{
    // The taken order Beta, Gamma, Alpha differs from both alphabetical directions, so each stage
    // of the cycle gives a different list.
    take(QStringLiteral("b"), QStringLiteral("Beta"));
    take(QStringLiteral("c"), QStringLiteral("Gamma"));
    take(QStringLiteral("a"), QStringLiteral("Alpha"));
    pane->setBinderDocument(scene);
    platform::TableView& table = *pane->snapshotTableView();
    const platform::TableColumn* title = table.tableColumnWithIdentifier(QStringLiteral("TITLE"));
    // Asks the pane for its cell values directly, so the rows are read as arranged without
    // painting the table.
    const auto rows = [&] {
        QStringList titles;
        for (int row = 0; row < 3; ++row)
            titles << pane->objectValue(table, title, row).toString();
        return titles;
    };
    pane->sortByColumn(QStringLiteral("TITLE"));
    EXPECT_EQ(rows(), QStringList({"Alpha", "Beta", "Gamma"}));
    pane->sortByColumn(QStringLiteral("TITLE"));
    EXPECT_EQ(rows(), QStringList({"Gamma", "Beta", "Alpha"}));
    // A row of the sorted table is the record it shows: selected, renamed and written in the taken order.
    select({2});
    EXPECT_EQ(shownText(), QStringLiteral("a"));
    pane->setTitleOfSnapshotAtRow(2, QStringLiteral("First"));
    // Writes the rename at once instead of waiting for the event loop. The table is still sorted
    // downwards, but the folder must keep the taken order.
    pane->saveCurrentBinderDocumentSnapshotChangesIfNecessary();
    EXPECT_EQ(folderTitles(), QStringList({"Beta", "Gamma", "First"}));
    // The third click on the same column ends the cycle: ascending, descending, then no sorting,
    // with an empty sort column.
    pane->sortByColumn(QStringLiteral("TITLE"));
    EXPECT_EQ(rows(), QStringList({"Beta", "Gamma", "First"}));
    EXPECT_TRUE(pane->sortColumn().isEmpty());
    // The selection stays with its record.
    EXPECT_EQ(table.selectedRowIndexes(), platform::IndexSet {2});
    // A newly chosen column starts its own cycle, so the second click gives the descending order,
    // newest first.
    pane->sortByColumn(QStringLiteral("DATE"));
    pane->sortByColumn(QStringLiteral("DATE"));
    EXPECT_EQ(rows(), QStringList({"First", "Gamma", "Beta"}));
}

TEST_F(SnapshotsPane, TheTextShowsLinksInTheirColourCommentsToReadInvisiblesAndItemPathsAsTips)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(QStringLiteral("PLMTextLinkColor"), QColor(200, 10, 10));
    defaults.setBool(QStringLiteral("PLMUnderlineLinks"), true);
    const PLMBinderDocumentPointer notes = item(project->notes);
    const auto text = document->mainTextStorageForBinderDocument(scene);
    text->replaceCharacters(platform::Range(0, text->length()), QStringLiteral("See the notes, then decide."));
    // Characters 8 to 12 are the word "notes" and 20 to 25 the word "decide". The indexes used
    // further down fall inside them: 9 is in the item link, 21 in the comment, and 1 in plain
    // text.
    text->addAttribute(platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(notes->uniqueID()),
        platform::Range(8, 5));
    text->addComment_atRange(platform::AttributedString(QStringLiteral("Which notes?")), platform::Range(20, 6));
    // Taken after the link and the comment are added, so the snapshot carries both.
    ASSERT_TRUE(
        document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QStringLiteral("Linked"), false));
    // Sets a known state before the pane shows anything, so the later switch to true is a real
    // change.
    PLMTextDisplayToggles::of(*document).setShowsInvisibles(false);
    pane->setBinderDocument(scene);
    select({0});
    platform::TextView* view = pane->snapshotTextView();
    ASSERT_TRUE(view);
    ASSERT_EQ(shownText(), QStringLiteral("See the notes, then decide."));

    // Links in the preference's colour, underlined as asked; a change of the preference is followed.
    EXPECT_EQ(
        view->linkTextAttributes().value(platform::ForegroundColorAttributeName).value<QColor>(), QColor(200, 10, 10));
    EXPECT_TRUE(view->linkTextAttributes().contains(platform::UnderlineStyleAttributeName));
    defaults.setBool(QStringLiteral("PLMUnderlineLinks"), false);
    EXPECT_FALSE(view->linkTextAttributes().contains(platform::UnderlineStyleAttributeName));

    // An item link's tool tip is the item's place in the binder; other text keeps the proposed one.
    const std::optional<QString> tip = pane->textViewWillDisplayToolTipForCharacterAtIndex(*view, QString(), 9);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->endsWith(notes->title())) << tip->toStdString();
    EXPECT_TRUE(tip->contains(u'/')) << tip->toStdString();
    // An empty result means that the pane has no tip of its own and the proposed one stands.
    EXPECT_FALSE(pane->textViewWillDisplayToolTipForCharacterAtIndex(*view, QString(), 1));

    // A comment link is answered (shown read-only), not passed on.
    const QVariant commentLink = view->textStorage()->attribute(platform::LinkAttributeName, 21);
    ASSERT_FALSE(JXURLAdditions::commentUniqueID(commentLink).isEmpty());
    EXPECT_EQ(pane->textViewClickedOnLink(*view, commentLink, 21), std::optional<bool>(true));

    // Invisibles follow the project.
    ASSERT_TRUE(pane->snapshotLayoutManager());
    EXPECT_FALSE(pane->snapshotLayoutManager()->showsInvisibles());
    PLMTextDisplayToggles::of(*document).setShowsInvisibles(true);
    EXPECT_TRUE(pane->snapshotLayoutManager()->showsInvisibles());
    PLMTextDisplayToggles::of(*document).setShowsInvisibles(false);
    defaults.removeObject(QStringLiteral("PLMTextLinkColor"));
    defaults.removeObject(QStringLiteral("PLMUnderlineLinks"));
}

// In a pane as narrow as the inspector, the Date column shows its dates whole and the list needs no
// horizontal scroll bar: the titles take the width the dates leave.
TEST_F(SnapshotsPane, TheDateColumnFitsANarrowPaneWithoutAScrollBar)
{
    take(QStringLiteral("First version."), QStringLiteral("A snapshot with a rather long title"));
    take(QStringLiteral("Second version."), QStringLiteral("Two"));
    for (const int width : {240, 320}) {
        // Names the width in a failure message, since both widths run through the same checks.
        SCOPED_TRACE(width);
        QWidget window;
        window.resize(width, 480);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pane->view());
        window.show();
        // Widgets in a window that is not shown report themselves as not visible, so the scroll
        // bar check below means something only once the window is up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        pane->setBinderDocument(scene);
        platform::TableView& table = *pane->snapshotTableView();
        ASSERT_EQ(table.numberOfRows(), 2);
        QTest::qWait(50);
        const int date = table.columnWithIdentifier(QStringLiteral("DATE"));
        ASSERT_GE(date, 0);
        EXPECT_FALSE(table.horizontalScrollBar()->isVisible());
        // The right edge of the Date column must lie within the visible width. The next check
        // covers the other side: the column must not have been narrowed below the text it shows.
        EXPECT_LE(table.columnViewportPosition(date) + table.columnWidth(date), table.viewport()->width());
        for (int row = 0; row < table.numberOfRows(); ++row) {
            const QString shown = table.model()->index(row, date).data().toString();
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_GE(table.columnWidth(date), table.fontMetrics().horizontalAdvance(shown)) << shown.toStdString();
        }
        // A window deletes its child widgets when it goes out of scope. Detaching the view keeps
        // it alive for the next width and for the pane.
        pane->view()->setParent(nullptr);
    }
}

TEST_F(SnapshotsPane, AHiddenTableKeepsTheColumnWidthsTheWriterChose)
{
    const QString key = QStringLiteral("Book.plum.snapshotsTableColumns");
    platform::UserDefaults::standard().setObject(key, QVariantMap {{QStringLiteral("DATE"), 120}});
    // Removes the stored widths however the test ends, so later panes do not pick them up.
    const auto forget = qScopeGuard([&] { platform::UserDefaults::standard().removeObject(key); });
    platform::TableView& table = *pane->snapshotTableView();
    const int date = table.columnWithIdentifier(QStringLiteral("DATE"));
    ASSERT_GE(date, 0);

    // Hidden (the inspector's table at start-up), its sections follow its own narrow layout: what the writer
    // chose stays stored.
    table.header()->resizeSection(date, 36);
    table.header()->resizeSection(date, 48);
    EXPECT_EQ(platform::UserDefaults::standard().objectForKey(key).toMap(),
        (QVariantMap {{QStringLiteral("DATE"), 120}}));
}
