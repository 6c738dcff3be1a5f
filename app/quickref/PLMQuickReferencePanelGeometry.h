#pragma once

#include "app/PlumenerExport.h"

#include <QRect>
#include <QSize>
#include <QSizeF>

// The sizing rules of a quick reference panel's window and of its two split views: the metadata split (the
// main view, then the metadata pane) and the bookmarks split (the project bookmarks list, then the main pane).
// Rectangles are in Qt's screen coordinates (y down), so "keeping the top edge" keeps y. Pure functions.
namespace PLMQuickReferencePanelGeometry {

inline constexpr int MinimumWindowWidth = 440;
inline constexpr int MinimumWindowHeight = 300;
inline constexpr int MinimumBookmarksListWidth = 150;
inline constexpr int OpeningBookmarksListWidth = 200;
inline constexpr int MinimumMainPaneWidth = 440;
inline constexpr int VerticalMetaDataMargin = 175;
inline constexpr int HorizontalMetaDataMargin = 100;
inline constexpr int PageViewWindowMargin = 80;
inline constexpr int VerticalDividerHitMargin = 2;

enum class Split { Bookmarks, MetaDataVertical, MetaDataHorizontal };

// 440 by 300; with the bookmarks pane the list's minimum and the divider are added to the width.
PLM_EXPORT QSize minimumWindowSize(bool bookmarksPaneVisible, int dividerThickness);

// The window when the bookmarks pane opens: it grows to the left by the list's opening width and the
// divider, never past x 0 (then only the width grows).
PLM_EXPORT QRect frameShowingBookmarksPane(const QRect& window, int dividerThickness);
// The window when the pane closes: it loses the list's width and the divider on its left.
PLM_EXPORT QRect frameHidingBookmarksPane(const QRect& window, int listWidth, int dividerThickness);

// Limits of a dragged divider, from the split view's own proposals.
PLM_EXPORT double constrainMinCoordinate(Split split, double proposedMinimum);
PLM_EXPORT double constrainMaxCoordinate(Split split, double proposedMaximum);
// A vertical divider is easier to catch: its hit area is wider than its drawing.
PLM_EXPORT QRect effectiveDividerRect(const QRect& drawnRect, bool vertical);

// The extents of the two panes along the split axis after the split view took the given length (its width
// when vertical, its height when horizontal). The bookmarks split keeps the list's width, the vertical
// metadata split the pane's width, the horizontal one the main view's height; `kept` is that current extent.
struct PaneExtents {
    int first = 0;
    int second = 0;
    bool operator==(const PaneExtents&) const = default;
};
PLM_EXPORT PaneExtents resizedPaneExtents(Split split, int length, int dividerThickness, int kept);

// A default size read for a new panel, each side raised to the minimum; the window keeps its top left.
PLM_EXPORT QRect frameWithDefaultSize(const QRect& window, const QSize& defaultSize, const QSize& minimumSize);
// A reopened window wider than its stored main pane narrows to it, keeping its right edge.
PLM_EXPORT QRect frameForMainPaneWidth(const QRect& window, double mainPaneWidth);

// The zoom ("standard") frames. A PDF whose scaled page (with its scroller) is narrower than the default
// frame gets a default frame of that width at the window's x; page view likewise with the paper width + 80.
PLM_EXPORT QRect standardFrameForPDF(const QRect& window, const QRect& defaultFrame, double scaledPageWidth);
PLM_EXPORT QRect standardFrameForPageView(
    const QRect& window, const QRect& defaultFrame, double scaledPaperWidth, bool facingPages);
// An image with the metadata pane hidden: the scaled image plus the window's chrome around the image view
// (`chromeHeight`), inside the visible area, keeping the top edge where the screen allows.
PLM_EXPORT QRect standardFrameForImage(
    const QRect& window, const QSizeF& scaledImageSize, int chromeHeight, const QRect& visibleArea);

// The footer: the label and status pop-ups at the right end, each as wide as its content needs but at most
// 150 points, the gap between them kept; the footer pages end 2 points before the label pop-up.
inline constexpr int MaximumFooterPopupWidth = 150;
struct FooterLayout {
    int statusX = 0, statusWidth = 0, labelX = 0, labelWidth = 0, tabsWidth = 0;
    bool operator==(const FooterLayout&) const = default;
};
PLM_EXPORT FooterLayout footerLayout(int footerWidth, int labelNeeds, int statusNeeds, int gap, int tabsX);

} // namespace PLMQuickReferencePanelGeometry
