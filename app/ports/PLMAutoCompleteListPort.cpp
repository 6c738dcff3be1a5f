/*
 * Defines the port's virtual destructor, its only member with code.
 */
#include "app/ports/PLMAutoCompleteListPort.h"

PLMAutoCompleteListPort::~PLMAutoCompleteListPort() = default;
