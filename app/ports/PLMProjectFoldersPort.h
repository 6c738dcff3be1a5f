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

// The folders the project works with outside its package (the export folder, the sync folder's numbers and
// attributes), its settings folder and its custom metadata fields; for sync, export and the settings sheet.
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
    virtual std::unique_ptr<platform::MenuItem> appendToAgainMenuItemWithAction_target(
        const QString& action, platform::Responder* target)
        = 0;

    virtual QVariantMap RTFFolderSyncingAttributes() const = 0;
    virtual QString defaultExportFolder() const = 0;

    // The project's settings folder inside its package; cleared when the project closes if asked.
    virtual QString settingsFolderPath() const = 0;
    virtual void setClearUISettingsOnClose(bool clear) = 0;

    // --- Sync with an external folder
    // The map of item UUIDs to the numbers their files in the sync folder carry; each change marks the
    // project changed.
    virtual const QMap<QString, qint64>& externalFolderSyncIDMap() const = 0;
    virtual void clearExternalFolderSyncIDMap() = 0;
};
