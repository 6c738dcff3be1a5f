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
    // Dereferenced without a check, so callers need the toolbar object to exist already; methods
    // that may run without one test m_windowToolbar themselves.
    return *m_windowToolbar;
}

std::unique_ptr<JXViewToolbarItem>
PLMMainWindowController::toolbarButtonWithIdentifier_label_paletteLabel_toolTip_imageName_color_action_target_tag(
    const QString& identifier, const QString& label, const QString& paletteLabel, const QString& toolTip,
    const QString& imageName, int color, const platform::CommandId& action, platform::Responder* target, qint64 tag)
{
    // Passes every argument on unchanged and needs the toolbar object in place; the caller owns
    // the returned item.
    return windowToolbar().toolbarButtonWithIdentifier_label_paletteLabel_toolTip_imageName_color_action_target_tag(
        identifier, label, paletteLabel, toolTip, imageName, color, action, target, tag);
}

// Null while the window has no toolbar object, so the result must be checked, unlike that of
// windowToolbar().
JXToolbar* PLMMainWindowController::toolbar() const
{
    return m_windowToolbar ? m_windowToolbar->toolbar() : nullptr;
}

void PLMMainWindowController::updateToolbar()
{
    // Without a toolbar object the update is simply skipped, so callers need not test for one
    // first.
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
    // The base class goes first, so the navigation view's titles are refreshed after the window's
    // own title has been brought in line with the document name.
    platform::WindowController::synchronizeWindowTitleWithDocumentName();
    if (m_windowToolbar)
        m_windowToolbar->updateNavigationViewTitles();
}

// --- Quick search -------------------------------------------------------------------------------------------------

void PLMMainWindowController::setUpToolbarNavigationView(JXNavigationToolbarView& view)
{
    // A static call that works on the view it is given, so it does not depend on m_windowToolbar
    // being set.
    PLMWindowToolbar::setUpToolbarNavigationView(view);
}

void PLMMainWindowController::unbindToolbarNavigationView(JXNavigationToolbarView& view)
{
    // Static like its counterpart above, so a view can be unbound even when the toolbar object is
    // already gone.
    PLMWindowToolbar::unbindToolbarNavigationView(view);
}

void PLMMainWindowController::searchUsingToolbarNavigationView()
{
    // Unlike the two calls above, this one needs the toolbar object itself.
    windowToolbar().searchUsingToolbarNavigationView();
}

// --- Format bar ---------------------------------------------------------------------------------------------------

PLMWindowFormatBar& PLMMainWindowController::formatBar() const
{
    // Same precondition as windowToolbar(): the format bar object must exist.
    return *m_windowFormatBar;
}

// Null without a format bar object, which makes this the accessor to use when its existence is
// uncertain.
JXTextFormatBarController* PLMMainWindowController::formatBarController() const
{
    return m_windowFormatBar ? m_windowFormatBar->formatBarController() : nullptr;
}
