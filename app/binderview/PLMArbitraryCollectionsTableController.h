#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "framework/tables/JXClassicDNDArrayController.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <memory>
#include <vector>

class JXImageAndTextCellView;
class JXTableRowView;
class PLMBinderController;
class PLMCollection;
class PLMCollectionsPort;
class PLMProjectPort;
class PLMBinderProjectPort;
class PLMWindowPort;
class QMenu;

// The column of the collection table.
inline const QString PLMCollectionColumnIdentifier = QStringLiteral("CollectionColumn");

// The table of the arbitrary collection selected in the sidebar: its members in the collection's order, with
// icon, title and label colour as in the binder. Every change made through it (insertions, removals, row
// moves, drops) is written back into the collection's UUID list, so that list always equals the rows. Titles
// are edited in place; binder items and keywords can be dropped onto it. Main thread only.
class PLM_EXPORT PLMArbitraryCollectionsTableController : public JXClassicDNDArrayController<PLMBinderDocumentPointer>,
                                                          public platform::TableViewDelegate {
public:
    using Base = JXClassicDNDArrayController<PLMBinderDocumentPointer>;

    PLMArbitraryCollectionsTableController();
    ~PLMArbitraryCollectionsTableController() override;

    // Sets up the table (column, drag types, double click) once.
    void awakeFromNib(platform::TableView* table);
    void setMainWindowController(PLMWindowPort* window);
    void setCollectionsController(PLMCollectionsPort* controller) { m_collectionsController = controller; }
    PLMProjectPort* mainDocument() const;
    PLMBinderController* binderController() const;

    // The collection shown (nothing clears the table).
    void setCollection(const std::shared_ptr<PLMCollection>& collection);
    std::shared_ptr<PLMCollection> collection() const { return m_collection; }
    // The members as items, in order; with trimming the collection forgets the UUIDs that found nothing.
    PLMBinderDocumentList arbitraryContentsForCollection_withTrimming(
        const std::shared_ptr<PLMCollection>& collection, bool trim);
    // The collection's list becomes the rows' UUIDs.
    void updateCollectionIDs();

    void insertBinderDocument_atIndex_select_edit(
        const PLMBinderDocumentPointer& item, qsizetype index, bool select, bool edit);
    void insertBinderDocuments_atIndex(const PLMBinderDocumentList& items, qsizetype index);
    void removeBinderDocuments(const PLMBinderDocumentList& items);
    // Removes the selected rows from the collection (never the items from the binder).
    void remove();

    // Single-object edits write the list back and mark the project changed.
    void insertObject_atArrangedObjectIndex(const PLMBinderDocumentPointer& item, qsizetype index) override;
    void removeObjectAtArrangedObjectIndex(qsizetype index) override;

    void redisplayTable(const platform::Notification& notification);
    void updateContent(const platform::Notification& notification);

    // Drops: validation retargets like the platform's table data source.
    quint64 tableView_validateDrop_proposedRow_proposedDropOperation(platform::TableView& table,
        const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation) override;
    bool tableView_acceptDrop_row_dropOperation(platform::TableView& table, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    void prepareForDroppingItemsOntoCollectionTab() { m_isDroppingItemsOntoCollectionTab = true; }

    // Keys; each answers whether it handled the key.
    bool tableViewDidReceiveReturnKeyEvent_modifierFlags(quint64 modifierFlags);
    bool tableViewDidReceiveDeleteKeyEvent_modifierFlags(quint64 modifierFlags);
    bool tableViewDidReceiveSpaceKeyEvent_modifierFlags(quint64 modifierFlags);
    bool tableView_quickLookForRows(const platform::IndexSet& rows);

    // Title editing.
    void doubleClickAction(int row);
    void editTitleAtRow(int row);

    void updateSecondarySelectionHighlightWithBinderDocument(const PLMBinderDocumentPointer& item);
    int secondarySelectionRow() const { return m_secondarySelectionRow; }
    std::shared_ptr<JXTableRowView> rowViewForRow(int row);
    bool selectionColorMatchesBackgroundColor() const { return m_selectionColorMatchesBackgroundColor; }
    void setSelectionColorMatchesBackgroundColor(bool matches);
    void setContextMenu(QMenu* menu) { m_contextMenu = menu; }

    // --- platform::TableViewDataSource (through the array controller) --------------------------------------

    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 validateDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool acceptDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;

    // --- platform::TableViewDelegate -----------------------------------------------------------------------

    QWidget* viewForTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool drawRowBackground(
        platform::TableView& view, QPainter& painter, const QRect& rect, int row, bool selected) override;
    std::optional<QString> toolTipForCell(
        platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool textShouldEndEditing(
        platform::TableView& view, const QString& text, const platform::TableColumn* column, int row) override;
    void textDidEndEditing(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void draggingSessionEnded(platform::TableView& view, quint64 operation) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;
    QMenu* menuForRows(platform::TableView& view, const platform::IndexSet& rows) override;

private:
    void setIgnoreSelectionChanges(bool ignore) const;
    // The project document as the binder sees it (the same object as mainDocument()).
    PLMBinderProjectPort* projectDocument() const;
    void markChanged() const;
    bool isThisProject(const platform::Notification& notification) const;
    PLMBinderDocumentList itemsAtRows(const platform::IndexSet& rows) const;
    PLMBinderDocumentList itemsOfDrop(const platform::DraggingInfo& info, bool withDescendants) const;
    bool acceptKeywordDrop(const platform::DraggingInfo& info, int row);

    PLMWindowPort* m_mainWindowController = nullptr;
    PLMCollectionsPort* m_collectionsController = nullptr;
    std::shared_ptr<PLMCollection> m_collection;
    QPointer<QMenu> m_contextMenu;
    bool m_isDroppingItemsOntoCollectionTab = false;
    bool m_isAwake = false;
    bool m_isChangingTitle = false;
    bool m_selectionColorMatchesBackgroundColor = false;
    int m_secondarySelectionRow = -1;
    QHash<int, std::shared_ptr<JXTableRowView>> m_rowViews;
    std::vector<platform::ObserverToken> m_observers;
};
