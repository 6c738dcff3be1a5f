// Corkboard arrangements, committing a freeform order to the binder, the View menu's layout items and the
// selection-affects button of an editor pane.

#include "EditorPaneTestSupport.h"

#include "../../support/ListedGroupView.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMDockedCopyholder.h"
#include "app/editor/PLMGroupViewController.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UndoManager.h"

#include <QAbstractButton>

namespace corkboardoptionstest {

// A corkboard whose cards sort in a given order per code (or a wrong count).
class SortingCorkboard : public ListedGroupView {
public:
    using ListedGroupView::ListedGroupView;
    // Returns the canned list whatever the code, so a test chooses the card order itself and reads
    // lastCode to see which code the pane asked for.
    QList<qsizetype> cardIndexesSortedInCoordinateOrder(int code) const override
    {
        lastCode = code;
        return sorted;
    }
    QList<qsizetype> sorted;
    // Mutable because the override that records it is const. The codes tested here run from 0 to
    // 7, so -1 means no sort was requested.
    mutable int lastCode = -1;
};

// A docked copyholder showing nothing.
class EmptyCopyholder : public PLMDockedCopyholder {
public:
    // The overrides report no document, focus or view, because the button test needs only a
    // copyholder to be docked, not one with content.
    PLMBinderDocumentPointer binderDocument() const override { return nullptr; }
    void setBinderDocument(const PLMBinderDocumentPointer&) override { }
    bool hasFocus() const override { return false; }
    JXBaseTextView* textView() const override { return nullptr; }
    QWidget* currentView() const override { return nullptr; }
};

// The project window's split as the selection-affects button sees it.
class SplitWindow : public editorpanetest::StandInWindow {
public:
    using StandInWindow::StandInWindow;
    quint64 documentSplitType() const override { return split; }
    quint64 split = 0;
};

} // namespace corkboardoptionstest

// Fixture that swaps the pane's corkboard controller for the sorting stub and counts beeps, so a
// refused command can be told from one that did nothing silently.
class CorkboardOptionsTest : public EditorPaneTest {
protected:
    void SetUp() override
    {
        EditorPaneTest::SetUp();
        // The handler captures this fixture, so the one it replaces is kept and put back in
        // TearDown; otherwise a later beep would call into a destroyed object.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
        // The name goes with the stored state the tests read back: mainEditorStates for this pane,
        // supportingEditorStates for the pane named supportingDocumentEditor.
        pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
        auto corkboard = std::make_unique<corkboardoptionstest::SortingCorkboard>(pane->corkboardController()->view());
        // The raw pointer is taken before the move because the pane owns the stub from then on. It
        // must not be used once the pane has dropped that controller.
        this->corkboard = corkboard.get();
        pane->setCorkboardController(std::move(corkboard));
    }
    void TearDown() override
    {
        // The sheet callback is static, so without this reset one test's answer would carry over
        // into the next.
        PLMDocumentViewController::setCommitOrderSheet(nullptr);
        platform::setBeepHandler(m_previousBeep);
        EditorPaneTest::TearDown();
    }
    // Reads the titles from the binder itself, so it shows the committed order and not the order
    // of the cards.
    QStringList childTitles(const QString& title)
    {
        QStringList titles;
        for (const PLMBinderDocumentPointer& child : item(title)->binderChildren())
            titles.append(child->title());
        return titles;
    }

    corkboardoptionstest::SortingCorkboard* corkboard = nullptr;
    int beeps = 0;

private:
    std::function<void()> m_previousBeep;
};

TEST_F(CorkboardOptionsTest, CommitOrderCodesAndTheirRows)
{
    struct Case {
        int start;
        int order;
        int code;
        QString direction;
    };
    // The code is start * 2 + order: start 3 with order 1 gives 7. Even starts offer the
    // horizontal pair of directions and odd starts the vertical pair.
    const QList<Case> cases = {{0, 0, 0, "Left to Right"}, {0, 1, 1, "Right to Left"}, {1, 0, 2, "Top to Bottom"},
        {1, 1, 3, "Bottom to Top"}, {2, 0, 4, "Left to Right"}, {2, 1, 5, "Right to Left"}, {3, 0, 6, "Top to Bottom"},
        {3, 1, 7, "Bottom to Top"}};
    for (const Case& c : cases) {
        EXPECT_EQ(PLMDocumentViewController::corkboardCommitOrderCode(c.start, c.order), c.code);
        EXPECT_EQ(PLMDocumentViewController::corkboardCommitOrderRowTitles(c.start).value(c.order), c.direction);
    }
}

TEST_F(CorkboardOptionsTest, CommittingMovesTheChildrenAndAMismatchChangesNothing)
{
    pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane->setEditorViewMode(2);
    pane->changeCorkboardArrangement(1);
    ASSERT_TRUE(pane->corkboardIsFreeform());
    EXPECT_EQ(item(QStringLiteral("Chapter"))->corkboardArrangement(), 1u);

    // Cancelled: nothing moves.
    corkboard->sorted = {2, 0, 1};
    // The stub already holds a usable order at this point, so only the false result keeps the
    // children in place.
    PLMDocumentViewController::setCommitOrderSheet([](PLMDocumentViewController&, int*, int*) { return false; });
    pane->commitFreeformCorkboardOrder();
    EXPECT_EQ(childTitles("Chapter"), (QStringList {"Scene 1", "Scene 2", "Scene 3"}));

    // Start 1 and order 1 make code 1 * 2 + 1 = 3, which the stub must receive.
    PLMDocumentViewController::setCommitOrderSheet([](PLMDocumentViewController&, int* start, int* order) {
        *start = 1;
        *order = 1;
        return true;
    });
    pane->commitFreeformCorkboardOrder();
    EXPECT_EQ(corkboard->lastCode, 3);
    // Each sorted entry is the old index of the child that takes that position: {2, 0, 1} puts
    // Scene 3 first, then Scene 1 and Scene 2.
    EXPECT_EQ(childTitles("Chapter"), (QStringList {"Scene 3", "Scene 1", "Scene 2"}));
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("Commit Freeform Corkboard Order"));

    // A card count that does not match the children, or an index naming no child: a beep and no move.
    for (const QList<qsizetype>& sorted : {QList<qsizetype> {1, 0}, QList<qsizetype> {0, 1, 5}}) {
        // With three children, {1, 0} is too short, while {0, 1, 5} has the right length but 5 is
        // beyond the last index, 2. The accepting sheet is still installed, so the refusal comes
        // from the list.
        corkboard->sorted = sorted;
        pane->commitFreeformCorkboardOrder();
        EXPECT_EQ(childTitles("Chapter"), (QStringList {"Scene 3", "Scene 1", "Scene 2"}));
    }
    // One beep for each bad list; the total also shows that neither the cancelled nor the
    // successful commit beeped.
    EXPECT_EQ(beeps, 2);

    // Not exactly one item: a beep before any sheet.
    pane->setBinderDocuments(items({"Chapter", "Loose 1"}));
    pane->commitFreeformCorkboardOrder();
    EXPECT_EQ(beeps, 3);
}

TEST_F(CorkboardOptionsTest, LabelThreadsOffReturnToTheFormerArrangement)
{
    const PLMBinderDocumentPointer chapter = item(QStringLiteral("Chapter"));
    pane->setBinderDocuments({chapter});
    pane->setEditorViewMode(2);
    pane->changeCorkboardArrangement(1);
    // Cleared so that the change flag checked below can come only from the label toggle, not from
    // the switch to freeform.
    document->setHasChanges(false);
    pane->toggleArrangeCorkboardByLabel();
    EXPECT_TRUE(pane->arrangesCorkboardByLabel());
    // For a single item the arrangement is kept on the item itself: 1 is freeform, 2 is by label,
    // and the switch marks the project as changed.
    EXPECT_EQ(chapter->corkboardArrangement(), 2u);
    EXPECT_TRUE(document->hasChanges());
    pane->toggleArrangeCorkboardByLabel();
    EXPECT_TRUE(pane->corkboardIsFreeform());

    // Cleared in between: back to the grid.
    pane->toggleArrangeCorkboardByLabel();
    // Emptying the pane drops its memory of the earlier freeform arrangement, but the chapter
    // still stores 2, so it comes back arranged by label. Switching that off then has only the
    // grid, 0, to fall back on.
    pane->setBinderDocuments({});
    pane->setBinderDocuments({chapter});
    ASSERT_TRUE(pane->arrangesCorkboardByLabel());
    pane->toggleArrangeCorkboardByLabel();
    EXPECT_EQ(corkboard->arrangement(), 0u);

    // Several groups: stored per editor, the project unchanged; the menu's layout items set the sections.
    pane->setBinderDocuments(items({"Chapter", "Empty"}));
    document->setHasChanges(false);
    pane->toggleArrangeCorkboardByLabel();
    EXPECT_TRUE(PLMProjectDisplayPort::of(*document)
                    .crossPlatformUIStates()
                    .mainEditorStates.corkboardMultipleFolderSelectionArrangedByLabel);
    EXPECT_FALSE(document->hasChanges());
    bool tick = false;
    // While cards are arranged by label, layout 0 is not available; layout 2 selects columns.
    EXPECT_FALSE(pane->canChangeCorkboardLayoutForSender_shouldTick(0, &tick));
    pane->changeCorkboardLayout(2);
    EXPECT_TRUE(pane->corkboardLabelArrangementUsesColumns());
    // The call is the left operand of &&, so tick is filled in before it is read.
    EXPECT_TRUE(pane->canChangeCorkboardLayoutForSender_shouldTick(2, &tick) && tick);
    // With the label arrangement off, the same layout command sets the sections mode instead, and
    // the value is stored with the editor's state.
    pane->toggleArrangeCorkboardByLabel();
    pane->changeCorkboardLayout(1);
    EXPECT_EQ(corkboard->multipleSectionsMode(), 1u);
    EXPECT_EQ(PLMProjectDisplayPort::of(*document)
                  .crossPlatformUIStates()
                  .mainEditorStates.corkboardMultipleSectionsArrangement,
        1);
    // Grid or freeform with two items only refreshes the footer.
    pane->changeCorkboardArrangement(1);
    EXPECT_FALSE(pane->corkboardIsFreeform());
}

TEST_F(CorkboardOptionsTest, TheSelectionAffectsButtonCyclesBySplitAndCopyholder)
{
    struct Case {
        quint64 split;
        bool copyholder;
        QList<quint64> cycle;
    };
    // Every cycle starts after mode 0 and ends by returning to it. Split 1 with a copyholder steps
    // 0, 1, 2, 0; split 0 with one skips mode 1, and without a copyholder mode 2 is never reached.
    const QList<Case> cases = {{0, true, {2, 0}}, {1, true, {1, 2, 0}}, {2, false, {1, 0}}, {0, false, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "split " << c.split << " copyholder " << c.copyholder);
        // Declared before the pane, which is given its address: locals are destroyed in reverse
        // order, so the window goes last.
        corkboardoptionstest::SplitWindow splitWindow(document.get());
        splitWindow.split = c.split;
        auto splitPane = PLMDocumentViewController::initWithMainWindowController(&splitWindow);
        splitPane->setAutosaveName(QStringLiteral("supportingDocumentEditor"));
        if (c.copyholder)
            splitPane->setDockedCopyholder(std::make_unique<corkboardoptionstest::EmptyCopyholder>());
        splitPane->setSelectionAffectsMode(0);
        for (const quint64 mode : c.cycle) {
            splitPane->toggleSelectionAffectsOtherEditor();
            EXPECT_EQ(splitPane->selectionAffectsMode(), mode);
            // The button has only two looks, so modes 1 and 2 both show as checked.
            EXPECT_EQ(splitPane->selectionAffectsOtherEditorButton()->isChecked(), mode != 0);
            EXPECT_EQ(PLMProjectDisplayPort::of(*document)
                          .crossPlatformUIStates()
                          .supportingEditorStates.selectionAffectsMode,
                qint64(mode));
        }
    }
}

TEST_F(CorkboardOptionsTest, MenuCommandsTakeTheirTagsAndValidateWithTicks)
{
    pane->setBinderDocuments(items({"Chapter", "Empty"}));
    pane->setEditorViewMode(2);
    QObject sender;
    // The command takes its argument from the sender's dynamic property, so a plain QObject can
    // stand in for a menu item.
    sender.setProperty("tag", 2);
    ASSERT_TRUE(pane->answersCommand(plmcommand::changeCorkboardLayout));
    pane->runCommand(plmcommand::changeCorkboardLayout, &sender);
    EXPECT_EQ(corkboard->multipleSectionsMode(), 2u);
    platform::MenuItemState layoutItem;
    layoutItem.tag = 2;
    // Validation also writes the tick into the item passed to it, which is why the state is
    // checked after this call.
    EXPECT_TRUE(pane->commandEnabled(plmcommand::changeCorkboardLayout, layoutItem));
    EXPECT_EQ(layoutItem.state, platform::ControlState::On);

    // Outliner commands apply in the outliner only; a column item carries its identifier.
    platform::MenuItemState columnItem;
    columnItem.representedObject = QStringLiteral("words");
    // The pane is still in mode 2, the corkboard, so the column command is refused until the
    // switch to mode 3.
    EXPECT_FALSE(pane->commandEnabled(plmcommand::toggleOutlinerColumnVisible, columnItem));
    pane->setEditorViewMode(3);
    sender.setProperty("representedObject", QStringLiteral("words"));
    // The sender names the column through the same key as the menu item, so the toggle and the
    // later validation concern the same column.
    pane->runCommand(plmcommand::toggleOutlinerColumnVisible, &sender);
    EXPECT_TRUE(pane->commandEnabled(plmcommand::toggleOutlinerColumnVisible, columnItem));
    EXPECT_EQ(columnItem.state, platform::ControlState::On);
}
