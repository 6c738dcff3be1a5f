#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMExportProjectPort.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The outline exports: binder items as an OPML 1.0 file, with each item's synopsis, main text or notes as
// its note, and what the outliner shows as comma-, tab- or semicolon-separated values.
namespace PLMOutlineExport {

// What goes into an outline's note: 0 nothing, 1 synopsis, 2 main text, 3 notes (any other value counts as 1).
PLM_EXPORT QByteArray OPMLDataForBinderDocuments_title_notesType_date(PLMExportProjectPort& project,
    const PLMBinderDocumentList& items, const QString& title, qint64 notesType, const QDateTime& date);
// The date as RFC 822 writes it ("Tue, 29 Dec 2026 21:05:00 +0000"), in English whatever the language.
PLM_EXPORT QString RFC822StringFromDate(const QDateTime& date);
// An attribute value for XML: "&", "<", ">", quotes and line breaks as references, so that every reader
// gets the value back as it was.
PLM_EXPORT QString escapedAttributeValue(const QString& text);

struct SeparatedValuesType {
    QString separator;
    QString extension;
};
// By the file type tag: 0 "," "csv", 1 tab "tsv", anything else ";" "txt".
PLM_EXPORT SeparatedValuesType separatedValuesTypeForTag(qint64 tag);
// The text in the encoding of the tag: 1 Mac OS Roman, 2 Windows Latin 1, anything else UTF-8 after a
// byte-order mark. Nothing when a character cannot be written in the encoding; unwritable receives it.
PLM_EXPORT std::optional<QByteArray> encodedText_encodingTag(const QString& text, qint64 tag, QChar* unwritable);
PLM_EXPORT QString encodingNameForTag(qint64 tag);

} // namespace PLMOutlineExport
