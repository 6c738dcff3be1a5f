/*
 * Defines the destructor of PLMSnapshotStoreServices out of line, in this one translation unit.
 */
#include "app/document/PLMSnapshotStoreServices.h"

PLMSnapshotStoreServices::~PLMSnapshotStoreServices() = default;
