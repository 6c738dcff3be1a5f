#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QString>
#include <optional>

class PLMCompileDraftHelper;

// The FDX, Fountain and FCF files of a screenplay compile: the compiled script text handed to its writer with
// the settings the engine derives from the format, the project's compile options and the project.
namespace PLMCompileScreenplayOutputs {

// Nothing only when the writer has no text to write.
PLM_EXPORT std::optional<QByteArray> FDXDataForCompiledText(
    PLMCompileDraftHelper& engine, const platform::AttributedString& text);
PLM_EXPORT QString fountainStringForCompiledText(PLMCompileDraftHelper& engine, const platform::AttributedString& text);
// Writes a Final Draft FDX, Fountain (UTF-8) or Final Draft FCF file atomically; false with the reason otherwise.
PLM_EXPORT bool writeCompiledText_ofType_toPath(PLMCompileDraftHelper& engine, const platform::AttributedString& text,
    quint64 type, const QString& path, QString* message);

} // namespace PLMCompileScreenplayOutputs
