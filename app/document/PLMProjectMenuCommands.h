#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMProjectCommandValidation.h"

#include <QString>
#include <functional>
#include <memory>

class PLMDocumentWindowCommandsPort;
class PLMProjectDisplayOptions;
class PLMProjectBackups;
class PLMProjectImportExport;
class PLMProjectMainWindowState;
class PLMProjectSnapshots;
class PLMProjectCommandRegistrar;
class PLMProjectPort;
enum class PLMDisplayOption;

// The project document's own menu commands: the snapshot of the project and its focused text view that their
// validation reads (the project window adds its part), and the project options, bookmark, favourite,
// snapshot, backup and project settings commands it runs.
class PLM_EXPORT PLMProjectMenuCommands {
public:
    // The owners the commands act on. The display options are the project's; the import and export controllers
    // (made with the project) tell whether the folder sync can run; the main window's state keeps the window's
    // commands; the snapshots and backups run their commands.
    struct Parts {
        PLMProjectDisplayOptions& displayOptions;
        const std::unique_ptr<PLMProjectImportExport>& importExport;
        const PLMProjectMainWindowState& mainWindow;
        PLMProjectSnapshots& snapshots;
        PLMProjectBackups& backups;
    };
    // What the commands and their validation ask of the project document itself.
    struct Hooks {
        std::function<void()> orderFrontProjectSettingsSheet;
        std::function<bool()> willShowBookmarksCommandHideBookmarks;
        std::function<bool()> canConvertScriptFormats;
        // Whether the first responder (a text, PDF or web page view) has a selection to append.
        std::function<bool()> hasAttributedStringSelection;
        std::function<void()> showProjectBookmarks;
        std::function<void()> showProjectBookmarksAsQuickReference;
        std::function<void()> importStyles;
        // The snapshots manager is one of the document's windows.
        std::function<void()> orderFrontSnapshotsManager;
        std::function<void()> backupProjectTo;
    };

    // The parts are bound at construction and used once the project is made.
    PLMProjectMenuCommands(PLMProjectPort& project, Parts parts, Hooks hooks);

    // Menu validation of the project's commands: the composition-mode and compile-sheet blocks, the check
    // marks of the project's options, the show/hide titles and the enabling rules, over a snapshot of the
    // windows' state; commands none of them decide go to the validation of their own area, then the
    // platform document's.
    // The live snapshot for validating a command: the selections and costly answers are worked out only when
    // its rules need them.
    PLMProjectCommandState commandValidationState(
        const PLMProjectCommandNeeds& needs, const platform::MenuItemState& item) const;
    // Tests give their own snapshot (nullptr: the live windows').
    using CommandStateProvider = std::function<PLMProjectCommandState(
        const PLMProjectCommandNeeds& needs, const platform::MenuItemState& item)>;
    void setCommandStateProvider(CommandStateProvider provider) { m_commandStateProvider = std::move(provider); }
    // The snapshot validation reads: the tests' when they gave one, else the live one.
    PLMProjectCommandState validationState(
        const PLMProjectCommandNeeds& needs, const platform::MenuItemState& item) const;

    // Registers the project options, bookmark, favourite, printing and styles commands, the snapshot and backup
    // commands ("takeSnapshotsOfSelection", "takeTitledSnapshotsOfSelection", "orderFrontSnapshotsSheet",
    // "backUpProjectNow", "backupProjectTo") and "showProjectSettings" and "orderFrontProjectSettingsSheet", the
    // menu's and the toolbar's opening of the project settings sheet.
    void registerCommands(PLMProjectCommandRegistrar& registrar);
    // Toggles the project option and tells the text editors.
    void toggleDisplayOption(PLMDisplayOption option);
    // The main window's commands, while the project has a main window (the main window's state keeps them).
    PLMDocumentWindowCommandsPort* windowCommands() const;
    // The same for a command whose work is the window's: without a window it cannot act (a beep, and null).
    PLMDocumentWindowCommandsPort* windowCommandsOrBeep() const;

private:
    PLMProjectPort& m_project;
    Parts m_parts;
    Hooks m_hooks;
    CommandStateProvider m_commandStateProvider;
};
