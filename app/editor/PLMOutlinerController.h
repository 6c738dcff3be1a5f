#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/outline/PLMOutlinerView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class PLMEditorSubviewOwner;
class PLMProjectPort;
class PLMBinderController;
class QLabel;
class JXPopUpButtonCell;
class JXProgressBarCell;
class QStyledItemDelegate;

// An editor pane's outliner: the pane's items as rows of an outline with a column for each kind of metadata.
// It is the outline view's data source and delegate and the sort delegate of the items it shows; every edit
// goes through the project document's undoable setters, and the project's notifications refresh it.
// Modes: 0 the children of one item, 1 several groups as top-level rows, 2 any items as a flat list.
class PLM_EXPORT PLMOutlinerController : public PLMGroupViewController,
                                         public PLMOutlinerViewDelegate,
                                         public platform::OutlineViewDataSource,
                                         public PLMBinderDocumentSortDelegate {
public:
    // The view goes into the place (filling it); the pane owns the controller.
    PLMOutlinerController(PLMEditorSubviewOwner& pane, QWidget* place);
    ~PLMOutlinerController() override;

    PLMOutlinerView& outlinerView() const { return *m_view; }
    PLMProjectPort* mainDocument() const;

    // --- What the pane shows ---------------------------------------------------------------------------------
    QWidget* view() const override;
    unsigned mode() const override { return m_mode; }
    void setContents(const PLMBinderDocumentList& items, unsigned mode) override;
    PLMBinderDocumentList contents() const override;
    PLMBinderDocumentList allItems() const override { return allDisclosableItems(); }
    PLMBinderDocumentList allDisclosableItems() const;
    void clearOutliner();
    qsizetype numberOfRows() const override;
    PLMBinderDocumentPointer itemAtRow(qsizetype row) const override;
    bool isRowCollapsed(qsizetype row) const override;
    void expandRow(qsizetype row) override;
    QList<qsizetype> selectedRows() const override;
    void selectRows(const QList<qsizetype>& rows) override;
    void scrollRowToVisible(qsizetype row) override;
    bool isRestoringSelection() const override;
    QStringList expandedState() const override;
    void restoreExpandedStateWithArray(const QStringList& identifiers) override;
    bool isRestoringExpandedState() const override;
    void expandAll() override;
    void collapseAll() override;
    void collapseToCurrentLevel() override;
    void startEditingRow(qsizetype row, bool select) override;
    void setContextMenu(QMenu* menu) override;
    QMenu* contextMenu() const override { return m_contextMenu; }
    QPointF contextualMenuPosition() const override { return m_menuPosition; }
    QRectF visibleRect() const override;
    QString itemCountText() const;
    void updateItemCount();

    // --- Columns ---------------------------------------------------------------------------------------------
    double columnWidth(const QString& identifier) const override;
    void setColumnWidth(const QString& identifier, double width) override;
    void addColumn(const QString& identifier) override;
    void removeColumn(const QString& identifier) override;
    void setColumnOrder(const QStringList& identifiers) override;
    void columnsDidChange(bool includingKeywordsColumn) override;
    QString outlineColumnIdentifier() const override;
    void scrollColumnToVisible(const QString& identifier) override;
    // The column that carries the indentation and the disclosure triangles.
    QString columnForIndentsAndDisclosureTriangles() const;
    bool isShowingPaddingColumn() const;
    void updatePaddingColumnWidthIfNecessary();
    void reduceSingleCenteredColumnWidthIfNecessary();
    QString headerTitleForColumn(const QString& identifier) const;

    // --- Values and editing ------------------------------------------------------------------------------------
    QVariant objectValueForColumn(const QString& identifier, const PLMBinderDocumentPointer& item);
    void setObjectValueForColumn(
        const QVariant& value, const QString& identifier, const PLMBinderDocumentPointer& item);
    // The title, a divider line break and the synopsis as one text; the edited form has neither numbers
    // nor placeholders.
    platform::AttributedString attributedTitleAndSynopsisForBinderDocument_isEdited(
        const PLMBinderDocumentPointer& item, bool edited);
    static QString titleFromAttributedTitleAndSynopsis(const platform::AttributedString& text);
    static QString synopsisFromAttributedTitleAndSynopsis(const platform::AttributedString& text);
    // "2.3" inside the draft, the row position in a flat list.
    QString hierarchicalStringForBinderDocument(const PLMBinderDocumentPointer& item) const;

    // Columns whose value is chosen from a list, edited with a pop-up list.
    bool isChoiceColumn(const QString& identifier) const;
    QStringList choicesForColumn(const QString& identifier) const;
    // Stores the choice (or opens the project settings on the list for "Edit..."); false for another column.
    bool setChoice(const QString& choice, const QString& identifier, const PLMBinderDocumentPointer& item);
    QWidget* makeChoiceEditor(QWidget* parent, int column, int row);
    // The cell that draws the column's rows: the progress bar cell for "progress" and "totalProgress", the
    // pop-up button cell for "label", "status", "targetCountType" and the custom list columns; none for others.
    QStyledItemDelegate* cellForColumn(const QString& identifier) const;
    // The progress bar cell set up for the item's row of the column ("progress" or "totalProgress"): its value
    // and its allowance, overflow and minimum; false when the item has no target there.
    // A press on the pop-up of a label, status or target type cell opens its list at once.
    bool popUpCellPressed(const QPoint& viewportPoint);
    bool prepareProgressBarCell(
        JXProgressBarCell& cell, const QString& identifier, const PLMBinderDocumentPointer& item);

    // --- Sorting ---------------------------------------------------------------------------------------------
    QString sortedColumnIdentifier() const override { return m_isSorted ? m_sortKey : QString(); }
    void setSortedColumnIdentifier(const QString& identifier) override;
    bool isOutlinerSorted() const { return m_isSorted; }
    bool sortDescending() const { return m_sortDescending; }
    // A header click: ascending, descending, binder order.
    void outlineViewDidClickTableColumn(const QString& identifier);
    void removeOutlinerSort();
    PLMBinderDocumentList arrayOfBinderDocuments_sortedByKey(
        const PLMBinderDocumentList& items, const QString& key) const;
    void resortArraysContainingBinderDocuments(const PLMBinderDocumentList& items);
    void resortAll();
    bool shouldHandleSortKey_forBinderDocument(const QString& sortKey, const PLMBinderDocument& item) override;
    std::optional<PLMBinderDocumentList> sortedChildrenOfBinderDocument_byKey(
        const PLMBinderDocument& item, const QString& sortKey) override;

    // --- Export ----------------------------------------------------------------------------------------------
    // The rows (every descendant, whatever is expanded) as delimited text: a header line, then a line per row.
    QString contentWithCellsSeparatedByString(const QString& separator, bool allColumns) const override;
    // The rows the export writes, and the cell of one column for one of them.
    PLMBinderDocumentList exportedRows() const;
    QStringList exportedColumns(bool allColumns) const;
    QString exportedCell(const QString& identifier, const PLMBinderDocumentPointer& item, const QString& separator,
        bool allColumns) const;

    // --- Drops -----------------------------------------------------------------------------------------------
    // Whether a drop onto the item (index -1) or between its children may go there; target is where it goes.
    bool canAcceptDropOnBinderDocument_atIndex_updatedDropTarget(
        const PLMBinderDocumentPointer& item, int index, bool optionHeld, PLMBinderDocumentPointer* target) const;
    // Keywords dropped on a row: the selected rows when it is one of them, else the row; one undo step.
    bool addKeywordIDs_toDropTarget(const QList<qint64>& keywordIDs, const PLMBinderDocumentPointer& item);

    // --- Display options and row heights -----------------------------------------------------------------------
    PLMOutlinerDisplayOptions displayOptions() const override { return m_options; }
    void setDisplayOptions(const PLMOutlinerDisplayOptions& options) override;
    void updateOutlinerFonts();
    void updateOutlinerGridLines();
    // The row's text is white in light and black in dark when its background would hide the usual colour.
    bool shouldUseInvertedTextColorForBinderDocument(const PLMBinderDocumentPointer& item) const;
    // Draws the item's label colour as a disc at the left of the cell; answers where the cell's content starts.
    int drawLabelColourDisc(QPainter& painter, const QRect& cell, const PLMBinderDocumentPointer& item);
    void updateRowSpacing();
    void setRowSpacing(double spacing);
    double standardRowHeight() const { return m_standardRowHeight; }
    double titleNoSynopsisRowHeight() const { return m_titleNoSynopsisRowHeight; }
    double titleOnlyRowHeight() const { return m_titleOnlyRowHeight; }
    QStringList identifiersForColumnsThatAllowRowResizing() const override;
    bool columnWithIdentifierAllowsRowResizing(const QString& identifier) const;
    bool hasVisibleColumnsThatAllowRowResizing() const;
    double heightOfRowByItem(const PLMBinderDocumentPointer& item);
    void recalculateRowHeights() override;
    // Live growth: the edited text changed.
    void outlineViewEditedTextDidChange(PLMOutlinerView& view) override;
    bool titlesOnly() const override { return m_options.titlesOnly; }

    // --- The view's data source and delegate -------------------------------------------------------------------
    int numberOfChildrenOfItem(platform::OutlineView& view, const platform::OutlineItem& item) override;
    platform::OutlineItem child(platform::OutlineView& view, int index, const platform::OutlineItem& item) override;
    bool isItemExpandable(platform::OutlineView& view, const platform::OutlineItem& item) override;
    QVariant objectValue(
        platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item) override;
    void setObjectValue(platform::OutlineView& view, const QVariant& value, const platform::TableColumn* column,
        const platform::OutlineItem& item) override;
    QString persistentObjectForItem(platform::OutlineView& view, const platform::OutlineItem& item) override;
    platform::OutlineItem itemForPersistentObject(platform::OutlineView& view, const QString& identifier) override;
    bool writeItems(platform::OutlineView& view, const QList<platform::OutlineItem>& items, QMimeData& data) override;
    quint64 validateDrop(platform::OutlineView& view, const platform::DraggingInfo& info,
        const platform::OutlineItem& proposedItem, int proposedChildIndex) override;
    bool acceptDrop(platform::OutlineView& view, const platform::DraggingInfo& info, const platform::OutlineItem& item,
        int childIndex) override;

    std::optional<double> heightOfRowByItem(platform::OutlineView& view, const platform::OutlineItem& item) override;
    void willDisplayCell(platform::OutlineView& view, platform::Cell& cell, const platform::TableColumn* column,
        const platform::OutlineItem& item) override;
    // The progress columns draw with the progress bar cell, the label, status and target type columns with the
    // pop-up button cell; the label's pop-up has the label's colour beside it.
    bool drawCell(platform::OutlineView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, const platform::OutlineItem& item) override;
    bool shouldEditTableColumn(
        platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item) override;
    void selectionDidChange(platform::OutlineView& view) override;
    void itemDidExpand(platform::OutlineView& view, const platform::OutlineItem& item) override;
    void itemDidCollapse(platform::OutlineView& view, const platform::OutlineItem& item) override;
    void draggingSessionEnded(platform::OutlineView& view, quint64 operation) override;
    QMenu* menuForOutlineView_rowIndexes_event(
        JXOutlineView& view, const platform::IndexSet& rows, const platform::Event& event) override;
    bool outlineViewDidReceiveDeleteKeyEvent_modifierFlags(JXOutlineView& view, quint64 modifierFlags) override;
    bool outlineViewDidReceiveReturnKeyEvent_modifierFlags(JXOutlineView& view, quint64 modifierFlags) override;
    bool outlineViewDidReceiveSpaceKeyEvent_modifierFlags(JXOutlineView& view, quint64 modifierFlags) override;
    bool outlineViewDidReceiveRenameKeyEvent(JXOutlineView& view) override;
    std::optional<bool> outlineView_quickLookForRows(JXOutlineView& view, const platform::IndexSet& rows) override;
    std::optional<QString> emptyMessageForOutlineView(JXRoundedSelectionOutlineView& view) override;
    std::optional<QColor> outlineView_colorForRowByItem(
        JXRoundedSelectionOutlineView& view, const platform::OutlineItem& item) override;
    std::optional<double> outlineView_iconOffsetForTableColumn_row(
        JXRoundedSelectionOutlineView& view, const platform::TableColumn& column, int row) override;
    void outlineView_isPreparingToEditColumn_row(JXRoundedSelectionOutlineView& view, int column, int row) override;
    void outlineViewDidFinishPreparationForEditing(JXRoundedSelectionOutlineView& view) override;
    std::optional<bool> outlineView_shouldInsertCursorOnDoubleClickInColumn(
        JXRoundedSelectionOutlineView& view, int column) override;
    std::optional<bool> outlineView_shouldUseCustomUndoStackForColumn(PLMOutlinerView& view, int column) override;
    std::optional<bool> outlineViewShouldClearUndoStack(PLMOutlinerView& view) override;
    std::optional<QFont> outlineView_titleFontForItem(
        PLMOutlinerView& view, const platform::OutlineItem& item) override;

    // The synopsis refresh waits this long after the last change made elsewhere; tests run the clock.
    static constexpr int synopsisRefreshDelayMilliseconds = 200;
    using DelayedCall = std::function<void(int milliseconds, std::function<void()> work)>;
    void setDelayedCallForTesting(DelayedCall call) { m_delayedCall = std::move(call); }
    int reloadCountForTesting() const { return m_reloadCount; }

private:
    PLMBinderController* binderController() const;
    static PLMBinderDocumentPointer itemOf(const platform::OutlineItem& item);
    PLMBinderDocumentList childrenOf(const PLMBinderDocumentPointer& item) const;
    PLMBinderDocumentPointer paneItem() const;
    bool paneShowsOneItem() const;
    bool paneShowsCollection() const;
    bool isGroup(const PLMBinderDocument& item) const;
    void reload();
    // A reload after the rows only changed places (a sort): the rows keep their measured heights, which
    // depend on an item's texts, level and the column widths, not on where it is shown.
    void reloadReordered();
    void rebuildColumns();
    platform::TableColumn makeColumn(const QString& identifier) const;
    QVariantMap customFieldInfo(const QString& identifier) const;
    bool isCustomColumn(const QString& identifier) const;
    QVariant sortValue(const QString& key, const PLMBinderDocument& item) const;
    void rebuildSortedContents();
    void updateSortIndicator();
    void observeProject();
    void observePreferences();
    void projectItemsDidChange(const platform::Notification& notification);
    void contentsDidChange(const platform::Notification& notification);
    void scheduleSynopsisRefresh();
    void resetLiveResizing();
    QFont titleFontForItem(const PLMBinderDocument& item) const;
    double measuredHeight(const PLMBinderDocumentPointer& item, bool live);

    PLMEditorSubviewOwner& m_pane;
    QPointer<PLMOutlinerView> m_view;
    QPointer<QMenu> m_contextMenu;
    QPointF m_menuPosition;
    // Mode 0 reads the shown item's own children each time: insertions show at the next reload.
    PLMBinderDocumentPointer m_parent;
    PLMBinderDocumentList m_contents;
    unsigned m_mode = 0;
    PLMOutlinerDisplayOptions m_options;
    bool m_isSorted = false;
    bool m_sortDescending = false;
    QString m_sortKey;
    PLMBinderDocumentList m_sortedContents;
    QHash<QString, double> m_rowHeights;
    bool m_isRecalculatingHeights = false;
    bool m_isMeasuring = false;
    bool m_synopsisChangeInstigatedBySelf = false;
    int m_rowResizingDuringEdit = -1;
    int m_columnResizingDuringEdit = -1;
    QVariant m_editedText;
    double m_rowEditorHeight = 0;
    int m_titleRowInPreparationForEditing = -1;
    PLMBinderDocumentPointer m_liveResizedItem;
    // Made when a column first asks for them.
    mutable std::shared_ptr<JXProgressBarCell> m_progressBarCell;
    mutable std::shared_ptr<JXPopUpButtonCell> m_popUpButtonCell;
    QFont m_titleFont;
    QFont m_defaultFont;
    QFont m_synopsisFont;
    QColor m_synopsisColor;
    bool m_emboldenFolderTitles = true;
    bool m_emboldenContainerTitles = false;
    bool m_removeBoldFromTitlesWithNoSynopsis = true;
    double m_standardRowHeight = 16;
    double m_titleNoSynopsisRowHeight = 16;
    double m_titleOnlyRowHeight = 16;
    double m_fixedRowHeight = 0;
    QHash<QString, double> m_pendingWidths;
    std::vector<platform::ObserverToken> m_observers;
    std::vector<QMetaObject::Connection> m_connections;
    QMetaObject::Connection m_menuConnection;
    DelayedCall m_delayedCall;
    quint64 m_synopsisRefreshGeneration = 0;
    int m_reloadCount = 0;
    QByteArray m_timeZone;
    bool m_rebuildingColumns = false;
};
