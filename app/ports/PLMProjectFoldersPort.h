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

// The project's settings folder in its package and its custom metadata fields, which the document keeps with
// its custom metadata model; for the settings sheet and the folder sync (the items' numbers in the sync
// folder: PLMProjectModelsPort; the export folder: PLMProjectImportExportPort; the sync folder's RTF options:
// PLMImportProjectPort).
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

    // The project's settings folder inside its package; cleared when the project closes if asked
    // (PLMProjectSavingPort::setClearUISettingsOnClose).
    virtual QString settingsFolderPath() const = 0;
};
