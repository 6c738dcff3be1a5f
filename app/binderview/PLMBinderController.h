#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binder/PLMBinderTree.h"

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
#include <memory>
#include <optional>
#include <vector>

class JXImageAndTextCellView;
class PLMBinderOutlineDocumentPort;
class PLMBinderOutlineViewPort;
class QClipboard;
class QMimeData;
class QObject;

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

// The binder's controller: the binder's tree (PLMBinderTree, which it is) together with the data source and
// delegate of the binder's outline view: rows under the hoisted folder, the cell of each row (icon, font,
// title or placeholder, count of subdocuments, label colours), the row views (label tints, the secondary
// selection marker, level highlights, separators), title editing in place, the saved expanded state, keys
// and context menus; and the source and target of drags of binder items for every view that shows them
// (the one pasteboard item of dragged items, drops of items, outside data and keywords).
//
// The project document owns it as its binder (made through the maker installMaker() installs); the window
// controller sets its outline view, window, outline document and collections and outlives their use.
// Main thread only.
class PLM_EXPORT PLMBinderController : public PLMBinderTree,
                                       public platform::OutlineViewDataSource,
                                       public JXOutlineViewDelegate {
public:
    PLMBinderController();
    ~PLMBinderController() override;

    // Makes every project document's binder a binder controller (the window layer installs it at start).
    static void installMaker();
    // The binder controller of a project's binder; null for a binder without a view.
    static PLMBinderController* of(PLMBinderTree* binder);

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
    // The keyword identifiers of a keyword drag (a binary property list of keyword archives).
    static QList<qint64> draggedKeywordIDs(const QMimeData* data);

    // Handlers of the notifications the controller observes (public for the window controller's use).
    void binderItemsNeedReload(const PLMBinderDocumentList& items);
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
    // What a view that shows binder items answers for a drop: local items, another project's, or outside data.
    quint64 validateBinderItemsDrop(
        const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, bool restrictToLocal = false);
    bool acceptBinderItemsDrop(const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent,
        qsizetype childIndex, qsizetype labelIndex = -1, PLMBinderDocumentList* imported = nullptr);
    // True when the validation asked for the media warning: shown now instead of the drop.
    bool importedMediaToDraftDidAbortDrag();
    void showDraftImportWarning();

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
    std::optional<QString> accessibleTextForCell(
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

protected:
    void newBinderWillBeCreated() override { m_draggedItems.clear(); }

private:
    bool acceptDroppedText(const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, qsizetype index,
        qsizetype labelIndex, PLMBinderDocumentList* imported, bool* shouldSelect);
    bool acceptDroppedImage(const platform::MutableAttributedString& text, const PLMBinderDocumentPointer& parent,
        qsizetype index, qsizetype labelIndex, PLMBinderDocumentList* imported);
    void applyLabelIndex(const PLMBinderDocumentList& items, qsizetype labelIndex);
    // Puts one item made from a drop at the place, with the drop's label, and adds it to what was imported.
    bool placeDroppedItem(const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index,
        qsizetype labelIndex, PLMBinderDocumentList* imported);
    static PLMBinderDocumentPointer binderItem(const platform::OutlineItem& item);
    PLMBinderDocumentPointer itemAtRow(int row) const;
    void saveExpandedState();
    void applyRowViewSettings(JXTableRowView& rowView, const PLMBinderDocument& item, int row);
    bool labelsAreFullWidth() const;
    void observePreferences();
    void stopObservingPreferences();
    static QStringList observedPreferenceKeys();

    PLMBinderOutlineDocumentPort* m_outlineDocument = nullptr;
    QPointer<JXOutlineView> m_outlineView;
    std::unique_ptr<PLMBinderOutlineViewPort> m_outlineViewAdapter;
    QPointer<QMenu> m_contextMenu;
    QPointer<QMenu> m_trashContextMenu;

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
    PLMBinderDocumentList m_draggedItems;
    QList<QPointer<PLMBinderPasteboardItem>> m_pasteboardItems;
};
