#pragma once

// Symbols of the program's library are hidden unless marked (tests link them).
#define PLM_EXPORT __attribute__((visibility("default")))
