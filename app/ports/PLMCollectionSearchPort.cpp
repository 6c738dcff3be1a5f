/*
 * Anchors the search port's vtable here through its one out-of-line virtual.
 */
#include "app/ports/PLMCollectionSearchPort.h"

PLMCollectionSearchPort::~PLMCollectionSearchPort() = default;
