#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <functional>

// A table whose rows the user reorders by dragging them: the dragged rows' numbers travel under the table's
// own drag type, and a drop on this same table hands them to the row mover with the row they go before
// (a drop on a row's upper half goes above it, on its lower half below it). Drags from elsewhere, other tables
// and other programs included, are refused. Without a mover, rows do not drag.
class PLM_EXPORT PLMRowDraggingTableWidget : public QTableWidget {
    Q_OBJECT
public:
    using RowMover = std::function<void(const QList<int>& rows, int beforeRow)>;

    explicit PLMRowDraggingTableWidget(QWidget* parent = nullptr);
    ~PLMRowDraggingTableWidget() override;

    QString internalDragType() const { return m_dragType; }
    void setRowDragging(const QString& internalDragType, RowMover mover);

    // The payload of a drag of these rows, and the rows a payload carries.
    static QByteArray rowsPayload(const QList<int>& rows);
    static QList<int> rowsFromPayload(const QByteArray& payload);
    // The data a drag of these rows carries (what the view puts on the drag when the user starts one).
    QMimeData* mimeDataForRows(QList<int> rows) const;
    // Where a drop at the point of the viewport puts the rows: before this row (rowCount() for the end).
    int dropRowAt(const QPoint& viewportPoint) const;
    // The end of a drag: the data dropped at the point of the viewport, from the source the drag names
    // (nullptr when unknown). Answers whether the rows were taken (moved); a drop's handling calls it.
    bool acceptRowDrop(const QMimeData* data, const QObject* source, const QPoint& viewportPoint);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptsDrag(const QMimeData* data, const QObject* source) const;

    QString m_dragType;
    RowMover m_mover;
    // The data of this table's own drag under way: a drop must bring it back.
    mutable QPointer<QMimeData> m_dragData;
};
