#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/TableView.h"

#include <QPointer>
#include <optional>

class JXTableView;
class QLabel;

// The delegate's messages whose presence changes what the table does: the menu commands, taken for the
// delegate only when it has them, and the context menu.
enum class JXTableViewMessage { Copy, Paste, Delete, ContextMenu };

// What a JXTableView asks its delegate beyond the platform's table delegate. Every message is optional:
// nullopt (or, for the messages named in JXTableViewMessage, implementsTableViewMessage false) means the delegate does
// not have it, which is not the same as answering NO.
class JX_EXPORT JXTableViewDelegate : public platform::TableViewDelegate {
public:
    // Key hooks: true ends the handling, false passes the key to the platform's table.
    virtual std::optional<bool> tableViewDidReceiveReturnKeyEvent_modifierFlags(JXTableView& view, quint64 flags);
    virtual std::optional<bool> tableViewDidReceiveDeleteKeyEvent_modifierFlags(JXTableView& view, quint64 flags);
    virtual std::optional<bool> tableViewDidReceiveSpaceKeyEvent_modifierFlags(JXTableView& view, quint64 flags);
    // Escape: true when the delegate dealt with it.
    virtual std::optional<bool> tableView_handleCancelOperation(JXTableView& view);
    // Escape ends an edit keeping the text (escapeCancelsEditing off): the text about to be kept.
    virtual void tableView_willEndEditingOnEscapeWithNewString(JXTableView& view, const QString& text);
    // The context menu for the rows; nullptr: no menu for this click. Without the message: the platform's menu.
    virtual QMenu* menuForTableView_rowIndexes_event(
        JXTableView& view, const platform::IndexSet& rows, const platform::Event& event);
    // Whether a right click may select the row.
    virtual std::optional<bool> tableView_shouldSelectRow(JXTableView& view, int row);
    // Whether the delegate showed the rows in a preview.
    virtual std::optional<bool> tableView_quickLookForRows(JXTableView& view, const platform::IndexSet& rows);

    virtual bool implementsTableViewMessage(JXTableViewMessage message) const;
    virtual void copySelectionFromTableView(JXTableView& view);
    virtual void acceptPasteInTableView(JXTableView& view);
    virtual void tableViewDidReceiveDeleteMenuAction(JXTableView& view);
    virtual std::optional<bool> tableViewCanCopySelection(JXTableView& view);
    virtual std::optional<bool> tableViewCanAcceptPaste(JXTableView& view);

    // The table's palette changed (light and dark appearance).
    virtual void tableViewDidChangeEffectiveAppearance(JXTableView& view);
};

// The framework's table view: a message while it has no rows, key hooks for its delegate (Return, Delete,
// Space, Tab moving the focus, Escape), a delegate context menu, Copy, Paste and Delete taken on the
// responder chain only when the delegate has them, and transient state flags for observers. Main thread.
class JX_EXPORT JXTableView : public platform::TableView, public platform::Responder {
    Q_OBJECT
public:
    // The grid lines the table draws between rows and columns.
    enum GridStyle : unsigned { GridNone = 0, GridSolidVerticalLine = 1, GridSolidHorizontalLine = 2 };

    explicit JXTableView(QWidget* parent = nullptr);
    ~JXTableView() override;

    JXTableViewDelegate* delegate() const { return m_jxDelegate; }
    void setDelegate(JXTableViewDelegate* delegate);
    // For owners that only have the platform's delegate protocol.
    void setDelegate(platform::TableViewDelegate* delegate);

    // Shown centred while the table has no rows; empty or none shows nothing.
    QString emptyMessage() const { return m_emptyMessage; }
    void setEmptyMessage(const QString& message);
    // The message's label while it is shown, else nullptr.
    const QLabel* emptyMessageLabel() const;

    // What the owner last set; while the empty message shows, the table draws no grid and no stripes.
    unsigned gridStyleMask() const { return m_gridStyleMask; }
    void setGridStyleMask(unsigned mask);
    bool usesAlternatingRowBackgroundColors() const { return m_alternatingRows; }
    void setUsesAlternatingRowBackgroundColors(bool alternating);
    // What the table draws now.
    unsigned effectiveGridStyleMask() const { return m_showsEmptyMessage ? GridNone : m_gridStyleMask; }

    bool selectsRowsForContextualMenu() const { return m_selectsRowsForContextualMenu; }
    void setSelectsRowsForContextualMenu(bool selects) { m_selectsRowsForContextualMenu = selects; }
    bool escapeCancelsEditing() const { return m_escapeCancelsEditing; }
    void setEscapeCancelsEditing(bool cancels) { m_escapeCancelsEditing = cancels; }
    bool allowTabStartsEdit() const { return m_allowTabStartsEdit; }
    void setAllowTabStartsEdit(bool allows) { m_allowTabStartsEdit = allows; }
    bool resendsSelectionDidChangeNotificationOnReceivingFirstResponder() const { return m_resendsSelection; }
    void setResendsSelectionDidChangeNotificationOnReceivingFirstResponder(bool resends)
    {
        m_resendsSelection = resends;
    }

    // The platform's reload with isReloadingData meanwhile; the reload that keeps the selected rows, with
    // isRestoringSelection (and isReloadingData) meanwhile.
    void reloadData();
    void reloadDataPreservingSelection();
    bool isReloadingData() const { return m_reloadingData; }
    bool isRestoringSelection() const { return m_restoringSelection; }
    // The rows being dragged while the drag image is made; empty otherwise.
    platform::IndexSet draggedRows() const { return m_draggedRows; }
    // Whether the current click turned into a drag (cleared when the click ends).
    bool didDragInMouseDown() const { return m_didDragInMouseDown; }
    bool inMouseDownEvent() const { return m_inMouseDownEvent; }

    // Escape as the table takes it (also when a cell is being edited).
    void cancelOperation();
    // Sends the preview message for the clicked rows (Space or a menu command); false when no delegate took it.
    bool quickLookForRowsAt(int clickedRow);
    void copy();
    void paste();
    void deleteSelection();
    // A drop onto row 0 of an empty table is ignored (the old drop target stays).
    void setDropRow(int row, platform::TableViewDropOperation operation);

protected:
    // Subclasses that draw the selection themselves: Qt's highlight is left out, and each selected row's
    // highlight is drawn over the row's background.
    virtual bool drawsOwnSelectionHighlight() const { return false; }
    virtual void highlightSelectedRow(QPainter& painter, const QRect& rowRect, int row);
    bool delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    bool event(QEvent* event) override;
    bool delegateKeyDown(QKeyEvent& event) override;
    QMenu* delegateMenuForRows(const platform::IndexSet& rows, const QPoint& viewportPoint) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void changeEvent(QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void registerCommands();
    void updateEmptyMessage();
    void updateEmptyMessageLabelFrame();
    void postSelectionDidChangeNotificationIfNotDragging();
    platform::IndexSet rowsForClickedRow(int row) const;

    JXTableViewDelegate* m_jxDelegate = nullptr;
    // Whether the last preview command reached a delegate that showed the preview.
    bool m_quickLookShown = false;
    QString m_emptyMessage;
    QLabel* m_emptyMessageLabel = nullptr; // owned by the viewport
    bool m_showsEmptyMessage = false;
    unsigned m_gridStyleMask = GridNone;
    bool m_alternatingRows = false;
    bool m_selectsRowsForContextualMenu = true;
    bool m_escapeCancelsEditing = false;
    bool m_allowTabStartsEdit = false;
    bool m_resendsSelection = true;
    bool m_reloadingData = false;
    bool m_restoringSelection = false;
    platform::IndexSet m_draggedRows;
    bool m_inMouseDownEvent = false;
    bool m_didDragInMouseDown = false;
    bool m_mouseDownIsMakingFirstResponder = false;
    bool m_escapeKeepsEdit = false;
};
