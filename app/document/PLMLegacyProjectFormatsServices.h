#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantMap>

// The option of the update: a boolean, true to update without asking and without a backup.
inline const QString PLMProjectUpdateOptionUpdateSilently = QStringLiteral("PLMProjectUpdateOptionUpdateSilently");

// What the project document asks of the project format converter. The answers here know the current
// format only: version 23 ("Files/version.txt", or an index of version "2.0") opens; a newer or unknown
// version is refused with the converter's messages; an older one is refused because nothing here can
// update it.
class PLM_EXPORT PLMLegacyProjectFormatsServices {
public:
    virtual ~PLMLegacyProjectFormatsServices();

    inline static constexpr qint64 currentProjectVersion = 23;

    // The package's format version: "Files/version.txt" (17 is rewritten as 20), else the index's
    // "Version" attribute ("2.0" gives 23 and writes the version file, "1.0" 16, "1.5" 18); -1 when neither
    // tells.
    virtual qint64 versionNumberForProjectAtPath(const QString& projectPath);
    virtual bool canOpenOrUpdateProjectAtPath_error_projectVersion(
        const QString& projectPath, platform::Error* error, qint64* projectVersion);
    virtual bool checkProjectVersionAndUpdateIfNecessary_options_withError(
        const QString& projectPath, const QVariantMap& options, platform::Error* error);
};
