#pragma once

#include "framework/AppKitExport.h"

#include <QPlainTextEdit>

namespace platform {
class ItemTableView;
}

// The field of a wrapping (multi-line) table cell edited in place. Return, Tab and Back-Tab act as in a
// single-line cell field; the text wraps at the cell's width, and while the user types or moves the insertion
// point the table scrolls so that the insertion point stays visible (the field itself never scrolls: its row
// is as tall as its text).
class JX_EXPORT JXWrappingTableCellTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit JXWrappingTableCellTextField(QWidget* parent = nullptr);

    bool allowsTabbing() const { return m_allowsTabbing; }
    void setAllowsTabbing(bool allows) { m_allowsTabbing = allows; }

    platform::ItemTableView* enclosingTableView() const;
    // Scrolls the enclosing table so that the rectangle of the selection's insertion point is in view.
    void scrollSelectionToVisibleInTableView();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_allowsTabbing = true;
};
