/*
 * Views are rearranged around two-pane split views by moving widgets between parents and then
 * setting pane sizes explicitly. Adding or removing a split view goes through one replacement
 * routine, which hands the old place and frame to the new widget and leaves the old widget
 * parentless. Window frames are worked out by pure rectangle arithmetic and applied separately,
 * after which the layouts are activated so that later measurements see the new geometry. While a
 * split view is added, removed or turned, its delegate is detached and must be put back on every
 * way out.
 */
#include "JXSplitViewHelper.h"

#include "platform/appkit/SplitView.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace jxsplitviewhelper {

// A vertical split view has its panes side by side, so its thickness runs along the width.
int extentOf(const platform::SplitView& splitView, const QSize& size)
{
    return splitView.isVertical() ? size.width() : size.height();
}

// Lets the window's layouts follow a new frame at once, so that the panes can be measured.
void settleLayouts(QWidget* window)
{
    if (window && window->layout())
        window->layout()->activate();
}

// Wayland does not let a program place its windows: only the size changes there.
void applyWindowFrame(QWidget* window, const QRect& frame)
{
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        window->resize(frame.size());
    else
        window->setGeometry(frame);
    settleLayouts(window);
}

// The split view's own final pass, once the current events are done.
void adjustLater(platform::SplitView* splitView)
{
    QPointer<platform::SplitView> guarded(splitView);
    // The call runs from the event loop, by which time the split view may be gone; the guarded
    // pointer then turns it into a no-op.
    platform::performAfterDelay(splitView, QStringLiteral("adjustSubviews"), {}, 0, [guarded] {
        if (guarded && guarded->window())
            guarded->window()->update();
    });
}

} // namespace jxsplitviewhelper

using namespace jxsplitviewhelper;

namespace JXSplitViewHelper {

// The kinds of parent are tried from special to general: a main window and a splitter manage their
// children themselves, so both are tested before the plain layout. On false the view stays where
// it was.
bool replaceWidgetInItsParent(QWidget* view, QWidget* replacement)
{
    QWidget* parent = view ? view->parentWidget() : nullptr;
    if (!parent || !replacement)
        return false;
    // Read first, because the branches below take the view out of its place.
    const QRect frame = view->geometry();
    if (auto* mainWindow = qobject_cast<QMainWindow*>(parent); mainWindow && mainWindow->centralWidget() == view) {
        // setCentralWidget deletes the central widget it displaces, so the view is taken out
        // beforehand and survives.
        mainWindow->takeCentralWidget();
        mainWindow->setCentralWidget(replacement);
    } else if (auto* splitter = qobject_cast<QSplitter*>(parent)) {
        const int index = splitter->indexOf(view);
        if (index < 0 || !splitter->replaceWidget(index, replacement))
            return false;
    } else if (QLayout* layout = parent->layout()) {
        if (!layout->replaceWidget(view, replacement))
            return false;
    } else {
        replacement->setParent(parent);
    }
    // From here the caller is responsible for the view. Losing the parent also hides it, so it
    // needs a show once it is placed again.
    view->setParent(nullptr);
    replacement->setGeometry(frame);
    replacement->show();
    return true;
}

// Example for side by side, with ideal 199, divider 1, window x 600 and width 800, and a visible
// area from 0 to 1440. Index 0 gives width 1000, and since 1600 passes the edge, x becomes 440.
// Index 1 grows by 200 and gives x 400, so the right edge stays at 1400.
QRect windowFrameForAddedPane(const QRect& window, const QRect& visible, bool vertical, int index, int ideal,
    int divider, const QSize& minWindowContentSize)
{
    QRect frame = window;
    const bool limited = !visible.isEmpty();
    // Stacked panes ignore the index: the height grows at the bottom for either one. With 100
    // points left below the window and 200 wanted, it grows by 100.
    if (!vertical) {
        // Downwards, no lower than the visible bottom.
        const int room
            = limited ? std::max(0, visible.y() + visible.height() - (frame.y() + frame.height())) : divider + ideal;
        const int growth = std::min(divider + ideal, room);
        frame.setHeight(std::max(minWindowContentSize.height(), frame.height() + growth));
        return frame;
    }
    if (index == 0) {
        // The pane comes on the right: the window grows to the right, or moves left at the screen's edge.
        const int width
            = limited ? std::min(frame.width() + ideal + divider, visible.width()) : frame.width() + ideal + divider;
        frame.setWidth(width);
        if (limited && frame.x() + frame.width() > visible.x() + visible.width())
            frame.moveLeft(visible.x() + visible.width() - frame.width());
    } else {
        // On the left: by what the screen has room for, never past its left edge.
        const int growth
            = limited ? std::max(0, std::min(divider + ideal, visible.width() - frame.width())) : divider + ideal;
        const int x = limited ? std::max(visible.x(), frame.x() - growth) : frame.x() - growth;
        frame.setWidth(frame.width() + growth);
        frame.moveLeft(x);
    }
    // The minimum is applied last and so wins over the visible area; the left edge chosen above
    // stays.
    frame.setWidth(std::max(frame.width(), minWindowContentSize.width()));
    return frame;
}

// Here index is the pane that is kept. For x 100, width 1000 and 200 removed, index 0 gives x 100
// and width 800, while index 1 holds the right edge at 1100 and gives x 300.
QRect windowFrameForRemovedPane(const QRect& window, bool vertical, int index, int removed)
{
    QRect frame = window;
    if (removed <= 0)
        return frame;
    if (vertical) {
        const int right = frame.x() + frame.width();
        frame.setWidth(std::max(1, frame.width() - removed));
        if (index != 0)
            frame.moveLeft(right - frame.width());
    } else {
        frame.setHeight(std::max(1, frame.height() - removed));
    }
    return frame;
}

void replaceView_withSplitView_newSubviewIndex_newSubviewMinThickness_otherSubviewMinThickness_otherSubviewIdealThickness_reisizeWindow_minWindowContentSize(
    QWidget* view, platform::SplitView* splitView, int index, double newMin, double otherMin, double otherIdeal,
    bool resizeWindow, const QSize& minWindowContentSize)
{
    if (!view || !splitView || (index != 0 && index != 1) || splitView->count() != 1)
        return;
    // The split view lays nothing out by its delegate while it is rearranged.
    platform::SplitViewDelegate* delegate = splitView->delegate();
    splitView->setDelegate(nullptr);
    const bool vertical = splitView->isVertical();
    const int divider = splitView->dividerThickness();
    const int formerExtent = extentOf(*splitView, view->size());
    QWidget* window = view->window();
    if (!replaceWidgetInItsParent(view, splitView)) {
        splitView->setDelegate(delegate);
        return;
    }
    double ideal = std::max(otherIdeal, otherMin);
    int extent = formerExtent;
    if (resizeWindow && window && window->isWindow()) {
        const QRect frame = windowFrameForAddedPane(window->geometry(),
            platform::WindowController::visibleContentAreaForWindow(window), vertical, index, int(std::lround(ideal)),
            divider, minWindowContentSize);
        // The window's minimum is only ever lowered, per dimension: 400 by 300 bounded to 300 by
        // 350 gives 300 by 300.
        window->setMinimumSize(window->minimumSize().boundedTo(minWindowContentSize));
        applyWindowFrame(window, frame);
        extent = vertical ? window->width() : window->height();
    } else {
        settleLayouts(window);
    }
    // The view's minimum takes precedence over the other pane's ideal: with extent 500, newMin 300
    // and divider 1, an ideal of 250 drops to 199. A newMin of 0 sets no limit.
    if (newMin > 0)
        ideal = std::max(0.0, std::min(ideal, double(extent) - newMin - divider));

    // The view goes in at its index; P always receives the ideal thickness and the view the rest.
    splitView->insertWidget(index, view);
    view->show();
    settleLayouts(window);
    // Measured again on the split view itself, so that the two sizes add up to the room it really
    // has. With 800 to share and an ideal of 200, index 0 gives 600 and 200, index 1 gives 200 and
    // 600.
    const int total = std::max(0, extentOf(*splitView, splitView->size()) - divider);
    const int pane = std::min(int(std::lround(ideal)), total);
    splitView->setSizes(index == 0 ? QList<int> {total - pane, pane} : QList<int> {pane, total - pane});
    splitView->setDelegate(delegate);
    adjustLater(splitView);
}

void replaceView_withSplitView_newSubviewIndex_minimumThicknessOfOtherSubview(
    QWidget* view, platform::SplitView* splitView, int index, double otherMin)
{
    // The minimum size matters only when the window is resized, which is switched off here. The
    // ideal of 0 makes the other pane exactly otherMin thick where there is room.
    const QWidget* window = view ? view->window() : nullptr;
    replaceView_withSplitView_newSubviewIndex_newSubviewMinThickness_otherSubviewMinThickness_otherSubviewIdealThickness_reisizeWindow_minWindowContentSize(
        view, splitView, index, 0, otherMin, 0, false, window ? window->minimumSize() : QSize());
}

void replaceView_withSplitView(QWidget* view, platform::SplitView* splitView)
{
    if (!view || !splitView)
        return;
    // The view is measured because the split view is about to take over its frame. An extent of
    // 800 with a divider of 1 gives 399.5, rounded to 400 for the other pane.
    const int extent = extentOf(*splitView, view->size());
    const double half = std::round((extent - splitView->dividerThickness()) * 0.5);
    replaceView_withSplitView_newSubviewIndex_minimumThicknessOfOtherSubview(
        view, splitView, splitView->isVertical() ? 0 : 1, half);
}

void replaceSplitView_withSubviewAtIndex_resizeWindow(platform::SplitView* splitView, int index, bool resizeWindow)
{
    if (!splitView || index < 0 || index >= splitView->count())
        return;
    const bool vertical = splitView->isVertical();
    // The other pane must be measured while both are still in place. With a single pane nothing is
    // removed and the window keeps its size.
    const int removed = resizeWindow && splitView->count() >= 2
        ? splitView->dividerThickness() + splitView->paneExtent(index == 0 ? 1 : 0)
        : 0;
    QWidget* kept = splitView->widget(index);
    // Fetched before the replacement: once parentless, the split view would answer itself as its
    // window.
    QWidget* window = splitView->window();
    platform::SplitViewDelegate* delegate = splitView->delegate();
    splitView->setDelegate(nullptr);
    // The kept pane moves out to the split view's place. The split view is not deleted here and
    // still holds the other pane.
    const bool replaced = replaceWidgetInItsParent(splitView, kept);
    splitView->setDelegate(delegate);
    if (replaced && removed > 0 && window && window->isWindow())
        applyWindowFrame(window, windowFrameForRemovedPane(window->geometry(), vertical, index, removed));
    else
        settleLayouts(window);
}

void replaceSplitView_withSubviewAtIndex(platform::SplitView* splitView, int index)
{
    replaceSplitView_withSubviewAtIndex_resizeWindow(splitView, index, false);
}

void toggleSplitTypeForSplitView(platform::SplitView* splitView)
{
    if (!splitView || splitView->count() != 2)
        return;
    platform::SplitViewDelegate* delegate = splitView->delegate();
    splitView->setDelegate(nullptr);
    // Both panes are looked up before the first insertion, since that shifts their indexes.
    QWidget* first = splitView->widget(0);
    QWidget* second = splitView->widget(1);
    splitView->setVertical(!splitView->isVertical());
    // The former second pane comes first.
    splitView->insertWidget(0, second);
    splitView->insertWidget(1, first);
    // The extent now runs along the new direction. An odd total gives its spare point to the
    // second pane: 601 becomes 300 and 301.
    const int total = std::max(0, extentOf(*splitView, splitView->size()) - splitView->dividerThickness());
    const int half = int(std::floor(total * 0.5));
    splitView->setSizes({half, total - half});
    splitView->setDelegate(delegate);
    adjustLater(splitView);
}

void swapSubviewPositionsForSplitView(platform::SplitView* splitView)
{
    if (!splitView || splitView->count() != 2)
        return;
    // Sizes are read before the move because they would travel with the panes. With 200 and 600,
    // the former second pane ends up with 200.
    const QList<int> sizes = splitView->sizes();
    splitView->insertWidget(1, splitView->widget(0));
    splitView->setSizes(sizes);
}

// The delegate stays attached here, as its limits for the first divider shape the result. Without
// limits, extent 800 and divider 10 give 390 and 410. With a maximum coordinate of 300, the end
// margin is 500 and the result is 300 and 500.
std::pair<int, int> equallySizeViewsInSplitView(platform::SplitView* splitView)
{
    if (!splitView || splitView->count() != 2)
        return {-1, -1};
    const double extent = extentOf(*splitView, splitView->size());
    platform::SplitViewDelegate* delegate = splitView->delegate();
    const std::optional<double> minimum
        = delegate ? delegate->constrainMinCoordinate(*splitView, 0.0, 0) : std::nullopt;
    const std::optional<double> maximum
        = delegate ? delegate->constrainMaxCoordinate(*splitView, extent, 0) : std::nullopt;
    const double lowest = minimum.value_or(50.0);
    const double endMargin = maximum ? extent - *maximum : 50.0;
    const double half = std::round(extent * 0.5);
    double first = std::max(half - splitView->dividerThickness(), lowest);
    const double second = extent - first;
    // The end margin is checked last and so beats the lower limit when both cannot hold: extent 80
    // without a delegate gives 30 and 50.
    if (second < endMargin)
        first = extent - endMargin;
    const std::pair<int, int> given {int(std::lround(first)), int(std::lround(std::max(endMargin, second)))};
    splitView->setSizes({given.first, given.second});
    return given;
}

} // namespace JXSplitViewHelper
