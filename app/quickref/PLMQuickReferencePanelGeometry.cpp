/*
 * Works out window frames, pane extents, divider limits and the footer's layout from the numbers
 * passed in, and leaves applying them to the caller. Dragging and resizing draw on the same
 * minimums, so a changed constant affects both. The PDF and page view frames share one narrowing
 * helper, while the image frame is fitted to the visible area by itself. QRect::right() is x +
 * width - 1, which explains the + 1 wherever a right or bottom edge is used.
 */
#include "app/quickref/PLMQuickReferencePanelGeometry.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace PLMQuickReferencePanelGeometry {

QSize minimumWindowSize(bool bookmarksPaneVisible, int dividerThickness)
{
    // With a divider of 1 the width is 440 + 150 + 1 = 591 when the list shows.
    const int width = MinimumWindowWidth + (bookmarksPaneVisible ? MinimumBookmarksListWidth + dividerThickness : 0);
    return {width, MinimumWindowHeight};
}

QRect frameShowingBookmarksPane(const QRect& window, int dividerThickness)
{
    const int growth = OpeningBookmarksListWidth + dividerThickness;
    QRect frame = window;
    // setX() moves the left edge and so alters the width, which is why setWidth() has to follow. A
    // window at x 100, 500 wide, with a divider of 1 grows by 201: x becomes 0 and the width 701.
    frame.setX(std::max(0, window.x() - growth));
    frame.setWidth(window.width() + growth);
    return frame;
}

// Not an exact inverse of opening where x stopped at 0: that window at x 0, 701 wide, closes to x
// 201 and width 500.
QRect frameHidingBookmarksPane(const QRect& window, int listWidth, int dividerThickness)
{
    const int loss = listWidth + dividerThickness;
    return {window.x() + loss, window.y(), std::max(1, window.width() - loss), window.height()};
}

// For the metadata splits this minimum holds on both sides of the divider. For the bookmarks split
// it covers the list only; the main pane's larger minimum is applied in constrainMaxCoordinate().
static int margin(Split split)
{
    switch (split) {
    case Split::Bookmarks:
        return MinimumBookmarksListWidth;
    case Split::MetaDataVertical:
        return VerticalMetaDataMargin;
    case Split::MetaDataHorizontal:
        return HorizontalMetaDataMargin;
    }
    return 0;
}

double constrainMinCoordinate(Split split, double proposedMinimum)
{
    return proposedMinimum + margin(split);
}

double constrainMaxCoordinate(Split split, double proposedMaximum)
{
    // For a proposed maximum of 1000 the bookmarks divider stops at 560, the vertical metadata
    // divider at 825.
    return proposedMaximum - (split == Split::Bookmarks ? MinimumMainPaneWidth : margin(split));
}

QRect effectiveDividerRect(const QRect& drawnRect, bool vertical)
{
    if (!vertical)
        return drawnRect;
    // A divider drawn at x 300, 1 wide, is caught from x 298 over a width of 5.
    return drawnRect.adjusted(-VerticalDividerHitMargin, 0, VerticalDividerHitMargin, 0);
}

PaneExtents resizedPaneExtents(Split split, int length, int dividerThickness, int kept)
{
    const int d = dividerThickness;
    switch (split) {
    case Split::Bookmarks: {
        // The upper limit wins over the list's minimum in a window too narrow for both.
        const int list = std::min(std::max(kept, MinimumBookmarksListWidth), length - MinimumMainPaneWidth - d);
        // For length 700, divider 1 and a kept list of 300, the list shrinks to 259 and the main
        // pane gets 440. At length 400 the limit turns negative, so the list becomes 0 and the
        // main pane 399.
        return {std::max(0, list), std::max(0, length - std::max(0, list) - d)};
    }
    case Split::MetaDataVertical: {
        int pane = std::max(kept, VerticalMetaDataMargin);
        // The main view's 175 comes before the pane's. Length 400, divider 1 and kept 300 give 175
        // and 224; at length 300 the pane drops to 124, below its own margin.
        if (length - d - pane < VerticalMetaDataMargin)
            pane = length - VerticalMetaDataMargin - d;
        pane = std::max(0, pane);
        return {std::max(0, length - d - pane), pane};
    }
    case Split::MetaDataHorizontal: {
        // Here the second pane's minimum wins: length 250, divider 1 and kept 200 give 149 and
        // 100, and at length 150 the main view is left with 49.
        const int main
            = std::max(0, std::min(std::max(kept, HorizontalMetaDataMargin), length - HorizontalMetaDataMargin - d));
        return {main, std::max(0, length - main - d)};
    }
    }
    return {};
}

QRect frameWithDefaultSize(const QRect& window, const QSize& defaultSize, const QSize& minimumSize)
{
    return {window.topLeft(), defaultSize.expandedTo(minimumSize)};
}

QRect frameForMainPaneWidth(const QRect& window, double mainPaneWidth)
{
    const int width = qRound(mainPaneWidth);
    if (width <= 0 || window.width() <= width)
        return window;
    // A window at x 100, 800 wide, narrowed to 500 moves to x 400; its right edge stays at 899.
    return {window.right() + 1 - width, window.y(), width, window.height()};
}

static QRect narrowed(const QRect& window, const QRect& defaultFrame, double width)
{
    // A width of zero or less, or one that does not narrow anything, gives the whole default
    // frame, including its x instead of the window's.
    if (width <= 0 || width >= defaultFrame.width())
        return defaultFrame;
    return {window.x(), defaultFrame.y(), qRound(width), defaultFrame.height()};
}

QRect standardFrameForPDF(const QRect& window, const QRect& defaultFrame, double scaledPageWidth)
{
    return narrowed(window, defaultFrame, scaledPageWidth);
}

QRect standardFrameForPageView(
    const QRect& window, const QRect& defaultFrame, double scaledPaperWidth, bool facingPages)
{
    // The paper width is tested before the margin is added; otherwise a width of 0 would pass on
    // as 80.
    if (facingPages || scaledPaperWidth <= 0)
        return defaultFrame;
    return narrowed(window, defaultFrame, scaledPaperWidth + PageViewWindowMargin);
}

QRect standardFrameForImage(
    const QRect& window, const QSizeF& scaledImageSize, int chromeHeight, const QRect& visibleArea)
{
    const int width = scaledImageSize.width() < 1 ? window.width() : qRound(scaledImageSize.width());
    QSize size(width, qRound(scaledImageSize.height()) + chromeHeight);
    // Bounded before the position is worked out, because the edge tests below need the final size.
    size = size.boundedTo(visibleArea.size());
    const int x = std::max(window.x(), visibleArea.x());
    // The top edge stays unless the window would then reach below the visible area.
    const int y = std::max(visibleArea.y(), std::min(window.y(), visibleArea.bottom() + 1 - size.height()));
    QRect frame(QPoint(x, y), size);
    // Aligning to the right cannot push the left edge out, as the width is already no greater than
    // the visible area's.
    if (frame.right() > visibleArea.right())
        frame.moveRight(visibleArea.right());
    return frame;
}

// Placed from right to left, each part depending on the one before. Footer 600, label need 90,
// status need 200, gap 8 and tabsX 20 give status 150 at x 440, label at x 342 and tabs 320 wide.
FooterLayout footerLayout(int footerWidth, int labelNeeds, int statusNeeds, int gap, int tabsX)
{
    FooterLayout layout;
    layout.labelWidth = std::min(labelNeeds, MaximumFooterPopupWidth);
    layout.statusWidth = std::min(statusNeeds, MaximumFooterPopupWidth);
    layout.statusX = footerWidth - 10 - layout.statusWidth;
    layout.labelX = layout.statusX - layout.labelWidth - gap;
    layout.tabsWidth = std::max(0, layout.labelX - 2 - tabsX);
    return layout;
}

} // namespace PLMQuickReferencePanelGeometry
