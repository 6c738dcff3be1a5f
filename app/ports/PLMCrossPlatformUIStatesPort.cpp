/*
 * Gives the interface's virtual destructor its one definition, outside the header.
 */
#include "app/ports/PLMCrossPlatformUIStatesPort.h"

PLMCrossPlatformUIStatesPort::~PLMCrossPlatformUIStatesPort() = default;
