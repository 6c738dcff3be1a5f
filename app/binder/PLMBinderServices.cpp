#include "PLMBinderOutlineViewServices.h"
#include "PLMCollectionsControllerServices.h"
#include "PLMKeywordLookup.h"
#include "PLMProjectDocumentServices.h"
#include "PLMProjectMetadataModelServices.h"

// Out-of-line destructors, so that each interface has one home for its type information.
PLMProjectDocumentServices::~PLMProjectDocumentServices() = default;
PLMProjectMetadataModelServices::~PLMProjectMetadataModelServices() = default;
PLMKeywordLookup::~PLMKeywordLookup() = default;
PLMBinderOutlineViewServices::~PLMBinderOutlineViewServices() = default;
PLMCollectionsControllerServices::~PLMCollectionsControllerServices() = default;
