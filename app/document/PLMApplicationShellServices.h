#pragma once

#include "app/PlumenerExport.h"

// What the project document asks of the application shell's document controller while it opens a project
// and makes its window. The answers here are those of an ordinary open (no template, backups as the
// preferences say); the shell's document controller overrides them.
class PLM_EXPORT PLMApplicationShellServices {
public:
    virtual ~PLMApplicationShellServices();

    // A new project is being made from a template: it keeps its own history and gets a new identifier.
    virtual bool isOpeningNewProjectFromTemplate() const { return false; }
    // The template's placeholders are to be replaced in the project being opened.
    virtual bool shouldSubstituteTemplateTagsInProjectBeingOpened() const { return false; }
    // A project is being closed and reopened for a mobile-sync reload: no backups on open or close.
    virtual bool ignoreBackupPreferences() const { return false; }
};
