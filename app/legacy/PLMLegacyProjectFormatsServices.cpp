/*
 * Defaults this destructor out of line, so its body is compiled here.
 */
#include "app/legacy/PLMLegacyProjectFormatsServices.h"

PLMLegacyProjectFormatsServices::~PLMLegacyProjectFormatsServices() = default;
