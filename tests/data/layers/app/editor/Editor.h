/*
 * Gives app/editor an empty type whose header depends on the engine's Store and framework's View.
 */
#pragma once

#include "app/engine/Store.h"
#include "framework/View.h"

struct Editor { };
