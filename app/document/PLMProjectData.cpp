#include "app/document/PLMProjectData.h"

#include "app/binder/PLMCollection.h"
#include "app/ports/PLMProjectPort.h"
#include "framework/foundation/JXStringUtilities.h"

PLMProjectData::PLMProjectData(std::function<JXStylesManager&()> stylesManager)
    : m_neighbours(PLMMainDocumentNeighbours::shared())
    , m_uniqueIdentifier(JXStringUtilities::uniqueString())
    , m_stylesManager(std::move(stylesManager))
{
}

PLMProjectData::~PLMProjectData() = default;

PLMProjectData& PLMProjectData::of(PLMProjectPort& project)
{
    return dynamic_cast<PLMProjectData&>(PLMProjectModelsPort::of(project));
}

const PLMProjectData& PLMProjectData::of(const PLMProjectPort& project)
{
    return dynamic_cast<const PLMProjectData&>(PLMProjectModelsPort::of(project));
}
