#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMAccessoryHeaderView.h"
#include "app/controls/PLMSearchField.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMEmptyTrashSheet.h"
#include "app/window/PLMMainSplitController.h"
#include "app/window/PLMToolbarImageButton.h"
#include "app/window/PLMWindowEditors.h"
#include "app/window/PLMWindowFullScreen.h"
#include "app/window/PLMWindowItemCommands.h"
#include "app/window/PLMWindowOwners.h"
#include "app/window/PLMWindowSidebars.h"
#include "framework/controls/JXDragWellToolbarButton.h"
#include "framework/controls/JXPopoverToolbarItem.h"
#include "framework/controls/JXViewToolbarItem.h"
#include "framework/tables/JXNavigationToolbarView.h"
#include "framework/tables/JXOutlineView.h"
#include "framework/tables/JXToolbar.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/appkit/TableView.h"
#include "platform/appkit/Toolbar.h"
#include "platform/appkit/ViewController.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributedString.h"

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QPointer>
#include <QStackedWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PLMEditorPanePort;
class PLMInspectorWindowPort;
class PLMProjectSearchWindowPort;
class PLMQuickSearchWindowPort;
class PLMSearchResultsPort;
class PLMSynopsisFinderPanel;
class PLMSynopsisFinderWindowPort;
class PLMToolbarSearchResults;
class JXBaseTextView;
class JXTextFormatBarController;
class PLMBinderController;
class PLMBinderDocumentFileReading;
class PLMDocumentWindowCommands;
class PLMBinderDocumentTargetPanel;
class PLMMediaPlayerViewing;
class PLMCollection;
class PLMCollectionsController;
class PLMDocumentViewController;
class PLMProgressPanel;
class PLMProjectPort;
class PLMMetadataMenus;
struct PLMBinderMenus;
class PLMDocumentWindowMenusPort;
class PLMMainDocument;
class PLMWindowBinderOutlineDocument;
class PLMWindowDocumentLinkTarget;
class PLMMainWindowContentView;
class PLMSlideInSidebars;
class PLMWindowLayouts;
class PLMWindowToolbar;
class PLMWindowFormatBar;
namespace platform {
class Menu;
class MenuItem;
} // namespace platform

// The editor panes' services as the project window gives them. Two of them (the focused editor, the editor
// the inspector is locked to) answer with the panes' base type; the window answers them here under names of
// its own, so that its accessors of the same names can answer with its editors' full type while its header
// only declares that type (the editor's header is not for everyone who includes the window's).
class PLM_EXPORT PLMMainWindowEditorPanes : public PLMEditorPaneWindowPort {
public:
    ~PLMMainWindowEditorPanes() override;

    PLMEditorPanePort* currentDocumentViewController() final { return currentEditorPane(); }
    PLMEditorPanePort* lockedInspectorDocumentViewController() const final { return lockedInspectorEditorPane(); }
    PLMCollectionsPort* collectionsController() const final { return collectionsPort(); }

protected:
    virtual PLMEditorPanePort* currentEditorPane() const = 0;
    virtual PLMEditorPanePort* lockedInspectorEditorPane() const = 0;
    virtual PLMCollectionsPort* collectionsPort() const = 0;
};

// The Window port as the project window gives it, for the same reason: its collection tabs answer with the
// port's type here and with the collections controller's full type from the window itself.
class PLM_EXPORT PLMMainWindowPort : public PLMWindowPort {
public:
    ~PLMMainWindowPort() override;

    PLMCollectionsPort* collectionsController() const final { return collectionsPort(); }

protected:
    virtual PLMCollectionsPort* collectionsPort() const = 0;
};

// The window controller of one open project. It owns the project window: the sidebar (the binder outline,
// the search results and an arbitrary collection, one at a time), the two editor panes (the main and the
// supporting editor, which keep their autosave names while their positions may swap), the inspector's place,
// and the split controller that arranges them. It routes the sidebar's selection into the editors it drives
// (the binder selection mode), 0.1 s after the selection settles, follows the keyboard focus to tell the
// focused editor, and answers the window's commands on the responder chain.
//
// The project document makes one when its window is wanted (see PLMProjectPort::setWindowControllerMaker);
// the window loads on first use. Main thread only.
//
// The controller is itself the Window port (PLMWindowPort) rather than lending an adapter: the callers below
// reach the port from the window controller a project document holds (or the one that set itself on them),
// so the port has to be that object, as the editor panes' services already are.
//
// Its currentDocumentViewController(), lockedInspectorDocumentViewController() and collectionsController() hide
// on purpose the ports' operations of the same names (which PLMMainWindowEditorPanes and PLMMainWindowPort
// answer): hence no overloaded-virtual warning.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
class PLM_EXPORT PLMMainWindowController : public platform::WindowController,
                                           public PLMMainWindowPort,
                                           public PLMMainWindowEditorPanes,
                                           public PLMSearchFieldDelegate {
public:
    PLMMainWindowController();
    ~PLMMainWindowController() override;

    // The maker the application installs in the project document.
    static std::shared_ptr<platform::WindowController> makeForDocument(PLMProjectPort& document);

    // The label, status or icon chooser of the toolbar, when the choosers are installed.
    std::unique_ptr<platform::ToolbarItem> makeChooserToolbarItem(const QString& identifier);
    PLMProjectPort* mainDocument() const override;
    // The project's undo manager, which keeps its own count apart from the platform document's: the binder,
    // the corkboard and the outliner undo through it.
    platform::UndoManager* undoManager() const override;
    PLMBinderController* binderController() const override;
    PLMMainSplitController* mainSplitController() const { return m_editors->splitController(); }
    // The sidebar's collection tabs (made when the window loads): the window's own code sees the whole
    // controller here (not const, so that it hides the ports' const operation, which answers with
    // PLMCollectionsPort).
    PLMCollectionsController* collectionsController() { return m_sidebars->collectionsController(); }
    // The project's commands that act on this window (none until the window has a project document).
    PLMDocumentWindowCommands* documentWindowCommands() const { return m_documentWindowCommands.get(); }

    // --- Views -----------------------------------------------------------------------------------------------

    JXOutlineView* binder() const override { return m_sidebars->binder(); }
    platform::TableView* searchResultsTable() const override { return m_sidebars->searchResultsTable(); }
    // The project search of the window's search fields and results list (the editors' view of it).
    PLMSearchResultsPort* searchResultsController() const override;
    platform::TableView* arbitraryCollectionTable() const override { return m_sidebars->arbitraryCollectionTable(); }
    QStackedWidget* binderTabView() const override { return m_sidebars->binderTabView(); }
    QWidget* binderView() const override { return m_sidebars->binderView(); }
    // The sidebar: its lists, the windowed search bar and header bars, the collections, zoom and the media
    // commands.
    PLMWindowSidebars& sidebars() const { return *m_sidebars; }
    QWidget* inspectorView() const { return m_inspectorView; }
    PLMInspectorPort* inspector() const { return m_inspector.get(); }
    // The project's Synopsis Finder, made when first shown (null before, and without a maker).
    PLMSynopsisFinderPanel* synopsisFinder() const { return m_synopsisFinder.get(); }
    void showSynopsisFinder();
    // What the window's inspector is served by (composition mode's inspector uses the same).
    PLMInspectorWindowPort* inspectorWindowServices() const { return m_inspectorWindowServices.get(); }
    // The identifier of the sidebar's shown tab item; selecting one by identifier.
    QString selectedBinderTabIdentifier() const override;
    void selectBinderTabWithIdentifier(const QString& identifier) override;

    // --- Editors ---------------------------------------------------------------------------------------------
    // The split and its editors are held by PLMWindowEditors (editors()); these answer from it.

    PLMDocumentViewController* mainDocumentViewController() const { return m_editors->mainEditor(); }
    PLMDocumentViewController* supportingDocumentViewController() const { return m_editors->supportingEditor(); }
    // The focused editor: always one of the two; the main editor while not split. (The editor panes' services
    // ask for it as a pane, through PLMMainWindowEditorPanes: this one answers with the editor's own type.)
    PLMDocumentViewController* currentDocumentViewController() const { return m_editors->currentEditor(); }
    PLMDocumentViewController* currentEditor() const { return m_editors->currentEditor(); }
    // The width of the focused editor's view; 0 when there is none.
    double currentEditorWidth() const { return m_editors->currentEditorWidth(); }
    void setCurrentDocumentViewController(PLMDocumentViewController* editor)
    {
        m_editors->setCurrentDocumentViewController(editor);
    }
    PLMDocumentViewController* unfocussedDocumentViewController() const
    {
        return m_editors->unfocussedDocumentViewController();
    }
    bool isMainDocumentViewController(const PLMDocumentViewController* editor) const override
    {
        return editor && editor == mainDocumentViewController();
    }
    PLMDocumentViewController* splitDocumentViewControllerFor(const PLMDocumentViewController* editor) const override
    {
        return m_editors->splitDocumentViewControllerFor(editor);
    }
    // The editor whose view is first (top or left) or second in the editor split; the focused editor when
    // not split.
    PLMDocumentViewController* topOrLeftDocumentViewController() const
    {
        return m_editors->topOrLeftDocumentViewController();
    }
    PLMDocumentViewController* bottomOrRightDocumentViewController() const
    {
        return m_editors->bottomOrRightDocumentViewController();
    }
    // The window's split and editors, the inspector lock, the binder selection mode, the opening, focus-moving
    // and text commands of the editors.
    PLMWindowEditors& editors() const { return *m_editors; }

    // --- Splits ----------------------------------------------------------------------------------------------

    // Once the split controller has gone the window is going away: not split, and nothing to resize (the
    // editors' docked copyholders ask as they leave with it).
    quint64 documentSplitType() const override { return m_editors->documentSplitType(); }
    void recalculateMinimumWindowSizeForVerticalSplit(bool verticalSplit) override
    {
        if (PLMMainSplitController* split = mainSplitController())
            split->recalculateMinimumWindowSizeForVerticalSplit(verticalSplit);
    }
    bool mainWindowIsClosing() const override
    {
        return !mainSplitController() || mainSplitController()->mainWindowIsClosing();
    }
    bool resizeEditorSubviewsInSplitView_oldSize_minEditorThickness(
        platform::SplitView& splitView, const QSize& oldSize, int minimum) override
    {
        mainSplitController()->resizeEditorSubviewsInSplitView_oldSize_minEditorThickness_isRestoringSplitView(
            splitView, oldSize, minimum, false);
        return true;
    }
    bool documentViewControllerIsSplit() const { return documentSplitType() != 0; }
    void setDocumentSplitType(quint64 type) { m_editors->setDocumentSplitType(type); }
    bool docSplitButtonPerformsHorizontalSplit() const { return m_editors->docSplitButtonPerformsHorizontalSplit(); }
    // Exchanges the places and roles of the two editors.
    void switchDocumentViewControllers() { m_editors->switchDocumentViewControllers(); }
    // The split buttons' action: opens the split in the remembered orientation (the other one with Option),
    // or closes it keeping the editor whose button was pressed.
    void toggleDocumentViewSplitType(QAbstractButton* sender) { m_editors->toggleDocumentViewSplitType(sender); }
    // The menu command: by the tag, 2002 toggles the remembered orientation, 2003 one editor above the other,
    // others side by side; the split in force closes.
    void changeDocumentSplit(qint64 tag) { m_editors->changeDocumentSplit(tag); }
    // Closes the split keeping the focused editor.
    void closeSupportingDocumentView() { m_editors->closeSupportingDocumentView(); }
    // The split buttons show what a click (or with Option held, an Option-click) does.
    void modifierFlagsDidChange(const platform::Notification&) { m_editors->modifierFlagsDidChange(); }
    void mainSplitControllerWillChangeSplitTypeToType(quint64 type);
    static QString lastDocumentSplitTypeAutosaveName();

    // --- The inspector lock --------------------------------------------------------------------------------------

    // The editor the inspector is locked to; null when it follows the focus. (The panes' services ask for it as
    // a pane, through PLMMainWindowEditorPanes: this one answers with the editor's own type.)
    PLMDocumentViewController* lockedInspectorDocumentViewController() { return m_editors->lockedInspectorEditor(); }
    void setLockedInspectorDocumentViewController(PLMDocumentViewController* editor)
    {
        m_editors->setLockedInspectorDocumentViewController(editor);
    }
    void lockInspectorToDocumentViewController(PLMEditorPanePort* editor) override
    {
        m_editors->lockInspectorToDocumentViewController(editor);
    }
    void unlockInspector() override { m_editors->unlockInspector(); }
    bool isInspectorLocked() const { return m_editors->isInspectorLocked(); }
    void inspectorDidChangeLockedState(const platform::Notification& notification)
    {
        m_editors->inspectorDidChangeLockedState(notification);
    }
    void documentViewDidChangeInspectedBinderDocument(const platform::Notification& notification)
    {
        m_editors->documentViewDidChangeInspectedBinderDocument(notification);
    }
    bool isBinderVisible() const override { return m_editors->isBinderVisible(); }
    bool isInspectorVisible() const { return m_editors->isInspectorVisible(); }

    // --- Selection and the editors ---------------------------------------------------------------------------

    // 0 the focused editor, 1 top or left, 2 bottom or right, 3 the other editor, 4 both, 5 none.
    quint64 binderSelectionMode() const { return m_editors->binderSelectionMode(); }
    void setBinderSelectionMode(quint64 mode) { m_editors->setBinderSelectionMode(mode); }
    void setBinderSelectionModeLoadsNonGroupsInOtherEditor(bool flag)
    {
        m_editors->setBinderSelectionModeLoadsNonGroupsInOtherEditor(flag);
    }
    QList<PLMDocumentViewController*> documentViewControllersAffectedByBinderIgnoringAffectsNone(
        bool ignoreAffectsNone) const
    {
        return m_editors->documentViewControllersAffectedByBinderIgnoringAffectsNone(ignoreAffectsNone);
    }
    QList<PLMDocumentViewController*> documentViewControllersAffectedByBinder() const
    {
        return documentViewControllersAffectedByBinderIgnoringAffectsNone(false);
    }

    PLMBinderDocumentList binderSelection() const { return m_editors->binderSelection(); }
    PLMBinderDocumentList binderOrSearchSelection() const override;
    // The focused list's selection: the focused editor's corkboard or outliner selection, else the sidebar's
    // while the binder shows, else the focused editor's items.
    PLMBinderDocumentList currentSelection() const override;
    // The same, except that with the focus elsewhere in the focused editor its current item (or, when asked,
    // the item of its docked copyholder holding the focus).
    PLMBinderDocumentList currentSelectionIncludingCurrentEditorDocumentAndCopyholder(bool includeCopyholder) const;
    PLMBinderDocumentPointer binderOrSearchLastSelectedBinderDocument() const;
    PLMBinderDocumentList allBinderDocumentsInCurrentCollection() const override;
    bool isShowingSearchOrCollection() const override
    {
        return selectedBinderTabIdentifier() != PLMBinderTabIdentifier;
    }
    bool isShowingArbitraryCollection() const { return selectedBinderTabIdentifier() == PLMCollectionTabIdentifier; }
    bool isSearchActive() const { return selectedBinderTabIdentifier() == PLMSearchResultsTabIdentifier; }

    // Sidebar lists' selection changes (registered for every outline and table view).
    void binderSelectionDidChange(const platform::Notification& notification)
    {
        m_editors->binderSelectionDidChange(notification);
    }
    void searchTableOrCollectionSelectionDidChange(const platform::Notification& notification)
    {
        m_editors->searchTableOrCollectionSelectionDidChange(notification);
    }
    // Loads the sidebar's selection into the editors it drives; the event is the one of the change.
    void setBinderDocumentsUsingBinderSelectionWithCurrentEvent(const platform::Event& event)
    {
        m_editors->setBinderDocumentsUsingBinderSelectionWithCurrentEvent(event);
    }
    void updateNavigableEditorIndicators() override { m_editors->updateNavigableEditorIndicators(); }

    void saveBinderSelection() { m_editors->saveBinderSelection(); }
    void restoreBinderSelection();
    platform::IndexSet binderIndexesForIdentifiers(const QStringList& identifiers) const;
    void restoreSelectedBinderDocuments();

    platform::IndexSet revealBinderDocumentsInBinder_breakHoistIfNecessary_selectRevealedDocuments(
        const PLMBinderDocumentList& items, bool breakHoist, bool select);
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) override;
    // Selects them in the list the sidebar shows: in the binder without breaking a hoist, else in the search
    // results or the collection.
    void revealBinderDocumentsInCurrentSourceListIfPossible(const PLMBinderDocumentList& items) override;
    void selectBinderDocumentsInCurrentCollection(const PLMBinderDocumentList& items) override;
    PLMBinderDocumentList exportableDescendantsFromSelection(const PLMBinderDocumentList& items) const override;
    bool openBinderDocuments_inOtherDocumentViewControllerThan(
        const PLMBinderDocumentList& items, PLMEditorPanePort* pane) override
    {
        return m_editors->openBinderDocuments_inOtherDocumentViewControllerThan(items, pane);
    }

    // Shows the snapshot in the editor other than the given one, unlocked, splitting the window afterwards
    // when needed; false when the snapshot could not be shown.
    bool loadSnapshot_inOtherDocumentViewControllerThan(
        const QVariantMap& description, PLMDocumentViewController* editor) override
    {
        return m_editors->loadSnapshot_inOtherDocumentViewControllerThan(description, editor);
    }

    bool isRestoringSavedSelection() const override { return m_editors->isRestoringSavedSelection(); }
    void setRestoringSavedSelection(bool restoring) override { m_editors->setRestoringSavedSelection(restoring); }
    void setIgnoreSelectionChanges(bool ignore) override { m_editors->setRestoringSavedSelection(ignore); }
    void setDisableOptionClickSelectionAction(bool disable) override
    {
        m_editors->setDisableOptionClickSelectionAction(disable);
    }
    void setSelectionAffectsEditorEvenWhenWindowNotKey(bool affects) override
    {
        m_editors->setSelectionAffectsEditorEvenWhenWindowNotKey(affects);
    }

    // --- Title, focus and fonts ------------------------------------------------------------------------------

    QString windowTitleForDocumentDisplayName(const QString& displayName) override;
    // The window's title, and with it the navigation views' titles.
    void synchronizeWindowTitleWithDocumentName() override;
    // Tab from a sidebar list goes on to the focused editor's view.
    void updateSourceListKeyViewLoopForCurrentDocumentViewController() override;
    QString draftFolderDisplayTitle() const;
    QFont binderFont() const override { return m_sidebars->binderFont(); }
    void updateBinderFont() { m_sidebars->updateBinderFont(); }
    QWidget* window() const override;
    void endEditing() override;

    // --- Binder services ---------------------------------------------------------------------------------------

    PLMBinderDocumentPointer defaultTemplateBinderDocumentForCurrentSelection() override
    {
        return m_itemCommands->defaultTemplateBinderDocumentForCurrentSelection();
    }
    PLMBinderDocumentList uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        const PLMBinderDocumentList& items, bool includingChildren, bool andSnapshots, bool updateFileDates) override
    {
        return m_itemCommands->uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
            items, includingChildren, andSnapshots, updateFileDates);
    }

    // --- Adding new items --------------------------------------------------------------------------------------
    // The window's item commands (PLMWindowItemCommands) add the items.

    bool canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(bool textOnly, bool binderOnly) override
    {
        return canAddFilesAtCurrentSelectionForImport_withTextOnly_checkBinderOnly(false, textOnly, binderOnly);
    }
    bool canImportFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(bool textOnly, bool binderOnly)
    {
        return canAddFilesAtCurrentSelectionForImport_withTextOnly_checkBinderOnly(true, textOnly, binderOnly);
    }
    bool canAddFilesAtCurrentSelectionForImport_withTextOnly_checkBinderOnly(
        bool forImport, bool textOnly, bool binderOnly)
    {
        return m_itemCommands->canAddFilesAtCurrentSelectionForImport_withTextOnly_checkBinderOnly(
            forImport, textOnly, binderOnly);
    }
    bool canAddNewFilesWithTextOnly_toParent(bool textOnly, const PLMBinderDocumentPointer& parent) override
    {
        return m_itemCommands->canAddNewFilesWithTextOnly_toParent(textOnly, parent);
    }
    void addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(
        const PLMBinderDocumentPointer& item, bool decideTextMode, bool isAddingDefault)
    {
        m_itemCommands->addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(
            item, decideTextMode, isAddingDefault);
    }
    void addNewItemAtSelection(const PLMBinderDocumentPointer& item) { m_itemCommands->addNewItemAtSelection(item); }
    void setCorkboardCoordinateForNewDocument_byPlacingCardNextToSelectedDocument_inParent(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& selected,
        const PLMBinderDocumentPointer& parent)
    {
        m_itemCommands->setCorkboardCoordinateForNewDocument_byPlacingCardNextToSelectedDocument_inParent(
            item, selected, parent);
    }
    PLMBinderDocumentPointer binderDocumentFromFile_error(const QString& path, platform::Error* error) override
    {
        return m_itemCommands->binderDocumentFromFile_error(path, error);
    }
    void changeDefaultChildTemplateForGroup(QObject* sender)
    {
        m_itemCommands->changeDefaultChildTemplateForGroup(sender);
    }
    bool canReadOutsideFiles() const override { return m_itemCommands->canReadOutsideFiles(); }
    void addNewDefaultItem() override { m_itemCommands->addNewDefaultItem(); }
    void addNewDefaultItemWithLabel(const std::optional<qint64>& label)
    {
        m_itemCommands->addNewDefaultItemWithLabel(label);
    }
    void addNewItemOfKind_sender_label(
        PLMNewItemKind kind, QObject* sender, const std::optional<qint64>& label) override
    {
        m_itemCommands->addNewItemOfKind_sender_label(kind, sender, label);
    }

    // --- Selecting, revealing and renaming in the focused list ---------------------------------------------------

    // Selects the items in the list that has the focus (binder, search results, collection, or the focused
    // editor's corkboard or outliner); with undoable, undo selects them again.
    void selectBinderDocumentsInFirstResponder_undoable(const PLMBinderDocumentList& items, bool undoable) override;
    void selectAndEditBinderDocumentInFirstResponder(const PLMBinderDocumentPointer& item) override;
    // Revealing, renaming, expanding and collapsing, and stepping by container: see sidebars().

    // --- Moving to the Trash and deleting for good ---------------------------------------------------------------
    // The window's item commands (PLMWindowItemCommands) answer them.

    bool canDeleteSelectedItems(const PLMBinderDocumentList& items) const
    {
        return m_itemCommands->canDeleteSelectedItems(items);
    }
    void deleteSelectedItems() override { m_itemCommands->deleteSelectedItems(); }
    bool canPermanentlyDeleteSelection() const { return canPermanentlyDeleteItems(binderOrSearchSelection()); }
    bool canPermanentlyDeleteItems(const PLMBinderDocumentList& items) const override
    {
        return m_itemCommands->canPermanentlyDeleteItems(items);
    }
    void permanentlyDeleteBinderDocumentsWithWarning(const PLMBinderDocumentList& items) override
    {
        m_itemCommands->permanentlyDeleteBinderDocumentsWithWarning(items);
    }
    void emptyTrash() { m_itemCommands->emptyTrash(); }
    void endEmptyTrashSheet(QObject* sender) { m_itemCommands->endEmptyTrashSheet(sender); }

    // --- Moving and sorting items ---------------------------------------------------------------------------------
    // The window's item commands (PLMWindowItemCommands) move and sort the focused list's items.

    PLMWindowItemCommands& itemCommands() const { return *m_itemCommands; }
    void moveBinderDocumentsTo(QObject* sender) { m_itemCommands->moveBinderDocumentsTo(sender); }
    bool canMoveBinderDocumentsUp() const { return m_itemCommands->canMoveBinderDocumentsUp(); }
    bool canMoveBinderDocuments_toNewParent(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) const
    {
        return m_itemCommands->canMoveBinderDocuments_toNewParent(items, parent);
    }

    // --- Grouping, ungrouping and converting ------------------------------------------------------------------

    bool canGroupBinderDocuments(const PLMBinderDocumentList& items) const;
    // The selection goes into a new folder placed where its first item was; cannot be undone.
    void group();
    bool canUngroupBinderDocuments(const PLMBinderDocumentList& items) const;
    // The selected items' children move up beside them, after them; undoable.
    void ungroup();
    // Items of one kind only: all text items or all folders.
    bool canConvertBetweenGroupAndTextWithSelection(const PLMBinderDocumentList& items) const;
    // Texts become folders, or folders texts (by the first item); undoable, undo converting back.
    void convertBinderDocumentsBetweenGroupAndText(const PLMBinderDocumentList& items);
    void convertBetweenGroupAndText();
    // The sidebar's text items switch between ordinary text and script mode (by the first item).
    void changeTextMode();

    // --- Document links ---------------------------------------------------------------------------------------

    // Starts a link in the focused editor's text (the new-link sheet for its selection), else beeps.
    void createPlumenerLink();
    // Links the text view's selection to the target (or inserts the target's display title, linked, at an
    // empty or blank selection); without a target opens the new-link sheet. item is the one whose text is
    // edited (none for other texts).
    void createPlumenerLinkInTextView_forBinderDocument_linkID(
        platform::TextView& textView, const PLMBinderDocumentPointer& item, const QString& targetUUID) override;
    // A second "]" typed after "[[title]" in the same paragraph makes the bracketed title a link to the first
    // item of that title (or offers the new-link sheet for an unknown title). True when it handled the change,
    // which the caller then refuses as typed.
    bool autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
        platform::TextView& textView, const QList<platform::Range>& ranges, const std::optional<QStringList>& strings,
        const PLMBinderDocumentPointer& item) override;
    // Each document link in the text view's selection takes its target's display title (placeholder tags
    // such as "<$title>" stay); beeps when the selection holds no link.
    void updatePlumenerLinksToUseTargetTitles();
    void updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView) override;
    bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const override;
    bool goToCommentInInspector(platform::TextView& textView, const std::shared_ptr<JXComment>& comment) override;
    // The target gets a bookmark back to the referring item (never a root, never twice), when the preference
    // says so or the flag ignores it (the port adds the form without the flag).
    void addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument_ignoreBacklinksPreference(
        const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring,
        bool ignorePreference) override;

    // --- Copying items to the clipboard --------------------------------------------------------------------------
    // The window's item commands (PLMWindowItemCommands) copy the items.

    void copyDocuments(const PLMBinderDocumentList& items) { m_itemCommands->copyDocuments(items); }

    // --- Commands on the selected items ----------------------------------------------------------------------
    // The window's item commands (PLMWindowItemCommands) answer them.

    void addToCollection(QObject* sender) { m_itemCommands->addToCollection(sender); }
    bool canSelectCurrentGroup() const { return m_itemCommands->canSelectCurrentGroup(); }
    // Duplicating, the copying panel and replacing media files: the window's item commands
    // (PLMWindowItemCommands).
    PLMBinderDocumentList
    copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index,
        bool copyDescendants, const std::shared_ptr<PLMCollection>& collection, qsizetype collectionIndex,
        bool makeTitlesUnique, bool select)
    {
        return m_itemCommands
            ->copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
                items, parent, index, copyDescendants, collection, collectionIndex, makeTitlesUnique, select);
    }
    void changeAliasSourceLocationForBinderDocument(const PLMBinderDocumentPointer& item)
    {
        m_itemCommands->changeAliasSourceLocationForBinderDocument(item);
    }
    // The application never runs with restricted folder access: both grant at once.
    bool handleSandboxAccessToSymbolicLinkImageAtFileURL(const QUrl& url) const
    {
        Q_UNUSED(url);
        return true;
    }
    void handleSandboxAccessToAliasAtPathIfNecessary_window(const QString& path, QWidget* window) const
    {
        Q_UNUSED(path);
        Q_UNUSED(window);
    }
    void showModalCopyingPanelWithCount(qsizetype count) { m_itemCommands->showModalCopyingPanelWithCount(count); }
    void endModalCopyingPanel() { m_itemCommands->endModalCopyingPanel(); }

    // --- Item copies and copies into other projects -------------------------------------------------------------
    // Copies with new UUIDs and copied files (not inserted): roots become folders; with textOnly only texts
    // and folders; with the panel shown each item runs it once, and a stop returns the copies made so far.
    PLMBinderDocumentList
    uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
        const PLMBinderDocumentList& items, bool includingChildren, bool textOnly, bool andSnapshots,
        bool updateFileDates, bool isShowingModalCopyingPanel, bool* didCancel)
    {
        return m_itemCommands
            ->uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
                items, includingChildren, textOnly, andSnapshots, updateFileDates, isShowingModalCopyingPanel,
                didCancel);
    }
    PLMBinderDocumentList uniqueCopiesOfTextBinderDocumentsInArray(const PLMBinderDocumentList& items)
    {
        return uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
            items, true, true, true, false, false, nullptr);
    }
    bool canCopyBinderDocuments_toParent(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) const;
    bool canCopySelectedBinderDocumentsToParent(const PLMBinderDocumentPointer& parent) const;
    // Copy To: the folder the sender names; Copy to Project: the sender's represented object holds "Document"
    // (the target project's package path) and the folder.
    void copyBinderDocumentsTo(QObject* sender);
    bool canCopyBinderDocumentsToProjectForMenuItem(const QVariant& representedObject) const;
    void copyBinderDocumentsToProject(QObject* sender);
    // Runs in the target project: copies of another project's items inserted under the parent (index -1 the
    // end) and made this project's own.
    void copyBinderDocuments_fromProjectAtPath_parent_index(const PLMBinderDocumentList& items,
        const QString& projectPath, const PLMBinderDocumentPointer& parent, qsizetype index);
    const PLMBinderDocumentList& recentCopyToProjectFolders() const { return m_recentCopyToProjectFolders; }
    // The open project of a package path (the document controller's; tests give their own).
    using ProjectForPath = std::function<PLMProjectPort*(const QString& path)>;
    static void setProjectForPathResolver(ProjectForPath resolver);
    // The collection the focused list shows (the arbitrary collection table, or a corkboard or outliner of
    // a collection), null for others.
    std::shared_ptr<PLMCollection> currentCollectionForFirstResponder() const
    {
        return m_itemCommands->currentCollectionForFirstResponder();
    }
    // With the focus in the focused editor's text, all the items it shows; else the current selection.
    PLMBinderDocumentList currentSelectionIncludingAllEditorDocuments() const
    {
        return m_itemCommands->currentSelectionIncludingAllEditorDocuments();
    }

    // --- Synopses and titles ------------------------------------------------------------------------------------

    bool autoGenerateSynopsisCanUseSelection() const;
    void autoGenerateSynopsesOfSelectedDocuments();
    bool canSendSynopsesToMainText() const;
    void appendSynopsesToMainText();
    void clearDocumentTitles();
    void clearDocumentSynopses();

    // --- Opening items in editors, copyholders and quick reference ----------------------------------------------

    void goToCollection(QObject* sender) { m_editors->goToCollection(sender); }
    void openInCopyholder() { m_editors->openInCopyholder(); }
    // The focused editor's docked copyholder moves to the place in the sender's tag (0 top, 1 bottom, 2 left,
    // 3 right), or closes; the other editor's when only it has one.
    void changeCopyholderPosition(QObject* sender) { m_editors->changeCopyholderPosition(sender); }
    void showQuickReferenceForBinderDocument_modifierFlags(
        const PLMBinderDocumentPointer& item, quint64 modifierFlags) override
    {
        m_editors->showQuickReferenceForBinderDocument_modifierFlags(item, modifierFlags);
    }

    // --- Opening items in outside programs -------------------------------------------------------------------

    // Exactly one item with a file extension, an image, PDF, audio or video, web archive or other file.
    bool canOpenBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items) const override
    {
        return m_editors->canOpenBinderDocumentsInExternalEditor(items);
    }
    bool openBinderDocumentsInExternalEditor_appPath(
        const PLMBinderDocumentList& items, const QString& applicationPath) override
    {
        return m_editors->openBinderDocumentsInExternalEditor_appPath(items, applicationPath);
    }
    bool canChooseExternalEditor() const override { return m_editors->canChooseExternalEditor(); }
    void chooseExternalEditorForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        m_editors->chooseExternalEditorForBinderDocument(item);
    }
    void showQuickLookPanelWithURL_title(const QUrl& url, const QString& title) override
    {
        m_editors->showQuickLookPanelWithURL_title(url, title);
    }
    // The focused list's selection (or the focused editor's item) in its program; previewing one other file.
    void openInExternalEditor() { m_editors->openInExternalEditor(); }
    void openInQuickLook() { m_editors->openInQuickLook(); }

    // The web address a web page was imported from (the sidebar's one selected item) in the browser; only
    // http and https addresses.
    void openURLInBrowser() { m_editors->openURLInBrowser(); }

    // --- Converting text to the default formatting ---------------------------------------------------------------
    // The window's item commands (PLMWindowItemCommands) convert the texts.

    void convertFormatOfSelectedDocuments() { m_itemCommands->convertFormatOfSelectedDocuments(); }
    static bool canConvertFormatOfBinderDocuments(const PLMBinderDocumentList& items)
    {
        return PLMWindowItemCommands::canConvertFormatOfBinderDocuments(items);
    }
    void convertFormatOfBinderDocuments_showOptions_forWindow(
        const PLMBinderDocumentList& items, bool showOptions, QWidget* window) override
    {
        m_itemCommands->convertFormatOfBinderDocuments_showOptions_forWindow(items, showOptions, window);
    }
    void convertFormatOfBinderDocuments(const PLMBinderDocumentList& items)
    {
        m_itemCommands->convertFormatOfBinderDocuments(items);
    }
    void endConvertFormatSheet(qint64 returnCode) { m_itemCommands->endConvertFormatSheet(returnCode); }

    // --- Clippings and appending text from other programs --------------------------------------------------------
    // The window's item commands (PLMWindowItemCommands) file and append the text.

    static QString defaultClippingTitle() { return PLMWindowItemCommands::defaultClippingTitle(); }
    void createClippingFromAttributedString(const platform::AttributedString& text)
    {
        m_itemCommands->createClippingFromAttributedString(text);
    }
    void createClippingFromString(const QString& string) { m_itemCommands->createClippingFromString(string); }
    PLMBinderDocumentPointer createClippingFromAttributedString_withTitle(
        const platform::AttributedString& text, const QString& title)
    {
        return m_itemCommands->createClippingFromAttributedString_withTitle(text, title);
    }
    void appendAttributedStringToCurrentTextDocument(const platform::AttributedString& text)
    {
        m_itemCommands->appendAttributedStringToCurrentTextDocument(text);
    }
    void appendStringToCurrentTextDocument(const QString& string)
    {
        m_itemCommands->appendStringToCurrentTextDocument(string);
    }
    void appendAttributedStringToCurrentDocumentNotes(const platform::AttributedString& text)
    {
        m_itemCommands->appendAttributedStringToCurrentDocumentNotes(text);
    }
    void appendStringToCurrentDocumentNotes(const QString& string)
    {
        m_itemCommands->appendStringToCurrentDocumentNotes(string);
    }

    // --- Moving between editors and views ------------------------------------------------------------------------

    // The answer says whether the other editor shows the items afterwards.
    bool openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(
        const PLMBinderDocumentList& items, PLMDocumentViewController* editor, bool unlock)
    {
        return m_editors->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(
            items, editor, unlock);
    }
    // "Search List", "Collection List" or "Binder".
    QString nameOfCurrentBrowser() const { return m_editors->nameOfCurrentBrowser(); }
    bool browserHasFirstResponder() const { return m_editors->browserHasFirstResponder(); }

    // --- Showing the sidebars, zooming, and the editors' media ---------------------------------------------------

    // Toggling the sidebars, zooming and the media commands: see sidebars().
    void showBinderIfNecessary() { m_sidebars->showBinderIfNecessary(); }
    void revealInspectorIfNecessaryAndMakeKey(bool makeKey)
    {
        m_sidebars->revealInspectorIfNecessaryAndMakeKey(makeKey);
    }
    bool currentMovieIsPlaying() const { return m_sidebars->currentMovieIsPlaying(); }

    // --- Split controller callbacks (the sidebars answer the split controller) --------------------------------

    void mainSplitControllerDidChangeSplitType();

    // --- The project search field and the sidebar's header bars ----------------------------------------------

    // Puts the keyboard focus into a project search field: the windowed bar, shown with the binder first.
    void showProjectSearch() override { m_sidebars->showProjectSearch(); }
    // Shows the field, or, when the windowed bar has the focus, hides it and ends the search.
    void toggleProjectSearch() { m_sidebars->toggleProjectSearch(); }
    void hideSearchViewIfNecessary() { m_sidebars->hideSearchViewIfNecessary(); }
    bool isSearchFieldViewVisible() const { return m_sidebars->isSearchFieldViewVisible(); }
    bool isSearchFieldViewActive() const { return m_sidebars->isSearchFieldViewActive(); }
    // Escape in the empty windowed field: the bar goes and the focused editor gets the focus.
    void searchFieldDidEscape(PLMSearchField& field) override { m_sidebars->searchFieldDidEscape(field); }
    // The windowed field's menu gets the two date-search items after Paste.
    QMenu* searchField_menu_forEvent_textView_atIndex(
        PLMSearchField& field, QMenu* proposedMenu, const QPoint& position, qsizetype characterIndex) override
    {
        return m_sidebars->searchField_menu_forEvent_textView_atIndex(field, proposedMenu, position, characterIndex);
    }
    // Replaces the field's text with "cdate:" (tag 1) or "mdate:" (other tags), the caret at its end.
    void insertSearchFieldDateSearchPrefix(qint64 tag) { m_sidebars->insertSearchFieldDateSearchPrefix(tag); }
    // Key commands typed in the windowed field ("insertTab:", "moveDown:", "moveUp:",
    // "moveToBeginningOfDocument:", "moveToEndOfDocument:", "insertNewline:"); true when handled.
    bool control_textView_doCommandBySelector(QWidget* control, const platform::CommandId& command)
    {
        return m_sidebars->control_textView_doCommandBySelector(control, command);
    }
    // Before a project search runs: the results tab for a search string, back to the binder for none.
    void prepareInterfaceForSearchWithString(const QString& searchString)
    {
        m_sidebars->prepareInterfaceForSearchWithString(searchString);
    }
    // The header bars take the editor header's look unless the format bar shows above them.
    void updateBinderSidebarHeaderColors() override { m_sidebars->updateBinderSidebarHeaderColors(); }
    // The format bar over the editors and the inspector (PLMWindowFormatBar), made with the controller; the bar itself
    // comes with the window. Shown as the project's UI state says, and the state follows it.
    PLMWindowFormatBar& formatBar() const;
    JXTextFormatBarController* formatBarController() const;

    // --- Commands ------------------------------------------------------------------------------------------------

    // The window's owners (the toolbar among them) register their commands with the controller's registry as it is
    // made; the responder chain answers from it.
    void close() override;
    // Leaving a project (its close, or the controller moved to another) lets go of its binder first.
    void setDocument(platform::Document* document) override;

    // --- Binder context commands and the target sheet ------------------------------------------------------------

    // The focus goes to the list of the sidebar's shown tab (binder, search results or collection).
    void makeBinderOrSearchResultsTableFirstResponder();
    // Runs a binder context command (they are registered with the window's commands).
    void performBinderCommand(const platform::CommandId& action, QObject* sender)
    {
        commands().perform(action, sender);
    }
    // Runs the target sheet for the item; its buttons end it (OK tag 1 applies, Cancel tag 0 does not).
    void orderFrontTargetPanelForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        m_itemCommands->orderFrontTargetPanelForBinderDocument(item);
    }
    void changeBinderDocumentTarget(QObject* sender) { m_itemCommands->changeBinderDocumentTarget(sender); }

    // The collection commands (the sidebars' isCollectionCommand ...), which the collections controller
    // performs.

    // Editor names in titles: "Left Editor", "Right Editor", "Top Editor", "Bottom Editor", ...
    QString nameOfCurrentEditor() const override;
    QString nameOfOtherEditor() const override;
    // The editor the binder selection does not drive, by the binder selection mode.
    QString nameOfUnaffectedEditor() const;

    // --- Binder context menu -------------------------------------------------------------------------------------

    // The binder context menu (nullptr before the window loads) and its metadata submenus.
    platform::Menu* binderMenu() const;
    PLMMetadataMenus* metadataMenus() const;
    // Refills a menu of the window as it opens: the binder context menu and its submenus.
    void menuNeedsUpdate(platform::Menu& menu);
    void updateCustomMetaDataMenus();
    // Shows the first item of the sidebar selection in the desktop's file manager.
    void hiddenRevealInFinderAction();
    // Records a folder of this project as the newest copy-to-project destination (recentCopyToProjectFolders).
    void addRecentCopyToProjectFolder(const PLMBinderDocumentPointer& folder);
    // The modifier keys the binder context menu reads as it opens (tests replace the keyboard's).
    void setModifierFlagsSource(std::function<quint64()> source) { m_modifierFlagsSource = std::move(source); }

    // --- Toolbar ------------------------------------------------------------------------------------------------

    // The toolbar, its items, menus and popovers, and the quick search and target progress views
    // (PLMWindowToolbar): made with the controller, the toolbar itself once the window is set up.
    PLMWindowToolbar& windowToolbar() const;
    JXToolbar* toolbar() const;
    // A toolbar button: label, palette label, tool tip, image base name (the template form is taken), colour
    // index 0-6, action, target (none: the responder chain) and tag.
    std::unique_ptr<JXViewToolbarItem>
    toolbarButtonWithIdentifier_label_paletteLabel_toolTip_imageName_color_action_target_tag(const QString& identifier,
        const QString& label, const QString& paletteLabel, const QString& toolTip, const QString& imageName, int color,
        const platform::CommandId& action, platform::Responder* target, qint64 tag);
    // Brings the view-mode control and the state images in line with the focused editor.
    void updateToolbar();
    void updateToolbarViewModeSegmentedControl() override;

    // --- Quick search and target progress --------------------------------------------------------------------

    // The results lists of the two views come from this maker (the program's installed one until set).
    using SearchResultsMaker = std::function<std::unique_ptr<PLMToolbarSearchResults>(PLMMainWindowController&)>;
    void setSearchResultsMaker(SearchResultsMaker maker) { m_searchResultsMaker = std::move(maker); }
    static void setUpToolbarNavigationView(JXNavigationToolbarView& view);
    static void unbindToolbarNavigationView(JXNavigationToolbarView& view);
    // Shows the windowed quick search when the toolbar has no navigation view, else that view's search.
    void searchUsingToolbarNavigationView();

    // --- Text, view-mode and window commands ---------------------------------------------------------------------

    // The format bar's highlight colour (yellow until the format bar tells its own).
    QColor currentHighlightColor() const { return m_editors->currentHighlightColor(); }
    bool currentOutlinerShowsSynopsesWithTitles() const { return m_editors->currentOutlinerShowsSynopsesWithTitles(); }
    bool currentOutlinerHidesIcons() const { return m_editors->currentOutlinerHidesIcons(); }
    bool currentOutlinerShowsNumbersWithTitles() const { return m_editors->currentOutlinerShowsNumbersWithTitles(); }
    bool currentOutlinerShowsKeywordsAsColorChips() const
    {
        return m_editors->currentOutlinerShowsKeywordsAsColorChips();
    }

    // --- Full screen, window layouts and built-in layouts (PLMMainWindowControllerLayouts.cpp) ---------------

    // The window's full screen and its layouts are made with the controller: PLMWindowFullScreen::of(this) and
    // PLMWindowLayouts::of(this) answer the rest of their operations.
    bool windowIsFullScreen() const;
    // The presentation the window asked for on entering full screen (0 outside full screen): the proposed
    // options, with AutoHideToolbarPresentationOption added when the toolbar hides itself there.
    static constexpr quint64 AutoHideToolbarPresentationOption = PLMWindowFullScreen::AutoHideToolbarPresentationOption;
    quint64 expectedPresentationOptions() const;
    quint64 window_willUseFullScreenPresentationOptions(QWidget* window, quint64 proposedOptions);
    QSize window_willUseFullScreenContentSize(QWidget* window, const QSize& proposedSize);
    void shouldSlideInFullScreenBinder(const platform::Notification& notification);
    // The composition window is closing: the focused editor takes what it showed (see PLMWindowFullScreen).
    using PLMCompositionWindowClosing = ::PLMCompositionWindowClosing;
    void fullScreenWillClose(const PLMCompositionWindowClosing& closing);
    PLMSlideInSidebars* slideInSidebars() const;
    PLMMainWindowContentView* fullScreenContentView() const;

    // The arrangement of the window as a view layout, and the whole layout settings (the content of a
    // ".plmlayout" file without its title and picture).
    QVariantMap currentViewLayout() const;
    QVariantMap currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
        bool includeCorkboardAndOutliner, bool includeMetaDataAppearance) const;
    // Applies layout settings (checked first: wrong values count as missing). With Option held the layout's
    // full-screen state is left alone.
    void loadLayout(const QVariantMap& layout);
    // The Layouts menu's item: its represented object is the layout file's path.
    void loadSelectedLayout(QObject* sender);
    bool isLoadingLayout() const;
    // "Default", "Three-Pane (Outline)", "Three-Pane (Corkboard)", "Editor Only", "Corkboard Only", "Centered
    // Outline", "Dual Navigation": tags 0 to 6, action "loadBuiltInLayout".
    static std::vector<std::unique_ptr<platform::MenuItem>> builtInLayoutsMenuItems();
    // Asks the application to show the layouts panel.
    void orderFrontManageLayoutsPanel();

    // Whether the item of the command is enabled now; it may set the item's check mark and title. The answer of
    // the command's entry in commands(); a command not registered there answers as the platform window controller does
    // (undo and redo).
    bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item);

protected:
    PLMEditorPanePort* currentEditorPane() const override;
    PLMEditorPanePort* lockedInspectorEditorPane() const override;
    PLMCollectionsPort* collectionsPort() const override;
    std::unique_ptr<QWidget> makeWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    void windowTitleNeedsUpdating(const platform::Notification& notification);
    // A colour chosen for new annotations in the current editor becomes the project's and both editors'.
    void annotationColorDidChange(const platform::Notification& notification);
    bool windowIsKey() const;
    QWidget* firstResponder() const;
    // A command of the window's owners, registered with the window controller's commands: its state needs the
    // window loaded, then asks the command's rule (enabled without one).
    using WindowCommand = std::function<void(PLMMainWindowController&, QObject*)>;
    using WindowCommandState = std::function<bool(PLMMainWindowController&, platform::MenuItemState&)>;
    void addLoadedWindowCommand(
        const platform::CommandId& id, const WindowCommand& perform, const WindowCommandState& state = {});
    void registerSelectionCommands();
    void registerAddingCommands();
    void registerTextServiceCommands();
    void registerItemCommands();
    void setUpBinderMenus();
    // The window's own commands, the split's and the binder context menu's, each registered by the owner
    // doing its work.
    void registerWindowCommands();
    void registerBinderCommands();
    // Duplicating needs the focus in the binder, the collection list or an editor's corkboard or outliner;
    // deleting may also come from the search results. Nothing (the command's own rule decides) once it has it.
    enum class FocusGate { Duplicating, Deleting };
    std::optional<bool> validateByFocusGate(FocusGate gate) const;
    void updateBinderMenu(platform::Menu& menu, const PLMBinderDocumentList& selection);

    // Where the owners find the ones made after them; it outlives them all.
    PLMWindowOwners m_owners;
    // The split and its editors (made with the controller). First of the owners, so that it goes last: the
    // format bar, the inspector and the sidebars leave the editors' holder before the holder goes.
    std::unique_ptr<PLMWindowEditors> m_editors;
    // The sidebar's views and state; next, so that it outlives what the window's other parts leave behind.
    std::unique_ptr<PLMWindowSidebars> m_sidebars;
    std::shared_ptr<PLMDocumentWindowCommands> m_documentWindowCommands;
    // Where the project's item links open.
    std::shared_ptr<PLMWindowDocumentLinkTarget> m_documentLinkTarget;

    QPointer<QWidget> m_inspectorView;
    // What the inspector asks of the window; made before the inspector and outliving it.
    std::unique_ptr<PLMInspectorWindowPort> m_inspectorWindowServices;
    std::unique_ptr<PLMInspectorPort> m_inspector;
    // What the Synopsis Finder asks of the window; it outlives the panel.
    std::unique_ptr<PLMSynopsisFinderWindowPort> m_synopsisFinderServices;
    std::unique_ptr<PLMSynopsisFinderPanel> m_synopsisFinder;
    PLMBinderDocumentList m_recentCopyToProjectFolders;

    SearchResultsMaker m_searchResultsMaker;

    std::unique_ptr<PLMMetadataMenus> m_metadataMenus;
    std::unique_ptr<PLMBinderMenus> m_menus;
    // The window's part of its project's menus, while the project is set (installed in it); made by
    // PLMDocumentWindowMenus.
    static std::unique_ptr<PLMDocumentWindowMenusPort> makeDocumentWindowMenus(PLMMainDocument& document);
    std::unique_ptr<PLMDocumentWindowMenusPort> m_documentWindowMenus;
    std::function<quint64()> m_modifierFlagsSource;

    std::vector<platform::ObserverToken> m_observers;
    QMetaObject::Connection m_focusConnection;
    // Gives the keyboard back as the window first shows; goes with this controller, which the window may
    // outlive.
    std::unique_ptr<QObject> m_firstShowWatcher;
    // Makes the format bar, the toolbar, the full screen and the layouts (after the editors and the sidebars).
    void makeBarsFullScreenAndLayouts();
    // The full screen (with the slide-in sidebars) and the window layouts; the layouts use the full screen.
    std::unique_ptr<PLMWindowFullScreen> m_fullScreen;
    std::unique_ptr<PLMWindowLayouts> m_layouts;
    // The toolbar and its quick search (made with the controller, its toolbar once the window is set up; goes
    // before what it asks of).
    std::unique_ptr<PLMWindowToolbar> m_windowToolbar;
    // The format bar (made with the controller, the bar itself with the window; goes before the split controller,
    // so that the bar leaves the editors' holder before the holder goes).
    std::unique_ptr<PLMWindowFormatBar> m_windowFormatBar;
    // The commands on the binder's items and the state of their sheets and panels, made with the controller.
    std::unique_ptr<PLMWindowItemCommands> m_itemCommands;
};
#pragma clang diagnostic pop

// What the project search and the inspector reach of a project window (PLMMainWindowControllerSidebars.cpp).
struct PLMProjectSearchWindowParts;
struct PLMInspectorWindowParts;
PLM_EXPORT PLMProjectSearchWindowParts projectSearchWindowPartsOf(PLMMainWindowController& window);
PLM_EXPORT PLMInspectorWindowParts inspectorWindowPartsOf(PLMMainWindowController& window);
