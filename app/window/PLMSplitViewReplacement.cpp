/*
 * Passes split-view replacements on to the static functions of JXSplitViewHelper, with the
 * arguments unchanged. Nothing is stored here, so one object can serve different views.
 */
#include "PLMSplitViewReplacement.h"

#include "framework/tables/JXSplitViewHelper.h"

PLMSplitViewReplacement::~PLMSplitViewReplacement() = default;

bool PLMSplitViewReplacement::replaceWidgetInItsParent(QWidget* view, QWidget* replacement)
{
    // Being static, this goes straight to the helper, whichever subclass a caller holds.
    return JXSplitViewHelper::replaceWidgetInItsParent(view, replacement);
}

void PLMSplitViewHelperReplacement::
    replaceView_withSplitView_newSubviewIndex_newSubviewMinThickness_otherSubviewMinThickness_otherSubviewIdealThickness_reisizeWindow_minWindowContentSize(
        QWidget* view, platform::SplitView* splitView, int index, int viewMinimum, int sidebarMinimum, int sidebarIdeal,
        bool resizeWindow, const QSize& minimumContentSize)
{
    // Four neighbouring arguments are plain ints, so a swapped pair would still compile; keep
    // index, view minimum, sidebar minimum and sidebar ideal in this order.
    JXSplitViewHelper::
        replaceView_withSplitView_newSubviewIndex_newSubviewMinThickness_otherSubviewMinThickness_otherSubviewIdealThickness_reisizeWindow_minWindowContentSize(
            view, splitView, index, viewMinimum, sidebarMinimum, sidebarIdeal, resizeWindow, minimumContentSize);
}

void PLMSplitViewHelperReplacement::replaceSplitView_withSubviewAtIndex_resizeWindow(
    platform::SplitView* splitView, int index, bool resizeWindow)
{
    JXSplitViewHelper::replaceSplitView_withSubviewAtIndex_resizeWindow(splitView, index, resizeWindow);
}
