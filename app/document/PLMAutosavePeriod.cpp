/*
 * Keeps the autosave delay in memory, loading it at construction and again whenever a change of
 * its key is reported.
 */
#include "PLMAutosavePeriod.h"

#include "app/ports/PLMProjectPreferenceNames.h"
#include "platform/foundation/UserDefaults.h"

namespace plmautosaveperiod {

double periodFromPreferences()
{
    const double period = platform::UserDefaults::standard().doubleForKey(PLMAutoSavePeriod);
    return period == 0 ? 2 : period;
}

} // namespace plmautosaveperiod

PLMAutosavePeriod::PLMAutosavePeriod()
    : m_autosavePeriod(plmautosaveperiod::periodFromPreferences())
{
}

void PLMAutosavePeriod::observePreferenceChange(const QString& key)
{
    // Changes to other preferences leave the held value alone.
    if (key == PLMAutoSavePeriod)
        m_autosavePeriod = plmautosaveperiod::periodFromPreferences();
}
