#pragma once

#include "platform/appkit/CommandId.h"

namespace plmcommand {

// The commands the item viewers (quick reference and copyholder) answer, by id (the action name menus,
// toolbars and shortcuts send). The PDF display commands are the text editor room's.

// The shown item: its format, links, outside editors, the binder and collections.
inline const platform::CommandId openInExternalEditor {u"openInExternalEditor"};

// The viewer's history.
inline const platform::CommandId clearNavigationHistory {u"clearNavigationHistory"};

// PDFs and media.
inline const platform::CommandId toggleBacktrack {u"toggleBacktrack"};
inline const platform::CommandId playOrPauseMedia {u"playOrPauseMedia"};
inline const platform::CommandId stepMediaBackward {u"stepMediaBackward"};
inline const platform::CommandId stepMediaForward {u"stepMediaForward"};

// The copyholder: its neighbours, and the item in a panel or Quick Look.
inline const platform::CommandId openInQuickLook {u"openInQuickLook"};

} // namespace plmcommand
