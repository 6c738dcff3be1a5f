#pragma once

#include "framework/AppKitExport.h"
#include "framework/tables/JXOutliningRowView.h"
#include "framework/tables/JXRoundedSelectionOutlineView.h"

class JXOutliningView;

// What a JXOutliningView tells its delegate beyond the rounded-selection outline's messages.
class JX_EXPORT JXOutliningViewDelegate : public JXRoundedSelectionOutlineViewDelegate {
public:
    // The keyboard focus moved from old to now, one of them inside the outline (its field editor included).
    virtual void outlineView_didChangeFirstResponder_oldFirstResponder(
        JXOutliningView& view, QWidget* now, QWidget* old);
};

// The rounded-selection outline's conversation (keys, menu, preview, disclosure frame, empty message, caret
// at the click, title selected on edit, clicks that end an edit, expanded state) for outlines whose rows
// draw their own selection: each selected row draws it through its row view, the edited row keeps its lines
// but no band, and its field editor stands on the row's background. Without preparation messages; Escape
// edits the first editable column whatever its cell. Main thread only.
class JX_EXPORT JXOutliningView : public JXRoundedSelectionOutlineView {
    Q_OBJECT
public:
    explicit JXOutliningView(QWidget* parent = nullptr);
    ~JXOutliningView() override;

    JXOutliningViewDelegate* delegate() const { return m_outliningDelegate; }
    void setDelegate(JXOutliningViewDelegate* delegate);

    // The row view of a shown row as it draws now.
    JXOutliningRowView rowViewAtRow(int row) const;

    void editColumn_row_withEvent_select(int column, int row, const platform::Event* event, bool select) override;

protected:
    void drawBackgroundInClipRect(QPainter& painter, const QRect& clip) override;
    void highlightSelectionInClipRect(QPainter& painter, const QRect& clip) override;
    void delegateWillDisplayCell(platform::Cell& cell, const platform::TableColumn& column, int row) override;

private:
    JXOutliningViewDelegate* m_outliningDelegate = nullptr;
    QMetaObject::Connection m_focusWatch;
};
