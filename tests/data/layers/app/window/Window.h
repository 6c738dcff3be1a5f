/*
 * Declares an empty window type whose header depends on the engine's Store.
 */
#pragma once

#include "app/engine/Store.h"

struct Window { };
