#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMProjectChangesPort.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class PLMAutosavePeriod;
class PLMBinderDocument;
class PLMItemPlaceholders;
class PLMItemTextStore;
class PLMProjectData;
class PLMProjectPort;

namespace platform {
class PDFDocument;
struct Notification;
} // namespace platform

// The project's changed state: the flag, the unsaved items it feeds, the bookkeeping that decides whether
// the package really changed, the (partly delayed) notifications about changed items and the automatic
// save they arm. The project document owns one, hands it out (changeTracker()) and answers for part of it under
// its own names; it answers the project's changes and item changes parts.
//
// It reaches the project through its port. Its delayed calls are registered under the project's address,
// so that the document's cancellation of its own requests (when a window or the document goes) takes them
// too; its notifications name the project's notification object.
class PLM_EXPORT PLMProjectChangeTracker final : public PLMProjectChangesPort, public PLMItemChangesPort {
public:
    using Pointer = std::shared_ptr<PLMBinderDocument>;

    // The owners the tracker reaches beyond the project's port, bound at construction and used once the
    // project is made.
    struct Parts {
        // Seconds from a change to its automatic save.
        const PLMAutosavePeriod& autosavePeriod;
        // Once the project differs from the package that was opened, its original modification date is void.
        PLMProjectData& data;
        // Whether an untitled item's placeholder title follows an edit of its text or synopsis.
        const PLMItemPlaceholders& placeholders;
        // Whether the item's own text already marked an edit of its main text (the repeat is taken, so that
        // it counts once).
        PLMItemTextStore& texts;
    };

    PLMProjectChangeTracker(PLMProjectPort& project, Parts parts);
    ~PLMProjectChangeTracker() override;
    PLMProjectChangeTracker(const PLMProjectChangeTracker&) = delete;
    PLMProjectChangeTracker& operator=(const PLMProjectChangeTracker&) = delete;

    bool hasChanges() const { return m_hasChanges; }
    void setHasChanges(bool hasChanges) override { setHasChanges_updateModificationState(hasChanges, true); }
    void setHasChanges_updateModificationState(bool hasChanges, bool updateModificationState) override;

    // --- Items ---------------------------------------------------------------------------------------------

    // A mark that repeats the one an item's own text gave for the same edit adds nothing.
    void markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        const Pointer& item, quint64 changes, bool forceSendChangeNotification) override;
    void postAllDelayedOutstandingSynopsisChanges();
    // The item becomes unsaved (the project with it), its main text changed when said; nothing for an item
    // that is unsaved already.
    void markBinderDocumentUnsaved(const QString& uuid, bool mainTextChanged);
    bool binderDocumentIsUnsaved(const Pointer& item) const;
    QSet<QString>& unsavedBinderDocumentUUIDs() { return m_unsavedBinderDocumentUUIDs; }
    const QSet<QString>& unsavedBinderDocumentUUIDs() const { return m_unsavedBinderDocumentUUIDs; }
    QSet<QString>& binderDocumentUUIDsWithMainTextChangedSinceLastManualSave()
    {
        return m_mainTextChangedSinceLastManualSave;
    }
    const QSet<QString>& binderDocumentUUIDsWithMainTextChangedSinceLastManualSave() const
    {
        return m_mainTextChangedSinceLastManualSave;
    }
    void clearBinderDocumentUUIDsWithMainTextChangedSinceLastManualSave()
    {
        m_mainTextChangedSinceLastManualSave.clear();
    }
    QSet<QString>& deletedDocumentUUIDsSinceLastSave() { return m_deletedDocumentUUIDsSinceLastSave; }
    // Edited PDF items waiting to be written as their "content.pdf".
    QHash<QString, std::shared_ptr<platform::PDFDocument>>& unsavedPDFDocuments() { return m_unsavedPDFDocuments; }

    // --- What the changes mean for saving and closing --------------------------------------------------------

    bool needsBackupOnClose() const { return m_needsBackupOnClose; }
    void setNeedsBackupOnClose(bool needs) { m_needsBackupOnClose = needs; }
    bool projectWasChanged() const { return m_projectWasChanged; }
    void setProjectWasChanged(bool changed) { m_projectWasChanged = changed; }
    bool nextSaveIgnoresModificationStateUpdate() const { return m_nextSaveIgnoresModificationStateUpdate; }
    void setNextSaveIgnoresModificationStateUpdate(bool ignores) { m_nextSaveIgnoresModificationStateUpdate = ignores; }
    bool isAutoTerminationDisabled() const { return m_autoTerminationDisabled; }
    // Set by the last save of the close sequence; cleared when quitting is cancelled.
    bool hasPerformedFinalSave() const { return m_hasPerformedFinalSave; }
    void setHasPerformedFinalSave(bool performed) { m_hasPerformedFinalSave = performed; }
    // The last save of the close sequence ran now, from the current call stack.
    void finalSaveWasPerformed();
    QString lastSaveDebugStack() const { return m_lastSaveDebugStack; }
    void setLastSaveDebugStack(const QString& stack) { m_lastSaveDebugStack = stack; }
    QDateTime finalSaveTime() const { return m_finalSaveTime; }
    void setFinalSaveTime(const QDateTime& time) { m_finalSaveTime = time; }
    // The file a change after the final save was reported in (empty until one was written in this run).
    static QString afterFinalSaveReportPath();
    // The current call stack, one frame a line.
    static QString currentCallStackString();

    // --- Automatic saves -------------------------------------------------------------------------------------

    void rescheduleAutosaveIfNeeded();
    bool hasPendingAutosave() const;
    // While held (a modal operation on the project runs), no automatic save is armed and the mobile folder is
    // not checked; releasing re-arms the save.
    void setAutomaticWorkHeld(bool held) override;
    bool isAutomaticWorkHeld() const { return m_automaticWorkHeld; }

private:
    struct OutstandingChange {
        Pointer item;
        bool mainTextChanged = false;
        bool synopsisChanged = false;
        QString key() const;
    };

    const void* requestTarget() const;
    void postContentsChangedNotification(const OutstandingChange& change);
    void markBinderDocumentHasSynopsisChangesAfterDelay(const OutstandingChange& change);
    void postAutomaticTitleDidChangeNotificationAfterDelay(const Pointer& item);
    void reportChangesAfterFinalSave();
    void setEditedMark(bool edited);
    void noteModificationStateChanged();

    PLMProjectPort& m_project;
    Parts m_parts;

    bool m_hasChanges = false;
    QSet<QString> m_unsavedBinderDocumentUUIDs;
    QSet<QString> m_deletedDocumentUUIDsSinceLastSave;
    QSet<QString> m_mainTextChangedSinceLastManualSave;
    QHash<QString, std::shared_ptr<platform::PDFDocument>> m_unsavedPDFDocuments;
    QList<OutstandingChange> m_outstandingChanges;
    bool m_needsBackupOnClose = false;
    bool m_projectWasChanged = false;
    bool m_nextSaveIgnoresModificationStateUpdate = false;
    bool m_autoTerminationDisabled = false;
    bool m_automaticWorkHeld = false;
    bool m_hasPerformedFinalSave = false;
    QString m_lastSaveDebugStack;
    QDateTime m_finalSaveTime;
};
