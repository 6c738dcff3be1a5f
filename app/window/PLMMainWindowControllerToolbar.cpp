// The window's side of its toolbar (PLMWindowToolbar): what the toolbar asks of the window, the quick search's
// view of the project and the opening of a chosen row, and what the format bar (PLMWindowFormatBar) asks of it.
#include "PLMMainWindowController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/ports/PLMChooserWindowPort.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMSplitButtonImages.h"
#include "app/window/PLMWindowFormatBar.h"
#include "app/window/PLMWindowToolbar.h"
#include "platform/appkit/MenuItem.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "framework/tables/JXNavigationToolbarView.h"

// --- The toolbar ------------------------------------------------------------------------------------------------

PLMWindowToolbar& PLMMainWindowController::windowToolbar() const
{
    if (!m_windowToolbar) {
        auto* self = const_cast<PLMMainWindowController*>(this);
        PLMWindowToolbar::Hooks hooks;
        hooks.currentEditor = [self] { return self->currentEditor(); };
        hooks.makeChooserItem = [self](const QString& identifier) { return self->makeChooserToolbarItem(identifier); };
        hooks.showQuickReferencePanels = [self](const PLMBinderDocumentList& items) {
            self->editors().showQuickReferencePanelsForBinderDocuments(items);
        };
        hooks.searchProject = [self](const QString& searchString) {
            if (self->m_sidebars->collectionsController())
                self->m_sidebars->collectionsController()->searchResultsController().search(searchString);
        };
        // The split buttons take the new theme's icons and the binder's rows redraw theirs.
        hooks.iconThemeDidChange = [self] {
            for (QAbstractButton* button :
                {self->editors().toggleSplitTypeButton1(), self->editors().toggleSplitTypeButton2()})
                if (button && button->property("imageName").isValid())
                    button->setIcon(PLMSplitButtonImages::icon(
                        button->property("imageName").toString(), button->property("alternateImageName").toString()));
            if (PLMProjectPort* document = self->mainDocument())
                platform::NotificationCenter::defaultCenter().post(PLMBinderIconSettingsDidChangeNotification,
                    PLMProjectNotificationsPort::of(document)->notificationObject());
        };
        hooks.makeSearchResults
            = [self](PLMQuickSearchWindowPort& services) -> std::unique_ptr<PLMToolbarSearchResults> {
            if (self->m_searchResultsMaker)
                return self->m_searchResultsMaker(*self);
            if (toolbarSearchResultsMaker())
                return toolbarSearchResultsMaker()(services);
            return nullptr;
        };
        hooks.openInOtherEditor = [self](const PLMBinderDocumentPointer& item) -> PLMDocumentViewController* {
            PLMDocumentViewController* current = self->currentEditor();
            if (!self->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({item}, current, true))
                return nullptr;
            return self->splitDocumentViewControllerFor(current);
        };
        hooks.projectSearch = [self] { return self->searchResultsController(); };
        hooks.isWindowPartShown = [self](const QString& toggleAction) {
            if (toggleAction == QStringLiteral("toggleBinder"))
                return self->isBinderVisible();
            if (toggleAction == QStringLiteral("toggleCollections"))
                return self->m_sidebars->collectionsController()
                    && !self->m_sidebars->collectionsController()->isTabListViewCollapsed();
            if (toggleAction == QStringLiteral("toggleFormatBar"))
                return self->m_windowFormatBar && self->m_windowFormatBar->showsFormatBar();
            return false;
        };
        hooks.isSearchFieldViewActive = [self] { return self->isSearchFieldViewActive(); };
        hooks.firstResponder = [self] { return self->firstResponder(); };
        hooks.richTextViewResponder = [self] { return self->editors().richTextViewResponder(); };
        hooks.builtInLayoutsMenuItems = [] { return builtInLayoutsMenuItems(); };
        m_windowToolbar = std::make_unique<PLMWindowToolbar>(*self, *self, std::move(hooks));
    }
    return *m_windowToolbar;
}

std::unique_ptr<JXViewToolbarItem>
PLMMainWindowController::toolbarButtonWithIdentifier_label_paletteLabel_toolTip_imageName_color_action_target_tag(
    const QString& identifier, const QString& label, const QString& paletteLabel, const QString& toolTip,
    const QString& imageName, int color, const QString& action, platform::Responder* target, qint64 tag)
{
    return windowToolbar().toolbarButtonWithIdentifier_label_paletteLabel_toolTip_imageName_color_action_target_tag(
        identifier, label, paletteLabel, toolTip, imageName, color, action, target, tag);
}

JXToolbar* PLMMainWindowController::toolbar() const
{
    return m_windowToolbar ? m_windowToolbar->toolbar() : nullptr;
}

void PLMMainWindowController::updateToolbar()
{
    if (m_windowToolbar)
        m_windowToolbar->updateToolbar();
}

void PLMMainWindowController::updateToolbarViewModeSegmentedControl()
{
    if (m_windowToolbar)
        m_windowToolbar->updateToolbarViewModeSegmentedControl();
}

void PLMMainWindowController::synchronizeWindowTitleWithDocumentName()
{
    platform::WindowController::synchronizeWindowTitleWithDocumentName();
    if (m_windowToolbar)
        m_windowToolbar->updateNavigationViewTitles();
}

// --- Quick search -------------------------------------------------------------------------------------------------

void PLMMainWindowController::setUpToolbarNavigationView(JXNavigationToolbarView& view)
{
    PLMWindowToolbar::setUpToolbarNavigationView(view);
}

void PLMMainWindowController::unbindToolbarNavigationView(JXNavigationToolbarView& view)
{
    PLMWindowToolbar::unbindToolbarNavigationView(view);
}

void PLMMainWindowController::searchUsingToolbarNavigationView()
{
    windowToolbar().searchUsingToolbarNavigationView();
}

// --- Format bar ---------------------------------------------------------------------------------------------------

PLMWindowFormatBar& PLMMainWindowController::formatBar() const
{
    if (!m_windowFormatBar) {
        auto* self = const_cast<PLMMainWindowController*>(this);
        PLMWindowFormatBar::Hooks hooks;
        hooks.initiallyShown = [self] {
            PLMProjectPort* document = self->mainDocument();
            return document ? PLMProjectDisplayPort::of(document)->crossPlatformUIStates().showsFormatBar : true;
        };
        hooks.shownDidChange = [self](bool shows) {
            self->sidebars().setContentViewShowsTextFormatBar(shows);
            if (PLMProjectPort* document = self->mainDocument())
                PLMProjectDisplayPort::of(document)->crossPlatformUIStates().showsFormatBar = shows;
        };
        m_windowFormatBar = std::make_unique<PLMWindowFormatBar>(std::move(hooks));
    }
    return *m_windowFormatBar;
}

JXTextFormatBarController* PLMMainWindowController::formatBarController() const
{
    return m_windowFormatBar ? m_windowFormatBar->formatBarController() : nullptr;
}
