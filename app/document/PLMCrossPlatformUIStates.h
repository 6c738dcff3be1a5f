#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/metadata/PLMCrossPlatformUIStatesServices.h"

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

private:
    std::array<bool, PLMDisplayOptionCount> m_flags {};
};
