// The snapshots pane in its project window: the inspector shows the snapshots of the item the editor shows,
// a comparison with the current text is stepped through by the window's change commands, and a snapshot opens
// in the editor's copyholder.
#include "tests/app/window/InspectorWindowTest.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/snapshots/PLMSnapshotsManagerWindowController.h"
#include "app/snapshots/PLMSnapshotsViewController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/text/TextView.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyleOptionViewItem>

#include <algorithm>

class SnapshotsInWindowTest : public InspectorWindowTest {
protected:
    void SetUp() override
    {
        InspectorWindowTest::SetUp();
        PLMSnapshotsViewController::install();
    }
    bool validate(const platform::CommandId& action) const
    {
        platform::MenuItemState state;
        return controller->commandEnabled(action, state);
    }
    void perform(const platform::CommandId& action)
    {
        platform::MenuItem sender(action.name(), action);
        controller->runCommand(action, &sender);
    }
    // Opens the window with s2 in the editor, as a click in the binder opens it, and the inspector on its
    // snapshots; pane is the snapshots pane.
    void showSnapshotsOfS2(PLMSnapshotsViewController** pane)
    {
        openWindow();
        ASSERT_TRUE(inspector());
        controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s2"))});
        ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s2")); }));
        inspector()->showSnapshots();
        *pane = inspector()->snapshotsViewController();
        ASSERT_TRUE(*pane);
    }
};

TEST_F(SnapshotsInWindowTest, TheSelectedItemsSnapshotsAreComparedAndSteppedThroughFromTheWindow)
{
    REQUIRE_TOOL("diff");
    PLMSnapshotsViewController* pane = nullptr;
    ASSERT_NO_FATAL_FAILURE(showSnapshotsOfS2(&pane));
    EXPECT_EQ(inspector()->currentView(), pane->view());
    EXPECT_TRUE(pane->snapshots().isEmpty());

    // Two snapshots, taken through the project, show up in the pane.
    const PLMBinderDocumentPointer scene = item(QStringLiteral("s2"));
    const auto text = document->mainTextStorageForBinderDocument(scene);
    text->replaceCharacters(platform::Range(0, text->length()), QStringLiteral("The rain fell on the old town."));
    ASSERT_TRUE(
        document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QStringLiteral("Rain"), false));
    text->replaceCharacters(platform::Range(0, text->length()), QStringLiteral("The snow fell on the old town."));
    ASSERT_TRUE(
        document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QStringLiteral("Snow"), false));
    ASSERT_EQ(pane->snapshots().size(), 2);
    text->replaceCharacters(
        platform::Range(0, text->length()), QStringLiteral("The snow fell softly on the new town."));

    // The first compared with the current text, through the pane's button.
    pane->setOptionKeyProvider([] { return false; });
    pane->snapshotTableView()->selectRowIndexes(platform::IndexSet {0});
    ASSERT_TRUE(pane->compareButton()->isEnabled());
    pane->compareButton()->click();
    ASSERT_TRUE(pane->showsChangesNavigationControls());
    EXPECT_EQ(pane->compareButton()->text(), QStringLiteral("Original"));

    // The window's Next Change steps through the inspector's comparison, round from the last to the first.
    ASSERT_EQ(controller->editors().snapshotComparisonTextView(), pane->snapshotTextView());
    ASSERT_TRUE(validate(platform::CommandId {u"nextSnapshotChange"}));
    platform::TextView* view = pane->snapshotTextView();
    view->setSelectedRange(platform::Range(0, 0));
    perform(platform::CommandId {u"nextSnapshotChange"});
    const platform::Range first = view->selectedRange();
    ASSERT_GT(first.length, 0);
    EXPECT_EQ(view->textStorage()->string().mid(first.location, first.length).trimmed(), QStringLiteral("rain"));
    // On until the first comes round again.
    QList<platform::Range> seen {first};
    do {
        perform(platform::CommandId {u"nextSnapshotChange"});
        seen << view->selectedRange();
    } while (seen.last() != first && seen.size() < 12);
    ASSERT_GT(seen.size(), 2) << "more than one change";
    EXPECT_EQ(seen.last(), first) << "past the last change: the first again";
    perform(platform::CommandId {u"previousSnapshotChange"});
    EXPECT_EQ(view->selectedRange(), seen[seen.size() - 2]) << "before the first change: the last";
    if (testtools::isDisplayRun()) {
        QTest::qWait(100);
        EXPECT_TRUE(
            controller->window()->grab().save(testtools::screenshotPath(QStringLiteral("snapshots-in-window.png"))));
    }

    // Opened in the editor's copyholder.
    pane->openSnapshotInAssistantEditor();
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    ASSERT_TRUE(waitUntil([&] { return editor->dockedQuickRefIsDisplayingSnapshot(); }));
}

TEST_F(SnapshotsInWindowTest, TheProjectMenuShowsTheSnapshotsManagerAndItsSearch)
{
    PLMSnapshotsManagerWindowController::install();
    openWindow();
    const PLMBinderDocumentPointer scene = item(QStringLiteral("s2"));
    const auto text = document->mainTextStorageForBinderDocument(scene);
    text->replaceCharacters(platform::Range(0, text->length()), QStringLiteral("The rain fell on the old town."));
    ASSERT_TRUE(
        document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QStringLiteral("Rain"), false));
    text->replaceCharacters(platform::Range(0, text->length()), QStringLiteral("The snow fell on the harbour."));
    ASSERT_TRUE(
        document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QStringLiteral("Snow"), false));
    ASSERT_TRUE(validate(platform::CommandId {u"orderFrontSnapshotsSheet"}));
    // The Project menu's item reaches the project through the window's responder chain.
    const std::vector<platform::Responder*> chain = platform::ResponderChain::chainFrom(controller->window());
    ASSERT_TRUE(std::find(chain.cbegin(), chain.cend(), document.get()) != chain.cend());
    ASSERT_TRUE(
        platform::ResponderChain::sendAction(platform::CommandId {u"orderFrontSnapshotsSheet"}, document.get()));
    auto* manager = dynamic_cast<PLMSnapshotsManagerWindowController*>(document->snapshotsManager().get());
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->window()->isVisible());
    ASSERT_EQ(manager->shownRows().size(), 3);
    EXPECT_EQ(manager->titleOfShownRow(1), QStringLiteral("Snow"));
    EXPECT_EQ(manager->titleOfShownRow(2), QStringLiteral("Rain"));
    // One word typed into the search field: only the snapshot whose text holds it, under its item.
    QTest::keyClicks(manager->searchField(), QStringLiteral("harbour"));
    ASSERT_EQ(manager->shownRows().size(), 2);
    EXPECT_EQ(manager->titleOfShownRow(1), QStringLiteral("Snow"));
    manager->selectRows({1});
    EXPECT_EQ(manager->shownText().trimmed(), QStringLiteral("The snow fell on the harbour."));
    if (testtools::isDisplayRun()) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(manager->window()));
        QTest::qWait(100);
        EXPECT_TRUE(manager->window()->grab().save(testtools::screenshotPath(QStringLiteral("snapshots-manager.png"))));
    }
    // Both snapshots compared: the change steps appear beside the granularity pop-up.
    manager->search(QString());
    manager->selectRows({1, 2});
    manager->compare();
    EXPECT_TRUE(manager->showsChangesNavigationControls());
    if (testtools::isDisplayRun()) {
        QTest::qWait(100);
        EXPECT_TRUE(
            manager->window()->grab().save(testtools::screenshotPath(QStringLiteral("snapshots-manager-compare.png"))));
    }
    manager->close();
}

// At the window's opening size the inspector's list shows its titles and dates whole: measured, each cell's
// text with its margins against the width of its column.
TEST_F(SnapshotsInWindowTest, TheListShowsItsTitlesAndDatesWholeAtTheOpeningSize)
{
    PLMSnapshotsViewController* pane = nullptr;
    ASSERT_NO_FATAL_FAILURE(showSnapshotsOfS2(&pane));
    const PLMBinderDocumentPointer scene = item(QStringLiteral("s2"));
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QString(), false));
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        scene, QStringLiteral("After the storm"), false));
    ASSERT_EQ(pane->snapshots().size(), 2);
    platform::TableView* table = pane->snapshotTableView();
    ASSERT_TRUE(waitUntil([&] { return table->isVisible() && table->viewport()->width() > 0; }));
    QTest::qWait(50);
    QAbstractItemModel* model = table->model();
    ASSERT_TRUE(model);
    QStringList titles;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            QStyleOptionViewItem option;
            option.initFrom(table);
            option.font = table->font();
            option.features |= QStyleOptionViewItem::HasDisplay;
            const int needed = table->itemDelegate()->sizeHint(option, index).width();
            EXPECT_LE(needed, table->visualRect(index).width()) << text.toStdString() << " is cut";
            if (column == 0)
                titles << text;
        }
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Untitled Snapshot"))) << titles.join(u',').toStdString();
    EXPECT_LE(table->header()->length(), table->viewport()->width()) << "the columns are wider than the list";
}
