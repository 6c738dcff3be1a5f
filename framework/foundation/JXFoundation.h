#pragma once

#include "framework/AppKitExport.h"

// Version of the framework library, for the program's about panel and checks at load time.
JX_EXPORT const char* JXFrameworkVersion();
