#pragma once

#include "app/PlumenerExport.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMOutlinerColumns.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMBinderMetadataPort.h"

class PLMMetadataProjectPort;
struct PLMProjectIndexContents;

// The metadata half of a project document: section types, labels and statuses, custom metadata, keywords,
// display options, the outliner's columns and the binder's icons, as one object whose operations are the
// document's own (the project document inherits it). It serves the binder as its metadata model.
//
// Making a document: setUpMetadataForNewProject once the document stands. Opening a project:
// takeMetadataFromProjectIndexContents while the document has no window yet, then, with the binder
// attached, fixSectionTypesIfNecessary. Saving: storeMetadataInProjectIndexContents.
class PLM_EXPORT PLMProjectMetadataModel : public PLMSectionTypesModel,
                                           public PLMLabelAndStatusModel,
                                           public PLMCustomMetaDataModel,
                                           public PLMProjectKeywordsModel,
                                           public PLMProjectDisplayOptions,
                                           public PLMOutlinerColumns,
                                           public PLMBinderIcons,
                                           public PLMBinderMetadataPort {
public:
    // Asks nothing of the document while it is being made (the document is usually the object that
    // inherits this one, so its services are not there yet); the document sets the model up afterwards.
    explicit PLMProjectMetadataModel(PLMMetadataProjectPort& document);
    ~PLMProjectMetadataModel() override;

    // A new document's metadata: the default section types, label and status lists, and the display flags
    // of the project's UI state.
    void setUpMetadataForNewProject();

    // The lists the project index holds, in the order reading sets them.
    void takeMetadataFromProjectIndexContents(const PLMProjectIndexContents& contents);
    void storeMetadataInProjectIndexContents(PLMProjectIndexContents& contents) const;

    // The binder's metadata model.
    qint64 defaultLabelTag() const override { return PLMLabelAndStatusModel::defaultLabelTag(); }
    qint64 defaultStatusTag() const override { return PLMLabelAndStatusModel::defaultStatusTag(); }
    std::shared_ptr<PLMBinderDocument> templateBinderDocumentsFolder() const override
    {
        return PLMBinderIcons::templateBinderDocumentsFolder();
    }
    QVariantList customMetaDataList() const override { return PLMCustomMetaDataModel::customMetaDataList(); }
    QString stringForCustomMetaDataIdentifier_binderDocument(
        const QString& identifier, const PLMBinderDocument& item) const override
    {
        return PLMCustomMetaDataModel::stringForCustomMetaDataIdentifier_binderDocument(identifier, item);
    }
    const PLMKeywordLookup& keywordLookup() const override { return PLMProjectKeywordsModel::keywordLookup(); }
};
