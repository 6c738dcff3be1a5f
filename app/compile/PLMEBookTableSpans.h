#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>

// MultiMarkdown tables for the e-books' Markdown library, whose tables know one head row and no spanning
// cells: a cell spanning columns (written with one bar per column it spans, "| Title |||") is followed by empty
// stand-in cells so that every row has the table's columns, the first row becomes the head with a delimiter
// row of as many columns, and the head rows after it become body rows; a table without a head (its delimiter row
// first) gets a head of stand-ins. Once the library has made the HTML, each cell followed by stand-ins takes their
// place with a colspan, as the HTML writer writes it, and a head of stand-ins goes.
namespace PLMEBookTableSpans {

// The lines with each table's rows so laid out; other lines are left as they are.
PLM_EXPORT QStringList withTablesForOneHeadRow(const QStringList& lines);
// The HTML with the stand-in cells folded into colspans and the stand-in heads dropped.
PLM_EXPORT QString withSpansFolded(const QString& html);

} // namespace PLMEBookTableSpans
