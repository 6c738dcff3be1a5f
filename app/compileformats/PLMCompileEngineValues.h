#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class PLMCompileDraftHelper;

// What the compile format and settings files, and the converters of older project formats, take from the
// compile engine: the values an option left unset reads as, those of a new project, and the answers of the
// project whose settings are read. The engine works them out (its option tables, the editor font, the user's
// details, the project's binder) and answers through its port (app/ports/PLMCompileEnginePort.h), so that the
// files here know it only by name; without the engine the values are empty and the answers no. A null engine
// stands for one without a project.
namespace PLMCompileEngineValues {

// What a compile format file leaves unset reads as these options.
PLM_EXPORT QVariantMap emptyCompileFormatOptions();
// A section layout with every option at its starting value, without name or identifier.
PLM_EXPORT QVariantMap blankSectionLayout();
// The MultiMarkdown metadata row that stands for the project's own metadata.
PLM_EXPORT QVariantMap mmdProjectMetaDataPlaceholder();
// The project compile options of a new project titled so.
PLM_EXPORT QVariantMap defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle);
// The program's own project templates (".plumtemplate" files, in name order), which the compile settings of
// a project made from one start from, and a project package made at the destination from one of them
// without localising it.
PLM_EXPORT QStringList builtInProjectTemplatePaths();
PLM_EXPORT bool createProjectAtPath_fromTemplateAtPath(const QString& destination, const QString& templatePath);

// The engine's default project compile options (titled after its project package) and those a settings file
// leaving a key unset reads as.
PLM_EXPORT QVariantMap defaultProjectCompileOptions(const PLMCompileDraftHelper* engine);
PLM_EXPORT QVariantMap emptyProjectCompileOptions(const PLMCompileDraftHelper* engine);
// The engine's project: its draft folder, whether an identifier names one of its items, collections or custom
// metadata fields, and the options of a compile format it knows (the built-in Default format for an unknown
// identifier).
PLM_EXPORT QString draftFolderUUID(const PLMCompileDraftHelper* engine);
PLM_EXPORT bool hasBinderDocumentWithUniqueID(const PLMCompileDraftHelper* engine, const QString& uuid);
PLM_EXPORT bool hasCollectionWithIdentifier(const PLMCompileDraftHelper* engine, const QString& identifier);
PLM_EXPORT bool hasCustomMetaDataFieldWithIdentifier(const PLMCompileDraftHelper* engine, const QString& identifier);
PLM_EXPORT QVariantMap compileFormatOptionsForIdentifier(
    const PLMCompileDraftHelper* engine, const QString& identifier);

} // namespace PLMCompileEngineValues
