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

    // What both fields of a cell do with the editor they are: the nearest table among its ancestors; Return's
    // end of the editing with the focus back to the table; Tab's move to the next editable cell (only the end
    // of the editing without tabbing).
    static platform::ItemTableView* enclosingTableViewOf(const QWidget& editor);
    static void endEditingAndFocusTable(QWidget& editor);
    static void moveEditing(QWidget& editor, bool forwards, bool allowsTabbing);
    // The field's own end of the editing, as Return and Tab end it.
    void endEditingFromKeyboard();

protected:
    // Tab and Back-Tab reach the field before the focus chain takes them.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Ends the editing as the table would, committing the text.
    virtual void endEditing();

private:
    bool m_allowsTabbing = true;
};
