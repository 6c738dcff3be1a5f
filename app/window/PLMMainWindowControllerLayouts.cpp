// The project window's full screen and layouts: the window answers what is asked of it by name, and its full
// screen (PLMWindowFullScreen) and layouts (PLMWindowLayouts) do the work.

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMApplicationPort.h"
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

void PLMMainWindowController::makeFullScreenAndLayouts()
{
    PLMWindowFullScreen::Hooks fullScreen;
    fullScreen.splitController = [this] { return mainSplitController(); };
    fullScreen.focusedEditor = [this] { return currentEditor(); };
    fullScreen.focusedEditorView = [this] { return m_sidebars->currentEditorView(); };
    fullScreen.toolbar = [this] { return toolbar(); };
    fullScreen.currentLayout = [this] {
        return m_layouts->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
            false, false);
    };
    fullScreen.loadLayout = [this](const QVariantMap& layout) { m_layouts->loadLayout_optionKeyHeld(layout, false); };
    fullScreen.setContentViewAutoHidesToolbar
        = [this](bool hides) { fullScreenContentView()->setAutoHidesToolbar(hides); };
    fullScreen.contentViewFullScreenDidChange = [this](bool entered) {
        if (entered)
            fullScreenContentView()->windowDidEnterFullScreen();
        else
            fullScreenContentView()->windowDidExitFullScreen();
    };
    fullScreen.slideInSidebarsWillExitFullScreen = [this] { slideInSidebars()->mainWindowWillExitFullScreen(); };
    fullScreen.isOnlyScreen = [] { return PLMSlideInSidebars::screenCount() <= 1; };
    fullScreen.slideSidebar = [this](bool binder, bool in) {
        PLMSlideInSidebars& sidebars = *slideInSidebars();
        if (in)
            return binder ? sidebars.slideInBinder() : sidebars.slideInInspector();
        if (PLMSlideInSidebars::panelIsKey(
                binder ? mainSplitController()->binderSlideInPanel() : mainSplitController()->inspectorSlideInPanel()))
            return;
        binder ? sidebars.slideOutBinder() : sidebars.slideOutInspector();
    };
    m_fullScreen = std::make_unique<PLMWindowFullScreen>(*this, *this, *this, this, std::move(fullScreen));

    PLMWindowLayouts::Hooks layouts;
    layouts.splitController = [this] { return mainSplitController(); };
    layouts.mainEditor = [this] { return mainDocumentViewController(); };
    layouts.supportingEditor = [this] { return supportingDocumentViewController(); };
    layouts.focusedEditor = [this] { return currentEditor(); };
    layouts.otherEditor = [this] { return unfocussedDocumentViewController(); };
    layouts.topOrLeftEditor = [this] { return topOrLeftDocumentViewController(); };
    layouts.bottomOrRightEditor = [this] { return bottomOrRightDocumentViewController(); };
    layouts.focusEditor = [this](PLMDocumentViewController* editor) { setCurrentDocumentViewController(editor); };
    layouts.setDocumentSplitType = [this](quint64 type) { setDocumentSplitType(type); };
    layouts.collections = [this] { return m_sidebars->collectionsController(); };
    layouts.toolbar = [this] { return toolbar(); };
    layouts.binderSelectionMode = [this] { return binderSelectionMode(); };
    layouts.setBinderSelectionMode = [this](quint64 mode) { setBinderSelectionMode(mode); };
    layouts.setBinderSelectionModeLoadsNonGroupsInOtherEditor
        = [this](bool loads) { setBinderSelectionModeLoadsNonGroupsInOtherEditor(loads); };
    layouts.showsFormatBar = [this] { return formatBar().showsFormatBar(); };
    layouts.setShowsFormatBar = [this](bool shows) { formatBar().setShowsFormatBar(shows); };
    layouts.clearWindowedSearch = [this] {
        if (m_sidebars->searchViewField() && !m_sidebars->searchViewField()->text().isEmpty()) {
            m_sidebars->searchViewField()->clear();
            m_sidebars->runSearchOfWindowedField();
        }
    };
    layouts.hideSearchViewIfNecessary = [this] { hideSearchViewIfNecessary(); };
    layouts.binderPane = [this] { return m_sidebars->binderSearchHolderView(); };
    layouts.inspectorPane = [this] { return inspectorView(); };
    layouts.showLayoutsPanel = [this] { orderFrontManageLayoutsPanel(); };
    m_layouts = std::make_unique<PLMWindowLayouts>(*this, *this, *this, *m_fullScreen, std::move(layouts));
}

bool PLMMainWindowController::windowIsFullScreen() const
{
    return m_fullScreen && m_fullScreen->windowIsFullScreen();
}

quint64 PLMMainWindowController::expectedPresentationOptions() const
{
    return m_fullScreen ? m_fullScreen->expectedPresentationOptions() : 0;
}

quint64 PLMMainWindowController::window_willUseFullScreenPresentationOptions(QWidget* window, quint64 proposedOptions)
{
    return m_fullScreen->window_willUseFullScreenPresentationOptions(window, proposedOptions);
}

QSize PLMMainWindowController::window_willUseFullScreenContentSize(QWidget* window, const QSize& proposedSize)
{
    return PLMWindowFullScreen::window_willUseFullScreenContentSize(window, proposedSize);
}

void PLMMainWindowController::shouldSlideInFullScreenBinder(const platform::Notification& notification)
{
    if (m_fullScreen)
        m_fullScreen->shouldSlideInFullScreenBinder(notification);
}

void PLMMainWindowController::fullScreenWillClose(const PLMCompositionWindowClosing& closing)
{
    m_fullScreen->fullScreenWillClose(closing);
}

PLMSlideInSidebars* PLMMainWindowController::slideInSidebars() const
{
    return m_fullScreen ? static_cast<PLMSlideInSidebars*>(m_fullScreen->slideInSidebars()) : nullptr;
}

PLMMainWindowContentView* PLMMainWindowController::fullScreenContentView() const
{
    return m_fullScreen ? static_cast<PLMMainWindowContentView*>(m_fullScreen->contentView()) : nullptr;
}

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

bool PLMMainWindowController::isLoadingLayout() const
{
    return m_layouts && m_layouts->isLoadingLayout();
}

std::vector<std::unique_ptr<platform::MenuItem>> PLMMainWindowController::builtInLayoutsMenuItems()
{
    return PLMWindowLayouts::builtInLayoutsMenuItems();
}

void PLMMainWindowController::orderFrontManageLayoutsPanel()
{
    if (const auto& show = PLMApplicationPort::panelHooks().showLayouts)
        show();
    else
        PLMLayoutsPanelController::shared().showWindow();
}
