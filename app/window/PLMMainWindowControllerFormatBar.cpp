// The project window's format bar: above the editors and the inspector, shown as the project's UI state says.

#include "PLMMainWindowController.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "framework/styles/JXTextFormatBarController.h"

void PLMMainWindowController::setUpFormatBar()
{
    if (m_formatBar || !mainSplitController())
        return;
    // Not the inspector split's parent: while the inspector is hidden that split waits in its slide-in panel.
    QWidget* holder = mainSplitController()->binderHolder();
    if (!holder)
        return;
    m_formatBar = std::make_unique<JXTextFormatBarController>();
    m_formatBar->setFormatBarStyle(0);
    m_formatBar->setUsesAutoLayout(true);
    m_formatBar->setContentView(holder);
    auto& center = platform::NotificationCenter::defaultCenter();
    m_formatBarToggled = platform::ObserverToken(center,
        center.addObserver(
            JXTextFormatBarControllerDidToggleFormatBar, m_formatBar.get(), [this](const platform::Notification&) {
                const bool shows = m_formatBar->contentViewShowsTextFormatBar();
                setContentViewShowsTextFormatBar(shows);
                if (PLMProjectPort* document = mainDocument())
                    PLMProjectDisplayPort::of(document)->crossPlatformUIStates().showsFormatBar = shows;
            }));
    PLMProjectPort* document = mainDocument();
    m_formatBar->setContentViewShowsTextFormatBar(
        document ? PLMProjectDisplayPort::of(document)->crossPlatformUIStates().showsFormatBar : true);
}

bool PLMMainWindowController::showsFormatBar() const
{
    return m_formatBar && m_formatBar->contentViewShowsTextFormatBar();
}

void PLMMainWindowController::setShowsFormatBar(bool shows)
{
    if (m_formatBar)
        m_formatBar->setContentViewShowsTextFormatBar(shows);
}

void PLMMainWindowController::toggleFormatBar()
{
    setShowsFormatBar(!showsFormatBar());
}
