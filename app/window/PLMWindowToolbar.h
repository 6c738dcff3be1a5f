#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/window/PLMWindowOwners.h"
#include "framework/controls/JXDragWellToolbarButton.h"
#include "framework/controls/JXPopoverToolbarItem.h"
#include "framework/controls/JXViewToolbarItem.h"
#include "framework/tables/JXNavigationToolbarView.h"
#include "framework/tables/JXToolbar.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/appkit/Toolbar.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PLMDocumentViewController;
class PLMQuickSearchWindowPort;
class PLMSearchResultsPort;
class PLMToolbarSearchResults;
class PLMWindowEditors;
class PLMWindowFormatBar;
class PLMWindowPort;
class PLMWindowSidebars;
class QMenu;
namespace platform {
class CommandRegistry;
class Menu;
class MenuItem;
struct MenuItemState;
class Responder;
class TextView;
class WindowController;
} // namespace platform

// The project window's toolbar and what hangs from it: its items (buttons, pop-ups with their menus, the
// popovers of bookmarks and keywords, the quick-reference drag well, the view-mode and move controls), the
// quick search and target progress view in the toolbar and its windowed twin, and the toolbar's own commands.
// It is the toolbar's delegate (and so its items' and the navigation views' delegate).
//
// It reaches the window through the window controller (the window, the responder its items send to), the
// Window port (the project, the binder) and the hooks the window gives at construction, and works with the
// editors, the sidebars and the format bar it is given. Main thread only.
class PLM_EXPORT PLMWindowToolbar : public platform::ToolbarDelegate,
                                    public JXDragWellToolbarItemDelegate,
                                    public JXPopoverToolbarItemDelegate,
                                    public JXNavigationToolbarViewDelegate,
                                    public PLMWindowToolbarControls {
public:
    // What only the window answers.
    struct Hooks {
        // The label, status or icon chooser item, when the choosers are installed.
        std::function<std::unique_ptr<platform::ToolbarItem>(const QString& identifier)> makeChooserItem;
        // The results list of a navigation view, over what the lists read of the project (quickSearchServices).
        std::function<std::unique_ptr<PLMToolbarSearchResults>(PLMQuickSearchWindowPort& services)> makeSearchResults;
        // The view with the keyboard focus (what the pop-up menus show as they open).
        std::function<QWidget*()> firstResponder;
    };

    // The toolbar works with the editors (the focused one, the split buttons, quick reference, the rich text
    // that text commands go to), the sidebars (the project search, the collections, the windowed search bar)
    // and the format bar, which the window makes before it.
    PLMWindowToolbar(platform::WindowController& windowController, PLMWindowPort& window, PLMWindowEditors& editors,
        PLMWindowSidebars& sidebars, PLMWindowFormatBar& formatBar, Hooks hooks);
    ~PLMWindowToolbar() override;
    PLMWindowToolbar(const PLMWindowToolbar&) = delete;
    PLMWindowToolbar& operator=(const PLMWindowToolbar&) = delete;

    // --- The toolbar -------------------------------------------------------------------------------------------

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
        const platform::CommandId& action, platform::Responder* target, qint64 tag);
    // The tint of a colour index (none for 0, above 6, or a monochrome toolbar); the monochrome setting.
    static QColor toolbarTintColorForIndex(int index);
    static bool usesMonochromeToolbar();
    // Brings the view-mode control and the state images in line with the focused editor.
    void updateToolbar() override;
    void updateImageOfToolbarItemIfNecessary(platform::ToolbarItem& item);
    void updateMoveToolbarItemImages();
    void updateToolbarViewModeSegmentedControl();
    platform::SegmentedControl* viewModeSegmentedControl() const override { return m_viewModeSegmentedControl; }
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
    QWidget* toolbarSearchFieldIfShown() const override;
    // The toolbar's own commands (Show/Hide Toolbar, Customize Toolbar..., the move buttons' segments), answered
    // by the window that holds it.
    void registerCommands(platform::CommandRegistry& registry);
    // A move button's segment: the binder move command of its direction, or a beep when nothing takes it.
    // The window is closing: the navigation views stop asking, and nothing waits to update them.
    void windowWillClose();

    // --- The toolbar's pop-up menus ----------------------------------------------------------------------------

    // The toolbar's pop-up menus (add, search, view options) as platform menus; refreshed as they open.
    platform::Menu* toolbarPlatformMenu(const QString& identifier) const override;
    void setUpToolbarMenus();
    void toolbarMenuNeedsUpdate(platform::Menu& menu);
    void updateViewOptionsMenu(platform::Menu& menu);
    void updateInsertMenu(platform::Menu& menu);
    // The layouts menus: the built-in layouts when shown, a separator, then copies of the saved layouts
    // (or "Manage Layouts..." when there is neither), all aimed at the target.
    static void fillLayoutsMenu(platform::Menu& menu, bool showsBuiltInLayouts,
        const std::vector<std::unique_ptr<platform::MenuItem>>& builtInLayouts,
        const std::vector<std::unique_ptr<platform::MenuItem>>& savedLayouts, platform::Responder* target);

    // --- Quick search and target progress ----------------------------------------------------------------------

    // The toolbar's navigation view (made when its item first goes into the toolbar) and the windowed one.
    JXNavigationToolbarView* toolbarNavigationView() const { return m_toolbarNavigationView; }
    JXNavigationToolbarView* windowedToolbarNavigationView() const { return m_windowedToolbarNavigationView; }
    QWidget* quickSearchPanel() const { return m_quickSearchPanel; }
    PLMToolbarSearchResults* toolbarSearchResultsController() const { return m_toolbarSearchResults.get(); }
    PLMToolbarSearchResults* windowedQuickSearchResultsController() const { return m_windowedSearchResults.get(); }
    // What the quick-search lists read of the project and ask of the window.
    PLMQuickSearchWindowPort& quickSearchServices();
    static void setUpToolbarNavigationView(JXNavigationToolbarView& view);
    static void unbindToolbarNavigationView(JXNavigationToolbarView& view);
    void setUpWindowedQuickSearchView();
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

private:
    // The preferences the toolbar follows once it is made.
    static QStringList toolbarPreferencesToObserve();
    void toolbarWillAddItem(const platform::Notification& notification);
    void toolbarDidRemoveItem(const platform::Notification& notification);
    void toolbarSizeModeDidChange(const platform::Notification& notification);
    void typewriterModeDidChange(const platform::Notification& notification);
    PLMDocumentViewController* currentEditor() const;
    // The parts of the window the View options menu shows or hides, and whether each is shown now.
    enum class WindowPart { Binder, Collections, FormatBar };
    bool isWindowPartShown(WindowPart part) const;
    // The window's own images that follow the icon theme (the toolbar's are made again first).
    void windowIconThemeDidChange();

    platform::WindowController& m_windowController;
    PLMWindowPort& m_window;
    PLMWindowEditors& m_editors;
    PLMWindowSidebars& m_sidebars;
    PLMWindowFormatBar& m_formatBar;
    Hooks m_hooks;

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
    std::unique_ptr<platform::ViewController> m_bookmarksPopoverController;
    std::unique_ptr<platform::ViewController> m_keywordsPopoverController;
    QPointer<QWidget> m_bookmarksPanel;
    platform::ObserverToken m_toolbarPopoverShowObserver;
    bool m_toolbarLowerProgressBarShowsDraftTarget = false;
    std::vector<platform::ObserverToken> m_observers;
};
