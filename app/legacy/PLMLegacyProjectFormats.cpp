/*
 * Defines the interface's destructor out of line, giving the class one home.
 */
#include "app/legacy/PLMLegacyProjectFormats.h"

PLMLegacyProjectFormats::~PLMLegacyProjectFormats() = default;
