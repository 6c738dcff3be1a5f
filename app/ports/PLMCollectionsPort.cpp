/*
 * Gives the otherwise abstract collections port its destructor, which derived destructors call.
 */
#include "PLMCollectionsPort.h"

PLMCollectionsPort::~PLMCollectionsPort() = default;
