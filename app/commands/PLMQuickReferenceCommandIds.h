#pragma once

#include "platform/appkit/CommandId.h"

namespace plmcommand {

// The commands a quick reference panel answers while its window is key, by id (the action name menus,
// toolbars and shortcuts send). Those of the item it shows are the item viewers'.

// The panel's layout and pages.
inline const platform::CommandId toggleFormatBar {u"toggleFormatBar"};
inline const platform::CommandId changeDocumentSplit {u"changeDocumentSplit"};
inline const platform::CommandId navigateToView {u"navigateToView"};

// The shown item's synopsis, and the project search the panel's rules keep off in full screen.
inline const platform::CommandId autoGenerateSynopsesOfSelectedDocuments {u"autoGenerateSynopsesOfSelectedDocuments"};
inline const platform::CommandId toggleProjectSearch {u"toggleProjectSearch"};

} // namespace plmcommand
