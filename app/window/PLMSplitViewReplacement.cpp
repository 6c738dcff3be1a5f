#include "PLMSplitViewReplacement.h"

#include "platform/appkit/SplitView.h"
#include "platform/appkit/WindowController.h"

#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace plmsplitreplacement {

// What the window's geometry may take of its screen's visible area, its frame included (none without a screen).
QRect visibleAreaOf(const QWidget* window)
{
    return platform::WindowController::visibleContentAreaForWindow(window);
}

// Lets the window's layouts follow a new frame at once, so that the panes can be measured.
void settleLayouts(QWidget* window)
{
    if (window && window->layout())
        window->layout()->activate();
}

} // namespace plmsplitreplacement

using namespace plmsplitreplacement;

PLMSplitViewReplacement::~PLMSplitViewReplacement() = default;

bool PLMSplitViewReplacement::replaceWidgetInItsParent(QWidget* view, QWidget* replacement)
{
    QWidget* parent = view ? view->parentWidget() : nullptr;
    if (!parent || !replacement)
        return false;
    const QRect frame = view->geometry();
    if (auto* mainWindow = qobject_cast<QMainWindow*>(parent); mainWindow && mainWindow->centralWidget() == view) {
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
        return false;
    }
    view->setParent(nullptr);
    replacement->setGeometry(frame);
    replacement->show();
    return true;
}

void PLMSplitViewReplacementStandIn::
    replaceView_withSplitView_newSubviewIndex_newSubviewMinThickness_otherSubviewMinThickness_otherSubviewIdealThickness_reisizeWindow_minWindowContentSize(
        QWidget* view, platform::SplitView* splitView, int index, int viewMinimum, int sidebarMinimum, int sidebarIdeal,
        bool resizeWindow, const QSize& minimumContentSize)
{
    if (!view || !splitView || index < 0 || index > 1 || splitView->count() != 1)
        return;
    // The split view lays nothing out by its delegate while it is rearranged.
    platform::SplitViewDelegate* delegate = splitView->delegate();
    splitView->setDelegate(nullptr);
    const int divider = splitView->dividerThickness();
    const int formerExtent = view->width();
    QWidget* window = view->window();
    if (!replaceWidgetInItsParent(view, splitView)) {
        splitView->setDelegate(delegate);
        return;
    }

    int ideal = std::max(sidebarIdeal, sidebarMinimum);
    int extent = formerExtent + ideal + divider;
    if (resizeWindow && window) {
        QRect frame = window->geometry();
        const QRect visible = visibleAreaOf(window);
        if (index == 0) {
            // The sidebar comes on the right: the window grows to the right, or moves left at the screen's edge.
            frame.setWidth(visible.isEmpty() ? frame.width() + ideal + divider
                                             : std::min(frame.width() + ideal + divider, visible.width()));
            if (!visible.isEmpty() && frame.x() + frame.width() > visible.x() + visible.width())
                frame.moveLeft(visible.x() + visible.width() - frame.width());
        } else {
            // On the left: the window grows to the left by what the screen has room for.
            const int growth = visible.isEmpty()
                ? ideal + divider
                : std::max(0, std::min(ideal + divider, visible.width() - frame.width()));
            const int right = frame.x() + frame.width();
            frame.setWidth(frame.width() + growth);
            frame.moveLeft(std::max(visible.isEmpty() ? frame.x() - growth : visible.x(), right - frame.width()));
        }
        frame.setWidth(std::max(frame.width(), minimumContentSize.width()));
        // Never past the screen's edge: what the window cannot gain, the panes beside the sidebar give up.
        if (!visible.isEmpty())
            frame = platform::WindowController::constrainedFrame(frame, visible);
        window->setMinimumWidth(std::min(window->minimumWidth(), minimumContentSize.width()));
        window->setGeometry(frame);
        settleLayouts(window);
        extent = frame.width();
    } else {
        settleLayouts(window);
        extent = std::max(extent - ideal - divider, splitView->width());
    }
    if (viewMinimum > 0)
        ideal = std::max(0, std::min(ideal, extent - viewMinimum - divider));

    splitView->insertWidget(index, view);
    view->show();
    settleLayouts(window);
    const int total = std::max(0, splitView->width() - divider);
    const int sidebar = std::min(ideal, total);
    splitView->setSizes(index == 0 ? QList<int> {total - sidebar, sidebar} : QList<int> {sidebar, total - sidebar});
    splitView->setDelegate(delegate);
}

void PLMSplitViewReplacementStandIn::replaceSplitView_withSubviewAtIndex_resizeWindow(
    platform::SplitView* splitView, int index, bool resizeWindow)
{
    if (!splitView || index < 0 || index >= splitView->count())
        return;
    QWidget* kept = splitView->widget(index);
    QWidget* window = splitView->window();
    const int removed = resizeWindow && splitView->count() >= 2
        ? splitView->dividerThickness() + splitView->paneExtent(index == 0 ? 1 : 0)
        : 0;
    platform::SplitViewDelegate* delegate = splitView->delegate();
    splitView->setDelegate(nullptr);
    // The kept pane leaves the split view for the split view's place.
    replaceWidgetInItsParent(splitView, kept);
    splitView->setDelegate(delegate);
    if (removed > 0 && window && window->isWindow()) {
        QRect windowFrame = window->geometry();
        const int right = windowFrame.x() + windowFrame.width();
        windowFrame.setWidth(windowFrame.width() - removed);
        if (index != 0)
            windowFrame.moveLeft(right - windowFrame.width());
        window->setGeometry(windowFrame);
    }
    settleLayouts(window);
}
