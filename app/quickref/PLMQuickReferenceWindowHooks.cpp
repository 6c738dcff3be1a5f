/*
 * Keeps one shared hook set, created on the first call.
 */
#include "app/quickref/PLMQuickReferenceWindowHooks.h"

PLMQuickReferenceWindowHooks& PLMQuickReferenceWindowHooks::installed()
{
    static PLMQuickReferenceWindowHooks hooks;
    return hooks;
}
