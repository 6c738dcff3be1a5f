#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"

#include <QByteArray>
#include <QMap>

// Writes a script text as an FCF file: a 40-byte header ("FCF2") and one text record ("FTXT", big-endian
// length and element number) per paragraph, its line break included, in Mac OS Roman. A paragraph's
// element number is the first of the formats whose paragraph style is the paragraph's; 0 (general text)
// when none is. A character Mac OS Roman cannot hold is written as "?".
namespace JXFCFWriter {

PLM_EXPORT QByteArray FCFDataFromAttributedString_scriptElementFormats(
    const platform::AttributedString& text, const QMap<qint64, platform::Attributes>& formats);

} // namespace JXFCFWriter
