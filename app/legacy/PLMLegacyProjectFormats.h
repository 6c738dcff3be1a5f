#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantMap>

// The option of the update: a boolean, true to update without asking and without a backup.
inline const QString PLMProjectUpdateOptionUpdateSilently = QStringLiteral("PLMProjectUpdateOptionUpdateSilently");

// What the project document asks of the project format converter (app/legacy): the package's format
// version, whether it can be opened or updated, and the update of an older package in place.
class PLM_EXPORT PLMLegacyProjectFormats {
public:
    virtual ~PLMLegacyProjectFormats();

    inline static constexpr qint64 currentProjectVersion = 23;

    virtual qint64 versionNumberForProjectAtPath(const QString& projectPath) = 0;
    virtual bool canOpenOrUpdateProjectAtPath_error_projectVersion(
        const QString& projectPath, platform::Error* error, qint64* projectVersion)
        = 0;
    virtual bool checkProjectVersionAndUpdateIfNecessary_options_withError(
        const QString& projectPath, const QVariantMap& options, platform::Error* error)
        = 0;
};
