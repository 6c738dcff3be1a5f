/*
 * Defines the interface's only non-pure member, its virtual destructor.
 */
#include "app/ports/PLMDocumentWindowMenusPort.h"

PLMDocumentWindowMenusPort::~PLMDocumentWindowMenusPort() = default;
