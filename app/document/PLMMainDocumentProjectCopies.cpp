// The project document's share of items copied in from another project.

#include "PLMMainDocument.h"
#include "app/metadata/PLMCustomMetaDataModel.h"

// Translates an item's custom metadata values from another project's fields to this project's. The
// model first adopts the project's current list, then does the matching, which may add list items.
QVariantMap PLMMainDocument::
    documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems)
{
    if (values.isEmpty())
        return {};
    if (!m_customMetaData)
        m_customMetaData = std::make_unique<PLMCustomMetaDataModel>(static_cast<PLMMetadataProjectPort&>(*this));
    m_customMetaData->adoptCustomMetaDataList(m_project.customMetaDataList);
    const QVariantMap result
        = m_customMetaData
              ->documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
                  values, otherFields, addMissingListItems);
    // Comparing the lists afterwards stores an extended list in the project, and leaves the
    // document unmarked when nothing was added.
    if (m_customMetaData->customMetaDataList() != m_project.customMetaDataList) {
        m_project.customMetaDataList = m_customMetaData->customMetaDataList();
        setHasChanges(true);
    }
    return result;
}
