/*
 * Keeps the destructor out of line; the port's other defaults are inline.
 */
#include "app/ports/PLMBinderCollectionsPort.h"

PLMBinderCollectionsPort::~PLMBinderCollectionsPort() = default;
