// Snapshots of items under the document's names, as the project's snapshots take, read and roll back.
#include "PLMMainDocument.h"

// Passes the project's snapshot calls on to m_snapshots, which does the work. Nothing is checked,
// changed or kept on the way: null items, null texts and empty lists arrive there as given, and
// the answers come back untouched. A change of behaviour therefore belongs in that member, while a
// new parameter has to be added in both places. The calls that take snapshots answer with a bool,
// and those that read them return lists.
bool PLMMainDocument::canTakeSnapshotOfBinderDocumentNow(const Pointer& item) const
{
    return m_snapshots.canTakeSnapshotOfBinderDocumentNow(item);
}

bool PLMMainDocument::canTakeSnapshotsOfBinderDocumentsNow(const PLMBinderDocumentList& items) const
{
    return m_snapshots.canTakeSnapshotsOfBinderDocumentsNow(items);
}

// The fullest form of taking: only this one lets the caller set suppressNotification. The shorter
// forms go to their own counterparts in m_snapshots and not through here, so a step added to this
// method would miss them.
bool PLMMainDocument::takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
    const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound,
    bool suppressNotification)
{
    return m_snapshots.takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
        item, text, title, playShutterSound, suppressNotification);
}

bool PLMMainDocument::takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
    const Pointer& item, const QString& title, bool playShutterSound)
{
    return m_snapshots.takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, title, playShutterSound);
}

bool PLMMainDocument::takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
    const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound)
{
    return m_snapshots.takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        item, text, title, playShutterSound);
}

bool PLMMainDocument::takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
    const PLMBinderDocumentList& items, const QString& title, bool playShutterSound)
{
    return m_snapshots.takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(items, title, playShutterSound);
}

void PLMMainDocument::createSnapshotsDirectoryIfNecessary()
{
    m_snapshots.createSnapshotsDirectoryIfNecessary();
}

QString PLMMainDocument::defaultSnapshotTitleForBinderDocument(const Pointer& item) const
{
    return m_snapshots.defaultSnapshotTitleForBinderDocument(item);
}

void PLMMainDocument::removeBusySnapshotDocUUID(const QString& uuid)
{
    m_snapshots.removeBusySnapshotDocUUID(uuid);
}

// A plain pointer, so the caller gets no share in the panel's lifetime.
PLMProgressPanel* PLMMainDocument::snapshotsProgressPanel() const
{
    return m_snapshots.snapshotsProgressPanel();
}

bool PLMMainDocument::snapshotWillAffectSelection() const
{
    return m_snapshots.snapshotWillAffectSelection();
}

PLMSnapshotList PLMMainDocument::snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const
{
    return m_snapshots.snapshotsAtPath_loadTextLazily(folder, lazily);
}

PLMSnapshotList PLMMainDocument::snapshotsAtPath(const QString& folder) const
{
    return m_snapshots.snapshotsAtPath(folder);
}

PLMSnapshotList PLMMainDocument::snapshotsForBinderDocument_loadTextLazily(const Pointer& item, bool lazily) const
{
    return m_snapshots.snapshotsForBinderDocument_loadTextLazily(item, lazily);
}

PLMSnapshotList PLMMainDocument::snapshotsForBinderDocument(const Pointer& item) const
{
    return m_snapshots.snapshotsForBinderDocument(item);
}

// The storage comes back as a shared pointer and lives at least as long as the caller holds it.
// The snapshot goes in as a plain pointer, which passes no ownership.
std::shared_ptr<JXTextStorage> PLMMainDocument::textStorageForSnapshot_ofBinderDocument(
    PLMSnapshot* snapshot, const Pointer& item)
{
    return m_snapshots.textStorageForSnapshot_ofBinderDocument(snapshot, item);
}

bool PLMMainDocument::snapshotsOfBinderDocument_containTextMatching(
    const Pointer& item, const platform::AttributedString& text)
{
    return m_snapshots.snapshotsOfBinderDocument_containTextMatching(item, text);
}

// Marks nothing as changed and clears no undo records here: whatever a roll back needs beyond the
// new text is up to m_snapshots.
void PLMMainDocument::rollBackTextStorageOfTextDocument_toText(
    const Pointer& item, const platform::AttributedString* text)
{
    m_snapshots.rollBackTextStorageOfTextDocument_toText(item, text);
}
