/*
 * Keeps the interface's destructor out of line, in one place.
 */
#include "app/legacy/PLMLegacyProjectExportServices.h"

PLMLegacyProjectExportServices::~PLMLegacyProjectExportServices() = default;
