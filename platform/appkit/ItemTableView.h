#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/CommandId.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/TableColumn.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Range.h"
#include "platform/text/TextMovement.h"

#include <QHash>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QTreeView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QMenu;
class QMimeData;
class QStyleOptionViewItem;
class QTimer;

namespace platform {

class Cell;
class TextView;
class UndoManager;
class ItemTableFieldEditorDelegate;

// What the table and outline views share: columns found by identifier, rows counted top to bottom over
// what is shown (-1 is no row), row heights with intercell spacing, selection by rows with a notification
// after each change, view-based cells, in-place editing and drag and drop with the platform's drop proposals.
// Both are QTreeViews (a table is a tree without children), so that they share one item view and one look.
//
// Subclasses map rows to their model's indexes and forward the questions below to their delegate and data
// source protocols.
class PLM_PLATFORM_EXPORT ItemTableView : public QTreeView {
    Q_OBJECT
public:
    explicit ItemTableView(QWidget* parent = nullptr);
    ~ItemTableView() override;

    // --- Columns -----------------------------------------------------------------------------------------

    void addTableColumn(const TableColumn& column);
    void removeTableColumn(const QString& identifier);
    const std::vector<TableColumn>& tableColumns() const { return m_columns; }
    // -1 when there is none.
    int columnWithIdentifier(const QString& identifier) const;
    const TableColumn* tableColumnWithIdentifier(const QString& identifier) const;
    const TableColumn* tableColumnAt(int column) const;
    void setColumnWidth(const QString& identifier, double width);
    void setColumnHiddenByIdentifier(const QString& identifier, bool hidden);
    // Gives the last visible column the width left over.
    void sizeLastColumnToFit();

    // --- Rows --------------------------------------------------------------------------------------------

    int numberOfRows() const;
    // What a screen reader reads for a cell of this value: its plain text (a title with its synopsis too).
    static QString accessibleTextOfValue(const QVariant& value);
    // -1 outside the rows.
    int rowAtPoint(const QPoint& viewportPoint) const;
    QRect rectOfRow(int row) const;
    void scrollRowToVisible(int row);
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    QSizeF intercellSpacing() const { return m_intercellSpacing; }
    void setIntercellSpacing(QSizeF spacing);
    // Rows of one height (the default, and faster) or each row's own height from the delegate.
    void setUsesVariableRowHeights(bool variable);
    // Height of one row, from the delegate when it answers, else rowHeight, plus the vertical spacing.
    int heightOfRow(int row) const;

    // --- Selection ---------------------------------------------------------------------------------------

    // Read once per validation pass (ValidationPass) while neither the selection nor the rows change.
    IndexSet selectedRowIndexes() const;
    // Changes with every change of the selection, of the rows or of which rows are shown (expanding,
    // collapsing): what was read from the selected rows still holds while it stays the same.
    quint64 selectionStamp() const { return m_selectionStamp; }
    void selectRowIndexes(const IndexSet& rows, bool extendSelection = false);
    // Runs a change with selection notifications held back: neither the delegate nor observers hear of it.
    void withoutSelectionNotifications(const std::function<void()>& change);
    void deselectAll();
    // The row selected last, or -1.
    int selectedRow() const { return m_lastSelectedRow; }
    bool isRowSelected(int row) const;
    bool allowsMultipleSelection() const;
    void setAllowsMultipleSelection(bool allows);
    bool allowsEmptySelection() const { return m_allowsEmptySelection; }
    void setAllowsEmptySelection(bool allows) { m_allowsEmptySelection = allows; }

    // --- Cells -------------------------------------------------------------------------------------------

    // A cell view kept by the view for the identifier, made by the factory the first time. The view draws
    // it into each cell the delegate returns it for, after the delegate has set it up for that cell.
    QWidget* makeViewWithIdentifier(
        const QString& identifier, const std::function<std::unique_ptr<QWidget>()>& factory);
    // Starts editing the cell in place.
    void editColumn(int column, int row);
    bool isEditing() const;
    // The cell being edited (or the current one), -1 when there is none.
    int editedColumn() const;
    int editedRow() const;
    // Whether the cell may be edited in place (its model says so).
    bool isCellEditable(int column, int row) const;
    // Ends the in-place editing the editor does: its text goes to the cell when committing.
    void endEditing(QWidget* editor, bool commit);
    // The editor of in-place editing: the maker's widget, else a plain line edit. Its user property carries
    // the value. An editor with the property "handlesEditingKeys" set takes Tab, Back-Tab, Return and Enter
    // itself (and ends the editing with endEditing).
    using EditorMaker = std::function<QWidget*(QWidget* parent, int column, int row)>;
    void setEditorMaker(EditorMaker maker) { m_editorMaker = std::move(maker); }
    // What a double click on a row does (the row is -1 outside the rows).
    void setDoubleAction(std::function<void(int row)> action) { m_doubleAction = std::move(action); }
    bool hasDoubleAction() const { return bool(m_doubleAction); }
    int clickedRow() const { return m_clickedRow; }

    // --- Cell-based columns ------------------------------------------------------------------------------

    // A column with a data cell draws its cells with it and edits them with the view's field editor, which
    // the cell places on its frame. The cell is prepared for each row before it draws or edits.
    Cell* dataCellForColumn(int column) const;
    Cell* preparedCellAtColumn_row(int column, int row);
    // The cell's rectangle in the viewport (without the outline column's indentation); null outside.
    QRect frameOfCellAtColumn_row(int column, int row) const;
    // Starts an in-place edit of a cell-based cell with the field editor: the event that started it (may be
    // null), and whether its whole text is selected (else the caret goes to its end). Other cells start
    // the platform's line edit.
    virtual void editColumn_row_withEvent_select(int column, int row, const Event* event, bool select);
    // The one text view this view edits cells with, made on first use when asked to.
    TextView* fieldEditor(bool createIfNeeded);
    using FieldEditorMaker = std::function<TextView*(QWidget* parent)>;
    void setFieldEditorMaker(FieldEditorMaker maker) { m_fieldEditorMaker = std::move(maker); }
    bool isEditingWithFieldEditor() const { return m_fieldEditing.column >= 0; }
    // Ends the field editor's edit as the movement says (committing the text).
    void endFieldEditing(int movement);
    // The input event being handled: the key in the field editor, the click that ends an edit; else the
    // application's.
    Event currentEvent() const;

    // --- Drag and drop -----------------------------------------------------------------------------------

    // Operations offered to drops in other programs and in this one.
    void setDraggingSourceOperationMask(quint64 mask, bool local);
    quint64 draggingSourceOperationMask(bool local) const { return local ? m_localMask : m_foreignMask; }
    // True while a drag hovers over the view with a drop it accepts.
    bool hasDropTarget() const { return m_dropValid; }

    // The drag information for a Qt drag event over the viewport.
    DraggingInfo draggingInfoFor(const QDropEvent& event) const;

protected:
    // --- For subclasses ----------------------------------------------------------------------------------

    virtual QModelIndex indexForRow(int row) const = 0;
    virtual int rowForIndex(const QModelIndex& index) const = 0;
    virtual int rowCountShown() const = 0;
    // The delegate's row height for the row, if it gives one.
    virtual std::optional<double> delegateHeightOfRow(int row) const;
    // The delegate's cell view for the cell, set up for it; nullptr draws the plain text cell.
    virtual QWidget* delegateViewForCell(const TableColumn& column, int row);
    // Where the in-place editor of a view-based cell goes (none: over the cell's text as the style places it).
    virtual std::optional<QRect> delegateEditorFrameForCell(const TableColumn& column, int row, const QRect& cellRect);
    // The delegate's own drawing of a cell; false to draw it otherwise.
    virtual bool delegateDrawCell(
        QPainter& painter, const QStyleOptionViewItem& option, const TableColumn& column, int row);
    // The delegate's drawing of a row's background before its cells; false draws the standard one.
    virtual bool delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected);
    virtual IndexSet delegateSelectionIndexesForProposedSelection(const IndexSet& proposed);
    virtual void delegateSelectionDidChange();
    virtual QString selectionDidChangeNotificationName() const = 0;
    virtual QMenu* delegateMenuForRows(const IndexSet& rows, const QPoint& viewportPoint);
    // Key presses the delegate takes first; true when it handled the key.
    virtual bool delegateKeyDown(QKeyEvent& event);
    // The cell's text field was made and is about to take the focus for editing.
    virtual void delegateWillBeginEditing(QLineEdit& field, const TableColumn& column, int row);
    virtual bool delegateShouldEndEditing(const QString& text, const TableColumn& column, int row);
    virtual void delegateDidEndEditing(const TableColumn& column, int row);

public:
    // A maker of the whole drag data for the rows (a subclass of QMimeData, e.g. one that provides a type
    // only when asked); the view owns what it answers. Null, or a maker answering null, leaves the drag to
    // writeRowsToData.
    using DragDataMaker = std::function<QMimeData*(const IndexSet& rows)>;
    void setDragDataMaker(DragDataMaker maker) { m_dragDataMaker = std::move(maker); }
    // A maker of the drag's picture for the rows, given the press that started the drag (viewport
    // coordinates); it sets the hot spot, the point of the picture under the mouse. A null picture, or no
    // maker, leaves the picture of the first dragged row.
    using DragPixmapMaker = std::function<QPixmap(const IndexSet& rows, QPoint pressPoint, QPoint* hotSpot)>;
    void setDragPixmapMaker(DragPixmapMaker maker) { m_dragPixmapMaker = std::move(maker); }
    // The picture a drag of the rows pressed at the point shows, and its hot spot.
    QPixmap dragPixmapForRows(const IndexSet& rows, QPoint pressPoint, QPoint* hotSpot) const;
    // Where the last press in the viewport was.
    QPoint lastPressPoint() const { return m_pressPoint; }

protected:
    // Drags: the data for the rows (false: no drag), and the end of a drag this view started.
    virtual bool writeRowsToData(const IndexSet& rows, QMimeData& data);
    virtual void draggingSessionEnded(quint64 operation);
    // Drops: validation of the proposal for the pointer (the subclass proposes and asks its data source,
    // which may retarget) and acceptance of the validated target.
    virtual quint64 validateDropAt(const DraggingInfo& info) = 0;
    virtual bool acceptValidatedDrop(const DraggingInfo& info) = 0;
    virtual void clearDropTarget() = 0;
    // Where the drop indicator goes: a row rectangle to frame, or a line.
    struct DropIndicator {
        QRect frame;
        QLine line;
    };
    virtual DropIndicator dropIndicator() const = 0;
    // Draws the indicator over the rows (a rounded frame or a line with a dot in the highlight colour).
    virtual void drawDropIndicator(QPainter& painter, const DropIndicator& indicator);
    // The hovered row that a held drag would expand, and expanding it.
    virtual bool rowExpandsDuringDrag(int row) const;
    virtual void expandRowDuringDrag(int row);

    // The columns were changed; the model must tell the view.
    virtual void columnsChanged() = 0;
    // The object a row shows, and its row again: an edit whose rows were reloaded meanwhile still reaches its
    // object. Tables have none.
    virtual std::shared_ptr<void> objectOfRow(int row) const;
    virtual int rowOfObject(const std::shared_ptr<void>& object) const;

    // --- Cell-based columns and the field editor -----------------------------------------------------------

    // The delegate's last word on a cell about to be drawn or edited.
    virtual void delegateWillDisplayCell(Cell& cell, const TableColumn& column, int row);
    // The end of an edit with the field editor: commits the text (unless the delegate refuses it), hides the
    // editor, gives the view the focus, tells the delegate, then goes on as the movement says: Return edits
    // the same column in the next row, Tab the next editable cell, Backtab the previous one.
    virtual void textDidEndEditing(int movement);
    // The field editor's delegate messages while it edits a cell. A command answered true is done; the
    // defaults end the edit on Return (Shift-Return, Enter), Tab and Backtab.
    virtual std::optional<bool> fieldEditorDoCommand(TextView& editor, const CommandId& command);
    virtual std::optional<bool> fieldEditorShouldChangeText(
        TextView& editor, const QList<Range>& ranges, const std::optional<QStringList>& replacements);
    virtual void fieldEditorTextDidChange(TextView& editor);
    virtual void fieldEditorDidChangeSelection(TextView& editor);
    virtual UndoManager* fieldEditorUndoManager(TextView& editor);
    // Escape in the field editor: ends the edit (keeping the text) and gives the view the focus.
    virtual void fieldEditorCancelOperation();
    // A column's width changed, by the user or by code.
    virtual void tableColumnDidChangeWidth(int column);
    bool viewportEvent(QEvent* event) override;
    using QTreeView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // --- QTreeView ---------------------------------------------------------------------------------------

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // After the model reset or changed its rows: keep the selection state in step without telling anyone.
    void selectionSettledSilently();
    void connectSelectionModel();
    // The rows shown changed (expanded, collapsed, reloaded) without the model saying so.
    void shownRowsChanged() { ++m_selectionStamp; }

    std::vector<TableColumn> m_columns;

private:
    friend class ItemTableCellDelegate;
    friend class ItemTableFieldEditorDelegate;
    struct FieldEditing {
        int column = -1;
        int row = -1;
        QPersistentModelIndex index;
        std::shared_ptr<void> object;
        bool richText = false;
        bool ending = false;
        // The focus left for a click: the edit ends when the click arrives (or on the next pass).
        bool endsOnClick = false;
    };
    int nextEditableCell(int column, int row, bool forward, int* targetRow) const;
    void selectionModelChanged(bool userProposal);
    quint64 handleDragOver(QDropEvent* event);
    void finishDrag();

    double m_rowHeight = 17;
    QSizeF m_intercellSpacing {3, 2};
    bool m_allowsEmptySelection = true;
    int m_lastSelectedRow = -1;
    IndexSet m_notifiedSelection;
    quint64 m_selectionStamp = 0;
    struct PassSelection {
        quint64 pass = 0;
        quint64 stamp = 0;
        IndexSet rows;
    };
    mutable PassSelection m_passSelection;
    int m_silence = 0;
    bool m_filteringSelection = false;
    int m_clickedRow = -1;
    std::function<void(int)> m_doubleAction;
    QHash<QString, QWidget*> m_cellViews;
    quint64 m_localMask = DragOperation::Every;
    quint64 m_foreignMask = DragOperation::Copy;
    DragDataMaker m_dragDataMaker;
    DragPixmapMaker m_dragPixmapMaker;
    QPoint m_pressPoint;
    EditorMaker m_editorMaker;
    bool m_dropValid = false;
    int m_hoverRow = -1;
    QTimer* m_autoExpandTimer = nullptr;
    FieldEditorMaker m_fieldEditorMaker;
    QPointer<TextView> m_fieldEditor;
    std::unique_ptr<ItemTableFieldEditorDelegate> m_fieldEditorDelegate;
    FieldEditing m_fieldEditing;
    Event m_currentEvent;
    quint64 m_selectedClickGeneration = 0;
};

} // namespace platform
