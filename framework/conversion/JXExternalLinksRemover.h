#pragma once

#include "framework/AppKitExport.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The office converter resolves the links a document holds while it loads it: a picture linked by file name
// (ODF draw:image xlink:href, an OOXML r:link or external relationship, an INCLUDEPICTURE field) is read from
// wherever it names and embedded in the converted text. A received document could so carry any file of this
// machine into the project. These functions make the copy the converter reads: every external picture gives
// way to the mark "[Linked picture: NAME]" that the program's own DOCX reader leaves, linked sections,
// objects and included texts keep only what the document itself stores.
class JX_EXPORT JXExternalLinksRemover {
public:
    // The document's bytes with its external links taken out, whatever its name says it is (a Word 97
    // document may be RTF, a zip package or flat XML inside); nothing for a document that cannot be read as
    // one of these, which must then not reach the converter.
    static std::optional<QByteArray> documentDataWithoutExternalLinks(const QByteArray& data);

    // The RTF with its INCLUDEPICTURE, IMPORT and INCLUDETEXT fields taken out.
    static QByteArray RTFWithoutExternalLinks(const QByteArray& rtf);
    // An XML part of an ODF or OOXML document (or a flat ODF document) without its external links; the
    // relationship parts' external targets other than hyperlinks lead nowhere. Nothing when it is no XML.
    static std::optional<QByteArray> XMLPartWithoutExternalLinks(const QByteArray& xml);
    // A zip package (ODT, DOCX) whose XML parts are rewritten so; nothing when it is no readable zip.
    static std::optional<QByteArray> packageWithoutExternalLinks(const QByteArray& package);
    // A Word 97 document (compound file) whose field instructions that name files are blanked in place, so
    // that every offset of the file stays where it was; the field's stored result remains.
    static QByteArray compoundDocumentWithoutExternalLinks(const QByteArray& document);

    // The mark a left-out linked picture shows, naming the target as the document gave it.
    static QString linkedPictureMark(const QString& target);
};
