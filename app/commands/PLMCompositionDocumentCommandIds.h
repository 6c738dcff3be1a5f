#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the composition window's commands on binder documents: going to one, and adding the shown ones to a collection.
namespace plmcommand {

inline const platform::CommandId goToBinderDocument {u"goToBinderDocument"};
inline const platform::CommandId addToCollection {u"addToCollection"};

} // namespace plmcommand
