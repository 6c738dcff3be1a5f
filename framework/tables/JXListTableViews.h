#pragma once

#include "framework/tables/JXTableView.h"

// A light grey-blue list whose selected rows are flat bands with a 1-point edge, in stronger colours while
// the list has the focus in the active window. Redrawn when the focus or the active window changes.
class JX_EXPORT JXTemplateListTableView : public JXTableView {
    Q_OBJECT
public:
    explicit JXTemplateListTableView(QWidget* parent = nullptr);
    // Whether the focus is in the list (itself or a cell's editor) and its window is active.
    bool isFocused() const;

protected:
    bool drawsOwnSelectionHighlight() const override { return true; }
    void highlightSelectedRow(QPainter& painter, const QRect& rowRect, int row) override;
    void changeEvent(QEvent* event) override;
};

// A list whose selected rows are filled with a gradient from blue along the top to near white.
class JX_EXPORT PLMListTableView : public JXTableView {
    Q_OBJECT
public:
    using JXTableView::JXTableView;

protected:
    bool drawsOwnSelectionHighlight() const override { return true; }
    void highlightSelectedRow(QPainter& painter, const QRect& rowRect, int row) override;
};
