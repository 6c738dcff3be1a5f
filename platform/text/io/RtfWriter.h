#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QVariantMap>
#include <memory>

namespace platform {

class FileWrapper;

// Writes attributed text as RTF in 7-bit ASCII, in the habits that the framework's RTF string edits rely
// on:
// - a standard header "{\rtf1\ansi\ansicpg1252\deff0" with the font table "{\fonttbl\f0\fswiss\fcharset0
//   Name;...}" (family names; bold and italic as "\b", "\i"), the colour table "{\colortbl;...}" whose first
//   entry is empty (automatic), the list tables, "{\info ...}" and the document attributes ("\paperw",
//   "\paperh", "\margl" .. "\margb" when given, then always "\viewkindN");
// - each paragraph on its own line ending in "\" and a line feed; "\pard" and the paragraph's settings on a
//   line of their own whenever the paragraph style changes (always directly followed by another control
//   word); character formatting changes written right before the text they apply to;
// - characters beyond ASCII as "\uc0\uN " (a surrogate pair as two), "\", "{", "}" escaped, tabs "\tab",
//   U+000C "\page"; plain-text tags of the framework pass through unchanged;
// - links as "{\field{\*\fldinst{HYPERLINK "url"}}{\fldrslt text}}", one field per paragraph;
// - tables as "\trowd" ... "\cellx" rows of "\cell"s closed by "\row", nested tables at "\itapN" with
//   "\nestcell" and "{\*\nesttableprops ...\nestrow}";
// - attachments as "{{\NeXTGraphic name \width W \height H}" U+FFFC "}" when writing RTFD, and left out of
//   plain RTF (callers that want them there replace them by tags of their own first).
// What standard RTF cannot say (exact underline styles, shadows, line height limits, cell margins ...)
// travels in own control words beginning with "plm", which other readers ignore.
class PLM_PLATFORM_EXPORT RtfWriter {
public:
    // The RTF of the range.
    static QByteArray write(const AttributedString& text, Range range, const QVariantMap& documentAttributes = {});
    static QByteArray write(const AttributedString& text, const QVariantMap& documentAttributes = {})
    {
        return write(text, Range(0, text.length()), documentAttributes);
    }

    // The RTFD package of the range: a folder holding "TXT.rtf" and the attachments' files, named after
    // their preferred names (made unique); nothing when the range is outside the text.
    static std::shared_ptr<FileWrapper> writeRTFD(
        const AttributedString& text, Range range, const QVariantMap& documentAttributes = {});
};

} // namespace platform
