/*
 * Defines the virtual destructor, so deleting through the port destroys the whole implementation.
 */
#include "app/ports/PLMProjectSearchWindowPort.h"

PLMProjectSearchWindowPort::~PLMProjectSearchWindowPort() = default;
