// The compile engine's side of the values the format and settings files take from it.

#include "PLMCompileDraftHelper.h"

#include "app/compile/PLMCompileDraftProject.h"
#include "app/ports/PLMCompileEnginePort.h"

namespace plmcompileenginevalues {

// Lets each method below take a null engine without testing for it. The result is a reference,
// either to the caller's engine or to the shared one.
const PLMCompileDraftHelper& engineOrWithoutProject(const PLMCompileDraftHelper* engine)
{
    if (engine)
        return *engine;
    // Made on the first call that needs it and kept until the program ends, so the returned
    // reference stays valid. It is const and shared by all callers without an engine, so it must
    // not come to hold anything about one project.
    static const PLMCompileDraftHelper withoutProject;
    return withoutProject;
}

// The engine's answers to the format and settings files below it, through the engine given (one without a
// project when none is).
class EngineValues final : public PLMCompileEnginePort {
public:
    QVariantMap emptyCompileFormatOptions() const override
    {
        // A static method of the engine supplies this, so no engine object is needed or created.
        return PLMCompileDraftHelper::emptyCompileFormatOptions();
    }

    QVariantMap blankSectionLayout() const override { return PLMCompileDraftHelper::blankSectionLayout(); }

    QVariantMap mmdProjectMetaDataPlaceholder() const override
    {
        return PLMCompileDraftHelper::mmdProjectMetaDataPlaceholder();
    }

    QVariantMap defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle) const override
    {
        return PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(projectTitle);
    }

    QStringList builtInProjectTemplatePaths() const override
    {
        // The port passes no engine for this question, so the shared one without a project answers
        // from its default services.
        return plmcompileenginevalues::engineOrWithoutProject(nullptr).services().builtInProjectTemplatePaths();
    }

    bool createProjectAtPath_fromTemplateAtPath(const QString& destination, const QString& templatePath) const override
    {
        // Also asked without an engine. The result of the services goes back unchanged, so the
        // caller has to check it for failure.
        return plmcompileenginevalues::engineOrWithoutProject(nullptr)
            .services()
            .createProjectAtPath_fromTemplateAtPath(destination, templatePath);
    }

    QVariantMap defaultProjectCompileOptions(const PLMCompileDraftHelper* engine) const override
    {
        // The defaults follow the project path of the engine given. With null they are those for
        // the path held by the default services.
        return plmcompileenginevalues::engineOrWithoutProject(engine).defaultProjectCompileOptions();
    }

    QVariantMap emptyProjectCompileOptions(const PLMCompileDraftHelper* engine) const override
    {
        return plmcompileenginevalues::engineOrWithoutProject(engine).emptyProjectCompileOptions();
    }

    QString draftFolderUUID(const PLMCompileDraftHelper* engine) const override
    {
        // Answered by the services and not by the main document, so an engine without a document
        // can be asked as well.
        return plmcompileenginevalues::engineOrWithoutProject(engine).services().draftFolderUUID();
    }

    bool hasBinderDocumentWithUniqueID(const PLMCompileDraftHelper* engine, const QString& uuid) const override
    {
        // A null engine is not an error here: the question goes to the default services, and the
        // caller cannot tell from the result that no project was involved.
        return plmcompileenginevalues::engineOrWithoutProject(engine).services().hasBinderDocumentWithUniqueID(uuid);
    }

    bool hasCollectionWithIdentifier(const PLMCompileDraftHelper* engine, const QString& identifier) const override
    {
        return plmcompileenginevalues::engineOrWithoutProject(engine).services().hasCollectionWithIdentifier(
            identifier);
    }

    bool hasCustomMetaDataFieldWithIdentifier(
        const PLMCompileDraftHelper* engine, const QString& identifier) const override
    {
        return plmcompileenginevalues::engineOrWithoutProject(engine).services().hasCustomMetaDataFieldWithIdentifier(
            identifier);
    }

    QVariantMap compileFormatOptionsForIdentifier(
        const PLMCompileDraftHelper* engine, const QString& identifier) const override
    {
        // Asks the services directly, whereas loading the last used settings goes through the
        // engine's own method of the same name. A change to one of the two lookups does not reach
        // the other by itself.
        return plmcompileenginevalues::engineOrWithoutProject(engine).services().compileFormatOptionsForIdentifier(
            identifier);
    }
};

} // namespace plmcompileenginevalues

void PLMCompileDraftHelper::installEngineValues()
{
    PLMCompileEnginePort::install(std::make_unique<plmcompileenginevalues::EngineValues>());
}
