#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectBookmarksPort.h"
#include "framework/tables/JXClassicDNDArrayController.h"
#include "framework/tables/JXTableView.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"

#include <QMenu>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PLMBookmarksArrayController;
class PLMEditBookmarkPopoverController;
class PLMNewBookmarkFolderChooser;

// Optional answers of the host of a bookmark list.
class PLM_EXPORT PLMBookmarksArrayControllerDelegate {
public:
    virtual ~PLMBookmarksArrayControllerDelegate();
    // Whether the items may open in quick reference panels; nullopt: the list decides.
    virtual std::optional<bool> bookmarksArrayController_canOpenBinderDocumentsInQuickReference(
        PLMBookmarksArrayController& controller, const PLMBinderDocumentList& items);
    // Opens an item chosen from a folder bookmark's subdocuments menu; false: the host has no such command.
    virtual bool bookmarksArrayController_openBookmarkSubdocument(
        PLMBookmarksArrayController& controller, const PLMBinderDocumentPointer& item);
};

// One bookmark list in a table: an item's bookmarks or the project's. The list is the owner's own: every
// insertion and removal is written back to the item or the project at once, marks it changed and tells the
// other open lists (coalesced, once per pass of the event loop). A list never holds two records that name
// the same item or URL: an insertion removes the old copy. Rows open in editors, copyholders, quick
// reference panels or outside programs, travel by drag and drop and copy and paste (also between
// projects), and have a context menu and an action-button menu. Main thread only.
class PLM_EXPORT PLMBookmarksArrayController : public JXClassicDNDArrayController<QVariant>,
                                               public JXTableViewDelegate {
public:
    PLMBookmarksArrayController();
    ~PLMBookmarksArrayController() override;

    // --- Configuration ---------------------------------------------------------------------------------------
    PLMProjectBookmarksPort* mainDocument() const { return m_document; }
    // None also shows no list and cancels the delayed calls of the list.
    void setMainDocument(PLMProjectBookmarksPort* document);
    PLMBinderDocumentPointer binderDocument() const { return m_item; }
    // The item's list, or the project's for none.
    void setBinderDocument(const PLMBinderDocumentPointer& item);
    bool isDisplayingProjectBookmarks() const { return m_displayingProjectBookmarks; }
    // No list at all (an item's page without item); edits then change nothing.
    void showNoList();
    // The table the list fills (also as its delegate and data source), with its one column.
    void setBookmarksTableView(JXTableView* view);
    JXTableView* bookmarksTableView() const { return m_table; }

    bool showsDescriptions() const { return m_showsDescriptions; }
    void setShowsDescriptions(bool shows);
    bool allowsMultipleSelection() const;
    void setAllowsMultipleSelection(bool allows);
    bool allowsDoubleClickRenaming() const { return m_allowsDoubleClickRenaming; }
    void setAllowsDoubleClickRenaming(bool allows) { m_allowsDoubleClickRenaming = allows; }
    bool menuCanOpenInEditors() const { return m_menuCanOpenInEditors; }
    void setMenuCanOpenInEditors(bool can) { m_menuCanOpenInEditors = can; }
    bool canOpenFolderSubdocuments() const { return m_canOpenFolderSubdocuments; }
    void setCanOpenFolderSubdocuments(bool can) { m_canOpenFolderSubdocuments = can; }
    bool doubleClickOpensQuickReferenceOnly() const { return m_doubleClickOpensQuickReferenceOnly; }
    void setDoubleClickOpensQuickReferenceOnly(bool only) { m_doubleClickOpensQuickReferenceOnly = only; }
    bool contentChangesTriggerSelectAction() const { return m_contentChangesTriggerSelectAction; }
    void setContentChangesTriggerSelectAction(bool triggers) { m_contentChangesTriggerSelectAction = triggers; }
    // Sent 0.1 s after the author changes the selection (a newer change replaces a pending one).
    void setSelectionAction(std::function<void()> action) { m_selectionAction = std::move(action); }
    // A second list kept on the same selection (non-owning).
    PLMBookmarksArrayController* syncedBookmarksController() const { return m_synced; }
    void setSyncedBookmarksController(PLMBookmarksArrayController* controller) { m_synced = controller; }
    PLMBookmarksArrayControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(PLMBookmarksArrayControllerDelegate* delegate) { m_delegate = delegate; }

    // --- Records -------------------------------------------------------------------------------------------
    QVariantMap recordAtRow(qsizetype row) const { return arrangedObjects().value(row).toMap(); }
    qsizetype rowCount() const { return arrangedObjects().size(); }
    std::optional<QUrl> URLForBookmark(const QVariantMap& record) const;
    QString pathForBookmark(const QVariantMap& record) const;
    PLMBinderDocumentPointer binderDocumentForBookmark(const QVariantMap& record) const;
    QString itemLinkForUUID(const QString& uuid) const;
    // The title a row shows: the item's display title, the record's title, else the URL's file name or text.
    QString titleForBookmark(const QVariantMap& record) const;
    // The lines under the title in a list with descriptions (title, kind or synopsis, URL).
    struct Description {
        QString title;
        QString detail;
        bool detailIsItalic = false;
        QString url;
        bool broken = false;
    };
    Description descriptionForBookmark(const QVariantMap& record);

    // --- Queries -------------------------------------------------------------------------------------------
    PLMBinderDocumentList selectedBinderDocumentBookmarks() const;
    bool isExternalLinkSelected() const;
    std::optional<QUrl> selectedExternalLink() const;
    QString selectedBookmarkName() const;
    bool bookmarksContainBinderDocument(const PLMBinderDocumentPointer& item) const;
    void selectBinderDocumentIfAvailable(const PLMBinderDocumentPointer& item);
    void selectBookmarkURLIfAvailable(const QUrl& url);
    bool canSortBookmarks() const;
    bool canRemove() const;

    // --- Editing -------------------------------------------------------------------------------------------
    void insertObject_atArrangedObjectIndex(const QVariant& object, qsizetype index) override;
    void removeObjectAtArrangedObjectIndex(qsizetype index) override;
    void removeObjectsAtArrangedObjectIndexes(const platform::IndexSet& rows);
    // Removes the selected rows; beeps without a selection.
    void remove();
    // The add commands insert after the clicked row, else after the selected row, else at the end.
    void addInternalBookmarkForBinderDocument(const PLMBinderDocumentPointer& item);
    void addExternalBookmarkFromContextualMenu();
    void addExternalBookmarkFromFile();
    void addExternalBookmarkFromFilePath(const QString& path);
    // A new document (in the chosen folder) bookmarked after the selected row, its title being edited.
    void addNewDocument();
    void insertCreatedDocument(const PLMBinderDocumentPointer& item, int selectedRow);
    // The typed title of the row: the item's title (undoable) or the outside bookmark's.
    void renameBookmark(int row, const QString& text);
    void editOrRenameBookmarkAtIndex(qsizetype row);
    void changeSelectedExternalBookmarkTitle(const QString& text);
    void changeSelectedExternalBookmarkURL(const QString& text);
    void sortBookmarksAscending(bool ascending);
    void selectRowIndexesWithSelectActionIfNecessary(const platform::IndexSet& rows);
    PLMEditBookmarkPopoverController* editPopoverController() const { return m_editPopover.get(); }

    // --- Opening -------------------------------------------------------------------------------------------
    void openDoubleClickedBookmark(int row);
    // The table's selected row as the open preference and the held keys say.
    void openSelectedBookmarkInPreferredEditor();
    void openSelectedBookmarkInPreferredEditor_modifiers(Qt::KeyboardModifiers modifiers);
    // An outside URL as the editor's links open: programs, desktop entries and unusual schemes ask first.
    bool openURLOutside(const QUrl& url);

    // Availability of the commands for rows.
    bool bookmarkCanBeOpenedInEditors(const QVariantMap& record) const;
    bool bookmarksCanBeOpenedInEditorsAtRowIndexes(const platform::IndexSet& rows) const;
    bool bookmarksCanBeOpenedInAssistantEditorsAtRowIndexes(const platform::IndexSet& rows) const;
    bool bookmarksCanBeOpenedInFinderAtRowIndexes(const platform::IndexSet& rows) const;
    bool bookmarksCanBeOpenedInQuickRefAtRowIndexes(const platform::IndexSet& rows);
    bool bookmarksCanBeOpenedInQuickLookAtRowIndexes(const platform::IndexSet& rows) const;
    bool bookmarksCanBeRevealedInBinderAtRowIndexes(const platform::IndexSet& rows) const;
    bool bookmarksCanBeRevealedInFinderAtRowIndexes(const platform::IndexSet& rows) const;
    // The rows a menu command acts on: the selection when it holds the clicked row or nothing was clicked,
    // else the clicked row alone.
    platform::IndexSet rowIndexesForContextualAction() const;
    void setClickedRowForMenu(int row) { m_menuClickedRow = row; }

    // Menus: the context menu of the rows and the host's action-button menu (its first item, the button's
    // own, stays).
    QMenu* contextualMenu() const { return m_contextualMenu; }
    QMenu* gearButtonMenu() const { return m_gearButtonMenu; }
    void updateContextualMenu_isActionButtonMenu_rowIndexes(
        QMenu& menu, bool actionButton, const platform::IndexSet& rows);
    // Whether the command (named as in the menus) is enabled for the rows: the state its entry in the menu
    // commands registers; a command registered with none is always enabled, one not registered needs rows.
    bool validateMenuAction(const platform::CommandId& action, const platform::IndexSet& rows);
    // The menu commands, on rowIndexesForContextualAction unless said otherwise.
    void openBookmarksInEditorFromContextualMenu(int tag);
    void openBookmarkInAssistantEditorFromContextualMenu(int tag);
    void openBookmarksWithFinderFromContextualMenu();
    void openAsQuickReferenceFromContextualMenu();
    void openInQuickLookFromContextualMenu();
    void copyURL();
    void revealInBinderFromContextualMenu();
    void revealInFinderFromContextualMenu();
    void deleteBookmarksFromContextualMenu();
    void renameBookmarkFromContextualMenu();
    void editExternalBookmarkFromContextualMenu();
    void showQuickRefOrQuickLookForRows(const platform::IndexSet& rows);
    // Quick Look: a file in the desktop's previewer (its default program), anything else opened outside.
    void previewURL(const QUrl& url);
    void openBookmarkSubdocument(const PLMBinderDocumentPointer& item);
    // The binder menu of the add command (items trigger addInternalBookmarkForBinderDocument).
    void fillBinderMenu(QMenu& menu);
    // A folder bookmark's subdocuments (items trigger openBookmarkSubdocument).
    void fillSubdocumentsMenu(QMenu& menu, const PLMBinderDocumentList& items);

    // --- Transfer ------------------------------------------------------------------------------------------
    bool isAcceptingDrag() const { return m_acceptingDrag; }
    void noteIsAcceptingDragUntilEndOfRunLoop();
    bool canCopySelection() const;
    void copySelection();
    bool canAcceptPaste() const;
    void acceptPaste();
    // Inserts the records at the row, in their order (duplicates move), and selects them.
    void insertRecords_atRow(const QVariantList& records, qsizetype row);

    bool tableView_writeRowsWithIndexes_toPasteboard(
        platform::TableView& table, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 tableView_validateDrop_proposedRow_proposedDropOperation(platform::TableView& table,
        const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation) override;
    bool tableView_acceptDrop_row_dropOperation(platform::TableView& table, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;

    // --- Table ---------------------------------------------------------------------------------------------
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool drawCell(platform::TableView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, int row) override;
    std::optional<double> heightOfRow(platform::TableView& view, int row) override;
    std::optional<QString> toolTipForCell(
        platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool shouldEditTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool textShouldEndEditing(
        platform::TableView& view, const QString& text, const platform::TableColumn* column, int row) override;
    void selectionDidChange(platform::TableView& view) override;
    std::optional<bool> tableViewDidReceiveReturnKeyEvent_modifierFlags(JXTableView& view, quint64 flags) override;
    std::optional<bool> tableViewDidReceiveDeleteKeyEvent_modifierFlags(JXTableView& view, quint64 flags) override;
    std::optional<bool> tableViewDidReceiveSpaceKeyEvent_modifierFlags(JXTableView& view, quint64 flags) override;
    std::optional<bool> tableView_quickLookForRows(JXTableView& view, const platform::IndexSet& rows) override;
    QMenu* menuForTableView_rowIndexes_event(
        JXTableView& view, const platform::IndexSet& rows, const platform::Event& event) override;
    bool implementsTableViewMessage(JXTableViewMessage message) const override;
    void copySelectionFromTableView(JXTableView& view) override;
    void acceptPasteInTableView(JXTableView& view) override;
    void tableViewDidReceiveDeleteMenuAction(JXTableView& view) override;
    std::optional<bool> tableViewCanCopySelection(JXTableView& view) override;
    std::optional<bool> tableViewCanAcceptPaste(JXTableView& view) override;

private:
    void registerMenuCommands();
    QVariantList& ownerList();
    void showList();
    void storeList();
    void bookkeeping();
    void postBookmarksChangedNotificationIfNecessary();
    void postBookmarksChangedNotification();
    void observe();
    void redisplay();
    void copySelectionToSynced(PLMBookmarksArrayController& from, PLMBookmarksArrayController& to);
    qsizetype insertionRowForMenuCommand() const;
    PLMEditBookmarkPopoverController& editPopover();
    void showEditPopoverAtRow(qsizetype row, const QString& title, const std::optional<QUrl>& url);
    void sendSelectionActionDelayed();
    void startEditingTitleAtRow(qsizetype row);
    bool fileExists(const std::optional<QUrl>& url) const;
    void insertURL_atRow(const QUrl& url, const QString& pageTitle, qsizetype row, bool internalIfItemLink);

    PLMProjectBookmarksPort* m_document = nullptr;
    PLMBinderDocumentPointer m_item;
    QPointer<JXTableView> m_table;
    QPointer<QMenu> m_contextualMenu;
    QPointer<QMenu> m_gearButtonMenu;
    std::function<void()> m_selectionAction;
    PLMBookmarksArrayController* m_synced = nullptr;
    PLMBookmarksArrayControllerDelegate* m_delegate = nullptr;
    std::unique_ptr<PLMEditBookmarkPopoverController> m_editPopover;
    std::unique_ptr<PLMNewBookmarkFolderChooser> m_chooser;
    std::vector<platform::ObserverToken> m_observers;
    // The menus' commands on the rows, by id, with their states for validateMenuAction.
    platform::CommandRegistry m_menuCommands;
    platform::IndexSet m_rowsBeingValidated;
    int m_menuClickedRow = -1;
    bool m_displayingProjectBookmarks = false;
    bool m_showsNoList = false;
    bool m_ignoreSelectionChange = false;
    bool m_showsDescriptions = false;
    bool m_allowsDoubleClickRenaming = false;
    bool m_menuCanOpenInEditors = false;
    bool m_canOpenFolderSubdocuments = false;
    bool m_doubleClickOpensQuickReferenceOnly = true;
    bool m_contentChangesTriggerSelectAction = false;
    bool m_acceptingDrag = false;
};
