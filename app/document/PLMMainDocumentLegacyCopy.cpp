/*
 * Gives the legacy-format output the project data it needs by asking the PLMMainDocument it was
 * built for. Most methods pass the question straight to the document or its UI states and return
 * the answer. The exception is the UI settings request, which first refreshes a block of project
 * information (name, outliner columns, binder row lookup) in the UI states and then has the
 * settings built from it. Binder rows are worked out on demand by walking the tree, since they
 * depend on which items are expanded at that moment.
 */
#include "app/document/PLMProjectLegacyCopy.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMMainDocument.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMOutlinerColumns.h"

#include <QFileInfo>

// Keeps a reference and does not own the document, so this object must not be used after the
// document is gone.
PLMProjectLegacyCopy::PLMProjectLegacyCopy(PLMMainDocument& document)
    : m_document(document)
{
}

PLMBinderIDAndTitleMap PLMProjectLegacyCopy::mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const
{
    return m_document.mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles();
}

// Read directly from the UI states object, so m_uiStates has to be set before this is called.
QList<qint64> PLMProjectLegacyCopy::keywordExpandedItemIDs() const
{
    return m_document.m_uiStates->keywordExpandedItemIDs;
}

QString PLMProjectLegacyCopy::notesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document.notesFilePathForBinderDocument(item);
}

QString PLMProjectLegacyCopy::stylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document.stylesFilePathForBinderDocument(item);
}

QString PLMProjectLegacyCopy::notesStylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return m_document.notesStylesFilePathForBinderDocument(item);
}

const QVariantMap& PLMProjectLegacyCopy::platformSpecificUIStates() const
{
    return m_document.platformSpecificUIStates();
}

// Not const, because every request also rewrites the project info held by the document's UI
// states.
QVariantMap PLMProjectLegacyCopy::legacyUISettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map)
{
    // Has to come first: the next call works on the UI states, which would otherwise still carry
    // the name, columns and row lookup of an earlier request, or none.
    updateLegacyUIStatesProjectInfo();
    return m_document.m_uiStates->legacySettingsWithBinderIDAndTitleMap(map);
}

// A map given here is passed on as it is; std::nullopt makes the document generate one from its
// current binder.
std::optional<QByteArray> PLMProjectLegacyCopy::legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
    const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error)
{
    return m_document.legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(map, error);
}

void PLMProjectLegacyCopy::updateLegacyUIStatesProjectInfo()
{
    PLMMainDocument& document = m_document;
    PLMLegacyUIStatesProjectInfo info;
    // completeBaseName() drops the folder and only the last suffix, so a path ending in
    // "Novel.v2.ext" gives "Novel.v2".
    info.projectName = QFileInfo(document.projectPath()).completeBaseName();
    PLMCustomMetaDataModel customMetaData(static_cast<PLMMetadataProjectPort&>(document));
    // The temporary model must adopt the project's field list before the columns are asked for, as
    // PLMOutlinerColumns takes its custom fields from that model.
    customMetaData.adoptCustomMetaDataList(document.m_project.customMetaDataList);
    info.outlinerColumnIdentifiers
        = PLMOutlinerColumns(document.m_labelAndStatusModel, customMetaData).allOutlinerColumnIdentifiers();
    info.hasCustomMetaDataFields = !document.m_project.customMetaDataList.isEmpty();
    // The binder's rows as its outline shows them: the top-level items, and the children of expanded ones.
    info.binderRowIndexesForIdentifiers = [this](const QStringList& uuids) {
        // This body runs when the lookup is called, not when it is stored, so it sees the binder
        // and expansion state of that time. It captures this, so the object must still exist then.
        const PLMMainDocument& document = m_document;
        const QStringList expanded = document.m_uiStates->binderExpandedDocumentIdentifiers;
        QList<int> rows;
        int row = 0;
        // A named std::function captured by reference, because the lambda has to call itself to go
        // down the tree.
        const std::function<void(const PLMBinderDocumentList&)> walk = [&](const PLMBinderDocumentList& items) {
            for (const PLMBinderDocumentPointer& item : items) {
                // Rows come out in binder order, not in the order of uuids, and an identifier that
                // is unknown or hidden under a collapsed item adds nothing.
                if (uuids.contains(item->uniqueID()))
                    rows.append(row);
                // Counts every visited item, matched or not, before its children are visited. With
                // A expanded over A1 and A2 and followed by B, the rows are A 0, A1 1, A2 2 and B
                // 3; with A collapsed, B is row 1.
                ++row;
                if (expanded.contains(item->uniqueID()))
                    walk(item->binderChildren());
            }
        };
        // The binder as the document holds it now (the opened binder until the binder controller has it).
        PLMBinderDocumentList contents = document.binderController()->contents();
        // If neither source has items the walk visits nothing and the result is an empty list.
        if (contents.isEmpty() && document.m_loadedBinderArray)
            contents = *document.m_loadedBinderArray;
        walk(contents);
        return rows;
    };
    document.m_uiStates->setLegacyProjectInfo(info);
}
