#include "app/compile/PLMCompileTitles.h"

#include "app/compileformats/PLMCompileOutputType.h"

PLMCompileTitles::PLMCompileTitles(PLMCompileDraftHelper& engine, const PLMCompileEngineHooks& engineHooks,
    const QVariantMap& projectCompileOptions, const QVariantMap& formatCompileOptions, const quint64& compileFileType,
    PLMProjectPort* const& document, Hooks hooks)
    : m_engine(engine)
    , m_engineHooks(engineHooks)
    , m_projectCompileOptions(projectCompileOptions)
    , m_formatCompileOptions(formatCompileOptions)
    , m_compileFileType(compileFileType)
    , m_mainDocument(document)
    , m_hooks(std::move(hooks))
{
}

bool PLMCompileTitles::isMultiMarkdownFormat(quint64 type)
{
    return type >= PLMCompileOutputType::MultiMarkdown;
}
