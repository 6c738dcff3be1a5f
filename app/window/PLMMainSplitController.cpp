/*
 * Lays out a project window as three nested splits: the binder beside everything else, the editor
 * area beside the inspector, and the main editor with the supporting one. The same object is the
 * delegate of all three, so the limits for dragging a divider and the limits for resizing the
 * window come from the same minimum widths. Showing or hiding a sidebar swaps a whole split in the
 * window for the region beside the sidebar, with the spare split parked in a slide-in panel.
 * Frames, sidebar widths, visibility and split type go to the project's UI states, but not while
 * the window closes; frame saves are also delayed and held back during a restore.
 */
#include "PLMMainSplitController.h"

#include "PLMSlideInPanel.h"
#include "PLMSplitViewReplacement.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

namespace plmsplitcontroller {

// The action names identify delayed calls so that they can be cancelled. A frame save is further
// told apart by the frame key of its split, so the three splits can each have one waiting.
const QString SaveFramesAction = QStringLiteral("saveSplitViewFrameStrings");
const QString CheckEndLiveResizeAction = QStringLiteral("checkEndLiveResize");
const QString NoSinglePixelSplits = QStringLiteral("PLMNoSinglePixelSplits");
const QString ResizeEditorSplitsProportionally = QStringLiteral("PLMResizeEditorSplitsProportionally");
const QString DidShowBinder = QStringLiteral("PLMMainWindowDidShowBinderNotification");
const QString DidHideBinder = QStringLiteral("PLMMainWindowDidHideBinderNotification");
const QString DidShowInspector = QStringLiteral("PLMMainWindowDidShowInspectorNotification");
const QString DidHideInspector = QStringLiteral("PLMMainWindowDidHideInspectorNotification");

// A preference's value, or the value it has when nothing registered it.
QVariant preferenceValue(const QString& key, const QVariant& fallback)
{
    // Asking for the object rather than a bool keeps an unset preference apart from one set to
    // false, which matters for the preferences that default to true here.
    const QVariant value = platform::UserDefaults::standard().objectForKey(key);
    return value.isValid() ? value : fallback;
}

// A window this close to both edges of its screen's visible area spans it.
constexpr int SpanningTolerance = 10;

// Halves away from zero, as the frame arithmetic of the split views expects.
int roundedExtent(double value)
{
    // An extent of 300.5 becomes 301, where a plain cast to int would give 300.
    return int(std::lround(value));
}

// The panes that take part in the layout: hidden panes (the supporting editor while not split) do not.
QList<int> visiblePaneIndexes(const platform::SplitView& splitView)
{
    // isHidden() is true just for a pane that was hidden itself. A pane whose window is not on the
    // screen yet still counts, so the layout can be computed before the window is shown.
    QList<int> indexes;
    for (int i = 0; i < splitView.count(); ++i) {
        if (!splitView.widget(i)->isHidden())
            indexes << i;
    }
    return indexes;
}

// A vertical split has its panes side by side, so its extents are widths; otherwise they are
// heights. The extents handled below are all measured along this axis.
int axisExtent(const platform::SplitView& splitView, const QSize& size)
{
    return splitView.isVertical() ? size.width() : size.height();
}

} // namespace plmsplitcontroller

using namespace plmsplitcontroller;

PLMMainSplitControllerDelegate::~PLMMainSplitControllerDelegate() = default;

// Builds the nesting from the inside out: the document split and the inspector go into the
// inspector split, that goes into the holder, and the sidebar and the holder go into the binder
// split. The pane indexes set here are relied on later: the binder is pane 0 of its split, the
// inspector pane 1 of its own.
PLMMainSplitController::PLMMainSplitController(
    PLMMainSplitControllerDelegate& delegate, QWidget* sidebar, QWidget* inspector)
    : m_delegate(delegate)
    , m_sidebar(sidebar)
    , m_inspector(inspector)
    , m_replacement(std::make_unique<PLMSplitViewHelperReplacement>())
{
    m_binderSplitView = new PLMSplitView();
    m_binderSplitView->setObjectName(QStringLiteral("binderSplitView"));
    m_binderSplitView->setVertical(true);

    // The region right of the binder: what takes the binder split's place while the binder is hidden.
    m_binderHolder = new QWidget();
    m_binderHolder->setObjectName(QStringLiteral("binderHolder"));
    auto* holderLayout = new QVBoxLayout(m_binderHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);

    m_inspectorSplitView = new PLMSplitView();
    m_inspectorSplitView->setObjectName(QStringLiteral("inspectorSplitView"));
    m_inspectorSplitView->setVertical(true);
    holderLayout->addWidget(m_inspectorSplitView);

    // The editors start one above the other, the supporting editor on top.
    m_documentSplitView = new PLMSplitView();
    m_documentSplitView->setObjectName(QStringLiteral("documentSplitView"));
    m_documentSplitView->setVertical(false);
    m_documentSplitView->addWidget(m_delegate.supportingEditorView());
    m_documentSplitView->addWidget(m_delegate.mainEditorView());

    m_inspectorSplitView->addWidget(m_documentSplitView);
    m_inspectorSplitView->addWidget(inspector);
    m_binderSplitView->addWidget(sidebar);
    m_binderSplitView->addWidget(m_binderHolder);

    const bool singlePixel = !platform::UserDefaults::standard().boolForKey(NoSinglePixelSplits);
    for (PLMSplitView* splitView :
        {m_binderSplitView.data(), m_inspectorSplitView.data(), m_documentSplitView.data()}) {
        // The delegate is attached once the panes are in place, so none of the layout or saving
        // callbacks below run against a half-built hierarchy.
        splitView->setDelegate(this);
        splitView->setSinglePixel(singlePixel);
    }
    // The binder and the inspector keep their widths; the editor area takes what the window gains.
    m_binderSplitView->setStretchFactor(0, 0);
    m_binderSplitView->setStretchFactor(1, 1);
    m_inspectorSplitView->setStretchFactor(0, 1);
    m_inspectorSplitView->setStretchFactor(1, 0);
    updateEditorSplitBackground();

    // The observer is registered for no particular window and m_window may be set later, so each
    // notification is compared with the window current at that moment.
    m_windowWillCloseObserver = platform::observe(
        QStringLiteral("NSWindowWillCloseNotification"), nullptr, [this](const platform::Notification& note) {
            if (m_window && note.object == m_window.data())
                setMainWindowIsClosing(true);
        });
}

PLMMainSplitController::~PLMMainSplitController()
{
    // The delayed calls capture this object and must not outlive it.
    platform::cancelPreviousPerformRequests(this);
    for (platform::SplitView* splitView :
        {m_binderSplitView.data(), m_inspectorSplitView.data(), m_documentSplitView.data()}) {
        // A split view may already have gone with its window, hence the null test. One that lives
        // on must not call back into a destroyed delegate.
        if (splitView)
            splitView->setDelegate(nullptr);
    }
}

void PLMMainSplitController::setMainDocument(PLMProjectPort* document)
{
    // Without a project there is nothing to save into, so all waiting calls of this object are
    // dropped, the check for the end of a live resize included.
    if (!document)
        platform::cancelPreviousPerformRequests(this);
    m_mainDocument = document;
}

void PLMMainSplitController::setMainWindowIsClosing(bool closing)
{
    // While this is set, frames, sidebar widths, visibility and the split type are no longer
    // written, so whatever happens to the panes during closing does not replace the layout the
    // user left. Clearing the flag permits writing again but does not bring back a cancelled save.
    m_mainWindowIsClosing = closing;
    if (closing)
        platform::cancelPreviousPerformRequests(this, SaveFramesAction);
}

// --- Keys --------------------------------------------------------------------------------------------------

QString PLMMainSplitController::binderSplitFrameAutosaveName()
{
    // These frame and width keys name entries in the project's UI states. Changing a string leaves
    // the values already saved in projects unread.
    return QStringLiteral("binderSplitFrames");
}

QString PLMMainSplitController::documentSplitFrameAutosaveName()
{
    return QStringLiteral("editorSplitFrames");
}

QString PLMMainSplitController::inspectorSplitFrameAutosaveName()
{
    return QStringLiteral("inspectorSplitFrames");
}

QString PLMMainSplitController::binderWidthKey()
{
    return QStringLiteral("binderWidth");
}

QString PLMMainSplitController::inspectorWidthKey()
{
    return QStringLiteral("inspectorWidth");
}

QString PLMMainSplitController::resizeWindowForBinderAndInspectorKey()
{
    // This key and the two after it are looked up in the user defaults, not in the project, so
    // they hold for all projects alike.
    return QStringLiteral("PLMResizeWindowForBinderAndInspector");
}

QString PLMMainSplitController::editorUsesFixedWidthKey()
{
    return QStringLiteral("PLMEditorUsesFixedWidth");
}

QString PLMMainSplitController::desiredEditorWidthKey()
{
    return QStringLiteral("PLMDesiredEditorWidth");
}

// Maps a split to its key by identity. An unknown split gives an empty string, which
// splitViewDidResizeSubviews takes as a sign to save nothing.
QString PLMMainSplitController::frameKeyFor(const platform::SplitView& splitView) const
{
    if (&splitView == m_binderSplitView)
        return binderSplitFrameAutosaveName();
    if (&splitView == m_documentSplitView)
        return documentSplitFrameAutosaveName();
    if (&splitView == m_inspectorSplitView)
        return inspectorSplitFrameAutosaveName();
    return QString();
}

// Tells whether a split takes part in the layout at present. A hidden sidebar has its whole split
// out of the window, and the editor split matters just while there are two editors.
bool PLMMainSplitController::isInWindow(const platform::SplitView& splitView) const
{
    if (&splitView == m_binderSplitView)
        return m_binderVisible;
    if (&splitView == m_inspectorSplitView)
        return m_inspectorVisible;
    return m_documentSplitType != 0;
}

// --- Set-up and restoring ----------------------------------------------------------------------------------

void PLMMainSplitController::setUpSplitViews()
{
    // Split type 0 is a single editor, 1 stacks the editors and 2 puts them side by side. The type
    // is settled before the sidebars because the minimum width of the editor area depends on it.
    quint64 type
        = m_mainDocument ? PLMProjectDisplayPort::of(m_mainDocument)->crossPlatformUIStates().documentSplitType : 0;
    // A stored value outside the known types opens the project unsplit instead of being ignored by
    // setDocumentSplitType, which would keep the previous type.
    if (type > 2)
        type = 0;
    setDocumentSplitType(type);
    if (!m_mainDocument)
        return;
    // Hiding stores the pane's present width; the width stored when the project was left is put back.
    if (!PLMProjectDisplayPort::of(m_mainDocument)->crossPlatformUIStates().inspectorVisible) {
        // The width has to be read before hiding, which overwrites the same key. With 320 stored
        // and the pane now 250 wide, hiding writes 250 and the lines below put 320 back.
        const int stored = PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(inspectorWidthKey()).toInt();
        setInspectorVisible_allowWindowResize(false, false);
        if (m_inspector) {
            // With nothing stored the value is 0, and the pane then gets the minimum width while
            // the store is left as hiding wrote it.
            const QRect frame = m_inspector->geometry();
            m_inspector->setGeometry(frame.x(), frame.y(), std::max(InspectorMinimumWidth, stored), frame.height());
        }
        if (stored > 0)
            storeSidebarWidth(inspectorWidthKey(), stored);
    }
    if (!PLMProjectDisplayPort::of(m_mainDocument)->crossPlatformUIStates().binderVisible) {
        const QVariant stored = PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(binderWidthKey());
        setBinderVisible_allowWindowResize(false, false);
        if (stored.isValid() && stored.toInt() > 0)
            storeSidebarWidth(binderWidthKey(), stored.toInt());
    }
}

// --- Showing and hiding the sidebars ---------------------------------------------------------------------------

void PLMMainSplitController::storeSidebarWidth(const QString& key, int width)
{
    // Showing a sidebar later takes this value as its ideal width, so a width measured while the
    // window closes must not get in.
    if (m_mainDocument && !m_mainWindowIsClosing)
        PLMProjectUIStatesPort::of(m_mainDocument)->setUIElementState_forKey(width, key);
}

// Decides whether the window may grow or shrink with a sidebar, or whether the panes must share
// the width it has. An unset preference counts as yes.
bool PLMMainSplitController::windowMayResizeForSidebars(bool allowed) const
{
    if (!allowed || !m_window || m_window->isFullScreen()
        || !preferenceValue(resizeWindowForBinderAndInspectorKey(), true).toBool())
        return false;
    const QScreen* screen = m_window->screen();
    if (!screen)
        return true;
    const QRect visible = screen->availableGeometry();
    const QRect frame = m_window->geometry();
    // With a visible area from 0 to 1440, a window at 5 that is 1428 wide ends at 1433. It starts
    // before 10 and ends after 1430, so it spans the screen and keeps its width. Moved to 12, it
    // would no longer count as spanning.
    const bool spansScreen = frame.x() < visible.x() + SpanningTolerance
        && frame.x() + frame.width() > visible.x() + visible.width() - SpanningTolerance;
    return !spansScreen;
}

// Parks a split that has just left the window. The panel is made on first use and reused
// afterwards; if it was destroyed in between, the guarded pointer is null and a new one is made.
PLMSlideInPanel* PLMMainSplitController::slideInPanelHolding(
    platform::SplitView* splitView, QPointer<PLMSlideInPanel>& panel)
{
    if (!panel) {
        panel = new PLMSlideInPanel(m_window);
        panel->setObjectName(splitView == m_binderSplitView ? QStringLiteral("binderSlideInPanel")
                                                            : QStringLiteral("inspectorSlideInPanel"));
    }
    // Out of sight beside the window, as tall as it.
    const QRect frame = m_window ? m_window->geometry() : QRect();
    // For a window at 400 and a split 280 wide the panel starts at 120, so its right side meets
    // the window's left side. The width is at least 1 even for a split that has no size yet.
    panel->setGeometry(frame.x() - splitView->width(), frame.y(), std::max(1, splitView->width()), frame.height());
    panel->setContentView(splitView);
    return panel;
}

void PLMMainSplitController::restoreFocusAfterSidebarChange(QWidget* focus, bool focusWasInHiddenPane)
{
    // A focused view still visible in the window gets the focus back, since moving views between
    // parents can take it away. If it left with the hidden pane, the current editor takes over, so
    // that typing still has a target. In other cases the focus is left alone.
    if (focus && m_window && m_window->isAncestorOf(focus) && focus->isVisible()) {
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (focusWasInHiddenPane) {
        if (QWidget* view = m_delegate.currentEditorView())
            view->setFocus(Qt::OtherFocusReason);
    }
}

void PLMMainSplitController::setBinderVisible_allowWindowResize(bool shown, bool allowWindowResize)
{
    setSidebarVisible(true, shown, allowWindowResize);
}

void PLMMainSplitController::setInspectorVisible_allowWindowResize(bool shown, bool allowWindowResize)
{
    setSidebarVisible(false, shown, allowWindowResize);
}

// Shared path for both sidebars. Showing wraps the region beside the sidebar into the sidebar's
// split, and hiding puts that region back in the split's place. Asking for the present state does
// nothing, so no notification is sent and no width is stored twice.
void PLMMainSplitController::setSidebarVisible(bool binder, bool shown, bool allowWindowResize)
{
    // A reference to the member, so assigning it below changes the state that the minimum-width
    // methods read.
    bool& visible = binder ? m_binderVisible : m_inspectorVisible;
    if (shown == visible)
        return;
    platform::SplitView* splitView = binder ? m_binderSplitView : m_inspectorSplitView;
    platform::SplitView* otherSplitView = binder ? m_inspectorSplitView : m_binderSplitView;
    QPointer<PLMSlideInPanel>& panel = binder ? m_binderPanel : m_inspectorPanel;
    const QString widthKey = binder ? binderWidthKey() : inspectorWidthKey();
    // The binder is the left pane of its split, the inspector the right one; the region beside it takes the
    // split's place while it is hidden (for the inspector, the editor area).
    const int sidebarIndex = binder ? 0 : 1;
    QWidget* holder = binder ? m_binderHolder.data() : static_cast<QWidget*>(m_documentSplitView.data());
    QWidget* sidebarPane = binder ? m_sidebar : m_inspector;
    // Focus and its place are recorded before any view moves; afterwards it can no longer be told
    // whether the focus was in the pane.
    QWidget* focus = m_window ? m_window->focusWidget() : nullptr;
    const bool focusInPane = focus && sidebarPane && (focus == sidebarPane || sidebarPane->isAncestorOf(focus));
    const bool resize = windowMayResizeForSidebars(allowWindowResize);
    const bool verticalSplit = hasVerticalSplit();

    // The flag changes first because the minimum widths are computed from it. When hiding, the
    // window's minimum drops at this point, which lets the window shrink with the sidebar. When
    // showing without a window resize, the window is first made wide enough for the new pane.
    visible = shown;
    if (!resize || !shown)
        recalculateMinimumWindowSizeForVerticalSplit(verticalSplit);

    if (shown) {
        // The panel has to let go of the split before the split can take its place in the window.
        if (panel && panel->contentView() == splitView) {
            panel->close();
            panel->takeContentView();
        }
        int ideal = 0;
        int otherMinimum = 0;
        const QVariant stored
            = m_mainDocument ? PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(widthKey) : QVariant();
        // Without a stored width, or while a layout is being loaded, both values stay 0 and no
        // earlier width is asked for.
        if (stored.isValid() && !m_delegate.isLoadingLayout()) {
            ideal = stored.toInt();
            // The minimum is that of the region beside the sidebar, so the sidebar itself is left
            // out. For the binder this region contains a visible inspector, whose minimum is
            // added; for the inspector it is the editor area alone.
            otherMinimum
                = minWindowWidthWithBinderVisible_inspectorVisible_hasVerticalSplit_adjustedWindowWidthForCurrentContent(
                    false, binder && m_inspectorVisible, verticalSplit);
        }
        // This is the minimum for the whole window, with the flag already changed, so the new
        // sidebar is included.
        int adjusted = 0;
        minWindowWidthWithBinderVisible_inspectorVisible_hasVerticalSplit_adjustedWindowWidthForCurrentContent(
            m_binderVisible, m_inspectorVisible, verticalSplit, &adjusted);
        const int minimumHeight = m_window ? m_window->minimumHeight() : 0;
        // The region beside the sidebar goes in at index 1 for the binder and 0 for the inspector,
        // opposite the sidebar's own index.
        m_replacement
            ->replaceView_withSplitView_newSubviewIndex_newSubviewMinThickness_otherSubviewMinThickness_otherSubviewIdealThickness_reisizeWindow_minWindowContentSize(
                holder, splitView, 1 - sidebarIndex, otherMinimum, binder ? BinderMinimumWidth : InspectorMinimumWidth,
                ideal, resize, QSize(adjusted, minimumHeight));
        // When the window grows with the sidebar, the minimum is raised only after the replacement
        // has had its chance to resize it. Raising it earlier would widen the window a first time.
        if (resize)
            recalculateMinimumWindowSizeForVerticalSplit(verticalSplit);
    } else {
        // The frames are kept now: the split holds only the sidebar once it is out of the window.
        splitView->didResizeSubviews();
        // A delayed save would come too late: after 0.2 seconds the split has one pane left and
        // saveFrameStringsOf returns without writing.
        saveFrameStringsOf(*splitView);
        // The width is read while the pane is still laid out beside its neighbour, before the next
        // step takes the split apart.
        storeSidebarWidth(widthKey, splitView->paneExtent(sidebarIndex));
        m_replacement->replaceSplitView_withSubviewAtIndex_resizeWindow(splitView, 1 - sidebarIndex, resize);
        slideInPanelHolding(splitView, panel);
    }
    if (m_mainDocument && !m_mainWindowIsClosing)
        (binder ? PLMProjectDisplayPort::of(m_mainDocument)->crossPlatformUIStates().binderVisible
                : PLMProjectDisplayPort::of(m_mainDocument)->crossPlatformUIStates().inspectorVisible)
            = shown;

    // The present size is passed as the old size, so the panes keep their extents except where a
    // minimum requires a change.
    if (m_binderVisible)
        resizeSubviewsWithOldSize(*m_binderSplitView, m_binderSplitView->size());
    if (m_inspectorVisible)
        resizeSubviewsWithOldSize(*m_inspectorSplitView, m_inspectorSplitView->size());
    if (m_window)
        m_window->update();
    restoreFocusAfterSidebarChange(focus, focusInPane);
    const QString& note
        = binder ? (shown ? DidShowBinder : DidHideBinder) : (shown ? DidShowInspector : DidHideInspector);
    // Observers are told after the panes, the window and the focus have settled, so they can read
    // the new layout.
    platform::NotificationCenter::defaultCenter().post(note, m_delegate.sidebarNotificationObject());
    // A sidebar changes the width of the editor area. That alters the extents of side-by-side
    // editors, while stacked ones are measured by height.
    if (m_documentSplitType == 2)
        m_documentSplitView->didResizeSubviews();
    // The remaining sidebar's split may have a new width as well, so its frames are reported too,
    // unless it is itself out of the window.
    if (binder ? m_inspectorVisible : m_binderVisible)
        otherSplitView->didResizeSubviews();
}

// --- Zoom ------------------------------------------------------------------------------------------------------

QRect PLMMainSplitController::zoomFrameForDefaultFrame(const QRect& proposedFrame)
{
    // Collects everything the calculation needs into one structure, so that the calculation itself
    // works from its arguments without asking the window or the splits.
    PLMWindowZoomInputs inputs;
    if (m_window) {
        inputs.windowFrame = m_window->geometry();
        // What the window's content may take with its decorations on the screen (the window manager draws
        // them around the content).
        inputs.visibleArea = platform::WindowController::visibleContentAreaForWindow(m_window);
        if (const QScreen* screen = m_window->screen(); screen && inputs.visibleArea.isEmpty())
            inputs.visibleArea = screen->availableGeometry();
        inputs.overlayScrollers = m_window->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, m_window);
        inputs.legacyScrollerWidth = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_window);
        // The decorations belong to the window manager: the window's frame is its content here.
        inputs.chromeHeight = 0;
    }
    inputs.desiredEditorWidth = preferenceValue(desiredEditorWidthKey(), 620).toDouble();
    inputs.editorUsesFixedWidth = preferenceValue(editorUsesFixedWidthKey(), true).toBool();
    inputs.documentSplitType = m_documentSplitType;
    inputs.editorDividerThickness = m_documentSplitView->dividerThickness();
    inputs.minEditorAreaWidth = currentMinHorizontalThicknessOfDocumentView();
    // The widths of a hidden sidebar are not filled in, and the calculation counts a sidebar only
    // when its width is above 0.
    if (m_binderVisible) {
        inputs.binderWidth = m_binderSplitView->paneExtent(0);
        inputs.binderDividerThickness = m_binderSplitView->dividerThickness();
    }
    if (m_inspectorVisible) {
        inputs.inspectorWidth = m_inspectorSplitView->paneExtent(1);
        inputs.inspectorDividerThickness = m_inspectorSplitView->dividerThickness();
    }
    // The page sizes, page counts and scrollers of the editors are not set above; they are the
    // delegate's part, which comes last.
    m_delegate.fillZoomInputs(inputs);
    return zoomFrameForDefaultFrame_inputs(proposedFrame, inputs);
}

// Finds the width that fits the editors' content plus the visible sidebars, never wider than the
// screen. The height and the vertical position stay as proposed unless the main editor shows
// pages.
QRect PLMMainSplitController::zoomFrameForDefaultFrame_inputs(
    const QRect& proposedFrame, const PLMWindowZoomInputs& inputs)
{
    const QRect& visible = inputs.visibleArea;
    const QRect& window = inputs.windowFrame;
    const double desired = inputs.desiredEditorWidth;
    int height = proposedFrame.height();
    int y = proposedFrame.y();
    double editorWidth = 0;
    // A desired width of 0 asks for the full width. Sidebars are still added below, but the limit
    // to the visible area brings the total back to the screen's width.
    if (desired == 0) {
        editorWidth = visible.width();
    } else {
        const int chrome = inputs.chromeHeight;
        const PLMWindowZoomInputs::Editor& main = inputs.mainEditor;
        const PLMWindowZoomInputs::Editor& supporting = inputs.supportingEditor;
        const quint64 split = inputs.documentSplitType;
        if (main.showsPages && main.scaledPaperSize.width() > 0) {
            editorWidth = main.scaledPaperSize.width();
            // Stacked editors share the height, so the paper of one editor says nothing about the
            // height of the window and the proposed one stays.
            if (split != 1) {
                // As high as the paper and the window's bars, keeping the window's top where the screen allows.
                height = std::min(visible.height(), int(std::ceil(main.scaledPaperSize.height())) + chrome);
                // With a visible area from 0 to 900 and a height of 800, a window whose top is at
                // 200 moves up to 100, so that its bottom edge stays on the screen.
                y = std::min(window.y(), visible.y() + visible.height() - height);
                if (y < visible.y())
                    y = visible.y();
            }
            // Scrollers that take up room need extra width when the page view will scroll: with
            // two or more pages, with less height than the paper, or with stacked editors.
            if (!inputs.overlayScrollers
                && (main.pageCount >= 2 || height - chrome < main.scaledPaperSize.height() || split == 1))
                editorWidth += main.verticalScrollerWidth;
        } else {
            editorWidth = desired;
            if (inputs.editorUsesFixedWidth && !inputs.usesVerticalTextLayout && !inputs.overlayScrollers
                && (main.textNeedsVerticalScroller || split == 1))
                editorWidth += main.verticalScrollerWidth;
        }
        // Side-by-side editors add their widths and the divider, while stacked ones need the wider
        // of the two. Without pages, two side-by-side editors of 620 and a divider of 1 come to
        // 1241.
        if (split != 0) {
            const double paper = supporting.showsPages ? supporting.scaledPaperSize.width() : 0;
            const int scroller = inputs.overlayScrollers ? 0 : inputs.legacyScrollerWidth;
            if (paper > 0) {
                if (split == 2)
                    editorWidth += paper + scroller + inputs.editorDividerThickness;
                else
                    editorWidth = std::max(editorWidth, paper + scroller);
            } else if (split == 1) {
                editorWidth = std::max(desired, editorWidth);
            } else {
                editorWidth = desired + editorWidth + inputs.editorDividerThickness;
            }
        }
    }
    // An editor width of 635 with a binder of 250 and a divider of 1 gives 886, provided the
    // editor area's minimum is no larger than 635. On a screen 1440 wide this is also the final
    // width.
    double total = std::max<double>(editorWidth, inputs.minEditorAreaWidth);
    if (inputs.binderWidth > 0)
        total += inputs.binderWidth + inputs.binderDividerThickness;
    if (inputs.inspectorWidth > 0)
        total += inputs.inspectorWidth + inputs.inspectorDividerThickness;
    const int width = int(std::ceil(std::min<double>(total, visible.width())));
    // A window that ends short of the screen's right edge keeps its left edge; the frame stays on its screen.
    int x = proposedFrame.x();
    if (window.x() + window.width() < visible.x() + visible.width())
        x = window.x();
    // On a screen from 0 to 1440, a window 886 wide at 700 moves to 554. The inner maximum keeps
    // the upper bound from falling below the lower one, which std::clamp does not allow.
    x = std::clamp(x, visible.x(), std::max(visible.x(), visible.x() + visible.width() - width));
    return QRect(x, y, width, height);
}

// Reports whether the frames could be used. A missing state converts to an empty list, so callers
// can pass on whatever the project returned without checking it.
bool PLMMainSplitController::restoreFramesOf(platform::SplitView& splitView, const QVariant& frames)
{
    // Frames saved with another divider thickness come back with one divider between panes.
    if (auto* split = qobject_cast<PLMSplitView*>(&splitView))
        return split->restoreSubviewFramesWithStrings(frames.toStringList());
    return splitView.restoreSubviewFramesWithStrings(frames.toStringList());
}

bool PLMMainSplitController::splitView_saveSubviewFrameStrings(PLMSplitView&, const QStringList&)
{
    return true;
}

void PLMMainSplitController::restoreSplitViewPositionsForFullScreen(bool)
{
    // While this is set, splitViewDidResizeSubviews schedules no saves, so passing layouts do not
    // replace the frames being restored. The editor split also skips its proportional resizing.
    m_restoringSplitViews = true;
    bool restoredBinder = false;
    if (m_mainDocument) {
        if (m_documentSplitType != 0)
            restoreFramesOf(*m_documentSplitView,
                PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(documentSplitFrameAutosaveName()));
        restoreFramesOf(*m_inspectorSplitView,
            PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(inspectorSplitFrameAutosaveName()));
        restoredBinder = restoreFramesOf(*m_binderSplitView,
            PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(binderSplitFrameAutosaveName()));
    }
    // Without usable saved frames the binder takes its default width.
    if (!restoredBinder && m_binderSplitView->count() == 2) {
        const int total = std::max(0, m_binderSplitView->width() - m_binderSplitView->dividerThickness());
        m_binderSplitView->setSizes({DefaultBinderWidth, std::max(0, total - DefaultBinderWidth)});
    }
    // Saved frames may come from a window of another size, so the minimum thicknesses are applied
    // to them afterwards.
    adjustAllSplitViews();
    recalculateMinimumWindowSizeForVerticalSplit(hasVerticalSplit());
    // Cleared last, because the recalculation just before it can still resize the window and the
    // panes.
    m_restoringSplitViews = false;
}

// Passing the current size as the old size leaves the proportions as they are and applies just the
// minimums. A split that is out of the layout is skipped, as its size has no meaning for the
// window.
void PLMMainSplitController::adjustAllSplitViews()
{
    for (platform::SplitView* splitView :
        {m_binderSplitView.data(), m_inspectorSplitView.data(), m_documentSplitView.data()}) {
        if (isInWindow(*splitView))
            resizeSubviewsWithOldSize(*splitView, splitView->size());
    }
}

// Collects the frames last saved in the project, not those on the screen; saveAllFrameInfo brings
// the two into line beforehand. The names are the ones restoreFramesWithInfo looks up.
QVariantMap PLMMainSplitController::frameInfo() const
{
    QVariantMap info;
    if (!m_mainDocument)
        return info;
    // A missing value ends the list: the values after it are left out too.
    const std::pair<QString, QString> entries[]
        = {{QStringLiteral("PLMEditorFrames"), documentSplitFrameAutosaveName()},
            {QStringLiteral("PLMInspectorFrame"), inspectorSplitFrameAutosaveName()},
            {QStringLiteral("PLMBinderFrame"), binderSplitFrameAutosaveName()}};
    for (const auto& [name, key] : entries) {
        const QVariant value = PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(key);
        // If the editors have frames and the inspector has none, the result holds the editor
        // frames alone, even when binder frames are saved.
        if (!value.isValid())
            break;
        info.insert(name, value);
    }
    return info;
}

void PLMMainSplitController::restoreFramesWithInfo(const QVariantMap& info)
{
    m_restoringSplitViews = true;
    // The window is given its minimum width before the frames are applied, so the panes are not
    // squeezed into a window that is too narrow for them.
    recalculateMinimumWindowSizeForVerticalSplit(hasVerticalSplit());
    // QSplitter applies the extents in one step, so the panes take their frames without intermediate layouts.
    if (m_binderVisible)
        restoreFramesOf(*m_binderSplitView, info.value(QStringLiteral("PLMBinderFrame")));
    if (m_inspectorVisible)
        restoreFramesOf(*m_inspectorSplitView, info.value(QStringLiteral("PLMInspectorFrame")));
    if (m_documentSplitType != 0)
        restoreFramesOf(*m_documentSplitView, info.value(QStringLiteral("PLMEditorFrames")));
    adjustAllSplitViews();
    recalculateMinimumWindowSizeForVerticalSplit(hasVerticalSplit());
    m_restoringSplitViews = false;
}

// --- Saving ------------------------------------------------------------------------------------------------

void PLMMainSplitController::splitViewDidResizeSubviews(platform::SplitView& splitView)
{
    // Frames are not recorded during closing or restoring, when the extents are not ones the user
    // chose.
    if (m_mainWindowIsClosing || m_restoringSplitViews || !m_mainDocument)
        return;
    // Frames of an unsplit editor area say nothing about the split to come back to.
    if (&splitView == m_documentSplitView && m_documentSplitType == 0)
        return;
    const QString key = frameKeyFor(splitView);
    if (key.isEmpty())
        return;
    // The split view may be destroyed during the delay, so the call holds a guarded pointer and
    // tests it.
    QPointer<platform::SplitView> view(&splitView);
    // Each new report for a split replaces its waiting save. A drag that reports many times, less
    // than 0.2 seconds apart, ends in one write after the last report, and the key keeps the other
    // splits' saves untouched.
    platform::cancelPreviousPerformRequests(this, SaveFramesAction, key);
    platform::performAfterDelay(this, SaveFramesAction, key, 0.2, [this, view] {
        if (view)
            saveFrameStringsOf(*view);
    });
}

void PLMMainSplitController::saveFrameStringsOf(platform::SplitView& splitView)
{
    // A hidden sidebar's split holds one pane: its frames would replace the ones to come back to.
    if (m_mainWindowIsClosing || !m_mainDocument || splitView.count() < 2)
        return;
    PLMProjectUIStatesPort::of(m_mainDocument)
        ->setUIElementState_forKey(splitView.subviewFrameStrings(), frameKeyFor(splitView));
}

// Writes at once instead of after the delay. Splits of hidden sidebars need no test here because
// saveFrameStringsOf skips a split with fewer than two panes.
void PLMMainSplitController::saveAllFrameInfo()
{
    if (m_mainWindowIsClosing || !m_mainDocument)
        return;
    saveFrameStringsOf(*m_binderSplitView);
    if (m_documentSplitType != 0)
        saveFrameStringsOf(*m_documentSplitView);
    saveFrameStringsOf(*m_inspectorSplitView);
}

// --- Minimum sizes -----------------------------------------------------------------------------------------

int PLMMainSplitController::minThicknessOfSingleEditorForSplitType(quint64 type)
{
    // The two minimums belong to different axes: side by side it limits a width, stacked it limits
    // a height.
    return type == 2 ? SideBySideEditorMinimum : StackedEditorMinimum;
}

// Gives the minimum width of the whole editor area. Stacked editors lie within the same width, so
// they need no more than a single one.
int PLMMainSplitController::minHorizontalThicknessOfDocumentViewWithVerticalSplit(bool verticalSplit)
{
    // Two side-by-side panes and a one-point divider.
    return verticalSplit ? 2 * SideBySideEditorMinimum + 1 : SideBySideEditorMinimum;
}

int PLMMainSplitController::currentMinHorizontalThicknessOfDocumentView() const
{
    return minHorizontalThicknessOfDocumentViewWithVerticalSplit(hasVerticalSplit());
}

int PLMMainSplitController::
    minWindowWidthWithBinderVisible_inspectorVisible_hasVerticalSplit_adjustedWindowWidthForCurrentContent(
        bool binderVisible, bool inspectorVisible, bool verticalSplit, int* adjustedWidth) const
{
    // Two widths come out of this method. The returned one counts the sidebars at their minimum.
    // The optional adjusted one counts them at their present width, but just for side-by-side
    // editors; otherwise both are equal. With side-by-side editors, a visible binder 100 points
    // wider than its minimum makes the adjusted width 100 larger.
    const int binderDivider = m_binderSplitView->dividerThickness();
    const int inspectorDivider = m_inspectorSplitView->dividerThickness();
    const int width = minHorizontalThicknessOfDocumentViewWithVerticalSplit(verticalSplit)
        + (binderVisible ? binderDivider + BinderMinimumWidth : 0)
        + (inspectorVisible ? inspectorDivider + InspectorMinimumWidth : 0);
    if (adjustedWidth) {
        if (verticalSplit) {
            *adjustedWidth = minHorizontalThicknessOfDocumentViewWithVerticalSplit(true)
                + (binderVisible && m_sidebar ? m_sidebar->width() + binderDivider : 0)
                + (inspectorVisible && m_inspector ? m_inspector->width() + inspectorDivider : 0);
        } else {
            *adjustedWidth = width;
        }
    }
    return width;
}

void PLMMainSplitController::recalculateMinWindowSizeWithBinderVisible_inspectorVisible_hasVerticalSplit(
    bool binderVisible, bool inspectorVisible, bool verticalSplit)
{
    int adjusted = 0;
    const int width
        = minWindowWidthWithBinderVisible_inspectorVisible_hasVerticalSplit_adjustedWindowWidthForCurrentContent(
            binderVisible, inspectorVisible, verticalSplit, &adjusted);
    if (m_window) {
        QRect frame = m_window->geometry();
        // A visible window is widened so that the sidebars keep their present widths. The minimum
        // set below is the smaller value, so the user can still narrow the window and squeeze the
        // sidebars. A window not yet shown is left for its own set-up to size.
        if (frame.width() < adjusted && m_window->isVisible()) {
            frame.setWidth(adjusted);
            // Widened, the window moves left at the screen's edge, its frame included.
            const QRect visible = platform::WindowController::visibleContentAreaForWindow(m_window);
            // QRect::right() is the last point inside, hence the 1 added. With a visible area
            // ending at 1439 and an adjusted width of 900, a window starting at 700 moves to 540
            // and again ends at 1439.
            if (!visible.isEmpty() && frame.right() > visible.right())
                frame.moveLeft(std::max(visible.left(), visible.right() + 1 - adjusted));
            m_window->setGeometry(frame);
        }
        m_window->setMinimumWidth(width);
    }
    // The panes are fitted again because the window or the minimum of the editor area may have
    // changed. The arguments decide here, not the members, so that a caller can ask about a state
    // to come.
    if (binderVisible)
        resizeSubviewsWithOldSize(*m_binderSplitView, m_binderSplitView->size());
    if (inspectorVisible)
        resizeSubviewsWithOldSize(*m_inspectorSplitView, m_inspectorSplitView->size());
}

void PLMMainSplitController::recalculateMinimumWindowSizeForVerticalSplit(bool verticalSplit)
{
    // A copyholder beside an editor needs as much width as a second editor, so it brings in the
    // side-by-side minimum even without a split.
    recalculateMinWindowSizeWithBinderVisible_inspectorVisible_hasVerticalSplit(
        m_binderVisible, m_inspectorVisible, verticalSplit || m_delegate.editorHasSideBySideCopyholder());
}

// --- Split types -------------------------------------------------------------------------------------------

void PLMMainSplitController::placeEditorViews()
{
    // Side by side the main editor is on the left; one above the other it is at the bottom.
    QWidget* mainView = m_delegate.mainEditorView();
    QWidget* supportingView = m_delegate.supportingEditorView();
    const int mainIndex = m_documentSplitType == 2 ? 0 : 1;
    if (m_documentSplitView->indexOf(mainView) != mainIndex) {
        // Moving the views disturbs the extents, so they are kept by position. With 300 and 500
        // before the exchange, the first place stays 300 wide or high whichever editor now stands
        // there.
        const QList<int> extents = m_documentSplitView->sizes();
        m_documentSplitView->insertWidget(mainIndex, mainView);
        m_documentSplitView->insertWidget(1 - mainIndex, supportingView);
        if (extents.size() == 2)
            m_documentSplitView->setSizes(extents);
    }
    mainView->setVisible(true);
    // The supporting editor stays in the split when it is not shown. Being hidden, it drops out of
    // visiblePaneIndexes and the main editor gets the whole extent.
    supportingView->setVisible(m_documentSplitType != 0);
}

// Unknown types and the present type are ignored, and the delegate hears nothing of them.
// Otherwise it is told before anything moves and once more when the views, the saved state and the
// focus are settled.
void PLMMainSplitController::setDocumentSplitType(quint64 type)
{
    if (type > 2 || type == m_documentSplitType)
        return;
    const quint64 oldType = m_documentSplitType;
    m_delegate.mainSplitControllerWillChangeSplitTypeToType(type);
    // The new type is passed in because m_documentSplitType still holds the old one. The window is
    // thus wide enough before two editors are set side by side.
    recalculateMinimumWindowSizeForVerticalSplit(type == 2);
    QWidget* firstResponder = m_window ? m_window->focusWidget() : nullptr;

    if (type == 0 && oldType != 0 && !m_restoringSplitViews)
        m_documentSplitView->didResizeSubviews(); // keeps the frames of the split that closes
    m_documentSplitType = type;
    const bool wasSplit = oldType != 0;
    // Closing the split leaves the orientation alone, since a single pane fills the area either
    // way.
    if (type != 0)
        m_documentSplitView->setVertical(type == 2);
    placeEditorViews();
    if (type != 0 && !wasSplit) {
        // A split that opens shares the space equally.
        const int total
            = axisExtent(*m_documentSplitView, m_documentSplitView->size()) - m_documentSplitView->dividerThickness();
        // An odd point goes to the second pane, so 701 splits into 350 and 351. Before the first
        // layout the total can be 0 or less, and the sizes are then left alone. Changing between
        // stacked and side by side does not come here.
        if (total > 0)
            m_documentSplitView->setSizes({total / 2, total - total / 2});
    }
    updateEditorSplitBackground();

    if (!m_mainWindowIsClosing && m_mainDocument)
        PLMProjectDisplayPort::of(m_mainDocument)->crossPlatformUIStates().documentSplitType = type;
    if (type != 0) {
        resizeSubviewsWithOldSize(*m_documentSplitView, m_documentSplitView->size());
        m_documentSplitView->didResizeSubviews();
    }
    if (firstResponder && m_window && m_window->isAncestorOf(firstResponder) && firstResponder->isVisible())
        firstResponder->setFocus(Qt::OtherFocusReason);
    m_delegate.mainSplitControllerDidChangeSplitType();
}

void PLMMainSplitController::updateEditorSplitBackground()
{
    // Side-by-side editors have a lighter divider than stacked ones. (The dividers are painted in their
    // colour: a style sheet here would stop every view inside the window from following palette changes.)
    m_documentSplitView->setBackgroundColor(
        m_documentSplitType == 2 ? QColor::fromRgbF(0.82, 0.82, 0.82) : QColor::fromRgbF(0.58, 0.58, 0.58));
    const QColor sideColor = QColor::fromRgbF(0.82, 0.82, 0.82);
    // Under a shown format bar the binder's divider takes the format bar's darker edge.
    m_binderSplitView->setBackgroundColor(
        m_binderSplitDrawsFormatBarDivider ? QColor::fromRgbF(0.68, 0.68, 0.68) : sideColor);
    // Both flags follow the same state, so the divider under the format bar is treated alike in
    // light and dark mode.
    m_binderSplitView->setDrawsFormatBarDivider(m_binderSplitDrawsFormatBarDivider);
    m_binderSplitView->setDrawsFormatBarDividerInDarkMode(m_binderSplitDrawsFormatBarDivider);
    m_inspectorSplitView->setBackgroundColor(sideColor);
}

void PLMMainSplitController::setBinderSplitViewDrawsFormatBarDivider(bool draws)
{
    if (draws == m_binderSplitDrawsFormatBarDivider)
        return;
    m_binderSplitDrawsFormatBarDivider = draws;
    updateEditorSplitBackground();
}

// --- Resizing ----------------------------------------------------------------------------------------------

void PLMMainSplitController::applyExtents(platform::SplitView& splitView, const QList<int>& extents)
{
    // QSplitter wants a size for each pane, hidden ones included. With the supporting editor
    // hidden at index 0, the single extent 600 becomes 0 and 600.
    QList<int> all(splitView.count(), 0);
    const QList<int> visible = visiblePaneIndexes(splitView);
    for (int i = 0; i < visible.size() && i < extents.size(); ++i)
        all[visible.at(i)] = extents.at(i);
    splitView.setSizes(all);
}

// Returning true tells the split view that the layout is taken care of here; false, for a split
// this object does not know, leaves it to the split view.
bool PLMMainSplitController::resizeSubviewsWithOldSize(platform::SplitView& splitView, const QSize& oldSize)
{
    if (&splitView == m_documentSplitView) {
        resizeEditorSubviewsInSplitView_oldSize_minEditorThickness_isRestoringSplitView(
            splitView, oldSize, minThicknessOfSingleEditor(), m_restoringSplitViews);
        return true;
    }
    const QList<int> panes = visiblePaneIndexes(splitView);
    const int width = splitView.width();
    const int height = splitView.height();
    if (panes.size() == 1) {
        applyExtents(splitView, {axisExtent(splitView, splitView.size())});
        return true;
    }
    // Without an area there is nothing to divide, and writing extents now would lose the present
    // proportions.
    if (panes.size() != 2 || width <= 0 || height <= 0)
        return true;
    const int divider = splitView.dividerThickness();
    if (&splitView == m_binderSplitView) {
        // The binder keeps its width when the window changes, but the minimum of the region beside
        // it comes first. With a width of 700 and 500 needed for the rest, a binder of 300 shrinks
        // to 200, even if that is below its own minimum.
        int binderWidth = std::max(BinderMinimumWidth, splitView.paneExtent(0));
        const int rest = currentMinHorizontalThicknessOfDocumentView() + divider
            + (m_inspectorVisible ? InspectorMinimumWidth + divider : 0);
        if (binderWidth > width - rest)
            binderWidth = width - rest;
        binderWidth = std::max(0, binderWidth);
        applyExtents(splitView, {binderWidth, std::max(0, width - binderWidth - divider)});
        return true;
    }
    if (&splitView == m_inspectorSplitView) {
        // The same rule from the other side. With a width of 900, a divider of 1 and an editor
        // minimum of 700, an inspector of 250 shrinks to 199 and the editor area gets its 700.
        int inspectorWidth = std::max(InspectorMinimumWidth, splitView.paneExtent(1));
        if (width - inspectorWidth - divider < currentMinHorizontalThicknessOfDocumentView())
            inspectorWidth = width - currentMinHorizontalThicknessOfDocumentView() - divider;
        inspectorWidth = std::max(0, inspectorWidth);
        applyExtents(splitView, {std::max(0, width - divider - inspectorWidth), inspectorWidth});
        return true;
    }
    return false;
}

// Divides the space between the two editors. By default the first pane keeps its extent and the
// second takes the change. The preference makes both grow in proportion, and a live resize that
// starts from an even split does so too.
void PLMMainSplitController::resizeEditorSubviewsInSplitView_oldSize_minEditorThickness_isRestoringSplitView(
    platform::SplitView& splitView, const QSize& oldSize, int minimum, bool restoring)
{
    const QList<int> panes = visiblePaneIndexes(splitView);
    if (panes.isEmpty())
        return;
    const int total = axisExtent(splitView, splitView.size());
    if (panes.size() == 1) {
        applyExtents(splitView, {total});
        return;
    }
    const int divider = splitView.dividerThickness();
    const int oldTotal = axisExtent(splitView, oldSize);
    const int first = splitView.paneExtent(panes.at(0));
    double extent = first;
    const bool proportional = platform::UserDefaults::standard().boolForKey(ResizeEditorSplitsProportionally);
    if (!restoring) {
        // The share is taken without the divider. A first pane of 300 in an old total of 601 with
        // a divider of 1 has the ratio 0.5, and in a new total of 801 it becomes 400.
        const double ratio = oldTotal - divider > 0 ? double(first) / double(oldTotal - divider) : 0.5;
        if (proportional) {
            extent = roundedExtent(ratio * (total - divider));
        } else if (splitView.isInLiveResize()) {
            // Whether the split is even is decided once, at the first step of a live resize, and
            // holds until checkEndLiveResize clears it. A ratio of 300 to 600 counts as even, 350
            // to 600 does not. Deciding at each step would let rounding or a minimum change the
            // behaviour in mid-drag.
            if (!m_didStartLiveResize) {
                m_didStartLiveResize = true;
                m_shouldForceProportionalSplitResize = ratio > 0.49 && ratio < 0.51;
            }
            if (m_shouldForceProportionalSplitResize)
                extent = roundedExtent(ratio * (total - divider));
        }
    }
    extent = std::max<double>(minimum, extent);
    // The second pane's minimum is applied last and so wins when both do not fit. With a minimum
    // of 200, a total of 350 and a divider of 1, the first pane gets 149 and the second 200.
    if (extent > total - minimum - divider)
        extent = total - minimum - divider;
    const int firstExtent = std::max(0, int(extent));
    applyExtents(splitView, {firstExtent, std::max(0, total - firstExtent - divider)});

    if (!restoring && !proportional && splitView.isInLiveResize()) {
        QPointer<platform::SplitView> view(&splitView);
        // Each step of the resize puts the check off again, so it runs 0.1 seconds after the last
        // step.
        platform::cancelPreviousPerformRequests(this, CheckEndLiveResizeAction);
        platform::performAfterDelay(this, CheckEndLiveResizeAction, QVariant(), 0.1, [this, view] {
            if (view)
                checkEndLiveResize(*view);
        });
    }
}

void PLMMainSplitController::checkEndLiveResize(platform::SplitView& splitView)
{
    // The user may pause with the mouse button still down. The check then repeats, so the decision
    // made at the start survives the pause.
    if (splitView.isInLiveResize()) {
        QPointer<platform::SplitView> view(&splitView);
        platform::performAfterDelay(this, CheckEndLiveResizeAction, QVariant(), 0.1, [this, view] {
            if (view)
                checkEndLiveResize(*view);
        });
        return;
    }
    // Clearing both lets the next live resize judge the split afresh.
    m_shouldForceProportionalSplitResize = false;
    m_didStartLiveResize = false;
}

// Moves the lower limit of the divider by the minimum of the pane before it. In the inspector
// split that pane is the editor area, in the binder split the binder. No value means that this
// object sets no limit.
std::optional<double> PLMMainSplitController::constrainMinCoordinate(
    platform::SplitView& splitView, double proposed, int)
{
    if (&splitView == m_binderSplitView)
        return proposed + BinderMinimumWidth;
    if (&splitView == m_documentSplitView)
        return proposed + minThicknessOfSingleEditor();
    if (&splitView == m_inspectorSplitView)
        return proposed + currentMinHorizontalThicknessOfDocumentView();
    return std::nullopt;
}

// The counterpart for the pane after the divider. For the binder that is the whole region beside
// it, so a visible inspector and its divider are counted in, the same sum that
// resizeSubviewsWithOldSize keeps free.
std::optional<double> PLMMainSplitController::constrainMaxCoordinate(
    platform::SplitView& splitView, double proposed, int)
{
    if (&splitView == m_binderSplitView)
        return proposed
            - (currentMinHorizontalThicknessOfDocumentView()
                + (m_inspectorVisible ? splitView.dividerThickness() + InspectorMinimumWidth : 0));
    if (&splitView == m_documentSplitView)
        return proposed - minThicknessOfSingleEditor();
    if (&splitView == m_inspectorSplitView)
        return proposed - InspectorMinimumWidth;
    return std::nullopt;
}

void PLMMainSplitController::splitViewDidReceiveDoubleClick(platform::SplitView& splitView, int dividerIndex)
{
    if (&splitView != m_documentSplitView)
        return;
    // The double click reaches the divider itself; its position is the divider's.
    const int position = splitView.dividerPosition(dividerIndex);
    // Across the divider the point is placed at 0, since just the position along the axis decides
    // whether it lies on the divider.
    const QPoint location = splitView.isVertical() ? QPoint(position, 0) : QPoint(0, position);
    handleDoubleClickForEditorSplitView(splitView, location);
}

void PLMMainSplitController::handleDoubleClickForEditorSplitView(platform::SplitView& splitView, const QPoint& location)
{
    const QList<int> panes = visiblePaneIndexes(splitView);
    if (panes.size() != 2)
        return;
    // Inside either pane, short of the 2 points next to the divider, does nothing.
    QRect first = splitView.widget(panes.at(0))->geometry();
    QRect second = splitView.widget(panes.at(1))->geometry();
    if (splitView.isVertical()) {
        // With the first pane covering 0 to 299, a divider at 300 and the second pane from 301,
        // the trimmed panes end at 297 and start at 303. Positions 298 to 302 therefore count as
        // the divider, which makes a one-point line easier to hit.
        first.setRight(first.right() - 2);
        second.setLeft(second.left() + 2);
    } else {
        first.setBottom(first.bottom() - 2);
        second.setTop(second.top() + 2);
    }
    if (first.contains(location) || second.contains(location))
        return;
    resizePanesOfSplitViewEvenly(splitView);
}

void PLMMainSplitController::resizePanesOfSplitViewEvenly(platform::SplitView& splitView)
{
    const QList<int> panes = visiblePaneIndexes(splitView);
    if (panes.size() == 2) {
        const int total = axisExtent(splitView, splitView.size());
        const int divider = splitView.dividerThickness();
        // A total of 602 with a divider of 1 leaves 601, whose half rounds up to 301 for the first
        // pane and leaves 300 for the second.
        const int half = roundedExtent((total - divider) * 0.5);
        if (splitView.paneExtent(panes.at(0)) != half)
            applyExtents(splitView, {half, std::max(0, total - divider - half)});
    }
    // Sent even when the panes were already even, so that the present frames are reported in
    // either case.
    splitView.didResizeSubviews();
}

void PLMMainSplitController::setThickness_ofSubviewAtIndex_inSplitView(
    int thickness, int index, platform::SplitView& splitView)
{
    // The index counts among the two visible panes, and the call has no effect while the split
    // shows just one.
    const QList<int> panes = visiblePaneIndexes(splitView);
    if (index > 1 || index < 0 || panes.size() != 2)
        return;
    const int total = axisExtent(splitView, splitView.size());
    const int divider = splitView.dividerThickness();
    // The other pane keeps at least 50 points.
    if (thickness > total - divider - 50)
        return;
    // The extents are set from the first pane, so a thickness for the second is converted: 200 for
    // index 1 in a total of 801 with a divider of 1 gives the first pane 600.
    const int first = index == 0 ? thickness : total - thickness - divider;
    if (splitView.paneExtent(panes.at(0)) != first)
        applyExtents(splitView, {first, total - first - divider});
    splitView.didResizeSubviews();
}
