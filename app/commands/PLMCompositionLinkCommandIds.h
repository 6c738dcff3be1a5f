#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the link commands the composition window performs for the text it shows (the other views that show text answer them too).
namespace plmcommand {

inline const platform::CommandId createPlumenerLink {u"createPlumenerLink"};
inline const platform::CommandId updatePlumenerLinksToUseTargetTitles {u"updatePlumenerLinksToUseTargetTitles"};

} // namespace plmcommand
