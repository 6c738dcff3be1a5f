#pragma once

#include "framework/AppKitExport.h"

#include <QString>

// The MIME type of a file extension, for package manifests and content-type parts.
namespace JXStringMIMEExtensions {

// The shared MIME database's type for files with this extension (any letter case), else the built-in
// table's (exact letter case); a null string when neither knows it. May run on any thread.
JX_EXPORT QString MIMETypeForFileExtension(const QString& extension);

// The built-in table alone, and its number of entries.
JX_EXPORT QString builtInMIMETypeForFileExtension(const QString& extension);
JX_EXPORT qsizetype builtInMIMETableCount();

} // namespace JXStringMIMEExtensions
