#pragma once

#include "framework/AppKitExport.h"
#include "framework/tables/JXTableRowView.h"
#include "framework/tables/JXTableView.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/OutlineView.h"
#include "platform/appkit/Responder.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class JXOutlineView;

// Posted after the outline view's background colour is set (object: the view), also for the same colour.
inline const QString JXOutlineViewDidUpdateBackgroundColorNotification
    = QStringLiteral("JXOutlineViewDidUpdateBackgroundColorNotification");

// What a JXOutlineView asks its delegate beyond the platform's outline delegate. Each key message answers
// whether the delegate takes that key; a key it takes never reaches the platform's view.
class JX_EXPORT JXOutlineViewDelegate : public platform::OutlineViewDelegate {
public:
    // The context menu for the rows (the clicked row, or the selection holding it); nullptr: none.
    virtual QMenu* menuForOutlineView_rowIndexes_event(
        JXOutlineView& view, const platform::IndexSet& rows, const platform::Event& event);
    virtual bool outlineViewDidReceiveDeleteKeyEvent_modifierFlags(JXOutlineView& view, quint64 modifierFlags);
    virtual bool outlineViewDidReceiveReturnKeyEvent_modifierFlags(JXOutlineView& view, quint64 modifierFlags);
    virtual bool outlineViewDidReceiveSpaceKeyEvent_modifierFlags(JXOutlineView& view, quint64 modifierFlags);
    // F2, the desktop's rename key, without modifiers.
    virtual bool outlineViewDidReceiveRenameKeyEvent(JXOutlineView& view);
    // Whether the delegate showed the rows in a preview; nullopt when it does not handle previews.
    virtual std::optional<bool> outlineView_quickLookForRows(JXOutlineView& view, const platform::IndexSet& rows);
    // The row view of a row's item (nullptr: the standard row). The view keeps it while the row is shown.
    virtual std::shared_ptr<JXTableRowView> outlineView_rowViewForItem(
        JXOutlineView& view, const platform::OutlineItem& item);
    // A row view was made for the row.
    virtual void outlineView_didAddRowView_forRow(JXOutlineView& view, JXTableRowView& rowView, int row);

    // Copy and Paste (of JXTableViewMessage) are taken on the responder chain only when this answers true.
    virtual bool implementsOutlineViewMessage(JXTableViewMessage message) const;
    virtual void copySelectionFromOutlineView(JXOutlineView& view);
    virtual void acceptPasteInOutlineView(JXOutlineView& view);
    virtual std::optional<bool> outlineViewCanCopySelection(JXOutlineView& view);
    virtual std::optional<bool> outlineViewCanAcceptPaste(JXOutlineView& view);
};

// The framework's outline view: key, menu and preview hooks for its delegate, row views drawn under each
// row, the expanded state saved and restored as the data source's persistent objects, the background colour
// with its notification, and collapsing what a drag expanded; Tab moves the focus, Escape keeps an edit's
// text or starts editing the selected row, Copy and Paste go to the delegate that has them. Main thread only.
class JX_EXPORT JXOutlineView : public platform::OutlineView, public platform::Responder {
    Q_OBJECT
public:
    explicit JXOutlineView(QWidget* parent = nullptr);
    ~JXOutlineView() override;

    JXOutlineViewDelegate* delegate() const { return m_jxDelegate; }
    void setDelegate(JXOutlineViewDelegate* delegate);

    // A right click on an unselected row selects it alone first (the default).
    bool selectsRowsForContextualMenu() const { return m_selectsRowsForContextualMenu; }
    void setSelectsRowsForContextualMenu(bool selects) { m_selectsRowsForContextualMenu = selects; }
    // Items that hovering during a drag expanded collapse again after the drag.
    bool shouldCollapseAutoExpandedItems() const { return m_shouldCollapseAutoExpandedItems; }
    void setShouldCollapseAutoExpandedItems(bool collapse) { m_shouldCollapseAutoExpandedItems = collapse; }
    // Whether the last mouse-down in the view turned into a drag (cleared by the next mouse-down).
    bool didDragInMouseDown() const { return m_didDragInMouseDown; }
    bool isInMouseDownEvent() const { return m_inMouseDownEvent; }
    // The rows being dragged while the drag starts; empty otherwise.
    platform::IndexSet draggedRows() const { return m_draggedRows; }
    // Tab edits the selected row instead of moving the focus on.
    bool allowTabStartsEdit() const { return m_allowTabStartsEdit; }
    void setAllowTabStartsEdit(bool allows) { m_allowTabStartsEdit = allows; }
    // Whether Escape in the in-place editor keeps the typed text (the default) or puts back what the cell had
    // (the binder's titles).
    bool escapeKeepsEditedText() const { return m_escapeKeepsEditedText; }
    void setEscapeKeepsEditedText(bool keeps) { m_escapeKeepsEditedText = keeps; }
    // A click on the only selected row that gives the view the focus announces the selection again (only in
    // a view with a double-click action).
    bool resendsSelectionDidChangeNotificationOnReceivingFirstResponder() const { return m_resendsSelection; }
    void setResendsSelectionDidChangeNotificationOnReceivingFirstResponder(bool resends)
    {
        m_resendsSelection = resends;
    }
    // Whether the window says it is a slide-in panel (its "isSlideInPanel" property); false when it cannot say.
    static bool isInSlideInPanel(const QWidget* window);

    // Escape as the view takes it (also while an item is being edited).
    virtual void cancelOperation();
    void copy();
    void paste();

    QColor backgroundColor() const;
    virtual void setBackgroundColor(const QColor& color);

    // The full reload, with isReloadingData meanwhile; the reload that keeps the selected items, with
    // isRestoringSelection meanwhile. Both forget the row views.
    void reloadData();
    void reloadDataPreservingSelection();
    bool isReloadingData() const { return m_reloadingData; }
    bool isRestoringSelection() const { return m_restoringSelection; }

    // The persistent objects of the expanded items, row by row from the top (parents before their expanded
    // descendants; items inside collapsed parents are not rows and not listed).
    QStringList expandedState() const;
    // Collapses everything, then expands, in order, the items of the objects that have a row by then; keeps
    // the outline column's width. False without a data source.
    bool restoreExpandedStateWithArray(const QStringList& state);
    bool isRestoringExpandedState() const
    {
        return m_restoringExpandedState || platform::OutlineView::isRestoringExpandedState();
    }

    // The row view of a shown row, made through the delegate when asked to and none exists; nullptr when
    // the row is not shown or the delegate gives none.
    JXTableRowView* rowViewAtRow(int row, bool makeIfNecessary);
    // A drop goes onto the row's item and the row has a row view (which fills the row under its cells).
    bool rowIsDropTargetWithRowView(int row) const;
    // Every row view that exists, with its row (rows no longer shown are skipped).
    void enumerateAvailableRowViews(const std::function<void(JXTableRowView&, int row)>& block);
    // Hands the view's background colour to every row view it holds.
    void updateTableRowViewsWithBackgroundColor();
    // Asks for every shown cell again (redraws the rows).
    void reloadAllShownCells();

protected:
    bool delegateKeyDown(QKeyEvent& event) override;
    QMenu* delegateMenuForRows(const platform::IndexSet& rows, const QPoint& viewportPoint) override;
    bool delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected) override;
    // A drop onto an item whose row has a row view fills the row under its cells instead of framing it.
    void drawDropIndicator(QPainter& painter, const DropIndicator& indicator) override;
    // A row view that asks for it keeps the editor of a title in its row on the row's background colour.
    void delegateWillBeginEditing(QLineEdit& field, const platform::TableColumn& column, int row) override;
    // The editor of an image-and-text cell's title lies over the title, after the indentation and the icon.
    std::optional<QRect> delegateEditorFrameForCell(
        const platform::TableColumn& column, int row, const QRect& cellRect) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void expandRowDuringDrag(int row) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    quint64 validateDropAt(const platform::DraggingInfo& info) override;
    void dropEvent(QDropEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void tableColumnDidChangeWidth(int column) override;

private:
    void registerCommands();
    void forgetRowViews();
    void keepEditorOnRowBackground(QLineEdit& field);
    void collapseAutoExpandedItems();

    JXOutlineViewDelegate* m_jxDelegate = nullptr;
    bool m_selectsRowsForContextualMenu = true;
    bool m_shouldCollapseAutoExpandedItems = false;
    bool m_didDragInMouseDown = false;
    bool m_inMouseDownEvent = false;
    bool m_allowTabStartsEdit = false;
    bool m_escapeKeepsEditedText = true;
    bool m_resendsSelection = true;
    platform::IndexSet m_draggedRows;
    QPointer<QLineEdit> m_editorOnRowBackground;
    bool m_reloadingData = false;
    bool m_restoringSelection = false;
    bool m_restoringExpandedState = false;
    QColor m_backgroundColor;
    // Row views by item; the items are kept alive with them so an address is never reused meanwhile.
    QHash<const void*, std::pair<platform::OutlineItem, std::shared_ptr<JXTableRowView>>> m_rowViews;
    QList<platform::OutlineItem> m_autoExpandedItems;
};
