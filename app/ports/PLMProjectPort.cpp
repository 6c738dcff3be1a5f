#include "app/ports/PLMProjectPort.h"

#include "platform/appkit/Document.h"

PLMProjectPort::~PLMProjectPort() = default;

PLMProjectPort* PLMProjectPort::of(platform::Document* document)
{
    return dynamic_cast<PLMProjectPort*>(document);
}
