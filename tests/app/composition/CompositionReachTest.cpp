// Composition mode as the rest of the program meets it: entered from the menus, listed in the Window menu,
// the paper a fading view whose drawn alpha follows the fade, the loading panel's spinner, bookmarks and Find
// by Formatting working in the composition window while it is in front.
#include "tests/app/composition/CompositionTestSupport.h"

#include "app/document/PLMDocumentBookmarks.h"
#include "app/document/PLMProjectCommands.h"
#include "app/itemviews/PLMBookmarkRecords.h"
#include "app/itemviews/PLMBookmarksArrayController.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMFormattingFinderWindowPort.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMMainMenuUpdater.h"
#include "app/window/PLMCollectionsController.h"
#include "framework/controls/JXFadingView.h"
#include "framework/controls/JXProgressIndicator.h"
#include "framework/tables/JXTableView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <QImage>
#include <QScopeGuard>
#include <QTimer>

// Each test opens the project window, enters composition mode through enterWith or the View menu's
// entry, and then asks the surrounding services what they see: the menu updater, bookmarks,
// project commands, search or the formatting finder. The document, the window controller and the
// composition controller behind composition() come from the base fixture and are shared by the
// helpers. Whatever has to differ from the usual setup, such as the backdrop picture or the mode
// maker, is set before openWindow(). Window activation, focus and some ways of leaving the mode
// take effect later, so the tests wait for those, while closeWithoutFade() is checked straight
// away.
class CompositionReachTest : public CompositionWindowTest {
protected:
    // Returns the first of the menu's own entries with this action name, without searching
    // submenus itself. The result is nullptr when none matches, so callers assert on it before
    // using it.
    platform::MenuItem* itemWithAction(platform::Menu& menu, const QString& action)
    {
        for (platform::MenuItem* entry : menu.items()) {
            if (entry->actionName().name() == action)
                return entry;
        }
        return nullptr;
    }
    // Opens the menu as the user does, so that its update hook runs.
    QList<platform::MenuItem*> openMenu(platform::Menu& menu)
    {
        Q_EMIT menu.aboutToShow();
        const auto items = menu.items();
        // Copied between the two signals, so that entries the update hook has just added are
        // included and the caller can go through the list after the menu has closed.
        QList<platform::MenuItem*> shown(items.begin(), items.end());
        Q_EMIT menu.aboutToHide();
        return shown;
    }
};

TEST_F(CompositionReachTest, EnteredFromTheViewMenuTheWindowMenuListsTheCompositionWindow)
{
    openWindow();
    PLMMainMenu mainMenu;
    PLMMainMenuUpdater updater(mainMenu);
    updater.setProjectProvider([this] { return document; });
    platform::Menu* windowMenu = mainMenu.menu(QStringLiteral("windowMenu"));
    ASSERT_TRUE(windowMenu);
    // Opens the menu afresh on each call, so every check sees the entries as they are at that
    // moment. Entries are recognised by the end of the title; nullptr means the window is not
    // listed.
    const auto compositionEntry = [&]() -> platform::MenuItem* {
        for (platform::MenuItem* entry : openMenu(*windowMenu)) {
            if (entry->title().endsWith(QStringLiteral("(Compose)")))
                return entry;
        }
        return nullptr;
    };
    EXPECT_FALSE(compositionEntry());

    platform::MenuItem* enter
        = itemWithAction(*mainMenu.menu(QStringLiteral("viewMenu")), QStringLiteral("toggleFullScreenCompositionMode"));
    ASSERT_TRUE(enter);
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    controller->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
    binder().setFocus();
    selectInBinder({QStringLiteral("s2")});
    // The editor follows the binder selection with a delay. Without this wait the menu action
    // could run while the editor still shows another document.
    ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(QStringLiteral("s2")); }));
    // The focus goes back to the binder after the editor has loaded, and the pending events are
    // handled, so that the action starts from a settled focus.
    binder().setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(enter->performAction());
    ASSERT_TRUE(composition().isShowing());
    QWidget* compositionWindow = composition().compositionWindow();

    // Listed under its title, once however often the menu opens; choosing it brings it to the front.
    controller->window()->activateWindow();
    // The project window has to be in front first; otherwise the later check that the entry
    // activates the composition window would pass without the entry doing anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
    platform::MenuItem* entry = compositionEntry();
    ASSERT_TRUE(entry);
    const QString title = entry->title();
    EXPECT_EQ(title, compositionWindow->windowTitle());
    EXPECT_EQ(title, composition().titleForFullScreenWindow());
    // Each comparison adds 0 or 1. The menu has already been opened once with the mode showing, so
    // an entry added anew on every opening would make this 2.
    int listed = 0;
    for (platform::MenuItem* shown : openMenu(*windowMenu))
        listed += shown->title() == title;
    EXPECT_EQ(listed, 1);
    // The entry is looked up again instead of reusing the earlier pointer, because the menu has
    // been opened and updated since then.
    ASSERT_TRUE(compositionEntry()->performAction());
    EXPECT_TRUE(QTest::qWaitForWindowActive(compositionWindow));

    // Gone once composition mode ends.
    composition().closeWithoutFade();
    EXPECT_FALSE(compositionEntry());
}

// Compares the pixels really painted with the fade asked for, so a fade that is stored but not
// drawn would fail here.
TEST_F(CompositionReachTest, ThePaperIsAFadingViewWhoseDrawnAlphaFollowsTheFade)
{
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // Static, and therefore set before any window or composition mode is made by this test.
    FailingHandBack::backdrop = picture;
    openWindow();
    enterWith({QStringLiteral("s1")});
    PLMFullScreenWindowController& mode = composition();
    auto* paper = dynamic_cast<JXFadingView*>(mode.paper().view());
    ASSERT_TRUE(paper);
    ASSERT_TRUE(mode.fadingAffectsPaper());
    const auto drawnAlpha = [&] {
        // The paper itself, without its children (the text's own view would cover it).
        QImage image(paper->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Starting from full transparency means the alpha
        // read below comes from the paper's painting alone.
        image.fill(Qt::transparent);
        // Empty render flags leave out both the children and the window background, which
        // QWidget::render would otherwise draw by default.
        paper->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return qAlpha(image.pixel(2, 2));
    };
    mode.changeWindowFade(1.0);
    EXPECT_EQ(drawnAlpha(), 255);
    // A fade of 0.4 gives 0.4 * 255 = 102; the tolerance of 2 allows for rounding while painting.
    mode.changeWindowFade(0.4);
    EXPECT_NEAR(drawnAlpha(), 102, 2);
    mode.fadeWindowOut();
    // fadeWindowOut() chooses its own alpha, so the expected value is read from the paper. The
    // next check makes sure that it really went below the 0.4 set before.
    EXPECT_NEAR(drawnAlpha(), int(mode.paper().alphaComponent() * 255), 2);
    EXPECT_LT(drawnAlpha(), 102);

    // A textured paper takes no fade.
    QImage texture(8, 8, QImage::Format_ARGB32);
    texture.fill(Qt::blue);
    // The paper is still faded from the step above when it gets the opaque texture, so reading 255
    // afterwards shows that the fade is ignored and not merely reset by a new call.
    paper->setBackground(QBrush(texture));
    EXPECT_TRUE(mode.paper().paperColorIsPattern());
    EXPECT_FALSE(mode.fadingAffectsPaper());
    EXPECT_EQ(drawnAlpha(), 255);
}

// Checks the panel at three moments: not made before it is needed, visible and spinning during the
// slow work, hidden and stopped afterwards.
TEST_F(CompositionReachTest, TheLoadingPanelSpinsWhileALargeJoinedTextIsMade)
{
    // The program's own panel, not the test's counting one.
    setCompositionModeMaker([this](PLMProjectPort& project) -> std::unique_ptr<PLMCompositionMode> {
        return std::make_unique<PLMFullScreenWindowController>(
            std::make_unique<FailingHandBack>(makeCompositionProject(project), handBackFails));
    });
    openWindow();
    enterWith({QStringLiteral("s1")});
    PLMFullScreenWindowController& mode = composition();
    auto* panel = dynamic_cast<PLMCompositionLoadingTextPanel*>(&mode.loadingPanel());
    ASSERT_TRUE(panel);
    // The panel's window is made on first use: entering with one short text leaves it null, and
    // joining the long texts below creates it.
    EXPECT_FALSE(panel->panel());

    // The panel lets the events through once before the slow work: a check queued now runs then.
    bool spunWhileShown = false;
    // A zero timer fires only when events are processed. The flag therefore becomes true only if
    // they are processed while the panel is up; if the check runs earlier or not at all, it stays
    // false. The indicator is tested for null before it is asked.
    QTimer::singleShot(0, [&] {
        spunWhileShown = panel->isVisible() && panel->progressIndicator() && panel->progressIndicator()->isAnimating();
    });
    for (const QString& name : {QStringLiteral("s3"), QStringLiteral("s4")}) {
        const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(item(name));
        // Replaces the whole text, from 0 to its length, with 150001 letters. With both items
        // joined the window has to lay out at least 300002 characters.
        text->replaceCharacters(platform::Range(0, text->length()), QString(150001, u'w'));
    }
    mode.setBinderDocuments(items({QStringLiteral("s3"), QStringLiteral("s4")}));
    ASSERT_TRUE(panel->panel());
    EXPECT_TRUE(spunWhileShown);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->progressIndicator()->isAnimating());
    EXPECT_EQ(panel->progressIndicator()->style(), JXProgressIndicator::Style::Spinning);
}

// Follows the bookmarks service through a whole visit to composition mode: its answer must change
// on entering and change back on leaving, and texts it opens must replace those already shown.
TEST_F(CompositionReachTest, BookmarksSeeTheCompositionWindowAndOpenTextsInIt)
{
    openWindow();
    PLMDocumentBookmarks& bookmarks = PLMProjectObjectsPort::of(*document).bookmarksServices();
    EXPECT_FALSE(bookmarks.isFullScreen());
    enterWith({QStringLiteral("s1")});
    EXPECT_TRUE(bookmarks.isFullScreen());
    bookmarks.showBinderDocumentsInCompositionWindow(items({QStringLiteral("s4"), QStringLiteral("s5")}));
    EXPECT_EQ(shownTitles(), (QStringList {QStringLiteral("s4"), QStringLiteral("s5")}));
    composition().closeWithoutFade();
    EXPECT_FALSE(bookmarks.isFullScreen());
    // Nothing to show texts in once it has closed.
    bookmarks.showBinderDocumentsInCompositionWindow(items({QStringLiteral("s2")}));
    EXPECT_FALSE(shownTitles().contains(QStringLiteral("s2")));
}

TEST_F(CompositionReachTest, WhileItCoversTheProjectWindowTheBinderIsRevealedOnlyAfterLeavingIt)
{
    openWindow();
    PLMProjectCommands& commands = PLMProjectObjectsPort::of(*document).projectCommands();
    // Declared before the bookmarks controller, which keeps a pointer to it: locals are destroyed
    // in reverse order, so the table outlives the controller.
    JXTableView table;
    PLMBookmarksArrayController bookmarks;
    bookmarks.setBookmarksTableView(&table);
    bookmarks.setMainDocument(&PLMProjectObjectsPort::of(*document).bookmarksServices());
    bookmarks.setBinderDocument(item(QStringLiteral("s1")));
    // Puts one internal bookmark, to s2, at index 0. The row index {0} in the checks below refers
    // to this record.
    bookmarks.insertObject_atArrangedObjectIndex(
        PLMBookmarkRecords::internalRecord(item(QStringLiteral("s2"))->uniqueID()), 0);
    // Declared last of the three, so it runs first and detaches the controller from the document's
    // bookmarks before the controller and the table are destroyed, even when an assertion ends the
    // test early.
    const auto cleanUp = qScopeGuard([&] { bookmarks.setMainDocument(nullptr); });
    EXPECT_TRUE(bookmarks.bookmarksCanBeRevealedInBinderAtRowIndexes({0}));
    EXPECT_FALSE(commands.isMainWindowHiddenByFullScreenCompositionWindow());

    enterWith({QStringLiteral("s1")});
    // One screen: the composition window covers the project window.
    EXPECT_TRUE(commands.isMainWindowHiddenByFullScreenCompositionWindow());
    EXPECT_FALSE(bookmarks.bookmarksCanBeRevealedInBinderAtRowIndexes({0}));
    QWidget* window = composition().window();
    window->activateWindow();
    composition().firstTextView()->setFocus();
    // Activation is completed by the window system later, and the first responder check needs the
    // composition window to be the active one.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window; }));
    EXPECT_TRUE(commands.fullScreenHasFirstResponder());

    commands.closeFullScreenCompositionModeIfOnSameScreenAsMainWindow();
    ASSERT_TRUE(waitUntil([&] { return !composition().isShowing(); }));
    EXPECT_FALSE(commands.isMainWindowHiddenByFullScreenCompositionWindow());
    EXPECT_FALSE(commands.fullScreenHasFirstResponder());
    EXPECT_TRUE(bookmarks.bookmarksCanBeRevealedInBinderAtRowIndexes({0}));
    // A hidden project window is hidden, composition or not.
    controller->window()->hide();
    EXPECT_TRUE(commands.isMainWindowHiddenByFullScreenCompositionWindow());
    controller->window()->show();
}

// Results appear in the project window's sidebar, which the composition window covers, so a real
// search has to end the mode, select the results tab and show the binder.
TEST_F(CompositionReachTest, ASearchStartedUnderItLeavesItAndShowsTheResultsInTheSidebar)
{
    openWindow();
    enterWith({QStringLiteral("s1")});
    // A precondition: if the project window were not covered, the search would have no reason to
    // end the mode and the test would prove nothing.
    ASSERT_TRUE(
        PLMProjectObjectsPort::of(*document).projectCommands().isMainWindowHiddenByFullScreenCompositionWindow());

    // Clearing a search leaves composition mode alone: there is nothing to see in the sidebar.
    controller->collectionsController()->searchResultsController().search(QString());
    EXPECT_TRUE(composition().isShowing());

    controller->collectionsController()->searchResultsController().search(QStringLiteral("scene"));
    ASSERT_TRUE(waitUntil([&] { return !composition().isShowing(); }));
    EXPECT_FALSE(
        PLMProjectObjectsPort::of(*document).projectCommands().isMainWindowHiddenByFullScreenCompositionWindow());
    EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMSearchResultsTabIdentifier);
    EXPECT_TRUE(controller->isBinderVisible());
}

TEST_F(CompositionReachTest, FindByFormattingWorksInTheCompositionWindowWhileItIsInFront)
{
    openWindow();
    platform::DocumentController& documents = platform::DocumentController::shared();
    // Makes the project known to the shared document controller, through which the frontmost
    // project can be found. That controller outlives the test, so the document is taken out again
    // at the end.
    documents.addDocument(document);
    enterWith({QStringLiteral("s2")});
    PLMFullScreenWindowController& mode = composition();
    mode.setBinderDocuments(items({QStringLiteral("s2"), QStringLiteral("s3")}));
    QWidget* compositionWindow = mode.compositionWindow();
    compositionWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(compositionWindow));

    std::unique_ptr<PLMFormattingFinderWindowPort> finder = makeFormattingFinderServicesForFrontmostProject();
    ASSERT_TRUE(finder);
    EXPECT_EQ(finder->currentTextView(), static_cast<JXBaseTextView*>(mode.firstTextView()));
    // Filled in by itemsToSearch: true tells the caller that the items are shown as one joined
    // text, so that joinedText() is the storage to search.
    bool joined = false;
    EXPECT_EQ(
        titlesOf(finder->itemsToSearch(true, &joined)), (QStringList {QStringLiteral("s2"), QStringLiteral("s3")}));
    EXPECT_TRUE(joined);
    EXPECT_EQ(finder->joinedText(), &mode.aggregateTextStorage());
    EXPECT_TRUE(finder->textViewShowsItem(*item(QStringLiteral("s3"))));
    EXPECT_FALSE(finder->textViewShowsItem(*item(QStringLiteral("s1"))));

    // A match in the second joined text is selected in place, in the joined text's positions.
    const qsizetype s2Length = document->mainTextStorageForBinderDocument(item(QStringLiteral("s2")))->length();
    // The range counts from the start of s3. In the joined text it must be moved past s2 and
    // whatever separates the two, so the checks ask for a location beyond s2's length and for the
    // character itself, not for an exact position.
    finder->showMatch(item(QStringLiteral("s3")), platform::Range(6, 1));
    EXPECT_EQ(shownTitles(), (QStringList {QStringLiteral("s2"), QStringLiteral("s3")}));
    const platform::Range selected = mode.firstTextView()->selectedRange();
    EXPECT_GT(selected.location, s2Length);
    EXPECT_EQ(
        mode.firstTextView()->textStorage()->string().mid(selected.location, selected.length), QStringLiteral("3"));
    // A match in an item the window does not show opens that item there on its own.
    finder->showMatch(item(QStringLiteral("s5")), platform::Range(6, 1));
    EXPECT_EQ(shownTitles(), QStringList {QStringLiteral("s5")});
    // Shown alone, the item starts at position 0, so the range arrives unshifted: 6 stays 6.
    EXPECT_EQ(mode.firstTextView()->selectedRange(), platform::Range(6, 1));

    // With the project window in front the finder works in its editor again.
    controller->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
    // Asked for again once the project window is active, because the services are made for what is
    // in front at the time of the call.
    finder = makeFormattingFinderServicesForFrontmostProject();
    ASSERT_TRUE(finder);
    EXPECT_NE(finder->currentTextView(), static_cast<JXBaseTextView*>(mode.firstTextView()));
    documents.removeDocument(document.get());
}
