#pragma once

// Symbols of PlmPlatform are hidden unless marked.
#define PLM_PLATFORM_EXPORT __attribute__((visibility("default")))
