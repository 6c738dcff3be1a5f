/*
 * Keeps the converter's hooks in one process-wide object, created on first use.
 */
#include "PLMProjectUpdateHost.h"

PLMProjectUpdatePanel::~PLMProjectUpdatePanel() = default;

PLMProjectUpdateHost& PLMProjectUpdateHost::installed()
{
    static PLMProjectUpdateHost host;
    return host;
}
