#pragma once

#include "app/PlumenerExport.h"

#include <QString>

class PLMProjectPort;

// Where the project package is on disk; for the callers that build paths inside it or compare projects by
// it. The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectPathPort {
public:
    virtual ~PLMProjectPathPort();

    // This part of a project (null for null).
    static PLMProjectPathPort& of(PLMProjectPort& project);
    static const PLMProjectPathPort& of(const PLMProjectPort& project);
    static PLMProjectPathPort* of(PLMProjectPort* project);
    static const PLMProjectPathPort* of(const PLMProjectPort* project);

    // The project package's folder; null for a project not yet saved.
    virtual QString projectPath() const = 0;
};
