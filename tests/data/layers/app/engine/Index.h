/*
 * Declares an empty type and includes nothing, so it depends on no layer.
 */
#pragma once

struct Index { };
