// The history entries a pane records as it shows item sets, and going back and forward through them.

#include "EditorPaneTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextView.h"

#include <QMenu>
#include <QToolButton>

namespace {

// Walks an editor pane through showing item sets, going back and forward, losing items and
// displaying a snapshot, and checks the list of entries and the current index after each move.
// Entries are variant maps that identify items by unique ID, and entryTitles turns those IDs back
// into titles so expectations stay readable. Steps within a test build on the history left by the
// steps before them, so moving one shifts the sizes and indexes expected later. Two tests also
// compare the pane's history with the copy in the main editor's stored state.
QStringList entryTitles(const QVariant& entry, const PLMMainDocument& document)
{
    QStringList titles;
    // The lookup result is used straight away, so an entry passed here may only name items the
    // document can still find by unique ID.
    for (const QString& uuid : entry.toMap().value(QStringLiteral("BinderDocUUIDs")).toStringList())
        titles.append(document.binderDocumentForUniqueID(uuid)->title());
    return titles;
}

} // namespace

TEST_F(EditorPaneTest, HistoryEntriesOfShownItemSets)
{
    struct Step {
        QStringList shown;
        QList<QStringList> history; // the entries afterwards, oldest first
        int index;
    };
    // The steps share one pane, so each row gives the history built by all rows up to it. After
    // the empty set the pane shows nothing, yet the index stays at 2, on the last entry recorded.
    const QList<Step> steps {
        {{"Scene 1", "Scene 2"}, {{"Scene 1", "Scene 2"}}, 0},
        // The same set again records nothing.
        {{"Scene 1", "Scene 2"}, {{"Scene 1", "Scene 2"}}, 0},
        // One item more or fewer replaces the entry.
        {{"Scene 1", "Scene 2", "Scene 3"}, {{"Scene 1", "Scene 2", "Scene 3"}}, 0},
        {{"Scene 2", "Scene 3"}, {{"Scene 2", "Scene 3"}}, 0},
        // Two items apart: a new entry.
        {{"Loose 1", "Loose 2"}, {{"Scene 2", "Scene 3"}, {"Loose 1", "Loose 2"}}, 1},
        {{"Chapter"}, {{"Scene 2", "Scene 3"}, {"Loose 1", "Loose 2"}, {"Chapter"}}, 2},
        // No items: no entry.
        {{}, {{"Scene 2", "Scene 3"}, {"Loose 1", "Loose 2"}, {"Chapter"}}, 2},
    };
    // The stored history is read from mainEditorStates at the end, so the pane takes the main
    // editor's name before it records anything.
    pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown.join(u',').toStdString());
        pane->setBinderDocuments(items(step.shown));
        QList<QStringList> history;
        for (const QVariant& entry : pane->navigationHistory())
            history.append(entryTitles(entry, *document));
        EXPECT_EQ(history, step.history);
        EXPECT_EQ(pane->currentDocHistoryIndex(), step.index);
    }
    // Entries carry the view mode they were shown in, and the editor states keep the history.
    EXPECT_EQ(pane->navigationHistory().last().toMap().value(QStringLiteral("ViewMode")).toUInt(), 2u);
    // The index only has a meaning together with the array it points into, so both stored values
    // are compared.
    const QVariantMap stored
        = PLMProjectDisplayPort::of(*document).crossPlatformUIStates().mainEditorStates.navigationHistory;
    EXPECT_EQ(stored.value(PLMNavigationHistoryArrayKey).toList(), pane->navigationHistory());
    EXPECT_EQ(stored.value(PLMNavigationHistoryCurrentIndexKey).toInt(), pane->currentDocHistoryIndex());
}

TEST_F(EditorPaneTest, HistoryBackForwardAndItsLimit)
{
    // Swapping one single item for another counts as two items apart, one gone and one added.
    // These three calls therefore leave three entries instead of replacing one.
    pane->setBinderDocuments(items({"Scene 1"}));
    pane->setBinderDocuments(items({"Chapter"}));
    pane->setBinderDocuments(items({"Loose 1"}));
    EXPECT_TRUE(pane->headerViewCanNavigateBack(*pane->headerView()));
    EXPECT_FALSE(pane->headerViewCanNavigateForward(*pane->headerView()));

    pane->navigateBack();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Chapter"});
    EXPECT_EQ(pane->navigationHistory().size(), 3);
    EXPECT_EQ(pane->currentDocHistoryIndex(), 1);
    EXPECT_TRUE(pane->headerView()->forwardButton()->isEnabled());
    pane->navigateForward();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Loose 1"});
    EXPECT_EQ(pane->currentDocHistoryIndex(), 2);

    // The back button's menu lists the entries behind, nearest first, and goes to the one chosen.
    QMenu* backMenu = pane->headerView()->backButton()->menu();
    ASSERT_TRUE(backMenu);
    pane->navigateForward();
    // The menu is filled when it is about to show. The signal is emitted by hand before each look
    // at the actions, which would otherwise be those of the previous opening.
    Q_EMIT backMenu->aboutToShow();
    ASSERT_EQ(backMenu->actions().size(), 2);
    EXPECT_EQ(backMenu->actions().at(0)->text(), QStringLiteral("Chapter"));
    EXPECT_EQ(backMenu->actions().at(1)->text(), QStringLiteral("Scene 1"));
    // A title's "&" shows as itself, not as the mark of a mnemonic.
    const PLMBinderDocumentPointer chapter = items({"Chapter"}).first();
    chapter->setTitle(QStringLiteral("Chapter & Verse"));
    Q_EMIT backMenu->aboutToShow();
    EXPECT_EQ(backMenu->actions().at(0)->text(), QStringLiteral("Chapter && Verse"));
    chapter->setTitle(QStringLiteral("Chapter"));
    Q_EMIT backMenu->aboutToShow();
    // Nearest first means that action p leads to entry index - 1 - p. From index 2, action 1 is
    // entry 0, Scene 1.
    backMenu->actions().at(1)->trigger();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Scene 1"});
    EXPECT_EQ(pane->currentDocHistoryIndex(), 0);
    pane->navigateForward();

    // A new set after going back drops the entries ahead.
    pane->navigateBack();
    // The index was 1, so the first step back reaches 0 and this one finds nothing behind. Loose 2
    // is then recorded after entry 0: Chapter and Loose 1 go, leaving Scene 1 and Loose 2.
    pane->navigateBack();
    pane->setBinderDocuments(items({"Loose 2"}));
    EXPECT_EQ(pane->navigationHistory().size(), 2);
    EXPECT_EQ(pane->currentDocHistoryIndex(), 1);

    // Entries whose items have all gone for good are left out of the menus and dropped before a navigation.
    PLMBinderController* binder = PLMBinderController::of(document->binderController());
    const PLMBinderDocumentPointer gone = item("Scene 1");
    binder->removeBinderDocument(gone);
    binder->removeBinderDocumentsFromUUIDLookUpTable({gone});
    pane->setBinderDocuments(items({"Scene 2"}));
    EXPECT_EQ(pane->navigationHistory().size(), 3);
    Q_EMIT backMenu->aboutToShow();
    ASSERT_EQ(backMenu->actions().size(), 1);
    EXPECT_EQ(backMenu->actions().at(0)->text(), QStringLiteral("Loose 2"));
    // Recording Scene 2 left the dead entry in place, with the index at 2. Dropping entry 0 now
    // has to move the index to 1 as well, so that the step back lands on Loose 2 at 0 and not on
    // Scene 2 again.
    pane->navigateBack();
    EXPECT_EQ(pane->navigationHistory().size(), 2);
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Loose 2"});
    EXPECT_EQ(pane->currentDocHistoryIndex(), 0);
    pane->navigateForward();

    // At most a hundred entries; the index stays on the newest.
    const QStringList alternating {"Loose 1", "Chapter", "Scene 2", "Scene 3"};
    // Neighbouring titles in the rotation differ, so no set is skipped or merged: 2 entries plus
    // 110 sets pass the limit. The last set is number 109, and 109 % 4 is 1, so the newest entry
    // must be Chapter.
    for (int i = 0; i < 110; ++i)
        pane->setBinderDocuments(items({alternating.at(i % alternating.size())}));
    EXPECT_EQ(pane->navigationHistory().size(), PLMDocumentViewController::MaximumHistoryEntries);
    EXPECT_EQ(pane->currentDocHistoryIndex(), PLMDocumentViewController::MaximumHistoryEntries - 1);
    EXPECT_EQ(titlesOf(pane->navigationHistory().last().toMap().value("BinderDocUUIDs").toStringList()),
        QStringList {alternating.at(109 % alternating.size())});
}

TEST_F(EditorPaneTest, HistoryEntriesLeaveWithTheirItems)
{
    struct Case {
        const char* name;
        QList<QStringList> history;
        int index;
        QStringList deleted;
        QList<QStringList> expected;
        int expectedIndex;
    };
    // In the merging case, taking out Scene 2 leaves Scene 1, Scene 1, Scene 3. The two equal
    // neighbours become one entry, and the index moves from 2 to 1 to stay on Scene 3. An index of
    // -1 stands for an empty history.
    const QList<Case> cases {
        {"only item of the current entry", {{"Scene 1"}, {"Scene 2"}, {"Scene 3"}}, 2, {"Scene 3"},
            {{"Scene 1"}, {"Scene 2"}}, 1},
        // Specified: the index of entry 0 becomes negative and is clamped to the last entry.
        {"item of entry 0 while current", {{"Scene 1"}, {"Scene 2"}, {"Scene 3"}}, 0, {"Scene 1"},
            {{"Scene 2"}, {"Scene 3"}}, 1},
        {"equal neighbours merge", {{"Scene 1"}, {"Scene 1", "Scene 2"}, {"Scene 3"}}, 2, {"Scene 2"},
            {{"Scene 1"}, {"Scene 3"}}, 1},
        {"one of several items", {{"Scene 1", "Scene 2", "Loose 1"}, {"Scene 3"}}, 0, {"Loose 1"},
            {{"Scene 1", "Scene 2"}, {"Scene 3"}}, 0},
        {"every entry", {{"Scene 1"}}, 0, {"Scene 1"}, {}, -1},
    };
    pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantList entries;
        for (const QStringList& titles : c.history)
            entries.append(QVariantMap {
                {QStringLiteral("BinderDocUUIDs"), PLMBinderController::uniqueIDsForBinderDocuments(items(titles))}});
        pane->setNavigationHistory_currentIndex(entries, c.index);
        // Only the history is told that the items go. They stay in the document, so later cases
        // can use the same titles again.
        pane->removeBinderDocumentsFromNavigationHistory(items(c.deleted));
        QList<QStringList> history;
        for (const QVariant& entry : pane->navigationHistory())
            history.append(entryTitles(entry, *document));
        EXPECT_EQ(history, c.expected);
        EXPECT_EQ(pane->currentDocHistoryIndex(), c.expectedIndex);
        // The stored form follows.
        const QVariantMap stored
            = PLMProjectDisplayPort::of(*document).crossPlatformUIStates().mainEditorStates.navigationHistory;
        // A missing key would read as 0, so the case expecting -1 passes only when the index of an
        // emptied history is written too.
        EXPECT_EQ(stored.value(PLMNavigationHistoryCurrentIndexKey).toInt(), c.expectedIndex);
        EXPECT_EQ(stored.value(PLMNavigationHistoryArrayKey).toList().size(), c.expected.size());
    }
}

TEST_F(EditorPaneTest, NavigationRestoresModeLiftsTheLockAndAnnouncesItself)
{
    int navigations = 0;
    const platform::ObserverToken token = platform::observe(PLMDocumentViewControllerDidNavigateNotification,
        pane.get(), [&navigations](const platform::Notification&) { ++navigations; });
    pane->setBinderDocuments(items({"Chapter"}));
    // The mode changes after the Chapter entry was recorded. Going back can restore 3 only if the
    // entry is brought up to date after that.
    pane->setEditorViewMode(3);
    pane->setBinderDocuments(items({"Loose 1", "Loose 2"}));
    pane->setEditorViewMode(1);
    ASSERT_TRUE(finishLoading());
    // The Plumenings selection is kept in the entry when the pane goes elsewhere.
    pane->firstTextView()->setSelectedRange(platform::Range(3, 2));
    pane->setLockedInPlace(true);

    pane->navigateBack();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Chapter"});
    EXPECT_EQ(pane->editorViewMode(), 3u);
    EXPECT_TRUE(pane->lockedInPlace());
    // Showing a set directly does not count as a navigation: two sets were shown before, and only
    // the step back is announced.
    EXPECT_EQ(navigations, 1);
    EXPECT_EQ(pane->navigationHistory().at(1).toMap().value("AggregateSelection").toStringList(),
        QStringList {platform::Range(3, 2).toString()});

    pane->navigateForward();
    ASSERT_TRUE(finishLoading());
    EXPECT_EQ(pane->editorViewMode(), 1u);
    EXPECT_EQ(pane->firstTextView()->selectedRange(), platform::Range(3, 2));
    EXPECT_EQ(navigations, 2);

    // Nothing ahead: a beep, nothing moves.
    pane->navigateForward();
    EXPECT_EQ(pane->currentDocHistoryIndex(), 1);
    EXPECT_EQ(navigations, 2);
}

TEST_F(EditorPaneTest, BackFromASnapshotShowsTheEntryUnderneath)
{
    pane->setBinderDocuments(items({"Scene 1"}));
    pane->setBinderDocuments(items({"Scene 2"}));
    ASSERT_TRUE(
        pane->loadSnapshotInfo({{QStringLiteral("SnapshotInfo"), QVariantMap {{"Text", QStringLiteral("Old.")}}},
            {QStringLiteral("SnapshotTitle"), QStringLiteral("Earlier")}}));
    // A snapshot is not an entry of its own. The index stays at 1 while it shows, so the first
    // step back only uncovers Scene 2, and it takes a second one to reach Scene 1.
    EXPECT_TRUE(pane->canNavigateBack());
    EXPECT_FALSE(pane->canNavigateForward());
    pane->navigateBack();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Scene 2"});
    EXPECT_EQ(pane->currentDocHistoryIndex(), 1);
    EXPECT_FALSE(pane->isDisplayingSnapshot());

    // Clearing keeps the current entry only.
    pane->navigateBack();
    ASSERT_TRUE(pane->canClearNavigationHistory());
    // The pane stands on entry 0 here, so the entry that goes is the one ahead, Scene 2.
    pane->clearNavigationHistory();
    ASSERT_EQ(pane->navigationHistory().size(), 1);
    EXPECT_EQ(entryTitles(pane->navigationHistory().first(), *document), QStringList {"Scene 1"});
    EXPECT_EQ(pane->currentDocHistoryIndex(), 0);
    EXPECT_FALSE(pane->canClearNavigationHistory());
}

TEST_F(EditorPaneTest, HistoryMenusNameSetsOfItems)
{
    pane->setBinderDocuments(items({"Scene 1", "Loose 1"}));
    pane->setEditorViewMode(2);
    pane->setBinderDocuments(items({"Loose 2"}));
    pane->setBinderDocuments(items({"Scene 3"}));
    // Moves from entry 2 to entry 1, which leaves one entry on each side and so one action in each
    // menu.
    pane->navigateBack();
    QMenu* backMenu = pane->headerView()->backButton()->menu();
    QMenu* forwardMenu = pane->headerView()->forwardButton()->menu();
    Q_EMIT backMenu->aboutToShow();
    Q_EMIT forwardMenu->aboutToShow();
    ASSERT_EQ(backMenu->actions().size(), 1);
    EXPECT_EQ(backMenu->actions().at(0)->text(), QStringLiteral("Multiple Documents"));
    EXPECT_FALSE(backMenu->actions().at(0)->icon().isNull());
    ASSERT_EQ(forwardMenu->actions().size(), 1);
    EXPECT_EQ(forwardMenu->actions().at(0)->text(), QStringLiteral("Scene 3"));
    forwardMenu->actions().at(0)->trigger();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Scene 3"});
    Q_EMIT backMenu->aboutToShow();
    EXPECT_EQ(backMenu->actions().size(), 2);
}
