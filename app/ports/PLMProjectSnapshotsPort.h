#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"
#include <QDateTime>

#include <QString>
#include <memory>

class PLMProjectPort;
class PLMDocumentSnapshotStore;
class JXTextStorage;
class PLMBinderDocument;
struct PLMSnapshot;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMSnapshotList = QList<PLMSnapshot>;

// The items' snapshots: taking, listing, reading and rolling back; for the snapshot views, the inspector and
// the commands that snapshot (their search strings: PLMProjectSearchStringsPort).
// The project's snapshots (PLMProjectSnapshots, owned by the document) implement it; a caller holding a project
// takes this part with of().
class PLM_EXPORT PLMProjectSnapshotsPort {
public:
    virtual ~PLMProjectSnapshotsPort();

    // This part of a project (null for null).
    static PLMProjectSnapshotsPort& of(PLMProjectPort& project);
    static const PLMProjectSnapshotsPort& of(const PLMProjectPort& project);
    static PLMProjectSnapshotsPort* of(PLMProjectPort* project);
    static const PLMProjectSnapshotsPort* of(const PLMProjectPort* project);

    // Whether a snapshot of the item can be taken now: a text item (or folder) with characters that was not
    // snapshotted during the last second. For a list: every item can (true for none).
    virtual bool canTakeSnapshotOfBinderDocumentNow(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        const PLMBinderDocumentPointer& item, const QString& title, bool playShutterSound)
        = 0;

    virtual bool takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        const PLMBinderDocumentPointer& item, const platform::AttributedString* text, const QString& title,
        bool playShutterSound)
        = 0;

    // Makes the package's "Snapshots" folder when it is missing.
    virtual void createSnapshotsDirectoryIfNecessary() = 0;
    virtual bool snapshotWillAffectSelection() const = 0;

    // The snapshots of a folder or item, oldest first; lazily read ones load their text on request.
    virtual PLMSnapshotList snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const = 0;
    virtual PLMSnapshotList snapshotsForBinderDocument_loadTextLazily(
        const PLMBinderDocumentPointer& item, bool lazily) const = 0;

    // The snapshot's text (loaded from its file and kept in the record); null without a snapshot or item.
    virtual std::shared_ptr<JXTextStorage> textStorageForSnapshot_ofBinderDocument(
        PLMSnapshot* snapshot, const PLMBinderDocumentPointer& item)
        = 0;

    // Replaces the item's main text as a whole, clears its undo and marks it unsaved. Nothing without a text.
    virtual void rollBackTextStorageOfTextDocument_toText(
        const PLMBinderDocumentPointer& item, const platform::AttributedString* text)
        = 0;

    // What the snapshot views use of the project's snapshot store; made on first use.
    virtual PLMDocumentSnapshotStore& snapshotStoreServices() = 0;
};
