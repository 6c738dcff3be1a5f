#pragma once

#include "app/PlumenerExport.h"

// What the document controller and the application's panels ask of the application delegate: the start panel,
// shown when the last project closes and closed when one opens, and the tutorial the first-run panel may open.
// The delegate implements it, so that those classes need not know the delegate's own header.
class PLM_EXPORT PLMApplicationServices {
public:
    virtual ~PLMApplicationServices();

    // The platform application's delegate when it offers these services; null before, after and without one.
    static PLMApplicationServices* current();

    virtual void showStartPanelIfNecessary() = 0;
    virtual void closeStartPanelIfNecessary() = 0;
    virtual void openTutorial() = 0;

protected:
    PLMApplicationServices() = default;
    PLMApplicationServices(const PLMApplicationServices&) = default;
    PLMApplicationServices& operator=(const PLMApplicationServices&) = default;
};
