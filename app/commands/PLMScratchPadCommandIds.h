#pragma once

#include "platform/appkit/CommandId.h"

namespace plmcommand {

// The scratchpad's commands: sending the selected notes to a project (the sender's represented object names
// the target item) and deleting them.
inline const platform::CommandId appendTextFromSelection {u"appendTextFromSelection"};
inline const platform::CommandId createNewBinderDocumentsFromSelection {u"createNewBinderDocumentsFromSelection"};
inline const platform::CommandId deleteSelectedScratchPadNotes {u"deleteSelectedScratchPadNotes"};

} // namespace plmcommand
