/*
 * Finds the project window behind a window controller by dynamic_cast, which gives null for null
 * or another kind.
 */
#include "app/ports/PLMWindowPort.h"
#include "app/ports/PLMProjectSearch.h"
#include "app/ports/PLMSynopsisFinderWindowPort.h"

#include "platform/appkit/WindowController.h"

PLMWindowPort::~PLMWindowPort() = default;

PLMWindowPort* PLMWindowPort::of(platform::WindowController* controller)
{
    return dynamic_cast<PLMWindowPort*>(controller);
}
