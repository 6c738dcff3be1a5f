// The targets panel, which the project's command toggles (the targets themselves: PLMProjectTargets).
#include "PLMMainDocument.h"

#include "app/ports/PLMStatisticsWindowsPort.h"

void PLMMainDocument::orderFrontProjectTargetsPanel()
{
    if (PLMStatisticsWindowsPort* windows = m_projectObjects.statisticsWindows())
        windows->toggleProjectTargetsPanel();
}
