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
struct PLMWindowLayoutState;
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

// Posted (object: the window controller) once the project window has entered or left full screen.
inline const QString PLMMainWindowDidEnterFullScreenNotification
    = QStringLiteral("PLMMainWindowDidEnterFullScreenNotification");
inline const QString PLMMainWindowDidExitFullScreenNotification
    = QStringLiteral("PLMMainWindowDidExitFullScreenNotification");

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
                                           public PLMMainSplitControllerDelegate,
                                           public PLMSearchFieldDelegate,
                                           public platform::ToolbarDelegate,
                                           public JXDragWellToolbarItemDelegate,
                                           public JXPopoverToolbarItemDelegate,
                                           public JXNavigationToolbarViewDelegate {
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
    PLMCollectionsController* collectionsController() { return m_collectionsController.get(); }
    // The project's commands that act on this window (none until the window has a project document).
    PLMDocumentWindowCommands* documentWindowCommands() const { return m_documentWindowCommands.get(); }

    // --- Views -----------------------------------------------------------------------------------------------

    JXOutlineView* binder() const override { return m_binder; }
    platform::TableView* searchResultsTable() const override { return m_searchResultsTable; }
    // The project search of the window's search fields and results list (the editors' view of it).
    PLMSearchResultsPort* searchResultsController() const override;
    platform::TableView* arbitraryCollectionTable() const override { return m_arbitraryCollectionTable; }
    QStackedWidget* binderTabView() const override { return m_binderTabView; }
    QWidget* binderView() const override { return m_binderView; }
    // The sidebar's pane in the binder split: the lists (binderView) under the windowed search bar when it
    // shows.
    QWidget* binderSearchHolderView() const { return m_binderSearchHolderView; }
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
    void mainSplitControllerWillChangeSplitTypeToType(quint64 type) override;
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
    void synchronizeWindowTitleWithDocumentName() override
    {
        platform::WindowController::synchronizeWindowTitleWithDocumentName();
        updateNavigationViewTitles();
    }
    // Tab from a sidebar list goes on to the focused editor's view.
    void updateSourceListKeyViewLoopForCurrentDocumentViewController() override;
    QString draftFolderDisplayTitle() const;
    QFont binderFont() const override { return m_binderFont; }
    void updateBinderFont();
    QWidget* window() const override;
    void endEditing() override;

    // --- Binder services ---------------------------------------------------------------------------------------

    PLMBinderDocumentPointer defaultTemplateBinderDocumentForCurrentSelection() override;
    PLMBinderDocumentList uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        const PLMBinderDocumentList& items, bool includingChildren, bool andSnapshots, bool updateFileDates) override;

    // --- Adding new items --------------------------------------------------------------------------------------

    // Whether new items (only text items and folders, with text only) may be added, or files imported, at the
    // focused list's selection; with binder only, at the sidebar's selection whatever has the focus.
    bool canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(bool textOnly, bool binderOnly) override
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
    bool canAddNewFilesWithTextOnly_toParent(bool textOnly, const PLMBinderDocumentPointer& parent) override;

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
    PLMBinderDocumentPointer binderDocumentFromFile_error(const QString& path, platform::Error* error) override;
    bool canChangeDefaultChildTemplateForCurrentSelectionWithNewTemplateUUID(const QString& uuid);
    void changeDefaultChildTemplateForGroup(QObject* sender);
    // The import commands' reader of outside files; none keeps the outside template commands off.
    void setBinderDocumentFileReader(std::shared_ptr<PLMBinderDocumentFileReading> reader)
    {
        m_fileReader = std::move(reader);
    }
    bool canReadOutsideFiles() const override { return m_fileReader != nullptr; }

    // The add commands.
    void addNewTextItem() { addNewTextItemWithLabel(std::nullopt); }
    void addNewTextItemWithLabel(const std::optional<qint64>& label);
    void addNewGroupItem() { addNewGroupItemWithLabel(std::nullopt); }
    void addNewGroupItemWithLabel(const std::optional<qint64>& label);
    void addNewDefaultItem() override { addNewDefaultItemWithLabel(std::nullopt); }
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
    void addNewItemWithAction_sender_label(
        const QString& action, QObject* sender, const std::optional<qint64>& label) override;

    // --- Selecting, revealing and renaming in the focused list ---------------------------------------------------

    // Selects the items in the list that has the focus (binder, search results, collection, or the focused
    // editor's corkboard or outliner); with undoable, undo selects them again.
    void selectBinderDocumentsInFirstResponder_undoable(const PLMBinderDocumentList& items, bool undoable) override;
    void selectAndEditBinderDocumentInFirstResponder(const PLMBinderDocumentPointer& item) override;
    PLMBinderDocumentList currentRevealableDocuments() const;
    void revealInBinder();
    void revealDraftFolder();
    void revealSearchOrCollectionSelectionInBinder();
    void renameSelectedItem();
    void selectSubgroups();
    void expandAll(QObject* sender);
    void collapseAll(QObject* sender);
    void collapseToCurrentLevel(QObject* sender);
    bool canGoToNextContainer() const { return containerRowFromSelection(true) >= 0; }
    bool canGoToPreviousContainer() const { return containerRowFromSelection(false) >= 0; }
    void nextContainer() { goToContainer(true); }
    void previousContainer() { goToContainer(false); }

    // --- Moving to the Trash and deleting for good ---------------------------------------------------------------

    // Items may go to the Trash when there are some, none is a root and none is in the Trash already.
    bool canDeleteSelectedItems(const PLMBinderDocumentList& items) const;
    // "Move to Trash": the focused list's selection goes to the end of the Trash (undoable).
    void deleteSelectedItems() override;
    bool canPermanentlyDeleteSelection() const { return canPermanentlyDeleteItems(binderOrSearchSelection()); }
    // Only items inside the Trash (not the Trash itself) may be deleted for good.
    bool canPermanentlyDeleteItems(const PLMBinderDocumentList& items) const override;
    // Deletes the sidebar's selection for good, after the warning.
    void deletePermanently();
    // Asks (as a sheet) and deletes the items with all their descendants; beeps for items outside the Trash.
    void permanentlyDeleteBinderDocumentsWithWarning(const PLMBinderDocumentList& items) override;
    // The alert that asks before deleting the items for good (their descendants counted).
    static platform::Alert permanentDeletionAlertForBinderDocuments(const PLMBinderDocumentList& items);
    // The sheet that asks before everything in the Trash is deleted; tag 1 confirms.
    void emptyTrash();
    void endEmptyTrashSheet(QObject* sender);
    PLMEmptyTrashSheet* emptyTrashSheet() const { return m_emptyTrashSheet; }

    // --- Moving and sorting items ---------------------------------------------------------------------------------
    // The four directions act on the focused list: in the binder and the outliner Up and Down move among the
    // siblings and Left and Right dedent and indent; on a corkboard they follow the cards' layout; in the
    // collection table Up and Down reorder the collection. Each beeps when its validation refuses.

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

    // --- Commands on the selected items ----------------------------------------------------------------------

    void toggleSelectedDocumentsAsBinderSeparators();
    void addToCollection(QObject* sender);
    void addToNewCollection();
    bool canSelectCurrentGroup() const;
    void selectCurrent();
    bool canSelectExportableSubdocuments() const;
    void selectExportableSubdocuments();
    void duplicateSelectedItems() { duplicateSelectedItemsWithDescendants(true); }
    void simpleDuplicateSelectedItems() { duplicateSelectedItemsWithDescendants(false); }
    void duplicateSelectedItemsWithDescendants(bool withDescendants);
    // The window's duplicate-documents sheet, shown by whoever asks about duplicates; its buttons end it with
    // their tag.
    void setDuplicateDocsSheet(QDialog* sheet) { m_duplicateDocsSheet = sheet; }
    QDialog* duplicateDocsSheet() const { return m_duplicateDocsSheet; }
    void endDuplicateDocsSheet(QObject* sender);
    // Inserts copies (new UUIDs, copied files) under the parent at the index, into the collection at its
    // index (-1 the end) when given, and selects them when asked; the copies, empty when none could be made.
    PLMBinderDocumentList
    copyBinderDocuments_toParent_index_copyDescendants_addToCollection_collectionIndex_makeTitlesUnique_select(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index,
        bool copyDescendants, const std::shared_ptr<PLMCollection>& collection, qsizetype collectionIndex,
        bool makeTitlesUnique, bool select);
    void toggleHoistBinder();
    bool canToggleHoistBinder() const;
    // Asks for a new file (or alias target) for the single selected media or alias item.
    void changeMediaOrAliasSourceLocation();
    // The file the open panel chose; tests answer it themselves. An empty path is a cancelled panel.
    using MediaFileChooser = std::function<QString(const QStringList& mimeTypes)>;
    void setMediaFileChooser(MediaFileChooser chooser) { m_mediaFileChooser = std::move(chooser); }
    // Ask for the new target of an alias item, or for the new file of a media item, and put it in place.
    void changeAliasSourceLocationForBinderDocument(const PLMBinderDocumentPointer& item);
    void replaceMediaFileForBinderDocument(const PLMBinderDocumentPointer& item);
    // Put the chosen file in place of the item's (an alias: a link to it); false with the error shown when
    // the new file could not be written, the item then unchanged.
    bool changeAliasSourceLocationForBinderDocument_toFile(const PLMBinderDocumentPointer& item, const QString& path);
    bool replaceMediaFileForBinderDocument_withFile(const PLMBinderDocumentPointer& item, const QString& path);
    void copyDocumentsWithUniqueMainTextToNewFolder();
    // The text items whose trimmed text no earlier item had, in project order.
    PLMBinderDocumentList binderDocumentsWithUniqueMainText() const;
    void addSelectionToBookmarks();
    void removeSelectionFromBookmarks();
    void addBinderOrSearchSelectionToBookmarks();
    void removeBinderOrSearchSelectionFromBookmarks();
    void educateQuotesInSelectedRanges() { educateQuotesInTitlesOfBinderDocuments(currentSelection()); }
    void straightenQuotesInSelectedRanges() { straightenQuotesInTitlesOfBinderDocuments(currentSelection()); }
    void educateQuotesInTitlesOfBinderDocuments(const PLMBinderDocumentList& items);
    void straightenQuotesInTitlesOfBinderDocuments(const PLMBinderDocumentList& items);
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
    // The modal panel of a long copy (null while none shows); its Stop button sends stopModalCopy.
    void showModalCopyingPanelWithCount(qsizetype count);
    void updateModalCopyingPanelProgress();
    void stopModalCopy();
    void endModalCopyingPanel();
    PLMProgressPanel* copyingPanel() const { return m_copyingPanel.get(); }

    // --- Item copies and copies into other projects -------------------------------------------------------------
    // Copies with new UUIDs and copied files (not inserted): roots become folders; with textOnly only texts
    // and folders; with the panel shown each item runs it once, and a stop returns the copies made so far.
    PLMBinderDocumentList
    uniqueCopiesOfBinderDocuments_includingChildren_textOnly_andSnapshots_updateFileDates_isShowingModalCopyingPanel_didCancel(
        const PLMBinderDocumentList& items, bool includingChildren, bool textOnly, bool andSnapshots,
        bool updateFileDates, bool isShowingModalCopyingPanel, bool* didCancel);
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
    std::shared_ptr<PLMCollection> currentCollectionForFirstResponder() const;
    // With the focus in the focused editor's text, all the items it shows; else the current selection.
    PLMBinderDocumentList currentSelectionIncludingAllEditorDocuments() const;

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

    // The focused editor's text documents while its text has the focus, else the selection; with Alt held the
    // stored options apply without the options sheet.
    void convertFormatOfSelectedDocuments();
    static bool canConvertFormatOfBinderDocuments(const PLMBinderDocumentList& items);
    void convertFormatOfBinderDocuments_showOptions_forWindow(
        const PLMBinderDocumentList& items, bool showOptions, QWidget* window) override;
    void convertFormatOfBinderDocuments(const PLMBinderDocumentList& items);
    // The options sheet while it shows.
    QDialog* convertFormatSheet() const { return m_convertFormatSheet; }
    void endConvertFormatSheet(qint64 returnCode);

    // --- Clippings and appending text from other programs --------------------------------------------------------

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

    // With Option held only a menu item outside the toolbar's view-options menu lets the window resize.
    void toggleBinder(QObject* sender);
    void toggleInspector(QObject* sender);
    void toggleCollections();
    void zoomToFitScreen();
    void showBinderIfNecessary();
    void revealInspectorIfNecessaryAndMakeKey(bool makeKey);
    // The focused editor's active player, else the other editor's.
    PLMMediaPlayerViewing* currentMediaPlayerView() const;
    PLMDocumentViewController* activeMediaPlayerDocumentViewController() const;
    bool currentMovieIsPlaying() const;
    void playOrPauseMedia();
    void stepMediaBackward();
    void stepMediaForward();
    void toggleBacktrack();
    // After every window update: the binder's add buttons follow whether texts may be added.
    void windowDidUpdate();
    void setAddButtons(QAbstractButton* addText, QAbstractButton* addGroup)
    {
        m_addTextButton = addText;
        m_addGroupButton = addGroup;
    }

    // --- Split controller callbacks ----------------------------------------------------------------------------

    QWidget* mainEditorView() override;
    QWidget* supportingEditorView() override;
    void mainSplitControllerDidChangeSplitType() override;
    bool editorHasSideBySideCopyholder() const override;

    // --- Sidebars and zoom (the split controller shows and hides them) -----------------------------------------

    const void* sidebarNotificationObject() const override { return this; }
    QWidget* currentEditorView() override;
    void fillZoomInputs(PLMWindowZoomInputs& inputs) override;
    // The window's standard frame for zooming: the split controller's zoom frame.
    QRect windowWillUseStandardFrame_defaultFrame(const QRect& defaultFrame);
    // Zooms the window to its standard frame, or back to the frame it had before.
    void performZoom();

    // --- The project search field and the sidebar's header bars ----------------------------------------------

    // The bar that slides into the top of the sidebar when no toolbar search field is at hand, its field,
    // and the header bar above the collections list.
    PLMAccessoryHeaderView* searchView() const { return m_searchView; }
    PLMSearchField* searchViewField() const { return m_searchViewField; }
    PLMAccessoryHeaderView* collectionsHeaderView() const { return m_collectionsHeaderView; }
    // Puts the keyboard focus into a project search field: the windowed bar, shown with the binder first.
    void showProjectSearch() override;
    // Shows the field, or, when the windowed bar has the focus, hides it and ends the search.
    void toggleProjectSearch();
    void hideSearchViewIfNecessary();
    bool isSearchFieldViewVisible() const { return m_isSearchFieldViewVisible; }
    bool isSearchFieldViewActive() const;
    // Escape in the empty windowed field: the bar goes and the focused editor gets the focus.
    void searchFieldDidEscape(PLMSearchField& field) override;
    // The windowed field's menu gets the two date-search items after Paste.
    QMenu* searchField_menu_forEvent_textView_atIndex(
        PLMSearchField& field, QMenu* proposedMenu, const QPoint& position, qsizetype characterIndex) override;
    // Replaces the field's text with "cdate:" (tag 1) or "mdate:" (other tags), the caret at its end.
    void insertSearchFieldDateSearchPrefix(qint64 tag);
    // Key commands typed in the windowed field ("insertTab:", "moveDown:", "moveUp:",
    // "moveToBeginningOfDocument:", "moveToEndOfDocument:", "insertNewline:"); true when handled.
    bool control_textView_doCommandBySelector(QWidget* control, const QString& command);
    // Before a project search runs: the results tab for a search string, back to the binder for none.
    void prepareInterfaceForSearchWithString(const QString& searchString);
    // The header bars take the editor header's look unless the format bar shows above them.
    void updateBinderSidebarHeaderColors() override;
    bool contentViewShowsTextFormatBar() const { return m_contentViewShowsTextFormatBar; }
    // Told by the format bar when it shows or hides.
    void setContentViewShowsTextFormatBar(bool shows);
    // The format bar over the editors and the inspector (PLMMainWindowControllerFormatBar.cpp); shown as
    // the project's UI state says, and the state follows it.
    JXTextFormatBarController* formatBarController() const { return m_formatBar.get(); }
    bool showsFormatBar() const;
    void setShowsFormatBar(bool shows);
    void toggleFormatBar();

    // --- Commands ------------------------------------------------------------------------------------------------

    bool handlesAction(const QString& action) const override;
    void performAction(const QString& action, QObject* sender) override;
    bool validateAction(const QString& action, platform::MenuItemState& item) override;
    void close() override;
    // Leaving a project (its close, or the controller moved to another) lets go of its binder first.
    void setDocument(platform::Document* document) override;

    // --- Binder context commands and the target sheet ------------------------------------------------------------

    // The focus goes to the list of the sidebar's shown tab (binder, search results or collection).
    void makeBinderOrSearchResultsTableFirstResponder();
    // The general command a binder context command performs on the list ("groupInBinder": "group"); empty
    // for other actions.
    static QString generalCommandOfBinderCommand(const QString& action);
    bool canPerformBinderCommand(const QString& action) const;
    void performBinderCommand(const QString& action, QObject* sender);
    // Runs the target sheet for the item; its buttons end it (OK tag 1 applies, Cancel tag 0 does not).
    void orderFrontTargetPanelForBinderDocument(const PLMBinderDocumentPointer& item) override;
    void changeBinderDocumentTarget(QObject* sender);
    PLMBinderDocumentTargetPanel* targetPanel() const;

    // The collection commands, which the collections controller performs.
    static bool isCollectionCommand(const QString& action);
    void performCollectionCommand(const QString& action, QObject* sender);
    bool validateCollectionCommand(const QString& action) const;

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
    // The toolbar's pop-up menus (add, search, view options) as platform menus; refreshed as they open.
    platform::Menu* toolbarPlatformMenu(const QString& identifier) const;
    void toolbarMenuNeedsUpdate(platform::Menu& menu);
    void updateViewOptionsMenu(platform::Menu& menu);
    void updateInsertMenu(platform::Menu& menu);
    // The layouts menus: the built-in layouts when shown, a separator, then copies of the saved layouts
    // (or "Manage Layouts..." when there is neither), all aimed at the target.
    static void fillLayoutsMenu(platform::Menu& menu, bool showsBuiltInLayouts,
        const std::vector<std::unique_ptr<platform::MenuItem>>& builtInLayouts,
        const std::vector<std::unique_ptr<platform::MenuItem>>& savedLayouts, platform::Responder* target);

    // --- Toolbar ------------------------------------------------------------------------------------------------

    // Builds the window's toolbar once (from the window's set-up); resetToolbar builds its items again.
    void initToolbar();
    void resetToolbar();
    JXToolbar* toolbar() const { return m_toolbar.get(); }
    QStringList toolbarAllowedItemIdentifiers(platform::Toolbar& toolbar) override;
    QStringList toolbarDefaultItemIdentifiers(platform::Toolbar& toolbar) override;
    std::unique_ptr<platform::ToolbarItem> toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(
        platform::Toolbar& toolbar, const QString& identifier, bool flag) override;
    std::optional<bool> validateToolbarItem(platform::ToolbarItem& item) override;
    // A toolbar button: label, palette label, tool tip, image base name (the template form is taken), colour
    // index 0-6, action, target (none: the responder chain) and tag.
    std::unique_ptr<JXViewToolbarItem>
    toolbarButtonWithIdentifier_label_paletteLabel_toolTip_imageName_color_action_target_tag(const QString& identifier,
        const QString& label, const QString& paletteLabel, const QString& toolTip, const QString& imageName, int color,
        const QString& action, platform::Responder* target, qint64 tag);
    // The tint of a colour index (none for 0, above 6, or a monochrome toolbar); the monochrome setting.
    static QColor toolbarTintColorForIndex(int index);
    static bool usesMonochromeToolbar();
    void toolbarWillAddItem(const platform::Notification& notification);
    void toolbarDidRemoveItem(const platform::Notification& notification);
    void toolbarSizeModeDidChange(const platform::Notification& notification);
    void typewriterModeDidChange(const platform::Notification& notification);
    // Brings the view-mode control and the state images in line with the focused editor.
    void updateToolbar();
    void updateImageOfToolbarItemIfNecessary(platform::ToolbarItem& item);
    void updateMoveToolbarItemImages();
    void updateToolbarViewModeSegmentedControl() override;
    platform::SegmentedControl* viewModeSegmentedControl() const { return m_viewModeSegmentedControl; }
    platform::SegmentedControl* moveUpDownSegmentedControl() const { return m_moveUpDownSegmentedControl; }
    platform::SegmentedControl* moveLeftRightSegmentedControl() const { return m_moveLeftRightSegmentedControl; }
    platform::SegmentedControl* moveAllSegmentedControl() const { return m_moveAllSegmentedControl; }
    // The pull-down items' menus (filled by the window's menu code when they open).
    QMenu* toolbarMenu(const QString& identifier) const;
    // Drops of this project's binder items on the bookmarks and quick reference items.
    bool dragWellToolbarItem_acceptDrag(platform::ToolbarItem& item, const platform::DraggingInfo& info) override;
    bool shouldClosePopoverForToolbarItem(JXPopoverToolbarItem& item) override;
    // The floating panel the bookmarks popover detaches into (made with the popover's item).
    QWidget* bookmarksPanel();
    // The content of the bookmarks and the keywords popovers.
    platform::ViewController* toolbarPopoverController(bool bookmarks);
    // The toolbar's search field while the toolbar shows it with its icons; null otherwise.
    QWidget* toolbarSearchFieldIfShown() const;
    static bool isToolbarCommand(const QString& action);
    void performToolbarCommand(const QString& action, QObject* sender);
    bool validateToolbarCommand(const QString& action, platform::MenuItemState& item);

    // --- Quick search and target progress --------------------------------------------------------------------

    // The toolbar's navigation view (made when its item first goes into the toolbar) and the windowed one.
    JXNavigationToolbarView* toolbarNavigationView() const { return m_toolbarNavigationView; }
    JXNavigationToolbarView* windowedToolbarNavigationView() const { return m_windowedToolbarNavigationView; }
    QWidget* quickSearchPanel() const { return m_quickSearchPanel; }
    PLMToolbarSearchResults* toolbarSearchResultsController() const { return m_toolbarSearchResults.get(); }
    PLMToolbarSearchResults* windowedQuickSearchResultsController() const { return m_windowedSearchResults.get(); }
    // The results lists of the two views come from this maker (the program's installed one until set).
    using SearchResultsMaker = std::function<std::unique_ptr<PLMToolbarSearchResults>(PLMMainWindowController&)>;
    void setSearchResultsMaker(SearchResultsMaker maker) { m_searchResultsMaker = std::move(maker); }
    // What the quick-search lists read of the project and ask of this window.
    PLMQuickSearchWindowPort& quickSearchServices();
    static void setUpToolbarNavigationView(JXNavigationToolbarView& view);
    static void unbindToolbarNavigationView(JXNavigationToolbarView& view);
    void setUpWindowedQuickSearchView();
    std::unique_ptr<PLMToolbarSearchResults> makeToolbarSearchResults();
    // Shows the windowed quick search when the toolbar has no navigation view, else that view's search.
    void searchUsingToolbarNavigationView();
    void updateProjectTitleForNavigationView(JXNavigationToolbarView& view);
    void updateNavigationViewTitles();
    // "1,234 / 5,000 words", the count in bold; none for a count in pages (type 2).
    static std::optional<platform::AttributedString> navAltTextForCount_target_type(
        qint64 count, qint64 target, qint64 type);
    QString documentPathForNavigationToolbarView(JXNavigationToolbarView& view) override;
    std::optional<platform::AttributedString> altPrimaryTextForNavigationToolbarView(
        JXNavigationToolbarView& view) override;
    std::optional<platform::AttributedString> altSecondaryTextForNavigationToolbarView_hasPriority(
        JXNavigationToolbarView& view, bool* hasPriority) override;
    std::optional<QWidget*> nextResponderForNavigationToolbarView(JXNavigationToolbarView& view) override;
    std::optional<bool> handleAltClickInNavigationToolbarView(JXNavigationToolbarView& view) override;
    bool updateSearchResultsForNavigationToolbarView_tableView_searchString(
        JXNavigationToolbarView& view, JXMenuTableView* table, const QString& searchString) override;
    bool navigationToolbarView_didSelectSearchResultAtIndex_searchString_modifierFlags(
        JXNavigationToolbarView& view, qsizetype row, const QString& searchString, quint64 modifierFlags) override;
    void targetsProgressDidUpdate(const platform::Notification& notification);
    void targetsSettingsDidChange(const platform::Notification& notification);
    void updateToolbarProgressBarsForNavigationView(JXNavigationToolbarView& view);
    void updateToolbarProgressBarSettingsForNavigationView(JXNavigationToolbarView& view);
    bool toolbarLowerProgressBarShowsDraftTarget() const { return m_toolbarLowerProgressBarShowsDraftTarget; }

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

    // --- Full screen (PLMMainWindowControllerFullScreen.cpp) ---------------------------------------------------

    // The window's own full screen; F11 and View > Enter Full Screen ("toggleFullScreen").
    void toggleFullScreen();
    bool windowIsFullScreen() const;
    bool isEnteringFullScreenMode() const;
    bool isExitingFullScreenMode() const;
    // The presentation the window asked for on entering full screen (0 outside full screen): the proposed
    // options, with AutoHideToolbarPresentationOption added when the toolbar hides itself there.
    static constexpr quint64 AutoHideToolbarPresentationOption = 0x800;
    quint64 expectedPresentationOptions() const;
    void setExpectedPresentationOptions(quint64 options);
    quint64 window_willUseFullScreenPresentationOptions(QWidget* window, quint64 proposedOptions);
    QSize window_willUseFullScreenContentSize(QWidget* window, const QSize& proposedSize);
    // Around the window's change of state (also when the window system changes it).
    void windowWillEnterFullScreen();
    void windowDidEnterFullScreen();
    void windowWillExitFullScreen();
    void windowDidExitFullScreen();
    // The edge watcher's announcements (acted on with one screen and "PLMSlideInBinderAndInspectorInFullScreen").
    void shouldSlideInFullScreenBinder(const platform::Notification& notification);
    void shouldHideFullScreenBinder(const platform::Notification& notification);
    void shouldSlideInFullScreenInspector(const platform::Notification& notification);
    void shouldhideFullScreenInspector(const platform::Notification& notification);
    PLMMainWindowContentView* fullScreenContentView() const;
    // The composition window is closing (PLMMainWindowControllerComposition.cpp): unless the project closes,
    // it is on another screen or the focused editor shows a corkboard or an outline, the focused editor
    // takes its items (joined texts loaded first), its selection where it fits and its typing attributes.
    struct PLMCompositionWindowClosing {
        PLMBinderDocumentList binderDocuments;
        bool onSameScreen = true;
        JXBaseTextView* firstTextView = nullptr;
    };
    void fullScreenWillClose(const PLMCompositionWindowClosing& closing);
    PLMSlideInSidebars* slideInSidebars() const;

    // --- Window layouts (PLMMainWindowControllerLayouts.cpp) -------------------------------------------------

    // The arrangement of the window as a view layout, and the whole layout settings (the content of a
    // ".plmlayout" file without its title and picture).
    QVariantMap currentViewLayout() const;
    void loadViewLayout(const QVariantMap& viewLayout);
    QVariantMap currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
        bool includeCorkboardAndOutliner, bool includeMetaDataAppearance) const;
    // Applies layout settings (checked first: wrong values count as missing). With Option held the layout's
    // full-screen state is left alone.
    void loadLayout(const QVariantMap& layout) { loadLayout_optionKeyHeld(layout, optionKeyIsHeld()); }
    void loadLayout_optionKeyHeld(const QVariantMap& layout, bool optionHeld);
    // The Layouts menu's item: its represented object is the layout file's path.
    void loadSelectedLayout(QObject* sender);
    bool loadLayoutFileAtPath(const QString& path);
    bool isLoadingLayout() const override;
    // The layout applied when the window next leaves full screen (none: the hide preference applies).
    std::optional<QVariantMap> nonFullScreenLayout() const;
    // The picture of the window for a saved layout: TIFF, its longest side 300 pixels.
    std::optional<QByteArray> currentScreenshotTIFFData() const;
    // Corkboard and outliner settings of one editor as a layout stores them.
    QVariantMap corkboardSettingsOfEditor(const PLMDocumentViewController& editor) const;
    void loadCorkboardSettings_forEditor(const QVariantMap& settings, PLMDocumentViewController& editor);
    // The hook through which a docked copyholder gives and takes its pane frames (the copyholder's own
    // split frames by default).
    using CopyholderFrames = std::function<QStringList(const PLMDocumentViewController&)>;
    using CopyholderRestore = std::function<void(PLMDocumentViewController&, const QStringList&)>;
    void setCopyholderFrameHooks(CopyholderFrames frames, CopyholderRestore restore);

    // --- Built-in layouts (PLMMainWindowControllerBuiltInLayouts.cpp) ----------------------------------------

    // "Default", "Three-Pane (Outline)", "Three-Pane (Corkboard)", "Editor Only", "Corkboard Only", "Centered
    // Outline", "Dual Navigation": tags 0 to 6, action "loadBuiltInLayout".
    static std::vector<std::unique_ptr<platform::MenuItem>> builtInLayoutsMenuItems();
    void loadBuiltInLayout(qint64 type);
    void resetDefaultsForBuildInLayoutType(qint64 type);
    PLMBinderDocumentList defaultGroupContentForBuiltInLayoutType(qint64 type) const;
    PLMBinderDocumentList existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(
        unsigned* viewMode) const;
    PLMBinderDocumentList existingGroupDocumentsForLoadingInBuiltInLayoutWithPreferredViewMode(unsigned mode) const;
    PLMBinderDocumentPointer defaultSingleDocumentToLoadInBuiltInLayoutEditor() const;
    void adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(int left, int right);
    QVariantMap currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache() const;
    void cacheOutlinerAndCorkboardSettingsWithBeforeSettings(const QVariantMap& before);
    void loadDefaultLayout();
    void loadEditorOnlyLayout();
    void loadCorkboardOnlyLayoutWithDefaultGroupContent(const PLMBinderDocumentList& group);
    void loadCenteredOutlineLayoutWithDefaultGroupContent(const PLMBinderDocumentList& group);
    void loadThreePaneLayoutWithCorkboard_defaultGroupContent(bool corkboard, const PLMBinderDocumentList& group);
    void loadDualNavigationLayoutWithDefaultGroupContent(const PLMBinderDocumentList& group);
    // Asks the application to show the layouts panel.
    void orderFrontManageLayoutsPanel();
    static bool isLayoutCommand(const QString& action);
    void performLayoutCommand(const QString& action, QObject* sender);
    bool validateLayoutCommand(const QString& action, platform::MenuItemState& item);

protected:
    PLMEditorPanePort* currentEditorPane() const override;
    PLMEditorPanePort* lockedInspectorEditorPane() const override;
    PLMCollectionsPort* collectionsPort() const override;
    std::unique_ptr<QWidget> makeWindow() override;
    void windowDidLoad() override;
    void setUpFormatBar();
    void windowWillClose() override;

private:
    // The preferences the toolbar follows once it is made.
    static QStringList toolbarPreferencesToObserve();
    void buildSidebar();
    void buildSearchView();
    void setUpSidebarHeaderBarsAndSearch();
    void runSearchOfWindowedField();
    void windowTitleNeedsUpdating(const platform::Notification& notification);
    // A colour chosen for new annotations in the current editor becomes the project's and both editors'.
    void annotationColorDidChange(const platform::Notification& notification);
    bool windowIsKey() const;
    QWidget* firstResponder() const;
    void clearProjectUndoHistory();
    // The row of the next (previous) container after (before) the focused list's selected row; -1 for none.
    qsizetype containerRowFromSelection(bool forward) const;
    void goToContainer(bool forward);
    static bool handlesAddingAction(const QString& action);
    bool performAddingAction(const QString& action, QObject* sender);
    std::optional<bool> validateAddingAction(const QString& action, platform::MenuItemState& item);
    static bool handlesSelectionCommandAction(const QString& action);
    // The open panel (or the tests' chooser) for the item's new file; apply runs with the chosen path.
    void chooseFileForBinderDocument_then(
        const PLMBinderDocumentPointer& item, const std::function<void(const QString&)>& apply);
    bool performSelectionCommandAction(const QString& action, QObject* sender);
    std::optional<bool> validateSelectionCommandAction(const QString& action, platform::MenuItemState& item);
    static bool handlesMoveAction(const QString& action);
    bool performMoveAction(const QString& action, QObject* sender);
    std::optional<bool> validateMoveAction(const QString& action) const;
    void sortChildren(bool ascending);
    void moveInDirection(int direction);
    void nameUndoStep(const char* name);
    static bool handlesItemAction(const QString& action);
    bool performItemAction(const QString& action, QObject* sender);
    std::optional<bool> validateItemAction(const QString& action, platform::MenuItemState& item);
    // The editor's corkboard or outliner view when it holds the focus.
    bool isGroupViewOf(const PLMDocumentViewController* editor, const QWidget* focus, bool corkboard) const;
    void setUpBinderMenus();
    void setUpToolbarMenus();
    // Duplicating needs the focus in the binder, the collection list or an editor's corkboard or outliner;
    // deleting may also come from the search results. Nothing for other commands.
    std::optional<bool> validateByFocusGate(const QString& action) const;
    void updateBinderMenu(platform::Menu& menu, const PLMBinderDocumentList& selection);
    void updateCopyToProjectMenu(platform::Menu& menu);

    // The split and its editors (made with the controller). First of the members, so that it goes last: the
    // format bar, the inspector and the sidebars leave the editors' holder before the holder goes.
    std::unique_ptr<PLMWindowEditors> m_editors;
    // After the split and its editors, so that the bar leaves the editors' holder before the holder goes.
    std::unique_ptr<JXTextFormatBarController> m_formatBar;
    platform::ObserverToken m_formatBarToggled;
    std::unique_ptr<PLMWindowBinderOutlineDocument> m_outlineDocument;
    std::unique_ptr<PLMCollectionsController> m_collectionsController;
    std::shared_ptr<PLMDocumentWindowCommands> m_documentWindowCommands;
    // Where the project's item links open.
    std::shared_ptr<PLMWindowDocumentLinkTarget> m_documentLinkTarget;

    QPointer<QWidget> m_binderView;
    QPointer<QWidget> m_binderSearchHolderView;
    QPointer<PLMAccessoryHeaderView> m_searchView;
    QPointer<PLMSearchField> m_searchViewField;
    QPointer<PLMAccessoryHeaderView> m_collectionsHeaderView;
    bool m_isSearchFieldViewVisible = false;
    bool m_contentViewShowsTextFormatBar = false;
    // The frame the window had before it zoomed.
    QRect m_unzoomedFrame;
    QPointer<QStackedWidget> m_binderTabView;
    QPointer<JXOutlineView> m_binder;
    QPointer<platform::TableView> m_searchResultsTable;
    QPointer<platform::TableView> m_arbitraryCollectionTable;
    QPointer<QWidget> m_inspectorView;
    // What the inspector asks of the window; made before the inspector and outliving it.
    std::unique_ptr<PLMInspectorWindowPort> m_inspectorWindowServices;
    // What the project search sees of this window and its project; it outlives the search.
    std::unique_ptr<PLMProjectSearchWindowPort> m_projectSearchServices;
    QPointer<QWidget> m_searchResultsPage;
    std::unique_ptr<PLMInspectorPort> m_inspector;
    // What the Synopsis Finder asks of the window; it outlives the panel.
    std::unique_ptr<PLMSynopsisFinderWindowPort> m_synopsisFinderServices;
    std::unique_ptr<PLMSynopsisFinderPanel> m_synopsisFinder;
    QPointer<PLMBinderDocumentTargetPanel> m_targetPanel;
    QPointer<PLMEmptyTrashSheet> m_emptyTrashSheet;
    QPointer<QDialog> m_convertFormatSheet;
    bool m_isServicesClippingTitlePanelModal = false;
    std::shared_ptr<PLMBinderDocumentFileReading> m_fileReader;
    QPointer<QAbstractButton> m_addTextButton;
    QPointer<QAbstractButton> m_addGroupButton;
    QFont m_binderFont;
    MediaFileChooser m_mediaFileChooser;
    QPointer<QDialog> m_duplicateDocsSheet;
    std::unique_ptr<PLMProgressPanel> m_copyingPanel;
    PLMBinderDocumentList m_recentCopyToProjectFolders;

    std::unique_ptr<JXToolbar> m_toolbar;
    QPointer<platform::SegmentedControl> m_viewModeSegmentedControl;
    QPointer<platform::SegmentedControl> m_moveUpDownSegmentedControl;
    QPointer<platform::SegmentedControl> m_moveLeftRightSegmentedControl;
    QPointer<platform::SegmentedControl> m_moveAllSegmentedControl;
    QHash<QString, QPointer<QMenu>> m_toolbarMenus;
    // The view options menu's layouts submenu, behind its entry tagged 10.
    std::unique_ptr<platform::Menu> m_viewOptionsLayoutsMenu;
    QPointer<JXNavigationToolbarView> m_toolbarNavigationView;
    QPointer<JXNavigationToolbarView> m_windowedToolbarNavigationView;
    QPointer<QWidget> m_quickSearchPanel;
    // Before the lists, which use it until they go.
    std::unique_ptr<PLMQuickSearchWindowPort> m_quickSearchServices;
    std::unique_ptr<PLMToolbarSearchResults> m_toolbarSearchResults;
    std::unique_ptr<PLMToolbarSearchResults> m_windowedSearchResults;
    SearchResultsMaker m_searchResultsMaker;
    std::unique_ptr<platform::ViewController> m_bookmarksPopoverController;
    std::unique_ptr<platform::ViewController> m_keywordsPopoverController;
    QPointer<QWidget> m_bookmarksPanel;
    platform::ObserverToken m_toolbarPopoverShowObserver;
    bool m_toolbarLowerProgressBarShowsDraftTarget = false;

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
    // Full screen, the slide-in sidebars and window layouts (set up with the window).
    void setUpFullScreenAndLayouts();
    static bool optionKeyIsHeld();
    std::unique_ptr<PLMWindowLayoutState> m_layoutState;
};
#pragma clang diagnostic pop
