#pragma once

// Symbols of PlmAppKit are hidden unless marked.
#define JX_EXPORT __attribute__((visibility("default")))
