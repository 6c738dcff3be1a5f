// The values the format and settings files take from the compile engine, asked through its port.

#include "app/compileformats/PLMCompileEngineValues.h"

#include "app/ports/PLMCompileEnginePort.h"

// The port is looked up on every call instead of being kept, so one installed later serves the
// next call. Without a port the map is empty, which a caller cannot tell from a port that answers
// with an empty map.
QVariantMap PLMCompileEngineValues::emptyCompileFormatOptions()
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port ? port->emptyCompileFormatOptions() : QVariantMap();
}

// A caller reading keys from the result has to cope with their absence, as no fallback layout is
// supplied here.
QVariantMap PLMCompileEngineValues::blankSectionLayout()
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port ? port->blankSectionLayout() : QVariantMap();
}

QVariantMap PLMCompileEngineValues::mmdProjectMetaDataPlaceholder()
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port ? port->mmdProjectMetaDataPlaceholder() : QVariantMap();
}

// The title goes to the port unchanged; without a port it has no influence on the result.
QVariantMap PLMCompileEngineValues::defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle)
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port ? port->defaultProjectCompileOptionsWithProjectTitle(projectTitle) : QVariantMap();
}

// Without a port the list is empty, so a loop over the templates simply does not run.
QStringList PLMCompileEngineValues::builtInProjectTemplatePaths()
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port ? port->builtInProjectTemplatePaths() : QStringList();
}

bool PLMCompileEngineValues::createProjectAtPath_fromTemplateAtPath(
    const QString& destination, const QString& templatePath)
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    // The test of the pointer comes first and stops the call when no port is installed. False
    // therefore means either that nothing was attempted or that the port reported failure.
    return port && port->createProjectAtPath_fromTemplateAtPath(destination, templatePath);
}

// The engine pointer is handed on unchecked, so whether null is acceptable is up to the port.
QVariantMap PLMCompileEngineValues::defaultProjectCompileOptions(const PLMCompileDraftHelper* engine)
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port ? port->defaultProjectCompileOptions(engine) : QVariantMap();
}

QVariantMap PLMCompileEngineValues::emptyProjectCompileOptions(const PLMCompileDraftHelper* engine)
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port ? port->emptyProjectCompileOptions(engine) : QVariantMap();
}

// Without a port this is a null string, which isEmpty() detects before it is compared with a
// stored identifier.
QString PLMCompileEngineValues::draftFolderUUID(const PLMCompileDraftHelper* engine)
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port ? port->draftFolderUUID(engine) : QString();
}

// False does not prove the document is gone: without a port each identifier is answered this way,
// which matters to a caller that discards references on false.
bool PLMCompileEngineValues::hasBinderDocumentWithUniqueID(const PLMCompileDraftHelper* engine, const QString& uuid)
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port && port->hasBinderDocumentWithUniqueID(engine, uuid);
}

bool PLMCompileEngineValues::hasCollectionWithIdentifier(const PLMCompileDraftHelper* engine, const QString& identifier)
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port && port->hasCollectionWithIdentifier(engine, identifier);
}

// As with the other lookups by identifier, a missing port and an unknown field give the same
// false.
bool PLMCompileEngineValues::hasCustomMetaDataFieldWithIdentifier(
    const PLMCompileDraftHelper* engine, const QString& identifier)
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port && port->hasCustomMetaDataFieldWithIdentifier(engine, identifier);
}

// No error is reported from here; an empty map is the only sign that no port was there to ask.
QVariantMap PLMCompileEngineValues::compileFormatOptionsForIdentifier(
    const PLMCompileDraftHelper* engine, const QString& identifier)
{
    const PLMCompileEnginePort* port = PLMCompileEnginePort::installed();
    return port ? port->compileFormatOptionsForIdentifier(engine, identifier) : QVariantMap();
}
