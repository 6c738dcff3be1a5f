// The project's data: the index contents, collections, identity and neighbours, the keywords, and the items'
// numbers in the sync folder.

#include "app/document/PLMProjectData.h"

#include "app/ports/PLMProjectChangesPort.h"

#include "framework/corkboard/PLMKeyword.h"
#include "framework/foundation/JXStringUtilities.h"

// Holds one project's index contents in memory and answers keyword and sync-number lookups from
// them. The neighbours are copied from the shared set, so replacing them here leaves other
// projects' sets alone. Changes to the sync map are made first and then reported through
// m_changes.
PLMProjectData::PLMProjectData(std::function<JXStylesManager&()> stylesManager, PLMProjectChangesPort& changes)
    : m_neighbours(PLMMainDocumentNeighbours::shared())
    , m_uniqueIdentifier(JXStringUtilities::uniqueString())
    , m_stylesManager(std::move(stylesManager))
    , m_changes(changes)
{
}

PLMProjectData::~PLMProjectData() = default;

std::optional<PLMKeywordInfo> PLMProjectData::keywordWithID(qint64 keywordID) const
{
    const PLMKeywordPointer keyword = PLMKeyword::keywordWithID_inKeywordsArray(keywordID, m_contents.keywords);
    if (!keyword)
        return std::nullopt;
    return PLMKeywordInfo {keyword->title(), keyword->color()};
}

PLMProjectData& PLMProjectData::of(PLMProjectPort& project)
{
    // The reference cast throws std::bad_cast if the project's models part is not a
    // PLMProjectData.
    return dynamic_cast<PLMProjectData&>(PLMProjectModelsPort::of(project));
}

const PLMProjectData& PLMProjectData::of(const PLMProjectPort& project)
{
    return dynamic_cast<const PLMProjectData&>(PLMProjectModelsPort::of(project));
}

// --- PLMProjectData: the items' numbers in the sync folder

void PLMProjectData::setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid)
{
    // A second number for the same uuid replaces the first, and the project is marked changed even
    // if both are equal.
    m_contents.externalSyncMap.insert(uuid, number);
    m_changes.setHasChanges(true);
}

void PLMProjectData::clearExternalFolderSyncIDMap()
{
    m_contents.externalSyncMap.clear();
    m_changes.setHasChanges(true);
}
