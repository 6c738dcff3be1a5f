#include "PLMBinderOutlineViewServices.h"
#include "PLMCollectionsControllerServices.h"

// Out-of-line destructors, so that each interface has one home for its type information.
PLMBinderOutlineViewServices::~PLMBinderOutlineViewServices() = default;
PLMCollectionsControllerServices::~PLMCollectionsControllerServices() = default;
