#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QVariantMap>
#include <optional>

// Reads FCF files: the 40-byte header, then text records up to the end of the file, each with its element
// number and its text in Mac OS Roman. A damaged or truncated file gives the records before the damage; a
// file shorter than its header gives none. Element numbers: 0 general text, n the script element with tag
// n - 1; the formats map each number to the element's text attributes.
namespace JXFCFReader {

// Records as {"ID": element number as decimal text, "String": decoded text}; none for no header.
PLM_EXPORT std::optional<QList<QVariantMap>> FCFRecordsFromData(const QByteArray& data);

// The records' texts one after another, each with its element's attributes (general text's when the number
// has none).
PLM_EXPORT platform::MutableAttributedString attributedStringFromFCFArray_scriptElementFormats(
    const QList<QVariantMap>& records, const QMap<qint64, platform::Attributes>& formats);

PLM_EXPORT std::optional<platform::MutableAttributedString> attributedStringWithFCFData_scriptElementFormats(
    const QByteArray& data, const QMap<qint64, platform::Attributes>& formats);

// The file cut before every record of the split element: {"ScriptSectionTitle": the heading's text, or
// "Untitled Script" for text before the first heading; "ScriptSectionText": the section's trimmed text}.
PLM_EXPORT std::optional<QList<QVariantMap>> scriptSectionsFromFCFData_splitAtSceneElement_scriptElementFormats(
    const QByteArray& data, qint64 splitElement, const QMap<qint64, platform::Attributes>& formats);

} // namespace JXFCFReader
