// The project's quick reference panels: made on first use, and those of the last session reopened once the
// project's window first comes to the front.
#include "app/document/PLMProjectCommands.h"

#include "app/ports/PLMProjectPort.h"
#include "app/window/PLMQuickReferencePanelList.h"

PLMQuickReferencePanelList& PLMProjectCommands::quickReferencePanelList()
{
    if (!m_quickReferencePanelList) {
        m_quickReferencePanelList = std::make_unique<PLMQuickReferencePanelList>(&m_document);
        m_quickReferencePanelList->setCompositionModeProbe([this] {
            const auto& probe = m_makers.compositionModeShowing;
            return probe && probe(m_document);
        });
    }
    return *m_quickReferencePanelList;
}

void PLMProjectCommands::reopenQuickReferencePanelsFromPreviousSession()
{
    quickReferencePanelList().reopenQuickReferencePanelsFromPreviousSessionIfNecessary();
}
