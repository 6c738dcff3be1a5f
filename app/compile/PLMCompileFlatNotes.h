#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/MutableAttributedString.h"

#include <QVariantMap>

// Footnotes of the outputs whose writers know no footnotes (plain text, RTFD, web archive): left as they are,
// their text would run unmarked into its sentence. Plain text keeps them between the format's markers when it
// says so; otherwise, and always for RTFD and web archive, they become numbered endnotes after the text.
namespace PLMCompileFlatNotes {

PLM_EXPORT bool typeMarksFootnotesInText(quint64 compileFileType);

PLM_EXPORT void markFootnotesInText(platform::MutableAttributedString& text, quint64 compileFileType,
    const QVariantMap& formatCompileOptions, const QVariantMap& projectCompileOptions);

} // namespace PLMCompileFlatNotes
