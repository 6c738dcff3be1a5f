#pragma once

#include <QString>

namespace plmcommand {

// The scratchpad's commands: sending the selected notes to a project (the sender's represented object names
// the target item) and deleting them.
inline const QString appendTextFromSelection = QStringLiteral("appendTextFromSelection");
inline const QString createNewBinderDocumentsFromSelection = QStringLiteral("createNewBinderDocumentsFromSelection");
inline const QString deleteSelectedScratchPadNotes = QStringLiteral("deleteSelectedScratchPadNotes");

} // namespace plmcommand
