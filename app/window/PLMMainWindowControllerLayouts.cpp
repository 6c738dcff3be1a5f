// The project window's full screen and layouts: the window answers what is asked of it by name, and its full
// screen (PLMWindowFullScreen) and layouts (PLMWindowLayouts) do the work.

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMLayoutsPanelController.h"
#include "app/window/PLMMainWindowContentView.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMSlideInSidebars.h"
#include "app/window/PLMWindowFormatBar.h"
#include "app/window/PLMWindowFullScreen.h"
#include "app/window/PLMWindowLayouts.h"
#include "app/window/PLMWindowToolbar.h"
#include "platform/appkit/MenuItem.h"

// Builds the four parts in order of dependence: the toolbar takes the format bar, full screen
// takes the toolbar, and layouts take all three by reference. m_editors and m_sidebars must
// already exist, since they are dereferenced here. Each part is registered with m_owners as soon
// as it is made, before the next is constructed.
void PLMMainWindowController::makeBarsFullScreenAndLayouts()
{
    m_windowFormatBar = std::make_unique<PLMWindowFormatBar>(*m_sidebars,
        PLMWindowFormatBar::Hooks {
            .initiallyShown =
                [this] {
                    // The document is asked for when the hook runs, not when it is made, so it may
                    // be missing; the bar then starts out shown.
                    PLMProjectPort* document = mainDocument();
                    return document ? PLMProjectDisplayPort::of(document)->crossPlatformUIStates().showsFormatBar
                                    : true;
                },
            .shownDidChange =
                [this](bool shows) {
                    // Writes to the same state that initiallyShown reads, so the choice is kept
                    // with the project. Without a document the change is not recorded.
                    if (PLMProjectPort* document = mainDocument())
                        PLMProjectDisplayPort::of(document)->crossPlatformUIStates().showsFormatBar = shows;
                },
        });
    m_owners.setFormatBar(m_windowFormatBar.get());
    m_windowToolbar = std::make_unique<PLMWindowToolbar>(*this, *this, *m_editors, *m_sidebars, *m_windowFormatBar,
        PLMWindowToolbar::Hooks {
            .makeChooserItem = [this](const QString& identifier) { return makeChooserToolbarItem(identifier); },
            .makeSearchResults
            = [this](PLMQuickSearchWindowPort& services) -> std::unique_ptr<PLMToolbarSearchResults> {
                // This window's own maker comes before the shared one and receives the window
                // instead of the services. With neither set the toolbar gets null and must do
                // without search results.
                if (m_searchResultsMaker)
                    return m_searchResultsMaker(*this);
                if (toolbarSearchResultsMaker())
                    return toolbarSearchResultsMaker()(services);
                return nullptr;
            },
            .firstResponder = [this] { return firstResponder(); },
        });
    m_owners.setToolbar(m_windowToolbar.get());
    // Takes m_owners itself, which by now knows the format bar and the toolbar.
    m_fullScreen = std::make_unique<PLMWindowFullScreen>(
        *this, *this, *this, this, *m_editors, *m_sidebars, *m_windowToolbar, m_owners);
    m_owners.setFullScreen(m_fullScreen.get());
    // Made last because it holds references to the format bar, toolbar and full screen; replacing
    // one of those later would leave it with a dangling reference.
    m_layouts = std::make_unique<PLMWindowLayouts>(*this, *this, *this, *m_editors, *m_sidebars, *m_windowFormatBar,
        *m_windowToolbar, *m_fullScreen,
        PLMWindowLayouts::Hooks {
            .inspectorPane = [this] { return inspectorView(); },
            .showLayoutsPanel = [this] { orderFrontManageLayoutsPanel(); },
        });
    m_owners.setLayouts(m_layouts.get());
}

// Can be asked before makeBarsFullScreenAndLayouts has run, and then answers false.
bool PLMMainWindowController::windowIsFullScreen() const
{
    return m_fullScreen && m_fullScreen->windowIsFullScreen();
}

// Zero, meaning no options, until the full screen part exists.
quint64 PLMMainWindowController::expectedPresentationOptions() const
{
    return m_fullScreen ? m_fullScreen->expectedPresentationOptions() : 0;
}

// Has no fallback for a missing full screen part, unlike expectedPresentationOptions, so
// makeBarsFullScreenAndLayouts must have run first.
quint64 PLMMainWindowController::window_willUseFullScreenPresentationOptions(QWidget* window, quint64 proposedOptions)
{
    return m_fullScreen->window_willUseFullScreenPresentationOptions(window, proposedOptions);
}

// Calls a static function, so the answer depends on no state of this window and needs no full
// screen part.
QSize PLMMainWindowController::window_willUseFullScreenContentSize(QWidget* window, const QSize& proposedSize)
{
    return PLMWindowFullScreen::window_willUseFullScreenContentSize(window, proposedSize);
}

// A notification that arrives before the full screen part is built is dropped.
void PLMMainWindowController::shouldSlideInFullScreenBinder(const platform::Notification& notification)
{
    if (m_fullScreen)
        m_fullScreen->shouldSlideInFullScreenBinder(notification);
}

// Needs the full screen part to exist, as the call goes through without a test.
void PLMMainWindowController::fullScreenWillClose(const PLMCompositionWindowClosing& closing)
{
    m_fullScreen->fullScreenWillClose(closing);
}

// The cast is unchecked: full screen must hand out a PLMSlideInSidebars or null. Callers have to
// expect null, and the object is not theirs to delete.
PLMSlideInSidebars* PLMMainWindowController::slideInSidebars() const
{
    return m_fullScreen ? static_cast<PLMSlideInSidebars*>(m_fullScreen->slideInSidebars()) : nullptr;
}

// Follows the same rule as slideInSidebars: an unchecked cast, and null while there is no full
// screen part.
PLMMainWindowContentView* PLMMainWindowController::fullScreenContentView() const
{
    return m_fullScreen ? static_cast<PLMMainWindowContentView*>(m_fullScreen->contentView()) : nullptr;
}

// Valid once makeBarsFullScreenAndLayouts has made the layouts; the same holds for the three
// methods that follow.
QVariantMap PLMMainWindowController::currentViewLayout() const
{
    return m_layouts->currentViewLayout();
}

QVariantMap
PLMMainWindowController::currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
    bool includeCorkboardAndOutliner, bool includeMetaDataAppearance) const
{
    return m_layouts->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
        includeCorkboardAndOutliner, includeMetaDataAppearance);
}

void PLMMainWindowController::loadLayout(const QVariantMap& layout)
{
    m_layouts->loadLayout(layout);
}

void PLMMainWindowController::loadSelectedLayout(QObject* sender)
{
    m_layouts->loadSelectedLayout(sender);
}

// Tests m_layouts first, so code that runs while the window is still being built can ask and gets
// false.
bool PLMMainWindowController::isLoadingLayout() const
{
    return m_layouts && m_layouts->isLoadingLayout();
}

// Needs no window state, and the caller owns the returned items.
std::vector<std::unique_ptr<platform::MenuItem>> PLMMainWindowController::builtInLayoutsMenuItems()
{
    return PLMWindowLayouts::builtInLayoutsMenuItems();
}

// An installed panel hook replaces the shared panel entirely, so just one of the two is shown. The
// layouts part arrives here too, through its showLayoutsPanel hook.
void PLMMainWindowController::orderFrontManageLayoutsPanel()
{
    if (const auto& show = PLMApplicationPort::panelHooks().showLayouts)
        show();
    else
        PLMLayoutsPanelController::shared().showWindow();
}
