#pragma once

#include "app/PlumenerExport.h"

#include <QStringList>
#include <memory>

class PLMAppDelegate;
class PLMApplication;
class PLMDocumentController;

// The program's application-wide objects, made in launch order and destroyed in reverse: the default
// preferences, the shared document controller (first, so that it is the shared one), the application
// object and its delegate. launch() runs the launch sequence with the program's arguments; the program's
// entry point and the tests use it alike.
class PLM_EXPORT PLMApplicationShell {
public:
    struct Options {
        // Projects show a window (with the main menu); without, they open headless.
        bool projectWindows = true;
    };

    PLMApplicationShell();
    explicit PLMApplicationShell(Options options);
    ~PLMApplicationShell();
    PLMApplicationShell(const PLMApplicationShell&) = delete;
    PLMApplicationShell& operator=(const PLMApplicationShell&) = delete;

    // Will-finish, the files and links of the arguments, did-finish (which reopens the last projects or shows
    // the start panel, then handles an item link that arrived meanwhile).
    void launch(const QStringList& arguments = {});

    PLMDocumentController& documentController() { return *m_documentController; }
    PLMApplication& application() { return *m_application; }
    PLMAppDelegate& delegate() { return *m_delegate; }

private:
    std::unique_ptr<PLMDocumentController> m_documentController;
    std::unique_ptr<PLMApplication> m_application;
    std::unique_ptr<PLMAppDelegate> m_delegate;
};
