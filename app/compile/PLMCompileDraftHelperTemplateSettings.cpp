/*
 * Finds the project settings a compile format starts with and translates the texts inside compile
 * options. The settings come from the built-in template the project was made from: a throwaway
 * project is created from it, its settings are read and copied into m_projectTemplateSettings, and
 * blank settings stand in when any step fails. That map is shared by the two settings methods and
 * keeps blank and template entries alike, while m_didCacheProjectTemplateSettings records that a
 * template has been read. Translation walks a fixed list of keys and changes the options in place.
 */
#include "PLMCompileDraftHelper.h"

#include "app/compile/PLMCompileDraftProject.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMTemplateXMLGenerator.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/OwnedTemporaries.h"
#include "platform/foundation/ResourceBundle.h"
#include "platform/text/FontManager.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace compiledrafthelpertemplatesettings {

// The title of the template a project was made from, as the program's template files are named.
QString templateFileTitle(const QString& title)
{
    // Just this one title is mapped; any other is returned unchanged. The result is compared with
    // file names less their last suffix, so "Novel (NaNoWriMo)" ends up looking for
    // Novel.plumtemplate.
    return title == QLatin1String("Novel (NaNoWriMo)") ? QStringLiteral("Novel") : title;
}

void translateTexts(QVariantMap& record, std::initializer_list<QString> keys, const PLMCompileFormatsStrings& strings)
{
    for (const QString& key : keys) {
        const QVariant value = record.value(key);
        // A missing key gives an invalid variant, which is not a string either, so it is skipped
        // here and the record never gains a key it did not have.
        if (value.metaType() != QMetaType::fromType<QString>() || value.toString().isEmpty())
            continue;
        // No translation leaves the existing text in place, so a partly filled table gives mixed
        // texts and not empty ones.
        if (const std::optional<QString> translation = strings.translation(value.toString()))
            record.insert(key, *translation);
    }
}

void translateRecords(QVariantMap& options, const QString& key, std::initializer_list<QString> recordKeys,
    const PLMCompileFormatsStrings& strings)
{
    const QVariant value = options.value(key);
    // An absent key or a value that is not exactly a QVariantList leaves the options untouched; a
    // QStringList counts as another type and is left alone too.
    if (value.metaType() != QMetaType::fromType<QVariantList>())
        return;
    QVariantList records = value.toList();
    for (QVariant& record : records) {
        // Each entry is expected to be a map, since toMap() gives an empty one for anything it
        // cannot convert. The map is a copy, so the translated texts reach the list only when it
        // is assigned back below.
        QVariantMap map = record.toMap();
        translateTexts(map, recordKeys, strings);
        record = map;
    }
    // The options still hold the old list up to this point, because toList() returned a separate
    // value.
    options.insert(key, records);
}

} // namespace compiledrafthelpertemplatesettings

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
    return PLMCompileDraftHelper::defaultCompileFormatOptions();
}

qint64 PLMCompileDraftProject::locationForFormatWithIdentifier(const QString& identifier) const
{
    // The comparison ignores case. The result is 0 or -1 and never 1, which is the value
    // defaultSettingsForFormatWithIdentifier needs before it turns to a template.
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
    // Sorting by name fixes the order of the paths, which matters because the search for a
    // template stops at its first match.
    for (const QString& name : folder.entryList({QStringLiteral("*.plumtemplate")}, QDir::Files, QDir::Name))
        paths.append(folder.filePath(name));
    return paths;
}

bool PLMCompileDraftProject::createProjectAtPath_fromTemplateAtPath(
    const QString& destination, const QString& templatePath) const
{
    return PLMTemplateXMLGenerator::sharedInstance().createProjectAtPath_fromTemplateAtPath_localize_error(
        destination, templatePath, false, nullptr);
}

const QStringList& PLMCompileDraftHelper::localizableCompileKeys()
{
    // Built once, on the first call, and shared afterwards, so callers get a reference that stays
    // valid.
    static const QStringList keys = [] {
        QStringList list {PLMCompileFormatName, PLMCompileFormatSectionLayouts, PLMCompileFormatStyles,
            PLMCompileFormatDocumentPrefixString, PLMCompileFormatDocumentSuffixString};
        // Five prefixes times six places add 30 keys. The empty prefix gives the plain ones, such
        // as PLMCompileFormatLeftHeaderString, and "FirstPage" with "LeftHeader" gives
        // PLMCompileFormatFirstPageLeftHeaderString. These spellings must match the option keys
        // exactly, or the text is passed over without a word.
        for (const char* prefix : {"", "FirstPage", "Alternate", "NewPage", "BackMatter"}) {
            for (const char* place :
                {"LeftHeader", "CenterHeader", "RightHeader", "LeftFooter", "CenterFooter", "RightFooter"})
                list.append(
                    QStringLiteral("PLMCompileFormat%1%2String").arg(QLatin1String(prefix), QLatin1String(place)));
        }
        list << PLMCompileFormatMMDLaTeXHeaderString << PLMCompileFormatMMDLaTeXBeginDocumentString
             << PLMCompileFormatMMDLaTeXFooterString << PLMCompileFormatEBookEndnotesTitle;
        return list;
    }();
    return keys;
}

void PLMCompileDraftHelper::localizeCompileOptions(QVariantMap& options)
{
    // The program ships its English texts only: there is no "CompileFormats" table to translate with.
    localizeCompileOptions_strings(options, PLMCompileFormatsStrings {true, {}});
}

void PLMCompileDraftHelper::localizeCompileOptions_strings(
    QVariantMap& options, const PLMCompileFormatsStrings& strings)
{
    using namespace compiledrafthelpertemplatesettings;
    // The helpers call strings.translation without testing it, so an empty one has to be stopped
    // here.
    if (strings.usesDevelopmentLanguage || !strings.translation)
        return;
    for (const QString& key : localizableCompileKeys()) {
        if (!options.contains(key))
            continue;
        // Section layouts and styles hold lists of records, which translateTexts would skip as
        // non-strings. They go through translateRecords, each with its own set of text keys.
        if (key == PLMCompileFormatSectionLayouts)
            translateRecords(options, key,
                {PLMSectionLayoutName, PLMTitlePrefixString, PLMTitleSuffixString, PLMSectionLayoutCSSClassName},
                strings);
        else if (key == PLMCompileFormatStyles)
            translateRecords(options, key,
                {PLMCompileFormatStyleName, PLMCompileFormatStylePrefixString, PLMCompileFormatStyleSuffixString,
                    PLMCompileFormatStyleCSSClassName, PLMCompileFormatStyleOverrideName},
                strings);
        else
            translateTexts(options, {key}, strings);
    }
}

QVariantMap PLMCompileDraftHelper::blankProjectSettingsForFormatWithIdentifier(const QString& identifier)
{
    if (!m_projectTemplateSettings)
        m_projectTemplateSettings.emplace();
    // An entry already stored wins, whatever put it there, so despite the name this can return
    // settings read from a template.
    if (const auto it = m_projectTemplateSettings->constFind(identifier); it != m_projectTemplateSettings->cend())
        return it.value();
    // The font family is taken when the entry is made and then stored, so a later change of the
    // user font does not show in identifiers already asked for.
    const QVariantMap blank {{PLMFormatSettingsShouldOverrideFontFace, false},
        {PLMFormatSettingsFontOverrideFaceName, platform::FontManager::userFont().family()},
        {PLMFormatSettingsSectionLayoutsMap, QVariantList()}};
    m_projectTemplateSettings->insert(identifier, blank);
    return blank;
}

// Looks in the map first, then tries the template, and ends each failed step in
// blankProjectSettingsForFormatWithIdentifier. That stores the blank entry, so the same identifier
// is not tried again, whereas a different one still is until a template has been read.
QVariantMap PLMCompileDraftHelper::defaultSettingsForFormatWithIdentifier(const QString& identifier)
{
    using namespace compiledrafthelpertemplatesettings;
    if (m_projectTemplateSettings) {
        if (const auto it = m_projectTemplateSettings->constFind(identifier); it != m_projectTemplateSettings->cend())
            return it.value();
        // Once a template has been read, an identifier it did not contain goes straight to blank
        // settings and no second project is created.
        if (m_didCacheProjectTemplateSettings)
            return blankProjectSettingsForFormatWithIdentifier(identifier);
    } else {
        m_projectTemplateSettings.emplace();
    }
    // Only location 1 leads to the template; formats at any other location get blank settings.
    if (m_services->locationForFormatWithIdentifier(identifier) != 1)
        return blankProjectSettingsForFormatWithIdentifier(identifier);

    const std::optional<QVariantMap> attributes
        = m_services->templateAttributesForProjectAtPath(m_services->projectPath());
    if (!attributes || !attributes->contains(QStringLiteral("Title")))
        return blankProjectSettingsForFormatWithIdentifier(identifier);
    const QString title = templateFileTitle(attributes->value(QStringLiteral("Title")).toString());
    QString templatePath;
    for (const QString& path : m_services->builtInProjectTemplatePaths()) {
        // completeBaseName() drops the last suffix only, so a title that contains dots still
        // matches. The comparison is case-sensitive.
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
    // The project gets a fresh name inside the temporary folder, so its path is not the folder
    // that already exists.
    const QString projectPath = folder.filePath(JXStringUtilities::uniqueString());
    if (!m_services->createProjectAtPath_fromTemplateAtPath(projectPath, templatePath))
        return blankProjectSettingsForFormatWithIdentifier(identifier);
    const QString settingsPath = QDir(projectPath).filePath(QStringLiteral("Settings/compile.xml"));
    PLMProjectCompileSettingsDataManager manager;
    // The template's records name its own section types and items; no project answers for them here.
    if (!QFileInfo::exists(settingsPath) || !manager.readFromURL(QUrl::fromLocalFile(settingsPath)))
        return blankProjectSettingsForFormatWithIdentifier(identifier);
    const QVariantMap& formats = manager.formatSettings();
    // Every format of the template is stored, not just the one asked for. insert() replaces an
    // earlier entry: if format A was given blank settings first and B then causes the template to
    // be read, A's settings from the template take over.
    for (auto it = formats.constBegin(); it != formats.constEnd(); ++it)
        m_projectTemplateSettings->insert(it.key(), it.value().toMap());
    // Set only after the settings have been read and copied, so a failure on the way leaves later
    // identifiers free to try again.
    m_didCacheProjectTemplateSettings = true;
    // This serves as the final lookup: it returns the entry just copied from the template if there
    // is one, and blank settings otherwise.
    return blankProjectSettingsForFormatWithIdentifier(identifier);
}
