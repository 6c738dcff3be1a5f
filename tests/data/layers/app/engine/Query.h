/*
 * Declares an empty type whose one include stays within its own folder.
 */
#pragma once

#include "Index.h"

struct Query { };
