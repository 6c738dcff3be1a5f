/*
 * Defaults the virtual destructor here, since the header only declares it.
 */
#include "app/window/PLMMainWindowEditorServices.h"

PLMMainWindowEditorServices::~PLMMainWindowEditorServices() = default;
