/*
 * Supplies the virtual destructor, so deleting through a port pointer works.
 */
#include "app/ports/PLMBinderOutlineViewPort.h"

PLMBinderOutlineViewPort::~PLMBinderOutlineViewPort() = default;
