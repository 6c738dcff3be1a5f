#pragma once

#include "app/PlumenerExport.h"

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <memory>

class PLMProjectPort;
namespace platform {
class MenuItem;
class Responder;
} // namespace platform

// What the project document keeps in its package and index for the folder sync and the settings sheet: the
// numbers the items' files in the sync folder carry, the settings folder and the custom metadata fields (the
// export folder: PLMProjectImportExportPort; the sync folder's RTF options: PLMImportProjectPort).
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectFoldersPort {
public:
    virtual ~PLMProjectFoldersPort();

    // This part of a project (null for null).
    static PLMProjectFoldersPort& of(PLMProjectPort& project);
    static const PLMProjectFoldersPort& of(const PLMProjectPort& project);
    static PLMProjectFoldersPort* of(PLMProjectPort* project);
    static const PLMProjectFoldersPort* of(const PLMProjectPort* project);

    // Replaces the custom metadata fields (announced before and after), removing from every item the values
    // of fields that are gone or changed type, and list choices whose option is gone.
    virtual void setCustomMetaDataList(const QVariantList& fields) = 0;
    virtual void setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid) = 0;

    // The project's settings folder inside its package; cleared when the project closes if asked
    // (PLMProjectSavingPort::setClearUISettingsOnClose).
    virtual QString settingsFolderPath() const = 0;

    // --- Sync with an external folder
    // The map of item UUIDs to the numbers their files in the sync folder carry; each change marks the
    // project changed.
    virtual const QMap<QString, qint64>& externalFolderSyncIDMap() const = 0;
    virtual void clearExternalFolderSyncIDMap() = 0;
};
