#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/metadata/PLMCrossPlatformUIStatesServices.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The project's UI state that every edition shares ("Settings/ui-common.xml"), one per project document:
// the display flags and the text and binder states the document reads when a project opens. This class
// keeps them in memory with the defaults of a new project: loading applies the defaults and saving writes
// nothing; the store of the settings files overrides both (see PLMProjectSettingsFilesServices).
class PLM_EXPORT PLMCrossPlatformUIStates : public PLMCrossPlatformUIStatesServices {
public:
    PLMCrossPlatformUIStates();
    ~PLMCrossPlatformUIStates() override;

    bool displayOption(PLMDisplayOption option) const override { return m_flags[size_t(option)]; }
    void setDisplayOption(PLMDisplayOption option, bool value) override { m_flags[size_t(option)] = value; }

    // Reads the package's shared UI state; the defaults where nothing is stored.
    virtual void loadSettingsFromProjectAtPath_isNewProject(const QString& projectPath, bool isNewProject);
    virtual void saveSettingsInProjectAtPath(const QString& projectPath);
    // Every value to the default of a new project (some from the preferences, read now).
    void applyDefaultValues();

    bool showsPlumeningsTitles = false;
    bool onlyShowsPlumeningsTitlesGroups = false;
    bool showsInvisibles = false;
    // 0 off, 1 to 5 the revision level.
    quint64 revisionMode = 0;
    QStringList binderExpandedDocumentIdentifiers;

    // The supporting editor's states for "supportingDocumentEditor", the main editor's for any other name.
    PLMEditorUIStates& editorStatesForAutosaveName(const QString& autosaveName);
    PLMEditorUIStates mainEditorStates;
    PLMEditorUIStates supportingEditorStates;

    // The project window's state.
    // Which editors a sidebar selection loads into: 0 "Current" ... 5 "None".
    quint64 binderSelectionAffectsMode = 0;
    bool binderSelectionAffectsLoadsNonGroupsInOtherEditor = false;
    // The binder's selected items, in row order.
    QStringList binderSelectedDocumentIdentifiers;
    // Selected binder rows stored by older settings; empty when none.
    QList<int> legacyBinderSelectionIndexes;
    // 0 not split, 1 one editor above the other, 2 side by side.
    quint64 documentSplitType = 0;
    // The autosave name of the editor in the main position ("mainDocumentEditor" or "supportingDocumentEditor").
    QString primaryEditorAutosavename;
    bool showsFormatBar = false;
    bool binderVisible = true;
    bool inspectorVisible = true;

private:
    std::array<bool, PLMDisplayOptionCount> m_flags {};
};
