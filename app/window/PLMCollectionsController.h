#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMCollectionTabList.h"
#include "app/ports/PLMBinderCollectionsPort.h"
#include "app/ports/PLMCollectionsPort.h"
#include "platform/appkit/SplitView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class JXOutlineView;
class PLMArbitraryCollectionsTableController;
class PLMBinderController;
class PLMBinderFooterView;
class PLMBinderHeaderView;
class PLMCollection;
class PLMCollectionSearchPort;
class PLMDocumentViewController;
class PLMProjectPort;
class PLMWindowEditors;
class PLMWindowPort;
class PLMSplitView;
class QIcon;
class QLabel;
class QToolButton;
namespace platform {
class Responder;
class TableView;
} // namespace platform

// The type of a collection dragged from its tab: its identifier.
inline const QString PLMPasteboardTypeCollectionID = QStringLiteral("com.quorvane.plumener.pasteboard.collectionID");

// Preferences read here.
inline const QString PLMSearchResultsBackgroundColor = QStringLiteral("PLMSearchResultsBackgroundColor");
inline const QString PLMDarkModeBackgroundBlendingFactor = QStringLiteral("PLMDarkModeBackgroundBlendingFactor");
inline const QString PLMSuppressSortChollectionWarning = QStringLiteral("PLMSuppressSortChollectionWarning");
inline const QString PLMSuppressShuffleCollectionWarning = QStringLiteral("PLMSuppressShuffleCollectionWarning");
inline const QString PLMSuppressAddNewItemToCollectionWarning
    = QStringLiteral("PLMSuppressAddNewItemToCollectionWarning");

// The collections of one project window: the ordered list of tabs beside the binder (the binder, the recent
// search and the user's arbitrary collections and saved searches), which page of the sidebar shows for the
// selected tab, what each collection contains, and the stand-in items through which an editor shows a
// collection like a group. The binder and recent-search collections are always in the list; they cannot be
// retitled or deleted and their colours follow the two background preferences.
//
// The panes and views below the window see it as PLMCollectionsPort.
//
// The window makes one when it loads and hands it the project's collections; every change of the list goes
// back to the project document, which saves it with the index. Main thread only.
class PLM_EXPORT PLMCollectionsController : public PLMCollectionsPort,
                                            public PLMBinderCollectionsPort,
                                            public PLMCollectionTabListDelegate,
                                            public platform::SplitViewDelegate {
public:
    using PLMCollectionsPort::CollectionList;
    using PLMCollectionsPort::CollectionPointer;

    PLMCollectionsController();
    ~PLMCollectionsController() override;
    PLMCollectionsController(const PLMCollectionsController&) = delete;
    PLMCollectionsController& operator=(const PLMCollectionsController&) = delete;

    // --- Life cycle ------------------------------------------------------------------------------------------

    // The project window that shows the tabs (the one whose sidebar they build).
    void setMainWindowController(PLMWindowPort* window) { m_mainWindowController = window; }
    PLMWindowPort* mainWindowController() const override { return m_mainWindowController; }
    // The window's editors the controller works on: the main and the supporting editor (either may be null) and
    // the editors the sidebar drives. The window controller gives them; without them the controller leaves the
    // editors alone.
    void setEditors(PLMWindowEditors* editors) { m_editors = editors; }
    PLMProjectPort* mainDocument() const;
    PLMBinderController* binderController() const;
    // Places the tab list above the sidebar's pages and sets up the collection table (once the window's
    // sidebar exists).
    void awakeFromNib();
    bool isNibLoaded() const { return m_isNibLoaded; }
    // The project search; the defaults stand in until it exists.
    void setSearchResultsController(std::unique_ptr<PLMCollectionSearchPort> controller);
    PLMCollectionSearchPort& searchResultsController() const { return *m_searchResultsController; }
    // Drags of binder items onto the collection views.
    void setUpPasteboardForDrag_withBinderItems_source(
        QMimeData& data, const PLMBinderDocumentList& items, QObject* source) override;
    void draggingSession_endedWithOperation_source(quint64 operation, QObject* source) override;
    bool binderDocumentsDragIsLocal(const platform::DraggingInfo& info) const override;
    PLMBinderDocumentList draggedItems() const override;
    quint64 validateInternalDrop_inParent(
        const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent) override;
    bool acceptLocalDrop_parent_childIndex(
        const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, qsizetype childIndex) override;
    PLMCollectionTabList* tabListView() const { return m_tabList; }
    // The sidebar's lists, split view and bars (null before the interface is loaded).
    JXOutlineView* binder() const override;
    platform::TableView* searchResultsTableView() const override;
    platform::TableView* arbitraryCollectionTableView() const override;
    PLMSplitView* splitView() const;
    // The page area: the lists with the header above and the footer below; the split view's lower pane
    // while the tab list shows, in the split view's place while it is hidden.
    QWidget* binderHolder() const { return m_binderHolder; }
    PLMBinderHeaderView* headerView() const;
    PLMBinderFooterView* footerView() const;
    QLabel* searchResultsCountLabel() const;
    QToolButton* searchIconButton() const;
    QToolButton* removeButton() const;
    QToolButton* closeCurrentCollectionButton() const;
    QToolButton* openCollectionButton() const;
    QMenu* collectionColorMenu() const;
    PLMArbitraryCollectionsTableController* arbitraryCollectionController() const
    {
        return m_arbitraryCollectionController.get();
    }

    // --- The list --------------------------------------------------------------------------------------------

    // The list read from the project index. The built-in collections are found by type (added when missing:
    // the binder first, the results right after it) and take their localised titles; once the interface is
    // loaded the saved tab, table selection and editor collections come back.
    void setCollections(const CollectionList& collections);
    const CollectionList& collections() const override { return m_collections; }
    QStringList collectionIdentifiers() const;
    CollectionPointer binderCollection() const { return m_binderCollection; }
    CollectionPointer searchResultsCollection() const override { return m_searchResultsCollection; }
    bool isBuiltInCollection(const CollectionPointer& collection) const;

    // --- Look-up and selection ---------------------------------------------------------------------------------

    // Nothing for an empty identifier or none matching.
    CollectionPointer collectionWithUniqueIdentifier(const QString& identifier) const override;
    CollectionPointer currentCollection() const;
    // -1 without a selected tab.
    qint64 currentCollectionType() const override;
    int selectedCollectionIndex() const;
    void selectBinderTab() override;
    // Selects the results tab without running the stored search again.
    void selectSearchResultsTab() override;
    // Whether the tab list is out of sight.
    bool isTabListViewCollapsed() const override { return m_isTabListViewCollapsed; }
    // Hides or shows the tab list above the sidebar's lists.
    void setTabListViewCollapsed(bool collapsed) { setTabListViewCollapsed_isRestoring(collapsed, false); }
    void goToCollection(const CollectionPointer& collection);
    void showBinderDocuments_inCollection(
        const PLMBinderDocumentList& items, const CollectionPointer& collection) override;
    void nextCollection();
    void previousCollection();
    void showCollection(qint64 tag);
    // The item's row in the list shown (binder, results or collection table); -1 when not there.
    int rowIndexForBinderDocument(const PLMBinderDocumentPointer& item) const;
    void selectBinderDocuments(const PLMBinderDocumentList& items)
    {
        selectBinderDocuments_scrollToSelection(items, false);
    }
    void selectBinderDocuments_scrollToSelection(const PLMBinderDocumentList& items, bool scroll);

    // --- Editing the list ------------------------------------------------------------------------------------

    void addCollection(const CollectionPointer& collection);
    // Asks first (a sheet on the window); never touches binder items.
    void deleteCurrentCollection();
    void setTitle_forCollection(const QString& title, const CollectionPointer& collection) override;
    void setCollectionColor_forCollectionAtIndex(const QColor& color, int index);
    // The colour a new collection gets: the default colours in turn, counted over the user's collections.
    QColor nextArbitraryCollectionColor() const;
    // Ten dictionaries with "Name" and "Color".
    static QList<QVariantMap> defaultCollectionColors();
    // The colour menu of the header's chooser: one item per default colour, then "Show Colors...".
    void setUpCollectionColorMenu();
    void updateCollectionColorMenuItems();
    // A 16-point disc of the colour (outlined outside dark mode).
    static QIcon menuColorDiscIconForColor(const QColor& color);
    // Copies the selected search's settings into the saved search of the tag's tab.
    void updateSearchParametersFromContextualMenu(qint64 tag);
    // The selected collection's colour from a colour menu item (nothing chosen: the colour panel).
    void changeCollectionColor(const QColor& color);
    void closeCurrentCollection();

    // --- Membership ------------------------------------------------------------------------------------------

    // The items a collection stands for: a search's results, an arbitrary collection's members (dropping
    // those that no longer exist), nothing for the binder.
    PLMBinderDocumentList binderDocumentsInCollection(const CollectionPointer& collection) override;
    bool collection_containsBinderDocuments(
        const CollectionPointer& collection, const PLMBinderDocumentList& items) const override;
    CollectionList collectionsContainingAnyOfBinderDocuments(const PLMBinderDocumentList& items) override;
    void insertBinderDocument_inCurrentArbitraryCollectionAtIndex_select_edit(
        const PLMBinderDocumentPointer& item, qsizetype index, bool select, bool edit);
    void insertBinderDocument_inArbitraryCollection_atIndex(
        const PLMBinderDocumentPointer& item, const CollectionPointer& collection, qsizetype index);
    void insertBinderDocuments_inArbitraryCollection_atIndex(
        const PLMBinderDocumentList& items, const CollectionPointer& collection, qsizetype index);
    void addBinderDocuments_toArbitraryCollection(
        const PLMBinderDocumentList& items, const CollectionPointer& collection) override;
    void removeBinderDocuments_fromArbitraryCollection(
        const PLMBinderDocumentList& items, const CollectionPointer& collection) override;
    void moveBinderDocuments_inArbitraryCollection_toIndex(
        const PLMBinderDocumentList& items, const CollectionPointer& collection, qsizetype index);
    bool setBinderDocuments_forArbitraryCollection_select(
        const PLMBinderDocumentList& items, const CollectionPointer& collection, bool select);
    bool setBinderDocuments_forArbitraryCollectionWithTitle_creatingIfNecessary_defaultColor_select(
        const PLMBinderDocumentList& items, const QString& title, bool create, const QColor& color, bool select);
    bool setBinderDocumentsWithUUIDs_forArbitraryCollectionWithTitle_creatingIfNecessary_defaultColor_select(
        const QStringList& uuids, const QString& title, bool create, const QColor& color, bool select);
    void removeSelectedDocumentsFromCollection();

    // New items: they go into the collection's folder for new items (made above the Trash on first use).
    PLMBinderDocumentPointer defaultNewItemFolderForCollection(const CollectionPointer& collection) const;
    void addNewItem_toArbitraryCollection_atIndex(
        const PLMBinderDocumentPointer& item, const CollectionPointer& collection, qsizetype index) override;
    void addNewItems_toArbitraryCollection_atIndex(
        const PLMBinderDocumentList& items, const CollectionPointer& collection, qsizetype index) override;

    // New collections from items (the roots left out).
    void insertNewCollection();
    void addBinderDocumentsToNewArbitraryCollection_revealNewCollection(
        const PLMBinderDocumentList& items, bool reveal);

    // Reordering (each asks first; arbitrary collections only) and converting a saved search.
    void sortCollection_ascending(const CollectionPointer& collection, bool ascending);
    void sortCurrentCollectionAscending(bool ascending);
    void sortCollectionIntoBinderOrder(const CollectionPointer& collection);
    void sortCurrentCollectionIntoBinderOrder();
    void shuffleCollection(const CollectionPointer& collection);
    void shuffleCurrentCollection();
    void convertSearchCollectionToStandardCollection();

    // --- Editors ---------------------------------------------------------------------------------------------

    PLMBinderDocumentPointer binderDocumentRepresentationForCollectionWithIdentifier_isMainEditor(
        const QString& identifier, bool isMainEditor);
    PLMBinderDocumentPointer binderDocumentRepresentationForCollectionWithIdentifier_forDocumentViewController(
        const QString& identifier, const PLMDocumentViewController* editor) override;
    PLMBinderDocumentPointer binderDocumentRepresentationForDocumentViewController(
        const PLMDocumentViewController* editor);
    PLMBinderDocumentPointer mainEditorBinderDocumentRepresentation() const override
    {
        return m_mainEditorBinderDocumentRepresentation;
    }
    PLMBinderDocumentPointer supportingEditorBinderDocumentRepresentation() const override
    {
        return m_supportingEditorBinderDocumentRepresentation;
    }
    void updateAllBinderDocumentRepresentations();
    void updateBinderDocumentRepresentationsForCurrentTab() override;
    void showCollectionOrHoistedContents();
    void showCollectionContents();
    void showHoistedBinderDocumentContents();
    void clearBinderRepresentationsIfNecessary(const platform::Notification& notification);

    // --- Sidebar layout: the split, the tab list, the header --------------------------------------------------

    // The tab list is never shorter than this, nor the page area below it.
    static constexpr int MinimumPaneHeight = 100;
    static constexpr int HeaderHeightWithTabList = 25;
    static constexpr int HeaderHeightWithoutTabList = 30;
    static QString splitFrameAutosaveName() { return QStringLiteral("collectionsSplitFrames"); }
    static QString collectionsHeightKey() { return QStringLiteral("collectionsHeight"); }

    // While restoring, hiding does not store the list's height.
    void setTabListViewCollapsed_isRestoring(bool collapsed, bool restoring);
    // The split panes as stored under "collectionsSplitFrames", laid out again.
    void restoreSplitViewState();
    void saveSplitViewState();

    // Split view delegate: the divider stays 100 points from either end; panes cannot collapse; resizing
    // keeps the tab list's height within those limits.
    QRect splitView_effectiveRect_forDrawnRect_ofDividerAtIndex(
        const platform::SplitView& splitView, const QRect& drawn, int dividerIndex) const;
    bool splitView_canCollapseSubview(const platform::SplitView& splitView, const QWidget* subview) const;
    std::optional<double> constrainMinCoordinate(platform::SplitView& splitView, double proposed, int index) override;
    std::optional<double> constrainMaxCoordinate(platform::SplitView& splitView, double proposed, int index) override;
    bool resizeSubviewsWithOldSize(platform::SplitView& splitView, const QSize& oldSize) override;
    void splitViewDidResizeSubviews(platform::SplitView& splitView) override;
    void splitView_saveSubviewFrameStrings(const QStringList& frames);

    void updateBinderHeader();
    void updateHeaderViewVisible() override;
    void setHeaderViewVisible(bool visible);
    bool isHeaderViewVisible() const { return m_isHeaderViewVisible; }
    void updateCollectionsHeaderHeight();
    void updateHoistedBinderDocumentInBinderHeader() override;
    void binderDocumentWasRenamed(const platform::Notification& notification);
    bool isBinderHeaderIconVisible() const;
    bool isCloseCollectionButtonVisible() const;

    // --- Sidebar colours ---------------------------------------------------------------------------------------

    // The colour a list shows for a collection: the preference colours for the binder and the recent search,
    // the collection's own otherwise, blended towards black in dark mode by PLMDarkModeBackgroundBlendingFactor.
    QColor backgroundColorForCollection(const CollectionPointer& collection) const;
    static QColor colorBlendedForDarkMode(const QColor& color, bool darkMode, double blendingFactor);
    void updateViewStatesAndColors();
    void updateSearchResultsBackgroundColor();
    void updateBinderBackgroundColorIfNecessary();
    // The given collection, else the selected one.
    void updateHeaderBarColorForCollection(const CollectionPointer& collection);
    void updateFooterViewWithBackgroundColor(const QColor& color);
    void updateLabelsBackgroundColor(const QColor& color);
    void updateSelectionColorForTableIfnecessary(platform::TableView* table);
    void updateTableAppearanceForBackgroundColor(platform::TableView* table);
    // The appearance a list takes on the colour: its own only where the colour is at odds with the mode.
    static int tableAppearanceForBackgroundColor(const QColor& color, bool darkMode);
    void updateCollectionsViewBackgroundColor();
    void updateColorsForCurrentAppearance();
    static QStringList preferencesToObserve();
    void observeValueForKeyPath_ofObject_change_context(const QString& key);

    void updateSecondarySelectionHighlightWithBinderDocumentIfNecessary(const PLMBinderDocumentPointer& item) override;

    // --- Selection memory --------------------------------------------------------------------------------------

    void tableViewSelectionDidChange(const platform::Notification& notification);
    void saveCollectionSelectionInTableView(QWidget* table);
    void restoreCollectionSelectionInTableView(QWidget* table);
    void searchResultsControllerDidPerformSearch() { m_ignoreSearchTabSelection = false; }
    static QString collectionSelectionAutosaveName() { return QStringLiteral("collectionSelectionAutosaveName"); }
    static QString representedBinderDocumentsAutosaveName()
    {
        return QStringLiteral("collectionsRepresentedBinderDocumentsInfo");
    }

    // --- Tab list (PLMCollectionTabListDelegate) ---------------------------------------------------------------

    int numberOfTabsForTabListView() override { return int(m_collections.size()); }
    QString tabListView_titleOfTabAtIndex(int index) override;
    void tabListView_setTitle_ofTabAtIndex(const QString& title, int index) override;
    QColor tabListView_colorOfTabAtIndex(int index) override;
    QColor tabListView_selectedColorOfTabAtIndex(int index) override { return tabListView_colorOfTabAtIndex(index); }
    void tabListView_setColor_ofTabAtIndex(const QColor& color, int index) override;
    platform::Image tabListView_iconForTabAtIndex(int index) override;
    QString tabListView_accessibilityDescriptionForTabAtIndex(int index) override;
    bool tabListView_shouldEditTabAtIndex(int index) override;
    QMenu* tabListView_menuForTabAtIndex_menu(int index, QMenu* menu) override;
    bool tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(int index, int proposed, int adjusted) override;
    bool tabListView_pasteboardWriterForTabAtIndex(int index, QMimeData& data) override;
    void tabListViewSelectionDidChange();
    quint64 tabListView_validateDrop_onTabAtIndex(const platform::DraggingInfo& info, int index) override;
    void draggingDidLeaveTabListView() override;
    bool tabListView_acceptDrop_onTabAtIndex(const platform::DraggingInfo& info, int index) override;
    void openTabDuringDragAfterDelay();
    int tabToOpenDuringDragAfterDelay() const { return m_tabToOpenDuringDragAfterDelay; }
    // Whether a drag of a collection identifier started in this tab list.
    bool collectionIDDragIsLocal(const platform::DraggingInfo& info) const;

private:
    CollectionPointer collectionAt(qsizetype index) const;
    bool isSelected(const CollectionPointer& collection) const;
    void reloadTabs();
    void selectTab(int index);
    void markChanged();
    void listDidChange();
    void postCollectionsDidChange();
    void endTabTitleEditing();
    QString shownPage() const;
    void showPage(const QString& identifier);
    void bindBuiltInColors();
    void unbindBuiltInColors();
    bool confirmReordering(bool shuffling) const;
    void reorderCollectionMembers(const CollectionPointer& collection, const PLMBinderDocumentList& ordered);
    void storeRepresentedCollections();
    PLMBinderDocumentPointer& representationFor(bool isMainEditor);
    void restoreSelectionOfCollection(const CollectionPointer& collection);
    void binderDidChange(const platform::Notification& notification);
    bool isThisProject(const platform::Notification& notification) const;
    // Follows the window's editors (app/window/PLMCollectionsControllerEditors.cpp, as is showing the
    // contents in them).
    void observeEditors();
    PLMBinderDocumentList draggedItemsOf(const platform::DraggingInfo& info) const;
    void buildSidebarViews();
    void setListBackgroundColor(platform::TableView* table, const QColor& color);
    void reloadTableKeepingSelection(platform::TableView* table);
    void observeSidebarPreferences();

    PLMWindowPort* m_mainWindowController = nullptr;
    PLMWindowEditors* m_editors = nullptr;
    std::unique_ptr<PLMCollectionSearchPort> m_searchResultsController;
    std::unique_ptr<PLMArbitraryCollectionsTableController> m_arbitraryCollectionController;
    std::unique_ptr<PLMCollectionTabList> m_ownedTabList;
    PLMCollectionTabList* m_tabList = nullptr;
    QPointer<QWidget> m_tabListWidget;

    CollectionList m_collections;
    CollectionPointer m_binderCollection;
    CollectionPointer m_searchResultsCollection;
    PLMBinderDocumentPointer m_mainEditorBinderDocumentRepresentation;
    PLMBinderDocumentPointer m_supportingEditorBinderDocumentRepresentation;
    bool m_ignoreSearchTabSelection = false;
    bool m_isNibLoaded = false;
    int m_tabToOpenDuringDragAfterDelay = -1;
    std::vector<platform::ObserverToken> m_observers;

    QPointer<PLMSplitView> m_splitView;
    QPointer<QWidget> m_binderHolder;
    QPointer<PLMBinderHeaderView> m_headerView;
    QPointer<PLMBinderFooterView> m_footerView;
    QPointer<QLabel> m_searchResultsCountLabel;
    QPointer<QToolButton> m_searchIconButton;
    QPointer<QToolButton> m_removeButton;
    QPointer<QToolButton> m_closeCurrentCollectionButton;
    QPointer<QToolButton> m_openCollectionButton;
    QPointer<QMenu> m_collectionColorMenu;
    std::unique_ptr<platform::Responder> m_headerTarget;
    bool m_isTabListViewCollapsed = false;
    bool m_isHeaderViewVisible = true;
    // Identifies this controller's preference and appearance observations (the built-in colours' bindings
    // are registered under the controller itself).
    char m_sidebarObservationContext = 0;
};
