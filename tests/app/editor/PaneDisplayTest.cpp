// What an editor pane shows for each kind of content in each view mode, the pane's parts, and what stays
// undoable in the project when the pane moves on.

#include "EditorPaneTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/UndoManager.h"

using editorpanetest::ScopedDefault;

// Each row runs the same path: set the preference, show the items, store the mode, clear and
// reload, then compare the chosen tab, the text storage and the undo manager. The last two must
// agree with the tab, since undoing in the wrong manager would change something the user does not
// see.
TEST_F(EditorPaneTest, DisplayByContentTypeAndViewMode)
{
    struct Case {
        QStringList titles;
        bool documentsWithChildrenAreGroups;
        // The values used here are 0 for the document itself, 1 for Plumenings, 2 for the
        // corkboard and 3 for the outliner.
        unsigned mode; // set as the single-document or the groups mode, whichever applies
        // As the rows show: 0 is nothing, 1 an item without children, 2 a document with children,
        // 3 the same document when the preference makes it a group, 4 a folder or root, and 5
        // several items.
        unsigned contentType;
        unsigned effectiveMode;
        QString tab;
        QString message; // for the message tab
        QStringList joined; // for Plumenings: the joined items
    };
    const QString text = PLMDocumentViewController::TextTab;
    const QString message = PLMDocumentViewController::MessageTab;
    const QString cork = PLMDocumentViewController::CorkboardTab;
    const QString outliner = PLMDocumentViewController::OutlinerTab;
    const QString media = PLMDocumentViewController::MediaTab;
    // Several items have no single text to show, so mode 0 turns into 1 for them, while a folder
    // such as Chapter keeps 0 and shows its own text. Joined lists run depth first and leave out
    // the container: Scene 3 comes before its two subscenes, and Chapter is not named.
    const QList<Case> cases {
        {{}, false, 0, 0, 0, message, "No Selection", {}},
        {{}, false, 2, 0, 2, message, "No Selection", {}},
        {{"Scene 1"}, false, 0, 1, 0, text, {}, {}},
        {{"Scene 1"}, false, 1, 1, 1, text, {}, {}},
        {{"Scene 1"}, false, 2, 1, 2, cork, {}, {}},
        {{"Scene 1"}, false, 3, 1, 3, outliner, {}, {}},
        {{"Picture"}, false, 0, 1, 0, media, {}, {}},
        {{"Scene 3"}, false, 0, 2, 0, text, {}, {}},
        {{"Scene 3"}, false, 1, 2, 1, text, {}, {"Subscene A", "Subscene B"}},
        {{"Scene 3"}, false, 2, 2, 2, cork, {}, {}},
        {{"Scene 3"}, true, 1, 3, 1, text, {}, {"Subscene A", "Subscene B"}},
        {{"Scene 3"}, true, 3, 3, 3, outliner, {}, {}},
        {{"Chapter"}, false, 0, 4, 0, text, {}, {}},
        {{"Chapter"}, false, 1, 4, 1, text, {}, {"Scene 1", "Scene 2", "Scene 3", "Subscene A", "Subscene B"}},
        {{"Chapter"}, false, 2, 4, 2, cork, {}, {}},
        {{"Chapter"}, false, 3, 4, 3, outliner, {}, {}},
        {{"Draft"}, false, 0, 4, 0, message, "Draft Folder", {}},
        {{"Draft"}, false, 2, 4, 2, cork, {}, {}},
        {{"Pictures"}, false, 1, 4, 1, message, "Not Enough Text Items", {}},
        {{"Loose 1", "Loose 2"}, false, 0, 5, 1, text, {}, {"Loose 1", "Loose 2"}},
        {{"Loose 1", "Loose 2"}, false, 1, 5, 1, text, {}, {"Loose 1", "Loose 2"}},
        {{"Loose 1", "Loose 2"}, false, 2, 5, 2, cork, {}, {}},
        {{"Loose 1", "Loose 2"}, false, 3, 5, 3, outliner, {}, {}},
        {{"Picture", "Picture 2"}, false, 1, 5, 1, message, "Multiple Non-Text Selection", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 mode %2 groups %3")
                         .arg(c.titles.join(u','))
                         .arg(c.mode)
                         .arg(c.documentsWithChildrenAreGroups)
                         .toStdString());
        // The preference has to be in place before the items are set, because the content type is
        // worked out from it: Scene 3 gives 2 without it and 3 with it. The object ends with the
        // loop body, so each row starts with its own.
        ScopedDefault groups(PLMTreatDocumentsWithChildrenAsGroups, c.documentsWithChildrenAreGroups);
        pane->setBinderDocuments(items(c.titles));
        ASSERT_EQ(pane->editorContentType(), c.contentType);
        // Types 0 to 2 take their view from the single-document mode, and from 3 on the groups
        // mode decides. Storing the wrong one would leave the row's mode without effect; the empty
        // selection also belongs to the first kind.
        if (c.contentType <= 2)
            pane->setEditorSingleDocumentViewMode(c.mode);
        else
            pane->setEditorGroupsViewMode(c.mode);
        // As a change of view mode does.
        pane->clearEditor();
        pane->reloadEditor();
        ASSERT_TRUE(finishLoading());
        EXPECT_EQ(pane->editorViewMode(), c.effectiveMode);
        EXPECT_EQ(pane->mainTabView()->selectedIdentifier(), c.tab);
        if (c.tab == message)
            EXPECT_EQ(pane->messageString(), c.message);
        if (!c.joined.isEmpty()) {
            EXPECT_EQ(titlesOf(pane->binderDocumentsForPlumeningsUUIDs()), c.joined);
            EXPECT_EQ(shownComponentTitles(), c.joined);
            EXPECT_EQ(pane->shownTextStorage(), pane->aggregateTextStorage().get());
            // The joined text has an undo manager of its own, apart from those of the items it is
            // made of.
            EXPECT_EQ(pane->textUndoManager(), pane->aggregateTextUndoManager());
        } else if (c.tab == text) {
            // The item's own text, with its own undo.
            const PLMBinderDocumentPointer shown = item(c.titles.first());
            EXPECT_EQ(pane->shownTextStorage(), document->mainTextStorageForBinderDocument(shown).get());
            EXPECT_EQ(pane->textUndoManager(), document->undoManagerForBinderDocument(shown));
            EXPECT_TRUE(pane->textView()->isEditable());
        } else {
            // Where no text is shown, undo falls back to the project's manager, so a corkboard or
            // outliner undoes project steps.
            EXPECT_EQ(pane->shownTextStorage(), nullptr);
            EXPECT_EQ(pane->textUndoManager(), document->undoManager());
        }
        // The groups mode is put back so that one row's mode is not carried into the next.
        // Emptying the pane matters as well: several rows in succession show the same item, and
        // setting an unchanged set would be skipped.
        pane->setEditorGroupsViewMode(2);
        pane->setBinderDocuments({});
    }
}

TEST_F(EditorPaneTest, ModesCarriedAndPutAsideBetweenItemSets)
{
    // A single leaf in corkboard mode, then a folder: the folder opens as a corkboard too.
    pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments(items({"Scene 1"}));
    pane->setEditorSingleDocumentViewMode(2);
    pane->clearEditor();
    pane->reloadEditor();
    pane->setBinderDocuments(items({"Chapter"}));
    // The groups mode was 1 at the start, so a 2 here can only have come from the single-document
    // mode.
    EXPECT_EQ(pane->editorViewMode(), 2u);

    // A folder keeping its own view mode (outliner); the next set gets the groups mode back.
    item("Empty")->setGroupViewType(3);
    pane->setBinderDocuments(items({"Empty"}));
    EXPECT_EQ(pane->editorViewMode(), 3u);
    // While the folder's own mode 3 is in force, the mode it displaced waits here. Below, -1 means
    // that nothing is put aside, which must hold again once the pane has left the folder, or a
    // later change would restore a stale mode.
    EXPECT_EQ(pane->defaultGroupViewMode(), 2);
    pane->setBinderDocuments(items({"Chapter"}));
    EXPECT_EQ(pane->editorViewMode(), 2u);
    EXPECT_EQ(pane->defaultGroupViewMode(), -1);

    // Search results open as documents while the preference says so; leaving them restores the mode.
    ScopedDefault search(PLMToggleEditorRegardlessDuringSearch, true);
    pane->setBinderDocuments_fromSearchTable(items({"Empty"}), true);
    // Empty still has its own outliner mode of 3, yet the search rule wins and the groups mode is
    // 0, which opens the folder's text.
    EXPECT_EQ(pane->editorGroupsViewMode(), 0u);
    EXPECT_EQ(pane->mainTabView()->selectedIdentifier(), PLMDocumentViewController::TextTab);
    pane->setBinderDocuments(items({"Pictures"}));
    EXPECT_EQ(pane->editorGroupsViewMode(), 2u);
    // The mode kept for the time of the search has been given back and cleared; -1 again stands
    // for nothing kept.
    EXPECT_EQ(pane->preSearchViewMode(), -1);
}

TEST_F(EditorPaneTest, SameItemsChangeNothingAndALockedPaneIgnoresNewItems)
{
    int changes = 0;
    // The pane is given as the sender, so the counter goes up only for this pane's own changes of
    // content.
    platform::ObserverToken token = platform::observe(PLMDocumentViewControllerDidChangeCurrentDocumentNotification,
        pane.get(), [&](const platform::Notification&) { ++changes; });
    pane->setBinderDocuments(items({"Loose 1", "Loose 2"}));
    EXPECT_EQ(changes, 1);
    // The same items in the same order post no notification and add no history entry, so callers
    // may repeat the call freely.
    pane->setBinderDocuments(items({"Loose 1", "Loose 2"}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pane->navigationHistory().size(), 1);
    // The other exportable-only flag reloads.
    pane->setBinderDocuments_fromSearchTable_includesExportableOnly(items({"Loose 1", "Loose 2"}), false, true);
    EXPECT_EQ(changes, 2);

    pane->setLockedInPlace(true);
    pane->setBinderDocuments(items({"Scene 1"}));
    // A reload must not let the refused item in by another way: the set shown stays, and no
    // further change is announced.
    pane->reloadBinderDocuments();
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList({"Loose 1", "Loose 2"}));
    EXPECT_EQ(changes, 2);
}

TEST_F(EditorPaneTest, ProjectUndoSurvivesChangesOfTheShownItems)
{
    // A project step (as Move to Trash registers it: the binder controller as target) and text steps of a
    // text storage that the project's undo manager recorded while the pane showed it.
    platform::UndoManager* undo = document->undoManager();
    // With grouping by event off, each begin and end pair below makes exactly one step, so the
    // count can be checked without returning to the event loop.
    undo->setGroupsByEvent(false);
    const PLMBinderDocumentPointer loose = item("Loose 1");
    int movesUndone = 0;
    undo->beginUndoGrouping();
    // The target matters more than the action: steps can be dropped by target, which is how the
    // text's steps can go while this one stays.
    undo->registerUndo(document->binderController(), [&] { ++movesUndone; });
    undo->endUndoGrouping();
    undo->setActionName(QStringLiteral("Move to Trash"));

    pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments({loose});
    const platform::TextStorage* looseText = pane->shownTextStorage();
    ASSERT_TRUE(looseText);
    undo->beginUndoGrouping();
    // The action is empty because only the presence of a step for this storage is tested.
    undo->registerUndo(looseText, [] {});
    undo->endUndoGrouping();
    ASSERT_EQ(undo->undoCount(), 2);

    // Showing it again elsewhere (in a joined text) keeps its steps; showing other items drops them only.
    pane->setBinderDocuments(items({"Loose 1", "Loose 2"}));
    ASSERT_TRUE(finishLoading());
    EXPECT_EQ(undo->undoCount(), 2);
    // Loose 1 is not among Chapter's parts, so its text is no longer shown and its step goes: the
    // count falls from 2 to 1.
    pane->setBinderDocuments(items({"Chapter"}));
    ASSERT_TRUE(finishLoading());
    EXPECT_EQ(undo->undoCount(), 1);
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Move to Trash"));
    // Running the remaining step shows that it is still whole and not just counted.
    undo->undo();
    EXPECT_EQ(movesUndone, 1);
}

TEST_F(EditorPaneTest, EditorStatesFollowTheAutosaveName)
{
    PLMCrossPlatformUIStates& states = PLMProjectDisplayPort::of(*document).crossPlatformUIStates();
    auto other = PLMDocumentViewController::initWithMainWindowController(window.get());
    // Until a pane has a name it has no stored states at all, so users of this pointer must expect
    // null.
    EXPECT_EQ(pane->editorStates(), nullptr);
    pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
    other->setAutosaveName(QStringLiteral("supportingDocumentEditor"));
    // Addresses are compared, not contents: the pane works directly on the project's states and
    // not on a copy.
    EXPECT_EQ(pane->editorStates(), &states.mainEditorStates);
    EXPECT_EQ(other->editorStates(), &states.supportingEditorStates);
    // An unknown name falls back to the main editor's states. Two panes can therefore share one
    // set, which is why the supporting name is given back before items are shown.
    other->setAutosaveName(QStringLiteral("anything"));
    EXPECT_EQ(other->editorStates(), &states.mainEditorStates);

    other->setAutosaveName(QStringLiteral("supportingDocumentEditor"));
    pane->setBinderDocuments(items({"Chapter"}));
    other->setBinderDocuments(items({"Scene 1"}));
    // The states hold unique IDs and not titles, so a renamed item is still found.
    EXPECT_EQ(states.mainEditorStates.currentBinderDocumentIdentifiers, QStringList {item("Chapter")->uniqueID()});
    EXPECT_EQ(
        states.supportingEditorStates.currentBinderDocumentIdentifiers, QStringList {item("Scene 1")->uniqueID()});
    EXPECT_EQ(states.mainEditorStates.groupViewMode, 2);
    EXPECT_EQ(states.mainEditorStates.currentViewMode, 2);

    // Keys of an unnamed pane start with "." and are refused by the document.
    auto unnamed = PLMDocumentViewController::initWithMainWindowController(window.get());
    EXPECT_EQ(unnamed->webURLAutosaveName(), QStringLiteral(".webURL"));
    EXPECT_EQ(pane->outlinerColumnWidthsAutosaveName(), QStringLiteral("mainDocumentEditor.outlinerColumnsWidths"));
    // The widths are read here from the "widths" map inside the "outlinerColumnsState" value, a
    // different key from the similar one checked just above.
    document->setUIElementState_forKey(QVariantMap {{"widths", QVariantMap {{"title", 120}}}},
        QStringLiteral("mainDocumentEditor.outlinerColumnsState"));
    EXPECT_EQ(pane->savedOutlinerColumnWidths().value(QStringLiteral("title")).toInt(), 120);

    // A header bar saved hidden comes up hidden.
    states.supportingEditorStates.headerBarVisible = false;
    auto hidden = PLMDocumentViewController::initWithMainWindowController(window.get());
    // The saved state has to be written before this call, since giving the name is what applies it
    // to the new pane.
    hidden->setAutosaveName(QStringLiteral("supportingDocumentEditor"));
    EXPECT_TRUE(hidden->headerView()->isHidden());
}

TEST_F(EditorPaneTest, CloseHookLetsGoOfTheDocument)
{
    pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
    pane->setBinderDocuments(items({"Scene 1"}));
    ASSERT_TRUE(pane->shownTextStorage());
    // Another project's notifications change nothing.
    PLMMainDocument stranger;
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentWillCloseNotification, &stranger);
    EXPECT_EQ(pane->mainDocument(), document.get());

    // A selection away from the start gives the last save something it could not store by
    // accident.
    pane->textView()->setSelectedRange(platform::Range(2, 1));
    // The last save comes before the close notification, while the pane still has its document. It
    // writes the selection twice, to the editor states for the window and to the item itself, and
    // the scroll position under the pane's name.
    platform::NotificationCenter::defaultCenter().post(
        PLMMainDocumentWillPerformLastSaveBeforeCloseNotification, document.get());
    EXPECT_EQ(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().mainEditorStates.selectedTextRanges,
        QList<platform::Range>({platform::Range(2, 1)}));
    EXPECT_EQ(item("Scene 1")->selectedRanges(), QList<platform::Range>({platform::Range(2, 1)}));
    EXPECT_TRUE(document->UIStateForKey(QStringLiteral("mainDocumentEditor.scrollRect")).isValid());

    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentWillCloseNotification, document.get());
    EXPECT_EQ(pane->mainDocument(), nullptr);
    EXPECT_EQ(pane->mainWindowController(), nullptr);
    EXPECT_EQ(pane->shownTextStorage(), nullptr);
    // The document still owns the text storage after the pane has let go, so the pane's layout
    // manager must have been taken off it; otherwise the storage would go on referring to a closed
    // pane.
    EXPECT_EQ(document->mainTextStorageForBinderDocument(item("Scene 1"))->layoutManagers().size(), 0u);
    // Destroying the pane here, before the fixture is taken down, shows that its destructor
    // manages without a document.
    pane.reset();
}

TEST_F(EditorPaneTest, OutsideFilesAndAddressesUntilItemsAreShownAgain)
{
    pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
    pane->setBinderDocuments(items({"Scene 1"}));
    // A failed load is not without effect: the items are gone afterwards, although nothing from
    // outside is shown in their place.
    EXPECT_FALSE(pane->loadMediaFileFromPath(pathFor(QStringLiteral("missing.png"))));
    EXPECT_TRUE(pane->binderDocumentUUIDs().isEmpty());
    EXPECT_FALSE(pane->isDisplayingExternalMedia());

    const QString file = pathFor(QStringLiteral("photo.png"));
    // The bytes are no picture and the load still succeeds, so a true result does not mean that
    // the file could be decoded.
    documenttest::writeBytes(file, "not really a picture");
    ASSERT_TRUE(pane->loadMediaFileFromPath(file));
    EXPECT_TRUE(pane->isDisplayingExternalMedia());
    // The header shows the path, and it is locked against editing because there is no item whose
    // title could be changed.
    EXPECT_EQ(pane->headerView()->stringValue(), file);
    EXPECT_FALSE(pane->headerView()->isEditable());
    EXPECT_EQ(pane->mainTabView()->selectedIdentifier(), PLMDocumentViewController::MediaTab);
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("mainDocumentEditor.mediaFilePath")).toString(), file);

    pane->loadWebURL(QUrl(QStringLiteral("https://example.org/notes")));
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("mainDocumentEditor.webURL")).toString(),
        QStringLiteral("https://example.org/notes"));

    // Items shown again forget the outside things, so that a reopened project shows items.
    pane->setBinderDocuments(items({"Scene 1"}));
    EXPECT_FALSE(pane->isDisplayingExternalMedia());
    // An invalid value means the key is gone, not that an empty path is stored. Were it left,
    // reopening the project would bring the file back instead of the items.
    EXPECT_FALSE(document->UIStateForKey(QStringLiteral("mainDocumentEditor.mediaFilePath")).isValid());
    EXPECT_FALSE(document->UIStateForKey(QStringLiteral("mainDocumentEditor.webURL")).isValid());
    EXPECT_EQ(pane->headerView()->stringValue(), QStringLiteral("Scene 1"));
    EXPECT_TRUE(pane->headerView()->isEditable());
}

TEST_F(EditorPaneTest, SnapshotsShownReadOnly)
{
    pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
    pane->setBinderDocuments(items({"Scene 1"}));
    const QVariantMap info {{"Text", QVariant::fromValue(platform::AttributedString(QStringLiteral("Older text.")))},
        {"Date", QStringLiteral("2026-01-02")}};
    // Without a title or a text the description is refused and the pane stays as it was.
    EXPECT_FALSE(pane->loadSnapshotInfo({{"SnapshotInfo", info}}));
    // The first call has a text but no title, the second a title but no text. Both are refused
    // before anything is cleared, unlike a missing media file, so Scene 1 stays.
    EXPECT_FALSE(pane->loadSnapshotInfo({{"SnapshotInfo", QVariantMap {{"Date", "x"}}}, {"SnapshotTitle", "Old"}}));
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Scene 1"});

    // The ID tells which item the snapshot belongs to. It does not make that item the pane's
    // content, so the list of shown items is empty afterwards.
    ASSERT_TRUE(pane->loadSnapshotInfo({{"SnapshotInfo", info}, {"SnapshotTitle", QStringLiteral("Scene 1 (January)")},
        {"SnapshotBinderUUID", item("Scene 1")->uniqueID()}}));
    EXPECT_TRUE(pane->isDisplayingSnapshot());
    EXPECT_TRUE(pane->binderDocumentUUIDs().isEmpty());
    EXPECT_EQ(pane->shownTextStorage()->string(), QStringLiteral("Older text."));
    EXPECT_FALSE(pane->textView()->isEditable());
    EXPECT_EQ(pane->headerView()->stringValue(), QStringLiteral("Scene 1 (January)"));
    EXPECT_EQ(pane->currentView(), pane->textView());
    // Kept for the next opening without its text, which the snapshot store gives back.
    const QVariantMap stored = document->UIStateForKey(QStringLiteral("mainDocumentEditor.snapshotInfo")).toMap();
    EXPECT_EQ(stored.value("SnapshotTitle").toString(), QStringLiteral("Scene 1 (January)"));
    EXPECT_FALSE(stored.value("SnapshotInfo").toMap().contains("Text"));

    // Scene 1 was shown before, but the snapshot emptied the item list, so this counts as a
    // change. It must also undo the read-only state, or the item's own text could not be edited.
    pane->setBinderDocuments(items({"Scene 1"}));
    EXPECT_FALSE(pane->isDisplayingSnapshot());
    EXPECT_FALSE(document->UIStateForKey(QStringLiteral("mainDocumentEditor.snapshotInfo")).isValid());
    EXPECT_TRUE(pane->textView()->isEditable());
}
