/*
 * Moves a project's section types, labels and statuses between the index contents and the live
 * models, and starts a new project's compile settings from them. takeListsFromProjectContents
 * fills the models and putListsIntoProjectContents reads the same ten fields back out, so the two
 * have to stay in step. The display options model takes no part in that copying. Matching of
 * custom metadata is passed on to the function given at construction.
 */
#include "app/document/PLMProjectMetadataModels.h"

#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/projectfiles/PLMProjectIndexContents.h"

PLMProjectMetadataModels::PLMProjectMetadataModels(
    PLMMetadataProjectPort& project, CustomMetaDataMatcher customMetaDataMatcher)
    : m_sectionTypesModel(project)
    , m_labelAndStatusModel(project)
    , m_projectDisplayOptions(project)
    , m_customMetaDataMatcher(std::move(customMetaDataMatcher))
{
}

PLMProjectMetadataModels::~PLMProjectMetadataModels() = default;

QVariantMap PLMProjectMetadataModels::
    documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems)
{
    // The matcher is called unchecked: an empty std::function would throw std::bad_function_call
    // here, so construction needs a callable one.
    return m_customMetaDataMatcher(values, otherFields, addMissingListItems);
}

// A list added here also needs its line in putListsIntoProjectContents, or edits made in the model
// would not reach the contents.
void PLMProjectMetadataModels::takeListsFromProjectContents(const PLMProjectIndexContents& contents)
{
    m_sectionTypesModel.setSectionTypes(contents.sectionTypes);
    m_sectionTypesModel.setFolderLevelTypes(contents.folderLevelTypes);
    m_sectionTypesModel.setTextContainerLevelTypes(contents.textContainerLevelTypes);
    m_sectionTypesModel.setTextLevelTypes(contents.textLevelTypes);
    m_labelAndStatusModel.setLabelList(contents.labelList);
    m_labelAndStatusModel.setLabelTitle(contents.labelTitle);
    m_labelAndStatusModel.setDefaultLabelTag(contents.defaultLabelTag);
    m_labelAndStatusModel.setStatusList(contents.statusList);
    m_labelAndStatusModel.setStatusTitle(contents.statusTitle);
    m_labelAndStatusModel.setDefaultStatusTag(contents.defaultStatusTag);
}

void PLMProjectMetadataModels::writeDefaultCompileSettingsForNewProject(const QString& projectPath) const
{
    // Needs the models filled first. constFirst() must not be called on an empty list, so if
    // either list is empty nothing is written. With folder types (A, B) and text types (C), A and
    // C are passed on, and the new-page and as-is types are left empty.
    if (m_sectionTypesModel.folderLevelTypes().isEmpty() || m_sectionTypesModel.textLevelTypes().isEmpty())
        return;
    PLMProjectCompileSettingsDataManager::
        createDefaultFormatSectionLayoutsMapForProjectAtPath_groupSectionType_textSectionType_newPageSectionType_asIsSectionTypeUUID(
            projectPath, m_sectionTypesModel.folderLevelTypes().constFirst(),
            m_sectionTypesModel.textLevelTypes().constFirst(), {}, {});
}

void PLMProjectMetadataModels::putListsIntoProjectContents(PLMProjectIndexContents& contents) const
{
    contents.sectionTypes = m_sectionTypesModel.sectionTypes();
    contents.folderLevelTypes = m_sectionTypesModel.folderLevelTypes();
    contents.textContainerLevelTypes = m_sectionTypesModel.textContainerLevelTypes();
    contents.textLevelTypes = m_sectionTypesModel.textLevelTypes();
    contents.labelList = m_labelAndStatusModel.labelList();
    contents.labelTitle = m_labelAndStatusModel.labelTitle();
    contents.defaultLabelTag = m_labelAndStatusModel.defaultLabelTag();
    contents.statusList = m_labelAndStatusModel.statusList();
    contents.statusTitle = m_labelAndStatusModel.statusTitle();
    contents.defaultStatusTag = m_labelAndStatusModel.defaultStatusTag();
}
