#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLGenerator.h"

#include <QHash>
#include <QStringList>
#include <functional>

#include <QString>
#include <memory>

class PLMProjectPort;
class PLMProjectPrinting;

// The project's search strings by item UUID, and whether they are to be rebuilt from the item files. The
// strings file is read on another thread from the moment the project's window is made; the table takes its
// contents at the first use of any of these (or when the open has settled), whichever comes first. Beside
// them, the search strings of the items' snapshots, read per item on first need and written back when the
// project closes, and the progress panel of the rebuilds.
//
// The project document owns one; it answers the project's search strings part. Main thread only.
class PLM_EXPORT PLMProjectSearchIndex : public PLMProjectSearchStringsPort {
public:
    // What the index needs of the document that no port offers.
    struct ProjectHooks {
        // Rebuilds every item's strings from the item files (with the progress panel unless suppressed: the
        // project is new) and writes the strings file.
        std::function<void(bool suppressProgressPanel)> rebuildAllSearchIndexStrings;
        // The item's strings worked out again from its files (PDF files too when forced), the text field
        // left as held.
        std::function<PLMSearchIndexStrings(const PLMBinderDocumentPointer& item, bool force)>
            updatedSearchIndexStringsOfBinderDocument;
    };

    // The printing writes the Quick Look files after a rebuild of every item's strings.
    PLMProjectSearchIndex(PLMProjectPort& project, PLMProjectPrinting& printing, ProjectHooks hooks);
    ~PLMProjectSearchIndex() override;
    PLMProjectSearchIndex(const PLMProjectSearchIndex&) = delete;
    PLMProjectSearchIndex& operator=(const PLMProjectSearchIndex&) = delete;

    // The document's own search index (the owner of its search strings part).
    static PLMProjectSearchIndex& of(PLMProjectPort& project);

    const PLMSearchIndexStringsTable& searchIndexStrings() const override;
    PLMSearchIndexStringsTable& mutableSearchIndexStrings() override;
    void setSearchIndexStrings(const PLMSearchIndexStringsTable& strings);
    // The item's strings with a new title (not a change of the project).
    void updateSearchIndexStringsWithNewTitle_forBinderDocument(
        const QString& title, const PLMBinderDocumentPointer& item) override;
    // Stores fresh strings for an item (null strings as empty) and marks the project changed.
    void setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        const PLMBinderDocumentPointer& item, const QString& text, const QString& synopsis, const QString& notes,
        const QString& comments) override;

    void rebuildSearchIndexStringsOfBinderDocument_force(const PLMBinderDocumentPointer& item, bool force) override;
    void rebuildSearchIndexStringsOfBinderDocument(const PLMBinderDocumentPointer& item) override;
    void rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(const QStringList& uuids) override;

    bool rebuildSearchIndexes() const;
    void setRebuildSearchIndexes(bool rebuild);
    // A rebuild is due whatever the strings file holds (an unclean close, a recovered copy); the file's
    // read, if any, is left to finish on its own.
    void markRebuildDue() { m_rebuildSearchIndexes = true; }
    // Whether the strings file read at open has not joined the table yet.
    bool isReadingSearchIndexStrings() const { return m_pendingSearchIndexStrings != nullptr; }

    // The open's read of the strings file ("Files/search.indexes"); without the file a rebuild is due. The
    // read itself begins on a thread of its own as the window is made (scheduleRebuildOfSearchIndexes), so
    // that it does not share the cores with the index read; a use before that reads the file itself.
    void beginReadingSearchIndexStringsAtPath(const QString& path);
    // Takes in the pending read (waiting for it, or reading here when it has not begun), if any.
    void finishReadingSearchIndexStrings() const;
    // Once the window is made: rebuilds the strings when due (at once when that is known without the pending
    // read, else after the event loop turned).
    void scheduleRebuildOfSearchIndexes();
    void rebuildSearchIndexesIfNecessary();

    // The search strings of an item's snapshots, read from its "snapshot.indexes" on first need.
    PLMSnapshotSearchStringsTable& snapshotSearchIndexStringsForBinderDocumentWithUniqueID(const QString& uuid);
    PLMSnapshotSearchStringsTable& snapshotSearchIndexStringsForBinderDocument(
        const PLMBinderDocumentPointer& item) override;
    // Stores one snapshot's strings (null strings are left as they are); an item whose strings changed is
    // written when the project closes (see saveUpdatedSnapshotSearchIndexes).
    void setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
        const PLMBinderDocumentPointer& item, const QDateTime& date, const QString& title, const QString& textString,
        const QString& commentsString) override;
    // Brings the item's strings in line with its snapshots after they were changed elsewhere.
    void updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
        const PLMBinderDocumentPointer& item, const PLMSnapshotList& snapshots) override;
    // Rebuilds the item's strings from its snapshot folder and writes its "snapshot.indexes".
    void updateAllSnapshotSearchIndexStringsForBinderDocument(const PLMBinderDocumentPointer& item);
    const QStringList& updatedSnapshotDocUUIDs() const { return m_updatedSnapshotDocUUIDs; }
    const QHash<QString, PLMSnapshotSearchStringsTable>& cachedSnapshotSearchIndexStrings() const
    {
        return m_cachedSnapshotSearchIndexStrings;
    }
    // Writes the "snapshot.indexes" of every item whose snapshot strings changed and empties the list
    // (closing calls it); false when one could not be written (it stays in the list).
    bool saveUpdatedSnapshotSearchIndexes();
    // An item deleted completely: its snapshot strings are neither kept nor written.
    void forgetSnapshotSearchIndexStringsOfUniqueID(const QString& uuid);

    PLMProgressPanel* syncSearchStringsPanel() const override { return m_syncSearchStringsPanel.get(); }
    // The panel a rebuild shows, made on first use and kept.
    PLMProgressPanel& madeSyncSearchStringsPanel();

private:
    struct PendingSearchIndexStrings;

    // Begins the pending read on a thread of its own (once).
    void startReadingSearchIndexStrings();

    PLMProjectPort& m_document;
    PLMProjectPrinting& m_printing;
    ProjectHooks m_hooks;
    // Read through searchIndexStrings()/mutableSearchIndexStrings(), which first take in the pending read.
    mutable PLMSearchIndexStringsTable m_searchIndexStrings;
    mutable std::shared_ptr<PendingSearchIndexStrings> m_pendingSearchIndexStrings;
    mutable bool m_rebuildSearchIndexes = false;
    QHash<QString, PLMSnapshotSearchStringsTable> m_cachedSnapshotSearchIndexStrings;
    QStringList m_updatedSnapshotDocUUIDs;
    std::unique_ptr<PLMProgressPanel> m_syncSearchStringsPanel;
};
