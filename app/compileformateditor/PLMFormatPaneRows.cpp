/*
 * Gives table panes the row for new entries, starts the editing of a row and reads a single record
 * back from XML bytes.
 */
#include "app/compileformateditor/PLMFormatPaneRows.h"

#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QItemSelectionModel>
#include <QTableWidget>
#include <algorithm>

namespace plmformatpanerows {

int rowAfterSelection(const QTableWidget* table, int rowCount)
{
    // Only rows selected in all columns count, and the lowest one on screen wins: with rows 1 and
    // 4 selected the result is 5, with none selected and a rowCount of 6 it is 6.
    int selected = -1;
    if (table && table->selectionModel()) {
        for (const QModelIndex& index : table->selectionModel()->selectedRows())
            selected = std::max(selected, index.row());
    }
    return selected >= 0 ? selected + 1 : rowCount;
}

void selectAndEditRow(QTableWidget& table, int row, int column)
{
    table.selectRow(row);
    table.scrollToItem(table.item(row, column));
    table.setCurrentCell(row, column);
    if (table.isVisible())
        table.editItem(table.item(row, column));
}

std::optional<QVariantMap> singleRecordFromPayload(const QByteArray& payload,
    const std::function<QVariantList(PLMCompileFormatDataManager&, const platform::XMLElement&)>& read)
{
    // The size is tested before parsing, so an oversized payload costs no XML work.
    if (payload.isEmpty() || payload.size() > MaximumPayloadSize)
        return std::nullopt;
    const platform::XMLDocument document = platform::XMLDocument::fromData(payload);
    if (document.isNull() || document.rootElement().isNull())
        return std::nullopt;
    PLMCompileFormatDataManager reader;
    const QVariantList records = read(reader, document.rootElement());
    // Several records are refused as a whole instead of taking the first.
    if (records.size() != 1 || records.first().typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return records.first().toMap();
}

} // namespace plmformatpanerows
