#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

// What the project settings sheet puts on the pasteboard and into drags: label, status and custom field
// entries, carried between two projects' sheets (or within one) as XML property lists of the entries' own
// keys, colours as their XML text. Any program can write these types, so reading trusts nothing: an entry
// whose keys have the wrong types, or that lacks a key it must have, is left out; bytes that are no property
// list of entries give nothing.
namespace PLMSettingsSheetPasteboard {

// Row positions, for reordering rows inside one table.
inline const QString InternalLabelType = QStringLiteral("com.quorvane.plumener.pasteboard.internal-label");
inline const QString InternalStatusType = QStringLiteral("com.quorvane.plumener.pasteboard.internal-status");
inline const QString InternalCustomMetaDataType
    = QStringLiteral("com.quorvane.plumener.pasteboard.internal-custom-metadata");
inline const QString InternalCustomMetaDataListType
    = QStringLiteral("com.quorvane.plumener.pasteboard.internal-custom-md-list");
// Entries dragged between sheets.
inline const QString GlobalLabelType = QStringLiteral("com.quorvane.plumener.pasteboard.global-label");
inline const QString GlobalStatusType = QStringLiteral("com.quorvane.plumener.pasteboard.global-status");
inline const QString GlobalCustomMetaDataType
    = QStringLiteral("com.quorvane.plumener.pasteboard.global-custom-metadata");
// Entries copied and pasted.
inline const QString LabelCopyPasteType = QStringLiteral("com.quorvane.plumener.pasteboard.label-copy-paste");
inline const QString StatusCopyPasteType = QStringLiteral("com.quorvane.plumener.pasteboard.status-copy-paste");

// Label entries: PLMLabelName and PLMLabelTag must be there; PLMLabelColor may be missing.
PLM_EXPORT QByteArray dataForLabels(const QVariantList& labels);
PLM_EXPORT QVariantList labelsFromData(const QByteArray& data);
// Status entries: PLMStatusName and PLMStatusTag must be there.
PLM_EXPORT QByteArray dataForStatuses(const QVariantList& statuses);
PLM_EXPORT QVariantList statusesFromData(const QByteArray& data);
// Field copies of the custom metadata pane (editing keys included): Title and a Type of 0 to 3 must be
// there; every other key of a field copy may be missing, and list options need an ItemID and ItemName.
PLM_EXPORT QByteArray dataForCustomMetaDataFields(const QVariantList& fields);
PLM_EXPORT QVariantList customMetaDataFieldsFromData(const QByteArray& data);

// Row positions of an internal type, and reading them back (positions that are no number are dropped).
PLM_EXPORT QByteArray dataForRows(const QList<qsizetype>& rows);
PLM_EXPORT QList<qsizetype> rowsFromData(const QByteArray& data);

} // namespace PLMSettingsSheetPasteboard
