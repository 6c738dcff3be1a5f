#include "PLMMainDocument.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMOutlinerColumns.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"
#include "app/projectfiles/PLMProjectIndex.h"

#include <QFileInfo>

namespace maindocumentlegacyformat {

// The binder as the document holds it now (the opened binder until the binder controller has it).
PLMBinderDocumentList currentBinderContents(const PLMMainDocument& document)
{
    PLMBinderDocumentList items = document.binderController()->contents();
    if (items.isEmpty() && PLMProjectData::of(document).loadedBinderArray())
        items = *PLMProjectData::of(document).loadedBinderArray();
    return items;
}

} // namespace maindocumentlegacyformat

PLMBinderIDAndTitleMap PLMMainDocument::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const
{
    return PLMLegacyProjectIndex::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(
        maindocumentlegacyformat::currentBinderContents(*this), this);
}

PLMBinderIDAndTitleMap PLMMainDocument::mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(
    const PLMBinderDocumentList& items)
{
    return PLMProjectIndex::mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(items);
}

platform::XMLElement PLMMainDocument::legacyProjectPropertiesXMLElement()
{
    return PLMLegacyProjectIndex::legacyProjectPropertiesXMLElement(legacyProjectProperties());
}

platform::XMLElement PLMMainDocument::legacyUserProjectDataElementPreservingModernSettings()
{
    m_metadataModels.putListsIntoProjectContents(m_project);
    PLMProjectIndexContents contents = m_project;
    contents.binderContents = maindocumentlegacyformat::currentBinderContents(*this);
    return PLMLegacyProjectIndex::legacyUserProjectDataElementPreservingModernSettings(contents);
}

std::optional<QList<qint64>> PLMMainDocument::legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(
    const platform::XMLElement& root)
{
    return PLMLegacyProjectIndex::legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(root);
}

std::optional<QByteArray> PLMMainDocument::legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
    const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error)
{
    m_metadataModels.putListsIntoProjectContents(m_project);
    PLMProjectIndexContents contents = m_project;
    contents.binderContents = maindocumentlegacyformat::currentBinderContents(*this);
    contents.collections = m_collections;
    return PLMProjectIndexContentsIO::legacyPlumenerProjectXMLData(contents,
        map ? *map : mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles(), legacyProjectProperties(), this, error);
}

QVariantMap PLMMainDocument::legacyUISettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map)
{
    updateLegacyUIStatesProjectInfo();
    return m_uiStates->legacySettingsWithBinderIDAndTitleMap(map);
}

void PLMMainDocument::updateLegacyUIStatesProjectInfo()
{
    PLMLegacyUIStatesProjectInfo info;
    info.projectName = QFileInfo(projectPath()).completeBaseName();
    PLMCustomMetaDataModel customMetaData(static_cast<PLMMetadataProjectPort&>(*this));
    customMetaData.adoptCustomMetaDataList(m_project.customMetaDataList);
    info.outlinerColumnIdentifiers
        = PLMOutlinerColumns(m_labelAndStatusModel, customMetaData).allOutlinerColumnIdentifiers();
    info.hasCustomMetaDataFields = !m_project.customMetaDataList.isEmpty();
    // The binder's rows as its outline shows them: the top-level items, and the children of expanded ones.
    info.binderRowIndexesForIdentifiers = [this](const QStringList& uuids) {
        const QStringList expanded = m_uiStates->binderExpandedDocumentIdentifiers;
        QList<int> rows;
        int row = 0;
        const std::function<void(const PLMBinderDocumentList&)> walk = [&](const PLMBinderDocumentList& items) {
            for (const PLMBinderDocumentPointer& item : items) {
                if (uuids.contains(item->uniqueID()))
                    rows.append(row);
                ++row;
                if (expanded.contains(item->uniqueID()))
                    walk(item->binderChildren());
            }
        };
        walk(maindocumentlegacyformat::currentBinderContents(*this));
        return rows;
    };
    m_uiStates->setLegacyProjectInfo(info);
}
