#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/ItemTableView.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class TableView;
class TableViewModel;

// Where a table drop goes, with the platform's values: onto a row, or above it (between rows).
enum class TableViewDropOperation { On = 0, Above = 1 };

inline const QString TableViewSelectionDidChangeNotification
    = QStringLiteral("NSTableViewSelectionDidChangeNotification");

class PLM_PLATFORM_EXPORT TableViewDataSource {
public:
    virtual ~TableViewDataSource();
    virtual int numberOfRows(TableView& view);
    virtual QVariant objectValue(TableView& view, const TableColumn* column, int row);
    virtual void setObjectValue(TableView& view, const QVariant& value, const TableColumn* column, int row);
    virtual bool writeRows(TableView& view, const IndexSet& rows, QMimeData& data);
    // The operation a drop at the proposal would do (None: refused); the data source may retarget it with
    // TableView::setDropRow (row -1 with On: the whole table).
    virtual quint64 validateDrop(TableView& view, const DraggingInfo& info, int row, TableViewDropOperation operation);
    virtual bool acceptDrop(TableView& view, const DraggingInfo& info, int row, TableViewDropOperation operation);
};

class PLM_PLATFORM_EXPORT TableViewDelegate {
public:
    virtual ~TableViewDelegate();
    virtual QWidget* viewForTableColumn(TableView& view, const TableColumn* column, int row);
    virtual bool drawCell(
        TableView& view, QPainter& painter, const QStyleOptionViewItem& option, const TableColumn* column, int row);
    virtual bool drawRowBackground(TableView& view, QPainter& painter, const QRect& rect, int row, bool selected);
    virtual std::optional<double> heightOfRow(TableView& view, int row);
    virtual std::optional<QString> toolTipForCell(TableView& view, const TableColumn* column, int row);
    virtual bool shouldEditTableColumn(TableView& view, const TableColumn* column, int row);
    virtual bool textShouldEndEditing(TableView& view, const QString& text, const TableColumn* column, int row);
    virtual void textDidEndEditing(TableView& view, const TableColumn* column, int row);
    virtual IndexSet selectionIndexesForProposedSelection(TableView& view, const IndexSet& proposed);
    virtual void selectionDidChange(TableView& view);
    virtual void draggingSessionEnded(TableView& view, quint64 operation);
    virtual bool keyDown(TableView& view, const Event& event);
    virtual QMenu* menuForRows(TableView& view, const IndexSet& rows);
};

// A table view: rows from the data source, cells as the outline view's. Reloading keeps the selected rows
// that still exist without telling anyone. Selection changes post TableViewSelectionDidChangeNotification.
class PLM_PLATFORM_EXPORT TableView : public ItemTableView {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    TableViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
    TableViewModel& tableModel() const { return *m_model; }

    void reloadData();
    // Asks again for the values of these cells (all columns when columns is empty).
    void reloadDataForRowIndexes(const IndexSet& rows, const IndexSet& columns = {});
    // One row comes, goes or moves: change edits the data source's rows and runs while the table announces
    // the edit, so that no one sees the rows changed before they are told. The selection moves with its rows
    // (a removed row leaves it), without telling anyone. A moved row ends at the new index.
    void insertRowAtIndex(int row, const std::function<void()>& change);
    void removeRowAtIndex(int row, const std::function<void()>& change);
    void moveRowAtIndex_toIndex(int oldIndex, int newIndex, const std::function<void()>& change);

    // The platform's proposal for a drop at the point: above a row near its top or bottom edge (the next row for
    // the bottom), onto it in the middle, above the end below the rows.
    struct DropTarget {
        int row = 0;
        TableViewDropOperation operation = TableViewDropOperation::Above;
        bool operator==(const DropTarget&) const = default;
    };
    DropTarget proposedDropTargetAt(const QPointF& location) const;
    void setDropRow(int row, TableViewDropOperation operation);
    DropTarget dropTarget() const { return m_dropTarget; }

protected:
    QModelIndex indexForRow(int row) const override;
    int rowForIndex(const QModelIndex& index) const override;
    int rowCountShown() const override;
    std::optional<double> delegateHeightOfRow(int row) const override;
    QWidget* delegateViewForCell(const TableColumn& column, int row) override;
    bool delegateDrawCell(
        QPainter& painter, const QStyleOptionViewItem& option, const TableColumn& column, int row) override;
    bool delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected) override;
    IndexSet delegateSelectionIndexesForProposedSelection(const IndexSet& proposed) override;
    void delegateSelectionDidChange() override;
    QString selectionDidChangeNotificationName() const override { return TableViewSelectionDidChangeNotification; }
    QMenu* delegateMenuForRows(const IndexSet& rows, const QPoint& viewportPoint) override;
    bool delegateKeyDown(QKeyEvent& event) override;
    bool delegateShouldEndEditing(const QString& text, const TableColumn& column, int row) override;
    void delegateDidEndEditing(const TableColumn& column, int row) override;
    bool writeRowsToData(const IndexSet& rows, QMimeData& data) override;
    void draggingSessionEnded(quint64 operation) override;
    quint64 validateDropAt(const DraggingInfo& info) override;
    bool acceptValidatedDrop(const DraggingInfo& info) override;
    void clearDropTarget() override;
    DropIndicator dropIndicator() const override;
    void columnsChanged() override;

private:
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    std::unique_ptr<TableViewModel> m_model;
    DropTarget m_dropTarget;
};

// The model under a table view: the data source's rows, counted again on reload.
class PLM_PLATFORM_EXPORT TableViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableViewModel(TableView& view);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void reloadAll();
    void reloadCells(int row, int firstColumn, int lastColumn);
    // One row added at, taken from or moved between the indexes, the data source changing in change; false
    // (nothing done) out of range.
    bool insertRowAt(int row, const std::function<void()>& change);
    bool removeRowAt(int row, const std::function<void()>& change);
    bool moveRow(int from, int to, const std::function<void()>& change);

private:
    TableView& m_view;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace platform
