/*
 * Declares an empty engine type whose header reaches down to the model's Item.
 */
#pragma once

#include "app/model/Item.h"

struct Store { };
