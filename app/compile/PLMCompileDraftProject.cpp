/*
 * Supplies the project answers that the compile engine asks for: lookups of documents, collections
 * and custom fields always fail, format options are the defaults, and template work goes to the
 * shared PLMTemplateXMLGenerator.
 */
#include "PLMCompileDraftProject.h"

#include "app/compile/PLMCompileDefaults.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/document/PLMTemplateXMLGenerator.h"

#include <QDir>

PLMCompileDraftProject::~PLMCompileDraftProject() = default;

bool PLMCompileDraftProject::hasBinderDocumentWithUniqueID(const QString&) const
{
    return false;
}

bool PLMCompileDraftProject::hasCollectionWithIdentifier(const QString&) const
{
    return false;
}

bool PLMCompileDraftProject::hasCustomMetaDataFieldWithIdentifier(const QString&) const
{
    return false;
}

QVariantMap PLMCompileDraftProject::compileFormatOptionsForIdentifier(const QString&) const
{
    // The identifier is ignored, so every format gets the same default options.
    return PLMCompileDefaults::defaultCompileFormatOptions();
}

qint64 PLMCompileDraftProject::locationForFormatWithIdentifier(const QString& identifier) const
{
    // The default format's identifier gives 0 in any mix of upper and lower case; everything else,
    // an empty string included, gives -1.
    return identifier.compare(PLMCompileDefaultFormatIdentifier, Qt::CaseInsensitive) == 0 ? 0 : -1;
}

std::optional<QVariantMap> PLMCompileDraftProject::templateAttributesForProjectAtPath(const QString& projectPath) const
{
    return PLMTemplateXMLGenerator::sharedInstance().templateAttributesForProjectAtPath(projectPath);
}

QStringList PLMCompileDraftProject::builtInProjectTemplatePaths() const
{
    const QDir folder(PLMTemplateXMLGenerator::builtInTemplatesFolder());
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("*.plumtemplate")}, QDir::Files, QDir::Name))
        paths.append(folder.filePath(name));
    return paths;
}

bool PLMCompileDraftProject::createProjectAtPath_fromTemplateAtPath(
    const QString& destination, const QString& templatePath) const
{
    // The null last argument means no error details come back; callers have just the bool to go
    // by.
    return PLMTemplateXMLGenerator::sharedInstance().createProjectAtPath_fromTemplateAtPath_localize_error(
        destination, templatePath, false, nullptr);
}
