/*
 * Answers what a copy in the older format asks, mostly by passing the question to the hooks given
 * at construction. The UI settings take a step more: the project's name, its outliner columns and
 * a function that finds binder rows are first handed to the shared UI state, which then builds the
 * older keys. The project parts are held by reference and must outlive this object; the hooks are
 * its own.
 */
#include "app/document/PLMProjectLegacyCopy.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMOutlinerColumns.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMMetadataProjectPort.h"

#include <QFileInfo>

// The opened binder is kept as a reference to the optional itself, so a list set or cleared later
// is seen at the next use. A hook must be set before the method that calls it runs, since calling
// an empty std::function throws.
PLMProjectLegacyCopy::PLMProjectLegacyCopy(PLMMetadataProjectPort& metadata,
    const PLMBinderMetadataPort& binderMetadata, const PLMLabelAndStatusModel& labelAndStatusModel,
    const std::optional<PLMBinderDocumentList>& openedBinder, Hooks hooks)
    : m_metadata(metadata)
    , m_binderMetadata(binderMetadata)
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
    // Refreshed on each request and before the settings are built, so that they reflect the
    // present name, columns and binder.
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
    PLMMetadataProjectPort& document = m_metadata;
    PLMLegacyUIStatesProjectInfo info;
    // Only the last suffix is dropped: "Novel.v2.abc" gives "Novel.v2".
    info.projectName = QFileInfo(document.projectPath()).completeBaseName();
    PLMCustomMetaDataModel customMetaData(document);
    // The fields must be adopted before the columns are listed, as the column list is made from
    // this local model.
    customMetaData.adoptCustomMetaDataList(m_binderMetadata.customMetaDataList());
    info.outlinerColumnIdentifiers
        = PLMOutlinerColumns(m_labelAndStatusModel, customMetaData).allOutlinerColumnIdentifiers();
    info.hasCustomMetaDataFields = !m_binderMetadata.customMetaDataList().isEmpty();
    // The binder's rows as its outline shows them: the top-level items, and the children of expanded ones.
    info.binderRowIndexesForIdentifiers = [this](const QStringList& uuids) {
        const PLMMetadataProjectPort& document = m_metadata;
        // Read at each call of the function, so the rows follow what is expanded then. The
        // function captures this object and may run only while it lives.
        const QStringList expanded = m_hooks.uiStates().binderExpandedDocumentIdentifiers;
        QList<int> rows;
        int row = 0;
        const std::function<void(const PLMBinderDocumentList&)> walk = [&](const PLMBinderDocumentList& items) {
            for (const PLMBinderDocumentPointer& item : items) {
                // Rows come out in binder order, whatever the order of the UUIDs. With A (children
                // B and C) followed by D, asking for C and D gives 2 and 3 while A is expanded,
                // but only 1 when it is collapsed.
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
