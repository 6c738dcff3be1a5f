// The compile engine's side of the values the format and settings files take from it.

#include "PLMCompileEngineAnswers.h"

#include "app/compile/PLMCompileDefaults.h"
#include "app/compile/PLMCompileDraftProject.h"
#include "app/ports/PLMCompileEnginePort.h"

namespace plmcompileengineanswers {

// The engine's answers to the format and settings files below it, through the engine given (one without a
// project when none is).
class EngineValues final : public PLMCompileEnginePort {
public:
    // The function must be callable: an empty std::function throws std::bad_function_call at the
    // first question that names an engine, while questions without one never reach it.
    explicit EngineValues(PLMCompileEngineAnswers::ServicesOfEngine servicesOfEngine)
        : m_servicesOfEngine(std::move(servicesOfEngine))
    {
    }

    QVariantMap emptyCompileFormatOptions() const override { return PLMCompileDefaults::emptyCompileFormatOptions(); }

    QVariantMap blankSectionLayout() const override { return PLMCompileDefaults::blankSectionLayout(); }

    QVariantMap mmdProjectMetaDataPlaceholder() const override
    {
        return PLMCompileDefaults::mmdProjectMetaDataPlaceholder();
    }

    QVariantMap defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle) const override
    {
        return PLMCompileDefaults::defaultProjectCompileOptionsWithProjectTitle(projectTitle);
    }

    // The question names no engine, so the list is the one PLMCompileDraftProject itself gives; an
    // override in a project's own services is not asked.
    QStringList builtInProjectTemplatePaths() const override
    {
        return servicesOf(nullptr).builtInProjectTemplatePaths();
    }

    // Goes the same way as the template list, so no project has to be open for one to be made from
    // a template.
    bool createProjectAtPath_fromTemplateAtPath(const QString& destination, const QString& templatePath) const override
    {
        return servicesOf(nullptr).createProjectAtPath_fromTemplateAtPath(destination, templatePath);
    }

    // Only the path comes from the services; PLMCompileDefaults builds the options from it. A null
    // engine gives an empty path.
    QVariantMap defaultProjectCompileOptions(const PLMCompileDraftHelper* engine) const override
    {
        return PLMCompileDefaults::defaultProjectCompileOptionsForProjectPath(servicesOf(engine).projectPath());
    }

    QVariantMap emptyProjectCompileOptions(const PLMCompileDraftHelper* engine) const override
    {
        return PLMCompileDefaults::emptyProjectCompileOptionsForProjectPath(servicesOf(engine).projectPath());
    }

    QString draftFolderUUID(const PLMCompileDraftHelper* engine) const override
    {
        return servicesOf(engine).draftFolderUUID();
    }

    // A null engine answers false, just as an unknown UUID does, so the result alone does not tell
    // the two apart.
    bool hasBinderDocumentWithUniqueID(const PLMCompileDraftHelper* engine, const QString& uuid) const override
    {
        return servicesOf(engine).hasBinderDocumentWithUniqueID(uuid);
    }

    bool hasCollectionWithIdentifier(const PLMCompileDraftHelper* engine, const QString& identifier) const override
    {
        return servicesOf(engine).hasCollectionWithIdentifier(identifier);
    }

    bool hasCustomMetaDataFieldWithIdentifier(
        const PLMCompileDraftHelper* engine, const QString& identifier) const override
    {
        return servicesOf(engine).hasCustomMetaDataFieldWithIdentifier(identifier);
    }

    QVariantMap compileFormatOptionsForIdentifier(
        const PLMCompileDraftHelper* engine, const QString& identifier) const override
    {
        return servicesOf(engine).compileFormatOptionsForIdentifier(identifier);
    }

private:
    // The services of the engine given, else those of an engine without a project.
    const PLMCompileDraftProject& servicesOf(const PLMCompileDraftHelper* engine) const
    {
        // The reference is handed on without a copy, so what the function returns must outlive the
        // use made of it here.
        if (engine)
            return m_servicesOfEngine(*engine);
        // Built at the first question without an engine and kept until the program ends; the class
        // has no data members, so one object serves them all.
        static const PLMCompileDraftProject withoutProject;
        return withoutProject;
    }

    PLMCompileEngineAnswers::ServicesOfEngine m_servicesOfEngine;
};

} // namespace plmcompileengineanswers

// The port takes ownership of the new object, and the object takes the function.
void PLMCompileEngineAnswers::install(ServicesOfEngine servicesOfEngine)
{
    PLMCompileEnginePort::install(std::make_unique<plmcompileengineanswers::EngineValues>(std::move(servicesOfEngine)));
}
