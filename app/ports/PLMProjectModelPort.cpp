#include "app/ports/PLMProjectModelPort.h"

// The port's finding of an item's UUID in a menu item or sender is defined beside the binder item it reads
// (app/binder/PLMProjectModelPortItemIdentifiers.cpp), so that the ports include nothing of the model.

PLMProjectModelPort::~PLMProjectModelPort() = default;

// The interfaces the port extends have their one home for their type information here.
PLMBinderProjectPort::~PLMBinderProjectPort() = default;
PLMBinderMetadataPort::~PLMBinderMetadataPort() = default;
PLMMetadataProjectPort::~PLMMetadataProjectPort() = default;
PLMKeywordLookup::~PLMKeywordLookup() = default;
