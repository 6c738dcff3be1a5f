#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the menus' commands the composition window performs for the item it shows: the inspector, the
// binder, collections, quick reference and links (the panes and the project window answer them too).
namespace plmcommand {

inline const platform::CommandId toggleInspector {u"toggleInspector"};
inline const platform::CommandId changeInspectorViewMode {u"changeInspectorViewMode"};
inline const platform::CommandId revealInBinder {u"revealInBinder"};
inline const platform::CommandId openAsQuickReference {u"openAsQuickReference"};

} // namespace plmcommand
