#pragma once

#include "app/PlumenerExport.h"

#include <QMap>
#include <QString>
#include <optional>

// The names of the files in the sync folder: the item's title, an optional numbering prefix and the item's sync
// number in square brackets, by which a file is matched to its item. The names come from other programs too:
// everything here takes any name.
namespace PLMFolderSyncFileNames {

// The name of an item's file: no line breaks or characters file systems refuse, the title at most 235 UTF-16
// units, and short enough that the whole name stays within 255 bytes of UTF-8. Written in NFC.
PLM_EXPORT QString filenameForTitle_number_index_total_numbering_extension(
    const QString& title, qint64 number, qsizetype index, qsizetype total, bool numbering, const QString& extension);
// The title a name stands for (without number, numbering prefix and extension).
PLM_EXPORT QString titleForFile_usesFileNumbering(const QString& path, bool numbering);
// The number in brackets at the end of the name (out, also when no item has it) and its item; empty for none.
PLM_EXPORT QString binderUniqueIDForFile_syncIDMap_mappedID(
    const QString& path, const QMap<QString, qint64>& map, std::optional<qint64>* mappedID);
// "rtf" (1), "fdx" (2), else the plain-text extension, or "fountain" (3) and "txt" without one.
PLM_EXPORT QString extensionForSyncFormat_plainTextExtension(quint64 format, const QString& plainTextExtension);
// Titles compare in NFC, as other systems write names in NFD.
PLM_EXPORT bool titlesAreEqual(const QString& first, const QString& second);

} // namespace PLMFolderSyncFileNames
