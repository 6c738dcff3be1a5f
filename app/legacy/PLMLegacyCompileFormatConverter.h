#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMLegacyInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <utility>

// The previous edition's compile settings: property lists of older keys (compile presets in the support
// folder, and in a converted project's "Settings/LegacyCompile/2" the settings last used, the template's
// settings and the project's presets). This is the one place that reads and writes them: an older settings
// file becomes a new compile format with section layouts and separators, its project part is added to a
// project's compile settings, and current project settings give the older keys back for an export.
//
// Holds no state; the key tables are built once and serve both directions.
class PLM_EXPORT PLMLegacyCompileFormatConverter {
public:
    static PLMLegacyCompileFormatConverter& sharedInstance();

    // The older preset files of the support folder's "CompileSettings", sorted by file name.
    QStringList sharedLegacyPresetFiles() const;
    // Those of a project's "Settings/LegacyCompile/2/Presets".
    QStringList legacyPresetFilesInProjectAtPath(const QString& projectPath) const;
    // "Settings/LegacyCompile/2/compile.plist" and "template_compile.plist" of the project, when there.
    std::optional<QString> legacyCompileSettingsFileForProjectAtPath(const QString& projectPath) const;
    std::optional<QString> legacyTemplateCompileSettingsFileForProjectAtPath(const QString& projectPath) const;

    // A new compile format from an older settings file; a missing or unreadable file still gives a named,
    // identified format without section layouts.
    QVariantMap compileFormatSettingsFromLegacySettingsPropertyListAtPath(const QString& path) const;
    QVariantMap folderSeparatorSettingsFromLegacySettings(const QVariantMap& legacySettings) const;
    QVariantMap textSeparatorSettingsFromLegacySettings(const QVariantMap& legacySettings) const;

    // The project settings given (the defaults without them) with the project part of the older file added;
    // older item numbers become UUIDs through the map.
    QVariantMap
    projectCompileSettingsByAddingLegacySettingsPropertyListAtPath_toProjectCompileSettings_binderIDToUUIDMap(
        const std::optional<QString>& path, const std::optional<QVariantMap>& projectSettings,
        const QHash<qint64, QString>& binderIDToUUIDMap) const;
    // The older project keys of current project settings, items by their export numbers; may be empty.
    QVariantMap legacyCompileSettingsForCompileProjectSettings_binderIDAndTitleMap(
        const QVariantMap& projectSettings, const PLMBinderIDAndTitleMap& binderIDAndTitleMap) const;

    static QVariantMap sectionLayoutOptionsFromLegacyFormattingLevel(const QVariantMap& level);
    static QVariantMap sectionLayoutOptionsFromLegacyFormattingLevel_overrideFormatting(
        const QVariantMap& level, bool overrideFormatting);

    // The key tables, in their fixed order: older key and current key.
    using KeyTable = QList<std::pair<QString, QString>>;
    static const KeyTable& legacyCompilePresetToFormatSettingsKeysMap();
    static const QStringList& legacyCompilePresetArchivedDataKeys();
    static const KeyTable& legacyFormattingToSectionLayoutKeysMap();
    static const QStringList& legacyFormattingAttributesKeys();
    static const QStringList& multiMarkdownDocumentStylingKeys();
    static const KeyTable& legacyCompilePresetToProjectSettingsKeysMap();

private:
    PLMLegacyCompileFormatConverter() = default;
};
