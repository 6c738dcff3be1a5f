#pragma once

#include "app/PlumenerExport.h"

#include <QVariantMap>

class PLMProjectPort;
class PLMLabelAndStatusModel;
class PLMSectionTypesModel;

// The project's metadata models (labels and statuses, section types) and the matching of another project's
// custom metadata to this project's fields; for the views and engines that show or set an item's metadata.
// The project's metadata models (PLMProjectMetadataModels, owned by the document) implement it; a caller holding
// a project takes this part with of().
class PLM_EXPORT PLMProjectMetadataModelsPort {
public:
    virtual ~PLMProjectMetadataModelsPort();

    // This part of a project (null for null).
    static PLMProjectMetadataModelsPort& of(PLMProjectPort& project);
    static const PLMProjectMetadataModelsPort& of(const PLMProjectPort& project);
    static PLMProjectMetadataModelsPort* of(PLMProjectPort* project);
    static const PLMProjectMetadataModelsPort* of(const PLMProjectPort* project);

    // The project's metadata models, which the document holds.
    virtual PLMLabelAndStatusModel& labelAndStatusModel() = 0;
    virtual const PLMLabelAndStatusModel& labelAndStatusModel() const = 0;
    virtual PLMSectionTypesModel& sectionTypesModel() = 0;
    virtual const PLMSectionTypesModel& sectionTypesModel() const = 0;

    // One item's values from another project keyed by this project's fields (options the item chose and
    // the field lacks are added when asked, which changes the project's field list).
    virtual QVariantMap
    documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems)
        = 0;
};
