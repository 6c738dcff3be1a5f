/*
 * Defines the destructor out of line, so that users of the header link against this one.
 */
#include "app/ports/PLMProjectTargetsPanelPort.h"

PLMProjectTargetsPanelPort::~PLMProjectTargetsPanelPort() = default;
