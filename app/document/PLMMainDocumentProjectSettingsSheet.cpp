// The project's custom metadata fields as the project settings sheet changes them, and the command that shows
// the sheet (the sheet itself belongs to the project window).
#include "PLMMainDocument.h"

#include "app/metadata/PLMCustomMetaDataModel.h"

namespace plmmaindocumentprojectsettingssheet {
const QString ShowProjectSettingsAction = QStringLiteral("showProjectSettings");
} // namespace plmmaindocumentprojectsettingssheet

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

bool PLMMainDocument::handlesProjectSettingsAction(const QString& action)
{
    return action == plmmaindocumentprojectsettingssheet::ShowProjectSettingsAction;
}

bool PLMMainDocument::performProjectSettingsAction(const QString& action)
{
    if (!handlesProjectSettingsAction(action))
        return false;
    orderFrontProjectSettingsSheet();
    return true;
}
