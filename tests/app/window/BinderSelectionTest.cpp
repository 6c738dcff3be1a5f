/*
 * Drives a project window of the ProjectWindowTest fixture and checks which of its two editors,
 * main or supporting, takes up what is selected in the binder. Some tests change the selection
 * under the restoring flag and then call the load themselves, so the result can be read at once.
 * The others go through focus, clicks or timed waits, to cover the 0.1 s delay and the changes
 * that must not load. Results are read as the titles an editor holds and as its count of loads.
 * Table-driven tests run their rows in one window, so a row starts from the state the previous one
 * left.
 */
#include "WindowTestSupport.h"

namespace {

// The editor made current before the load. It decides the outcome where the mode follows the
// focus: in mode 0 with a split, Supporting gives SupportingPane.
enum class Focus { Main, Supporting };
// Bit flags, so that the two editors can be checked as one number: MainPane | SupportingPane is 1
// | 2 = 3, which is BothPanes.
enum Loaded { None = 0, MainPane = 1, SupportingPane = 2, BothPanes = 3 };

// One row of the table below. As the rows use them, the modes are 0 current, 1 top-left, 2
// bottom-right, 3 other, 4 both and 5 none; the split types are 0 not split, 1 stacked and 2 side
// by side. Stacked, the supporting editor is the top one; side by side, the main editor is the
// left one.
struct DrivenCase {
    const char* name;
    quint64 mode;
    quint64 splitType;
    const char* item;
    bool loadsNonGroupsInOther = false;
    Focus focus = Focus::Main;
    // An int and not a Loaded, because it is compared with the result of or-ing two flags.
    int expected = None;
};

} // namespace

// Which editors a binder selection loads into, by the selection mode, the split and the kind of item.
TEST_F(ProjectWindowTest, TheBinderSelectionModeChoosesTheDrivenEditors)
{
    openWindow();
    // The order matters at the end: the last row leaves mode 0 with the non-groups flag on, and
    // the checks after the loop read those values back.
    const DrivenCase cases[] = {
        {"current, not split", 0, 0, "s1", false, Focus::Main, MainPane},
        {"other, not split: the focused editor", 3, 0, "s1", false, Focus::Main, MainPane},
        {"none, not split", 5, 0, "s1", false, Focus::Main, None},
        {"none, split", 5, 2, "s1", false, Focus::Main, None},
        {"current, split, supporting focused", 0, 2, "s1", false, Focus::Supporting, SupportingPane},
        {"top-left, side by side: the main editor", 1, 2, "s1", false, Focus::Supporting, MainPane},
        {"top-left, stacked: the supporting editor", 1, 1, "s1", false, Focus::Main, SupportingPane},
        {"bottom-right, side by side: the supporting editor", 2, 2, "s1", false, Focus::Main, SupportingPane},
        {"bottom-right, stacked: the main editor", 2, 1, "s1", false, Focus::Supporting, MainPane},
        {"other, split", 3, 2, "s1", false, Focus::Main, SupportingPane},
        {"both", 4, 1, "s1", false, Focus::Main, BothPanes},
        // Non-groups in the other editor: folders load as usual, documents go to the editor not driven,
        // a document with children loads into both.
        {"non-groups, folder", 1, 2, "Chapter", true, Focus::Main, MainPane},
        {"non-groups, document", 1, 2, "s1", true, Focus::Main, SupportingPane},
        {"non-groups, document with children", 1, 2, "Parent", true, Focus::Main, BothPanes},
        {"non-groups, both, stacked: the bottom editor", 4, 1, "s1", true, Focus::Main, MainPane},
        {"non-groups only in modes 1, 2 and 4", 0, 2, "s1", true, Focus::Main, MainPane},
    };
    for (const DrivenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The split is set before the focus, so a supporting editor made current belongs to a
        // window that is already split.
        controller->setDocumentSplitType(c.splitType);
        controller->setCurrentDocumentViewController(c.focus == Focus::Main
                ? controller->mainDocumentViewController()
                : controller->supportingDocumentViewController());
        controller->setBinderSelectionMode(c.mode);
        controller->setBinderSelectionModeLoadsNonGroupsInOtherEditor(c.loadsNonGroupsInOther);
        PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
        PLMDocumentViewController* supportingPane = controller->supportingDocumentViewController();
        // Both editors are emptied, or the previous row's item would pass for a fresh load. The
        // first two rows leave s1 in the main editor; the third expects None but would then read
        // MainPane.
        mainPane->setBinderDocuments({});
        supportingPane->setBinderDocuments({});

        // The selection changes under the restoring flag and the load is called by hand straight
        // after, so the check does not hang on the 0.1 s delay.
        controller->setRestoringSavedSelection(true);
        selectInBinder({QString::fromLatin1(c.item)});
        controller->setRestoringSavedSelection(false);
        controller->setBinderDocumentsUsingBinderSelectionWithCurrentEvent(platform::Event());

        const QStringList shown {QString::fromLatin1(c.item)};
        // An editor counts when it holds exactly the case's item; an empty one or one with other
        // documents adds 0. For the row "both", the two matches give 1 | 2 = 3.
        const int loaded = (titlesOf(mainPane->binderDocuments()) == shown ? MainPane : 0)
            | (titlesOf(supportingPane->binderDocuments()) == shown ? SupportingPane : 0);
        EXPECT_EQ(loaded, c.expected);
    }
    // The mode and the flag live in the project's UI state.
    EXPECT_EQ(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderSelectionAffectsMode, 0u);
    // True because the last row switched the flag on; a row added after it has to keep mode 0 and
    // the flag, or these two checks must change with it.
    EXPECT_TRUE(
        PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderSelectionAffectsLoadsNonGroupsInOtherEditor);
}

// Three locks in turn on the same editor: a joined chapter, a corkboard of the chapter and a
// single document. The main editor must keep its content through them, while the supporting one
// takes what the lock turns away.
TEST_F(ProjectWindowTest, AnEditorLockedInPlaceHandsTheSelectionToTheOtherOrGoesToTheItem)
{
    // The redirection to the other editor depends on this preference; the last step switches it
    // off again.
    setDefault(PLMSelectionAffectsOtherEditorWhenLockedInPlace, true);
    openWindow();
    controller->setDocumentSplitType(2);
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    PLMDocumentViewController* supportingPane = controller->supportingDocumentViewController();
    controller->setCurrentDocumentViewController(mainPane);
    // Selects one item and loads it with a plain event, without waiting for the delay. The mode
    // and the locks in force at the call decide where it goes.
    const auto load = [&](const QString& name) {
        controller->setRestoringSavedSelection(true);
        selectInBinder({name});
        controller->setRestoringSavedSelection(false);
        controller->setBinderDocumentsUsingBinderSelectionWithCurrentEvent(platform::Event());
    };

    // The focused editor shows the chapter joined and is locked: it keeps the chapter, and items outside it
    // go to the other editor, whose header shows that the binder drives it.
    mainPane->setEditorGroupsViewMode(1);
    // The view mode for groups is set before the chapter is loaded, and the assertion below
    // confirms that the load took it up. The lock comes last, when the chapter is already in
    // place.
    mainPane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    ASSERT_EQ(mainPane->editorViewMode(), 1u);
    mainPane->setLockedInPlace(true);
    // Asked for explicitly after the lock, so that the header is checked in its refreshed state.
    controller->updateNavigableEditorIndicators();
    EXPECT_TRUE(mainPane->headerView()->isFocused()) << "a locked joined text still takes its own items";

    // s2 is inside the chapter, so the joined text already contains it: the main editor still
    // holds the chapter and nothing is handed over.
    load(QStringLiteral("s2"));
    EXPECT_EQ(titlesOf(mainPane->binderDocuments()), QStringList {QStringLiteral("Chapter")});
    // Zero can be expected outright because no step so far has put anything in the supporting
    // editor. The corkboard step below compares with an earlier count instead.
    EXPECT_EQ(loadsOf(supportingPane), 0) << "the locked joined text goes to the item instead";

    // The item "a" belongs to Part and not to the chapter, so the locked text cannot go to it and
    // the supporting editor loads it.
    load(QStringLiteral("a"));
    EXPECT_EQ(titlesOf(mainPane->binderDocuments()), QStringList {QStringLiteral("Chapter")});
    EXPECT_EQ(titlesOf(supportingPane->binderDocuments()), QStringList {QStringLiteral("a")});

    // Locked on a corkboard of the chapter, in mode "Both": only the other editor loads.
    mainPane->setLockedInPlace(false);
    // The lock is lifted while the view mode and the content change, then set again, so the editor
    // is locked on the corkboard.
    mainPane->setEditorGroupsViewMode(2);
    mainPane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    mainPane->setLockedInPlace(true);
    controller->setBinderSelectionMode(4);
    // Taken after the chapter was put in place, so that whatever that step added to the count is
    // already in it. Mode 4 would otherwise drive both editors, and s3 must leave this number as
    // it is.
    const int mainLoads = loadsOf(mainPane);
    load(QStringLiteral("s3"));
    EXPECT_EQ(loadsOf(mainPane), mainLoads);
    EXPECT_EQ(titlesOf(supportingPane->binderDocuments()), QStringList {QStringLiteral("s3")});

    // With a locked single document in mode "Current", the other editor's header shows it is driven.
    controller->setBinderSelectionMode(0);
    // A locked single document differs from the joined chapter: s4 is not part of what it shows,
    // so the indicator passes to the other header even before the load.
    mainPane->setLockedInPlace(false);
    mainPane->setBinderDocuments({item(QStringLiteral("s1"))});
    mainPane->setLockedInPlace(true);
    controller->updateNavigableEditorIndicators();
    EXPECT_FALSE(mainPane->headerView()->isFocused());
    EXPECT_TRUE(supportingPane->headerView()->isFocused());
    load(QStringLiteral("s4"));
    EXPECT_EQ(titlesOf(mainPane->binderDocuments()), QStringList {QStringLiteral("s1")});
    EXPECT_EQ(titlesOf(supportingPane->binderDocuments()), QStringList {QStringLiteral("s4")});

    // Turning the preference off gives the indicator back to the locked editor at once.
    setDefault(PLMSelectionAffectsOtherEditorWhenLockedInPlace, false);
    EXPECT_TRUE(mainPane->headerView()->isFocused());
    EXPECT_FALSE(supportingPane->headerView()->isFocused());
}

TEST_F(ProjectWindowTest, QuickSelectionChangesLoadOnlyTheLastAfterTheSelectionSettles)
{
    openWindow();
    // The binder needs the focus here, since a selection change without it loads nothing, as the
    // next test shows.
    binder().setFocus();
    ASSERT_TRUE(binder().hasFocus());
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    for (const char* name : {"s1", "s2", "s3", "s4", "s5"}) {
        selectInBinder({QString::fromLatin1(name)});
        // Shorter than the 0.1 s delay, so the pending load is pushed back before it can run. The
        // five changes take about 100 ms together, and a delay counted from the first one would be
        // due around the end of the loop.
        QTest::qWait(20);
    }
    EXPECT_EQ(loadsOf(mainPane), 0) << "each change re-arms the 0.1 s delay";
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsOf(mainPane) > 0; }, 1000));
    // Longer than the delay, so that a second load still pending would have run by now and made
    // the count 2.
    QTest::qWait(150);
    EXPECT_EQ(loadsOf(mainPane), 1);
    EXPECT_EQ(titlesOf(mainPane->binderDocuments()), QStringList {QStringLiteral("s5")});
    // The project's name, then the loaded item's. "[*]" is Qt's placeholder for the modified mark,
    // which windowTitle() returns unreplaced.
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("Novel - s5[*]"));
    // The selection is kept for the next opening.
    EXPECT_EQ(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderSelectedDocumentIdentifiers,
        QStringList {uuids[QStringLiteral("s5")]});
}

// The rows share one load count that must stay at 0, so a late load from one row would also show
// in the rows after it.
TEST_F(ProjectWindowTest, SelectionChangesTheProgramMakesOrThatHappenElsewhereLoadNothing)
{
    openWindow();
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"binder without the focus",
            [&] {
                // Moves the focus into the editor, so the selection changes while the binder is
                // not where the user is working.
                mainPane->makeCurrentViewFirstResponder();
                selectInBinder({QStringLiteral("s1")});
            }},
        {"while restoring",
            [&] {
                binder().setFocus();
                // The flag is already off again when the wait below begins, so the row also shows
                // that the ignored change is not made up for later.
                controller->setIgnoreSelectionChanges(true);
                selectInBinder({QStringLiteral("s2")});
                controller->setIgnoreSelectionChanges(false);
            }},
        {"an empty selection",
            [&] {
                binder().setFocus();
                // The previous row left s2 selected, so this is a real change, from one item to
                // none.
                binder().selectRowIndexes({});
            }},
        {"a revealed item",
            [&] {
                binder().setFocus();
                controller->revealBinderDocumentsInBinder({item(QStringLiteral("b"))});
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Twice the 0.1 s delay, so a load that had been scheduled would have run before the count
        // is read.
        QTest::qWait(200);
        EXPECT_EQ(loadsOf(mainPane), 0);
    }
    // Shows that the last row did change the selection, and that its zero loads are not due to a
    // reveal that did nothing.
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("b")});
}

TEST_F(ProjectWindowTest, ARestoredSelectionSkipsDeletedItemsAndLoadsNoEditor)
{
    // The callback writes the saved selection into the project's state for the window to restore.
    // The middle identifier belongs to no item, so three saved entries give two selected ones.
    openWindow([&](PLMMainDocument& opened) {
        PLMProjectDisplayPort::of(opened).crossPlatformUIStates().binderSelectedDocumentIdentifiers
            = {uuids[QStringLiteral("s1")], QStringLiteral("D5A6F0E2-0000-4000-8000-DELETED00000"),
                uuids[QStringLiteral("a")]};
    });
    EXPECT_EQ(selectedInBinder(), (QStringList {QStringLiteral("s1"), QStringLiteral("a")}));
    // Waits past the delay, because a load set off by the restored selection could come after
    // openWindow has returned.
    QTest::qWait(200);
    EXPECT_EQ(loadsOf(controller->mainDocumentViewController()), 0);
    EXPECT_TRUE(controller->mainDocumentViewController()->binderDocuments().isEmpty());
}

TEST_F(ProjectWindowTest, ARevealBreaksTheHoistOnlyWhenAsked)
{
    openWindow();
    PLMBinderController& binderController = *PLMBinderController::of(document->binderController());
    // Part is hoisted while s3 is in the chapter, outside it, so s3 cannot be reached without
    // breaking the hoist.
    binderController.setHoistedDocument(item(QStringLiteral("Part")));
    const platform::IndexSet kept
        = controller->revealBinderDocumentsInBinder_breakHoistIfNecessary_selectRevealedDocuments(
            {item(QStringLiteral("s3"))}, false, true);
    // With breaking not allowed, the reveal gives back no rows and leaves the hoist as it was,
    // although selecting was asked for.
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_EQ(binderController.hoistedDocument(), item(QStringLiteral("Part")));

    // The saved expansion is cleared and the chapter collapsed, so nothing has s3 on view
    // beforehand and the reveal has to open the way to it.
    PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderExpandedDocumentIdentifiers.clear();
    binder().collapseItem(item(QStringLiteral("Chapter")));
    const platform::IndexSet revealed
        = controller->revealBinderDocumentsInBinder_breakHoistIfNecessary_selectRevealedDocuments(
            {item(QStringLiteral("s3"))}, true, true);
    EXPECT_FALSE(binderController.hoistedDocument());
    EXPECT_EQ(revealed.count(), 1);
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("s3")});
}

TEST_F(ProjectWindowTest, ExportableDescendantsJoinTheSelectionWithoutRepeats)
{
    openWindow();
    // Leaves a gap in the chapter: of s1 to s5, the first row expects four texts, without s2.
    item(QStringLiteral("s2"))->setIncludeInExport(false);
    struct Case {
        const char* name;
        QStringList selection;
        bool includeEnclosingGroup;
        QStringList expected;
    };
    const Case cases[] = {
        {"a folder gives its exportable texts", {QStringLiteral("Chapter")}, false,
            {QStringLiteral("s1"), QStringLiteral("s3"), QStringLiteral("s4"), QStringLiteral("s5")}},
        {"with the enclosing group", {QStringLiteral("Part")}, true,
            {QStringLiteral("Part"), QStringLiteral("a"), QStringLiteral("b")}},
        {"a document with children comes first", {QStringLiteral("Parent")}, false,
            {QStringLiteral("Parent"), QStringLiteral("child")}},
        {"an item inside a selected folder is not repeated", {QStringLiteral("Part"), QStringLiteral("a")}, false,
            {QStringLiteral("a"), QStringLiteral("b")}},
        {"nothing for nothing", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, as it decides whether a selected folder is in the result: with it
        // Part gives Part, a, b, without it a, b.
        setDefault(PLMIncludeEnclosingGroupInCombinedPlumenings, c.includeEnclosingGroup);
        PLMBinderDocumentList selection;
        for (const QString& name : c.selection)
            selection << item(name);
        // Lists are compared, so the order counts too. For Part and "a" selected together, "a" is
        // reached through the folder and again directly, but appears once, at its first place.
        EXPECT_EQ(titlesOf(controller->exportableDescendantsFromSelection(selection)), c.expected);
    }
}

// An Option-click opens the selection in the editor the selection does not drive, splitting the window first.
TEST_F(ProjectWindowTest, AnOptionClickOpensTheSelectionInTheOtherEditor)
{
    openWindow();
    // Built by hand and passed to the load directly, so no real mouse or keyboard state is
    // involved.
    platform::Event optionClick;
    optionClick.type = platform::EventType::LeftMouseUp;
    optionClick.modifierFlags = platform::ModifierFlag::Option;
    struct Case {
        const char* name;
        quint64 mode;
        quint64 splitType;
        bool mainGetsIt;
    };
    const Case cases[] = {
        {"not split: splits and opens in the supporting editor", 0, 0, false},
        // The main (left) editor is the driven one in mode 1 side by side.
        {"top-left, side by side", 1, 2, false},
        {"top-left, stacked: the driven editor is the supporting one", 1, 1, true},
        {"none still opens in the other editor", 5, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row starts without a split, so the nonzero split type checked below comes from
        // the load itself; the other rows arrive already split.
        controller->setDocumentSplitType(c.splitType);
        controller->setCurrentDocumentViewController(controller->mainDocumentViewController());
        controller->setBinderSelectionMode(c.mode);
        PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
        PLMDocumentViewController* supportingPane = controller->supportingDocumentViewController();
        // The editors are not emptied between rows and may still hold s4, so the editor that must
        // stay out of it is judged by its count and not by its titles.
        const int mainLoads = loadsOf(mainPane);
        const int supportingLoads = loadsOf(supportingPane);
        controller->setRestoringSavedSelection(true);
        selectInBinder({QStringLiteral("s4")});
        controller->setRestoringSavedSelection(false);

        controller->setBinderDocumentsUsingBinderSelectionWithCurrentEvent(optionClick);
        EXPECT_NE(controller->documentSplitType(), 0u);
        // In mode 1 stacked, the selection drives the supporting editor, so the Option-click opens
        // s4 in the main one and the supporting editor's count must stand still.
        PLMDocumentViewController* opened = c.mainGetsIt ? mainPane : supportingPane;
        PLMDocumentViewController* untouched = c.mainGetsIt ? supportingPane : mainPane;
        EXPECT_EQ(titlesOf(opened->binderDocuments()), QStringList {QStringLiteral("s4")});
        EXPECT_EQ(loadsOf(untouched), untouched == mainPane ? mainLoads : supportingLoads);
    }
    // After a drag the next load ignores Option once.
    controller->setDocumentSplitType(0);
    controller->setBinderSelectionMode(0);
    // The event below is the same Option-click as before, but with this flag on the window stays
    // unsplit and the load goes to the current editor.
    controller->setDisableOptionClickSelectionAction(true);
    controller->setBinderDocumentsUsingBinderSelectionWithCurrentEvent(optionClick);
    EXPECT_EQ(controller->documentSplitType(), 0u);
    EXPECT_EQ(
        titlesOf(controller->mainDocumentViewController()->binderDocuments()), QStringList {QStringLiteral("s4")});
}

// A Control-click or a right click in the binder loads at once, without waiting for the selection to settle.
TEST_F(ProjectWindowTest, AControlOrRightClickLoadsAtOnce)
{
    platform::Application application;
    openWindow();
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    struct Case {
        const char* item;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool atOnce;
    };
    // Qt's Meta key is the Control key of the platform.
    const Case cases[] = {{"s1", Qt::LeftButton, Qt::MetaModifier, true}, {"s2", Qt::RightButton, {}, true},
        {"s3", Qt::LeftButton, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        binder().setFocus();
        const QPoint point = binder().rectOfRow(row(QString::fromLatin1(c.item))).center();
        // The click is sent to the native window and not to the binder widget, so the row's centre
        // has to be in window coordinates. Qt then finds the widget below the point, as with a
        // real click.
        const QPoint inWindow = binder().viewport()->mapTo(controller->window(), point);
        QTest::mousePress(controller->window()->windowHandle(), c.button, c.modifiers, inWindow);
        QTest::mouseRelease(controller->window()->windowHandle(), c.button, c.modifiers, inWindow);
        // Handles what is already queued without waiting for the delay, so what is loaded after
        // this line was loaded at once.
        QApplication::processEvents();
        const QStringList expected {QString::fromLatin1(c.item)};
        // Compares two booleans, so it also checks that the plain click has not loaded yet: for s3
        // the editor still shows s2, and false equals false.
        EXPECT_EQ(titlesOf(mainPane->binderDocuments()) == expected, c.atOnce);
        // A plain click's load comes once the selection has settled (later than 0.1 s on a busy machine).
        EXPECT_TRUE(waitUntil([&] { return titlesOf(mainPane->binderDocuments()) == expected; }))
            << titlesOf(mainPane->binderDocuments()).join(u' ').toStdString();
        // A Control-click or a right click can bring up a context menu, and an open popup would
        // take the next row's click.
        for (QWidget* menu : QApplication::topLevelWidgets()) {
            if (menu->inherits("QMenu"))
                menu->close();
        }
    }
}
