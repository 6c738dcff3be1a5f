#pragma once

#include "app/PlumenerExport.h"

class PLMProjectPort;

// Where the project is in its opening: whether it has finished loading, and whether its window is being made
// and restored; for the window and the panels that wait until the project stands. The project's opening
// implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectLoadingPort {
public:
    virtual ~PLMProjectLoadingPort();

    // This part of a project (null for null).
    static PLMProjectLoadingPort& of(PLMProjectPort& project);
    static const PLMProjectLoadingPort& of(const PLMProjectPort& project);
    static PLMProjectLoadingPort* of(PLMProjectPort* project);
    static const PLMProjectLoadingPort* of(const PLMProjectPort* project);

    virtual bool hasFinishedLoading() const = 0;
    virtual bool isLoadingInterface() const = 0;
};
