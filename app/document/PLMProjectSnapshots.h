#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSnapshotsPort.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class PLMProjectPort;
class PLMProjectMainWindowState;
class PLMDocumentSnapshotStore;
class PLMItemTextStore;
class PLMProjectChangeTracker;
class PLMProjectSearchIndex;
class PLMProgressPanel;
class QDialog;
class QLineEdit;
class QWidget;

// What one open project keeps about taking snapshots: the items snapshotted during the last second (they
// cannot be snapshotted again yet), the panel shown while many items are snapshotted at once, which items
// the snapshot commands act on and how they ask for a title, and the store the snapshot views use. It takes,
// lists, reads and rolls back the items' snapshots; their search strings are the search index's.
//
// The project document owns one; it answers the project's snapshots part. Main thread only.
class PLM_EXPORT PLMProjectSnapshots : public PLMProjectSnapshotsPort {
public:
    using Pointer = PLMBinderDocumentPointer;
    // Asks for a snapshot title (nothing when cancelled).
    using SnapshotTitlePresenter = std::function<std::optional<QString>(QWidget* window)>;

    // The text store holds the items' texts and undo managers, the search index the snapshots' search
    // strings, the change tracker the unsaved items (a roll-back adds one), the main window state the window's
    // commands.
    PLMProjectSnapshots(PLMProjectPort& project, PLMItemTextStore& textStore, PLMProjectSearchIndex& searchIndex,
        PLMProjectChangeTracker& changeTracker, const PLMProjectMainWindowState& mainWindow);
    ~PLMProjectSnapshots() override;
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
    std::optional<QString> askForSnapshotTitle(QWidget* window);
    // What the title panel's buttons send (tag 1 OK, else Cancel): ends the panel with the button's tag, except
    // that OK with an empty title beeps and keeps it open. Nothing while no panel shows.
    void closeTakeSnapshotWithTitlePanel(QObject* sender);
    // Tests install their own presenter; nullptr restores the panel.
    static SnapshotTitlePresenter setSnapshotTitlePresenter(SnapshotTitlePresenter presenter);

    // The commands "Take Snapshot" and "Take Snapshot With Title" (asking for the title first): the items they
    // act on, snapshotted now with the shutter sound; an alert tells when a snapshot could not be written.
    // canTakeSnapshots: whether one of those items can be snapshotted now.
    bool canTakeSnapshots() const;
    void takeSnapshotsOfSelection();
    void takeTitledSnapshotsOfSelection();

    // Whether a snapshot of the item can be taken now: a text item (or folder) with characters that was not
    // snapshotted during the last second. For a list: every item can (true for none).
    bool canTakeSnapshotOfBinderDocumentNow(const Pointer& item) const override;
    bool canTakeSnapshotsOfBinderDocumentsNow(const PLMBinderDocumentList& items) const;
    // Takes a snapshot of the item's main text (or of the given text) under the title (the default title when
    // null) and stores its search strings. Its date is now in whole seconds, moved on by whole seconds while
    // the item already has a snapshot of that date, so every snapshot of an item keeps its own date (and
    // text file). False, with nothing changed, when the item is missing or the snapshot could not be written.
    bool takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
        const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound,
        bool suppressNotification);
    bool takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        const Pointer& item, const QString& title, bool playShutterSound) override;
    bool takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(const Pointer& item,
        const platform::AttributedString* text, const QString& title, bool playShutterSound) override;
    // Snapshots of every item that can be snapshotted now; false when one of them could not be written.
    bool takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
        const PLMBinderDocumentList& items, const QString& title, bool playShutterSound);
    // Makes the package's "Snapshots" folder when it is missing.
    void createSnapshotsDirectoryIfNecessary() override;
    QString defaultSnapshotTitleForBinderDocument(const Pointer& item) const;
    // Whether the snapshot commands act on the selection (a sidebar list of the project window has the focus).
    bool snapshotWillAffectSelection() const override;

    // The snapshots of a folder or item, oldest first; lazily read ones load their text on request.
    PLMSnapshotList snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const override;
    PLMSnapshotList snapshotsAtPath(const QString& folder) const;
    PLMSnapshotList snapshotsForBinderDocument_loadTextLazily(const Pointer& item, bool lazily) const override;
    PLMSnapshotList snapshotsForBinderDocument(const Pointer& item) const;
    // The snapshot's text (loaded from its file and kept in the record); null without a snapshot or item.
    std::shared_ptr<JXTextStorage> textStorageForSnapshot_ofBinderDocument(
        PLMSnapshot* snapshot, const Pointer& item) override;
    // Whether one of the item's snapshots has exactly this text and these comments.
    bool snapshotsOfBinderDocument_containTextMatching(const Pointer& item, const platform::AttributedString& text);
    // Replaces the item's main text as a whole, clears its undo and marks it unsaved. Nothing without a text.
    void rollBackTextStorageOfTextDocument_toText(const Pointer& item, const platform::AttributedString* text) override;
    // The snapshot search strings of every text item of the project, rebuilt from the snapshot folders (the
    // in-memory strings stay as they are).
    void rebuildAllSnapshotSearchIndexes();

    // What the snapshot views use of the project's snapshot store; made on first use.
    PLMDocumentSnapshotStore& snapshotStoreServices() override;

private:
    // The window the title panel of the snapshot commands shows on (none without the main window).
    QWidget* snapshotsSheetWindow() const;
    // The title panel: a field, Cancel and OK, whose buttons send the project's closeTakeSnapshotWithTitlePanel.
    std::optional<QString> askInTitlePanel(QWidget* window);

    PLMProjectPort& m_document;
    PLMItemTextStore& m_textStore;
    PLMProjectSearchIndex& m_searchIndex;
    PLMProjectChangeTracker& m_changeTracker;
    const PLMProjectMainWindowState& m_mainWindow;
    std::unique_ptr<PLMDocumentSnapshotStore> m_snapshotStoreServices;
    std::unique_ptr<PLMProgressPanel> m_snapshotsProgressPanel;
    QStringList m_busySnapshotDocUUIDs;
    // The title panel and its field while it shows.
    QPointer<QDialog> m_titlePanel;
    QPointer<QLineEdit> m_titleField;
};
