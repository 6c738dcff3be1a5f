/*
 * Defines the interface's destructor out of line, which keeps its vtable here.
 */
#include "platform/appkit/ActionControl.h"

namespace platform {

ActionControl::~ActionControl() = default;

} // namespace platform
