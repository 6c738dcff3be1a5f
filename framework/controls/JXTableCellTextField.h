#pragma once

#include "framework/AppKitExport.h"

#include <QLineEdit>

namespace platform {
class ItemTableView;
}

// The field of a table cell edited in place: Return ends the editing and gives the keyboard focus back to
// the table; Tab and Back-Tab move the editing to the next or previous editable cell, row after row, wrapping
// round the table, selecting the row they move to.
class JX_EXPORT JXTableCellTextField : public QLineEdit {
public:
    explicit JXTableCellTextField(QWidget* parent = nullptr);

    bool allowsTabbing() const { return m_allowsTabbing; }
    void setAllowsTabbing(bool allows) { m_allowsTabbing = allows; }

    // The nearest table among the field's ancestors.
    platform::ItemTableView* enclosingTableView() const;
    // The editable cell after (or before) the given one in the table, wrapping round; nothing when the search
    // comes back to the start, the start is in no row or the table has no cells.
    static std::optional<std::pair<int, int>> nextEditableCell(
        const platform::ItemTableView& table, int column, int row, bool forwards);

protected:
    // Tab and Back-Tab reach the field before the focus chain takes them.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Ends the editing as the table would, committing the text.
    virtual void endEditing();

private:
    void moveEditing(bool forwards);
    void endEditingAndFocusTable();

    bool m_allowsTabbing = true;
};
