#pragma once

#include "framework/AppKitExport.h"

#include <QRect>
#include <QSize>
#include <utility>

class QWidget;

namespace platform {
class SplitView;
}

// Rearranges views around two-pane split views: a split view takes a view's place so that the view gains a
// neighbour, and goes again leaving one pane; the divider turns between side by side and stacked; the panes
// swap; the panes get equal sizes. Optionally the window grows or shrinks by the pane that comes or goes, so
// that the other views keep their size. Thickness is the extent along the split: width side by side, height
// stacked. Geometry is Qt's (y down). Each operation checks its pane count and index and otherwise does
// nothing. Main thread.
namespace JXSplitViewHelper {

// The split view, holding one pane P, takes the view's place; the view becomes pane `index` (0 or 1), P the
// other one with max(otherIdeal, otherMin) points (less when the view would fall under newMin). With
// resizeWindow the window grows on P's side within its screen's visible area.
JX_EXPORT void
replaceView_withSplitView_newSubviewIndex_newSubviewMinThickness_otherSubviewMinThickness_otherSubviewIdealThickness_reisizeWindow_minWindowContentSize(
    QWidget* view, platform::SplitView* splitView, int index, double newMin, double otherMin, double otherIdeal,
    bool resizeWindow, const QSize& minWindowContentSize);
JX_EXPORT void replaceView_withSplitView_newSubviewIndex_minimumThicknessOfOtherSubview(
    QWidget* view, platform::SplitView* splitView, int index, double otherMin);
// About half each: the view on the left (side by side) or at the bottom (stacked).
JX_EXPORT void replaceView_withSplitView(QWidget* view, platform::SplitView* splitView);

// Pane `index` takes the split view's place; with resizeWindow the window loses the other pane and the
// divider, keeping its left edge (right pane gone), right edge (left pane gone) or top edge (stacked).
JX_EXPORT void replaceSplitView_withSubviewAtIndex_resizeWindow(
    platform::SplitView* splitView, int index, bool resizeWindow);
JX_EXPORT void replaceSplitView_withSubviewAtIndex(platform::SplitView* splitView, int index);

// Turns the divider and exchanges the panes' order (twice restores both).
JX_EXPORT void toggleSplitTypeForSplitView(platform::SplitView* splitView);
// The panes exchange places; each place keeps its thickness.
JX_EXPORT void swapSubviewPositionsForSplitView(platform::SplitView* splitView);
// About equal thickness within the delegate's limits (50 points from each end without them); answers the
// thicknesses given to pane 0 and pane 1 before the split view fits them to its extent ({-1, -1}: nothing).
JX_EXPORT std::pair<int, int> equallySizeViewsInSplitView(platform::SplitView* splitView);

// The window frames the resizing operations give: for a pane of `ideal` points coming at `index` of a split
// that is `vertical`, within the visible area (empty: no limit); and for `removed` points going.
JX_EXPORT QRect windowFrameForAddedPane(const QRect& window, const QRect& visible, bool vertical, int index, int ideal,
    int divider, const QSize& minWindowContentSize);
JX_EXPORT QRect windowFrameForRemovedPane(const QRect& window, bool vertical, int index, int removed);

// Puts the replacement where the view is: the central widget of a main window, a pane of a split view or an
// item of its parent's layout, with the view's frame. The view is left without a parent.
JX_EXPORT bool replaceWidgetInItsParent(QWidget* view, QWidget* replacement);

} // namespace JXSplitViewHelper
