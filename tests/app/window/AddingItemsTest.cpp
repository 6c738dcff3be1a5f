/*
 * Checks where new items land when they are added from the binder, the joined texts, a corkboard
 * or an outliner, and when adding is refused. The fixture opens a project window and can replace
 * the pane's corkboard or outliner with a fake whose geometry a test sets. A typical test selects
 * something, gives a view the focus, runs an add command and then reads the item's parent, index,
 * label or card position from the binder. Focus matters throughout, because the window's commands
 * act on the view that holds it. Later tests cover selection, stepping between containers, menu
 * checks and the saved project index.
 */
#include "WindowTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/window/PLMCollectionsController.h"
#include "platform/foundation/UndoManager.h"
#include "support/BeepCounter.h"
#include "tests/support/ListedGroupView.h"

#include "tests/support/ExternalTool.h"

#include <QApplication>
#include <QDir>
#include <optional>

namespace {

// A corkboard or outliner with the geometry, arrangement and context-menu answers a test gives it; it records
// the rows it scrolls to and the row whose title it edits.
class FakeGroupView : public ListedGroupView {
public:
    // The widget passed in becomes the place of the fake view; showInGroupView gives it the view
    // of the controller being replaced.
    explicit FakeGroupView(QWidget* place)
        : ListedGroupView(place)
    {
    }
    unsigned arrangement() const override { return m_arrangement; }
    QRectF visibleRect() const override { return m_visible; }
    double fixedSizeCardWidth() const override { return m_cardWidth; }
    bool cardsUseRightToLeftDirection() const override { return m_rightToLeft; }
    QPointF contextualMenuPosition() const override { return m_menuPoint; }
    qsizetype threadAtPoint(QPointF) const override { return m_thread; }
    qsizetype indexForNewCardOnThreadForClickAtPoint(QPointF) const override { return m_cardIndexOnThread; }
    // A set m_rows wins over the real list, even when it is 0; only an unset one falls back to the
    // listed items.
    qsizetype numberOfRows() const override { return m_rows.value_or(ListedGroupView::numberOfRows()); }
    void scrollRowToVisible(qsizetype row) override { scrolled << row; }
    void startEditingRow(qsizetype row, bool) override { editedRow = row; }

    // The tests below set 1 for a freeform board and 2 for label threads.
    unsigned m_arrangement = 0;
    QRectF m_visible;
    // Card coordinates are stored in units of this width, so the expected values below are points
    // divided by 300 on both axes.
    double m_cardWidth = 300;
    bool m_rightToLeft = false;
    QPointF m_menuPoint;
    // The thread is an index into the project's labels, not a label tag; labelTagForIndex converts
    // it.
    qsizetype m_thread = -1;
    qsizetype m_cardIndexOnThread = -1;
    // The list's length as it shows after a change the selection has not followed yet.
    std::optional<qsizetype> m_rows;
    QList<qsizetype> scrolled;
    qsizetype editedRow = -1;
};

using testtools::BeepCounter;

} // namespace

// Shared helpers for a project whose top level holds the Draft, the Research folder and the Trash.
// The Draft holds the folders "Chapter", "Part" and "Parent", and "Chapter" starts with five
// texts, "s1" to "s5". Several expected counts and indexes depend on that layout.
class AddingItemsTest : public ProjectWindowTest {
protected:
    // These accessors go through the window controller, so a test calls openWindow before it uses
    // them.
    PLMBinderController& binderController() const { return *controller->binderController(); }
    PLMDocumentViewController& pane() const { return *controller->mainDocumentViewController(); }
    PLMBinderDocumentPointer trash() const { return binderController().trashFolder(); }
    // A text moved into the Trash.
    PLMBinderDocumentPointer trashedText()
    {
        const PLMBinderDocumentPointer text
            = binderController().preparedNewTextDocumentWithTitle(QStringLiteral("Old"));
        // The text is put there through the binder controller, because the window's own add
        // refuses a place inside the Trash.
        binderController().insertBinderDocument_inParent_atIndex(text, trash(), -1);
        return text;
    }
    void focusBinder()
    {
        binder().setFocus(Qt::OtherFocusReason);
        // The window's focus widget is compared, not the application's, so the check does not need
        // the window to be active. A failed ASSERT leaves only this helper; the calling test
        // carries on.
        ASSERT_EQ(controller->window()->focusWidget(), &binder());
    }
    // The item the last add inserted: the one item whose parent changed in count.
    static PLMBinderDocumentPointer lastOf(const PLMBinderDocumentPointer& parent)
    {
        // This is simply the last child, so it finds a new item only where the add appends. Tests
        // whose item lands in the middle, such as after "s2", look it up by index instead. A
        // parent without children gives null.
        return parent->binderChildren().isEmpty() ? nullptr : parent->binderChildren().last();
    }
    // Shows the items in the main pane in the view mode, with a fake corkboard (or outliner) holding the focus.
    FakeGroupView& showInGroupView(const PLMBinderDocumentList& items, unsigned viewMode)
    {
        // Mode 2 is the corkboard; any other value takes the outliner branch, and the tests pass 3
        // for it.
        auto fake = std::make_unique<FakeGroupView>(
            viewMode == 2 ? pane().corkboardController()->view() : pane().outlinerController()->view());
        // The reference is taken before the move, because the pane owns the fake afterwards. Each
        // further call puts in a new fake with default settings, so a test sets the arrangement
        // again and stops using the earlier reference.
        FakeGroupView& view = *fake;
        if (viewMode == 2)
            pane().setCorkboardController(std::move(fake));
        else
            pane().setOutlinerController(std::move(fake));
        // The items and the mode are set first, and the reload then lists those items in the fake.
        // The focus comes last, so that the fake holds it when the test runs its command.
        pane().setBinderDocuments(items);
        pane().setEditorViewMode(viewMode);
        if (viewMode == 2)
            pane().reloadAndDisplayCorkboard();
        else
            pane().reloadAndDisplayOutliner();
        view.view()->setFocus(Qt::OtherFocusReason);
        return view;
    }
};

// Runs one table of selections through the same add. A text goes into a selected folder, while a
// folder goes beside it; a root takes new items as children, since nothing may join the three
// roots. An image cannot go into the Draft, so it ends up in Research.
TEST_F(AddingItemsTest, NewItemsGoNextToOrIntoTheBinderSelection)
{
    openWindow();
    focusBinder();
    const auto itemOf = [&](const char* name) { return item(QString::fromLatin1(name)); };
    struct Case {
        const char* name;
        // Titles to select in the binder; an empty list means that nothing is selected.
        QStringList selected;
        // Optional extra setup. It may be an empty function, so the loop tests it before the call.
        std::function<void()> arrange;
        // Makes a fresh item for each case. It has no parent until the add inserts it.
        std::function<PLMBinderDocumentPointer()> make;
        std::function<PLMBinderDocumentPointer()> parent; // null: the top level
        // Evaluated after the add, so the index already counts the new item.
        std::function<qsizetype()> index;
    };
    const auto text = [&] { return binderController().preparedNewTextDocument(); };
    const auto folder = [&] { return binderController().preparedNewGroupDocument(); };
    const auto image = [&] {
        return binderController().preparedNewDocumentWithTitle_type(
            QStringLiteral("Map"), PLMBinderDocument::ImageType);
    };
    // The name is captured by value because the returned lambda outlives this call. As the item is
    // already in place, the end is childCount() - 1: a folder that grew from five children to six
    // expects index 5.
    const auto endOf = [&](const char* name) { return [&, name] { return itemOf(name)->childCount() - 1; }; };
    // The expected index is one past the named sibling: if "s2" stands at 1, the new item must be
    // at 2.
    const auto after = [&](const char* parent, const char* name) {
        return [&, parent, name] { return itemOf(parent)->binderChildren().indexOf(itemOf(name)) + 1; };
    };
    const Case cases[] = {
        {"a text with a folder selected goes to its end", {QStringLiteral("Chapter")}, {}, text,
            [&] { return itemOf("Chapter"); }, endOf("Chapter")},
        {"a folder with a folder selected goes after it", {QStringLiteral("Chapter")}, {}, folder,
            [&] { return itemOf("Draft"); }, after("Draft", "Chapter")},
        {"with the siblings preference a text goes after the folder", {QStringLiteral("Chapter")},
            [&] { setDefault(QStringLiteral("PLMAlwaysCreateNewItemsAsSiblings"), true); }, text,
            [&] { return itemOf("Draft"); }, after("Draft", "Chapter")},
        {"a text after a selected text", {QStringLiteral("s2")}, {}, text, [&] { return itemOf("Chapter"); },
            after("Chapter", "s2")},
        {"the Draft root takes a folder as its last child", {QStringLiteral("Draft")}, {}, folder,
            [&] { return itemOf("Draft"); }, endOf("Draft")},
        {"the Research root takes an image as its last child", {QStringLiteral("Research")}, {}, image,
            [&] { return itemOf("Research"); }, endOf("Research")},
        {"an image for a text in the Draft goes to the end of Research", {QStringLiteral("s3")}, {}, image,
            [&] { return itemOf("Research"); }, endOf("Research")},
        // The top level holds the three roots alone.
        {"nothing selected: the end of the Draft", {}, {}, text, [&] { return itemOf("Draft"); }, endOf("Draft")},
        {"nothing selected, an image: the end of Research", {}, {}, image, [&] { return itemOf("Research"); },
            endOf("Research")},
        {"nothing selected with a hoisted folder: the end of that folder", {},
            [&] { binderController().setHoistedDocument(itemOf("Part")); }, text, [&] { return itemOf("Part"); },
            endOf("Part")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arrange)
            c.arrange();
        selectInBinder(c.selected);
        if (c.selected.isEmpty())
            binder().deselectAll();
        // The focus is taken again here because the previous case ended with a title being edited,
        // and the add looks at the view with the focus.
        focusBinder();
        const PLMBinderDocumentPointer added = c.make();
        // The last argument is false because none of these items is a copy of a default template;
        // with true, a folder would go into the selected folder instead of after it.
        controller->addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(added, true, false);
        const PLMBinderDocumentPointer expectedParent = c.parent();
        EXPECT_EQ(added->binderParent(), expectedParent);
        const PLMBinderDocumentList siblings
            = expectedParent ? expectedParent->binderChildren() : binderController().contents();
        EXPECT_EQ(siblings.indexOf(added), c.index());
        // The new title is being edited in the binder.
        EXPECT_EQ(binder().selectedRow(), binder().rowForItem(added));
        EXPECT_TRUE(binder().isEditing());
        // Still three roots, so nothing was added to the top level.
        EXPECT_EQ(binderController().contents().size(), 3);
        // One Undo takes the new item away.
        ASSERT_TRUE(document->undoManager()->canUndo());
        // The title is still being edited at this point, and a single Undo has to remove the item
        // all the same.
        document->undoManager()->undo();
        EXPECT_EQ(added->binderParent(), nullptr);
        EXPECT_FALSE(binderController().contents().contains(added));
        // The stack is emptied so that the next case's Undo can only meet its own add.
        document->undoManager()->removeAllActions();
        binder().setFocus(Qt::OtherFocusReason);
        // The hoist and the preference are cleared after each case, whether it set them or not,
        // because the later cases expect the plain state.
        binderController().setHoistedDocument(nullptr);
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMAlwaysCreateNewItemsAsSiblings"));
    }
}

// Selecting the Trash root and selecting an item inside it give different results: the first sends
// the new item to the Draft, the second refuses it.
TEST_F(AddingItemsTest, TheTrashTakesNewItemsOnlyBesideItsRoot)
{
    openWindow();
    BeepCounter beeps;
    // The Trash root alone: the new item goes to the end of the Draft, never to the top level beside the roots.
    selectInBinder({});
    // The root is selected by its row, after the earlier selection has been cleared, so it is the
    // only selected item.
    binder().selectRowIndexes(platform::IndexSet {binder().rowForItem(trash())});
    focusBinder();
    EXPECT_TRUE(controller->canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(true, true));
    // Adding and importing differ here: with the Trash root selected an add is allowed, but an
    // import is not.
    EXPECT_FALSE(controller->canImportFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(true, true));
    const PLMBinderDocumentPointer beside = binderController().preparedNewTextDocument();
    controller->addNewItemAtSelection(beside);
    EXPECT_EQ(beside->binderParent(), item(QStringLiteral("Draft")));
    EXPECT_EQ(item(QStringLiteral("Draft"))->binderChildren().last(), beside);
    EXPECT_EQ(binderController().contents().size(), 3);
    // Sending the item to the Draft is not a refusal, so there is no beep, and the two checks
    // above made none either.
    EXPECT_EQ(beeps.count, 0);
    // One Undo takes it away.
    document->undoManager()->undo();
    EXPECT_EQ(beside->binderParent(), nullptr);
    EXPECT_FALSE(item(QStringLiteral("Draft"))->binderChildren().contains(beside));

    // Inside the Trash nothing may be added or imported, and an add beeps and adds nothing.
    const PLMBinderDocumentPointer old = trashedText();
    // The old text has a row to select only while the Trash is expanded.
    binder().expandItem(trash());
    binder().selectRowIndexes(platform::IndexSet {binder().rowForItem(old)});
    focusBinder();
    EXPECT_FALSE(controller->canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(true, true));
    EXPECT_FALSE(controller->canImportFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(true, true));
    const PLMBinderDocumentPointer refused = binderController().preparedNewTextDocument();
    controller->addNewItemAtSelection(refused);
    EXPECT_EQ(refused->binderParent(), nullptr);
    EXPECT_FALSE(binderController().contents().contains(refused));
    // The one child is the old text placed there above.
    EXPECT_EQ(trash()->childCount(), 1);
    // The counter has run since the start of the test, so this one beep belongs to the refused
    // add.
    EXPECT_EQ(beeps.count, 1);
}

// Asks the permission checks directly, without adding anything. The first part goes through the
// current selection and hoist, the second names a parent.
TEST_F(AddingItemsTest, WhatMayBeAddedDependsOnDraftTrashAndHoist)
{
    openWindow();
    const PLMBinderDocumentPointer oldFolder = binderController().preparedNewGroupDocument();
    binderController().insertBinderDocument_inParent_atIndex(oldFolder, trash(), -1);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // False asks about items of any kind, which the Draft refuses because it holds only texts
        // and folders.
        bool textOnly;
        // True looks at the binder whatever else has the focus; false lets the focus decide. The
        // last two cases share one hoist and differ in this flag and the focus, and so get
        // opposite answers.
        bool binderOnly;
        bool canAdd;
    };
    const Case cases[] = {
        {"a text of the Draft takes texts", [&] { selectInBinder({QStringLiteral("s1")}); }, true, true, true},
        {"a text of the Draft refuses other items", [&] { selectInBinder({QStringLiteral("s1")}); }, false, true,
            false},
        {"a folder inside the Trash hoisted, nothing selected, the binder focused",
            [&] {
                binderController().setHoistedDocument(oldFolder);
                binder().deselectAll();
            },
            true, true, false},
        {"the same hoist with the focus elsewhere is not considered without binder only",
            [&] {
                binderController().setHoistedDocument(oldFolder);
                binder().deselectAll();
                controller->inspectorView()->setFocus(Qt::OtherFocusReason);
            },
            true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The binder gets the focus before the arrangement, because the last case moves it on to
        // the inspector.
        binder().setFocus(Qt::OtherFocusReason);
        c.arrange();
        EXPECT_EQ(controller->canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(c.textOnly, c.binderOnly),
            c.canAdd);
        // A hoisted folder left in place would influence the next case.
        binderController().setHoistedDocument(nullptr);
    }
    // Parents: never into the Trash, only texts and folders into the Draft.
    EXPECT_FALSE(controller->canAddNewFilesWithTextOnly_toParent(true, oldFolder));
    EXPECT_TRUE(controller->canAddNewFilesWithTextOnly_toParent(true, item(QStringLiteral("Chapter"))));
    // The same folder that takes texts refuses when any kind of item is asked for; Research, next,
    // accepts.
    EXPECT_FALSE(controller->canAddNewFilesWithTextOnly_toParent(false, item(QStringLiteral("Chapter"))));
    EXPECT_TRUE(controller->canAddNewFilesWithTextOnly_toParent(false, item(QStringLiteral("Research"))));
    // A copy of a group's default template (a folder) goes into the selected folder, a new folder after it.
    const PLMBinderDocumentPointer group = binderController().preparedNewGroupDocument();
    // The two calls differ only in the last argument, so that flag alone decides between inside
    // and beside the folder.
    EXPECT_FALSE(
        controller->itemCommands().shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
            group, item(QStringLiteral("Chapter")), true));
    EXPECT_TRUE(
        controller->itemCommands().shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
            group, item(QStringLiteral("Chapter")), false));
}

// Covers adding from the joined texts, where the cursor rather than a binder selection marks the
// place. The new item must appear both in the shown list and in the binder.
TEST_F(AddingItemsTest, JoinedTextsTakeTheNewTextWhereTheCursorIs)
{
    openWindow();
    // Plumenings of selected documents: the new text follows the item holding the cursor.
    pane().setBinderDocuments({item(QStringLiteral("s1")), item(QStringLiteral("s3"))});
    pane().setEditorViewMode(1);
    // Both texts have to be available before the cursor can be placed in one of them.
    ASSERT_TRUE(waitUntil([&] { return pane().binderDocumentsAvailableForEditPlumenings().size() == 2; }));
    ASSERT_EQ(pane().editPlumeningsMode(), 2u);
    pane().makeCurrentViewFirstResponder();
    // The test does not assume which text has the cursor and derives the expected places from the
    // answer. With the cursor in "s1", the pane must show s1, the new text, s3, and the new text
    // must come directly after "s1" in the chapter.
    const PLMBinderDocumentPointer current = pane().currentBinderDocument();
    ASSERT_TRUE(current);
    controller->itemCommands().addNewTextItem();
    const PLMBinderDocumentList shown = pane().binderDocuments();
    ASSERT_EQ(shown.size(), 3);
    // QList::value gives a null pointer past the end, which the next assertion catches.
    const PLMBinderDocumentPointer added = shown.value(shown.indexOf(current) + 1);
    ASSERT_TRUE(added);
    // If the new text had gone to another place in the list, the item after "s1" would be "s3";
    // these two checks rule that out.
    EXPECT_NE(added, item(QStringLiteral("s1")));
    EXPECT_NE(added, item(QStringLiteral("s3")));
    EXPECT_EQ(added->binderParent(), item(QStringLiteral("Chapter")));
    EXPECT_EQ(item(QStringLiteral("Chapter"))->binderChildren().indexOf(added),
        item(QStringLiteral("Chapter"))->binderChildren().indexOf(current) + 1);
    EXPECT_EQ(pane().editorViewMode(), 1u);
    // Undoable: one Undo takes the new item away.
    EXPECT_TRUE(document->undoManager()->canUndo());

    // An empty folder shown alone takes the new text as its first child.
    const PLMBinderDocumentPointer empty
        = binderController().preparedNewGroupDocumentWithTitle(QStringLiteral("Empty"));
    binderController().insertBinderDocument_inParent_atIndex(empty, item(QStringLiteral("Draft")), -1);
    pane().setBinderDocuments({empty});
    pane().setEditorViewMode(1);
    pane().makeCurrentViewFirstResponder();
    controller->itemCommands().addNewTextItem();
    // With no text to follow, the folder itself becomes the parent and not a neighbour.
    ASSERT_EQ(empty->childCount(), 1);
    EXPECT_TRUE(empty->binderChildren().first()->isTextType());
}

// Checks the stored card positions on a freeform board and the label on a threaded one. The
// command from the context menu uses the menu point; the plain one uses the selection or, without
// one, the visible area.
TEST_F(AddingItemsTest, CorkboardCardsArePlacedNextToTheSelectionOrAtTheMenuPoint)
{
    openWindow();
    const PLMBinderDocumentPointer chapter = item(QStringLiteral("Chapter"));
    const PLMBinderDocumentPointer second = item(QStringLiteral("s2"));

    // Freeform, the context menu opened at (600, 300) with cards 300 wide: stored at (2, 1), appended last.
    FakeGroupView& board = showInGroupView({chapter}, 2);
    board.m_arrangement = 1;
    // Dividing by the card width of 300 gives 600 / 300 = 2 and 300 / 300 = 1.
    board.m_menuPoint = QPointF(600, 300);
    pane().runCommand(platform::CommandId {u"addNewTextItemFromMenu"}, nullptr);
    const PLMBinderDocumentPointer pinned = lastOf(chapter);
    // Five texts were there before, so six means that exactly one card was added.
    ASSERT_EQ(chapter->childCount(), 6);
    EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*pinned), QPointF(2, 1));
    // Undoable: one Undo takes the new item away.
    EXPECT_TRUE(document->undoManager()->canUndo());

    // Next to a selected card: one card width and 20 points to its right, or twice the width and 20 to its left.
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        FakeGroupView& cards = showInGroupView({chapter}, 2);
        cards.m_arrangement = 1;
        cards.m_rightToLeft = rightToLeft;
        // The coordinate is in card widths, so x = 1 puts the selected card 300 points from the
        // left.
        chapter->setCorkboardCoordinate_forChildBinderDocument(QPointF(1, 2), *second);
        cards.selectRows({cards.rowForItem(second)});
        cards.view()->setFocus(Qt::OtherFocusReason);
        controller->itemCommands().addNewTextItem();
        // In the second pass the new card again goes directly after "s2", ahead of the card from
        // the first pass, so the same lookup finds the right one.
        const qsizetype after = chapter->binderChildren().indexOf(second) + 1;
        const PLMBinderDocumentPointer added = chapter->binderChildAtIndex(after);
        // Left to right this is 620 points, stored as about 2.07; right to left it is -320 points,
        // about -1.07. A position left of the origin is therefore valid. The row, 2, stays that of
        // the selected card.
        const double x = rightToLeft ? 300 - (2 * 300 + 20) : 300 + 300 + 20;
        EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*added), QPointF(x / 300, 2));
    }

    // Nothing selected on a freeform board: 30 points in from the visible area's corner.
    FakeGroupView& empty = showInGroupView({chapter}, 2);
    empty.m_arrangement = 1;
    // The corner at (90, 150) plus 30 on each axis is (120, 180), which is stored as (0.4, 0.6).
    empty.m_visible = QRectF(90, 150, 800, 600);
    controller->itemCommands().addNewTextItem();
    EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*lastOf(chapter)), QPointF(120.0 / 300, 180.0 / 300));

    // Label threads: the card takes the label of the thread under the pointer and its place on it.
    FakeGroupView& threads = showInGroupView({chapter}, 2);
    threads.m_arrangement = 2;
    // Only the thread and the place on it are given; the fake ignores the point it is asked about.
    threads.m_thread = 2;
    threads.m_cardIndexOnThread = 1;
    pane().runCommand(platform::CommandId {u"addNewTextItemFromMenu"}, nullptr);
    // The place on the thread, 1, is also the index expected among the chapter's children.
    const PLMBinderDocumentPointer threaded = chapter->binderChildAtIndex(1);
    EXPECT_EQ(threaded->label(), document->labelTagForIndex(2));
    EXPECT_EQ(threaded->title(), QString());
}

// Each of the pane's add commands adds its own kind of item, a corkboard in label threads giving it the label of
// the selected card: a text, a folder, or the item the selection adds by default (here a copy of the chapter's
// template for new items).
TEST_F(AddingItemsTest, EachAddCommandOfThePaneAddsItsKindWithTheThreadsLabel)
{
    openWindow();
    const PLMBinderDocumentPointer chapter = item(QStringLiteral("Chapter"));
    // "Part" stands as the project's templates folder; its "a" is the chapter's template for new items.
    document->setTemplateBinderDocumentsFolderUUID(uuids.value(QStringLiteral("Part")));
    const PLMBinderDocumentPointer templateItem = item(QStringLiteral("a"));
    // The distinct title is what later identifies an added item as a copy of the template.
    templateItem->setTitle(QStringLiteral("Scene Template"));
    chapter->setDefaultChildTemplateUUID(templateItem->uniqueID());
    const PLMBinderDocumentPointer selected = item(QStringLiteral("s2"));
    // The selected card gets a label of its own, which each added item must then share.
    selected->setLabel(document->labelTagForIndex(3));
    struct Case {
        // A reference to the command constant, which outlives the table.
        const platform::CommandId& command;
        bool folder;
        bool copiesTemplate;
    };
    const Case cases[] = {
        {plmcommand::addNewTextItem, false, false},
        {plmcommand::addNewGroupItem, true, false},
        {plmcommand::addNewDefaultItem, false, true},
    };
    for (const Case& add : cases) {
        SCOPED_TRACE(add.command.name().toStdString());
        // The board is rebuilt for each command, so the arrangement and the selection have to be
        // set again.
        FakeGroupView& threads = showInGroupView({chapter}, 2);
        threads.m_arrangement = 2;
        threads.selectRows({threads.rowForItem(selected)});
        threads.view()->setFocus(Qt::OtherFocusReason);
        const PLMBinderDocumentList before = chapter->binderChildren();
        ASSERT_TRUE(pane().answersCommand(add.command));
        pane().runCommand(add.command, nullptr);
        PLMBinderDocumentList added = chapter->binderChildren();
        // Removing the children that were there before leaves just the new one, so the checks do
        // not depend on where it was inserted.
        added.removeIf([&before](const PLMBinderDocumentPointer& child) { return before.contains(child); });
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added.first()->isFolder(), add.folder);
        // Comparing with the flag works both ways: the copy must carry the template's title, and
        // the plain text and the folder must not.
        EXPECT_EQ(added.first()->title() == templateItem->title(), add.copiesTemplate);
        EXPECT_EQ(added.first()->label(), selected->label());
    }
}

// The first argument asks for texts only or for any kind, and the second limits the answer to the
// corkboard and outliner. The pane is moved from the Draft to Research and then to the Trash to
// show both limits.
TEST_F(AddingItemsTest, APaneAcceptsItemsOnlyWhereTheyMayLand)
{
    openWindow();
    // Draft items refuse non-text templates; texts may go there.
    FakeGroupView& board = showInGroupView({item(QStringLiteral("Chapter"))}, 2);
    board.selectRows({0});
    EXPECT_TRUE(pane().canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(true, true));
    EXPECT_FALSE(pane().canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(false, true));
    // The corkboard-only check refuses single-document mode.
    pane().setEditorViewMode(0);
    EXPECT_FALSE(pane().canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(true, true));
    // The same single-document mode accepts a text once the second argument is false, so the
    // refusal above came from the view mode alone.
    EXPECT_TRUE(pane().canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(true, false));
    // Research takes anything.
    showInGroupView({item(QStringLiteral("Research"))}, 2);
    EXPECT_TRUE(pane().canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(false, true));
    // Nothing is added inside the Trash.
    trashedText();
    showInGroupView({trash()}, 2);
    EXPECT_FALSE(pane().canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(true, true));
}

// A collection is shown in the pane through a document that stands for it.
TEST_F(AddingItemsTest, ACollectionStandInTakesItemsExceptInSingleDocumentMode)
{
    openWindow();
    PLMCollectionsController* collections = controller->collectionsController();
    ASSERT_TRUE(collections);
    collections->addBinderDocumentsToNewArbitraryCollection_revealNewCollection({item(QStringLiteral("s1"))}, false);
    // The collection just made is taken from the end of the list.
    const auto collection = collections->collections().last();
    const PLMBinderDocumentPointer proxy
        = collections->binderDocumentRepresentationForCollectionWithIdentifier_isMainEditor(
            collection->uniqueIdentifier(), true);
    ASSERT_TRUE(proxy);
    ASSERT_TRUE(proxy->isRepresentedCollectionType());
    pane().setBinderDocuments({proxy});
    for (const auto& [viewMode, canAdd] : {std::pair {0u, false}, std::pair {1u, true}, std::pair {2u, true}}) {
        SCOPED_TRACE(viewMode);
        pane().setEditorViewMode(viewMode);
        EXPECT_EQ(
            pane().canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(true, false), canAdd);
    }
}

// Clearing the selection scrolls to the row that had been selected, limited to the rows that still
// exist. The fake's list is shortened by hand to reach both limits.
TEST_F(AddingItemsTest, SelectingNothingScrollsTheFormerRowWhenThereIsOne)
{
    openWindow();
    FakeGroupView& outline
        = showInGroupView({item(QStringLiteral("s1")), item(QStringLiteral("s2")), item(QStringLiteral("s3")),
                              item(QStringLiteral("s4")), item(QStringLiteral("s5"))},
            3);
    // The list got shorter than the row that was selected: its last row is scrolled to.
    outline.selectRows({4});
    outline.m_rows = 2;
    // Scrolls recorded while the view was being set up are dropped, so that only the call under
    // test counts.
    outline.scrolled.clear();
    controller->selectBinderDocumentsInFirstResponder_undoable({}, false);
    // Row 4 was selected but only rows 0 and 1 remain, so the last of them, 1, is expected.
    EXPECT_EQ(outline.scrolled, QList<qsizetype> {1});
    EXPECT_TRUE(outline.selectedRows().isEmpty());
    // An empty list has no row to scroll.
    outline.selectRows({4});
    // With no rows the last index would be -1, which must not reach the view.
    outline.m_rows = 0;
    outline.scrolled.clear();
    controller->selectBinderDocumentsInFirstResponder_undoable({}, false);
    EXPECT_TRUE(outline.scrolled.isEmpty());

    // In the binder: nothing selected, the binder keeps the focus.
    focusBinder();
    selectInBinder({QStringLiteral("s4")});
    controller->selectBinderDocumentsInFirstResponder_undoable({}, true);
    EXPECT_TRUE(binder().selectedRowIndexes().isEmpty());
    EXPECT_EQ(controller->window()->focusWidget(), &binder());
    // Undo selects again what the call selected.
    document->undoManager()->undo();
    // The undoable call selected nothing, so Undo leaves the selection empty and does not bring
    // "s4" back.
    EXPECT_TRUE(binder().selectedRowIndexes().isEmpty());
    controller->selectBinderDocumentsInFirstResponder_undoable({item(QStringLiteral("b"))}, false);
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("b")});
}

// The beep counter runs through the whole test, so each expected count includes the earlier beeps.
TEST_F(AddingItemsTest, TheBinderCollapsesToALevelAndStepsByContainer)
{
    openWindow();
    BeepCounter beeps;
    focusBinder();
    // Collapsing to the level of a second-level item collapses every second-level row.
    selectInBinder({QStringLiteral("Part")});
    controller->sidebars().collapseToCurrentLevel(nullptr);
    for (const char* name : {"Chapter", "Part", "Parent"})
        EXPECT_FALSE(binder().isItemExpanded(item(QString::fromLatin1(name)))) << name;
    // Only the selected item's level is collapsed; its parent stays open and keeps the three
    // folders visible.
    EXPECT_TRUE(binder().isItemExpanded(item(QStringLiteral("Draft"))));

    // Next container from the Draft: Chapter, then Part; from the last container it beeps and stays.
    selectInBinder({QStringLiteral("Draft")});
    ASSERT_TRUE(controller->sidebars().canGoToNextContainer());
    controller->sidebars().nextContainer();
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("Chapter")});
    controller->sidebars().nextContainer();
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("Part")});
    controller->sidebars().previousContainer();
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("Chapter")});
    // The Trash is the last container, so there is nothing to step to from here.
    binder().selectRowIndexes(platform::IndexSet {binder().rowForItem(trash())});
    EXPECT_FALSE(controller->sidebars().canGoToNextContainer());
    controller->sidebars().nextContainer();
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(binder().selectedRow(), binder().rowForItem(trash()));

    // Select subgroups of a folder whose children are plain texts beeps.
    selectInBinder({QStringLiteral("Chapter")});
    controller->sidebars().selectSubgroups();
    EXPECT_EQ(beeps.count, 2);
    // The Draft's children include folders, so here the selection moves to all three of them
    // without a further beep.
    selectInBinder({QStringLiteral("Draft")});
    controller->sidebars().selectSubgroups();
    EXPECT_EQ(selectedInBinder(),
        (QStringList {QStringLiteral("Chapter"), QStringLiteral("Part"), QStringLiteral("Parent")}));
}

TEST_F(AddingItemsTest, TheAddCommandsAreTheMenusAndTheirChecks)
{
    openWindow();
    focusBinder();
    selectInBinder({QStringLiteral("Part")});
    // The state carries the menu item's represented object, from which the template command gets
    // its file.
    platform::MenuItemState state;
    EXPECT_TRUE(controller->commandEnabled(plmcommand::addNewTextItem, state));
    // Outside template files wait for a reader of such files.
    state.representedObject
        = QVariantMap {{QStringLiteral("File"), QStringLiteral("/tmp/t.rtf")}, {QStringLiteral("isText"), true}};
    EXPECT_FALSE(controller->commandEnabled(platform::CommandId {u"addNewItemFromExternalTemplate"}, state));
    // No player in either editor: the media commands are off.
    EXPECT_FALSE(controller->commandEnabled(plmcommand::playOrPauseMedia, state));
    controller->runCommand(plmcommand::addNewGroupItem, nullptr);
    const PLMBinderDocumentList draft = item(QStringLiteral("Draft"))->binderChildren();
    // With the folder "Part" selected, a new folder goes after it and not into it, so it is looked
    // up one place further in the Draft.
    EXPECT_EQ(draft.value(draft.indexOf(item(QStringLiteral("Part"))) + 1)->title(), QStringLiteral("New Folder"));
    EXPECT_TRUE(binder().isEditing());
}

// Follows one new text from the typed title to the saved project index, then checks the file's
// schema and the order of its items.
TEST_F(AddingItemsTest, ANewTextTitledInTheBinderIsSavedLastInItsFolder)
{
    // The schema check at the end needs this program, so the requirement stands before any other
    // work.
    REQUIRE_TOOL("xmllint");
    openWindow();
    focusBinder();
    selectInBinder({QStringLiteral("Chapter")});
    controller->runCommand(plmcommand::addNewTextItem, nullptr);
    ASSERT_TRUE(binder().isEditing());
    // Starting the edit gave the title field the focus, so the typed keys are sent to the focused
    // widget.
    QWidget* field = QApplication::focusWidget();
    ASSERT_TRUE(field);
    QTest::keyClicks(field, QStringLiteral("Epilogue"));
    QTest::keyClick(field, Qt::Key_Return);
    // The field commits on the next pass.
    QCoreApplication::processEvents();
    const PLMBinderDocumentPointer added = lastOf(item(QStringLiteral("Chapter")));
    EXPECT_EQ(added->title(), QStringLiteral("Epilogue"));
    if (qEnvironmentVariableIsSet("PLM_SCREENSHOT_DIR"))
        controller->window()->grab().save(
            QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR")).filePath(QStringLiteral("new-text-titled.png")));
    ASSERT_TRUE(document->saveDocument(nullptr));
    // The index may still be waiting to be written after saveDocument returns; it must be on disk
    // before the test reads it.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());

    QString index;
    // The index is found by its extension, because the test does not rely on its name.
    for (const QFileInfo& file : QDir(packagePath).entryInfoList({QStringLiteral("*.plumx")}, QDir::Files)) {
        index = file.filePath();
    }
    ASSERT_FALSE(index.isEmpty());
    QFile indexFile(index);
    ASSERT_TRUE(indexFile.open(QIODevice::ReadOnly));
    const QByteArray xml = indexFile.readAll();
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(xml,
        QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("projectfiles/ProjectIndex.rng"))));
    // The new item is the chapter's last child in the index.
    const qsizetype chapter = xml.indexOf("<Title>Chapter</Title>");
    const qsizetype epilogue = xml.indexOf("<Title>Epilogue</Title>");
    const qsizetype fifth = xml.indexOf("<Title>s5</Title>");
    const qsizetype part = xml.indexOf("<Title>Part</Title>");
    ASSERT_GE(chapter, 0);
    // The index lists items in binder order, so byte positions show the structure: after "s5" and
    // before "Part" means last in the chapter. An absent "Epilogue" gives -1 and fails this
    // comparison.
    EXPECT_LT(fifth, epilogue);
    EXPECT_LT(epilogue, part);
}
