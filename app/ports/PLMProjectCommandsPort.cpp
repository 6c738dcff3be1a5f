/*
 * Defines the virtual destructor out of line, so deleting through the port works.
 */
#include "app/ports/PLMProjectCommandsPort.h"

PLMProjectCommandsPort::~PLMProjectCommandsPort() = default;
