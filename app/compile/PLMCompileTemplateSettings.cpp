/*
 * Answers a format's default settings from a cache that is filled in two ways: one blank record at
 * a time, or in bulk from a project built temporarily out of the matching template. The default
 * lookup tries the cache, then the template, and wherever it gives up it ends in the blank
 * function, which stores what it hands out. A flag set after a successful bulk read stops later
 * lookups from building that project again.
 */
#include "PLMCompileTemplateSettings.h"

#include "app/compile/PLMCompileDraftProject.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/OwnedTemporaries.h"
#include "platform/text/FontManager.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace plmcompiletemplatesettings {

// The title of the template a project was made from, as the program's template files are named.
QString templateFileTitle(const QString& title)
{
    // The result is compared with template file names, so this one title has to lose its bracketed
    // part to match.
    return title == QLatin1String("Novel (NaNoWriMo)") ? QStringLiteral("Novel") : title;
}

} // namespace plmcompiletemplatesettings

PLMCompileTemplateSettings::PLMCompileTemplateSettings(const PLMCompileDraftProject& services)
    : m_services(services)
{
}

QVariantMap PLMCompileTemplateSettings::blankProjectSettingsForFormatWithIdentifier(const QString& identifier)
{
    if (!m_projectTemplateSettings)
        m_projectTemplateSettings.emplace();
    // A stored record wins over a new blank, which lets the default lookup end here even after it
    // has loaded the template's records.
    if (const auto it = m_projectTemplateSettings->constFind(identifier); it != m_projectTemplateSettings->cend())
        return it.value();
    const QVariantMap blank {{PLMFormatSettingsShouldOverrideFontFace, false},
        {PLMFormatSettingsFontOverrideFaceName, platform::FontManager::userFont().family()},
        {PLMFormatSettingsSectionLayoutsMap, QVariantList()}};
    m_projectTemplateSettings->insert(identifier, blank);
    return blank;
}

QVariantMap PLMCompileTemplateSettings::defaultSettingsForFormatWithIdentifier(const QString& identifier)
{
    using namespace plmcompiletemplatesettings;
    if (m_projectTemplateSettings) {
        if (const auto it = m_projectTemplateSettings->constFind(identifier); it != m_projectTemplateSettings->cend())
            return it.value();
        // Once the template has been read, an identifier it lacks gets a blank at once. After a
        // failed attempt the flag is still false, so a different identifier goes through the whole
        // search again, while the one that failed finds its stored blank above.
        if (m_didCacheProjectTemplateSettings)
            return blankProjectSettingsForFormatWithIdentifier(identifier);
    } else {
        m_projectTemplateSettings.emplace();
    }
    if (m_services.locationForFormatWithIdentifier(identifier) != 1)
        return blankProjectSettingsForFormatWithIdentifier(identifier);

    const std::optional<QVariantMap> attributes
        = m_services.templateAttributesForProjectAtPath(m_services.projectPath());
    if (!attributes || !attributes->contains(QStringLiteral("Title")))
        return blankProjectSettingsForFormatWithIdentifier(identifier);
    const QString title = templateFileTitle(attributes->value(QStringLiteral("Title")).toString());
    QString templatePath;
    for (const QString& path : m_services.builtInProjectTemplatePaths()) {
        // completeBaseName drops only the part from the last dot on, so a file "A.b.xyz" is
        // compared as "A.b"; case counts, and the first match is used.
        if (QFileInfo(path).completeBaseName() == title) {
            templatePath = path;
            break;
        }
    }
    if (templatePath.isEmpty())
        return blankProjectSettingsForFormatWithIdentifier(identifier);

    // The project made from the template goes with its temporary folder on every path.
    // Named after its process, so that the next compile removes what a killed one left.
    const QString prefix = QStringLiteral("plm-format-template-");
    platform::removeTemporariesOfEndedOwners(QDir::tempPath(), platform::ownedTemporaryPattern(prefix));
    const QTemporaryDir folder(platform::ownedTemporaryTemplate(QDir::tempPath(), prefix));
    if (!folder.isValid())
        return blankProjectSettingsForFormatWithIdentifier(identifier);
    const QString projectPath = folder.filePath(JXStringUtilities::uniqueString());
    if (!m_services.createProjectAtPath_fromTemplateAtPath(projectPath, templatePath))
        return blankProjectSettingsForFormatWithIdentifier(identifier);
    const QString settingsPath = QDir(projectPath).filePath(QStringLiteral("Settings/compile.xml"));
    PLMProjectCompileSettingsDataManager manager;
    // The template's records name its own section types and items; no project answers for them here.
    if (!QFileInfo::exists(settingsPath) || !manager.readFromURL(QUrl::fromLocalFile(settingsPath)))
        return blankProjectSettingsForFormatWithIdentifier(identifier);
    // These records replace blanks stored earlier under the same identifiers, so a format that got
    // a blank before the template was read can get the template's settings afterwards.
    const QVariantMap& formats = manager.formatSettings();
    for (auto it = formats.constBegin(); it != formats.constEnd(); ++it)
        m_projectTemplateSettings->insert(it.key(), it.value().toMap());
    m_didCacheProjectTemplateSettings = true;
    return blankProjectSettingsForFormatWithIdentifier(identifier);
}
