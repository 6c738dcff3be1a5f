#pragma once

#include "app/PlumenerExport.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"

#include <QVariantMap>
#include <functional>

class PLMMetadataProjectPort;
struct PLMProjectIndexContents;

// The project's metadata models: its section types, labels and statuses, and display options, each asking
// the project through its metadata part. It answers the project's metadata-models and display-options parts.
// The matching of another project's custom metadata to this project's fields is the project's own (it edits
// the project's field list); the project hands it in.
class PLM_EXPORT PLMProjectMetadataModels : public PLMProjectMetadataModelsPort, public PLMProjectDisplayOptionsPort {
public:
    using CustomMetaDataMatcher = std::function<QVariantMap(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems)>;

    PLMProjectMetadataModels(PLMMetadataProjectPort& project, CustomMetaDataMatcher customMetaDataMatcher);
    ~PLMProjectMetadataModels() override;
    PLMProjectMetadataModels(const PLMProjectMetadataModels&) = delete;
    PLMProjectMetadataModels& operator=(const PLMProjectMetadataModels&) = delete;

    PLMLabelAndStatusModel& labelAndStatusModel() override { return m_labelAndStatusModel; }
    const PLMLabelAndStatusModel& labelAndStatusModel() const override { return m_labelAndStatusModel; }
    PLMSectionTypesModel& sectionTypesModel() override { return m_sectionTypesModel; }
    const PLMSectionTypesModel& sectionTypesModel() const override { return m_sectionTypesModel; }
    PLMProjectDisplayOptions& projectDisplayOptions() override { return m_projectDisplayOptions; }
    const PLMProjectDisplayOptions& projectDisplayOptions() const override { return m_projectDisplayOptions; }

    QVariantMap
    documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems) override;

    // The models' lists from the index contents and back (the index is read into and written from them).
    void takeListsFromProjectContents(const PLMProjectIndexContents& contents);
    void putListsIntoProjectContents(PLMProjectIndexContents& contents) const;
    // A new project's "Settings/compile.xml" in its package: the default options and the Default format's
    // layouts for its first folder-level and text-level section types.
    void writeDefaultCompileSettingsForNewProject(const QString& projectPath) const;

private:
    PLMSectionTypesModel m_sectionTypesModel;
    PLMLabelAndStatusModel m_labelAndStatusModel;
    PLMProjectDisplayOptions m_projectDisplayOptions;
    CustomMetaDataMatcher m_customMetaDataMatcher;
};
