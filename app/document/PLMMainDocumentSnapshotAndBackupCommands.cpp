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
#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace plmsnapshotcommands {

const QString takeSnapshotsAction = QStringLiteral("takeSnapshotsOfSelection");
const QString takeTitledSnapshotsAction = QStringLiteral("takeTitledSnapshotsOfSelection");
const QString snapshotsManagerAction = QStringLiteral("orderFrontSnapshotsSheet");
const QString backUpNowAction = QStringLiteral("backUpProjectNow");
const QString backUpToAction = QStringLiteral("backupProjectTo");

PLMMainDocument::SnapshotTitlePresenter& titlePresenter()
{
    static PLMMainDocument::SnapshotTitlePresenter presenter;
    return presenter;
}

// The title panel: a field, Cancel and OK; OK with an empty title beeps and keeps the panel open.
std::optional<QString> askForSnapshotTitle(QWidget* window)
{
    QDialog dialog(window);
    dialog.setWindowTitle(platform::localized("Take Snapshot With Title"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(platform::localized("Snapshot title:"), &dialog));
    auto* field = new QLineEdit(&dialog);
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, field] {
        if (field->text().isEmpty())
            platform::beep();
        else
            dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return field->text();
}

} // namespace plmsnapshotcommands

using namespace plmsnapshotcommands;

PLMMainDocument::SnapshotTitlePresenter PLMMainDocument::setSnapshotTitlePresenter(SnapshotTitlePresenter presenter)
{
    SnapshotTitlePresenter previous = std::move(titlePresenter());
    titlePresenter() = std::move(presenter);
    return previous;
}

QWidget* PLMMainDocument::windowForSnapshotsSheet() const
{
    return m_importServices.projectWindow();
}

bool PLMMainDocument::snapshotWillAffectSelection() const
{
    const PLMDocumentWindowCommandsPort* commands = m_menuCommands.windowCommands();
    return commands && commands->snapshotWillAffectSelection();
}

PLMMainDocument::Pointer PLMMainDocument::binderDocumentForSnapshotCommands() const
{
    const PLMDocumentWindowCommandsPort* commands = m_menuCommands.windowCommands();
    return commands ? commands->binderDocumentForSnapshotCommands() : nullptr;
}

PLMBinderDocumentList PLMMainDocument::binderDocumentsForSnapshotCommands() const
{
    if (snapshotWillAffectSelection())
        return m_importServices.currentSelection();
    const Pointer item = binderDocumentForSnapshotCommands();
    return item ? PLMBinderDocumentList {item} : PLMBinderDocumentList {};
}

bool PLMMainDocument::canTakeSnapshots() const
{
    const PLMBinderDocumentList items = binderDocumentsForSnapshotCommands();
    return std::any_of(
        items.cbegin(), items.cend(), [this](const Pointer& item) { return canTakeSnapshotOfBinderDocumentNow(item); });
}

void PLMMainDocument::takeSnapshotsOfSelection()
{
    if (snapshotWillAffectSelection()) {
        if (!takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
                binderDocumentsForSnapshotCommands(), QString(), true))
            JXRunAlertPanel(platform::localized("Snapshots Error"),
                platform::localized("One or more snapshots failed to write to disk."), platform::localized("OK"),
                QString(), QString(), QString());
        return;
    }
    if (!takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
            binderDocumentForSnapshotCommands(), QString(), true))
        JXRunAlertPanel(platform::localized("Snapshot Failed"),
            platform::localized("The snapshot failed to write to disk."), platform::localized("OK"), QString(),
            QString(), QString());
}

void PLMMainDocument::takeTitledSnapshotsOfSelection()
{
    // The items are those of the moment the command is given, not of the moment the panel is closed.
    const PLMBinderDocumentList items = binderDocumentsForSnapshotCommands();
    const std::optional<QString> title = titlePresenter() ? titlePresenter()(windowForSnapshotsSheet())
                                                          : askForSnapshotTitle(windowForSnapshotsSheet());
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
    const Pointer item = items.isEmpty() ? binderDocumentForSnapshotCommands() : items.first();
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
        || PLMProjectCustomIcons::handlesCustomIconAction(action) || PLMProjectImportExport::handlesFolderSyncAction(action)
        || PLMProjectMenuCommands::handlesProjectSettingsAction(action)
        || PLMProjectMenuCommands::handlesProjectOptionAction(action)
        || PLMProjectScriptFormats::handlesScriptFormatAction(action) || PLMDocumentTextCommands::handlesTextAction(action)
        || PLMProjectImportExport::handlesImportAction(action) || PLMProjectImportExport::handlesExportAction(action)
        || PLMProjectCommands::handlesAction(action)
        || platform::Document::handlesAction(action);
}

// The snapshots manager of a project: the maker its subsystem installs, and the manager's window, made on first
// use and kept among the project's window controllers. The snapshot commands belong to the project window.

namespace {

PLMProjectPort::SnapshotsManagerMaker& installedSnapshotsManagerMaker()
{
    static PLMProjectPort::SnapshotsManagerMaker maker;
    return maker;
}

} // namespace

void PLMProjectPort::setSnapshotsManagerMaker(SnapshotsManagerMaker maker)
{
    installedSnapshotsManagerMaker() = std::move(maker);
}

const PLMProjectPort::SnapshotsManagerMaker& PLMProjectPort::snapshotsManagerMaker()
{
    return installedSnapshotsManagerMaker();
}

void PLMMainDocument::orderFrontSnapshotsManager()
{
    if (!m_snapshotsManager && snapshotsManagerMaker())
        m_snapshotsManager = snapshotsManagerMaker()(snapshotStoreServices(), *m_exportServices);
    if (!m_snapshotsManager) {
        platform::beep();
        return;
    }
    const auto& controllers = windowControllers();
    if (std::find(controllers.cbegin(), controllers.cend(), m_snapshotsManager) == controllers.cend())
        addWindowController(m_snapshotsManager);
    m_snapshotsManager->showWindow();
}
