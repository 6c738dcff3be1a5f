#pragma once

#include "app/document/PLMSnapshotSearchIndexes.h"

// The Snapshots Manager's package-wide work on snapshot folders, by the name it is known by; the work is the
// document core's (PLMSnapshotSearchIndexes), which rebuilds the indexes as projects open and update.
class PLMSnapshotsManagerController : public PLMSnapshotSearchIndexes { };
