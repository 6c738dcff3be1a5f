#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/ports/PLMKeywordLookup.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/projectfiles/PLMProjectIndexContents.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class JXStylesManager;
class PLMCollection;
class PLMProjectChangesPort;
class PLMProjectPort;

// The project's data in memory: everything its index stores (while the binder and the collections have not
// been handed on, the ones that were read), its collections, its identity and modification dates, and the
// neighbours it calls. It answers the project's models part and looks up the keywords its index holds; the
// styles manager is the document's, which hands in the way to it.
class PLM_EXPORT PLMProjectData : public PLMProjectModelsPort, public PLMKeywordLookup {
public:
    // changes is marked when an item's number in the sync folder changes; the document makes it after the data,
    // and the data marks it only once the document is made.
    PLMProjectData(std::function<JXStylesManager&()> stylesManager, PLMProjectChangesPort& changes);
    ~PLMProjectData() override;
    PLMProjectData(const PLMProjectData&) = delete;
    PLMProjectData& operator=(const PLMProjectData&) = delete;

    // The data of a project (its models part).
    static PLMProjectData& of(PLMProjectPort& project);
    static const PLMProjectData& of(const PLMProjectPort& project);

    const PLMMainDocumentNeighbours& neighbours() const override { return m_neighbours; }
    // The title and colour of one of the project's keywords; none for an unknown identifier.
    std::optional<PLMKeywordInfo> keywordWithID(qint64 keywordID) const override;

    const QMap<QString, qint64>& externalFolderSyncIDMap() const override { return m_contents.externalSyncMap; }
    void setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid) override;
    void clearExternalFolderSyncIDMap() override;
    // The neighbours this project calls (the shared set unless set); the reading of a package sets them in place.
    void setNeighbours(const PLMMainDocumentNeighbours& neighbours) { m_neighbours = neighbours; }
    PLMMainDocumentNeighbours& neighbours() { return m_neighbours; }

    QString uniqueIdentifier() const override { return m_uniqueIdentifier; }
    QString projectIdentifier() const override { return m_contents.projectIdentifier; }
    void setProjectIdentifier(const QString& identifier) { m_contents.projectIdentifier = identifier; }
    QDateTime modifiedDate() const { return m_contents.modifiedDate; }
    void setModifiedDate(const QDateTime& date) { m_contents.modifiedDate = date; }
    QString modifiedUUID() const { return m_contents.modifiedUUID; }
    void setModifiedUUID(const QString& uuid) { m_contents.modifiedUUID = uuid; }
    // The package's modification date when opening began; cleared by the first real change.
    QDateTime originalModificationDate() const { return m_originalModificationDate; }
    void setOriginalModificationDate(const QDateTime& date) { m_originalModificationDate = date; }
    // The same, in place, for the reading of the package.
    QDateTime& originalModificationDateToRead() { return m_originalModificationDate; }

    PLMProjectIndexContents& projectContents() override { return m_contents; }
    const PLMProjectIndexContents& projectContents() const override { return m_contents; }
    // The binder read by open until makeWindowControllers hands it on; empty for a new project.
    const std::optional<PLMBinderDocumentList>& loadedBinderArray() const { return m_loadedBinderArray; }
    const QList<std::shared_ptr<PLMCollection>>& loadedCollections() const { return m_loadedCollections; }
    // The same, in place: the reading of the package fills them, makeWindowControllers hands them on.
    std::optional<PLMBinderDocumentList>& loadedBinderArray() { return m_loadedBinderArray; }
    QList<std::shared_ptr<PLMCollection>>& loadedCollections() { return m_loadedCollections; }
    const QList<std::shared_ptr<PLMCollection>>& collections() const override { return m_collections; }
    void setCollections(const QList<std::shared_ptr<PLMCollection>>& collections) override
    {
        m_collections = collections;
    }
    JXStylesManager& stylesManager() override { return m_stylesManager(); }

private:
    PLMMainDocumentNeighbours m_neighbours;
    QString m_uniqueIdentifier;
    QDateTime m_originalModificationDate;
    PLMProjectIndexContents m_contents;
    std::optional<PLMBinderDocumentList> m_loadedBinderArray;
    QList<std::shared_ptr<PLMCollection>> m_loadedCollections;
    QList<std::shared_ptr<PLMCollection>> m_collections;
    std::function<JXStylesManager&()> m_stylesManager;
    PLMProjectChangesPort& m_changes;
};
