/*
 * Declares an empty model type whose header depends on the platform's Files.
 */
#pragma once

#include "platform/Files.h"

struct Item { };
