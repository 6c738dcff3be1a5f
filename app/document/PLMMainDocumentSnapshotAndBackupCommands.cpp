// The snapshot and backup commands of a project window: "Take Snapshot", "Take Snapshot With Title",
// "Back Up Now" and "Back Up To...", acting on the binder's selection or on the item the focused editor shows;
// and the list of every command the project handles. What the focused editor shows the window's commands say.
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"

#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectScriptFormats.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Localized.h"

#include "PLMMainDocument.h"
#include "app/document/PLMDocumentExport.h"
#include "app/document/PLMDocumentSnapshotStore.h"
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <algorithm>

namespace plmsnapshotcommands {

const QString takeSnapshotsAction = QStringLiteral("takeSnapshotsOfSelection");
const QString takeTitledSnapshotsAction = QStringLiteral("takeTitledSnapshotsOfSelection");
const QString snapshotsManagerAction = QStringLiteral("orderFrontSnapshotsSheet");
const QString backUpNowAction = QStringLiteral("backUpProjectNow");
const QString backUpToAction = QStringLiteral("backupProjectTo");

} // namespace plmsnapshotcommands

using namespace plmsnapshotcommands;

QWidget* PLMMainDocument::windowForSnapshotsSheet() const
{
    return m_importServices.projectWindow();
}

bool PLMMainDocument::canTakeSnapshots() const
{
    const PLMBinderDocumentList items = m_snapshots.binderDocumentsForSnapshotCommands();
    return std::any_of(
        items.cbegin(), items.cend(), [this](const Pointer& item) { return canTakeSnapshotOfBinderDocumentNow(item); });
}

void PLMMainDocument::takeSnapshotsOfSelection()
{
    if (snapshotWillAffectSelection()) {
        if (!takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
                m_snapshots.binderDocumentsForSnapshotCommands(), QString(), true))
            JXRunAlertPanel(platform::localized("Snapshots Error"),
                platform::localized("One or more snapshots failed to write to disk."), platform::localized("OK"),
                QString(), QString(), QString());
        return;
    }
    if (!takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
            m_snapshots.binderDocumentForSnapshotCommands(), QString(), true))
        JXRunAlertPanel(platform::localized("Snapshot Failed"),
            platform::localized("The snapshot failed to write to disk."), platform::localized("OK"), QString(),
            QString(), QString());
}

void PLMMainDocument::takeTitledSnapshotsOfSelection()
{
    // The items are those of the moment the command is given, not of the moment the panel is closed.
    const PLMBinderDocumentList items = m_snapshots.binderDocumentsForSnapshotCommands();
    const std::optional<QString> title = PLMProjectSnapshots::askForSnapshotTitle(windowForSnapshotsSheet());
    if (!title)
        return;
    const QString snapshotTitle = title->isEmpty() ? QString() : *title;
    if (items.size() > 1) {
        if (!takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(items, snapshotTitle, true))
            JXRunAlertPanel(platform::localized("Snapshots Error"),
                platform::localized("One or more snapshots failed to write to disk."), platform::localized("OK"),
                QString(), QString(), QString());
        return;
    }
    const Pointer item = items.isEmpty() ? m_snapshots.binderDocumentForSnapshotCommands() : items.first();
    if (!takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, snapshotTitle, true))
        JXRunAlertPanel(platform::localized("Snapshot Failed"),
            platform::localized("The snapshot failed to write to disk."), platform::localized("OK"), QString(),
            QString(), QString());
}

bool PLMMainDocument::handlesAction(const QString& action) const
{
    // The commands the document answers one by one; its subsystems answer for theirs.
    static const QSet<QString> ownCommands {takeSnapshotsAction, takeTitledSnapshotsAction, snapshotsManagerAction,
        backUpNowAction, backUpToAction, QStringLiteral("runPageLayout"),
        QStringLiteral("convertWebOrPDFDocumentToText"), QStringLiteral("printDocument"),
        QStringLiteral("syncWithMobileDevices"), QStringLiteral("toggleProjectKeywords"),
        QStringLiteral("orderFrontReplaceSheet"), QStringLiteral("closeAllBinderDocuments")};
    return ownCommands.contains(action) || PLMTextDisplayToggles::handlesDisplayOrTargetsAction(action)
        || PLMProjectCustomIcons::handlesCustomIconAction(action)
        || PLMProjectImportExport::handlesFolderSyncAction(action)
        || PLMProjectMenuCommands::handlesProjectSettingsAction(action)
        || PLMProjectMenuCommands::handlesProjectOptionAction(action)
        || PLMProjectScriptFormats::handlesScriptFormatAction(action)
        || PLMDocumentTextCommands::handlesTextAction(action) || PLMProjectImportExport::handlesImportAction(action)
        || PLMProjectImportExport::handlesExportAction(action) || PLMProjectCommands::handlesAction(action)
        || platform::Document::handlesAction(action);
}

// The snapshots manager of a project: its window, made on first use by the maker its subsystem installs, and
// kept among the project's window controllers. The snapshot commands belong to the project window.

void PLMMainDocument::orderFrontSnapshotsManager()
{
    if (!m_snapshotsManager && snapshotsManagerMaker())
        m_snapshotsManager = snapshotsManagerMaker()(m_snapshots.snapshotStoreServices(), *m_exportServices);
    if (!m_snapshotsManager) {
        platform::beep();
        return;
    }
    const auto& controllers = windowControllers();
    if (std::find(controllers.cbegin(), controllers.cend(), m_snapshotsManager) == controllers.cend())
        addWindowController(m_snapshotsManager);
    m_snapshotsManager->showWindow();
}
