/*
 * Defines the window port's virtual destructor out of line.
 */
#include "app/ports/PLMInspectorWindowPort.h"

PLMInspectorWindowPort::~PLMInspectorWindowPort() = default;
