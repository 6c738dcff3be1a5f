#pragma once

#include "app/PlumenerExport.h"

#include "app/compileformateditor/PLMRowDraggingTableWidget.h"
#include <QPointer>
#include <functional>

// A table of the separators pane. The pane shows two of them one above the other; the arrow keys at the edge
// of one move the focus into the other, never into an empty one, and an empty table takes no focus.
class PLM_EXPORT PLMSeparatorsTableView : public PLMRowDraggingTableWidget {
    Q_OBJECT
public:
    explicit PLMSeparatorsTableView(QWidget* parent = nullptr);
    ~PLMSeparatorsTableView() override;

    PLMSeparatorsTableView* tableAbove() const { return m_tableAbove; }
    void setTableAbove(PLMSeparatorsTableView* table) { m_tableAbove = table; }
    PLMSeparatorsTableView* tableBelow() const { return m_tableBelow; }
    void setTableBelow(PLMSeparatorsTableView* table) { m_tableBelow = table; }

    bool acceptsFirstResponder() const { return rowCount() > 0; }
    // Whether the user may leave the table without a selected row.
    bool allowsEmptySelection() const { return m_allowsEmptySelection; }
    void setAllowsEmptySelection(bool allows) { m_allowsEmptySelection = allows; }
    // Selects the one row alone (no row for -1).
    void selectRowAlone(int row);
    int firstSelectedRow() const;
    int lastSelectedRow() const;

    // Sent on the next pass of the event loop after the table took the focus.
    std::function<void(PLMSeparatorsTableView&)> didBecomeFirstResponder;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void moveFocusTo(PLMSeparatorsTableView& table, int row);
    void updateFocusPolicy();

    QPointer<PLMSeparatorsTableView> m_tableAbove;
    QPointer<PLMSeparatorsTableView> m_tableBelow;
    bool m_allowsEmptySelection = true;
};
