#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// What the compile engine asks of its project, of the compile format lists and of the project templates.
// The answers here are those of an engine without a project: every identifier check fails, the built-in
// Default format is the only format known, and no project was made from a template. The project document
// and the format and template stores override them as they come.
class PLM_EXPORT PLMCompileDraftProject {
public:
    virtual ~PLMCompileDraftProject();

    // The project package's path; empty without a project.
    virtual QString projectPath() const { return {}; }
    virtual QString draftFolderUUID() const { return {}; }
    virtual bool hasBinderDocumentWithUniqueID(const QString& uuid) const;
    virtual bool hasCollectionWithIdentifier(const QString& identifier) const;
    virtual bool hasCustomMetaDataFieldWithIdentifier(const QString& identifier) const;

    // The options of the format with the identifier; an unknown or empty identifier gives the built-in
    // Default format.
    virtual QVariantMap compileFormatOptionsForIdentifier(const QString& identifier) const;
    // Where the format lies: 0 the built-in Default format, 1 inside the program, 2 My Formats, 3 the project;
    // -1 for a format not found.
    virtual qint64 locationForFormatWithIdentifier(const QString& identifier) const;

    // The template attributes recorded in a project ("Title": the template it was made from); nothing when
    // the project has none.
    virtual std::optional<QVariantMap> templateAttributesForProjectAtPath(const QString& projectPath) const;
    // The program's own project templates (".plumtemplate" files of the folder
    // "Default Support Folder/ProjectTemplates" inside the program's resources).
    virtual QStringList builtInProjectTemplatePaths() const;
    // Makes a project package at the destination from a template file, without localising it.
    virtual bool createProjectAtPath_fromTemplateAtPath(const QString& destination, const QString& templatePath) const;
};
