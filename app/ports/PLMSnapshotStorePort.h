#pragma once

// What the snapshot views (the inspector's snapshots pane, the Snapshots Manager and the snapshot export) ask
// of the project's snapshot store: an item's snapshot folder, its records and their texts, taking a snapshot
// and rolling a text back to one. The project document answers through PLMDocumentSnapshotStore (app/document);
// the benchmarks use a fake.

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <memory>

// The snapshot records, declared with the project files' readers (app/projectfiles/PLMXMLGenerator.h).
struct PLMSnapshot;
using PLMSnapshotList = QList<PLMSnapshot>;
struct PLMSnapshotSearchStrings;
using PLMSnapshotSearchStringsTable = QMap<QDateTime, PLMSnapshotSearchStrings>;

class JXTextStorage;
class PLMBinderDocument;
namespace platform {
class AttributedString;
} // namespace platform

// The project's snapshot store as the snapshot views use it: an item's snapshot folder, its records and
// their texts, taking a snapshot and rolling the item's text back to one. Items are found by UUID, so a
// deleted item reads as none.
class PLM_EXPORT PLMSnapshotStorePort {
public:
    using Item = std::shared_ptr<PLMBinderDocument>;

    virtual ~PLMSnapshotStorePort();

    // The package path (empty for a project never saved) and the object the project's notifications carry.
    virtual QString projectPath() const = 0;
    virtual const void* notificationObject() const = 0;
    virtual Item binderDocumentForUniqueID(const QString& uuid) const = 0;
    virtual QString uniqueIDOfBinderDocument(const Item& item) const = 0;
    // The UUID of the item a project notification names ("BinderDocument"); empty without one.
    virtual QString uniqueIDOfBinderDocumentInUserInfo(const QVariantMap& userInfo) const = 0;
    // The user info of a project notification about the item ("BinderDocument").
    virtual QVariantMap userInfoForBinderDocument(const Item& item) const = 0;
    virtual QString displayTitleForBinderDocument(const Item& item) const = 0;
    // The item's folder ("Snapshots/<UUID>.snapshots"); empty without an item.
    virtual QString pathOfSnapshotsArchiveForBinderDocument(const Item& item) const = 0;
    // Oldest first; lazily read records load their text on request.
    virtual PLMSnapshotList snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const = 0;
    virtual std::shared_ptr<JXTextStorage> textStorageForSnapshot_ofBinderDocument(
        PLMSnapshot* snapshot, const Item& item)
        = 0;
    virtual std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const Item& item) = 0;
    // Takes a snapshot of the item's current text (the default title for a null one); false when it could
    // not be written.
    virtual bool takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        const Item& item, const QString& title, bool playShutterSound)
        = 0;
    virtual void rollBackTextStorageOfTextDocument_toText(const Item& item, const platform::AttributedString* text) = 0;
    virtual void updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
        const Item& item, const PLMSnapshotList& snapshots)
        = 0;
    // The description of a snapshot that the copyholder, the snapshot menus and drags share ("SnapshotTitle",
    // "SnapshotInfo", "SnapshotBinderUUID", "SnapshotTextMode").
    virtual QVariantMap snapshotInfoForBinderDocument_snapshot(const Item& item, const PLMSnapshot& snapshot) const = 0;
    // Whether the project's texts show invisible characters.
    virtual bool showsInvisibles() const { return false; }

    // --- What the Snapshots Manager uses besides

    // The item's own title (not its display title); empty without one.
    virtual QString titleOfBinderDocument(const Item& item) const { return displayTitleForBinderDocument(item); }
    // The item's snapshot search strings, read from its "snapshot.indexes" on first need.
    virtual PLMSnapshotSearchStringsTable snapshotSearchIndexStringsForBinderDocument(const Item& item) = 0;
    // Stores one snapshot's search strings (null strings are left as they are).
    virtual void setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
        const Item&, const QDateTime&, const QString&, const QString&, const QString&)
    {
    }
    // Shows the items in the project window's binder.
    virtual void revealBinderDocumentsInBinder(const QList<Item>&) { }
    // The item's binder icon; null when there is none.
    virtual platform::Image iconForBinderDocument(const Item&) const { return {}; }
    // Opens the item in a quick reference panel.
    virtual void showQuickReferencePanelForBinderDocument(const Item&) { }
    // Where the item stands in the binder ("Draft/Chapter/Scene"), for tool tips over links to it.
    virtual QString binderPathOfBinderDocument(const Item& item) const { return displayTitleForBinderDocument(item); }
    // The options of a comment popover shown from a view of the given kind (0: a snapshot's text).
    virtual QVariantMap commentPopoverOptionsForUIType(int) const { return {}; }
};
