/*
 * Declares an empty type with no includes, for headers of other folders to include.
 */
#pragma once

struct Files { };
