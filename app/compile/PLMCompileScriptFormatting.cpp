#include "app/compile/PLMCompileScriptFormatting.h"

PLMCompileScriptFormatting::PLMCompileScriptFormatting(const QVariantMap& formatCompileOptions,
    const quint64& compileFileType, PLMProjectPort* const& document, Hooks hooks)
    : m_formatCompileOptions(formatCompileOptions)
    , m_compileFileType(compileFileType)
    , m_mainDocument(document)
    , m_hooks(std::move(hooks))
{
}
