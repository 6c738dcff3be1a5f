#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMCompileFormatDataManager;
class QTableWidget;

namespace platform {
class XMLElement;
}

// What the format editor's list panes share: where new rows go, how a new row starts being edited, and the
// format parts they copy and paste as the format file's own XML.
namespace plmformatpanerows {

// The largest clipboard payload or file the panes read (a format part is a few kilobytes).
inline constexpr qint64 MaximumPayloadSize = 1024 * 1024;

// Where rows added or pasted go: after the last selected row, else after the last of the count rows.
PLM_EXPORT int rowAfterSelection(const QTableWidget* table, int rowCount);
// Selects the row, scrolls to it and, while the table is shown, starts editing its cell in the column.
PLM_EXPORT void selectAndEditRow(QTableWidget& table, int row, int column);
// The one record of a format part read back from its XML by the reader; none for anything else.
PLM_EXPORT std::optional<QVariantMap> singleRecordFromPayload(const QByteArray& payload,
    const std::function<QVariantList(PLMCompileFormatDataManager&, const platform::XMLElement&)>& read);

} // namespace plmformatpanerows
