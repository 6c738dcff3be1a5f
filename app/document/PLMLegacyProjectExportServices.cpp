/*
 * Gives the services' destructor its default body, outside the class definition.
 */
#include "app/document/PLMLegacyProjectExportServices.h"

PLMLegacyProjectExportServices::~PLMLegacyProjectExportServices() = default;
