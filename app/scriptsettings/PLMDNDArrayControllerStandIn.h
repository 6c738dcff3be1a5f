#pragma once

#include "app/PlumenerExport.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

// Stands in for the framework's drag-reordering array controller until it is built: the rows of a list of
// dictionaries, column 0 showing (and editing) one key, rows reordered by dragging within the table. A drag
// that moved rows reports the old rows and the first row's new position, as the controller's drag-end
// notification does ("OldIndexes", "NewFirstIndex").
class PLM_EXPORT PLMDNDArrayControllerStandIn final : public QAbstractTableModel {
public:
    using DragDidEnd = std::function<void(const QList<int>& oldIndexes, int newFirstIndex)>;

    PLMDNDArrayControllerStandIn(QString titleKey, QString pasteboardType, QObject* parent = nullptr);

    void setContent(const QList<QVariantMap>& rows);
    const QList<QVariantMap>& content() const { return m_rows; }
    QList<QVariantMap>& mutableContent() { return m_rows; }
    void insertObject_atArrangedObjectIndex(const QVariantMap& row, int index);
    void removeObjectAtArrangedObjectIndex(int index);
    // Sets one key of one row (a missing value removes it) and tells the views.
    void setValue_forKey_atIndex(const QVariant& value, const QString& key, int index);
    // The rows changed in place (references fixed up): the views redraw.
    void contentDidChange();
    // Moves one row to its final position, as a drag does.
    bool moveRowTo(int from, int to);
    void setDragDidEnd(DragDidEnd handler) { m_dragDidEnd = std::move(handler); }
    const QString& pasteboardType() const { return m_pasteboardType; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(
        const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override;

private:
    QString m_titleKey;
    QString m_pasteboardType;
    QList<QVariantMap> m_rows;
    DragDidEnd m_dragDidEnd;
};
