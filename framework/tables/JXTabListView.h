#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Responder.h"

#include <QColor>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <limits>
#include <optional>
#include <vector>

class JXTabListView;
class QMenu;
class QMimeData;
class QPainterPath;

namespace platform {
struct Notification;
}

// Posted by a tab list view (object: the view) on every change of its selection; "OldSelection" holds the
// previous index (-1 for none).
inline const QString JXTabListViewSelectionDidChangeNotificationName
    = QStringLiteral("JXTabListViewSelectionDidChangeNotification");
inline const QString JXTabListViewOldSelectionKey = QStringLiteral("OldSelection");

// Supplies the tabs of a tab list view by index. Every message is optional; the defaults are the answers of
// a data source that does not have the message.
class JX_EXPORT JXTabListViewDataSource {
public:
    virtual ~JXTabListViewDataSource();
    virtual int numberOfTabsForTabListView(JXTabListView& view);
    // nullopt: no title (drawn empty, not editable).
    virtual std::optional<QString> tabListView_titleOfTabAtIndex(JXTabListView& view, int index);
    virtual void tabListView_setTitle_ofTabAtIndex(JXTabListView& view, const QString& title, int index);
    // nullopt: not answered; an invalid colour: the tab has no colour.
    virtual std::optional<QColor> tabListView_colorOfTabAtIndex(JXTabListView& view, int index);
    // Whether tabListView_setColor_ofTabAtIndex is answered.
    virtual bool tabListViewCanSetColors(JXTabListView& view);
    virtual void tabListView_setColor_ofTabAtIndex(JXTabListView& view, const QColor& color, int index);
    virtual platform::Image tabListView_iconForTabAtIndex(JXTabListView& view, int index);
    virtual QString tabListView_accessibilityDescriptionForTabAtIndex(JXTabListView& view, int index);
    // Writes the tab's own data into a drag; false: nothing of its own.
    virtual bool tabListView_pasteboardWriterForTabAtIndex(JXTabListView& view, int index, QMimeData& data);
    // Whether tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex is answered; without it reordering
    // drags are refused.
    virtual bool tabListViewCanMoveTabs(JXTabListView& view);
    virtual bool tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(
        JXTabListView& view, int index, int proposed, int adjusted);
    // Whether tabListView_validateDrop_onTabAtIndex is answered; without it other drags are refused.
    virtual bool tabListViewValidatesDrops(JXTabListView& view);
    virtual quint64 tabListView_validateDrop_onTabAtIndex(
        JXTabListView& view, const platform::DraggingInfo& info, int index);
    virtual bool tabListView_acceptDrop_onTabAtIndex(
        JXTabListView& view, const platform::DraggingInfo& info, int index);
    virtual void draggingDidLeaveTabListView(JXTabListView& view);
};

// Told of a tab list view's selection and asked about editing, menus and keys. Every message is optional.
class JX_EXPORT JXTabListViewDelegate {
public:
    virtual ~JXTabListViewDelegate();
    // Whether tabListViewSelectionDidChange is answered (the view then observes its notification for it).
    virtual bool observesTabListViewSelection();
    virtual void tabListViewSelectionDidChange(const platform::Notification& notification);
    // nullopt: not answered (editing allowed).
    virtual std::optional<bool> tabListView_shouldEditTabAtIndex(JXTabListView& view, int index);
    // nullopt: not answered; nullptr: no menu.
    virtual std::optional<QMenu*> tabListView_menuForTabAtIndex_menu(JXTabListView& view, int index, QMenu* menu);
    // False: not answered (the key goes its normal way).
    virtual bool tabListViewDidReceiveReturnKeyEvent_modifierFlags(JXTabListView& view, quint64 flags);
    virtual bool tabListViewDidReceiveDeleteKeyEvent_modifierFlags(JXTabListView& view, quint64 flags);
};

// A vertical column of equal-height coloured tabs filled from a data source, at most one of them selected.
// Its geometry counts y upwards from the bottom edge (tab 0 lies at the bottom, the last tab at the top);
// it is mapped to Qt's coordinates only when painting and taking events. Titles are edited in place,
// colours come from the shared colour panel, tabs are reordered by dragging and take other drops that the
// data source accepts. All interaction state belongs to each view. Main thread.
class JX_EXPORT JXTabListView : public QWidget, public platform::Responder {
    Q_OBJECT
public:
    explicit JXTabListView(QWidget* parent = nullptr);
    ~JXTabListView() override;

    static QString privateDragType();
    static double tabColorChipWidth() { return 20.0; }

    JXTabListViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(JXTabListViewDataSource* dataSource);
    JXTabListViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXTabListViewDelegate* delegate);

    double tabHeight() const { return m_tabHeight; }
    void setTabHeight(double height);
    double titleFontSize() const { return m_titleFontSize; }
    void setTitleFontSize(double size);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    bool drawsTabShadows() const { return m_drawsTabShadows; }
    void setDrawsTabShadows(bool draws);
    bool allowsEmptySelection() const { return m_allowsEmptySelection; }
    void setAllowsEmptySelection(bool allows);
    bool allowsDragReordering() const { return m_allowsDragReordering; }
    void setAllowsDragReordering(bool allows);
    QStringList registeredDraggedTypes() const { return m_draggedTypes; }
    void registerForDraggedTypes(const QStringList& types);

    int numberOfTabs() const;
    int selectedTabIndex() const { return m_selectedTabIndex; }
    void setSelectedTabIndex(int index);
    int editedTabIndex() const { return m_editedTabIndex; }
    int mouseOverIndex() const { return m_mouseOverIndex; }
    int rightClickedIndex() const { return m_contextualMenuIndex; }
    QLineEdit* titleEditor() const { return m_titleEditor.data(); }

    void reloadData();
    void tile();
    // In the view's y-up coordinates.
    QRectF frameOfTabAtIndex(int index) const;
    int indexOfTabAtPoint(QPointF point) const;
    QRectF editableTitleRectForTabAtIndex(int index) const;
    QRectF dragBarRect() const { return m_dragBarRect; }
    int dropTargetIndex() const { return m_dropTargetIndex; }
    void scrollTabAtIndexToVisible(int index);
    QScrollArea* enclosingScrollView() const;

    // Qt rectangles and points of the y-up geometry.
    QRectF qtRectFromView(const QRectF& rect) const;
    QPointF viewPointFromQt(QPointF point) const;

    // Drawing.
    void drawTabAtIndex_inRect_isDragImage(QPainter& painter, int index, const QRectF& rect, bool isDragImage);
    QImage dragImageForTabAtIndex(int index);
    // A tab-shaped path (wider at its base, with S-shaped sides) for a rectangle in Qt's coordinates, and when
    // asked its outline open at the base.
    static QPainterPath collectionTabPathForRect_linePath(const QRectF& rect, QPainterPath* linePath);
    QColor accentColor() const;
    bool isDark() const;

    // Editing and colours.
    void editTabTitleAtIndex_select(int index, bool select);
    // Ends a title edit, storing the title.
    void endTitleEditing();
    void showColorChooser();
    void changeColor(const QColor& color);
    bool isColorPanelTarget() const { return bool(m_colorPanelConnection); }

    // Standard commands of the keys.
    void moveUp();
    void moveDown();
    void moveToBeginningOfDocument();
    void moveToEndOfDocument();
    void scrollToBeginningOfDocument();
    void scrollToEndOfDocument();
    void scrollPageUp();
    void scrollPageDown();
    void cancelOperation();

    // Drop handling with the dragging information in y-up view coordinates (the Qt events call these).
    quint64 draggingEntered(const platform::DraggingInfo& info);
    quint64 draggingUpdated(const platform::DraggingInfo& info);
    void draggingExited();
    bool performDragOperation(const platform::DraggingInfo& info);
    // Sets up the state of a drag of the tab as if it had been pressed at the point (y-up).
    void beginDraggingTabForTesting(int index, QPointF point);

    // Accessibility, by element index (tabs 0 ... n - 1, AccessibilityListArea for the list area).
    static constexpr int AccessibilityListArea = std::numeric_limits<int>::max();
    static void installAccessibility();
    QString titleOfAccessibilityElementAtIndex(int index) const;
    QString descriptionOfAccessibilityElementAtIndex(int index) const;
    bool isAccessibilityElementAtIndexFocusable(int index) const { return index != AccessibilityListArea; }
    void focusAccessibilityElementAtIndex(int index);
    QRect screenRectOfAccessibilityElementAtIndex(int index) const;
    const std::vector<unsigned>& accessibilityElementIDs();

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void changeSelectionWithMouseEvent(QPointF viewPoint, int clickCount);
    void updateMouseOverTabAt(QPointF viewPoint);
    void startDrag(QPointF viewPoint);
    bool titleEditorTabCommand(bool backwards);
    void titleEditingDidEnd();
    void clearColorPanelActionAndTarget();
    void contextualMenuDidEndTracking();
    void watchEnclosingScrollView();
    platform::DraggingInfo draggingInfoFor(const QDropEvent& event) const;
    void dropAccessibilityElements();
    void announceAccessibleSelection();

    QRectF m_dragBarRect;
    bool m_drawsTabShadows = false;
    bool m_allowsEmptySelection = false;
    bool m_allowsDragReordering = true;
    double m_tabHeight = 25.0;
    double m_titleFontSize = 12.0;
    QColor m_backgroundColor = QColor::fromRgbF(172 / 255.0, 178 / 255.0, 187 / 255.0);
    JXTabListViewDataSource* m_dataSource = nullptr;
    JXTabListViewDelegate* m_delegate = nullptr;
    quint64 m_delegateObservation = 0;
    int m_selectedTabIndex = 0;
    int m_editedTabIndex = -1;
    int m_mouseOverIndex = -1;
    QPointer<QLineEdit> m_titleEditor;
    QStringList m_draggedTypes;

    // Interaction state of this view.
    int m_contextualMenuIndex = -1;
    int m_mouseDownIndex = -1;
    int m_draggedTabIndex = -1;
    QPointF m_mouseDownPoint;
    int m_dropTargetIndex = -1;
    bool m_isDragReordering = false;
    quint64 m_oldDragOperation = platform::DragOperation::None;
    QRectF m_oldVisibleRect;
    bool m_redisplayAfterDrag = false;
    bool m_endingEdit = false;
    int m_clickCount = 1;

    QPointer<QScrollArea> m_watchedScrollView;
    QPointer<QWidget> m_watchedClipView;
    QMetaObject::Connection m_colorPanelConnection;
    QMetaObject::Connection m_focusConnection;
    std::vector<unsigned> m_accessibilityElementIDs;
};
