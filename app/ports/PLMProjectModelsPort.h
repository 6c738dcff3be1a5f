#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QMap>
#include <QString>
#include <memory>

class PLMProjectPort;
struct PLMMainDocumentNeighbours;
class JXStylesManager;
class PLMCollection;
struct PLMProjectIndexContents;

// The lists the project document holds (the index's other contents, collections, styles), its neighbours
// and the names of the project object; for the views and engines that read or edit them (the metadata
// models: PLMProjectMetadataModelsPort; the display options: PLMProjectDisplayOptionsPort).
// The project's data (PLMProjectData, owned by the document) implements it; a caller holding a project takes this
// part with of().
class PLM_EXPORT PLMProjectModelsPort {
public:
    virtual ~PLMProjectModelsPort();

    // This part of a project (null for null).
    static PLMProjectModelsPort& of(PLMProjectPort& project);
    static const PLMProjectModelsPort& of(const PLMProjectPort& project);
    static PLMProjectModelsPort* of(PLMProjectPort* project);
    static const PLMProjectModelsPort* of(const PLMProjectPort* project);

    // The neighbours the project calls (the shared set unless set).
    virtual const PLMMainDocumentNeighbours& neighbours() const = 0;

    // Names the project object while it exists.
    virtual QString uniqueIdentifier() const = 0;
    virtual QString projectIdentifier() const = 0;

    // Everything the project index stores but the binder and collections, which live in the binder
    // controller and the collections list once the window (or the headless binder) has been made, and the
    // section types, labels and statuses, which the metadata model keeps (the index is written from it).
    virtual PLMProjectIndexContents& projectContents() = 0;
    virtual const PLMProjectIndexContents& projectContents() const = 0;

    // The collections (the window's collections controller takes them over when there is one).
    virtual const QList<std::shared_ptr<PLMCollection>>& collections() const = 0;
    virtual JXStylesManager& stylesManager() = 0;

    virtual void setCollections(const QList<std::shared_ptr<PLMCollection>>& collections) = 0;

    // --- Sync with an external folder
    // The map of item UUIDs to the numbers their files in the sync folder carry; each change marks the
    // project changed.
    virtual const QMap<QString, qint64>& externalFolderSyncIDMap() const = 0;
    virtual void setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid) = 0;
    virtual void clearExternalFolderSyncIDMap() = 0;
};
