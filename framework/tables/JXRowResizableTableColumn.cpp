/*
 * Marks a column by writing a fixed name into its columnClass; a later width change compares that
 * name and, given a data source, has it measure the rows again.
 */
#include "JXRowResizableTableColumn.h"

JXRowResizingDataSource::~JXRowResizingDataSource() = default;

namespace JXRowResizableTableColumn {

platform::TableColumn make(platform::TableColumn column)
{
    column.columnClass = columnClassName;
    return column;
}

bool isRowResizable(const platform::TableColumn& column)
{
    return column.columnClass == columnClassName;
}

void columnDidChangeWidth(const platform::TableColumn& column, JXRowResizingDataSource* dataSource)
{
    if (dataSource && isRowResizable(column))
        dataSource->recalculateRowHeights();
}

} // namespace JXRowResizableTableColumn
