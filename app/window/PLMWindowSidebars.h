#pragma once

// The project window's sidebar and what goes with it: the binder, search results and collection lists with
// the collection tabs, the windowed project search bar and the sidebar's header bars, the binder's font,
// stepping, revealing and renaming in the focused list, showing and hiding the sidebars, zooming, and the
// editors' media commands. It answers the split controller for the window (the editors' views, the zoom's
// inputs). It reaches the window through its ports and the hooks the window gives it, the editors directly, and
// the toolbar, the full screen and the layouts (made after it) through the window's owners.

#include "app/PlumenerExport.h"
#include "app/window/PLMMainSplitController.h"
#include "app/window/PLMWindowOwners.h"
#include "platform/appkit/CommandId.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class JXOutlineView;
class PLMAccessoryHeaderView;
class PLMBinderDocument;
class PLMCollectionsController;
class PLMDocumentViewController;
class PLMEditorPaneWindowPort;
class PLMMediaPlayerViewing;
class PLMProjectSearchWindowPort;
class PLMSearchField;
class PLMSearchFieldDelegate;
class PLMSearchResultsPort;
class PLMSlideInSidebars;
class PLMWindowBinderOutlineDocument;
class PLMWindowEditors;
class PLMWindowPort;
class QAbstractButton;
class QMenu;
class QObject;
class QPoint;
class QStackedWidget;
class QWidget;
namespace platform {
class CommandRegistry;
class Menu;
class TableView;
} // namespace platform

class PLM_EXPORT PLMWindowSidebars : public PLMMainSplitControllerDelegate, public PLMInspectorRevealing {
public:
    using ItemList = QList<std::shared_ptr<PLMBinderDocument>>;

    // What only the window answers.
    struct Hooks {
        // The window once it has loaded; null before.
        std::function<QWidget*()> loadedWindow;
        std::function<QWidget*()> inspectorView;
        // Makes what the project search sees of the window.
        std::function<std::unique_ptr<PLMProjectSearchWindowPort>()> makeProjectSearchServices;
        // The split controller's announcement before the split changes, answered by the window.
        std::function<void(quint64)> splitTypeWillChange;
    };

    // The window is the object the split controller's notifications come from and the undo steps belong to. The
    // sidebars work with the editors and the split; they reach the toolbar (its search field and view-options
    // menu), the full screen's slide-in sidebars and the layouts through the window's owners.
    PLMWindowSidebars(PLMWindowPort& window, PLMEditorPaneWindowPort& panes, const void* windowObject,
        PLMWindowEditors& editors, const PLMWindowOwners& owners, Hooks hooks);
    ~PLMWindowSidebars() override;
    PLMWindowSidebars(const PLMWindowSidebars&) = delete;
    PLMWindowSidebars& operator=(const PLMWindowSidebars&) = delete;

    // --- The views (made when the window loads) ---------------------------------------------------------------

    JXOutlineView* binder() const { return m_binder; }
    platform::TableView* searchResultsTable() const { return m_searchResultsTable; }
    platform::TableView* arbitraryCollectionTable() const { return m_arbitraryCollectionTable; }
    QStackedWidget* binderTabView() const { return m_binderTabView; }
    QWidget* binderView() const { return m_binderView; }
    // The sidebar's pane in the binder split: the lists (binderView) under the windowed search bar when it
    // shows.
    QWidget* binderSearchHolderView() const { return m_binderSearchHolderView; }
    // The bar that slides into the top of the sidebar when no toolbar search field is at hand, its field,
    // and the header bar above the collections list.
    PLMAccessoryHeaderView* searchView() const { return m_searchView; }
    PLMSearchField* searchViewField() const { return m_searchViewField; }
    PLMAccessoryHeaderView* collectionsHeaderView() const { return m_collectionsHeaderView; }
    // The lists and the windowed search bar; the field tells the delegate.
    void buildSidebar(PLMSearchFieldDelegate& searchFieldDelegate);

    // The collection tabs, once the window has made them; none after resetCollectionsController.
    PLMCollectionsController* collectionsController() const { return m_collectionsController.get(); }
    void setCollectionsController(std::unique_ptr<PLMCollectionsController> collections);
    void resetCollectionsController();
    // The project search of the window's search fields and results list.
    PLMSearchResultsPort* searchResultsController() const;
    // The binder's outline of the project's items, while the window shows a project.
    PLMWindowBinderOutlineDocument* outlineDocument() const { return m_outlineDocument.get(); }
    void setOutlineDocument(std::unique_ptr<PLMWindowBinderOutlineDocument> outline);
    // The project search (the program's, else one that finds nothing) and the collections' header bar.
    void setUpSidebarHeaderBarsAndSearch();

    // The identifier of the shown tab item; selecting one by identifier.
    QString selectedBinderTabIdentifier() const;
    void selectBinderTabWithIdentifier(const QString& identifier);
    bool isShowingSearchOrCollection() const;
    bool isSearchActive() const;
    // The shown list.
    QWidget* currentBrowserView() const;

    QFont binderFont() const { return m_binderFont; }
    // The lists take the binder's font, with rows to fit.
    void updateBinderFont();

    // --- The project search field and the header bars ---------------------------------------------------------

    void showProjectSearch();
    void toggleProjectSearch();
    void hideSearchViewIfNecessary();
    bool isSearchFieldViewVisible() const { return m_isSearchFieldViewVisible; }
    bool isSearchFieldViewActive() const;
    // Searches the project for the windowed field's text.
    void runSearchOfWindowedField();
    // Empties the windowed field, running the emptied search (nothing when it is empty already).
    void clearWindowedSearch();
    void searchFieldDidEscape(PLMSearchField& field);
    QMenu* searchField_menu_forEvent_textView_atIndex(
        PLMSearchField& field, QMenu* proposedMenu, const QPoint& position, qsizetype characterIndex);
    void insertSearchFieldDateSearchPrefix(qint64 tag);
    bool control_textView_doCommandBySelector(QWidget* control, const platform::CommandId& command);
    void prepareInterfaceForSearchWithString(const QString& searchString);
    void updateBinderSidebarHeaderColors();
    bool contentViewShowsTextFormatBar() const { return m_contentViewShowsTextFormatBar; }
    // Told by the format bar when it shows or hides.
    void setContentViewShowsTextFormatBar(bool shows);

    // --- Selecting, revealing and renaming in the focused list ------------------------------------------------

    void selectBinderDocumentsInFirstResponder_undoable(const ItemList& items, bool undoable);
    void selectAndEditBinderDocumentInFirstResponder(const std::shared_ptr<PLMBinderDocument>& item);
    ItemList currentRevealableDocuments() const;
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

    // --- Showing the sidebars, zooming, and the editors' media ------------------------------------------------

    // With Option held only a menu item outside the toolbar's view-options menu lets the window resize.
    void toggleBinder(QObject* sender);
    void toggleInspector(QObject* sender);
    void toggleCollections();
    void zoomToFitScreen();
    void showBinderIfNecessary();
    void revealInspectorIfNecessaryAndMakeKey(bool makeKey) override;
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
    void setAddButtons(QAbstractButton* addText, QAbstractButton* addGroup);
    // The window's standard frame for zooming: the split controller's zoom frame.
    QRect windowWillUseStandardFrame_defaultFrame(const QRect& defaultFrame) const;
    // Zooms the window to its standard frame, or back to the frame it had before.
    void performZoom();

    // --- The collection commands ------------------------------------------------------------------------------

    // Registers them in the window's registry: the collections controller does their work, and when it is
    // not there they do nothing and are off.
    void registerCollectionCommands(platform::CommandRegistry& registry);

    // --- The split controller's questions ---------------------------------------------------------------------

    QWidget* mainEditorView() override;
    QWidget* supportingEditorView() override;
    void mainSplitControllerWillChangeSplitTypeToType(quint64 type) override;
    void mainSplitControllerDidChangeSplitType() override;
    bool isLoadingLayout() const override;
    bool editorHasSideBySideCopyholder() const override;
    const void* sidebarNotificationObject() const override { return m_windowObject; }
    QWidget* currentEditorView() override;
    void fillZoomInputs(PLMWindowZoomInputs& inputs) override;

private:
    QWidget* loadedWindow() const { return m_hooks.loadedWindow(); }
    // The toolbar's search field when the toolbar shows one; the full screen's slide-in sidebars.
    QWidget* toolbarSearchField() const;
    PLMSlideInSidebars* slideInSidebars() const;
    QWidget* firstResponder() const;
    bool isBinderVisible() const;
    bool isInspectorVisible() const;
    void buildLists();
    void buildSearchView(PLMSearchFieldDelegate& searchFieldDelegate);
    // The row of the next (previous) container after (before) the focused list's selected row; -1 for none.
    qsizetype containerRowFromSelection(bool forward) const;
    void goToContainer(bool forward);

    PLMWindowPort& m_window;
    PLMEditorPaneWindowPort& m_panes;
    const void* m_windowObject;
    PLMWindowEditors& m_editors;
    const PLMWindowOwners& m_owners;
    Hooks m_hooks;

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
    QPointer<QWidget> m_searchResultsPage;
    QPointer<QAbstractButton> m_addTextButton;
    QPointer<QAbstractButton> m_addGroupButton;
    QFont m_binderFont;
    std::unique_ptr<PLMWindowBinderOutlineDocument> m_outlineDocument;
    // What the project search sees of this window and its project; it outlives the search.
    std::unique_ptr<PLMProjectSearchWindowPort> m_projectSearchServices;
    std::unique_ptr<PLMCollectionsController> m_collectionsController;
};
