/*
 * Turns an older compile settings property list into the newer format and project settings
 * dictionaries, and maps project settings back to the older keys. Both forward conversions start
 * from defaults, read the file through readLegacySettings and return early when that gives
 * nothing. Keys with a direct counterpart go through mapping tables; for the format, values are
 * also fitted to the type the option tables give or unarchived. Separators, section layouts,
 * margins and footers are derived separately, and separators come first because each layout takes
 * a copy of them. The table of value types is built once and shared by later calls.
 */
#include "PLMLegacyCompileFormatConverter.h"

#include "app/compileformats/PLMCompileEngineValues.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileFormatOptionTable.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/legacy/PLMLegacyProjectPackage.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXLengthUnits.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NonKeyedArchive.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QtDebug>
#include <algorithm>

namespace legacycompileformatconverter {

using Converter = PLMLegacyCompileFormatConverter;

// Outline levels an older settings file formats at most per kind of section; the program offered far fewer.
constexpr qsizetype MaximumFormattingLevels = 100;

// The older settings file as a dictionary; nothing when it is missing or no dictionary property list.
std::optional<QVariantMap> readLegacySettings(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    const std::optional<QVariant> value = platform::readPropertyListFile(path);
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value->toMap();
}

// An absent value reads as false, an absent number as 0.
bool boolValue(const QVariantMap& settings, const QString& key)
{
    // QVariant also reads the strings "0" and "false" and the empty string as false; other strings
    // read as true.
    return settings.value(key).toBool();
}

qint64 integerValue(const QVariantMap& settings, const QString& key)
{
    return settings.value(key).toLongLong();
}

QString stringValue(const QVariantMap& settings, const QString& key)
{
    return settings.value(key).toString();
}

bool isNumberOrBoolean(const QVariant& value)
{
    // Strings are left out on purpose of the callers' checks: a margin or separator type stored as
    // the text "3" does not count as a number there, although toLongLong could read it.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The compile format keys' one type each, so that a format made here is written as any other.
const QHash<QString, QMetaType>& formatValueTypes()
{
    // Built on first use and kept for the life of the program. The three tables share one hash, so
    // a key present in two of them ends with the type from the later table.
    static const QHash<QString, QMetaType> types = [] {
        QHash<QString, QMetaType> hash;
        for (const QList<PLMCompileFormatOption>* table :
            {&PLMCompileFormatOptionTable::formatOptions(), &PLMCompileFormatOptionTable::sectionLayoutOptions(),
                &PLMCompileFormatOptionTable::separatorOptions()}) {
            for (const PLMCompileFormatOption& option : *table)
                hash.insert(option.key, option.valueType());
        }
        return hash;
    }();
    return types;
}

// The older value in the type the format key holds: numbers and booleans convert among themselves, anything
// else must be of the type already. Nothing (logged) for a value that cannot be held.
std::optional<QVariant> fittedFormatValue(const QString& key, const QVariant& value)
{
    // A key the option tables do not know passes with its value unchecked, as does a value that
    // has the right type already. Conversion starts only for a known key with a different type.
    const auto type = formatValueTypes().constFind(key);
    if (type == formatValueTypes().constEnd() || value.metaType() == *type)
        return value;
    // For example, the number 1 becomes true for a bool key, true becomes 1 for a qint64 key, and
    // 12 becomes "12" for a string key. The reverse does not hold: a string offered to a number
    // key ends at the warning below.
    if (isNumberOrBoolean(value)) {
        if (*type == QMetaType::fromType<bool>())
            return QVariant(value.toBool());
        if (*type == QMetaType::fromType<qint64>())
            return QVariant(value.toLongLong());
        if (*type == QMetaType::fromType<double>())
            return QVariant(value.toDouble());
        if (*type == QMetaType::fromType<QString>())
            return QVariant(value.toString());
    }
    if (*type == QMetaType::fromType<QVariantList>() && value.typeId() == QMetaType::QVariantList)
        return value;
    qWarning().noquote()
        << QStringLiteral("Older compile settings: the value of %1 cannot be used; left unset.").arg(key);
    return std::nullopt;
}

// The object of an older archived value, by the kind the format key holds.
std::optional<QVariant> unarchivedValue(const QString& key, const QByteArray& data)
{
    const auto type = formatValueTypes().constFind(key);
    // An unknown key gets an invalid type, which matches none of the branches, so its data is
    // reported as unreadable instead of being guessed at.
    const QMetaType expected = type == formatValueTypes().constEnd() ? QMetaType() : *type;
    // The decoder is chosen by the type the new key holds, not by looking at the data. Data of
    // another kind therefore has to fail in the decoder, after which control falls through to the
    // warning.
    if (expected == QMetaType::fromType<QColor>()) {
        if (const std::optional<QColor> color = platform::NonKeyedArchive::colorFromArchivedColor(data))
            return QVariant::fromValue(*color);
    } else if (expected == QMetaType::fromType<QFont>()) {
        if (const std::optional<QFont> font = platform::NonKeyedArchive::fontFromArchivedFont(data))
            return QVariant::fromValue(*font);
    } else if (expected == QMetaType::fromType<platform::Attributes>()) {
        if (const std::optional<QVariantMap> attributes
            = platform::NonKeyedArchive::attributesFromArchivedAttributes(data))
            return QVariant::fromValue(platform::Attributes(*attributes));
    }
    // Print settings and anything else that does not decode: the format keeps its default.
    qWarning().noquote()
        << QStringLiteral("Older compile settings: the archived value of %1 could not be read; left unset.").arg(key);
    return std::nullopt;
}

void setFittedValue(QVariantMap& options, const QString& key, const QVariant& value)
{
    // When the value cannot be fitted nothing is inserted, so the default already in the options
    // survives.
    if (const std::optional<QVariant> fitted = fittedFormatValue(key, value))
        options.insert(key, *fitted);
}

// Builds the default separators for folders or for texts. One older value serves both maps: the
// text-and-folder separator stands before a folder and also after a text, and the folder-and-text
// separator the other way round. The fallbacks agree with this, being a page break on the way into
// a folder and a double return on the way out.
QVariantMap separatorSettings(const QVariantMap& legacy, bool folders)
{
    // The older keys of the separators before, between and after a section, by kind of section.
    const QString before = folders ? QStringLiteral("PLMCompileTextAndFolderSectionSeparatorKey")
                                   : QStringLiteral("PLMCompileFolderAndTextSectionSeparatorKey");
    const QString beforeString = folders ? QStringLiteral("PLMCompileTextAndFolderCustomSeparatorStringKey")
                                         : QStringLiteral("PLMCompileFolderAndTextCustomSeparatorStringKey");
    const QString between = folders ? QStringLiteral("PLMCompileFolderSectionSeparatorKey")
                                    : QStringLiteral("PLMCompileTextSectionSeparatorKey");
    const QString betweenString = folders ? QStringLiteral("PLMCompileFolderCustomSeparatorStringKey")
                                          : QStringLiteral("PLMCompileTextCustomSeparatorStringKey");
    const QString after = folders ? QStringLiteral("PLMCompileFolderAndTextSectionSeparatorKey")
                                  : QStringLiteral("PLMCompileTextAndFolderSectionSeparatorKey");
    const QString afterString = folders ? QStringLiteral("PLMCompileFolderAndTextCustomSeparatorStringKey")
                                        : QStringLiteral("PLMCompileTextAndFolderCustomSeparatorStringKey");
    constexpr qint64 pageBreak = 3;
    constexpr qint64 doubleReturn = 2;
    // Presence is tested rather than the value, so a stored 0 is kept as 0; the fallback is used
    // for a missing key or one that holds no number.
    const auto type = [&](const QString& key, qint64 fallback) {
        return legacy.contains(key) && isNumberOrBoolean(legacy.value(key)) ? legacy.value(key).toLongLong() : fallback;
    };
    const auto string = [&](const QString& key) {
        return legacy.value(key).typeId() == QMetaType::QString ? legacy.value(key).toString() : QString();
    };
    QVariantMap settings;
    settings.insert(PLMSectionLayoutIdentifier,
        folders ? QStringLiteral("DEFAULT_FOLDER_SEPARATOR") : QStringLiteral("DEFAULT_TEXT_SEPARATOR"));
    settings.insert(PLMSeparatorBeforeSectionType, type(before, folders ? pageBreak : doubleReturn));
    settings.insert(PLMSeparatorBeforeSectionCustomString, string(beforeString));
    settings.insert(PLMSeparatorBetweenSectionsType, type(between, folders ? pageBreak : doubleReturn));
    settings.insert(PLMSeparatorBetweenSectionsCustomString, string(betweenString));
    // The separator after a section is filled in below, but its override flag starts switched off.
    settings.insert(PLMSeparatorOverrideAfter, false);
    settings.insert(PLMSeparatorAfterOverrideSectionType, type(after, folders ? doubleReturn : pageBreak));
    settings.insert(PLMSeparatorAfterOverideCustomString, string(afterString));
    return settings;
}

// The project title from a path inside a package: the first ".plum" component, else a ".plumx" one before it.
QString projectTitleFromPath(const QString& path)
{
    QString secondChoice;
    // For "/work/My.Novel.plum/Settings/compile.plist" this gives "My.Novel", since only the last
    // suffix is cut. With "/work/Book.plumx/Novel.plum" the inner package wins and gives "Novel";
    // with no such component the title is empty.
    for (const QString& component : QDir::fromNativeSeparators(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QFileInfo info(component);
        const QString extension = info.suffix().toLower();
        if (extension == QLatin1String("plum"))
            return info.completeBaseName();
        if (extension == QLatin1String("plumx") && secondChoice.isEmpty())
            secondChoice = info.completeBaseName();
    }
    return secondChoice;
}

// The MultiMarkdown metadata rows of the older settings that style the document (or, without the flag,
// the others), as mutable copies in file order.
QVariantList multiMarkdownMetaData(const QVariantMap& legacy, bool documentStyling)
{
    QVariantList rows;
    for (const QVariant& row : legacy.value(QStringLiteral("PLMCompileMultiMarkdownMetaDataKey")).toList()) {
        if (row.typeId() != QMetaType::QVariantMap)
            continue;
        // The key is lowered only for the comparison, so the styling keys must be in lower case to
        // match; the row keeps its own spelling. Each dictionary row is returned by exactly one of
        // the two flag values, so the format and project conversions together lose none.
        const QString key = row.toMap().value(QStringLiteral("key")).toString().toLower();
        if (Converter::multiMarkdownDocumentStylingKeys().contains(key) == documentStyling)
            rows.append(row.toMap());
    }
    return rows;
}

// Folder paths listed one level deep: visible entries whose extension is "plist" in any case.
QStringList plistFilesInFolders(const QStringList& folders)
{
    QStringList files;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        // Folders are listed too, so one named like a property list can appear in the result;
        // readLegacySettings turns it away later because it is no file.
        for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry.suffix().toLower() == QLatin1String("plist"))
                files.append(entry.absoluteFilePath());
        }
    }
    // Sorted by file name without the folder and by character code, so "Zebra.plist" comes before
    // "apple.plist". Equal names from different folders would have no fixed order, but the callers
    // here pass one folder each.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseSensitive) < 0;
    });
    return files;
}

} // namespace legacycompileformatconverter

using namespace legacycompileformatconverter;

PLMLegacyCompileFormatConverter& PLMLegacyCompileFormatConverter::sharedInstance()
{
    // Created on the first call and kept until the program ends; callers get a reference and must
    // not delete it.
    static PLMLegacyCompileFormatConverter converter;
    return converter;
}

QStringList PLMLegacyCompileFormatConverter::sharedLegacyPresetFiles() const
{
    // The other edition's sandbox container has no counterpart here: only the program's own support folder.
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(false);
    // An empty path would make QDir use the current directory, and presets would be picked up from
    // wherever the program was started.
    if (support.isEmpty())
        return {};
    return plistFilesInFolders({QDir(support).filePath(QStringLiteral("CompileSettings"))});
}

QStringList PLMLegacyCompileFormatConverter::legacyPresetFilesInProjectAtPath(const QString& projectPath) const
{
    return plistFilesInFolders(
        {QDir(PLMLegacyProjectPackage::legacyCompileFolderPath(projectPath)).filePath(QStringLiteral("Presets"))});
}

std::optional<QString> PLMLegacyCompileFormatConverter::legacyCompileSettingsFileForProjectAtPath(
    const QString& projectPath) const
{
    const QString path
        = QDir(PLMLegacyProjectPackage::legacyCompileFolderPath(projectPath)).filePath(QStringLiteral("compile.plist"));
    // Only existence is checked here, not whether the file can be read. The conversions repeat the
    // check through readLegacySettings and fall back to defaults.
    return QFileInfo::exists(path) ? std::optional<QString>(path) : std::nullopt;
}

std::optional<QString> PLMLegacyCompileFormatConverter::legacyTemplateCompileSettingsFileForProjectAtPath(
    const QString& projectPath) const
{
    // The file name matters beyond finding the file: the format conversion compares the base name
    // with "template_compile" before it uses the title stored inside.
    const QString path = QDir(PLMLegacyProjectPackage::legacyCompileFolderPath(projectPath))
                             .filePath(QStringLiteral("template_compile.plist"));
    return QFileInfo::exists(path) ? std::optional<QString>(path) : std::nullopt;
}

QVariantMap PLMLegacyCompileFormatConverter::folderSeparatorSettingsFromLegacySettings(
    const QVariantMap& legacySettings) const
{
    return separatorSettings(legacySettings, true);
}

QVariantMap PLMLegacyCompileFormatConverter::textSeparatorSettingsFromLegacySettings(
    const QVariantMap& legacySettings) const
{
    return separatorSettings(legacySettings, false);
}

QVariantMap PLMLegacyCompileFormatConverter::sectionLayoutOptionsFromLegacyFormattingLevel(const QVariantMap& level)
{
    return sectionLayoutOptionsFromLegacyFormattingLevel_overrideFormatting(level, false);
}

QVariantMap PLMLegacyCompileFormatConverter::sectionLayoutOptionsFromLegacyFormattingLevel_overrideFormatting(
    const QVariantMap& level, bool overrideFormatting)
{
    // Starting from a complete blank layout means that an older key which is missing or refused
    // leaves the blank value in place.
    QVariantMap layout = PLMCompileEngineValues::blankSectionLayout();
    for (const auto& [legacyKey, layoutKey] : legacyFormattingToSectionLayoutKeysMap()) {
        const auto value = level.constFind(legacyKey);
        if (value == level.constEnd())
            continue;
        // Attribute keys must hold archived bytes, and anything else is skipped with a warning.
        // This is stricter than the preset loop of the format conversion, where a value that is
        // not bytes is still offered to setFittedValue.
        if (legacyFormattingAttributesKeys().contains(legacyKey)) {
            if (value->typeId() != QMetaType::QByteArray) {
                qWarning().noquote() << QStringLiteral(
                    "Older compile settings: %1 holds no archived attributes; left unset.")
                                            .arg(legacyKey);
                continue;
            }
            if (const std::optional<QVariant> attributes = unarchivedValue(layoutKey, value->toByteArray()))
                layout.insert(layoutKey, *attributes);
        } else {
            setFittedValue(layout, layoutKey, *value);
        }
    }
    // These three are set after the loop so that no mapped value can replace them.
    layout.insert(PLMSectionLayoutOverridesTextAndNotesFormatting, overrideFormatting);
    layout.insert(PLMSeparatorUseDefaultSettings, true);
    // The cast makes the variant hold a qint64; a bare -1 would be stored as an int, a different
    // type from the one used for whole numbers elsewhere in the format.
    layout.insert(PLMMMDNumberOfHashes, qint64(-1));
    return layout;
}

QVariantMap PLMLegacyCompileFormatConverter::compileFormatSettingsFromLegacySettingsPropertyListAtPath(
    const QString& path) const
{
    // The name, a fresh identifier and an empty list of layouts are set before the file is read,
    // so a file that cannot be read still gives a complete default format. The result does not
    // tell the two cases apart. Converting the same file twice gives two formats with different
    // identifiers.
    QVariantMap format = PLMCompileEngineValues::emptyCompileFormatOptions();
    const QString baseName = QFileInfo(path).completeBaseName();
    QString name = baseName;
    // Each project uses the same file name "compile.plist", which would say nothing as a format
    // name, so a localized name replaces it. Presets keep their base name.
    if (baseName.toLower() == QLatin1String("compile"))
        name = platform::localized(QStringLiteral("Imported Plumener 2 Settings"));
    format.insert(PLMCompileFormatName, name);
    format.insert(PLMCompileFormatIdentifier, JXStringUtilities::uniqueString());
    format.insert(PLMCompileFormatSectionLayouts, QVariantList());

    const std::optional<QVariantMap> read = readLegacySettings(path);
    if (!read)
        return format;
    const QVariantMap& legacy = *read;

    const QString templateTitle = stringValue(legacy, QStringLiteral("PLMTemplateCompileSettingsTitle"));
    // The stored title counts only for the template file; in a preset it is ignored and the file
    // name stays.
    if (baseName.toLower() == QLatin1String("template_compile") && !templateTitle.isEmpty())
        format.insert(PLMCompileFormatName, templateTitle);

    // This loop runs before the separate inserts below, so where both write the same key the
    // later, derived value stands.
    for (const auto& [legacyKey, formatKey] : legacyCompilePresetToFormatSettingsKeysMap()) {
        const auto value = legacy.constFind(legacyKey);
        if (value == legacy.constEnd())
            continue;
        // Bytes under an archived key are decoded; when decoding fails, the default is kept rather
        // than the raw bytes, which the format could not use.
        if (legacyCompilePresetArchivedDataKeys().contains(legacyKey) && value->typeId() == QMetaType::QByteArray) {
            if (const std::optional<QVariant> object = unarchivedValue(formatKey, value->toByteArray()))
                format.insert(formatKey, *object);
        } else {
            setFittedValue(format, formatKey, *value);
        }
    }

    // Both maps are named locals because the level kinds below keep pointers to them; they must
    // live until the layouts are finished.
    const QVariantMap folderSeparators = folderSeparatorSettingsFromLegacySettings(legacy);
    const QVariantMap textSeparators = textSeparatorSettingsFromLegacySettings(legacy);
    format.insert(PLMCompileFormatFolderDefaultSeparatorSettings, folderSeparators);
    format.insert(PLMCompileFormatTextDefaultSeparatorSettings, textSeparators);

    // An override limited to the font does not count: with both flags set the layouts keep their
    // own formatting.
    const bool overrideFormatting = boolValue(legacy, QStringLiteral("PLMCompileOverrideTextAndNotesFormatKey"))
        && !boolValue(legacy, QStringLiteral("PLMCompileOverrideAffectsFontOnlyKey"));
    // 0 means indents are not flattened. With flattening on, type 2 stays 2 and any other stored
    // value, or none, becomes 1. The e-book options at the end are derived from the same number.
    qint64 headIndentOverrideType = 0;
    if (boolValue(legacy, QStringLiteral("PLMCompileOverrideFlattensFirstParagraphIndent")))
        headIndentOverrideType
            = integerValue(legacy, QStringLiteral("PLMCompileOverrideFlattenIndentsType")) == 2 ? 2 : 1;

    // Layouts of folders, then text groups, then texts; the last level of each applies to deeper ones too.
    struct LevelKind {
        QString levelsKey;
        QString nameFormat;
        // Not owned; points to one of the two separator maps above. Text groups and texts share
        // the text map.
        const QVariantMap* separators;
    };
    const LevelKind kinds[] = {
        {QStringLiteral("PLMCompileFolderFormattingLevelsKey"),
            platform::localized(QStringLiteral("Folders (Level %1%2)")), &folderSeparators},
        {QStringLiteral("PLMCompileTextContainerFormattingLevelsKey"),
            platform::localized(QStringLiteral("Text Groups (Level %1%2)")), &textSeparators},
        {QStringLiteral("PLMCompileTextFormattingLevelsKey"), platform::localized(QStringLiteral("Text (Level %1%2)")),
            &textSeparators},
    };
    QVariantList layouts;
    for (const LevelKind& kind : kinds) {
        // A missing key or a value that is no list reads as an empty list, so that kind simply
        // adds no layouts.
        QVariantList levels = legacy.value(kind.levelsKey).toList();
        if (levels.size() > MaximumFormattingLevels) {
            qWarning().noquote() << QStringLiteral("Older compile settings: only the first %1 levels of %2 are used.")
                                        .arg(MaximumFormattingLevels)
                                        .arg(kind.levelsKey);
            // Cut before the loop so that the last level kept counts as the last one: of 150
            // levels, number 100 gets the "+".
            levels = levels.mid(0, MaximumFormattingLevels);
        }
        for (qsizetype i = 0; i < levels.size(); ++i) {
            // A level that is no dictionary becomes an empty map and so a blank layout. It is not
            // skipped, because the level number in the name comes from the position in the list.
            QVariantMap layout = sectionLayoutOptionsFromLegacyFormattingLevel_overrideFormatting(
                levels.at(i).toMap(), overrideFormatting);
            // Two folder levels become "Folders (Level 1)" and "Folders (Level 2+)"; a single one
            // becomes "Folders (Level 1+)". A translation has to keep both place markers, as the
            // second argument is the plus sign or nothing.
            layout.insert(PLMSectionLayoutName,
                kind.nameFormat.arg(i + 1).arg(i == levels.size() - 1 ? QStringLiteral("+") : QString()));
            layout.insert(PLMSectionLayoutHeadIndentsOverrideType, headIndentOverrideType);
            // Each layout carries a copy of the default separators while its use-default flag
            // stays true, because the separator maps do not contain that flag. The identifier is
            // skipped, as it names the shared default and not this layout.
            for (auto entry = kind.separators->constBegin(); entry != kind.separators->constEnd(); ++entry) {
                if (entry.key() != PLMSectionLayoutIdentifier)
                    layout.insert(entry.key(), entry.value());
            }
            layout.insert(PLMSectionLayoutIdentifier, JXStringUtilities::uniqueString());
            layouts.append(layout);
        }
    }
    // Replaces the empty list inserted at the start.
    format.insert(PLMCompileFormatSectionLayouts, layouts);

    format.insert(PLMCompileFormatStyles, QVariantList());
    format.insert(PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly, false);
    format.insert(PLMCompileFormatDocumentPrefixString, QString());
    const QString endMarker = stringValue(legacy, QStringLiteral("PLMCompileEndOfTextMarkerKey"));
    // The marker text may be stored while marking is switched off; then the suffix must be empty
    // or the text would show up at the end of the document.
    format.insert(PLMCompileFormatDocumentSuffixString,
        boolValue(legacy, QStringLiteral("PLMCompileMarkEndOfTextKey")) ? endMarker : QString());
    format.insert(PLMCompileFormatInsertDocumentSuffixBeforeBackMatter, false);
    // One new option stands for three older ones, so it is turned on only when quotes, dashes and
    // ellipses were all converted. With two of the three it stays off.
    format.insert(PLMCompileFormatRemoveSmartPunctuation,
        boolValue(legacy, QStringLiteral("PLMCompileStraightenTypographersQuotesKey"))
            && boolValue(legacy, QStringLiteral("PLMCompileConvertEmDashesToHyphensKey"))
            && boolValue(legacy, QStringLiteral("PLMCompileConvertEllipsesToTriplePeriodsKey")));
    format.insert(PLMCompileFormatStatisticsExcludeBackMatter,
        boolValue(legacy, QStringLiteral("PLMCompileStatisticsExcludeFrontMatterKey")));
    qint64 endnotesPlacement = 0;
    // Without the grouping flag the stored type is not consulted and the placement is 0. With it,
    // type 3 also becomes 0 and other values pass unchanged, so 1 stays 1.
    if (boolValue(legacy, QStringLiteral("PLMCompileGroupFootnotesBeforePageBreaksKey"))) {
        endnotesPlacement = integerValue(legacy, QStringLiteral("PLMCompileGroupFootnotesBeforePageBreakTypeKey"));
        if (endnotesPlacement == 3)
            endnotesPlacement = 0;
    }
    format.insert(PLMCompileFormatEndnotesPlacementType, endnotesPlacement);
    format.insert(PLMCompileFormatFootnotesRestartAfterPageBreaks,
        boolValue(legacy, QStringLiteral("PLMCompileFootnotesRestartEachPageKey")));
    format.insert(PLMCompileFormatUsesDefaultPaperSize, false);

    // Margins only when every value and unit is there, all in the top margin's units.
    const QStringList marginKeys {QStringLiteral("PLMCompilePageTopMarginKey"),
        QStringLiteral("PLMCompilePageBottomMarginKey"), QStringLiteral("PLMCompilePageLeftMarginKey"),
        QStringLiteral("PLMCompilePageRightMarginKey")};
    const QStringList unitKeys {QStringLiteral("PLMCompilePageTopMarginUnitsKey"),
        QStringLiteral("PLMCompilePageBottomMarginUnitsKey"), QStringLiteral("PLMCompilePageLeftMarginUnitsKey"),
        QStringLiteral("PLMCompilePageRightMarginUnitsKey")};
    // A single missing margin or unit leaves all four margins as they were, since a mix of old and
    // default values would make no sensible page. Units must lie between 0 and 3 because they are
    // handed on to the length conversion.
    const bool hasMargins = std::all_of(marginKeys.begin(), marginKeys.end(), [&](const QString& key) {
        return isNumberOrBoolean(legacy.value(key));
    }) && std::all_of(unitKeys.begin(), unitKeys.end(), [&](const QString& key) {
        const qint64 unit = legacy.value(key).toLongLong();
        return isNumberOrBoolean(legacy.value(key)) && unit >= 0 && unit <= 3;
    });
    if (hasMargins) {
        const int units = int(legacy.value(unitKeys[0]).toLongLong());
        const QString formatKeys[] = {PLMCompileFormatPageTopMargin, PLMCompileFormatPageBottomMargin,
            PLMCompileFormatPageLeftMargin, PLMCompileFormatPageRightMargin};
        // With top units 0 and a left margin in units 1, the left length is converted from 1 to 0.
        // Equal units skip the conversion so that the number stays exactly as stored; this is true
        // of the top margin in any case.
        for (int i = 0; i < 4; ++i) {
            const int ownUnits = int(legacy.value(unitKeys[i]).toLongLong());
            const double length = legacy.value(marginKeys[i]).toDouble();
            format.insert(
                formatKeys[i], ownUnits == units ? length : JXLengthByConvertingUnits(ownUnits, units, length));
        }
        format.insert(PLMCompileFormatPageMarginUnits, qint64(units));
    }

    format.insert(PLMCompileFormatDifferentBackMatterHeaderAndFooter, false);
    format.insert(
        PLMCompileFormatCountFirstScriptPage, boolValue(legacy, QStringLiteral("PLMCompileCountFirstPageKey")));
    format.insert(PLMCompileFormatNoHeaderOrFooterOnBlankPages,
        boolValue(legacy, QStringLiteral("PLMCompileNoHeaderOrFooterOnSinglePagesKey")));
    const bool newPageHeaderAndFooter = boolValue(legacy, QStringLiteral("PLMCompileNoHeaderAfterPageBreaksKey"));
    format.insert(PLMCompileFormatDifferentNewPageHeaderAndFooter, newPageHeaderAndFooter);
    // After a page break the older setting dropped the header but kept the footer. The new page
    // therefore gets three empty headers and a copy of the older footers.
    if (newPageHeaderAndFooter) {
        format.insert(PLMCompileFormatNewPageLeftHeaderString, QString());
        format.insert(PLMCompileFormatNewPageCenterHeaderString, QString());
        format.insert(PLMCompileFormatNewPageRightHeaderString, QString());
        const bool alternate = boolValue(legacy, QStringLiteral("PLMCompileDifferentAlternatePageHeaderAndFooterKey"));
        // The word goes into the middle of the key: with alternate pages the left footer is read
        // from "PLMCompileLeftAlternateFooterStringKey", otherwise from
        // "PLMCompileLeftFooterStringKey".
        const QString prefix = alternate ? QStringLiteral("Alternate") : QString();
        format.insert(PLMCompileFormatNewPageLeftFooterString,
            stringValue(legacy, QStringLiteral("PLMCompileLeft%1FooterStringKey").arg(prefix)));
        format.insert(PLMCompileFormatNewPageCenterFooterString,
            stringValue(legacy, QStringLiteral("PLMCompileCenter%1FooterStringKey").arg(prefix)));
        format.insert(PLMCompileFormatNewPageRightFooterString,
            stringValue(legacy, QStringLiteral("PLMCompileRight%1FooterStringKey").arg(prefix)));
    }
    format.insert(PLMCompileFormatUnderlineHTMLAndPrintedLinks,
        boolValue(legacy, QStringLiteral("PLMCompileUnderlinePrintedHyperlinksKey"))
            || boolValue(legacy, QStringLiteral("PLMCompileHTMLUnderlineInternalLinksKey")));
    // The placeholder for the project's own metadata comes first, followed by the rows that style
    // the document. The remaining rows go to the project settings in the other conversion.
    format.insert(PLMCompileFormatMultiMarkdownMetaData,
        QVariantList {PLMCompileEngineValues::mmdProjectMetaDataPlaceholder()} + multiMarkdownMetaData(legacy, true));
    // The meaning is reversed, so a file without the older key groups endnotes by chapter.
    format.insert(PLMCompileFormatGroupEndnotesByChapter,
        !boolValue(legacy, QStringLiteral("PLMCompileEBookEndnotesAreContinuousKey")));
    format.insert(PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements, false);
    // Type 1 removes indents after headings and separators; type 2 also does so after blank lines;
    // 0 removes none of them.
    format.insert(PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings, headIndentOverrideType != 0);
    format.insert(PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators, headIndentOverrideType != 0);
    format.insert(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines, headIndentOverrideType == 2);
    return format;
}

// Merges an older file into project settings, or into fresh defaults when there are none. Values
// found in the older file replace those already in the project settings. Without a path, or with a
// file that cannot be read, the settings come back with at most the titles filled in.
QVariantMap PLMLegacyCompileFormatConverter::
    projectCompileSettingsByAddingLegacySettingsPropertyListAtPath_toProjectCompileSettings_binderIDToUUIDMap(
        const std::optional<QString>& path, const std::optional<QVariantMap>& projectSettings,
        const QHash<qint64, QString>& binderIDToUUIDMap) const
{
    const QString title = path ? projectTitleFromPath(*path) : QString();
    QVariantMap settings;
    if (projectSettings) {
        settings = *projectSettings;
        if (!title.isEmpty()) {
            // Only empty titles are filled, so one the project already has is kept. The title
            // comes from the path alone and is set even if the file cannot be read afterwards.
            for (const QString& key : {PLMCompileProjectDocumentTitle, PLMCompileProjectDocumentAbbreviatedTitle}) {
                if (settings.value(key).toString().isEmpty())
                    settings.insert(key, title);
            }
        }
    } else {
        settings = PLMCompileEngineValues::defaultProjectCompileOptionsWithProjectTitle(title);
    }

    const std::optional<QVariantMap> read = path ? readLegacySettings(*path) : std::nullopt;
    if (!read)
        return settings;
    const QVariantMap& legacy = *read;

    // Unlike in the format conversion, values are copied as they are, without fitting them to a
    // type.
    for (const auto& [legacyKey, projectKey] : legacyCompilePresetToProjectSettingsKeysMap()) {
        if (legacy.contains(legacyKey))
            settings.insert(projectKey, legacy.value(legacyKey));
    }

    const QVariantMap group = legacy.value(QStringLiteral("PLMCompileGroupIdentifierInfoKey")).toMap();
    if (!group.isEmpty()) {
        const QVariant identifier = group.value(QStringLiteral("Identifier"));
        const bool isCollection = group.value(QStringLiteral("isCollection")).toBool();
        // Stays empty when a binder number has no UUID in the map; the group already in the
        // settings is then left alone instead of being pointed at nothing.
        std::optional<QString> resolved;
        if (isCollection) {
            const QString text = identifier.toString();
            // "_CURRENT_SELECTION_" loses its outer underscores; any other collection identifier
            // is kept as text without a look-up.
            resolved = text == QLatin1String("_CURRENT_SELECTION_") ? QStringLiteral("CURRENT_SELECTION") : text;
        } else {
            // The flag is needed because text that is no number also converts to 0, which could
            // then match an item numbered 0. An identifier stored as the text "12" is accepted
            // like the number 12.
            bool ok = false;
            const qint64 number = identifier.toLongLong(&ok);
            if (ok && binderIDToUUIDMap.contains(number))
                resolved = binderIDToUUIDMap.value(number);
        }
        if (resolved)
            settings.insert(PLMCompileProjectGroupIdentifierInfo,
                QVariantMap {
                    {QStringLiteral("Identifier"), *resolved}, {QStringLiteral("isCollection"), isCollection}});
    }

    // The document subject wins when it has text. Otherwise the e-book subject is taken if its key
    // is present, even when empty; with neither, the subjects already in the settings remain.
    const QVariant subject = legacy.value(QStringLiteral("PLMCompileDocumentSubjectKey"));
    if (subject.isValid() && !subject.toString().isEmpty())
        settings.insert(PLMCompileProjectDocumentSubjects, QVariantList {subject});
    else if (legacy.contains(QStringLiteral("PLMCompileEBookSubjectKey")))
        settings.insert(PLMCompileProjectDocumentSubjects,
            QVariantList {legacy.value(QStringLiteral("PLMCompileEBookSubjectKey"))});

    const QVariant cover = legacy.value(QStringLiteral("PLMCompileEBookCoverBinderDocumentIDKey"));
    // The cover must be stored as a number, so here the text "12" is not accepted, unlike in the
    // group identifier above.
    if (cover.isValid() && isNumberOrBoolean(cover) && binderIDToUUIDMap.contains(cover.toLongLong()))
        settings.insert(PLMCompileProjectEBookCoverBinderDocumentUUID, binderIDToUUIDMap.value(cover.toLongLong()));

    // Set without a check for rows, so a readable file that has none replaces the project's
    // metadata with an empty list.
    settings.insert(PLMCompileProjectMultiMarkdownMetaData, multiMarkdownMetaData(legacy, false));
    return settings;
}

// The way back for project settings, using the same key table in the other direction. It returns a
// new map with just the keys that have a value to give and writes no file; format settings such as
// layouts and separators are not part of it.
QVariantMap PLMLegacyCompileFormatConverter::legacyCompileSettingsForCompileProjectSettings_binderIDAndTitleMap(
    const QVariantMap& projectSettings, const PLMBinderIDAndTitleMap& binderIDAndTitleMap) const
{
    QVariantMap legacy;
    for (const auto& [legacyKey, projectKey] : legacyCompilePresetToProjectSettingsKeysMap()) {
        if (projectSettings.contains(projectKey))
            legacy.insert(legacyKey, projectSettings.value(projectKey));
    }

    const QVariantMap group = projectSettings.value(PLMCompileProjectGroupIdentifierInfo).toMap();
    if (!group.isEmpty()) {
        const QString identifier = group.value(QStringLiteral("Identifier")).toString();
        const bool isCollection = group.value(QStringLiteral("isCollection")).toBool();
        // The current selection gets its underscores back; everything else needs an entry in the
        // map. An item with older number 12 is written as the text "12", which the forward
        // conversion can read. With no entry the group is left out.
        std::optional<QString> legacyIdentifier;
        if (isCollection && identifier == QLatin1String("CURRENT_SELECTION"))
            legacyIdentifier = QStringLiteral("_CURRENT_SELECTION_");
        else if (binderIDAndTitleMap.contains(identifier))
            legacyIdentifier = QString::number(binderIDAndTitleMap.value(identifier).legacyID);
        if (legacyIdentifier)
            legacy.insert(QStringLiteral("PLMCompileGroupIdentifierInfoKey"),
                QVariantMap {
                    {QStringLiteral("Identifier"), *legacyIdentifier}, {QStringLiteral("isCollection"), isCollection}});
    }

    const QVariantList subjects = projectSettings.value(PLMCompileProjectDocumentSubjects).toList();
    if (!subjects.isEmpty()) {
        QStringList texts;
        for (const QVariant& subject : subjects)
            texts.append(subject.toString());
        // "History" and "Travel" become "History, Travel" under both older keys. Converted forward
        // again this gives one subject with that text, not two.
        const QString joined = texts.join(QStringLiteral(", "));
        legacy.insert(QStringLiteral("PLMCompileDocumentSubjectKey"), joined);
        legacy.insert(QStringLiteral("PLMCompileEBookSubjectKey"), joined);
    }

    const QString cover = projectSettings.value(PLMCompileProjectEBookCoverBinderDocumentUUID).toString();
    // Stored as a number and not as text, as the forward conversion accepts nothing else for the
    // cover.
    if (!cover.isEmpty() && binderIDAndTitleMap.contains(cover))
        legacy.insert(
            QStringLiteral("PLMCompileEBookCoverBinderDocumentIDKey"), binderIDAndTitleMap.value(cover).legacyID);

    const QVariantList metaData = projectSettings.value(PLMCompileProjectMultiMarkdownMetaData).toList();
    // Only rows held in the project settings are returned; styling rows that went into a format
    // are not among them.
    if (!metaData.isEmpty())
        legacy.insert(QStringLiteral("PLMCompileMultiMarkdownMetaDataKey"), metaData);
    return legacy;
}
