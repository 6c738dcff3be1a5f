/*
 * Gives the abstract mapping its out-of-line destructor, which every subclass destructor calls.
 */
#include "app/document/PLMProjectItemsMapping.h"

PLMProjectItemsMapping::~PLMProjectItemsMapping() = default;
