#include "PLMProjectSnapshots.h"

#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMProjectPort.h"
#include "framework/controls/PLMProgressPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace plmprojectsnapshots {

const QString removeBusyAction = QStringLiteral("removeBusySnapshotDocUUID");

PLMProjectSnapshots::SnapshotTitlePresenter& titlePresenter()
{
    static PLMProjectSnapshots::SnapshotTitlePresenter presenter;
    return presenter;
}

// The title panel: a field, Cancel and OK; OK with an empty title beeps and keeps the panel open.
std::optional<QString> askInTitlePanel(QWidget* window)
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

} // namespace plmprojectsnapshots

PLMProjectSnapshots::PLMProjectSnapshots(PLMProjectPort& project, ProjectHooks hooks)
    : m_document(project)
    , m_hooks(std::move(hooks))
{
}

PLMProjectSnapshots::~PLMProjectSnapshots() = default;

void PLMProjectSnapshots::markBusySnapshotDocUUID(const QString& uuid)
{
    if (!m_busySnapshotDocUUIDs.contains(uuid))
        m_busySnapshotDocUUIDs.append(uuid);
    platform::performAfterDelay(&m_document, plmprojectsnapshots::removeBusyAction, uuid, 1.0,
        [this, uuid] { removeBusySnapshotDocUUID(uuid); });
}

void PLMProjectSnapshots::removeBusySnapshotDocUUID(const QString& uuid)
{
    m_busySnapshotDocUUIDs.removeAll(uuid);
}

PLMProgressPanel& PLMProjectSnapshots::progressPanel()
{
    if (!m_snapshotsProgressPanel)
        m_snapshotsProgressPanel = std::make_unique<PLMProgressPanel>();
    return *m_snapshotsProgressPanel;
}

PLMProjectSnapshots::Pointer PLMProjectSnapshots::binderDocumentForSnapshotCommands() const
{
    const PLMDocumentWindowCommandsPort* commands = m_hooks.windowCommands ? m_hooks.windowCommands() : nullptr;
    return commands ? commands->binderDocumentForSnapshotCommands() : nullptr;
}

PLMBinderDocumentList PLMProjectSnapshots::binderDocumentsForSnapshotCommands() const
{
    if (PLMProjectSnapshotsPort::of(m_document).snapshotWillAffectSelection())
        return PLMImportProjectPort::of(m_document).currentSelection();
    const Pointer item = binderDocumentForSnapshotCommands();
    return item ? PLMBinderDocumentList {item} : PLMBinderDocumentList {};
}

std::optional<QString> PLMProjectSnapshots::askForSnapshotTitle(QWidget* window)
{
    return plmprojectsnapshots::titlePresenter() ? plmprojectsnapshots::titlePresenter()(window)
                                                 : plmprojectsnapshots::askInTitlePanel(window);
}

PLMProjectSnapshots::SnapshotTitlePresenter PLMProjectSnapshots::setSnapshotTitlePresenter(
    SnapshotTitlePresenter presenter)
{
    SnapshotTitlePresenter previous = std::move(plmprojectsnapshots::titlePresenter());
    plmprojectsnapshots::titlePresenter() = std::move(presenter);
    return previous;
}
