/*
 * Defines the port's destructor out of line, giving its vtable one home.
 */
#include "app/ports/PLMBinderWindowPort.h"

PLMBinderWindowPort::~PLMBinderWindowPort() = default;
