#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectPortTypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class PLMProjectPort;
class PLMDocumentWindowCommandsPort;
class PLMProgressPanel;
class QWidget;

// What one open project keeps about taking snapshots: the items snapshotted during the last second (they
// cannot be snapshotted again yet), the panel shown while many items are snapshotted at once, and which items
// the snapshot commands act on and how they ask for a title.
//
// The project document owns one. Main thread only.
class PLM_EXPORT PLMProjectSnapshots {
public:
    using Pointer = PLMBinderDocumentPointer;
    // Asks for a snapshot title (nothing when cancelled).
    using SnapshotTitlePresenter = std::function<std::optional<QString>(QWidget* window)>;

    // What the snapshots need of the document that it does not offer to everyone.
    struct ProjectHooks {
        // The main window's commands, while the project has a main window.
        std::function<PLMDocumentWindowCommandsPort*()> windowCommands;
    };

    PLMProjectSnapshots(PLMProjectPort& project, ProjectHooks hooks);
    ~PLMProjectSnapshots();
    PLMProjectSnapshots(const PLMProjectSnapshots&) = delete;
    PLMProjectSnapshots& operator=(const PLMProjectSnapshots&) = delete;

    const QStringList& busySnapshotDocUUIDs() const { return m_busySnapshotDocUUIDs; }
    // The item was just snapshotted: it stays busy for a second.
    void markBusySnapshotDocUUID(const QString& uuid);
    void removeBusySnapshotDocUUID(const QString& uuid);

    // The panel shown while more than five items are snapshotted at once (null until first needed).
    PLMProgressPanel* snapshotsProgressPanel() const { return m_snapshotsProgressPanel.get(); }
    // The same, made on first use.
    PLMProgressPanel& progressPanel();

    // The commands act on the selection while a sidebar list of the project window has the focus, else on the
    // item the focused editor shows.
    PLMBinderDocumentList binderDocumentsForSnapshotCommands() const;
    Pointer binderDocumentForSnapshotCommands() const;

    // Asks for a snapshot title in the window's panel (or the installed presenter); nothing when cancelled.
    static std::optional<QString> askForSnapshotTitle(QWidget* window);
    // Tests install their own presenter; nullptr restores the panel.
    static SnapshotTitlePresenter setSnapshotTitlePresenter(SnapshotTitlePresenter presenter);

private:
    PLMProjectPort& m_document;
    ProjectHooks m_hooks;
    std::unique_ptr<PLMProgressPanel> m_snapshotsProgressPanel;
    QStringList m_busySnapshotDocUUIDs;
};
