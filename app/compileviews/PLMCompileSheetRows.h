#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <optional>

// Pasteboard and drag types of the replacement rows.
inline const QString PLMCompileReplacementsCopyPasteType
    = QStringLiteral("com.quorvane.plumener.pasteboard.compile-replacements-copy-paste");
inline const QString PLMCompileReplacementsLegacyPboardType = QStringLiteral("PLMCompileReplacementsPboardType");
inline const QString PLMCompileReplacementsExternalDragType
    = QStringLiteral("com.quorvane.plumener.compile-replacements-external-drag");
// The row numbers of rows dragged inside the table, which a drop back onto it moves.
inline const QString PLMCompileReplacementsInternalDragType
    = QStringLiteral("com.quorvane.plumener.compile.pboard.project-replacements-internal-drag");

// The rows of the compile window's replacements and metadata tables in their exchanged forms (the tab-free
// text lines, the property-list archive of a copy or drag, the "<Replacements>" XML), as the compile window
// and its format editor both read and write them.
class PLM_EXPORT PLMCompileSheetRows {
public:
    // Replacement rows as lines of six fields joined by "  |  " (ignore, find, replace, regular expression,
    // case sensitive, whole word), and back: a line without six fields is skipped.
    static QString replacementsAsStringWithObjects(const QVariantList& rows);
    static QVariantList replacementObjectsFromString(const QString& text);
    // MultiMarkdown metadata: "Key: value" lines, an indented line continuing the value before it.
    static QVariantList mmdMetaDataRowInfoFromString(const QString& text);
    // Return in a metadata table: an empty row after the selected one, or at the end; answers its index.
    static qsizetype insertMetaDataRow(QVariantList& rows, qsizetype selectedRow);

    // The copy and drag archive of replacement rows: a property list of dictionaries whose values are
    // strings, numbers, lists and dictionaries only; anything else reads as nothing.
    static std::optional<QVariantList> replacementRowsFromArchive(const QByteArray& archive);
    static QByteArray archiveWithReplacementRows(const QVariantList& rows);
    // The "<Replacements>" element of the project's compile settings, pretty-printed, and back.
    static QString replacementsXMLString(const QVariantList& rows);
    static std::optional<QVariantList> replacementsFromXMLString(const QString& text);
    static bool looksLikeReplacementsXML(const QString& text);
};
