#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMSearchIndexStrings.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class PLMProjectPort;
class PLMBinderDocument;
struct PLMSnapshot;
struct PLMSnapshotSearchStrings;
class PLMProgressPanel;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMSnapshotList = QList<PLMSnapshot>;
using PLMSnapshotSearchStringsTable = QMap<QDateTime, PLMSnapshotSearchStrings>;

// The project's search strings by item UUID, and the panel their rebuilds show; for search, the search index
// and imports.
// The project's search index (PLMProjectSearchIndex, which the project document owns) implements it; a
// caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectSearchStringsPort {
public:
    virtual ~PLMProjectSearchStringsPort();

    // This part of a project (null for null).
    static PLMProjectSearchStringsPort& of(PLMProjectPort& project);
    static const PLMProjectSearchStringsPort& of(const PLMProjectPort& project);
    static PLMProjectSearchStringsPort* of(PLMProjectPort* project);
    static const PLMProjectSearchStringsPort* of(const PLMProjectPort* project);

    // Search strings by item UUID.
    // The project's strings file is read on another thread while the project opens; the table takes its
    // contents at the first use of any of these (or when the open has settled), whichever comes first.
    virtual const PLMSearchIndexStringsTable& searchIndexStrings() const = 0;
    virtual PLMSearchIndexStringsTable& mutableSearchIndexStrings() = 0;

    // The item's strings with a new title (not a change of the project).
    virtual void updateSearchIndexStringsWithNewTitle_forBinderDocument(
        const QString& title, const PLMBinderDocumentPointer& item)
        = 0;

    // The search strings of an item's snapshots, read from its "snapshot.indexes" on first need; for the
    // snapshot views and the project's replace.
    virtual PLMSnapshotSearchStringsTable& snapshotSearchIndexStringsForBinderDocument(
        const PLMBinderDocumentPointer& item)
        = 0;
    // Brings the item's strings in line with its snapshots after they were changed elsewhere.
    virtual void updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
        const PLMBinderDocumentPointer& item, const PLMSnapshotList& snapshots)
        = 0;
    // Stores one snapshot's strings (null strings are left as they are); an item whose strings changed is
    // written when the project closes (see saveUpdatedSnapshotSearchIndexes).
    virtual void setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
        const PLMBinderDocumentPointer& item, const QDateTime& date, const QString& title, const QString& textString,
        const QString& commentsString)
        = 0;

    // The item's strings read again from its files (its PDF files too when forced); the project is not
    // marked changed.
    virtual void rebuildSearchIndexStringsOfBinderDocument_force(const PLMBinderDocumentPointer& item, bool force) = 0;
    virtual void rebuildSearchIndexStringsOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // The items of the UUIDs (once each; unknown ones skipped), then the strings file is written.
    virtual void rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(const QStringList& uuids) = 0;

    // Stores fresh strings for an item (null strings as empty) and marks the project changed.
    virtual void setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        const PLMBinderDocumentPointer& item, const QString& text, const QString& synopsis, const QString& notes,
        const QString& comments)
        = 0;

    // The panel of search-string rebuilds (null until one was shown).
    virtual PLMProgressPanel* syncSearchStringsPanel() const = 0;
};
