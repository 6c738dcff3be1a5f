#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the menus' commands the composition window performs for the text it shows: the mode and the
// text's display (the other views that show text answer them too).
namespace plmcommand {

inline const platform::CommandId changeTextMode {u"changeTextMode"};
inline const platform::CommandId toggleLineNumbers {u"toggleLineNumbers"};
inline const platform::CommandId toggleLineNumbersInFives {u"toggleLineNumbersInFives"};
inline const platform::CommandId toggleWrapToPage {u"toggleWrapToPage"};
inline const platform::CommandId toggleTwoUp {u"toggleTwoUp"};
inline const platform::CommandId scrollToNextPage {u"scrollToNextPage"};
inline const platform::CommandId scrollToPreviousPage {u"scrollToPreviousPage"};

} // namespace plmcommand
