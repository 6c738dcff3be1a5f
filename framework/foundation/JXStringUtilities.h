#pragma once

#include "framework/AppKitExport.h"

#include <QString>

// String utilities of the framework.
namespace JXStringUtilities {

// A new identifier: the upper-case text of a fresh random UUID ("8F4A3C2B-1D2E-...").
JX_EXPORT QString uniqueString();

} // namespace JXStringUtilities
