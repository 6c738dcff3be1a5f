#pragma once

// What a project document (PLMMainDocument) asks of the application's document controller while it opens a
// project, and the desktop's sounds and notifications it gives: PLMApplicationPort::ProjectShell. The shell's
// document controller (PLMDocumentController) implements it; this default answers as an ordinary open.

#include "app/PlumenerExport.h"

#include <QString>

// What a project document asks of the application's document controller while it opens a project and
// makes its window, and the desktop's sounds and notifications it gives. The answers here are those of an
// ordinary open (no template, backups as the preferences say); the shell's document controller overrides
// them. A document takes the shared one of its neighbours unless it is given its own.
class PLM_EXPORT PLMApplicationProjectShell {
public:
    virtual ~PLMApplicationProjectShell();

    // A new project is being made from a template: it keeps its own history and gets a new identifier.
    virtual bool isOpeningNewProjectFromTemplate() const { return false; }
    // The template's placeholders are to be replaced in the project being opened.
    virtual bool shouldSubstituteTemplateTagsInProjectBeingOpened() const { return false; }
    // A project is being closed and reopened for a mobile-sync reload: no backups on open or close.
    virtual bool ignoreBackupPreferences() const { return false; }

    // A notification of the desktop through the shell's notification centre, shown also while the program
    // is in front, with the desktop's message sound or silent (name tells the kind of notification); the
    // description is also the short one. Nothing without a session bus.
    virtual void postUserNotification(
        const QString& title, const QString& description, const QString& name, bool useSound);
    // Plays a short sound of the program's ("OpenShutter", "CloseShutter") and returns once it has played;
    // nothing where no audio output exists.
    virtual void playSystemSound(const QString& name);
};
