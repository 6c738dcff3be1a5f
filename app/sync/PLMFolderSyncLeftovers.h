#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>

// What a sync run ended by a crash or a kill left in the sync folder: the hidden temporaries of the files it was
// writing (".<name> [7].rtf.<random>", each made beside the file it becomes). The next run removes them before it
// writes; a hidden file of the writer's, or a temporary of a name no sync gives, stays.
namespace PLMFolderSyncLeftovers {

// Removes from the folder (not below it) the temporaries of files named as the sync names its files (with a sync
// number in brackets); answers the names removed.
PLM_EXPORT QStringList removeTemporariesOfEndedRuns(const QString& folder);

} // namespace PLMFolderSyncLeftovers
