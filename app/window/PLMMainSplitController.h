#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/SplitView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QVariantMap>
#include <memory>
#include <vector>

class PLMMainDocument;
class PLMMainSplitControllerDelegate;
class QWidget;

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
};

// The three split views of a project window: the binder split (sidebar | the rest), the inspector split
// (editor area | inspector) and the editor split (the two editor panes). It keeps panes at their minimum
// sizes, decides how each split shares a change of the window's size, sets the window's minimum width,
// switches the editor split type, and saves the pane frames in the project's UI state (0.2 s after the last
// change of a split) and restores them when the window loads.
//
// In the main position the editor is the left one (side by side) or the lower one (one above the other).
class PLM_EXPORT PLMMainSplitController : public platform::SplitViewDelegate {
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
    void setMainDocument(PLMMainDocument* document);
    PLMMainDocument* mainDocument() const { return m_mainDocument; }
    // The window the binder split fills.
    void setWindow(QWidget* window) { m_window = window; }

    platform::SplitView* binderSplitView() const { return m_binderSplitView; }
    platform::SplitView* inspectorSplitView() const { return m_inspectorSplitView; }
    platform::SplitView* documentSplitView() const { return m_documentSplitView; }
    // The view that fills the window: the binder split.
    QWidget* contentView() const { return m_binderSplitView; }

    quint64 documentSplitType() const { return m_documentSplitType; }
    bool isBinderVisible() const { return m_binderVisible; }
    bool isInspectorVisible() const { return m_inspectorVisible; }
    bool mainWindowIsClosing() const { return m_mainWindowIsClosing; }
    void setMainWindowIsClosing(bool closing);
    bool isRestoringSplitViews() const { return m_restoringSplitViews; }

    // At window load: the split type from the project's UI state.
    void setUpSplitViews();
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
    void splitViewDidResizeSubviews(platform::SplitView& splitView) override;
    void splitViewDidReceiveDoubleClick(platform::SplitView& splitView, int dividerIndex) override;

    // The UI-state keys of the three splits' frames.
    static QString binderSplitFrameAutosaveName();
    static QString documentSplitFrameAutosaveName();
    static QString inspectorSplitFrameAutosaveName();

private:
    void saveFrameStringsOf(platform::SplitView& splitView);
    QString frameKeyFor(const platform::SplitView& splitView) const;
    bool restoreFramesOf(platform::SplitView& splitView, const QVariant& frames);
    void applyExtents(platform::SplitView& splitView, const QList<int>& extents);
    void updateEditorSplitBackground();
    void checkEndLiveResize(platform::SplitView& splitView);
    bool isInWindow(const platform::SplitView& splitView) const;
    platform::ObserverToken m_windowWillCloseObserver;

    PLMMainSplitControllerDelegate& m_delegate;
    PLMMainDocument* m_mainDocument = nullptr;
    QPointer<QWidget> m_window;

    // The window owns the views. The editor split stays in the editor area; while the editors are not split
    // it shows the main editor's pane alone (the supporting pane is hidden, so the split draws no divider).
    QPointer<platform::SplitView> m_binderSplitView;
    QPointer<platform::SplitView> m_inspectorSplitView;
    QPointer<platform::SplitView> m_documentSplitView;
    QPointer<QWidget> m_binderHolder;
    QPointer<QWidget> m_sidebar;
    QPointer<QWidget> m_inspector;

    quint64 m_documentSplitType = 1;
    bool m_binderVisible = true;
    bool m_inspectorVisible = true;
    bool m_mainWindowIsClosing = false;
    bool m_restoringSplitViews = false;
    bool m_didStartLiveResize = false;
    bool m_shouldForceProportionalSplitResize = false;
};
