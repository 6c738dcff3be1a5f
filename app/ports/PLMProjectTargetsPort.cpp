/*
 * Defines the port's destructor out of line, giving its virtual table one home.
 */
#include "app/ports/PLMProjectTargetsPort.h"

PLMProjectTargetsPort::~PLMProjectTargetsPort() = default;
