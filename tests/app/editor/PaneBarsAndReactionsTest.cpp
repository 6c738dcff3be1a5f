// The pane's header and footer bars and its target bar, and how the pane follows deletions and new titles.

#include "EditorPaneTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/controls/PLMHeaderView.h"
#include "framework/controls/JXProgressBar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextView.h"

#include <QCheckBox>
#include <QLayout>
#include <QToolButton>

namespace {

// Targets one table row puts on one item. The allowance and the minimum are amounts in the same
// unit as the count, not percentages; the bar turns them into percentages of the total. Left out,
// they are zero, which means none.
struct Target {
    const char* title;
    quint64 count;
    qint64 type;
    quint64 allowance = 0;
    quint64 minimum = 0;
};

} // namespace

TEST_F(EditorPaneTest, BarsGiveTheirSpaceToTheContentAndTakeItBack)
{
    QWidget* content = pane->mainTabView();
    // Both layouts are activated by hand because Qt otherwise recalculates them only when a later
    // event is handled, and the old geometry would be read. The position is mapped into the pane's
    // view, so it can be compared whatever widgets lie in between.
    const auto frame = [&] {
        pane->view()->layout()->activate();
        pane->view()->findChild<QWidget*>(QStringLiteral("holderView"))->layout()->activate();
        return QRect(content->mapTo(pane->view(), QPoint(0, 0)), content->size());
    };
    const QRect original = frame();
    EXPECT_EQ(pane->currentCombinedHeaderAndFooterViewHeight(), 56);
    pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
    // The second round starts from bars that were already hidden and shown once, so a leftover
    // from the first round would show as a shifted frame. Hiding the header alone moves the top
    // edge; with the footer hidden too, the content is taller by the full 56.
    for (int round = 0; round < 2; ++round) {
        pane->toggleHeaderView();
        EXPECT_EQ(frame().top(), original.top() - PLMHeaderView::Height);
        pane->toggleFooterView();
        EXPECT_EQ(frame().height(), original.height() + 56);
        EXPECT_EQ(pane->currentCombinedHeaderAndFooterViewHeight(), 0);
        EXPECT_FALSE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().mainEditorStates.headerBarVisible);
        pane->toggleHeaderView();
        pane->toggleFooterView();
        EXPECT_EQ(frame(), original);
    }
    EXPECT_TRUE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().mainEditorStates.footerBarVisible);
}

TEST_F(EditorPaneTest, TargetBarAddsUpTheShownTargets)
{
    struct Case {
        const char* name;
        QList<Target> targets;
        QStringList shown;
        unsigned mode;
        quint64 count;
        qint64 type;
        double allowancePercent;
        double minimumPercent;
    };
    // Worked numbers: allowances of 100 and 50 on 1000 and 500 words make 150 of 1500, or 10
    // percent. With mixed units words become characters at six each: 6000 + 6000 + 1000 * 6 =
    // 18000, and the minimum of 500 words becomes 3000, about 16.67 percent. A minimum of 900
    // against 300 would be 300 percent and is capped at 100.
    const QList<Case> cases {
        {"words with allowances", {{"Loose 1", 1000, 0, 100}, {"Loose 2", 500, 0, 50}}, {"Loose 1", "Loose 2"}, 1, 1500,
            0, 10, 0},
        {"characters win", {{"Scene 1", 6000, 1}, {"Scene 2", 6000, 1}, {"Loose 1", 1000, 0, 0, 500}},
            {"Scene 1", "Scene 2", "Loose 1"}, 1, 18000, 1, 0, 3000.0 / 18000 * 100},
        {"single document counts the first item", {{"Loose 1", 1000, 0}}, {"Loose 1"}, 0, 1000, 0, 0, 0},
        {"minimum above the target stays at 100", {{"Loose 2", 300, 0, 0, 900}}, {"Loose 2"}, 0, 300, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Target& t : c.targets) {
            const PLMBinderDocumentPointer target = item(t.title);
            target->setTargetCount(t.count);
            target->setTargetCountType(t.type);
            target->setTargetOverrunAllowance(t.allowance);
            target->setTargetMinimum(t.minimum);
        }
        // Setting the items a pane already shows does nothing, so it is emptied first to make the
        // next call a real change that reads the new targets.
        pane->setBinderDocuments({});
        pane->setBinderDocuments(items(c.shown));
        pane->setEditorViewMode(c.mode);
        ASSERT_TRUE(finishLoading());
        EXPECT_EQ(pane->targetCount(), c.count);
        EXPECT_EQ(pane->targetCountType(), c.type);
        EXPECT_NEAR(pane->targetProgressBar()->overflowAllowance(), c.allowancePercent, 0.01);
        EXPECT_NEAR(pane->targetProgressBar()->minimumTarget(), c.minimumPercent, 0.01);
        EXPECT_FALSE(pane->targetProgressBar()->isHidden());
        // The items outlive the row, so their amounts go back to zero; the checks after the loop
        // count on parts without targets. The type may stay, as each row sets it again.
        for (const Target& t : c.targets) {
            item(t.title)->setTargetCount(0);
            item(t.title)->setTargetMinimum(0);
            item(t.title)->setTargetOverrunAllowance(0);
        }
    }

    // Corkboard: no bar, the button to set a target; Plumenings without a target: neither.
    item("Chapter")->setTargetCount(5000);
    pane->setBinderDocuments(items({"Chapter"}));
    pane->setEditorViewMode(2);
    EXPECT_TRUE(pane->targetProgressBar()->isHidden());
    EXPECT_FALSE(pane->targetButton()->isHidden());
    // Chapter keeps its target of 5000, but the joined view goes by the parts, and none of those
    // has one now.
    pane->setEditorViewMode(1);
    ASSERT_TRUE(finishLoading());
    EXPECT_TRUE(pane->targetButton()->isHidden());
}

TEST_F(EditorPaneTest, CompileCheckBoxFollowsTheCurrentItem)
{
    QCheckBox* box = pane->includeInCompileButton();
    // With no item in the pane there is nothing the box could change.
    EXPECT_FALSE(box->isEnabled());
    const PLMBinderDocumentPointer loose = item("Loose 1");
    loose->setIncludeInExport(false);
    pane->setBinderDocuments({loose});
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
    // click() toggles the box and emits clicked as a user's click does, so the change runs through
    // the pane to the item.
    box->click();
    EXPECT_TRUE(loose->includeInExport());
    // One undo step, and the box follows the item back.
    platform::UndoManager* undo = document->undoManager();
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Change Compile Setting"));
    undo->undo();
    EXPECT_FALSE(loose->includeInExport());
    EXPECT_FALSE(box->isChecked());
    // Having an item is not enough to enable the box: a picture turns it off again.
    pane->setBinderDocuments(items({"Picture"}));
    EXPECT_FALSE(box->isEnabled());
}

TEST_F(EditorPaneTest, DeletedItemsLeaveThePaneAndItsHistory)
{
    // Two different sets give two history entries: Chapter at index 0 and the three texts at index
    // 1, the current one.
    pane->setBinderDocuments(items({"Chapter"}));
    pane->setBinderDocuments(items({"Scene 1", "Scene 2", "Loose 1"}));
    pane->setLockedInPlace(true);
    // Losing one of three items shortens the shown set in place. It adds no history entry and does
    // not break the lock, because the pane still has something to show.
    document->deleteBinderDocumentsCompletely(items({"Loose 1"}));
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), (QStringList {"Scene 1", "Scene 2"}));
    EXPECT_TRUE(pane->lockedInPlace());
    EXPECT_EQ(pane->navigationHistory().size(), 2);

    // All of them: the pane shows what the current history entry names now, unlocked.
    document->deleteBinderDocumentsCompletely(items({"Scene 1", "Scene 2"}));
    EXPECT_EQ(titlesOf(pane->binderDocumentUUIDs()), QStringList {"Chapter"});
    EXPECT_FALSE(pane->lockedInPlace());
    // The entry at index 1 named nothing any more and was dropped, so the index falls back to 0.
    EXPECT_EQ(pane->currentDocHistoryIndex(), 0);
    EXPECT_EQ(pane->navigationHistory().size(), 1);
}

TEST_F(EditorPaneTest, RetitledJoinedItemKeepsTheSelection)
{
    // Titles must be part of the joined text for this test to mean anything: only then does a
    // longer first title push the second text along.
    PLMProjectDisplayPort::of(*document).textDisplayOptions().editPlumeningsShowsTitles = true;
    pane->aggregateTextStorage()->setShowsTitles(true);
    pane->setBinderDocuments(items({"Loose 1", "Loose 2"}));
    pane->setEditorViewMode(1);
    ASSERT_TRUE(finishLoading());
    JXBaseTextView* text = pane->firstTextView();
    const qsizetype secondText = pane->aggregateTextStorage()->rangeOfTextStorageForComponentAtIndex(1).location;
    // The selection lies in the second part, behind the title that will change, so its position
    // has to be corrected.
    text->setSelectedRange(platform::Range(secondText + 2, 3));
    const QString selected = text->textStorage()->string().mid(secondText + 2, 3);

    const PLMBinderDocumentPointer first = item("Loose 1");
    first->setTitle(QStringLiteral("A much longer first title"));
    // Setting the title is followed by this notification, which carries the item, so that the
    // joined text can replace the matching title.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTitleDidChangeNotification,
        document->notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(first)}});
    EXPECT_EQ(pane->aggregateTextStorage()->components().at(0).title, QStringLiteral("A much longer first title"));
    EXPECT_TRUE(text->textStorage()->string().startsWith(QStringLiteral("A much longer first title")));
    // The characters are compared and not the position, which must have moved: the title grows
    // from 7 to 25 characters, so the selection starts 18 further on.
    EXPECT_EQ(text->textStorage()->string().mid(text->selectedRange().location, 3), selected);
}
