#pragma once

#include "platform/appkit/CommandId.h"

namespace plmcommand {

// The view commands that the panes, the composition window, the scratchpad and the project window each
// answer for their own views: text zoom (the zoom menu's items carry the percentage as their tag) and moving
// the focus to the next view.
inline const platform::CommandId scaleTextView {u"scaleTextView"};
inline const platform::CommandId navigateToNextView {u"navigateToNextView"};

} // namespace plmcommand
