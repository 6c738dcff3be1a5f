// The targets panel, which the project's command toggles (the targets themselves: PLMProjectTargets).
#include "PLMMainDocument.h"

#include "PLMProjectTargets.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "app/projectfiles/PLMProjectElementsXML.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "platform/foundation/NotificationCenter.h"
#include <algorithm>
#include <utility>

// Hands the panel command on to the statistics windows port that the project objects supply, so
// the document itself tracks no open or closed state here.
void PLMMainDocument::orderFrontProjectTargetsPanel()
{
    // Without a port the command silently does nothing, whereas orderFrontSnapshotsManager beeps
    // when it has no window to show.
    if (PLMStatisticsWindowsPort* windows = m_projectObjects.statisticsWindows())
        windows->toggleProjectTargetsPanel();
}
