#pragma once

#include "app/PlumenerExport.h"

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

class PLMCompileDraftProject;

// The per-format settings a project starts from for a format it has none for yet: those of the program's
// template the project was made from (read once, through the project's compile services), else a blank
// record, each kept once made.
class PLM_EXPORT PLMCompileTemplateSettings {
public:
    // The services stand for the engine's project and outlive this object.
    explicit PLMCompileTemplateSettings(const PLMCompileDraftProject& services);

    // The project's settings for a format it has none for yet: those of the program's template the project
    // was made from, for a built-in format (the template is read once), else the blank record.
    QVariantMap defaultSettingsForFormatWithIdentifier(const QString& identifier);
    // The cached record for the identifier, else a new blank one (no font override, the user font's name, an
    // empty layout map), cached under it.
    QVariantMap blankProjectSettingsForFormatWithIdentifier(const QString& identifier);
    bool didCacheProjectTemplateSettings() const { return m_didCacheProjectTemplateSettings; }

private:
    const PLMCompileDraftProject& m_services;
    std::optional<QMap<QString, QVariantMap>> m_projectTemplateSettings;
    bool m_didCacheProjectTemplateSettings = false;
};
