#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMNewItemKind.h"
#include "app/window/PLMWindowOwners.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class JXOutlineView;
class PLMBinderController;
class PLMBinderDocumentFileReading;
class PLMBinderDocumentTargetPanel;
class PLMCollection;
class PLMCollectionsController;
class PLMDocumentViewController;
class PLMEditorPaneWindowPort;
class PLMEmptyTrashSheet;
class PLMInspectorPort;
class PLMProgressPanel;
class PLMSearchField;
class QDialog;
class PLMProjectPort;
class PLMWindowEditors;
class PLMWindowPort;
class PLMWindowSidebars;
class QMimeData;
class QObject;
class QWidget;
namespace platform {
class CommandRegistry;
struct Error;
class Alert;
class AttributedString;
class TableView;
} // namespace platform

// The project window's commands on the binder's items: adding new ones where the user looks (with the reader
// of outside template files), moving and sorting them in the focused list, moving
// them to the Trash and deleting them for good (with the sheet that empties the Trash), and copying them to
// the clipboard, duplicating them (with the panel of a long copy), replacing a media item's file, and
// filing text from other programs as clippings or appending it to the current document or its notes, and
// the other commands on the selected items (separators, collections, bookmarks, selecting, hoisting, quotes),
// converting texts to the default formatting (with its options sheet), and the sheet of an item's target. It
// reads the window through its ports, works with the editors and the sidebars it is given, and asks the window
// through hooks only for what the window alone tells (the keyboard focus, the inspector, the focused list).
class PLM_EXPORT PLMWindowItemCommands final : public PLMAliasSourceChanging {
public:
    // What only the window answers.
    struct Hooks {
        std::function<QWidget*()> firstResponder;
        // The inspector, null before the window makes it, and its view.
        std::function<PLMInspectorPort*()> inspector;
        std::function<QWidget*()> inspectorView;
        std::function<bool()> isWindowLoaded;
        // The focused list's selection, with the focus elsewhere in the focused editor its current item (or,
        // when asked, the item of its docked copyholder holding the focus).
        std::function<PLMBinderDocumentList(bool includeCopyholder)> selectionIncludingEditorDocument;
    };

    // The commands work on the editors (the focused one with its full type, the binder's selection, the
    // sidebar lists' focus) and the sidebars (the collection tabs, the windowed search bar's field).
    PLMWindowItemCommands(PLMWindowPort& window, PLMEditorPaneWindowPort& panes, PLMWindowEditors& editors,
        PLMWindowSidebars& sidebars, Hooks hooks);
    ~PLMWindowItemCommands();
    PLMWindowItemCommands(const PLMWindowItemCommands&) = delete;
    PLMWindowItemCommands& operator=(const PLMWindowItemCommands&) = delete;

    // --- What the commands read of the window ----------------------------------------------------------------

    PLMProjectPort* mainDocument() const;
    PLMBinderController* binderController() const;
    JXOutlineView* binder() const;
    platform::TableView* searchResultsTable() const;
    platform::TableView* arbitraryCollectionTable() const;
    PLMBinderDocumentList currentSelection() const;
    PLMBinderDocumentList binderOrSearchSelection() const;
    // The project window (the parent of the commands' sheets); null before it loads.
    QWidget* window() const;
    PLMDocumentViewController* currentEditor() const;
    QWidget* firstResponder() const { return m_hooks.firstResponder(); }
    PLMCollectionsController* collectionsController() const;
    PLMInspectorPort* inspector() const { return m_hooks.inspector(); }
    bool isWindowLoaded() const { return m_hooks.isWindowLoaded(); }
    PLMBinderDocumentList currentSelectionIncludingCurrentEditorDocumentAndCopyholder(bool includeCopyholder) const
    {
        return m_hooks.selectionIncludingEditorDocument(includeCopyholder);
    }
    void endEditing();
    quint64 documentSplitType() const;
    bool sidebarListHasFocus() const;
    PLMBinderDocumentList binderSelection() const;
    QWidget* inspectorView() const { return m_hooks.inspectorView(); }
    PLMSearchField* searchViewField() const;
    bool isShowingSearchOrCollection() const;
    bool isShowingArbitraryCollection() const;
    bool isSearchActive() const;
    void selectBinderTabWithIdentifier(const QString& identifier);
    void selectAndEditBinderDocumentInFirstResponder(const PLMBinderDocumentPointer& item);
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items);
    bool isBinderVisible() const;
    QString selectedBinderTabIdentifier() const;
    PLMBinderDocumentList exportableDescendantsFromSelection(const PLMBinderDocumentList& items) const;
    void selectBinderDocumentsInCurrentCollection(const PLMBinderDocumentList& items);
    // The editor other than the focused one (itself while not split).
    PLMDocumentViewController* unfocussedDocumentViewController() const;
    // The editor's corkboard or outliner view when it holds the focus.
    static bool isGroupViewOf(const PLMDocumentViewController* editor, const QWidget* focus, bool corkboard);
    void selectBinderDocumentsInFirstResponder_undoable(const PLMBinderDocumentList& items, bool undoable);
    // The collection the focused list shows (the arbitrary collection table, or a corkboard or outliner of
    // a collection), null for others.
    std::shared_ptr<PLMCollection> currentCollectionForFirstResponder() const;
    // After changes that cannot be undone, nothing before them can be either.
    void clearProjectUndoHistory();

    // --- Moving and sorting items ----------------------------------------------------------------------------
    // The four directions act on the focused list: in the binder and the outliner Up and Down move among the
    // siblings and Left and Right dedent and indent; on a corkboard they follow the cards' layout; in the
    // collection table Up and Down reorder the collection. Each beeps when its validation refuses.

    // Registers the move, sort and shuffle commands, whose work is done here, in the window's registry.
    void registerMoveCommands(platform::CommandRegistry& registry);

    void moveBinderDocumentsUp();
    void moveBinderDocumentsDown();
    void moveBinderDocumentsLeft();
    void moveBinderDocumentsRight();
    // The toolbar's segmented controls: four segments (Up, Down, Left, Right), or two of Up and Down (tag 1)
    // or of Left and Right (tag 2).
    void moveBinderDocumentsFromSegmentedControl(QObject* sender);
    void sortChildrenAscending() { sortChildren(true); }
    void sortChildrenDescending() { sortChildren(false); }
    // Sender tag 1 sorts descending.
    void sortSelectedItems(QObject* sender);
    void shuffleChildren();
    void sortCollectionByBinderOrder();
    // Move To the folder the sender's menu item names.
    void moveBinderDocumentsTo(QObject* sender);
    void moveBinderDocuments_toParent(const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent);

    bool canMoveBinderDocuments() const { return canMoveBinderDocumentsForLabelThreadsOnly(false); }
    bool canMoveBinderDocumentsForLabelThreadsOnly(bool labelThreadsOnly) const;
    bool canIndentOrDedentSelectedBinderDocuments() const;
    bool canIndentSelectedBinderDocuments() const;
    bool canDedentSelectedBinderDocuments() const;
    bool canMoveSelectedBinderDocumentsBackOneDocument() const;
    bool canMoveSelectedBinderDocumentsForwardOneDocument() const;
    bool canMoveSelectedCorkboardBinderDocumentsUp() const;
    bool canMoveSelectedCorkboardBinderDocumentsDown() const;
    bool canMoveSelectedCorkboardBinderDocumentsLeft() const;
    bool canMoveSelectedCorkboardBinderDocumentsRight() const;
    bool canMoveBinderDocumentsUp() const;
    bool canMoveBinderDocumentsDown() const;
    bool canMoveBinderDocumentsLeft() const;
    bool canMoveBinderDocumentsRight() const;
    bool canSortOrShuffleChildren() const;
    bool canSortCollectionByBinderOrder() const;
    bool canMoveBinderDocuments_toNewParent(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) const;
    bool canMoveSelectedBinderDocumentsToNewParent(const PLMBinderDocumentPointer& parent) const;

    void indentSelectedBinderDocuments();
    void dedentSelectedBinderDocuments();
    void moveSelectedBinderDocumentsBackOneDocument();
    void moveSelectedBinderDocumentsForwardOneDocument();
    void moveSelectedCorkboardBinderDocumentsUp();
    void moveSelectedCorkboardBinderDocumentsDown();
    void moveSelectedCorkboardBinderDocumentsLeft();
    void moveSelectedCorkboardBinderDocumentsRight();
    void moveSelectedCorkboardBinderDocumentsToPreviousRowOrColumn();
    void moveSelectedCorkboardBinderDocumentsToNextRowOrColumn();
    void moveSelectedCorkboardBinderDocumentsToPreviousLabelThread();
    void moveSelectedCorkboardBinderDocumentsToNextLabelThread();
    // Ends editing in the window and gives the focus back to the list that had it.
    void endEditingAndSetFirstResponder();
    // Names the project's last undo step (unless undoing, or there is none).
    void nameUndoStep(const char* name);

    // --- Moving to the Trash and deleting for good -----------------------------------------------------------

    // Items may go to the Trash when there are some, none is a root and none is in the Trash already.
    bool canDeleteSelectedItems(const PLMBinderDocumentList& items) const;
    // "Move to Trash": the focused list's selection goes to the end of the Trash (undoable).
    void deleteSelectedItems();
    // Only items inside the Trash (not the Trash itself) may be deleted for good.
    bool canPermanentlyDeleteItems(const PLMBinderDocumentList& items) const;
    // Deletes the sidebar's selection for good, after the warning.
    void deletePermanently();
    // Asks (as a sheet) and deletes the items with all their descendants; beeps for items outside the Trash.
    void permanentlyDeleteBinderDocumentsWithWarning(const PLMBinderDocumentList& items);
    // The alert that asks before deleting the items for good (their descendants counted).
    static platform::Alert permanentDeletionAlertForBinderDocuments(const PLMBinderDocumentList& items);
    // The sheet that asks before everything in the Trash is deleted; tag 1 confirms.
    void emptyTrash();
    void endEmptyTrashSheet(QObject* sender);
    PLMEmptyTrashSheet* emptyTrashSheet() const;

    // --- Copying items to the clipboard ----------------------------------------------------------------------

    // Where the rich text of copied items comes from: none (titles only), index cards or outliner rows.
    enum class ItemCopyStyle { TitlesOnly, IndexCards, OutlinerRows };
    // The copy of the current selection (or of the items): UUIDs, titles, rich text of the focused corkboard
    // or of an outliner showing synopses, and the picture of a single image item.
    void copy();
    void copyDocuments(const PLMBinderDocumentList& items);
    std::unique_ptr<QMimeData> mimeDataForCopiedDocuments_style(
        const PLMBinderDocumentList& items, ItemCopyStyle style) const;
    ItemCopyStyle copyStyleOfFirstResponder() const;
    void copyAsPlumenerLinksToC() { copyAsPlumenerLinksListIncludingUntitledDocuments_pasteboardType(true, LinksToC); }
    void copyTitledDocumentsAsPlumenerLinksToC()
    {
        copyAsPlumenerLinksListIncludingUntitledDocuments_pasteboardType(false, LinksToC);
    }
    void copyAsStructuredPlumenerLinksList()
    {
        copyAsPlumenerLinksListIncludingUntitledDocuments_pasteboardType(true, StructuredLinks);
    }
    void copyTitledDocumentsAsStructuredPlumenerLinksList()
    {
        copyAsPlumenerLinksListIncludingUntitledDocuments_pasteboardType(false, StructuredLinks);
    }
    void copyAsPlumenerLinksListIncludingUntitledDocuments_pasteboardType(bool includeUntitled, const QString& type);
    // "x-plumener-item://<project path>?id=<UUID>", percent-escaped.
    QString externalLinkForBinderDocument(const PLMBinderDocumentPointer& item) const;
    void copyDocumentLink() { copyDocumentLinkForSelection(currentSelection()); }
    void copyDocumentLinkFromBinder() { copyDocumentLinkForSelection(binderOrSearchSelection()); }
    void copyDocumentLinkForSelection(const PLMBinderDocumentList& selection);
    // The texts of the selected text items joined by the separator the preferences choose.
    platform::AttributedString joinedTextOfBinderDocuments(const PLMBinderDocumentList& items);
    void copyTextOfSelectedDocuments();
    static inline const QString LinksToC = QStringLiteral("com.quorvane.plumener.pasteboard.links-toc");
    static inline const QString StructuredLinks = QStringLiteral("com.quorvane.plumener.pasteboard.structured-links");

    // --- Duplicating items and the copying panel -------------------------------------------------------------

    void duplicateSelectedItems() { duplicateSelectedItemsWithDescendants(true); }
    void simpleDuplicateSelectedItems() { duplicateSelectedItemsWithDescendants(false); }
    void duplicateSelectedItemsWithDescendants(bool withDescendants);
    // The window's duplicate-documents sheet, shown by whoever asks about duplicates; its buttons end it with
    // their tag.
    void setDuplicateDocsSheet(QDialog* sheet);
    QDialog* duplicateDocsSheet() const;
    void endDuplicateDocsSheet(QObject* sender);
    // Inserts copies (new UUIDs, copied files) under the parent at the index, into the collection at its
    // index (-1 the end) when given, and selects them when asked; the copies, empty when none could be made.
    PLMBinderDocumentList
    copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index,
        bool copyDescendants, const std::shared_ptr<PLMCollection>& collection, qsizetype collectionIndex,
        bool makeTitlesUnique, bool select);
    // Copies with new UUIDs and copied files (not inserted): roots become folders; with textOnly only texts
    // and folders; with the panel shown each item runs it once, and a stop returns the copies made so far.
    PLMBinderDocumentList
    uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
        const PLMBinderDocumentList& items, bool includingChildren, bool textOnly, bool andSnapshots,
        bool updateFileDates, bool isShowingModalCopyingPanel, bool* didCancel);
    PLMBinderDocumentList uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        const PLMBinderDocumentList& items, bool includingChildren, bool andSnapshots, bool updateFileDates);
    void copyDocumentsWithUniqueMainTextToNewFolder();
    // The text items whose trimmed text no earlier item had, in project order.
    PLMBinderDocumentList binderDocumentsWithUniqueMainText() const;
    // The modal panel of a long copy (null while none shows); its Stop button sends stopModalCopy.
    void showModalCopyingPanelWithCount(qsizetype count);
    void updateModalCopyingPanelProgress();
    void stopModalCopy();
    void endModalCopyingPanel();
    PLMProgressPanel* copyingPanel() const { return m_copyingPanel.get(); }

    // --- Replacing media files and alias targets -------------------------------------------------------------

    // Asks for a new file (or alias target) for the single selected media or alias item.
    void changeMediaOrAliasSourceLocation();
    // The file the open panel chose; tests answer it themselves. An empty path is a cancelled panel.
    using MediaFileChooser = std::function<QString(const QStringList& mimeTypes)>;
    void setMediaFileChooser(MediaFileChooser chooser) { m_mediaFileChooser = std::move(chooser); }
    // Ask for the new target of an alias item, or for the new file of a media item, and put it in place.
    void changeAliasSourceLocationForBinderDocument(const PLMBinderDocumentPointer& item) override;
    void replaceMediaFileForBinderDocument(const PLMBinderDocumentPointer& item);
    // Put the chosen file in place of the item's (an alias: a link to it); false with the error shown when
    // the new file could not be written, the item then unchanged.
    bool changeAliasSourceLocationForBinderDocument_toFile(const PLMBinderDocumentPointer& item, const QString& path);
    bool replaceMediaFileForBinderDocument_withFile(const PLMBinderDocumentPointer& item, const QString& path);

    // --- Clippings and appending text from other programs ----------------------------------------------------

    // Asks for a clipping's title (when the preference asks for one); none when cancelled.
    std::optional<QString> servicesClippingTitleWithDefaultTitle(const QString& defaultTitle);
    static QString defaultClippingTitle();
    void createClippingFromAttributedString(const platform::AttributedString& text);
    void createClippingFromString(const QString& string);
    PLMBinderDocumentPointer createClippingFromAttributedString_withTitle(
        const platform::AttributedString& text, const QString& title);
    void appendAttributedStringToCurrentTextDocument(const platform::AttributedString& text);
    void appendStringToCurrentTextDocument(const QString& string);
    void appendAttributedStringToCurrentDocumentNotes(const platform::AttributedString& text);
    void appendStringToCurrentDocumentNotes(const QString& string);
    // The six text services by name ("createClipping" ...), with rich text when there is some; false for an
    // unknown name.
    bool performTextService(
        const QString& name, const std::optional<platform::AttributedString>& richText, const QString& plainText);
    // The clipboard as a clipping or appended to the current document or its notes.
    void createClippingFromClipboard();
    void appendClipboardToDocument();
    void appendClipboardToNotes();
    // Replaces the title panel (tests answer in its place); an empty function restores the panel.
    using ClippingTitlePrompt = std::function<std::optional<QString>(const QString& panelTitle, const QString&)>;
    static ClippingTitlePrompt setClippingTitlePrompt(ClippingTitlePrompt prompt);
    bool isServicesClippingTitlePanelModal() const { return m_isServicesClippingTitlePanelModal; }

    // --- Commands on the selected items ----------------------------------------------------------------------

    // With the focus in the focused editor's text, all the items it shows; else the current selection.
    PLMBinderDocumentList currentSelectionIncludingAllEditorDocuments() const;
    void toggleSelectedDocumentsAsBinderSeparators();
    void addToCollection(QObject* sender);
    void addToNewCollection();
    bool canSelectCurrentGroup() const;
    void selectCurrent();
    bool canSelectExportableSubdocuments() const;
    void selectExportableSubdocuments();
    void toggleHoistBinder();
    bool canToggleHoistBinder() const;
    void addSelectionToBookmarks();
    void removeSelectionFromBookmarks();
    void addBinderOrSearchSelectionToBookmarks();
    void removeBinderOrSearchSelectionFromBookmarks();
    void educateQuotesInSelectedRanges() { educateQuotesInTitlesOfBinderDocuments(currentSelection()); }
    void straightenQuotesInSelectedRanges() { straightenQuotesInTitlesOfBinderDocuments(currentSelection()); }
    void educateQuotesInTitlesOfBinderDocuments(const PLMBinderDocumentList& items);
    void straightenQuotesInTitlesOfBinderDocuments(const PLMBinderDocumentList& items);

    // --- Converting text to the default formatting ------------------------------------------------------------

    // The focused editor's text documents while its text has the focus, else the selection; with Alt held the
    // stored options apply without the options sheet.
    void convertFormatOfSelectedDocuments();
    static bool canConvertFormatOfBinderDocuments(const PLMBinderDocumentList& items);
    void convertFormatOfBinderDocuments_showOptions_forWindow(
        const PLMBinderDocumentList& items, bool showOptions, QWidget* window);
    void convertFormatOfBinderDocuments(const PLMBinderDocumentList& items);
    // The options sheet while it shows.
    QDialog* convertFormatSheet() const;
    void endConvertFormatSheet(qint64 returnCode);

    // --- The target sheet -------------------------------------------------------------------------------------

    // Runs the target sheet for the item; its buttons end it (OK tag 1 applies, Cancel tag 0 does not).
    void orderFrontTargetPanelForBinderDocument(const PLMBinderDocumentPointer& item);
    void changeBinderDocumentTarget(QObject* sender);
    PLMBinderDocumentTargetPanel* targetPanel() const;

    // --- Adding new items -----------------------------------------------------------------------------------

    // Whether new items (only text items and folders, with text only) may be added, or files imported, at the
    // focused list's selection; with binder only, at the sidebar's selection whatever has the focus.
    bool canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(bool textOnly, bool binderOnly)
    {
        return canAddFilesAtCurrentSelectionForImport_withTextOnly_checkBinderOnly(false, textOnly, binderOnly);
    }
    bool canImportFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(bool textOnly, bool binderOnly)
    {
        return canAddFilesAtCurrentSelectionForImport_withTextOnly_checkBinderOnly(true, textOnly, binderOnly);
    }
    bool canAddFilesAtCurrentSelectionForImport_withTextOnly_checkBinderOnly(
        bool forImport, bool textOnly, bool binderOnly);
    // Whether new items may go into the parent (none: the top level).
    bool canAddNewFilesWithTextOnly_toParent(bool textOnly, const PLMBinderDocumentPointer& parent);

    // Puts the new item where the user looks (next to or inside the focused list's selection, into the shown
    // collection or joined text), inserts it, puts its title into editing or opens it, and empties the project's
    // undo history. With decideTextMode the item takes the editor's text mode; isAddingDefault says it is a
    // copy of a group's default child template.
    void addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(
        const PLMBinderDocumentPointer& item, bool decideTextMode, bool isAddingDefault);
    void addNewItemAtSelection(const PLMBinderDocumentPointer& item)
    {
        addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(item, false, false);
    }
    // True when the new item goes after the target as its sibling, false when into it as its last child.
    bool shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& target, bool isAddingDefault) const;
    // The focused editor's joined text made to include the new item.
    void reloadAndDisplayPlumenings_toIncludeNewBinderDocument_currentSelectedDocument_revealInSourceList(
        const PLMBinderDocumentList& shown, const PLMBinderDocumentPointer& item,
        const PLMBinderDocumentPointer& current, bool reveal);
    // The new card's place on a freeform corkboard: next to the selected card, else the visible area's corner.
    void setCorkboardCoordinateForNewDocument_byPlacingCardNextToSelectedDocument_inParent(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& selected,
        const PLMBinderDocumentPointer& parent);
    // A copy of the default template (isTemplate true) or a new empty text.
    PLMBinderDocumentPointer defaultItemForAddingIsTemplate(bool* isTemplate);
    PLMBinderDocumentPointer copiedTemplateBinderDocumentFromTemplateBinderDocument(
        const PLMBinderDocumentPointer& templateItem);
    PLMBinderDocumentPointer externalTemplateBinderDocumentFromExternalTemplateFile_error(
        const QString& path, platform::Error* error);
    PLMBinderDocumentPointer binderDocumentFromFile_error(const QString& path, platform::Error* error);
    bool canChangeDefaultChildTemplateForCurrentSelectionWithNewTemplateUUID(const QString& uuid);
    void changeDefaultChildTemplateForGroup(QObject* sender);
    // The import commands' reader of outside files; none keeps the outside template commands off.
    void setBinderDocumentFileReader(std::shared_ptr<PLMBinderDocumentFileReading> reader);
    bool canReadOutsideFiles() const { return m_fileReader != nullptr; }

    // The add commands.
    void addNewTextItem() { addNewTextItemWithLabel(std::nullopt); }
    void addNewTextItemWithLabel(const std::optional<qint64>& label);
    void addNewGroupItem() { addNewGroupItemWithLabel(std::nullopt); }
    void addNewGroupItemWithLabel(const std::optional<qint64>& label);
    void addNewDefaultItem() { addNewDefaultItemWithLabel(std::nullopt); }
    void addNewDefaultItemWithLabel(const std::optional<qint64>& label);
    void addNewItemFromTemplate(QObject* sender);
    void addNewItemFromTemplateBinderDocument(const PLMBinderDocumentPointer& templateItem)
    {
        addNewItemFromTemplateBinderDocument_label(templateItem, std::nullopt);
    }
    void addNewItemFromTemplateBinderDocument_label(
        const PLMBinderDocumentPointer& templateItem, const std::optional<qint64>& label);
    void addNewItemFromExternalTemplate(QObject* sender);
    void addNewItemFromExternalTemplateFile(const QString& path)
    {
        addNewItemFromExternalTemplateFile_label(path, std::nullopt);
    }
    void addNewItemFromExternalTemplateFile_label(const QString& path, const std::optional<qint64>& label);
    // An add command's item for the sender (a template item, or a template file) with the label, when given.
    void addNewItemOfKind_sender_label(PLMNewItemKind kind, QObject* sender, const std::optional<qint64>& label);

    // The template that applies to a new item at the current selection; null when none.
    PLMBinderDocumentPointer defaultTemplateBinderDocumentForCurrentSelection();

private:
    // The open panel (or the tests' chooser) for the item's new file; apply runs with the chosen path.
    void chooseFileForBinderDocument_then(
        const PLMBinderDocumentPointer& item, const std::function<void(const QString&)>& apply);
    void sortChildren(bool ascending);
    void moveInDirection(int direction);

    PLMWindowPort& m_window;
    PLMEditorPaneWindowPort& m_panes;
    PLMWindowEditors& m_editors;
    PLMWindowSidebars& m_sidebars;
    Hooks m_hooks;
    QPointer<PLMEmptyTrashSheet> m_emptyTrashSheet;
    QPointer<QDialog> m_duplicateDocsSheet;
    std::unique_ptr<PLMProgressPanel> m_copyingPanel;
    MediaFileChooser m_mediaFileChooser;
    bool m_isServicesClippingTitlePanelModal = false;
    QPointer<QDialog> m_convertFormatSheet;
    QPointer<PLMBinderDocumentTargetPanel> m_targetPanel;
    std::shared_ptr<PLMBinderDocumentFileReading> m_fileReader;
};
