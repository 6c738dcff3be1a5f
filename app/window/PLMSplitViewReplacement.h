#pragma once

#include "app/PlumenerExport.h"

#include <QSize>

class QWidget;

namespace platform {
class SplitView;
}

// Puts a two-pane split view in the place of a view and takes it away again, optionally growing or
// shrinking the window by the pane that comes or goes, so that the other views keep their size. The project
// window shows and hides its binder and inspector through it.
class PLM_EXPORT PLMSplitViewReplacement {
public:
    virtual ~PLMSplitViewReplacement();

    // The split view, holding only its sidebar pane, takes the view's place with the view as its pane at
    // the index (0 or 1); otherwise nothing happens. The sidebar gets max(ideal, its minimum), less when the
    // view would fall under its own minimum (0: none). With resize the window grows on the sidebar's side by
    // the sidebar and the divider, within the screen's visible area, and is at least the minimum content
    // size wide.
    virtual void
    replaceView_withSplitView_newSubviewIndex_newSubviewMinThickness_otherSubviewMinThickness_otherSubviewIdealThickness_reisizeWindow_minWindowContentSize(
        QWidget* view, platform::SplitView* splitView, int index, int viewMinimum, int sidebarMinimum, int sidebarIdeal,
        bool resizeWindow, const QSize& minimumContentSize)
        = 0;
    // The pane at the index takes the split view's place; with resize the window becomes narrower by the
    // other pane and the divider, its left edge moving right when the left pane went.
    virtual void replaceSplitView_withSubviewAtIndex_resizeWindow(
        platform::SplitView* splitView, int index, bool resizeWindow)
        = 0;

    // Puts the replacement where the view is: the central widget of a main window, a pane of a split view
    // or an item of its parent's layout. The view is left without a parent.
    static bool replaceWidgetInItsParent(QWidget* view, QWidget* replacement);
};

// The framework's split-view helper, for side-by-side and stacked splits alike.
class PLM_EXPORT PLMSplitViewHelperReplacement : public PLMSplitViewReplacement {
public:
    void
    replaceView_withSplitView_newSubviewIndex_newSubviewMinThickness_otherSubviewMinThickness_otherSubviewIdealThickness_reisizeWindow_minWindowContentSize(
        QWidget* view, platform::SplitView* splitView, int index, int viewMinimum, int sidebarMinimum, int sidebarIdeal,
        bool resizeWindow, const QSize& minimumContentSize) override;
    void replaceSplitView_withSubviewAtIndex_resizeWindow(
        platform::SplitView* splitView, int index, bool resizeWindow) override;
};
