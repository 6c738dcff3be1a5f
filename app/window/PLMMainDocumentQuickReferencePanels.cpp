// The project's quick reference panels: made on first use, and those of the last session reopened once the
// project's window first comes to the front.
#include "app/document/PLMMainDocument.h"

#include "app/document/PLMProjectCommands.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"

PLMQuickReferencePanelList& PLMMainDocument::quickReferencePanelList()
{
    if (!m_quickReferencePanelList) {
        m_quickReferencePanelList = std::make_unique<PLMQuickReferencePanelList>(this);
        m_quickReferencePanelList->setCompositionModeProbe([this] {
            const auto& probe = projectCommands().windowMakers().compositionModeShowing;
            return probe && probe(*this);
        });
    }
    return *m_quickReferencePanelList;
}

void PLMMainDocument::mainWindowDidBecomeMain(const platform::Notification& notification)
{
    if (!m_mainWindowController || !m_mainWindowController->isWindowLoaded()
        || notification.object != m_mainWindowController->window())
        return;
    m_mainWindowObserver = {};
    quickReferencePanelList().reopenQuickReferencePanelsFromPreviousSessionIfNecessary();
    platform::performAfterDelay(this, QStringLiteral("runChecksAfterWindowDidBecomeMain"), QVariant(), 0,
        [this] { runChecksAfterWindowDidBecomeMain(); });
}
