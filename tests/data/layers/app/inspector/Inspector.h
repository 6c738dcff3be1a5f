/*
 * Declares an empty inspector type whose header depends on the engine's Query.
 */
#pragma once

#include "app/engine/Query.h"

struct Inspector { };
