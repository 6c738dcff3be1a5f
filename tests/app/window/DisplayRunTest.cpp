// The project window tests that need a display, run on an Xvfb display of their own: they pass and their pictures are
// drawings.
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/ScreenReaderRun.h"

namespace {

// A desktop-sized screen under a window manager.
const testtools::DisplayScreen managedDesktop {QSize(1600, 1000), true};

} // namespace

// Starts a separate run of the named tests on a display and passes when that run does. The first
// argument is a filter in Google Test's form, "Suite.Test" names joined by colons; the second
// lists the pictures that go with those tests.
TEST(DisplayRun, WindowTestsOnADisplay)
{
    // GTEST_SKIP returns from the test at once, so a run that is already on a display does not
    // start a further run from within itself.
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    // The compiler joins the adjacent literals into one filter, so each name but the last must end
    // with its colon; without one, two names would run together and match no test. Some names are
    // split after the dot, which changes nothing. A filter name that matches nothing raises no
    // error in Google Test by itself, so a test renamed elsewhere must be renamed here too, and a
    // picture it saves belongs in the list below.
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("ProjectWindowTest.FormatBarAtThreeWidthsOnADisplay:ProjectWindowTest."
                       "TheDefaultAndACustomisedToolbarOnADisplay:ProjectWindowTest."
                       "TheBookmarksPopoverOpenedAndDetachedOnADisplay:ProjectWindowTest."
                       "TheProjectMenuAndNewFromTemplateOnADisplay:ItemSheetsTest.LinkSheetScreenshot:LayoutsPanelTest."
                       "ThePanelOnADisplay:IconSheetsTest.AnApplicationIconDraggedOntoTheProjectListOnADisplay:"
                       "ProjectSearchInWindowTest.FindRenameAndSaveOnADisplay:"
                       "ImportCommandsWindowTest.FilesFromTheFileMenuWithProgressAndStopOnADisplay:"
                       "FormattingFinderInWindowTest.OnADisplayTheNextBoldRunIsSelected:"
                       "ProjectWindowTest.TheTitleViewAndItsQuickSearchOnADisplay:"
                       "KeywordsInWindowTest.CopiedKeywordsOnTheXClipboardOnADisplay:"
                       "SynopsisFinderInWindowTest.CopiedLinkOfAProjectWithHashAndPercentOnADisplay:"
                       "BookmarksInWindowTest.ThePopoverAndThePanelListTheBookmarksAndSelectingShowsTheItem:"
                       "BookmarksInWindowTest.TheXClipboardAndOutsideOpeningOnADisplay:"
                       "ProjectWindowTest.TheDraggedBinderDividerComesBackAfterClosingOnADisplay:"
                       "ProjectWindowTest.TheSearchBarAndTheFormatBarInLightAndDarkOnADisplay:"
                       "InspectorSectionsInWindowTest.MatchingTextSectionsAndSplitsOnADisplay"),

        {QStringLiteral("format-bar-1200.png"), QStringLiteral("format-bar-760.png"),
            QStringLiteral("format-bar-420.png"), QStringLiteral("toolbar-default.png"),
            QStringLiteral("toolbar-customised.png"), QStringLiteral("toolbar-popover-open.png"),
            QStringLiteral("toolbar-popover-detached.png"), QStringLiteral("project-menu.png"),
            QStringLiteral("new-from-template.png"), QStringLiteral("link-sheet-existing.png"),
            QStringLiteral("link-sheet-new.png"), QStringLiteral("layouts-panel.png"),
            QStringLiteral("icon-manager-after.png"), QStringLiteral("project-search-results.png"),
            QStringLiteral("project-search-renamed.png"), QStringLiteral("project-search-saved.png"),
            QStringLiteral("import-progress.png"), QStringLiteral("import-done.png"),
            QStringLiteral("formatting-finder-bold.png"), QStringLiteral("title-view.png"),
            QStringLiteral("quick-search-results.png"), QStringLiteral("inspector-keyword-list.png"),
            QStringLiteral("keywords-panel.png"), QStringLiteral("synopsis-finder.png"),
            QStringLiteral("bookmarks-popover.png"), QStringLiteral("bookmarks-panel.png"),
            QStringLiteral("bookmark-desktop-entry-asks.png"), QStringLiteral("binder-divider-dragged.png"),
            QStringLiteral("binder-divider-reopened.png"), QStringLiteral("search-bar-light.png"),
            QStringLiteral("search-bar-dark.png"), QStringLiteral("format-bar-light.png"),
            QStringLiteral("format-bar-dark.png"), QStringLiteral("inspector-matching-text.png"),
            QStringLiteral("inspector-notes-collapsed.png"), QStringLiteral("inspector-metadata-sections.png")}));
}

// Drags made of real input under a window manager, on a desktop-sized screen.
TEST(DisplayRun, WindowDragsUnderAWindowManager)
{
    // The same guard as in the first test, placed before anything is started.
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    // The empty braces mean that no pictures are named for this run. The third argument asks for
    // the 1600 by 1000 screen with a window manager in place of the default screen.
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("BinderDragSelectionTest.ARowDraggedOntoTheInspectorsBookmarksOnADisplay"), {}, managedDesktop));
}

// The keyboard under a window manager, which decides which window is active: panels opened from the menus
// take it, and a reopened project gives it back to the view that had it.
TEST(DisplayRun, KeyboardFocusUnderAWindowManager)
{
    // Inside a display run the three tests below are run directly, so this one has nothing to
    // start.
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    // Three suites share one run and one window manager; no pictures are named, as the outcome is
    // in the focus and not in a drawing.
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("PanelCloseKeysTest.APanelOpenedFromTheMenusTakesTheKeyboardAndEscapeClosesIt:"
                       "FocusAndSidebarAfterReopeningTest.TheViewThatHadTheKeyboardHasItAgain:"
                       "MainMenuUpdaterTest.MoveFocusToNamesEachViewOnce"),
        {}, managedDesktop));
}

// A screen reader on the display run's own accessibility bus reads the editor's text and hears it change.
TEST(DisplayRun, EditorReadByAScreenReader)
{
    // Checked before the tools: within a display run their presence does not matter, since the
    // outer run has set up the bus.
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "started by the offscreen run, which sets up the accessibility bus";
    // The bus daemon is asked for first, then the screen reader packages, so a machine without
    // them gets a message naming what is needed.
    REQUIRE_TOOL("dbus-daemon");
    if (!testtools::screenReaderToolsInstalled())
        SKIP_OR_FAIL_IN_CI() << "at-spi2-core and python3-pyatspi are needed";
    // The wildcards take in every test of the two suites, so a test added to either runs here
    // without a change to this line.
    EXPECT_TRUE(testtools::displayRunPassesOnAnAccessibilityBus(
        QStringLiteral("ScreenReaderTextTest.*:ScreenReaderInspectorTest.*")));
}
