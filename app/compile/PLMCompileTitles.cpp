/*
 * Ties the titles object to the compile's live options, output type and project, passes variable
 * replacement on to the placeholders and tells MultiMarkdown outputs by their numeric type.
 */
#include "app/compile/PLMCompileTitles.h"

#include "app/compile/PLMCompilePlaceholders.h"
#include "app/compileformats/PLMCompileOutputType.h"

PLMCompileTitles::PLMCompileTitles(PLMCompileDraftHelper& engine, const PLMCompileEngineHooks& engineHooks,
    const QVariantMap& projectCompileOptions, const QVariantMap& formatCompileOptions, const quint64& compileFileType,
    PLMProjectPort* const& document, PLMCompilePlaceholders& placeholders, const PLMCompileNumbering& numbering,
    Hooks hooks)
    : m_engine(engine)
    , m_engineHooks(engineHooks)
    , m_projectCompileOptions(projectCompileOptions)
    , m_formatCompileOptions(formatCompileOptions)
    , m_compileFileType(compileFileType)
    , m_mainDocument(document)
    , m_placeholders(placeholders)
    , m_numbering(numbering)
    , m_hooks(std::move(hooks))
{
}

QString PLMCompileTitles::stringByReplacingVariablesInString(const QString& string) const
{
    return m_placeholders.stringByReplacingVariablesInString(string);
}

// Relies on the order of the type values: MultiMarkdown and everything numbered above it count, so
// another kind of output must get a lower value.
bool PLMCompileTitles::isMultiMarkdownFormat(quint64 type)
{
    return type >= PLMCompileOutputType::MultiMarkdown;
}
