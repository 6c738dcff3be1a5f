/*
 * Gives the abstract port the destructor body that implementations' destructors call.
 */
#include "app/ports/PLMBinderOutlineDocumentPort.h"

PLMBinderOutlineDocumentPort::~PLMBinderOutlineDocumentPort() = default;
