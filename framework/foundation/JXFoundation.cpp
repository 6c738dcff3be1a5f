/*
 * Hands out the version as a string literal, which lives as long as the program and must not be
 * freed.
 */
#include "JXFoundation.h"

const char* JXFrameworkVersion()
{
    return "0.1.0";
}
