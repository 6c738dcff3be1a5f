/*
 * Gives the interface's virtual destructor its single definition, outside the header.
 */
#include "app/ports/PLMQuickReferencePanelProjectPort.h"

PLMQuickReferencePanelProjectPort::~PLMQuickReferencePanelProjectPort() = default;
