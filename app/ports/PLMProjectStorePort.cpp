/*
 * Defines the destructor, after which those of the five base ports run.
 */
#include "app/ports/PLMProjectStorePort.h"

PLMProjectStorePort::~PLMProjectStorePort() = default;
