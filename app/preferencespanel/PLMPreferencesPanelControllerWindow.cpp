// The preferences window of the one controller: made when first asked for, kept until the program ends.
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"

PLMPreferencesPanelController::PLMPreferencesPanelController() = default;

// Defaulted here, where PLMPreferencesWindow is a complete type, because the unique_ptr member
// needs that to delete it.
PLMPreferencesPanelController::~PLMPreferencesPanelController() = default;

PLMPreferencesWindow& PLMPreferencesPanelController::preferencesWindow()
{
    if (!m_window)
        m_window = std::make_unique<PLMPreferencesWindow>();
    return *m_window;
}

void PLMPreferencesPanelController::showWindow()
{
    preferencesWindow().showWindow();
}

void PLMPreferencesPanelController::showWindowAndSelectPaneWithTag(qint64 tag)
{
    PLMPreferencesWindow& window = preferencesWindow();
    // A negative tag leaves the pane alone; a window just made shows General. Loading before
    // showing lets the window appear at the pane's size.
    if (tag >= 0)
        window.loadPreferenceViewWithTag(tag);
    window.showWindow();
}

// Builds the window if needed but does not show it.
bool PLMPreferencesPanelController::loadPreferenceViewWithTag(qint64 tag)
{
    return preferencesWindow().loadPreferenceViewWithTag(tag);
}
