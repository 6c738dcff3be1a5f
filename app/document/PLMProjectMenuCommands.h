#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMProjectCommandValidation.h"

#include <QString>
#include <functional>
#include <memory>

class PLMMainDocument;
class PLMDocumentWindowCommandsPort;

// The project document's own menu commands: the snapshot of the project and its focused text view that their
// validation reads (the project window adds its part), and the project options, bookmark, favourite,
// snapshot, backup and project settings commands it runs.
class PLM_EXPORT PLMProjectMenuCommands {
public:
    explicit PLMProjectMenuCommands(PLMMainDocument& document);

    // The menu commands of a project document.
    static PLMProjectMenuCommands& of(PLMMainDocument& document);
    static const PLMProjectMenuCommands& of(const PLMMainDocument& document);

    // Menu validation of the project's commands: the composition-mode and compile-sheet blocks, the check
    // marks of the project's options, the show/hide titles and the enabling rules, over a snapshot of the
    // windows' state; commands none of them decide go to the validation of their own area, then the
    // platform document's.
    // The live snapshot for validating the command (costly answers are asked only for the commands that
    // need them).
    PLMProjectCommandState commandValidationState(const QString& action, const platform::MenuItemState& item) const;
    // Tests give their own snapshot (nullptr: the live windows').
    using CommandStateProvider
        = std::function<PLMProjectCommandState(const QString& action, const platform::MenuItemState& item)>;
    void setCommandStateProvider(CommandStateProvider provider) { m_commandStateProvider = std::move(provider); }
    // The snapshot validation reads: the tests' when they gave one, else the live one.
    PLMProjectCommandState validationState(const QString& action, const platform::MenuItemState& item) const;

    // The project options, bookmark and favourite commands the document runs itself.
    static bool handlesProjectOptionAction(const QString& action);
    bool performProjectOptionAction(const QString& action);
    // Runs one of the snapshot and backup commands ("takeSnapshotsOfSelection", "takeTitledSnapshotsOfSelection",
    // "orderFrontSnapshotsSheet", "backUpProjectNow", "backupProjectTo"); false for any other.
    bool performSnapshotOrBackupAction(const QString& action);
    // "showProjectSettings", the menu's opening of the project settings sheet.
    static bool handlesProjectSettingsAction(const QString& action);
    bool performProjectSettingsAction(const QString& action);
    // The main window's commands, while the project has a main window (the main window's state keeps them).
    PLMDocumentWindowCommandsPort* windowCommands() const;
    // Hands an action to the main window's commands; without a window the command cannot act and beeps.
    void performWindowAction(const QString& action, const QObject* sender);

private:
    PLMMainDocument& m_document;
    CommandStateProvider m_commandStateProvider;
};
