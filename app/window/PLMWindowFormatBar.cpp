// The project window's format bar: above the editors and the inspector, shown as the project's UI state says.

#include "PLMWindowFormatBar.h"

#include "app/window/PLMWindowSidebars.h"
#include "framework/styles/JXTextFormatBarController.h"

#include <QWidget>

// Leaves m_sidebars null, so a change of the bar goes to the hook alone.
PLMWindowFormatBar::PLMWindowFormatBar(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

PLMWindowFormatBar::PLMWindowFormatBar(PLMWindowSidebars& sidebars, Hooks hooks)
    : m_sidebars(&sidebars)
    , m_hooks(std::move(hooks))
{
}

// Defined here because the header only declares the controller's class, and the unique pointer
// needs its full type to delete it.
PLMWindowFormatBar::~PLMWindowFormatBar() = default;

void PLMWindowFormatBar::setUpFormatBar(QWidget* holder)
{
    if (m_formatBar || !holder)
        return;
    m_formatBar = std::make_unique<JXTextFormatBarController>();
    m_formatBar->setFormatBarStyle(0);
    m_formatBar->setUsesAutoLayout(true);
    m_formatBar->setContentView(holder);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Listens to this bar alone, so toggling another window's bar changes nothing here. Observing
    // starts before the initial state is set below, so a notification from that call is handled
    // too.
    m_formatBarToggled = platform::ObserverToken(center,
        center.addObserver(
            JXTextFormatBarControllerDidToggleFormatBar, m_formatBar.get(), [this](const platform::Notification&) {
                const bool shows = m_formatBar->contentViewShowsTextFormatBar();
                if (m_sidebars)
                    m_sidebars->setContentViewShowsTextFormatBar(shows);
                if (m_hooks.shownDidChange)
                    m_hooks.shownDidChange(shows);
            }));
    m_formatBar->setContentViewShowsTextFormatBar(m_hooks.initiallyShown ? m_hooks.initiallyShown() : true);
}

bool PLMWindowFormatBar::showsFormatBar() const
{
    return m_formatBar && m_formatBar->contentViewShowsTextFormatBar();
}

void PLMWindowFormatBar::setShowsFormatBar(bool shows)
{
    if (m_formatBar)
        m_formatBar->setContentViewShowsTextFormatBar(shows);
}

void PLMWindowFormatBar::toggleFormatBar()
{
    // Before setUpFormatBar the bar counts as hidden and the setter does nothing, so an early
    // toggle is lost, not remembered.
    setShowsFormatBar(!showsFormatBar());
}
