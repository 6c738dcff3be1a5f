/*
 * Defines the interface's virtual destructor out of line, anchoring its vtable here.
 */
#include "app/window/PLMOutsideApplications.h"

PLMOutsideApplications::~PLMOutsideApplications() = default;
