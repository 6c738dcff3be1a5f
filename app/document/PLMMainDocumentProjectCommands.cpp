// The objects that keep the project's commands and its quick reference panels.
#include "PLMMainDocument.h"
#include "PLMProjectCommands.h"

#include "app/window/PLMQuickReferencePanelList.h"

PLMProjectCommands& PLMMainDocument::projectCommands()
{
    if (!m_projectCommands)
        m_projectCommands = std::make_unique<PLMProjectCommands>(*this);
    return *m_projectCommands;
}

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
