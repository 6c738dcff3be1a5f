#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <memory>

namespace platform {

class Cell;

// A column of a table or outline view, found by its identifier.
struct PLM_PLATFORM_EXPORT TableColumn {
    QString identifier;
    QString title;
    double width = 100;
    double minWidth = 10;
    double maxWidth = 100000;
    // Whether its cells may be edited in place (the delegate may still refuse one).
    bool editable = false;
    bool hidden = false;
    // A cell-based column: the cell draws every row's cell and edits it with the view's field editor.
    std::shared_ptr<Cell> dataCell;
    // The kind of column as an interface definition names it; views give columns of a kind their behaviour.
    QString columnClass;
    // Its cells are check boxes whose value is a boolean: assistive software reads each as a check box named by
    // the column's title, checked or not (the delegate draws it).
    bool checkBoxes = false;

    // A column with the identifier and title, of the width, whose cells are edited in place when editable.
    static TableColumn make(QString identifier, QString title, double width = 100, bool editable = false)
    {
        TableColumn column;
        column.identifier = std::move(identifier);
        column.title = std::move(title);
        column.width = width;
        column.editable = editable;
        return column;
    }
};

} // namespace platform
