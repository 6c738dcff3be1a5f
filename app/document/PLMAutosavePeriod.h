#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// How long the project waits after its last change before it saves by itself: the "PLMAutoSavePeriod"
// preference in seconds, 0 (or unset) giving 2, followed while the project is open.
class PLM_EXPORT PLMAutosavePeriod {
public:
    PLMAutosavePeriod();

    double autosavePeriod() const { return m_autosavePeriod; }
    // A preference changed (its key): the period follows its own.
    void observePreferenceChange(const QString& key);

private:
    double m_autosavePeriod = 2;
};
