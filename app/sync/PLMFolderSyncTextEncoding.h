#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>

// The encodings plain files of the sync folder may come in besides UTF-8.
namespace PLMFolderSyncTextEncoding {

// Windows-1252 (the Western code page of Windows editors): every byte decodes, the five bytes the code page
// leaves unassigned to the control characters of the same value.
PLM_EXPORT QString stringFromWindows1252Data(const QByteArray& data);

} // namespace PLMFolderSyncTextEncoding
