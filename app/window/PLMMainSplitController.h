#pragma once

#include "app/PlumenerExport.h"
#include "app/window/PLMSlideInPanel.h"
#include "framework/controls/PLMSplitView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QVariantMap>
#include <memory>
#include <vector>

class PLMProjectPort;
class PLMMainSplitControllerDelegate;
class PLMSplitViewReplacement;
class QWidget;

// What the zoom frame of a project window is made of. Frames are Qt's (y down); V is the visible area of
// the window's screen.
struct PLMWindowZoomInputs {
    // What an editor pane shows: its text as pages of the given scaled paper size, or running text.
    struct Editor {
        bool showsPages = false;
        QSizeF scaledPaperSize;
        int pageCount = 0;
        // The width of its text's vertical scroller, and whether its text needs one at the zoom height.
        int verticalScrollerWidth = 0;
        bool textNeedsVerticalScroller = false;
    };
    QRect visibleArea;
    QRect windowFrame;
    // "PLMDesiredEditorWidth", "PLMEditorUsesFixedWidth", the project's vertical text layout.
    double desiredEditorWidth = 620;
    bool editorUsesFixedWidth = true;
    bool usesVerticalTextLayout = false;
    bool overlayScrollers = false;
    // What the window adds to an editor's text vertically: the title bar, a shown format bar and the main
    // editor's header and footer bars.
    int chromeHeight = 0;
    quint64 documentSplitType = 0;
    Editor mainEditor;
    Editor supportingEditor;
    int legacyScrollerWidth = 15;
    int editorDividerThickness = 1;
    int minEditorAreaWidth = 315;
    // The shown sidebars' pane widths and dividers (0 when hidden).
    int binderWidth = 0;
    int binderDividerThickness = 0;
    int inspectorWidth = 0;
    int inspectorDividerThickness = 0;
};

// What the split controller asks of the project window it arranges.
class PLM_EXPORT PLMMainSplitControllerDelegate {
public:
    virtual ~PLMMainSplitControllerDelegate();
    // The views of the editor in the main and in the supporting position.
    virtual QWidget* mainEditorView() = 0;
    virtual QWidget* supportingEditorView() = 0;
    // Around every change of the editor split type.
    virtual void mainSplitControllerWillChangeSplitTypeToType(quint64 type) { Q_UNUSED(type); }
    virtual void mainSplitControllerDidChangeSplitType() { }
    // True while a saved layout is applied.
    virtual bool isLoadingLayout() const { return false; }
    // Whether an editor's docked copyholder sits beside its content: the window then needs room for two
    // side-by-side panes whatever the editor split.
    virtual bool editorHasSideBySideCopyholder() const { return false; }
    // The object the sidebars' show and hide notifications carry (the window controller).
    virtual const void* sidebarNotificationObject() const { return this; }
    // The focused editor's current view, which gets the focus when a hidden sidebar held it.
    virtual QWidget* currentEditorView() { return nullptr; }
    // What the zoom frame needs of the editors and the project; the inputs come filled with the window's
    // own values.
    virtual void fillZoomInputs(PLMWindowZoomInputs& inputs) { Q_UNUSED(inputs); }
};

// The three split views of a project window: the binder split (sidebar | the rest), the inspector split
// (editor area | inspector) and the editor split (the two editor panes). It keeps panes at their minimum
// sizes, decides how each split shares a change of the window's size, sets the window's minimum width,
// switches the editor split type, and saves the pane frames in the project's UI state (0.2 s after the last
// change of a split) and restores them when the window loads.
//
// In the main position the editor is the left one (side by side) or the lower one (one above the other).
class PLM_EXPORT PLMMainSplitController : public PLMSplitViewDelegate {
public:
    static constexpr int BinderMinimumWidth = 175;
    static constexpr int InspectorMinimumWidth = 227;
    static constexpr int SideBySideEditorMinimum = 315;
    static constexpr int StackedEditorMinimum = 96;
    static constexpr int DefaultBinderWidth = 265;

    // Builds the split views around the given panes: the sidebar, the editor area's two editor views (taken
    // from the delegate) and the inspector. The binder split is the window's content.
    PLMMainSplitController(PLMMainSplitControllerDelegate& delegate, QWidget* sidebar, QWidget* inspector);
    ~PLMMainSplitController() override;
    PLMMainSplitController(const PLMMainSplitController&) = delete;
    PLMMainSplitController& operator=(const PLMMainSplitController&) = delete;

    // The document whose UI state keeps the frames; none when the project closes (pending saves are dropped).
    void setMainDocument(PLMProjectPort* document);
    PLMProjectPort* mainDocument() const { return m_mainDocument; }
    // The window the binder split fills.
    void setWindow(QWidget* window) { m_window = window; }

    platform::SplitView* binderSplitView() const { return m_binderSplitView; }
    platform::SplitView* inspectorSplitView() const { return m_inspectorSplitView; }
    platform::SplitView* documentSplitView() const { return m_documentSplitView; }
    // The view that fills the window: the binder split.
    QWidget* contentView() const { return m_binderSplitView; }
    // The region right of the binder (editors and inspector), whichever sidebars show: the format bar's place.
    QWidget* binderHolder() const { return m_binderHolder; }

    quint64 documentSplitType() const { return m_documentSplitType; }
    bool isBinderVisible() const { return m_binderVisible; }
    bool isInspectorVisible() const { return m_inspectorVisible; }
    bool mainWindowIsClosing() const { return m_mainWindowIsClosing; }
    void setMainWindowIsClosing(bool closing);
    bool isRestoringSplitViews() const { return m_restoringSplitViews; }

    // At window load: the split type and the sidebars as the project's UI state has them, a hidden sidebar
    // keeping its stored width.
    void setUpSplitViews();

    // Shows or hides the binder (the inspector): its split view leaves the window for its slide-in panel or
    // comes back with the sidebar at its stored width (at least its minimum). When allowed, and the
    // preference is on, the window is not in full screen and does not span its screen, the window changes
    // width by the pane and its divider so that the editors keep theirs. Posts the show or hide notification.
    void setBinderVisible_allowWindowResize(bool shown, bool allowWindowResize);
    void setInspectorVisible_allowWindowResize(bool shown, bool allowWindowResize);
    // The panels that hold the hidden sidebars (none before the first hide).
    PLMSlideInPanel* binderSlideInPanel() const { return m_binderPanel; }
    PLMSlideInPanel* inspectorSlideInPanel() const { return m_inspectorPanel; }

    // The binder split's divider in the format bar's style (while the format bar shows above the sidebar).
    bool binderSplitViewDrawsFormatBarDivider() const { return m_binderSplitDrawsFormatBarDivider; }
    void setBinderSplitViewDrawsFormatBarDivider(bool draws);

    // The frame the window zooms to: wide enough for the editors and the shown sidebars, within the screen.
    QRect zoomFrameForDefaultFrame(const QRect& proposedFrame);
    static QRect zoomFrameForDefaultFrame_inputs(const QRect& proposedFrame, const PLMWindowZoomInputs& inputs);
    // Applies the saved pane frames (the default binder width without any), then the window minimum.
    void restoreSplitViewPositionsForFullScreen(bool fullScreen);
    // 0 not split, 1 one editor above the other, 2 side by side.
    void setDocumentSplitType(quint64 type);
    // Puts the editor views in the places of their positions (after the editors swapped roles).
    void placeEditorViews();

    void saveAllFrameInfo();
    QVariantMap frameInfo() const;
    void restoreFramesWithInfo(const QVariantMap& info);
    void adjustAllSplitViews();

    void resizePanesOfSplitViewEvenly(platform::SplitView& splitView);
    void setThickness_ofSubviewAtIndex_inSplitView(int thickness, int index, platform::SplitView& splitView);

    // Minimum sizes.
    int minThicknessOfSingleEditor() const { return minThicknessOfSingleEditorForSplitType(m_documentSplitType); }
    static int minThicknessOfSingleEditorForSplitType(quint64 type);
    static int minHorizontalThicknessOfDocumentViewWithVerticalSplit(bool verticalSplit);
    int currentMinHorizontalThicknessOfDocumentView() const;
    bool hasVerticalSplit() const { return m_documentSplitType == 2; }
    int minWindowWidthWithBinderVisible_inspectorVisible_hasVerticalSplit_adjustedWindowWidthForCurrentContent(
        bool binderVisible, bool inspectorVisible, bool verticalSplit, int* adjustedWidth = nullptr) const;
    void recalculateMinWindowSizeWithBinderVisible_inspectorVisible_hasVerticalSplit(
        bool binderVisible, bool inspectorVisible, bool verticalSplit);
    void recalculateMinimumWindowSizeForVerticalSplit(bool verticalSplit);

    // Editor panes keep their size when the split view changes size, unless they were near an even split
    // during a divider drag or the preference asks for proportions.
    void resizeEditorSubviewsInSplitView_oldSize_minEditorThickness_isRestoringSplitView(
        platform::SplitView& splitView, const QSize& oldSize, int minimum, bool restoring);
    void handleDoubleClickForEditorSplitView(platform::SplitView& splitView, const QPoint& location);

    // Split view delegate.
    std::optional<double> constrainMinCoordinate(
        platform::SplitView& splitView, double proposed, int dividerIndex) override;
    std::optional<double> constrainMaxCoordinate(
        platform::SplitView& splitView, double proposed, int dividerIndex) override;
    bool resizeSubviewsWithOldSize(platform::SplitView& splitView, const QSize& oldSize) override;
    // The frames go into the project's UI state (after every change of a split, see splitViewDidResizeSubviews),
    // never under an autosave name.
    bool splitView_saveSubviewFrameStrings(PLMSplitView& splitView, const QStringList& frameStrings) override;
    void splitViewDidResizeSubviews(platform::SplitView& splitView) override;
    using PLMSplitViewDelegate::splitViewDidReceiveDoubleClick;
    void splitViewDidReceiveDoubleClick(platform::SplitView& splitView, int dividerIndex) override;

    // The UI-state keys of the three splits' frames.
    static QString binderSplitFrameAutosaveName();
    static QString documentSplitFrameAutosaveName();
    static QString inspectorSplitFrameAutosaveName();
    // The UI-state keys of a hidden sidebar's width, and the preferences read here.
    static QString binderWidthKey();
    static QString inspectorWidthKey();
    static QString resizeWindowForBinderAndInspectorKey();
    static QString editorUsesFixedWidthKey();
    static QString desiredEditorWidthKey();

private:
    bool windowMayResizeForSidebars(bool allowed) const;
    void restoreFocusAfterSidebarChange(QWidget* focus, bool focusWasInHiddenPane);
    PLMSlideInPanel* slideInPanelHolding(platform::SplitView* splitView, QPointer<PLMSlideInPanel>& panel);
    void storeSidebarWidth(const QString& key, int width);
    void setSidebarVisible(bool binder, bool shown, bool allowWindowResize);
    void saveFrameStringsOf(platform::SplitView& splitView);
    QString frameKeyFor(const platform::SplitView& splitView) const;
    bool restoreFramesOf(platform::SplitView& splitView, const QVariant& frames);
    void applyExtents(platform::SplitView& splitView, const QList<int>& extents);
    void updateEditorSplitBackground();
    void checkEndLiveResize(platform::SplitView& splitView);
    bool isInWindow(const platform::SplitView& splitView) const;
    platform::ObserverToken m_windowWillCloseObserver;

    PLMMainSplitControllerDelegate& m_delegate;
    PLMProjectPort* m_mainDocument = nullptr;
    QPointer<QWidget> m_window;

    // The window owns the views. The editor split stays in the editor area; while the editors are not split
    // it shows the main editor's pane alone (the supporting pane is hidden, so the split draws no divider).
    QPointer<PLMSplitView> m_binderSplitView;
    QPointer<PLMSplitView> m_inspectorSplitView;
    QPointer<PLMSplitView> m_documentSplitView;
    QPointer<QWidget> m_binderHolder;
    QPointer<QWidget> m_sidebar;
    QPointer<QWidget> m_inspector;
    QPointer<PLMSlideInPanel> m_binderPanel;
    QPointer<PLMSlideInPanel> m_inspectorPanel;
    std::unique_ptr<PLMSplitViewReplacement> m_replacement;

    quint64 m_documentSplitType = 1;
    bool m_binderVisible = true;
    bool m_inspectorVisible = true;
    bool m_mainWindowIsClosing = false;
    bool m_restoringSplitViews = false;
    bool m_didStartLiveResize = false;
    bool m_binderSplitDrawsFormatBarDivider = false;
    bool m_shouldForceProportionalSplitResize = false;
};
