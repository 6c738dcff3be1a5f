#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariant>

class PLMProjectPort;

// The project's platform-specific UI states by key (an invalid value removes the key), for the views that
// keep their state with the project.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectUIStatesPort {
public:
    virtual ~PLMProjectUIStatesPort();

    // This part of a project (null for null).
    static PLMProjectUIStatesPort& of(PLMProjectPort& project);
    static const PLMProjectUIStatesPort& of(const PLMProjectPort& project);
    static PLMProjectUIStatesPort* of(PLMProjectPort* project);
    static const PLMProjectUIStatesPort* of(const PLMProjectPort* project);

    virtual QVariant UIStateForKey(const QString& key) const = 0;
    virtual void setUIElementState_forKey(const QVariant& value, const QString& key) = 0;
};
