#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMApplicationProjectShell.h"
#include "platform/appkit/CommandId.h"
#include "platform/appkit/DocumentController.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

// Posted whenever the modifier keys may have changed (a window's activation, the application's, a key press):
// views whose titles follow the Alt key observe it.
inline const QString PLMFlagsDidChangeNotification = QStringLiteral("PLMFlagsDidChangeNotification");

class PLMDynamicMenuDelegate;
class PLMProjectPort;
class QObject;
class QWidget;
namespace platform {
class Document;
class Menu;
class MenuItem;
} // namespace platform

// What the app-wide objects offer to the windows, panes and the document core: the preferences window, the
// main menu's project items, the application's panels and the preview panel. The shell implements it (its
// application delegate) and is the only one to make it; everything else reaches it through current(), which
// is empty when no application runs (tests, command-line tools), so callers keep a fallback.
//
// The static operations work without an application object and are defined here: the panel hooks are filled
// by the parts of the program that own the panels, the favourites are the project list's.
class PLM_EXPORT PLMApplicationPort {
public:
    // The panel shown when no project is open and by File > New Project: the template chooser.
    class StartPanel {
    public:
        virtual ~StartPanel();
        virtual void show() = 0;
        virtual void close() = 0;
        virtual bool isVisible() const = 0;
        // Whether the panel's window is the key window (New Project then has nothing to do).
        virtual bool isKeyWindow() const { return false; }
        // The panel's window, made when first asked for; nullptr for a panel without one.
        virtual QWidget* window() { return nullptr; }
    };

    // The application's list of open projects, kept by its document controller (the shared one, also
    // without an application object); what templates, item copies and commands of a project ask of it.
    class ProjectList {
    public:
        virtual ~ProjectList();
        // The open projects, front to back: those with windows in the order their windows were last
        // active, then those without windows.
        virtual QList<std::shared_ptr<PLMProjectPort>> openProjectsFrontToBack() const = 0;
        // Open here or in another running copy (the package's lock file).
        virtual bool isProjectOpenAtPath(const QString& path) const = 0;
        // Opens a package just made from a template as a new project (with or without template-tag
        // substitution) and displays it.
        virtual void openNewProjectFromTemplateAtURL_enableTemplateSubstitutions_completionHandler(
            const QUrl& url, bool substitute, const platform::DocumentController::OpenCompletion& handler)
            = 0;
        virtual bool isProjectInFavorites(const platform::Document& document) const = 0;
        virtual void addProjectToFavorites(const platform::Document& document) = 0;
        virtual void removeProjectFromFavorites(const platform::Document& document) = 0;
    };

    // What a project document asks of the application's document controller while it opens (declared on its
    // own, so the project's types name it without this header).
    using ProjectShell = PLMApplicationProjectShell;

    // Whether a project is in composition mode, asked by Escape handling and menu validation. Composition
    // mode installs its answer; until then no project is.
    using CompositionModeTest = std::function<bool(const PLMProjectPort& document)>;

    // Panels of other parts of the program, installed by them; a command whose hook is missing is disabled.
    struct PanelHooks {
        std::function<void(qint64 paneTag)> showPreferences; // -1: the pane last shown
        std::function<void()> showAbout;
        std::function<void()> showQuotations;
        std::function<void()> showNameGenerator;
        std::function<void()> showLayouts;
        // Shows the scratchpad when hidden and hides it when shown.
        std::function<void()> toggleScratchPad;
        // The scratchpad's window once it is made (the Window menu names its state by it).
        std::function<QWidget*()> scratchPadWindow;
        // Toggles the styles panel and answers whether it is now visible. The panel calls
        // PLMStylesPanelSupport::panelWillClose when its window closes otherwise.
        std::function<bool()> toggleStylesPanel;
    };

    virtual ~PLMApplicationPort();
    PLMApplicationPort(const PLMApplicationPort&) = delete;
    PLMApplicationPort& operator=(const PLMApplicationPort&) = delete;

    // The running application's object: the platform application's delegate once the shell has made it and
    // installed it; null before, after and without one.
    static PLMApplicationPort* current();

    static PanelHooks& panelHooks();
    // The shared document controller's project list; null when there is none (or it keeps no projects).
    static ProjectList* projectList();
    static void setCompositionModeTest(CompositionModeTest test);
    static bool isInCompositionMode(const PLMProjectPort& document);
    // The saved window layouts: an item per ".plmlayout" file of the Layouts support folder, by name; pictured
    // by kind only when some are composition-mode layouts.
    static std::vector<std::unique_ptr<platform::MenuItem>> layoutsMenuItems();
    static bool hasLayouts();
    // The scratchpad's shortcut from "PLMScratchPadHotKeyCode" (the key codes the preferences keep: 36 Return,
    // 49 Space, the letters and digits...) and "PLMScratchPadHotKeyFlags" (256 the command key, here Ctrl; 512
    // Shift; 2048 Alt; 4096 Meta). An unknown key, or no modifier at all (a bare key would take the key from
    // typing everywhere), gives Ctrl+Shift+Return.
    static QKeySequence scratchPadKeySequenceForCode_flags(qint64 code, qint64 flags);
    // The favourite projects of the File menu, kept by the shell's document controller (the project list):
    // whether the project is one, and adding it or taking it off again. False and nothing without it.
    static bool isProjectInFavorites(const platform::Document& project);
    static void toggleProjectInFavorites(const platform::Document& project);
    // Whether the file is of one of the text types the program imports (with the user's own plain-text
    // extensions).
    static bool isFileOfImportableTextType(const QString& path);

    // Runs one of the application's own commands by its id (plmcommand::openTutorial, showHelpManual,
    // resetTutorial...), as its menu item does.
    virtual void runApplicationCommand(const platform::CommandId& id, QObject* sender) = 0;
    virtual void showPreferencesPanelAndSelectPaneWithTag(qint64 tag) = 0;
    // Brings the main menu's Move To Again, Append Again and Copy to "..." Again items up to date with the
    // frontmost project.
    virtual void updateMoveToAndAppendAgainMenuItems() = 0;
    // The project items were last copied to (for the whole run); setting it updates the Again items.
    virtual void setRecentCopyToProjectURL(const QUrl& url) = 0;
    // Rebuilds the project submenus as they open; windows make it the delegate of their copies.
    virtual PLMDynamicMenuDelegate& dynamicMenuDelegate() = 0;
    // Makes that delegate the delegate of a window's own copy of a project submenu.
    virtual void becomeDynamicMenuDelegateOf(platform::Menu& menu) = 0;
    // The preview panel shows the URL's file (replacing the one shown); an empty URL hides it.
    virtual void showQuickLookPanelWithURL_title(const QUrl& url, const QString& title) = 0;

protected:
    PLMApplicationPort() = default;
};
