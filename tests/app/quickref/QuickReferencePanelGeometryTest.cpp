#include "app/quickref/PLMQuickReferencePanelGeometry.h"

#include <gtest/gtest.h>

namespace G = PLMQuickReferencePanelGeometry;

namespace {

constexpr int Divider = 1;

TEST(QuickReferencePanelGeometry, MinimumSizeCountsTheBookmarksList)
{
    EXPECT_EQ(G::minimumWindowSize(false, Divider), QSize(440, 300));
    EXPECT_EQ(G::minimumWindowSize(true, Divider), QSize(440 + 150 + Divider, 300));
    EXPECT_EQ(G::minimumWindowSize(true, 6), QSize(596, 300));
}

TEST(QuickReferencePanelGeometry, BookmarksPaneGrowsToTheLeftAndShrinksBack)
{
    const QRect window(100, 50, 500, 400);
    const QRect shown = G::frameShowingBookmarksPane(window, Divider);
    EXPECT_EQ(shown, QRect(0, 50, 500 + 200 + Divider, 400));
    // At the screen's left edge only the width grows.
    EXPECT_EQ(G::frameShowingBookmarksPane(QRect(0, 50, 500, 400), Divider), QRect(0, 50, 701, 400));
    // Hiding removes the list's current width (the user may have dragged it) and the divider.
    EXPECT_EQ(G::frameHidingBookmarksPane(shown, 260, Divider), QRect(261, 50, 440, 400));
    EXPECT_EQ(G::frameHidingBookmarksPane(shown, 200, Divider), QRect(201, 50, 500, 400));
}

TEST(QuickReferencePanelGeometry, DividerLimits)
{
    struct Case {
        G::Split split;
        double minimum, maximum;
    } const cases[] = {
        {G::Split::Bookmarks, 150, 1000 - 440},
        {G::Split::MetaDataVertical, 175, 1000 - 175},
        {G::Split::MetaDataHorizontal, 100, 1000 - 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(G::constrainMinCoordinate(c.split, 0), c.minimum);
        EXPECT_EQ(G::constrainMaxCoordinate(c.split, 1000), c.maximum);
    }
    EXPECT_EQ(G::effectiveDividerRect(QRect(300, 0, 1, 400), true), QRect(298, 0, 5, 400));
    EXPECT_EQ(G::effectiveDividerRect(QRect(0, 300, 400, 1), false), QRect(0, 300, 400, 1));
}

TEST(QuickReferencePanelGeometry, ResizingKeepsThePanesWithinTheirLimits)
{
    struct Case {
        G::Split split;
        int length, kept;
        G::PaneExtents expected;
    } const cases[] = {
        // A vertical metadata split in a 500-point window keeps the pane between 175 and 500 - 175 - d.
        {G::Split::MetaDataVertical, 500, 100, {500 - Divider - 175, 175}},
        {G::Split::MetaDataVertical, 500, 250, {500 - Divider - 250, 250}},
        {G::Split::MetaDataVertical, 500, 400, {175, 500 - 175 - Divider}},
        // The horizontal split keeps the main view's height, 100 from each end.
        {G::Split::MetaDataHorizontal, 500, 50, {100, 500 - 100 - Divider}},
        {G::Split::MetaDataHorizontal, 500, 300, {300, 500 - 300 - Divider}},
        {G::Split::MetaDataHorizontal, 500, 450, {500 - 100 - Divider, 100}},
        // The list keeps 150 at least and leaves the main pane 440.
        {G::Split::Bookmarks, 800, 100, {150, 800 - 150 - Divider}},
        {G::Split::Bookmarks, 800, 300, {300, 800 - 300 - Divider}},
        {G::Split::Bookmarks, 800, 500, {800 - 440 - Divider, 440}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::resizedPaneExtents(c.split, c.length, Divider, c.kept), c.expected)
            << int(c.split) << " " << c.length << " " << c.kept;
}

TEST(QuickReferencePanelGeometry, StoredSizesAndWidths)
{
    const QSize minimum = G::minimumWindowSize(false, Divider);
    // A default size below the minimum opens at the minimum; the top edge stays.
    EXPECT_EQ(G::frameWithDefaultSize(QRect(30, 40, 500, 500), QSize(200, 800), minimum), QRect(30, 40, 440, 800));
    EXPECT_EQ(G::frameWithDefaultSize(QRect(30, 40, 500, 500), QSize(100, 100), minimum), QRect(30, 40, 440, 300));
    // 800 wide with a stored main pane of 600: 600 wide with the same right edge.
    const QRect window(100, 40, 800, 500);
    const QRect narrowed = G::frameForMainPaneWidth(window, 600);
    EXPECT_EQ(narrowed.width(), 600);
    EXPECT_EQ(narrowed.right(), window.right());
    EXPECT_EQ(G::frameForMainPaneWidth(window, 900), window);
}

TEST(QuickReferencePanelGeometry, StandardFrames)
{
    const QRect window(120, 60, 500, 600);
    const QRect standard(0, 0, 1200, 900);
    EXPECT_EQ(G::standardFrameForPDF(window, standard, 700), QRect(120, 0, 700, 900));
    EXPECT_EQ(G::standardFrameForPDF(window, standard, 1200), standard);
    EXPECT_EQ(G::standardFrameForPageView(window, standard, 612, false), QRect(120, 0, 692, 900));
    EXPECT_EQ(G::standardFrameForPageView(window, standard, 612, true), standard);
    EXPECT_EQ(G::standardFrameForPageView(window, standard, 0, false), standard);
    EXPECT_EQ(G::standardFrameForPageView(window, standard, 1150, false), standard);

    const QRect visible(0, 20, 1000, 800);
    // The image plus the chrome, the top edge kept.
    EXPECT_EQ(G::standardFrameForImage(window, QSizeF(300, 200), 60, visible), QRect(120, 60, 300, 260));
    // Too tall to keep the top: moved up, and no taller than the screen.
    EXPECT_EQ(G::standardFrameForImage(window, QSizeF(300, 2000), 60, visible), QRect(120, 20, 300, 800));
    // Too wide to the right: moved back inside; a degenerate width keeps the window's.
    EXPECT_EQ(G::standardFrameForImage(window, QSizeF(950, 100), 60, visible), QRect(50, 60, 950, 160));
    EXPECT_EQ(G::standardFrameForImage(window, QSizeF(0.5, 100), 60, visible).width(), 500);
}

TEST(QuickReferencePanelGeometry, FooterPopupsAreCappedAndTheTabsEndBeforeThem)
{
    // A label pop-up needing 200 points gets 150; the status one its 80; the gap of 4 stays.
    const G::FooterLayout layout = G::footerLayout(600, 200, 80, 4, 10);
    EXPECT_EQ(
        layout, (G::FooterLayout {600 - 10 - 80, 80, 600 - 10 - 80 - 4 - 150, 150, 600 - 10 - 80 - 4 - 150 - 2 - 10}));
    EXPECT_EQ(layout.labelX - (10 + layout.tabsWidth), 2);
    // Too narrow a footer leaves the pages no width rather than a negative one.
    EXPECT_EQ(G::footerLayout(200, 150, 150, 4, 10).tabsWidth, 0);
}

} // namespace
