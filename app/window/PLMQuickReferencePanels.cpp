/*
 * Gives the panels interface's virtual destructor its one out-of-line definition.
 */
#include "app/window/PLMQuickReferencePanels.h"

PLMQuickReferencePanels::~PLMQuickReferencePanels() = default;
