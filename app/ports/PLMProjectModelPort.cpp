#include "app/ports/PLMProjectModelPort.h"

PLMProjectModelPort::~PLMProjectModelPort() = default;

// The interfaces the port extends have their one home for their type information here.
PLMProjectDocumentServices::~PLMProjectDocumentServices() = default;
PLMProjectMetadataModelServices::~PLMProjectMetadataModelServices() = default;
PLMMetadataDocumentServices::~PLMMetadataDocumentServices() = default;
PLMKeywordLookup::~PLMKeywordLookup() = default;
