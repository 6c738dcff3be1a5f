#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// The sync folders the writer chose on this machine, kept in the user's defaults. A project's own settings
// name its sync folder too, but a project received from someone else may name any folder (the home folder
// even): an automatic sync uses a folder only when it is one of these; otherwise the sheet shows the folder
// and waits for the writer to sync.
namespace PLMFolderSyncChosenFolders {

PLM_EXPORT void rememberFolderChosenOnThisMachine(const QString& folder);
PLM_EXPORT bool wasChosenOnThisMachine(const QString& folder);

} // namespace PLMFolderSyncChosenFolders
