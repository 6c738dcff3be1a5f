#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the composition mode's own toggle, which the menus, the toolbar and the views that show text send.
namespace plmcommand {

inline const platform::CommandId toggleFullScreenCompositionMode {u"toggleFullScreenCompositionMode"};

} // namespace plmcommand
