#pragma once

// What the compile format and settings files and the converters of older project formats (the model) ask of
// the compile engine: the values an option left unset reads as, those of a new project, the program's project
// templates, and the answers of the project whose settings are read. The engine installs its answers as its
// code loads (PLMCompileDraftHelper::installEngineValues); the model asks through the operations of
// app/compileformats/PLMCompileEngineValues.h. A null engine stands for one without a project.

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class PLMCompileDraftHelper;

class PLM_EXPORT PLMCompileEnginePort {
public:
    virtual ~PLMCompileEnginePort();

    virtual QVariantMap emptyCompileFormatOptions() const = 0;
    virtual QVariantMap blankSectionLayout() const = 0;
    virtual QVariantMap mmdProjectMetaDataPlaceholder() const = 0;
    virtual QVariantMap defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle) const = 0;
    virtual QStringList builtInProjectTemplatePaths() const = 0;
    virtual bool createProjectAtPath_fromTemplateAtPath(
        const QString& destination, const QString& templatePath) const = 0;

    virtual QVariantMap defaultProjectCompileOptions(const PLMCompileDraftHelper* engine) const = 0;
    virtual QVariantMap emptyProjectCompileOptions(const PLMCompileDraftHelper* engine) const = 0;
    virtual QString draftFolderUUID(const PLMCompileDraftHelper* engine) const = 0;
    virtual bool hasBinderDocumentWithUniqueID(const PLMCompileDraftHelper* engine, const QString& uuid) const = 0;
    virtual bool hasCollectionWithIdentifier(const PLMCompileDraftHelper* engine, const QString& identifier) const = 0;
    virtual bool hasCustomMetaDataFieldWithIdentifier(
        const PLMCompileDraftHelper* engine, const QString& identifier) const = 0;
    virtual QVariantMap compileFormatOptionsForIdentifier(
        const PLMCompileDraftHelper* engine, const QString& identifier) const = 0;

    // The engine's answers; null in a program without the compile engine.
    static const PLMCompileEnginePort* installed();
    static void install(std::unique_ptr<PLMCompileEnginePort> engine);
};
