#pragma once

#include "app/PlumenerExport.h"

#include <QStringList>
#include <QVariantMap>

// The file types that sync with an external folder takes part in, by the folder sync settings.
namespace PLMFolderSyncFileTypes {

// "rtf", "RTF", "fdx", "FDX", "txt", "TXT", "md", "MD", "fountain", "FOUNTAIN", "spmd", "SPMD", then the
// settings' "draftPlainTextExtension" and a different "otherPlainTextExtension", each in lower and upper case
// unless already listed.
PLM_EXPORT QStringList acceptableFileTypesForExtensionSettings(const QVariantMap& settings);

} // namespace PLMFolderSyncFileTypes
