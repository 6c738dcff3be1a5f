#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardItem.h"

#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"

#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <vector>

class JXImageAndTextCellView;
class PLMBinderPasteboardItem;
class PLMBinderPasteboardServices;
class QClipboard;
class QMimeData;
class QObject;
class PLMBinderOutlineDocumentPort;
class QMimeData;
class PLMBinderOutlineViewServices;
class PLMCollectionsControllerServices;
class PLMBinderWindowPort;
class PLMBinderProjectPort;
class PLMBinderMetadataPort;
struct PLMPendingDataFolderListing;
namespace platform {
class UndoManager;
}

// UI-state keys of the binder.
inline const QString PLMHoistedUUIDStateKey = QStringLiteral("HoistedUUID");
inline const QString PLMUnhoistedBinderStateKey = QStringLiteral("UnhoistedBinderState");
inline const QString PLMPreviousDocumentTargetTypeStateKey = QStringLiteral("previousDocumentTargetType");
// Preferences read when the controller is made.
inline const QString PLMHideBinderIcons = QStringLiteral("PLMHideBinderIcons");
inline const QString PLMHideOnlyTextIcons = QStringLiteral("PLMHideOnlyTextIcons");
// Preferences of the binder's outline view.
inline const QString PLMBinderSelectionFollowsBackgroundColor
    = QStringLiteral("PLMBinderSelectionFollowsBackgroundColor");
inline const QString PLMBinderShowsSecondarySelection = QStringLiteral("PLMBinderShowsSecondarySelection");
inline const QString PLMCollapseAutoExpandedItems = QStringLiteral("PLMCollapseAutoExpandedItems");
inline const QString PLMEmboldenBinderFolderTitles = QStringLiteral("PLMEmboldenBinderFolderTitles");
inline const QString PLMEmboldenBinderContainerTitles = QStringLiteral("PLMEmboldenBinderContainerTitles");
inline const QString PLMBinderBackgroundColor = QStringLiteral("PLMBinderBackgroundColor");
inline const QString PLMCreateNewItemsOnReturn = QStringLiteral("PLMCreateNewItemsOnReturn");
inline const QString PLMOptionDragCreatesDuplicates = QStringLiteral("PLMOptionDragCreatesDuplicates");
// The binder outline's column.
inline const QString PLMBinderColumnIdentifier = QStringLiteral("BinderColumn");
// Keys of reloadPlaceholderWithRowInfo.
inline const QString PLMBinderPlaceholderRowKey = QStringLiteral("Row");
inline const QString PLMBinderPlaceholderColumnKey = QStringLiteral("Column");

// The binder of one open project: the top-level items with the Draft, Research and Trash roots, the table
// that finds any item by its UUID, the hoisted folder, and every structural edit of the tree (new items,
// insertions, removals, moves), each registering its inverse on the project's undo manager and posting the
// binder's notifications. Everything else finds items through it.
//
// The collaborators (project document, window, outline view, collections controller) are not owned; the
// window controller that owns this controller sets them and outlives it. Main thread only.
//
// It is also the data source and delegate of the binder's outline view: rows under the hoisted folder, the
// cell of each row (icon, font, title or placeholder, count of subdocuments, label colours), the row views
// (label tints, the secondary selection marker, level highlights, separators), title editing in place, the
// saved expanded state, keys and context menus, and the drop of keywords onto items.
class PLM_EXPORT PLMBinderController : public platform::OutlineViewDataSource, public JXOutlineViewDelegate {
public:
    PLMBinderController();
    ~PLMBinderController() override;
    PLMBinderController(const PLMBinderController&) = delete;
    PLMBinderController& operator=(const PLMBinderController&) = delete;

    // Collaborators. The project document usually serves both document interfaces.
    void setMainDocument(PLMBinderProjectPort* document, PLMBinderMetadataPort* metadata);
    PLMBinderProjectPort* mainDocument() const { return m_mainDocument; }
    PLMBinderMetadataPort* metadataModel() const { return m_metadataModel; }
    void setMainWindowController(PLMBinderWindowPort* window) { m_mainWindowController = window; }
    PLMBinderWindowPort* mainWindowController() const { return m_mainWindowController; }
    void setBinder(PLMBinderOutlineViewServices* binder) { m_binder = binder; }
    void setCollectionsController(PLMCollectionsControllerServices* collections)
    {
        m_collectionsController = collections;
    }
    // The project's undo manager; nothing is registered without one.
    platform::UndoManager* undoManager() const;

    // The project document's share for the outline view (metadata shown in rows, title edits, panels).
    void setOutlineDocument(PLMBinderOutlineDocumentPort* document) { m_outlineDocument = document; }
    PLMBinderOutlineDocumentPort* outlineDocument() const { return m_outlineDocument; }
    // The binder's outline view (owned by the window): the controller becomes its data source and delegate,
    // serves it as the binder, and sets it up once. Null detaches it.
    void setOutlineView(JXOutlineView* view);
    JXOutlineView* outlineView() const { return m_outlineView; }

    bool hidesBinderIcons() const { return m_hidesBinderIcons; }
    // Stores the flag and reloads every shown cell.
    void setHidesBinderIcons(bool hides);
    bool hidesOnlyTextIcons() const { return m_hidesOnlyTextIcons; }
    // Set by title editing in the outline view; redraws wait meanwhile.
    bool isChangingTitle() const { return m_isChangingTitle; }
    void setChangingTitle(bool changing) { m_isChangingTitle = changing; }
    // The items of the drag in progress.
    const PLMBinderDocumentList& draggedItems() const { return m_draggedItems; }
    void setDraggedItems(const PLMBinderDocumentList& items) { m_draggedItems = items; }

    // Contents and roots.
    const PLMBinderDocumentList& contents() const { return m_contents; }
    // The road of every project open: rebuilds the look-up table, finds the roots, reloads the outline and
    // restores the hoist and the expanded rows. The same items again change nothing.
    void setContents(const PLMBinderDocumentList& contents);
    // The binder of a new project: the three roots and one empty text in the Draft, shown and saved.
    void createNewBinder();
    PLMBinderDocumentPointer draftFolder() const { return m_draftFolder; }
    void setDraftFolder(const PLMBinderDocumentPointer& folder) { m_draftFolder = folder; }
    PLMBinderDocumentPointer researchFolder() const { return m_researchFolder; }
    void setResearchFolder(const PLMBinderDocumentPointer& folder) { m_researchFolder = folder; }
    PLMBinderDocumentPointer trashFolder() const { return m_trashFolder; }
    void setTrashFolder(const PLMBinderDocumentPointer& folder) { m_trashFolder = folder; }
    QString draftFolderUUID() const { return m_draftFolderUUID; }
    void setDraftFolderUUID(const QString& uuid) { m_draftFolderUUID = uuid; }
    QString researchFolderUUID() const { return m_researchFolderUUID; }
    void setResearchFolderUUID(const QString& uuid) { m_researchFolderUUID = uuid; }
    QString trashFolderUUID() const { return m_trashFolderUUID; }
    void setTrashFolderUUID(const QString& uuid) { m_trashFolderUUID = uuid; }

    // Look-up by UUID: constant time from the table; a miss searches the tree once and remembers the hit.
    // The two editor identifiers answer the collections shown in the editors.
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid);
    // The items found, in the order of the identifiers, unknown ones skipped.
    PLMBinderDocumentList binderDocumentsForUniqueIDs(const QStringList& uuids);
    static QStringList uniqueIDsForBinderDocuments(const PLMBinderDocumentList& items);
    // Each item followed by all its descendants.
    static PLMBinderDocumentList binderDocumentsWithAllDescendants(const PLMBinderDocumentList& items);
    // The keyword identifiers of a keyword drag (a binary property list of keyword archives).
    static QList<qint64> draggedKeywordIDs(const QMimeData* data);
    bool binderContainsDocument(const PLMBinderDocument& item);
    // Depth first, each item before its children.
    static PLMBinderDocumentPointer findBinderDocumentWithUniqueID_inArray(
        const QString& uuid, const PLMBinderDocumentList& items);
    // Gives the item a UUID (a new one for none), enters it in the table and makes its folder in the
    // package. An identifier that is not a UUID, or one another item holds, is replaced by a new one.
    void assignUniqueID_toBinderDocument(const QString& uuid, const PLMBinderDocumentPointer& item);
    void assignNewUniqueIDToBinderDocument(const PLMBinderDocumentPointer& item);
    // Each item with all its descendants.
    void addBinderDocumentsToUUIDLookUpTable(const PLMBinderDocumentList& items);
    void removeBinderDocumentsFromUUIDLookUpTable(const PLMBinderDocumentList& items);
    // Rebuilds the table from the contents. Identifiers that are not UUIDs, and the second holder of a
    // UUID, get new ones (the project is then marked changed so that they are saved).
    void updateBinderDocumentForUUIDLookUpTable();
    qsizetype lookUpTableCount() const { return m_lookUpTable.size(); }

    // New items, not yet in the tree: each has its UUID and its folder in the package.
    PLMBinderDocumentPointer preparedNewTextDocument();
    PLMBinderDocumentPointer preparedNewTextDocumentWithTitle(const QString& title);
    PLMBinderDocumentPointer preparedNewScriptDocument();
    // A null title becomes "New Scene".
    PLMBinderDocumentPointer preparedNewScriptDocumentWithTitle(const QString& title);
    PLMBinderDocumentPointer preparedNewGroupDocument();
    // A null title becomes "New Folder".
    PLMBinderDocumentPointer preparedNewGroupDocumentWithTitle(const QString& title);
    PLMBinderDocumentPointer preparedNewGroupDocumentWithTitle_uniqueID(const QString& title, const QString& uuid);
    PLMBinderDocumentPointer preparedNewDocumentWithTitle_type(const QString& title, qint64 type);
    PLMBinderDocumentPointer preparedNewDocumentWithTitle_type_uniqueID(
        const QString& title, qint64 type, const QString& uuid);
    PLMBinderDocumentPointer preparedNewDefaultDocumentForCurrentSelectionWithCurrentTextMode(quint64 textMode);
    PLMBinderDocumentPointer preparedNewDefaultDocumentForCurrentSelectionWithTitle_currentTextMode(
        const QString& title, quint64 textMode);
    PLMBinderDocumentPointer preparedNewDefaultDocumentForGroup_currentTextMode(
        const PLMBinderDocumentPointer& group, quint64 textMode);
    PLMBinderDocumentPointer preparedNewDefaultDocumentForGroup_title_currentTextMode(
        const PLMBinderDocumentPointer& group, const QString& title, quint64 textMode);
    qint64 defaultSubdocumentTypeForGroup(const PLMBinderDocumentPointer& group);

    // Tree edits. A null parent is the top level; index -1 is after the last child.
    void insertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index);
    void insertBinderDocument_inParent_atIndex_postNotification(const PLMBinderDocumentPointer& item,
        const PLMBinderDocumentPointer& parent, qsizetype index, bool postNotification);
    // They end up in their given order from the index on; one notification.
    void insertBinderDocuments_inParent_atIndex(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index);
    void removeBinderDocument(const PLMBinderDocumentPointer& item);
    void removeBinderDocument_postNotification(const PLMBinderDocumentPointer& item, bool postNotification);
    // Refuses (beeps) when a root is among them; one notification without user info.
    void removeBinderDocuments(const PLMBinderDocumentList& items);
    // One undo step; one removed notification per former parent and one inserted notification.
    void moveBinderDocuments_toParent_atIndex(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& newParent, qsizetype index);

    // Files in the package's data folder that no item owns (left by a refused deletion, a sync service's
    // conflict copies, another copy of the project) become items of a new "Recovered Files" folder at the end
    // of the binder, and empty stray folders go; the user is told. A clean package is left as it is. No file
    // is ever deleted: one that cannot be moved stays where it is, and so does every folder still holding one.
    void recoverAndCleanUpFilesFromProjectDirectoryIfNecessary();
    // Lists the data folder on another thread for the check of the next recovery (which otherwise lists the
    // folder itself); the project document starts it when it begins reading a project. Discarded when
    // something may have changed the folder since.
    void beginListingDataFolder(const QString& dataFolder);
    // For a large data folder: a recovery that finds the listing still running does not hold up the window,
    // it runs on the main run loop once the listing is in (a small folder's listing is waited for).
    void setRecoveryWaitsForListingOnRunLoop(bool waitsOnRunLoop);
    void discardDataFolderListing();
    // The item type of a file by its extension and kind: text, PDF, web archive, image, media or other.
    static qint64 documentTypeForFileInsideProjectPackage(const QString& path);

    // Tests on sets of items (false for none).
    static bool documentsContainUnmovableRootFolder(const PLMBinderDocumentList& items);
    bool documentsContainDraftItems(const PLMBinderDocumentList& items) const;
    bool documentsContainTrashItems(const PLMBinderDocumentList& items) const;
    PLMBinderDocumentList binderDocumentsByRemovingTrashedItemsFromArray(const PLMBinderDocumentList& items) const;

    // "/Draft/Chapter 1/Scene" by display titles; "/" for none; "*** No path found ***" outside the tree.
    QString pathOfBinderDocument(const PLMBinderDocumentPointer& item) const;
    // 1 for a top-level item.
    quint64 levelOfBinderDocument(const PLMBinderDocumentPointer& item) const;
    static quint64 levelOfbinderDocument(const PLMBinderDocumentPointer& item);
    // Outline numbers such as "1.2.3"; "?" when none can be formed.
    QString hierarchicalNumberStringForBinderDocument_relativeToBinderDocument(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& ancestor) const;
    std::optional<QList<qint64>> hierarchicalNumbersForBinderDocument_relativeToBinderDocument(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& ancestor) const;

    // Title look-ups over the whole binder (lower-cased; loose punctuation lets straight and curly quotes
    // match). Titles first, then display titles. Types: nullopt for any type.
    PLMBinderDocumentPointer firstBinderDocumentWithTitle(const QString& title) const;
    PLMBinderDocumentPointer firstBinderDocumentWithTitle_types(
        const QString& title, const std::optional<QList<qint64>>& types) const;
    PLMBinderDocumentPointer firstBinderDocumentWithTitle_withLoosePunctuation(const QString& title, bool loose) const;
    PLMBinderDocumentPointer firstBinderDocumentWithTitle_types_withLoosePunctuation(
        const QString& title, const std::optional<QList<qint64>>& types, bool loose) const;
    PLMBinderDocumentPointer firstBinderDocumentWithTitle_fromArray_types_withLoosePunctuation(const QString& title,
        const PLMBinderDocumentList& items, const std::optional<QList<qint64>>& types, bool loose) const;
    PLMBinderDocumentPointer firstBinderDocumentWithTitleOrPlaceholderTitle_fromArray_types_withLoosePunctuation(
        const QString& title, const PLMBinderDocumentList& items, const std::optional<QList<qint64>>& types,
        bool loose) const;

    // The MIME types an item of the type may hold: images (not PDF), PDF, audio and video, web archives,
    // none for other files; nullopt for any other type.
    static std::optional<QStringList> fileTypesForDocumentType(qint64 type);

    // Hoisting: a folder shown as the binder's root, or null for the whole binder.
    PLMBinderDocumentPointer hoistedDocument() const { return m_hoistedDocument.lock(); }
    void setHoistedDocument(const PLMBinderDocumentPointer& item);

    // Handlers of the notifications the controller observes (public for the window controller's use).
    void binderNeedsReload();
    void binderItemsNeedReload(const PLMBinderDocumentList& items);
    void willDeleteBinderDocuments(const PLMBinderDocumentList& items);
    void didDeleteBinderDocumentsCompletely();
    void binderNeedsDisplay();
    void mainDocumentWillClose();

    // --- The binder's outline view --------------------------------------------------------------------------

    // The one-time set-up of the outline view (column, drag types, preferences, background, fonts).
    void awakeFromNib();
    bool isAwake() const { return m_isAwake; }
    // Copies the project's display options the binder follows (the count of subdocuments).
    void setUpProjectBindings();

    // Display settings.
    bool showsSubdocumentsCount() const { return m_showsSubdocumentsCount; }
    void setShowsSubdocumentsCount(bool shows);
    platform::FontTraitMask folderFontTraits() const { return m_folderFontTraits; }
    platform::FontTraitMask containerFontTraits() const { return m_containerFontTraits; }
    void updateFolderFontTraits();
    void updateContainerFontTraits();
    bool selectionColorMatchesBackgroundColor() const { return m_selectionColorMatchesBackgroundColor; }
    void setSelectionColorMatchesBackgroundColor(bool matches);
    bool showsSecondarySelectionIndicator() const { return m_showsSecondarySelectionIndicator; }
    void setShowsSecondarySelectionIndicator(bool shows);
    int secondarySelectionRow() const { return m_secondarySelectionRow; }
    double labelBackgroundColorOpacity() const { return m_labelBackgroundColorOpacity; }
    void setLabelBackgroundColorOpacity(double opacity);
    bool binderBackgroundContrastsWithWhite() const { return m_binderBackgroundContrastsWithWhite; }
    // Applies the colour stored under PLMBinderBackgroundColor.
    void updateBinderBackgroundColor();
    void updateBinderLabelBackgroundColors();
    void updateBinderSeparators();
    // The level highlight of the section-types pane (only while the binder is visible).
    const PLMBinderDocumentList& levelHighlightedBinderDocuments() const { return m_levelHighlightedBinderDocuments; }
    void displayLevelHighlightsForBinderDocuments(const PLMBinderDocumentList& items);
    void clearLevelHighlights();
    // The marker on the row of the item the focused editor shows, when that item is not selected.
    void updateSecondarySelectionHighlight();
    PLMBinderDocumentPointer currentBinderDocumentForSecondarySelection() const;
    // The four observed preferences, in order.
    static QStringList preferencesToObserve();
    void observeValueForKeyPath(const QString& key);
    // The redraw after a display notification; DidToggleFullWidthBinderLabels in the user info also
    // refreshes the label tints.
    void binderNeedsDisplayWithUserInfo(const QVariantMap& userInfo);

    // What a row's cell and row view show (the rules the delegate applies).
    struct RowDisplay {
        platform::Image icon;
        QFont font;
        QColor labelColor;
        std::optional<qint64> count;
        QString title;
        QColor rowBackgroundColor;
        std::optional<platform::AttributedString> placeholder;
    };
    RowDisplay rowDisplayForBinderDocument(const PLMBinderDocumentPointer& item, bool rowIsSelected);
    // The label tint of a row (full-width labels without level highlights), invalid when none.
    QColor labelBackgroundColorForBinderDocument(const PLMBinderDocument& item) const;
    static qint64 numberOfDescendants(const PLMBinderDocument& item);

    // Title editing.
    bool isUpdatingPlaceholder() const { return m_isUpdatingPlaceholder; }
    void tableCellTextFieldWillReceiveFirstResponder(QLineEdit& field, const PLMBinderDocumentPointer& item);
    bool control_textShouldEndEditing(const QString& text, const PLMBinderDocumentPointer& item);
    void controlTextDidEndEditing(int row, int column);
    void reloadPlaceholderWithRowInfo(const QVariantMap& rowInfo);
    void doubleClickAction(int row);
    void editTitleAtRow(int row);

    // Keys, previews and menus.
    void outlineViewDidReceiveDeleteKey(quint64 modifierFlags);
    void outlineViewDidReceiveReturnKey(quint64 modifierFlags);
    // Puts the selected row's title into editing; beeps without a selected row.
    void editTitleOfSelectedRow();
    void outlineViewDidReceiveSpaceKey(quint64 modifierFlags);
    bool quickLookForRows(const platform::IndexSet& rows);
    QMenu* menuForRows(const platform::IndexSet& rows, quint64 modifierFlags);
    using JXOutlineViewDelegate::menuForRows;
    // The binder's context menus (the window fills them); nullptr when none.
    QMenu* contextMenu() const { return m_contextMenu; }
    void setContextMenu(QMenu* menu) { m_contextMenu = menu; }
    QMenu* trashContextMenu() const { return m_trashContextMenu; }
    void setTrashContextMenu(QMenu* menu) { m_trashContextMenu = menu; }

    // Drops (a drop onto an item has child index -1). Keywords are handled here; binder items and outside
    // data are answered by the binder's drop rules.
    quint64 validateDrop(const platform::DraggingInfo& info, PLMBinderDocumentPointer target, int childIndex);
    bool acceptDrop(const platform::DraggingInfo& info, PLMBinderDocumentPointer target, int childIndex);
    bool dragDidFailByAddingMediaToDraft() const { return m_dragDidFailByAddingMediaToDraft; }
    // Whether the drag started in a view of this project's window or of a panel the window owns.
    bool binderDocumentsDragIsLocal(const platform::DraggingInfo& info) const;
    // The one pasteboard item of items dragged or copied out of any view: their UUIDs, archived copies with
    // this package's path, their kind names, note objects, and for one item its link, its image or its text
    // for other programs; the outline data only when a receiver asks. The items are remembered until the
    // drag ends. The caller owns the item; none for no items. freeformInfo: "Parent" (the item) and
    // "Editor", with the dragged card's index under "DraggedIndex".
    PLMBinderPasteboardItem* pasteboardItemForDraggedBinderItems_source_freeformInfo(
        const PLMBinderDocumentList& items, QObject* source, const QVariantMap& freeformInfo = {});
    // Puts the item on the clipboard (false, clipboard untouched, for no items).
    bool setUpPasteboardForDrag_withBinderItems_source_freeformInfo(QClipboard& clipboard,
        const PLMBinderDocumentList& items, QObject* source, const QVariantMap& freeformInfo = {});
    void draggingSession_endedWithOperation_source(quint64 operation, QObject* source);
    // The outline data of the items of the UUIDs (a binary property list of outline records): unknown
    // UUIDs are skipped, items inside another of them left out.
    QByteArray outlineDataForBinderDocumentsWithUniqueIDs(const QStringList& uuids);
    // One outline record (with its children's).
    QVariantMap promisedDataInfoForBinderDocument_documentAttributes_RTFAttributes(
        const PLMBinderDocumentPointer& item);
    // "group", "text", "image", "pdf", "media", "web" or "other".
    static QString promisedDataTypeForBinderDocument(const PLMBinderDocument& item);
    // Withdraws the outline data the items written by this controller still promise and clears the
    // clipboard when it holds one of them: their provider is going away.
    void clearDataProviderPasteboardIfNecessary();

    // The project document's share of pasteboard and drops (texts, files, RTF forms, imports).
    void setPasteboardDocument(PLMBinderPasteboardServices* document) { m_pasteboardDocument = document; }
    PLMBinderPasteboardServices* pasteboardDocument() const { return m_pasteboardDocument; }

    // The parent rule of moves, copies and drops. reason: 0 none, 1 refused, 2 something but folders and
    // texts would land in the Draft folder. A null parent is the top level.
    bool binderDocuments_canBecomeChildOfBinderDocument_failureReason(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, int* reason) const;
    bool binderDocuments_canBecomeChildOfBinderDocument(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) const;
    // Drops of binder items: this project's (the dragged items) or, unless restrictToLocal, another
    // project's archived copies. Generic or none.
    quint64 validateInternalDrop_inParent_restrictToLocal(
        const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, bool restrictToLocal);
    // Moves the dragged items (one undo step), or with Option and PLMOptionDragCreatesDuplicates copies them;
    // with a label index the label of that list position.
    bool acceptLocalDrop_parent_childIndex_labelIndex(const platform::DraggingInfo& info,
        const PLMBinderDocumentPointer& parent, qsizetype childIndex, qsizetype labelIndex = -1);
    // Drops from outside: another project's items, outline data, files, web addresses, text, TIFF, mind-map
    // notes. Generic or none.
    quint64 validateExternalDrop_inParent(const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent);
    // imported receives the new items; shouldSelect (preset true) whether to select them.
    bool acceptExternalDrop_inParent_atIndex_labelIndex_importedBinderDocuments_shouldSelect(
        const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, qsizetype index,
        qsizetype labelIndex = -1, PLMBinderDocumentList* imported = nullptr, bool* shouldSelect = nullptr);
    // Copies inserted from another project (they still carry its identities and metadata) made this
    // project's own, their files copied from the other package; the user hears once of copies lacking files.
    void copyInsertedBinderDocumentFiles_oldProjectPath_newProjectPath(
        const PLMBinderDocumentList& items, const QString& oldProjectPath, const QString& newProjectPath);
    // What a view that shows binder items answers for a drop: local items, another project's, or outside data.
    quint64 validateBinderItemsDrop(
        const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, bool restrictToLocal = false);
    bool acceptBinderItemsDrop(const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent,
        qsizetype childIndex, qsizetype labelIndex = -1, PLMBinderDocumentList* imported = nullptr);
    // True when the validation asked for the media warning: shown now instead of the drop.
    bool importedMediaToDraftDidAbortDrag();
    void showDraftImportWarning();
    static bool nodewickNoteContainsImages(const QVariantMap& note);

    // Outline records and mind-map notes as new items with their files (not inserted).
    bool acceptQuorvOutlineDataDragWithItems_inParent_atIndex_importedItems(const QVariantList& records,
        const PLMBinderDocumentPointer& parent, qsizetype index, PLMBinderDocumentList* imported);
    PLMBinderDocumentPointer binderDocumentForQuorvOutlineItem(const QVariantMap& record);
    PLMBinderDocumentPointer binderDocumentForNodewickNote_isDraftDrop(const QVariantMap& note, bool isDraftDrop);
    // The extension of a file named by outside data: letters and digits only, at most 16; empty otherwise.
    static QString safeFileExtension(const QString& extension);

    // --- platform::OutlineViewDataSource ------------------------------------------------------------------

    int numberOfChildrenOfItem(platform::OutlineView& view, const platform::OutlineItem& item) override;
    platform::OutlineItem child(platform::OutlineView& view, int index, const platform::OutlineItem& item) override;
    bool isItemExpandable(platform::OutlineView& view, const platform::OutlineItem& item) override;
    // The item's title: what the row's text field edits.
    QVariant objectValue(
        platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item) override;
    QString persistentObjectForItem(platform::OutlineView& view, const platform::OutlineItem& item) override;
    platform::OutlineItem itemForPersistentObject(platform::OutlineView& view, const QString& identifier) override;
    quint64 validateDrop(platform::OutlineView& view, const platform::DraggingInfo& info,
        const platform::OutlineItem& proposedItem, int proposedChildIndex) override;
    bool acceptDrop(platform::OutlineView& view, const platform::DraggingInfo& info, const platform::OutlineItem& item,
        int childIndex) override;

    // --- JXOutlineViewDelegate ----------------------------------------------------------------------------

    QWidget* viewForTableColumn(
        platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item) override;
    std::optional<QString> toolTipForCell(
        platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item) override;
    bool shouldEditTableColumn(
        platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item) override;
    void textFieldWillBeginEditing(platform::OutlineView& view, QLineEdit& field, const platform::TableColumn* column,
        const platform::OutlineItem& item) override;
    bool textShouldEndEditing(platform::OutlineView& view, const QString& text, const platform::TableColumn* column,
        const platform::OutlineItem& item) override;
    void textDidEndEditing(
        platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item) override;
    platform::IndexSet selectionIndexesForProposedSelection(
        platform::OutlineView& view, const platform::IndexSet& proposed) override;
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
    std::shared_ptr<JXTableRowView> outlineView_rowViewForItem(
        JXOutlineView& view, const platform::OutlineItem& item) override;
    void outlineView_didAddRowView_forRow(JXOutlineView& view, JXTableRowView& rowView, int row) override;

private:
    void _binderControllerInsertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index);
    void ensureIdentityOnArrival(const PLMBinderDocumentPointer& item);
    void prepareNewItem(const PLMBinderDocumentPointer& item, const QString& uuid);
    void registerUndo(std::function<void()> inverse);
    void endEditing();
    void markChanged();
    const void* notificationObject() const;
    void postTreeChange(const QString& name, const PLMBinderDocumentPointer& parent);
    void postInserted(const PLMBinderDocumentPointer& parent);
    void postRemoved(const PLMBinderDocumentPointer& parent);
    void hoist(const PLMBinderDocumentPointer& item, bool storeUnhoistedState);
    PLMBinderDocumentPointer defaultTemplateForGroup(const PLMBinderDocumentPointer& group, bool* supplierInDraft);
    PLMBinderDocumentPointer copyOfTemplate(const PLMBinderDocumentPointer& templateItem, const QString& title);
    bool isDraftOrInDraft(const PLMBinderDocument& item) const;
    void removeAllUndoActions();
    void applyLabelIndex(const PLMBinderDocumentList& items, qsizetype labelIndex);
    bool acceptDroppedText(const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, qsizetype index,
        qsizetype labelIndex, PLMBinderDocumentList* imported, bool* shouldSelect);
    bool acceptDroppedImage(const platform::MutableAttributedString& text, const PLMBinderDocumentPointer& parent,
        qsizetype index, qsizetype labelIndex, PLMBinderDocumentList* imported);
    PLMBinderDocumentPointer newFileItemFromData(
        const QString& title, qint64 type, const QString& extension, const QByteArray& data);
    qsizetype indexInContents(const PLMBinderDocument* item) const;
    void observe(const QString& name, std::function<void(const platform::Notification&)> handler);
    static PLMBinderDocumentPointer binderItem(const platform::OutlineItem& item);
    PLMBinderDocumentPointer itemAtRow(int row) const;
    void saveExpandedState();
    void applyRowViewSettings(JXTableRowView& rowView, const PLMBinderDocument& item, int row);
    bool labelsAreFullWidth() const;
    void observePreferences();
    void stopObservingPreferences();
    static QStringList observedPreferenceKeys();

    PLMBinderWindowPort* m_mainWindowController = nullptr;
    PLMBinderProjectPort* m_mainDocument = nullptr;
    PLMBinderMetadataPort* m_metadataModel = nullptr;
    PLMBinderOutlineViewServices* m_binder = nullptr;
    PLMBinderOutlineDocumentPort* m_outlineDocument = nullptr;
    QPointer<JXOutlineView> m_outlineView;
    std::unique_ptr<PLMBinderOutlineViewServices> m_outlineViewAdapter;
    QPointer<QMenu> m_contextMenu;
    QPointer<QMenu> m_trashContextMenu;
    PLMCollectionsControllerServices* m_collectionsController = nullptr;

    bool m_hidesOnlyTextIcons = false;
    bool m_hidesBinderIcons = false;
    bool m_isChangingTitle = false;
    bool m_showsSubdocumentsCount = false;
    platform::FontTraitMask m_folderFontTraits = platform::UnboldFontMask | platform::UnitalicFontMask;
    platform::FontTraitMask m_containerFontTraits = platform::UnboldFontMask | platform::UnitalicFontMask;
    bool m_selectionColorMatchesBackgroundColor = false;
    bool m_showsSecondarySelectionIndicator = false;
    int m_secondarySelectionRow = -1;
    double m_labelBackgroundColorOpacity = 1.0;
    bool m_binderBackgroundContrastsWithWhite = false;
    PLMBinderDocumentList m_levelHighlightedBinderDocuments;
    bool m_isAwake = false;
    bool m_observingPreferences = false;
    bool m_isUpdatingPlaceholder = false;
    bool m_dragDidFailByAddingMediaToDraft = false;
    PLMBinderDocumentList m_contents;
    std::weak_ptr<PLMBinderDocument> m_hoistedDocument;
    PLMBinderDocumentList m_draggedItems;
    QHash<QString, PLMBinderDocumentPointer> m_lookUpTable;
    QString m_draftFolderUUID;
    QString m_researchFolderUUID;
    QString m_trashFolderUUID;
    PLMBinderDocumentPointer m_draftFolder;
    PLMBinderDocumentPointer m_researchFolder;
    PLMBinderDocumentPointer m_trashFolder;
    std::vector<platform::ObserverToken> m_observers;
    std::shared_ptr<PLMPendingDataFolderListing> m_pendingDataFolderListing;
    PLMBinderPasteboardServices* m_pasteboardDocument = nullptr;
    QList<QPointer<PLMBinderPasteboardItem>> m_pasteboardItems;
    quint64 m_nodewickGroupCounter = 0;
};
