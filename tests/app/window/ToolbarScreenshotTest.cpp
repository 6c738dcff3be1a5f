// The project window's toolbar on a display: run under xvfb-run with QT_QPA_PLATFORM=xcb and
// PLM_SCREENSHOT_DIR set, it leaves pictures of the default toolbar and of a customised one after the project
// opened again. Offscreen, this executable's DisplayRun test runs it on a display of its own.

#include "WindowTestSupport.h"

#include "app/search/PLMToolbarSearchResultsController.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/controls/JXPopoverToolbarItem.h"
#include "framework/tables/JXNavigationToolbarView.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/Toolbar.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <cstdlib>

namespace toolbarscreenshottest {

void shoot(QWidget* window, const QString& name)
{
    QTest::qWait(300);
    EXPECT_TRUE(window->grab().save(QDir(testtools::screenshotFolder()).filePath(name)));
}

} // namespace toolbarscreenshottest

TEST_F(ProjectWindowTest, TheDefaultAndACustomisedToolbarOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    using toolbarscreenshottest::shoot;
    touchedDefaults << PLMMainToolbarIdentifier << QStringLiteral("PLMShowTargetProgressInToolbar");
    platform::UserDefaults::standard().removeObject(PLMMainToolbarIdentifier);
    setDefault(QStringLiteral("PLMShowTargetProgressInToolbar"), true);
    openWindow([](PLMMainDocument& project) {
        PLMProjectTargetsPort::of(project).setDraftTarget(50);
        PLMProjectTargetsPort::of(project).setSessionTarget(20);
    });
    controller->window()->resize(1400, 700);
    selectInBinder({QStringLiteral("Chapter")});
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("Chapter"))});
    controller->mainDocumentViewController()->setEditorViewMode(2);
    controller->updateToolbar();
    shoot(controller->window(), QStringLiteral("toolbar-default.png"));

    const QStringList custom {PLMToolbarBinderItemIdentifier, PLMToolbarCollectionsItemIdentifier,
        platform::ToolbarSeparatorItemIdentifier, PLMToolbarAddItemIdentifier, PLMToolbarMoveAllItemIdentifier,
        platform::ToolbarFlexibleSpaceItemIdentifier, PLMToolbarTargetsAndSearchItemIdentifier,
        PLMToolbarViewModeItemIdentifier, platform::ToolbarFlexibleSpaceItemIdentifier,
        PLMToolbarSearchFieldItemIdentifier, PLMToolbarKeywordsItemIdentifier, PLMToolbarInspectorItemIdentifier};
    QVariantMap configuration = controller->toolbar()->configurationDictionary();
    configuration.insert(platform::ToolbarItemIdentifiersKey, custom);
    controller->toolbar()->setConfigurationFromDictionary(configuration);
    document->close();
    document.reset();

    openWindow();
    controller->window()->resize(1400, 700);
    EXPECT_EQ(controller->toolbar()->itemIdentifiers(), custom);
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s1"))});
    controller->updateToolbar();
    shoot(controller->window(), QStringLiteral("toolbar-customised.png"));
}

// The bookmarks item's popover open under its button, then dragged off into the floating bookmarks panel;
// pictures of the whole screen, since the popover and the panel are windows of their own.
TEST_F(ProjectWindowTest, TheBookmarksPopoverOpenedAndDetachedOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    touchedDefaults << PLMMainToolbarIdentifier;
    platform::UserDefaults::standard().removeObject(PLMMainToolbarIdentifier);
    openWindow();
    controller->window()->resize(1200, 700);
    controller->window()->move(20, 20);
    document->addBinderDocumentsToBookmarks({item(QStringLiteral("Chapter")), item(QStringLiteral("s1"))});
    JXPopoverToolbarItem* bookmarks = nullptr;
    for (platform::ToolbarItem* placed : controller->toolbar()->items())
        if (placed->itemIdentifier() == PLMToolbarBookmarksItemidentifier)
            bookmarks = dynamic_cast<JXPopoverToolbarItem*>(placed);
    ASSERT_TRUE(bookmarks);
    QTest::qWait(300);
    QTest::mouseClick(bookmarks->button(), Qt::LeftButton);
    ASSERT_TRUE(bookmarks->isPopoverShown());
    auto* list = qobject_cast<QListWidget*>(bookmarks->popover()->contentView());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 2);
    const auto shootScreen = [](const QString& name) {
        QTest::qWait(400);
        EXPECT_TRUE(
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(testtools::screenshotFolder()).filePath(name)));
    };
    shootScreen(QStringLiteral("toolbar-popover-open.png"));

    ASSERT_TRUE(bookmarks->popover()->detach());
    EXPECT_FALSE(bookmarks->isPopoverShown());
    QWidget* panel = controller->windowToolbar().bookmarksPanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(list->window(), panel);
    // The window's commands still reach the window while the panel has the keyboard.
    controller->toolbar()->validateVisibleItems();
    for (platform::ToolbarItem* placed : controller->toolbar()->items())
        if (placed->itemIdentifier() == PLMToolbarCompileDraftItemIdentifier)
            EXPECT_TRUE(placed->isEnabled());
    shootScreen(QStringLiteral("toolbar-popover-detached.png"));
    // A click on the item now brings the panel forward rather than opening a second popover.
    QTest::mouseClick(bookmarks->button(), Qt::LeftButton);
    EXPECT_FALSE(bookmarks->isPopoverShown());
    EXPECT_EQ(list->window(), panel);
}

// The title view with both target bars, then clicked into its search field with a few letters typed and the
// results hanging under it.
TEST_F(ProjectWindowTest, TheTitleViewAndItsQuickSearchOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    using toolbarscreenshottest::shoot;
    touchedDefaults << PLMMainToolbarIdentifier << QStringLiteral("PLMShowTargetProgressInToolbar")
                    << QStringLiteral("PLMCenterQuickSearchInToolbar");
    platform::UserDefaults::standard().removeObject(PLMMainToolbarIdentifier);
    setDefault(QStringLiteral("PLMShowTargetProgressInToolbar"), true);
    setDefault(QStringLiteral("PLMCenterQuickSearchInToolbar"), true);
    // The program's quick search lists the matches.
    PLMToolbarSearchResultsController::install();
    struct MakerReset {
        ~MakerReset() { setToolbarSearchResultsMaker({}); }
    } makerReset;
    openWindow([](PLMMainDocument& project) {
        PLMProjectTargetsPort::of(project).setDraftTarget(50);
        PLMProjectTargetsPort::of(project).setSessionTarget(20);
    });
    controller->window()->resize(1500, 700);
    QTest::qWait(200);
    controller->window()->activateWindow();
    JXNavigationToolbarView* view = controller->windowToolbar().toolbarNavigationView();
    ASSERT_TRUE(view);
    view->setUpperProgressDoubleValue(60);
    view->setLowerProgressDoubleValue(35);
    EXPECT_TRUE(view->showsUpperProgressBar() && view->showsLowerProgressBar());
    // Centred in the toolbar.
    QWidget* bar = controller->toolbar()->bar();
    // The bar centres the item after its layout has settled, which takes longer on a loaded machine.
    (void)QTest::qWaitFor(
        [&] { return std::abs(view->mapTo(bar, view->rect().center()).x() - bar->width() / 2) <= 4; }, 3000);
    EXPECT_NEAR(view->mapTo(bar, view->rect().center()).x(), bar->width() / 2, 4);
    shoot(controller->window(), QStringLiteral("title-view.png"));

    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->rect().center());
    ASSERT_TRUE(view->isSearchFieldShown());
    QTest::keyClicks(view->searchField(), QStringLiteral("s"));
    EXPECT_TRUE(QTest::qWaitFor([view] { return view->isSearchMenuShown(); }, 3000));
    EXPECT_GT(view->searchResultsTableView()->count(), 0);
    shoot(controller->window(), QStringLiteral("quick-search-results.png"));
}
