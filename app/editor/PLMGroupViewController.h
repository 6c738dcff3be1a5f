#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QHash>
#include <QList>
#include <QMenu>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <algorithm>

// The display options of an outliner.
struct PLMOutlinerDisplayOptions {
    bool titlesOnly = false;
    bool hidesIcons = false;
    bool showsNumbers = false;
    bool showsKeywordsAsColorChips = true;
    bool usesFixedHeightRows = false;
};

// Posted by a corkboard or outliner view when its selection changes (object: the view).
inline const QString PLMGroupViewSelectionDidChangeNotification
    = QStringLiteral("PLMGroupViewSelectionDidChangeNotification");

// The corkboard or the outliner of an editor pane, as the pane asks it: what it shows, in which mode, its
// rows (the index cards of a corkboard, the visible rows of an outline) and its selection. The pane hands it
// the items to show; the view posts PLMGroupViewSelectionDidChangeNotification when its selection changes.
class PLM_EXPORT PLMGroupViewController {
public:
    virtual ~PLMGroupViewController();
    // The layout settings a window layout keeps of a corkboard (none for a view without them), and putting
    // them back.
    virtual QVariantMap corkboardSettings() const { return {}; }
    virtual void loadCorkboardSettings(const QVariantMap& settings) { Q_UNUSED(settings); }
    // Zoom of the cards or rows; a view without zoom answers no and does nothing.
    virtual bool canZoomIn() const { return false; }
    virtual bool canZoomOut() const { return false; }
    virtual void zoomIn() { }
    virtual void zoomOut() { }

    // The view that takes the focus and posts the selection changes.
    virtual QWidget* view() const = 0;
    // 0 the children of one group, 1 several groups, 2 an arbitrary set of items.
    virtual unsigned mode() const = 0;
    // What the pane shows here: the items of the cards or top-level rows, and the mode.
    virtual void setContents(const PLMBinderDocumentList& items, unsigned mode) = 0;
    virtual PLMBinderDocumentList contents() const = 0;
    // Every card of a corkboard; every item an outline can disclose (by default its rows).
    virtual PLMBinderDocumentList allItems() const;

    virtual qsizetype numberOfRows() const = 0;
    virtual PLMBinderDocumentPointer itemAtRow(qsizetype row) const = 0;
    // A collapsed row whose children an expansion would show (never on a corkboard).
    virtual bool isRowCollapsed(qsizetype row) const;
    // Expands the row without expanding its children.
    virtual void expandRow(qsizetype row);
    virtual QList<qsizetype> selectedRows() const = 0;
    // Selects exactly these rows (posting the selection change when it changes).
    virtual void selectRows(const QList<qsizetype>& rows) = 0;
    virtual void scrollRowToVisible(qsizetype row);
    // While the view puts back a saved selection; its changes then concern nobody.
    virtual bool isRestoringSelection() const;
    // The UUIDs of an outline's expanded rows, and expanding those rows again (nothing on a corkboard).
    virtual QStringList expandedState() const { return {}; }
    virtual void restoreExpandedStateWithArray(const QStringList& identifiers) { Q_UNUSED(identifiers); }
    virtual bool isRestoringExpandedState() const { return false; }

    // An outliner's columns (nothing on a corkboard): every column it knows and those shown, in display
    // order; their widths; showing, hiding and ordering them; and the update after columns changed (the
    // outline column, the title's alignment, the padding and keywords columns, row heights, header titles).
    virtual QStringList allColumnIdentifiers() const { return m_allColumns; }
    virtual QStringList visibleColumnIdentifiers() const { return m_visibleColumns; }
    virtual double columnWidth(const QString& identifier) const { return m_columnWidths.value(identifier, 100); }
    virtual void setColumnWidth(const QString& identifier, double width) { m_columnWidths.insert(identifier, width); }
    virtual void addColumn(const QString& identifier);
    virtual void removeColumn(const QString& identifier) { m_visibleColumns.removeAll(identifier); }
    // The named columns in that order, the others after them.
    virtual void setColumnOrder(const QStringList& identifiers);
    virtual void columnsDidChange(bool includingKeywordsColumn) { Q_UNUSED(includingKeywordsColumn); }
    // The column that carries the disclosure triangles (the first shown one unless set).
    virtual QString outlineColumnIdentifier() const
    {
        return m_visibleColumns.contains(m_outlineColumn) ? m_outlineColumn : m_visibleColumns.value(0);
    }
    virtual void setOutlineColumnIdentifier(const QString& identifier) { m_outlineColumn = identifier; }
    virtual void scrollColumnToVisible(const QString& identifier) { Q_UNUSED(identifier); }
    // The column the rows are sorted by; empty for binder order.
    virtual QString sortedColumnIdentifier() const { return m_sortedColumn; }
    virtual void setSortedColumnIdentifier(const QString& identifier) { m_sortedColumn = identifier; }
    bool isSorted() const { return !sortedColumnIdentifier().isEmpty(); }
    void removeSort() { setSortedColumnIdentifier(QString()); }
    // The rows as separated values (the shown columns, or all).
    virtual QString contentWithCellsSeparatedByString(const QString& separator, bool allColumns) const;
    virtual PLMOutlinerDisplayOptions displayOptions() const { return m_displayOptions; }
    virtual void setDisplayOptions(const PLMOutlinerDisplayOptions& options) { m_displayOptions = options; }
    // What the columns' owner knows (the outline view's own columns come with it).
    void setAllColumnIdentifiers(const QStringList& identifiers) { m_allColumns = identifiers; }
    void setVisibleColumnIdentifiers(const QStringList& identifiers) { m_visibleColumns = identifiers; }

    PLMBinderDocumentList selectedItems() const;
    // The row of the item (its card index on a corkboard); -1 when not shown.
    qsizetype rowForItem(const PLMBinderDocumentPointer& item) const;

    // Title editing: the outline row's title, or the card's (with its title selected when asked).
    virtual void startEditingRow(qsizetype row, bool select)
    {
        Q_UNUSED(row);
        Q_UNUSED(select);
    }
    // Expanding and collapsing an outline (nothing on a corkboard).
    virtual void expandAll() { }
    virtual void collapseAll() { }
    virtual void collapseToCurrentLevel() { }

    // A corkboard's geometry and arrangement (the defaults answer for a grid of no size).
    // 0 grid, 1 freeform, 2 label threads.
    virtual unsigned arrangement() const { return m_arrangement; }
    virtual void setArrangement(unsigned arrangement) { m_arrangement = arrangement; }
    // Label threads in columns rather than rows; several groups as 0 one grid, 1 rows, 2 columns.
    virtual bool threadedViewUsesColumns() const { return m_threadsUseColumns; }
    virtual void setThreadedViewUsesColumns(bool columns) { m_threadsUseColumns = columns; }
    virtual unsigned multipleSectionsMode() const { return m_sectionsMode; }
    virtual void setMultipleSectionsMode(unsigned mode) { m_sectionsMode = mode; }
    // Cards across the corkboard (-1 as many as fit) and how many keyword colours a card shows.
    virtual qint64 indexCardsAcross() const { return m_cardsAcross; }
    virtual void setIndexCardsAcross(qint64 across) { m_cardsAcross = across; }
    virtual qint64 numberOfIndexCardKeywordColors() const { return m_keywordColors; }
    virtual void setNumberOfIndexCardKeywordColors(qint64 count) { m_keywordColors = count; }
    // The card indexes sorted by the cards' freeform positions in the order of the code (0 top, left to
    // right; 1 top, right to left; 2 left, top to bottom; 3 left, bottom to top; 4 bottom, left to right;
    // 5 bottom, right to left; 6 right, top to bottom; 7 right, bottom to top). By default: card order.
    virtual QList<qsizetype> cardIndexesSortedInCoordinateOrder(int code) const;
    bool isFreeform() const { return arrangement() == 1; }
    // The visible part of the view, in its coordinates.
    virtual QRectF visibleRect() const { return {}; }
    virtual double fixedSizeCardWidth() const { return 0; }
    virtual bool cardsUseRightToLeftDirection() const { return false; }
    // The cards in one row of the grid (at least 1).
    virtual qsizetype cardsAcross() const { return std::max<qint64>(1, indexCardsAcross()); }
    // Where the view's context menu was last opened.
    virtual QPointF contextualMenuPosition() const { return {}; }
    // The menu the view opens on a right click (owned by the pane).
    virtual void setContextMenu(QMenu* menu) { Q_UNUSED(menu); }
    virtual QMenu* contextMenu() const { return nullptr; }
    // The label thread under the point; -1 when none.
    virtual qsizetype threadAtPoint(QPointF point) const
    {
        Q_UNUSED(point);
        return -1;
    }
    // The card index a new card clicked at the point takes on its thread; -1 for none.
    virtual qsizetype indexForNewCardOnThreadForClickAtPoint(QPointF point) const
    {
        Q_UNUSED(point);
        return -1;
    }
    // With several groups as sections: the section the context menu was opened in, and the section of a card
    // index with the card index of that section's first card.
    virtual qsizetype indexOfSectionForContextualMenu() const { return -1; }
    virtual qsizetype sectionIndexForCardIndex_cardOffset(qsizetype cardIndex, qsizetype* cardOffset) const
    {
        Q_UNUSED(cardIndex);
        if (cardOffset)
            *cardOffset = 0;
        return -1;
    }

private:
    QStringList m_allColumns;
    QStringList m_visibleColumns;
    QHash<QString, double> m_columnWidths;
    QString m_outlineColumn;
    QString m_sortedColumn;
    PLMOutlinerDisplayOptions m_displayOptions;
    unsigned m_arrangement = 0;
    qint64 m_cardsAcross = -1;
    qint64 m_keywordColors = 3;
    bool m_threadsUseColumns = false;
    unsigned m_sectionsMode = 0;
};
