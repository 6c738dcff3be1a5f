#pragma once

#include "platform/appkit/CommandId.h"

// The commands of the benchmarks' own menus and controls, which no room of the program answers.
namespace benchcommand {

// What the items kept at the head of a rebuilt menu send.
inline const platform::CommandId fixedCommand {u"fixedCommand"};

} // namespace benchcommand
