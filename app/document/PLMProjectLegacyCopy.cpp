#include "app/document/PLMProjectLegacyCopy.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMOutlinerColumns.h"
#include "app/ports/PLMProjectPort.h"

#include <QFileInfo>

PLMProjectLegacyCopy::PLMProjectLegacyCopy(PLMProjectPort& project, const PLMLabelAndStatusModel& labelAndStatusModel,
    const std::optional<PLMBinderDocumentList>& openedBinder, Hooks hooks)
    : m_project(project)
    , m_labelAndStatusModel(labelAndStatusModel)
    , m_openedBinder(openedBinder)
    , m_hooks(std::move(hooks))
{
}

PLMBinderIDAndTitleMap PLMProjectLegacyCopy::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const
{
    return m_hooks.legacyIDsAndTitles();
}

QList<qint64> PLMProjectLegacyCopy::keywordExpandedItemIDs() const
{
    return m_hooks.uiStates().keywordExpandedItemIDs;
}

QString PLMProjectLegacyCopy::notesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_hooks.notesFilePath(item);
}

QString PLMProjectLegacyCopy::stylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_hooks.stylesFilePath(item);
}

QString PLMProjectLegacyCopy::notesStylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_hooks.notesStylesFilePath(item);
}

const QVariantMap& PLMProjectLegacyCopy::platformSpecificUIStates() const
{
    return m_hooks.platformSpecificUIStates();
}

QVariantMap PLMProjectLegacyCopy::legacyUISettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map)
{
    updateLegacyUIStatesProjectInfo();
    return m_hooks.uiStates().legacySettingsWithBinderIDAndTitleMap(map);
}

std::optional<QByteArray> PLMProjectLegacyCopy::legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
    const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error)
{
    return m_hooks.legacyProjectXMLData(map, error);
}

void PLMProjectLegacyCopy::updateLegacyUIStatesProjectInfo()
{
    PLMProjectPort& document = m_project;
    PLMLegacyUIStatesProjectInfo info;
    info.projectName = QFileInfo(document.projectPath()).completeBaseName();
    PLMCustomMetaDataModel customMetaData(static_cast<PLMMetadataProjectPort&>(document));
    customMetaData.adoptCustomMetaDataList(document.customMetaDataList());
    info.outlinerColumnIdentifiers
        = PLMOutlinerColumns(m_labelAndStatusModel, customMetaData).allOutlinerColumnIdentifiers();
    info.hasCustomMetaDataFields = !document.customMetaDataList().isEmpty();
    // The binder's rows as its outline shows them: the top-level items, and the children of expanded ones.
    info.binderRowIndexesForIdentifiers = [this](const QStringList& uuids) {
        const PLMProjectPort& document = m_project;
        const QStringList expanded = m_hooks.uiStates().binderExpandedDocumentIdentifiers;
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
        // The binder as the document holds it now (the opened binder until the binder controller has it).
        PLMBinderDocumentList contents = document.binderController()->contents();
        if (contents.isEmpty() && m_openedBinder)
            contents = *m_openedBinder;
        walk(contents);
        return rows;
    };
    m_hooks.uiStates().setLegacyProjectInfo(info);
}
