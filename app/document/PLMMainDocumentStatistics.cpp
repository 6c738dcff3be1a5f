// The project's statistics windows, made on first use by the maker the statistics area installs.
#include "app/document/PLMMainDocument.h"

#include "app/ports/PLMStatisticsWindowsPort.h"

PLMStatisticsWindowsPort* PLMMainDocument::statisticsWindows()
{
    if (!m_statisticsWindows && statisticsWindowsMaker())
        m_statisticsWindows = statisticsWindowsMaker()(*this);
    return m_statisticsWindows.get();
}
