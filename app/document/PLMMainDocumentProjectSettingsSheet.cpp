// The project's custom metadata fields as the project settings sheet changes them (the sheet itself belongs
// to the project window).
#include "PLMMainDocument.h"

#include "app/metadata/PLMCustomMetaDataModel.h"

void PLMMainDocument::setCustomMetaDataList(const QVariantList& fields)
{
    if (!m_customMetaData)
        m_customMetaData = std::make_unique<PLMCustomMetaDataModel>(static_cast<PLMMetadataDocumentServices&>(*this));
    m_customMetaData->adoptCustomMetaDataList(m_project.customMetaDataList);
    // The values are cleaned against the list the model holds, which must be the new one by then.
    m_project.customMetaDataList = fields;
    m_customMetaData->setCustomMetaDataList(fields);
    m_project.customMetaDataList = m_customMetaData->customMetaDataList();
}
