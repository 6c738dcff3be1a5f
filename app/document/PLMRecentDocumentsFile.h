#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The text of a project's list of recently viewed items ("Settings/recents.txt"): item UUIDs, one a line, most
// recent first, joined by "\n" with none after the last.
namespace PLMRecentDocumentsFile {

// The items the data lists, in its order: each line's UUID (white space and byte order marks around it dropped,
// so a file written with carriage returns keeps its entries) once, only those isItem accepts, at most maximum of them.
PLM_EXPORT QStringList uuidsInData(
    const QByteArray& data, const std::function<bool(const QString&)>& isItem, qsizetype maximum);
PLM_EXPORT QByteArray dataForUUIDs(const QStringList& uuids);
// Whether the data is not already the file of the list (stale or repeated lines, a final line feed).
PLM_EXPORT bool needsRewriting(const QByteArray& data, const QStringList& uuids);

} // namespace PLMRecentDocumentsFile
