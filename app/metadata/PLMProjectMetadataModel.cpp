/*
 * Joins the separate metadata parts of a project into one object and moves their lists to and from
 * the project index. No list is kept here: each step calls setters and getters inherited from the
 * base classes. Taking and storing cover the same twelve fields, so a field added to one needs its
 * counterpart in the other or it is lost on the next save.
 */
#include "app/metadata/PLMProjectMetadataModel.h"

#include "app/projectfiles/PLMProjectIndexContents.h"

// Bases are built in the order the class declares them, so the five models are constructed before
// the outliner columns and binder icons receive references to this object.
PLMProjectMetadataModel::PLMProjectMetadataModel(PLMMetadataProjectPort& document)
    : PLMSectionTypesModel(document)
    , PLMLabelAndStatusModel(document)
    , PLMCustomMetaDataModel(document)
    , PLMProjectKeywordsModel(document)
    , PLMProjectDisplayOptions(document)
    , PLMOutlinerColumns(*this, *this)
    , PLMBinderIcons(document, *this, *this)
{
}

PLMProjectMetadataModel::~PLMProjectMetadataModel() = default;

void PLMProjectMetadataModel::setUpMetadataForNewProject()
{
    setUpSectionTypesForNewProject();
    setUpLabelAndStatusListsForNewProject();
    takeDisplayOptionsFromUIStates();
}

void PLMProjectMetadataModel::takeMetadataFromProjectIndexContents(const PLMProjectIndexContents& contents)
{
    setKeywords(contents.keywords);
    // Setting the types also runs the repair, which sees the level lists held at that moment;
    // lists set below are reached only by a later repair.
    setSectionTypes(contents.sectionTypes);
    setFolderLevelTypes(contents.folderLevelTypes);
    setTextContainerLevelTypes(contents.textContainerLevelTypes);
    setTextLevelTypes(contents.textLevelTypes);
    setLabelTitle(contents.labelTitle);
    setStatusTitle(contents.statusTitle);
    setLabelList(contents.labelList);
    setStatusList(contents.statusList);
    setDefaultLabelTag(contents.defaultLabelTag);
    setDefaultStatusTag(contents.defaultStatusTag);
    setCustomMetaDataList(contents.customMetaDataList);
}

void PLMProjectMetadataModel::storeMetadataInProjectIndexContents(PLMProjectIndexContents& contents) const
{
    contents.keywords = keywords();
    contents.sectionTypes = sectionTypes();
    contents.folderLevelTypes = folderLevelTypes();
    contents.textContainerLevelTypes = textContainerLevelTypes();
    contents.textLevelTypes = textLevelTypes();
    contents.labelTitle = storedLabelTitle();
    contents.statusTitle = storedStatusTitle();
    contents.labelList = labelList();
    contents.statusList = statusList();
    contents.defaultLabelTag = defaultLabelTag();
    contents.defaultStatusTag = defaultStatusTag();
    // The qualified name calls the custom metadata base directly instead of through the virtual
    // override.
    contents.customMetaDataList = PLMCustomMetaDataModel::customMetaDataList();
}
