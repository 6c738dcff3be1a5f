#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QMap>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace platform {

class FileWrapper;

// Reads RTF into attributed text, as the platform's RTF reader does: fonts and sizes, colours (text,
// background "\cb", highlight "\highlight" and shading "\chcbpat", a highlight before shading before "\cb"),
// bold, italic, underline and strikethrough styles, super- and subscript, baseline offsets, character
// spacing, shadow and outline; paragraph alignment, indents, spacing, line heights, tab stops, writing
// direction; the style sheet ("\s" paragraph and "\cs" character styles with "\sbasedon", and the defaults
// "\defchp", "\defpap"), whose formatting a paragraph or run takes under its own; lists (the marker of a
// list paragraph's "\listtext" becomes the platform's marker text, a tab, the marker and a tab; a level
// without a number, "\levelnfc255", makes no list); tables (each cell's paragraphs carry the cell's text
// block); field results (a MACROBUTTON without one shows its text); hyperlink fields; the text of text
// boxes where they are anchored; RTFD attachments; "\page" as U+000C and "\line" (or "\u8232") as U+2028;
// the document attributes (paper size, margins, view, metadata). A group that begins with the own word
// "\plminlinenote" holds a note that the caller has turned into text: its paragraph breaks stay, but its
// paragraph settings never become those of the paragraph its mark stands in, nor take that paragraph out
// of its table cell.
//
// Every character gets a font and every paragraph a paragraph style. Unknown control words are ignored
// and unknown "{\*...}" destinations skipped; a destination word counts only at the start of its group. Input that
// breaks off or never closes its groups gives the text read so far; input that goes on after the document's own
// group has closed (with more control words or groups) is read on as part of it; nesting deeper than a fixed
// bound is read as if flat, so no input can exhaust memory or the stack.
class PLM_PLATFORM_EXPORT RtfReader {
public:
    struct Options {
        // The files of an RTFD package by name: an attachment "{\NeXTGraphic name ...}" takes the file of
        // that name. Without it (plain RTF) an attachment gets an empty file carrying only the name.
        QMap<QString, std::shared_ptr<FileWrapper>> attachmentFiles;
        // The document type reported in the document attributes.
        QString documentType;
        // Footnotes (endnotes too) and annotations are not text of the document and are left out, unless
        // these are given: then a note's text stands where its mark stands in the text (a paragraph break
        // inside it is a paragraph break, leading white space dropped), each character carrying these
        // attributes besides its own formatting.
        std::optional<Attributes> footnoteAttributes;
        std::optional<Attributes> annotationAttributes;
    };

    // The text of the RTF data, or nothing when the data is not RTF (it must begin with "{\rtf" after
    // optional white space); documentAttributes receives the document attributes.
    static std::optional<AttributedString> read(
        const QByteArray& data, QVariantMap* documentAttributes = nullptr, Error* error = nullptr);
    static std::optional<AttributedString> read(const QByteArray& data, const Options& options,
        QVariantMap* documentAttributes = nullptr, Error* error = nullptr);

    // The text of an RTFD package: a folder with "TXT.rtf" and the attachments' files. Nothing when the
    // wrapper is no folder or holds no "TXT.rtf" that reads as RTF.
    static std::optional<AttributedString> readRTFD(
        const FileWrapper& package, QVariantMap* documentAttributes = nullptr, Error* error = nullptr);

    // True when the data begins like RTF.
    static bool looksLikeRTF(const QByteArray& data);
};

} // namespace platform
