#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectKeywordsPort.h"
#include "framework/corkboard/PLMKeywordFormatter.h"
#include "framework/tables/JXClassicDNDArrayController.h"
#include "framework/tables/JXTableView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QVariant>

#include <vector>

class PLMProjectKeywordsPort;
class QMenu;

// The inspector's keyword table: one row per keyword of the inspected item, in the item's order, with the
// keyword's chip and title. Rows are added and titled (new titles make project keywords, with completion),
// picked from a menu of the project tree, removed, reordered, sorted, dropped in from the keyword views and
// other lists, dragged out, copied and pasted. Changes go straight to the item's keyword list; none is
// undoable. Main thread only.
class PLM_EXPORT PLMKeywordsArrayController : public JXClassicDNDArrayController<QVariant>, public JXTableViewDelegate {
public:
    PLMKeywordsArrayController();
    ~PLMKeywordsArrayController() override;

    PLMProjectKeywordsPort* mainDocument() const { return m_document; }
    void setMainDocument(PLMProjectKeywordsPort* document);
    PLMBinderDocumentPointer binderDocument() const { return m_item; }
    // Entries whose keyword is no longer in the project go from the item first.
    void setBinderDocument(const PLMBinderDocumentPointer& item);
    // The table this controller fills (also as its delegate), with its two columns.
    void setKeywordsTableView(JXTableView* view);
    JXTableView* keywordsTableView() const { return m_table; }
    PLMKeywordFormatter& keywordFormatter() { return m_formatter; }
    // The menu of the project's keyword tree that adds the chosen keyword.
    QMenu* keywordsMenu() const { return m_keywordsMenu; }
    void rebuildKeywordsMenu();
    void addKeywordFromMenu(qint64 keywordID);

    QList<qint64> keywordIDs() const;
    void addNewKeyword();
    // Sets the typed title of the row: a blank title leaves the row empty (and the row goes).
    void commitTitle_atRow(const QString& text, int row);
    void removeSelectedKeywords();
    // Not undoable; keeps the order when a keyword is missing.
    void sortKeywordsAscending(bool ascending);
    void showKeywordsHUD();
    void revealCurrentKeywordInHUD(int row, int column);

    // Several entries placed together at the row, in their order; entries the list holds move there.
    void placeEntries_atRow(const QVariantList& entries, qsizetype row);
    bool acceptStringFromPasteboard_atRow(const QStringList& texts, qsizetype row);
    bool canCopySelection() const;
    void copySelection();
    bool canAcceptPaste() const;
    void acceptPaste();

    // --- Array controller ----------------------------------------------------------------------------------
    void insertObject_atArrangedObjectIndex(const QVariant& object, qsizetype index) override;
    void removeObjectAtArrangedObjectIndex(qsizetype index) override;

    // --- Data source and drops -----------------------------------------------------------------------------
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool tableView_writeRowsWithIndexes_toPasteboard(
        platform::TableView& table, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 tableView_validateDrop_proposedRow_proposedDropOperation(platform::TableView& table,
        const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation) override;
    bool tableView_acceptDrop_row_dropOperation(platform::TableView& table, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;

    // --- Table delegate ------------------------------------------------------------------------------------
    bool drawCell(platform::TableView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, int row) override;
    std::optional<QString> toolTipForCell(
        platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool shouldEditTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool textShouldEndEditing(
        platform::TableView& view, const QString& text, const platform::TableColumn* column, int row) override;
    void textDidEndEditing(platform::TableView& view, const platform::TableColumn* column, int row) override;
    std::optional<bool> tableViewDidReceiveReturnKeyEvent_modifierFlags(JXTableView& view, quint64 flags) override;
    std::optional<bool> tableViewDidReceiveDeleteKeyEvent_modifierFlags(JXTableView& view, quint64 flags) override;
    // The table's contextual menu: add, remove, sort, copy, paste, show in the keywords panel.
    QMenu* menuForTableView_rowIndexes_event(
        JXTableView& view, const platform::IndexSet& rows, const platform::Event& event) override;
    bool implementsTableViewMessage(JXTableViewMessage message) const override;
    void copySelectionFromTableView(JXTableView& view) override;
    void acceptPasteInTableView(JXTableView& view) override;
    std::optional<bool> tableViewCanCopySelection(JXTableView& view) override;
    std::optional<bool> tableViewCanAcceptPaste(JXTableView& view) override;

    // Whether the keywords on the pasteboard come from this project's keyword tree.
    bool isKeywordDragLocal(const QMimeData& data) const;

private:
    void setTitle_ofEditedRow(const QString& text, int row);
    void finishEditedRow(int row);
    void storeEntries();
    void markItemChanged();
    void postKeywordsChangedNotificationIfNecessary();
    void reloadFromItem();
    void observe();
    QVariantList entriesFromPasteboardKeywords(const QMimeData& data) const;

    PLMProjectKeywordsPort* m_document = nullptr;
    PLMBinderDocumentPointer m_item;
    QPointer<JXTableView> m_table;
    QPointer<QMenu> m_keywordsMenu;
    QPointer<QMenu> m_keywordsContextualMenu;
    PLMKeywordFormatter m_formatter;
    int m_duplicateKeywordRow = -1;
    bool m_loading = false;
    std::vector<platform::ObserverToken> m_observers;
};

// The inspector keyword list's pasteboard types: the rows dragged inside the list, and the dragged entries.
inline const QString PLMPasteboardTypeInspectorKeywordPrivate
    = QStringLiteral("com.quorvane.plumener.pasteboard.inspector-keyword-private");
inline const QString PLMPasteboardTypeInspectorKeywordShared
    = QStringLiteral("com.quorvane.plumener.pasteboard.inspector-keyword-shared");
