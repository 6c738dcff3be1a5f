#pragma once

#include "platform/PlatformExport.h"

#include "platform/appkit/CommandId.h"

namespace platform {

class Responder;

// A control that sends an action when used: to its target, or along the responder chain without one.
// Toolbar items that wrap a control set and read its action and target through this.
class PLM_PLATFORM_EXPORT ActionControl {
public:
    virtual ~ActionControl();
    virtual CommandId action() const = 0;
    virtual void setAction(const CommandId& action) = 0;
    virtual Responder* target() const = 0;
    virtual void setTarget(Responder* target) = 0;
};

} // namespace platform
