#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the menus' commands the composition window performs for the items of the binder: adding and
// sorting them (the panes and the project window answer them too).
namespace plmcommand {

inline const platform::CommandId addNewTextItem {u"addNewTextItem"};
inline const platform::CommandId addNewDefaultItem {u"addNewDefaultItem"};
inline const platform::CommandId addNewGroupItem {u"addNewGroupItem"};

} // namespace plmcommand
