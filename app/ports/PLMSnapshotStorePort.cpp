/*
 * Gives the port's destructor its one out-of-line definition, which anchors the vtable.
 */
#include "app/ports/PLMSnapshotStorePort.h"

PLMSnapshotStorePort::~PLMSnapshotStorePort() = default;
