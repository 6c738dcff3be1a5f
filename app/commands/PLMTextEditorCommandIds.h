#pragma once

#include "platform/appkit/CommandId.h"

namespace plmcommand {

// The commands the text editor room answers, by id (the action name menus, toolbars and shortcuts send).

// View > PDF Display.
inline const platform::CommandId togglePDFPagesMode {u"togglePDFPagesMode"};
inline const platform::CommandId togglePDFContinuousMode {u"togglePDFContinuousMode"};

} // namespace plmcommand
