#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QString>

// The small XML files the framework keeps beside the user's data (styles, comments): read keeping
// whitespace and CDATA sections, written pretty-printed and atomically, and a damaged one kept out of the
// way of the next save, so that the user's data in it is not replaced.
namespace JXXMLFiles {

// The root element of the file when it is named rootName; null when the file is missing, is no XML even
// to a tidying read, or has another root (error tells which). repaired tells whether only the tidying
// read could read it.
JX_EXPORT platform::XMLElement readRootElement(
    const QString& path, const QString& rootName, platform::Error* error = nullptr, bool* repaired = nullptr);

// The document of the root (version "1.0", encoding "UTF-8") as pretty-printed data.
JX_EXPORT QByteArray documentData(const platform::XMLElement& root);
// Writes the data atomically: a failed write leaves the file that was there.
JX_EXPORT bool writeAtomically(const QString& path, const QByteArray& data, platform::Error* error = nullptr);

// The first free path for a damaged copy: "<file>.damaged", or "<file>.damaged-2" and so on.
JX_EXPORT QString damagedPathForPath(const QString& path);
// Moves the damaged file aside; the new path, or an empty string when it could not be moved.
JX_EXPORT QString moveDamagedFileAside(const QString& path);
// Copies it aside, leaving it in place; the copy's path, or an empty string on failure.
JX_EXPORT QString copyDamagedFileAside(const QString& path);

} // namespace JXXMLFiles
