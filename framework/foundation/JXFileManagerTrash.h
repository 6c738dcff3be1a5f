#pragma once

#include "framework/AppKitExport.h"

#include <QString>

namespace JXFileManagerExtensions {

// Moves the item to the Trash; false (with the reason in failure) when it stays in place. The data folder's
// Trash is made first: Qt alone puts the Trash's "files" and "info" into the working folder when the data folder
// does not exist yet.
JX_EXPORT bool moveItemToTrash(const QString& path, QString* failure = nullptr);

} // namespace JXFileManagerExtensions
