// The compile engine's side of the values the format and settings files take from it.

#include "app/compileformats/PLMCompileEngineValues.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileDraftServices.h"

namespace plmcompileenginevalues {

// Turns the optional engine of the questions below into a reference, so that none of them has to
// check for null itself.
const PLMCompileDraftHelper& engineOrWithoutProject(const PLMCompileDraftHelper* engine)
{
    if (engine)
        return *engine;
    // Built at the first call that needs it rather than while the program loads, then shared by
    // later calls. It is const, so only const members of the engine can be reached through it.
    static const PLMCompileDraftHelper withoutProject;
    return withoutProject;
}

} // namespace plmcompileenginevalues

// A static function of the engine, like those behind the next three answers, so no engine object
// is built for it.
QVariantMap PLMCompileEngineValues::emptyCompileFormatOptions()
{
    return PLMCompileDraftHelper::emptyCompileFormatOptions();
}

QVariantMap PLMCompileEngineValues::blankSectionLayout()
{
    return PLMCompileDraftHelper::blankSectionLayout();
}

QVariantMap PLMCompileEngineValues::mmdProjectMetaDataPlaceholder()
{
    return PLMCompileDraftHelper::mmdProjectMetaDataPlaceholder();
}

QVariantMap PLMCompileEngineValues::defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle)
{
    return PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(projectTitle);
}

// Passes null on purpose of the signature: with no engine to name, the services of the shared
// engine without a project answer.
QStringList PLMCompileEngineValues::builtInProjectTemplatePaths()
{
    return plmcompileenginevalues::engineOrWithoutProject(nullptr).services().builtInProjectTemplatePaths();
}

bool PLMCompileEngineValues::createProjectAtPath_fromTemplateAtPath(
    const QString& destination, const QString& templatePath)
{
    return plmcompileenginevalues::engineOrWithoutProject(nullptr).services().createProjectAtPath_fromTemplateAtPath(
        destination, templatePath);
}

// Asks the engine itself, not its services, for the options; a null engine gives those of the
// shared engine without a project.
QVariantMap PLMCompileEngineValues::defaultProjectCompileOptions(const PLMCompileDraftHelper* engine)
{
    return plmcompileenginevalues::engineOrWithoutProject(engine).defaultProjectCompileOptions();
}

QVariantMap PLMCompileEngineValues::emptyProjectCompileOptions(const PLMCompileDraftHelper* engine)
{
    return plmcompileenginevalues::engineOrWithoutProject(engine).emptyProjectCompileOptions();
}

// From here on the answers come from the engine's services, and the engine only leads to them.
QString PLMCompileEngineValues::draftFolderUUID(const PLMCompileDraftHelper* engine)
{
    return plmcompileenginevalues::engineOrWithoutProject(engine).services().draftFolderUUID();
}

bool PLMCompileEngineValues::hasBinderDocumentWithUniqueID(const PLMCompileDraftHelper* engine, const QString& uuid)
{
    return plmcompileenginevalues::engineOrWithoutProject(engine).services().hasBinderDocumentWithUniqueID(uuid);
}

bool PLMCompileEngineValues::hasCollectionWithIdentifier(const PLMCompileDraftHelper* engine, const QString& identifier)
{
    return plmcompileenginevalues::engineOrWithoutProject(engine).services().hasCollectionWithIdentifier(identifier);
}

bool PLMCompileEngineValues::hasCustomMetaDataFieldWithIdentifier(
    const PLMCompileDraftHelper* engine, const QString& identifier)
{
    return plmcompileenginevalues::engineOrWithoutProject(engine).services().hasCustomMetaDataFieldWithIdentifier(
        identifier);
}

// The identifier goes on unchecked; what an unknown one gives is settled by the services.
QVariantMap PLMCompileEngineValues::compileFormatOptionsForIdentifier(
    const PLMCompileDraftHelper* engine, const QString& identifier)
{
    return plmcompileenginevalues::engineOrWithoutProject(engine).services().compileFormatOptionsForIdentifier(
        identifier);
}
