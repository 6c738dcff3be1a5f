#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>
#include <optional>

// The formats of the export of items, by the index the project stores.
enum class PLMExportFormat : int {
    RTF = 0,
    RTFD = 1,
    DOC = 2,
    DOCX = 3,
    ODT = 4,
    FCF = 5,
    PlainText = 6,
    HTML = 7,
    FDX = 8,
    Fountain = 9,
    MultiMarkdown = 10,
};

// The choices of one export run, made once and handed to every item.
struct PLMExportOptions {
    PLMExportFormat format = PLMExportFormat::RTF;
    bool notes = false;
    bool metaData = false;
    bool snapshots = false;
    bool removesComments = false;
    bool usesDefaultFDXElements = false;
    bool convertsRichTextToMultiMarkdown = false;
    bool usesNumbers = false;
    // Only the selected items, not their descendants.
    bool selectionOnly = false;
    // One item written under the chosen name, no new folder.
    bool singleFileOnly = false;
    // One folder item written under the chosen name.
    bool singleFolderOnly = false;
    QString singleFolderUUID;
    // RTF files are written first and converted together at the end.
    bool usesBatchConversion = false;
    bool hidesExtension = false;
    QStringList tagNames;
    // The extension of plain-text files for this run; nothing: the format's own.
    std::optional<QString> plainTextExtension;
};

namespace PLMExportFormats {

// "rtf", "rtfd", "doc", "docx", "odt", "fcf", "txt", "html", "fdx", "fountain", "md".
PLM_EXPORT QString extensionForFormat(PLMExportFormat format);
PLM_EXPORT bool isPlainTextFormat(PLMExportFormat format);
// A stored index outside the table is RTF.
PLM_EXPORT PLMExportFormat formatFromIndex(qint64 index);

} // namespace PLMExportFormats
