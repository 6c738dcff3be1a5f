#pragma once

#include "framework/AppKitExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whether a received document is locked by a password, so that the import names it as such instead of bringing
// in an empty text or calling it an unsupported type: an OpenDocument package whose manifest gives a file
// encryption data, or an Office document that is an encrypted package (a compound file holding the streams
// "EncryptionInfo" and "EncryptedPackage" in place of the zip package).
namespace JXPasswordProtection {

JX_EXPORT bool isPasswordProtectedDocumentAtPath(const QString& path);

// Whether an OpenDocument manifest ("META-INF/manifest.xml") names encryption data for any of its files.
JX_EXPORT bool manifestNamesEncryption(const QByteArray& manifest);

// The names of the streams and storages in a compound file's directory; empty when the data is no compound file
// or its directory cannot be followed. Reads only inside the data, whatever its tables claim.
JX_EXPORT QStringList compoundFileEntryNames(const QByteArray& data);

} // namespace JXPasswordProtection
