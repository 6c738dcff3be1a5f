#include "app/document/PLMProjectImportServices.h"

PLMProjectItemsMapping::~PLMProjectItemsMapping() = default;
PLMProjectImportServices::~PLMProjectImportServices() = default;
