#include "PLMCrossPlatformUIStates.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include "platform/foundation/UserDefaults.h"

PLMCrossPlatformUIStates::PLMCrossPlatformUIStates()
{
    applyDefaultValues();
}

PLMCrossPlatformUIStates::~PLMCrossPlatformUIStates() = default;

void PLMCrossPlatformUIStates::loadSettingsFromProjectAtPath_isNewProject(const QString&, bool)
{
    applyDefaultValues();
}

void PLMCrossPlatformUIStates::saveSettingsInProjectAtPath(const QString&) { }

void PLMCrossPlatformUIStates::applyDefaultValues()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (int i = 0; i < PLMDisplayOptionCount; ++i)
        m_flags[size_t(i)] = PLMProjectDisplayOptions::defaultValueForNewProject(PLMDisplayOption(i), defaults);
    showsPlumeningsTitles = false;
    onlyShowsPlumeningsTitlesGroups = false;
    showsInvisibles = false;
    revisionMode = 0;
    binderExpandedDocumentIdentifiers.clear();
    mainEditorStates = {};
    supportingEditorStates = {};
    binderSelectionAffectsMode = 0;
    binderSelectionAffectsLoadsNonGroupsInOtherEditor = false;
    binderSelectedDocumentIdentifiers.clear();
    legacyBinderSelectionIndexes.clear();
    documentSplitType = 0;
    primaryEditorAutosavename.clear();
    showsFormatBar = false;
    binderVisible = true;
    inspectorVisible = true;
}

PLMEditorUIStates& PLMCrossPlatformUIStates::editorStatesForAutosaveName(const QString& autosaveName)
{
    return autosaveName == QLatin1String("supportingDocumentEditor") ? supportingEditorStates : mainEditorStates;
}
