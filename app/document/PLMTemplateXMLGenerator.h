#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// Keys of the template attributes, the description every template operation passes around.
inline const QString PLMTemplateTitleKey = QStringLiteral("Title"); // string; absent when the file has none
inline const QString PLMTemplateCategoryKey = QStringLiteral("Category"); // integer, 0 to 4
inline const QString PLMTemplateCustomCategoryNameKey = QStringLiteral("CustomCategoryName"); // "" when none
inline const QString PLMTemplateImageNameKey = QStringLiteral("ImageName"); // a built-in icon's name
inline const QString PLMTemplateCustomImageKey = QStringLiteral("CustomImage"); // QImage, shown before the named one
// QByteArray: the custom image's TIFF data with every resolution it has; written in place of CustomImage's.
inline const QString PLMTemplateCustomImageDataKey = QStringLiteral("CustomImageData");
inline const QString PLMTemplateIncludesStylesKey = QStringLiteral("IncludesStyles"); // bool

// Posted (object: the store) after a template file has been written; the user info names its path.
inline const QString PLMProjectTemplateWasCreatedNotification
    = QStringLiteral("PLMProjectTemplateWasCreatedNotification");
inline const QString PLMProjectTemplateUserInfoKeyPath = QStringLiteral("PLMProjectTemplateUserInfoKeyPath");

enum PLMTemplateCategory : qint64 {
    PLMTemplateCategoryBlank = 0,
    PLMTemplateCategoryFiction = 1,
    PLMTemplateCategoryNonFiction = 2,
    PLMTemplateCategoryScriptwriting = 3,
    PLMTemplateCategoryMiscellaneous = 4,
};

// The one place that knows the project template file (".plumtemplate"): an XML description whose
// "ProjectZipData" carries the zipped project package in Base64. Makes templates from packages and packages
// from templates, reads and rewrites descriptions, keeps a copy of the description in projects
// ("Settings/templateinfo.xml") and knows the user's templates folder. Stateless.
//
// Templates are outside input: archives are unpacked by the zip manager's checked unpacker and the entry
// taken must be a real folder. ".plmtpl" files (an older private form holding a serialized package) are
// listed by their description only; they cannot make projects here.
class PLM_EXPORT PLMTemplateXMLGenerator {
public:
    static PLMTemplateXMLGenerator& sharedInstance();

    // "ProjectTemplates" in the program's Application Support folder. With create, a missing folder is made
    // (failure: the error is presented and a null string answered).
    QString userTemplatesFolderCreatingIfNecessary(bool create) const;
    // The built-in templates' folder inside the program's resources.
    static QString builtInTemplatesFolder();
    // Where the built-in templates are looked for (tests point it elsewhere); null restores the resources.
    static void setBuiltInTemplatesFolder(const QString& folder);

    // Zips the package and writes a new template file (replacing one at the path only once the new one is
    // written); posts PLMProjectTemplateWasCreatedNotification.
    bool createTemplateAtPath_fromProjectAtPath_templateAttributes_error(const QString& templatePath,
        const QString& projectPath, const QVariantMap& attributes, platform::Error* error) const;
    // Writes a template from archive data in hand (none: a description without project data). An existing
    // file is replaced only with overwrite, and only once the new one has been written.
    bool saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(const QVariantMap& attributes,
        const std::optional<QByteArray>& zipData, const QString& templatePath, bool overwrite, bool notify,
        const std::function<void()>& cleanup, platform::Error* error) const;
    // Makes a new package at newPath (which must name nothing yet) from a template file.
    bool createProjectAtPath_fromTemplateAtPath_localize_error(
        const QString& newPath, const QString& templatePath, bool localize, platform::Error* error) const;

    // Reading descriptions: template files, descriptions and (with the fallback) ".plmtpl" files.
    std::optional<QVariantMap> attributesForTemplateAtPath_localize(const QString& path, bool localize) const;
    std::optional<QVariantMap> attributesForTemplateAtPath_zipData_localize(
        const QString& path, QByteArray* zipData, bool localize) const;
    std::optional<QVariantMap> xmlTemplateAttributesAtPath_projectZipData_localize(
        const QString& path, QByteArray* zipData, bool localize) const;
    std::optional<QVariantMap> templateAttributesForProjectAtPath(const QString& projectPath) const;
    // Writes "Settings/templateinfo.xml"; a project just made from a template (not the original) also has
    // its compile settings turned into template settings.
    void applyUpdatedTemplateAttributes_toProjectAtPath_isOriginalProject(
        const QVariantMap& attributes, const QString& projectPath, bool isOriginalProject) const;
    void applyUpdatedTemplateAttributes_toProjectAtPath_isOriginalProject_localize(
        const QVariantMap& attributes, const QString& projectPath, bool isOriginalProject, bool localize) const;

    // The user category names used by the user's template files, sorted case-insensitively.
    QStringList readCustomProjectTemplateNamesFromDisk() const;

    static QString xmlNameOfTemplateCategory(qint64 category);
    static qint64 templateCategoryForXMLName(const QString& name);
    static QString templateIconNameForType(quint64 type);
    static quint64 templateIconTypeForName(const QString& name);
    static const QStringList& templateIconNames();
    // The four entries a template leaves out, relative to the package's parent folder.
    static QStringList projectFilesToExcludeFromZipDataInProjectAtPath(const QString& projectPath);

    // The root element: "PlumenerTemplate" with project data (zipped from projectPath when given, else
    // zipData), "TemplateSettings" without. Null on failure.
    platform::XMLElement xmlElementForTemplateAttributes_encodingProjectAtPath_projectZipData_error(
        const QVariantMap& attributes, const QString& projectPath, const std::optional<QByteArray>& zipData,
        platform::Error* error) const;

private:
    PLMTemplateXMLGenerator() = default;
};
