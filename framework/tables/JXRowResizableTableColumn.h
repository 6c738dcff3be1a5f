#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/TableColumn.h"

#include <QString>

// The data source of a list whose rows grow with their text: it measures every row again.
class JX_EXPORT JXRowResizingDataSource {
public:
    virtual ~JXRowResizingDataSource();
    virtual void recalculateRowHeights() = 0;
};

// A column whose every width change, by the user or by code, has the list's data source measure its rows
// again (when the data source is a JXRowResizingDataSource).
namespace JXRowResizableTableColumn {

inline const QString columnClassName = QStringLiteral("JXRowResizableTableColumn");

// The column, of this kind.
JX_EXPORT platform::TableColumn make(platform::TableColumn column);
JX_EXPORT bool isRowResizable(const platform::TableColumn& column);
// What a list does after the column's width changed.
JX_EXPORT void columnDidChangeWidth(const platform::TableColumn& column, JXRowResizingDataSource* dataSource);

} // namespace JXRowResizableTableColumn
