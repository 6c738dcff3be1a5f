#include "PLMBinderOutlineDocumentServices.h"
#include "PLMBinderOutlineViewServices.h"
#include "PLMCollectionsControllerServices.h"
#include "PLMKeywordLookup.h"
#include "PLMMainWindowServices.h"
#include "PLMProjectDocumentServices.h"
#include "PLMProjectMetadataModelServices.h"

// Out-of-line destructors, so that each interface has one home for its type information.
PLMProjectDocumentServices::~PLMProjectDocumentServices() = default;
PLMProjectMetadataModelServices::~PLMProjectMetadataModelServices() = default;
PLMKeywordLookup::~PLMKeywordLookup() = default;
PLMEditorPaneServices::~PLMEditorPaneServices() = default;
PLMMainWindowServices::~PLMMainWindowServices() = default;
PLMBinderOutlineViewServices::~PLMBinderOutlineViewServices() = default;
PLMCollectionsControllerServices::~PLMCollectionsControllerServices() = default;
PLMBinderOutlineDocumentServices::~PLMBinderOutlineDocumentServices() = default;
