#pragma once

#include "platform/appkit/CommandId.h"

namespace plmcommand {

// The application's own commands that the rooms below the shell send through the application port (the start
// panel's tutorial, manual and video entries, its Quit button).
inline const platform::CommandId terminatePlumener {u"terminatePlumener"};
inline const platform::CommandId openTutorial {u"openTutorial"};
inline const platform::CommandId resetTutorial {u"resetTutorial"};
inline const platform::CommandId showHelpManual {u"showHelpManual"};
inline const platform::CommandId goToVideoTutorials {u"goToVideoTutorials"};

} // namespace plmcommand
