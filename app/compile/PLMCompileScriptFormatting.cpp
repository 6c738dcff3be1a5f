/*
 * Keeps references to the caller's options, output type and project pointer, so those variables
 * must outlive the object; the styles manager is reached through the compile styles, which must
 * then be given.
 */
#include "app/compile/PLMCompileScriptFormatting.h"
#include "app/compile/PLMCompileStyles.h"

PLMCompileScriptFormatting::PLMCompileScriptFormatting(const QVariantMap& formatCompileOptions,
    const quint64& compileFileType, PLMProjectPort* const& document, Hooks hooks, PLMCompileStyles* compileStyles)
    : m_formatCompileOptions(formatCompileOptions)
    , m_compileFileType(compileFileType)
    , m_mainDocument(document)
    , m_compileStyles(compileStyles)
    , m_hooks(std::move(hooks))
{
}

JXStylesManager& PLMCompileScriptFormatting::stylesManager()
{
    return m_compileStyles->stylesManager();
}
