#pragma once

#include "app/PlumenerExport.h"

class PLMProjectPort;

// The object the project's notifications carry (the project document itself), for the observers of a
// project's notifications.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectNotificationsPort {
public:
    virtual ~PLMProjectNotificationsPort();

    // This part of a project (null for null).
    static PLMProjectNotificationsPort& of(PLMProjectPort& project);
    static const PLMProjectNotificationsPort& of(const PLMProjectPort& project);
    static PLMProjectNotificationsPort* of(PLMProjectPort* project);
    static const PLMProjectNotificationsPort* of(const PLMProjectPort* project);

    virtual const void* notificationObject() const = 0;
};
