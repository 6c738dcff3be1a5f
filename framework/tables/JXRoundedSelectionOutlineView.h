#pragma once

#include "framework/AppKitExport.h"
#include "framework/tables/JXOutlineView.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

class JXRoundedSelectionOutlineView;

// What a JXRoundedSelectionOutlineView asks its delegate beyond the framework outline's messages. Every
// message is optional: std::nullopt is "not answered", and the view then does what it does without one.
class JX_EXPORT JXRoundedSelectionOutlineViewDelegate : public JXOutlineViewDelegate {
public:
    // Only while the view uses custom row colours: the row's fill (an invalid colour: none, the background).
    virtual std::optional<QColor> outlineView_colorForRowByItem(
        JXRoundedSelectionOutlineView& view, const platform::OutlineItem& item);
    // The width of an icon drawn before the text of the column's cells: the edited cell's frame starts
    // that far to the right.
    virtual std::optional<double> outlineView_iconOffsetForTableColumn_row(
        JXRoundedSelectionOutlineView& view, const platform::TableColumn& column, int row);
    // Before and after the view prepares an in-place edit (the owner may reload and measure rows here).
    virtual void outlineView_isPreparingToEditColumn_row(JXRoundedSelectionOutlineView& view, int column, int row);
    virtual void outlineViewDidFinishPreparationForEditing(JXRoundedSelectionOutlineView& view);
    // Whether an edit started by a click puts the caret where the user clicked.
    virtual std::optional<bool> outlineView_shouldInsertCursorOnDoubleClickInColumn(
        JXRoundedSelectionOutlineView& view, int column);
    // Added to the click's height inside the editor when placing the caret.
    virtual std::optional<double> outlineView_heightOffsetForEditingColumn_row(
        JXRoundedSelectionOutlineView& view, int column, int row);
    // Replaces the frame of a row's disclosure triangle.
    virtual std::optional<QRect> outlineView_outlineCellFrame_atRow(
        JXRoundedSelectionOutlineView& view, const QRect& proposedFrame, int row);
    // Shown centred while the outline has no rows; empty: none.
    virtual std::optional<QString> emptyMessageForOutlineView(JXRoundedSelectionOutlineView& view);
};

// An outline of cell-based columns that draws its own selection: a flat band per selected row with a
// one-point line at the top and bottom of each run of selected rows, a rounded frame round the cell being
// edited, rows coloured by the delegate, stripes of its own on backgrounds other than the standard one, and
// a centred message while it has no rows. It starts in-place edits with the caret where the user clicked or
// with the title part of a combined text selected, and keeps a click that ended an edit from acting on a
// row that moved away under the pointer. Main thread only.
class JX_EXPORT JXRoundedSelectionOutlineView : public JXOutlineView {
    Q_OBJECT
public:
    // Grid styles (the platform's bits).
    enum GridStyle : unsigned {
        GridNone = 0,
        GridSolidVerticalLine = 1,
        GridSolidHorizontalLine = 2,
        GridDashedHorizontalLine = 8
    };

    explicit JXRoundedSelectionOutlineView(QWidget* parent = nullptr);
    ~JXRoundedSelectionOutlineView() override;

    JXRoundedSelectionOutlineViewDelegate* delegate() const { return m_roundedDelegate; }
    void setDelegate(JXRoundedSelectionOutlineViewDelegate* delegate);

    bool usesAlternatingRowColors() const { return m_usesAlternatingRowColors; }
    void setUsesAlternatingRowColors(bool uses);
    // Rows take their fill from the delegate.
    bool usesCustomRowColors() const { return m_usesCustomRowColors; }
    void setUsesCustomRowColors(bool uses);
    void setBackgroundColor(const QColor& color) override;
    // No colour set, white, or the palette's own base.
    bool hasStandardBackground() const;
    // Whether the platform's stripes are drawn: a standard background, alternating rows, no custom colours.
    bool drawsPlatformAlternatingRows() const;

    unsigned gridStyleMask() const { return m_gridStyleMask; }
    void setGridStyleMask(unsigned mask);
    QColor gridColor() const;
    void setGridColor(const QColor& color);

    // Row heights change when an edit starts or ends: a click that ends an edit is kept in check.
    bool rowHeightsChangeOnEditing() const { return m_rowHeightsChangeOnEditing; }
    void setRowHeightsChangeOnEditing(bool changes) { m_rowHeightsChangeOnEditing = changes; }
    // The attribute that ends the title part of an edited text: an edit that starts with everything selected
    // selects the title only.
    QString titleDelimiterAttribute() const { return m_titleDelimiterAttribute; }
    void setTitleDelimiterAttribute(const QString& name) { m_titleDelimiterAttribute = name; }
    int rowIndexClickedToEndEditing() const { return m_rowIndexClickedToEndEditing; }
    bool ignoreNextDoubleClick() const { return m_ignoreNextDoubleClick; }
    // Forgets the click that ended an edit (3 seconds after it, or at once).
    void clearClickedRowOnEndEditing();

    // The fill of a focused selection for the appearance.
    QColor highlightColorForDarkMode(bool dark) const;
    bool isDarkAppearance() const;
    // The view or its field editor has the keyboard focus in the active window.
    bool isFocused() const;
    QColor dropHighlightBackgroundColor() const;
    // The frame of the row's disclosure triangle (the delegate's, when it gives one).
    QRect frameOfOutlineCellAtRow(int row) const;

    void editColumn_row_withEvent_select(int column, int row, const platform::Event* event, bool select) override;
    // Escape: ends an edit; else edits the selected row's first editable text column, beeping without a row.
    void cancelOperation() override;
    // The preview of the rows at the point (viewport coordinates; the selection without one), which the
    // delegate shows; Space and the Quick Look command send it.
    bool quickLookAt(const QPoint* viewportPoint);

protected:
    // Drawing, in viewport coordinates.
    virtual void drawBackgroundInClipRect(QPainter& painter, const QRect& clip);
    virtual void drawGridInClipRect(QPainter& painter, const QRect& clip);
    virtual void highlightSelectionInClipRect(QPainter& painter, const QRect& clip);
    virtual void drawEmptyMessageInClipRect(QPainter& painter, const QRect& clip);
    QColor baseColorOfRow(int row, bool dark);
    // The stripe colour on a non-standard background.
    QColor stripeColor() const;

    void textDidEndEditing(int movement) override;
    void fieldEditorCancelOperation() override;
    // Whether edits are announced to the delegate before and after they are prepared, and whether Escape
    // starts an edit only in a text cell (else in any editable column).
    bool m_sendsEditPreparationMessages = true;
    bool m_escapeEditsOnlyTextCells = true;
    void delegateWillDisplayCell(platform::Cell& cell, const platform::TableColumn& column, int row) override;
    bool delegateKeyDown(QKeyEvent& event) override;
    void drawDropIndicator(QPainter& painter, const DropIndicator& indicator) override;

    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A click that ends an edit, or the second click of a double click there: true when it is swallowed.
    bool swallowsClick(QMouseEvent* event, bool secondClick);
    void drawEditedCellFrame(QPainter& painter, const QColor& lineColor, bool dark);
    void announceSelectionAfterFocusClick(QMouseEvent* event);

    JXRoundedSelectionOutlineViewDelegate* m_roundedDelegate = nullptr;
    // Whether the last preview command reached a delegate that showed the preview.
    bool m_quickLookShown = false;
    bool m_usesAlternatingRowColors = false;
    bool m_usesCustomRowColors = false;
    QColor m_explicitBackgroundColor;
    unsigned m_gridStyleMask = GridNone;
    QColor m_gridColor;
    bool m_rowHeightsChangeOnEditing = true;
    QString m_titleDelimiterAttribute;
    int m_rowIndexClickedToEndEditing = -1;
    bool m_ignoreNextDoubleClick = false;
    bool m_focusGainedByClick = false;
    QMetaObject::Connection m_focusWatch;
};
