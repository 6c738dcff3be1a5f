#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include "platform/foundation/NotificationCenter.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PLMBinderOutlineViewPort;
class PLMBinderPasteboardPort;
class PLMBinderWindowPort;
class PLMBinderCollectionsPort;
class PLMBinderProjectPort;
class PLMBinderMetadataPort;
struct PLMPendingDataFolderListing;
namespace platform {
class UndoManager;
}

// UI-state keys of the binder.
inline const QString PLMHoistedUUIDStateKey = QStringLiteral("HoistedUUID");
inline const QString PLMUnhoistedBinderStateKey = QStringLiteral("UnhoistedBinderState");
inline const QString PLMPreviousDocumentTargetTypeStateKey = QStringLiteral("previousDocumentTargetType");

// The binder of one open project: the top-level items with the Draft, Research and Trash roots, the table
// that finds any item by its UUID, the hoisted folder, and every structural edit of the tree (new items,
// insertions, removals, moves), each registering its inverse on the project's undo manager and posting the
// binder's notifications. Everything else finds items through it. The project document owns it; a project
// with a window has the binder's controller (app/binderview), which is this tree and its outline view's
// data source and delegate in one, made through the maker the window installs.
//
// The collaborators (project document, window, outline view, collections) are not owned; they are set by
// their owners, who outlive it or clear them. Main thread only.
class PLM_EXPORT PLMBinderTree {
public:
    PLMBinderTree();
    virtual ~PLMBinderTree();
    PLMBinderTree(const PLMBinderTree&) = delete;
    PLMBinderTree& operator=(const PLMBinderTree&) = delete;

    // The binder a project document owns: the binder's controller once the window layer has installed its
    // maker (as the program and its tests do at start), a tree without a view otherwise.
    using Maker = std::function<std::unique_ptr<PLMBinderTree>()>;
    static void setMaker(Maker maker);
    static std::unique_ptr<PLMBinderTree> make();

    // Collaborators. The project document usually serves both document interfaces.
    void setMainDocument(PLMBinderProjectPort* document, PLMBinderMetadataPort* metadata);
    PLMBinderProjectPort* mainDocument() const { return m_mainDocument; }
    PLMBinderMetadataPort* metadataModel() const { return m_metadataModel; }
    void setMainWindowController(PLMBinderWindowPort* window) { m_mainWindowController = window; }
    PLMBinderWindowPort* mainWindowController() const { return m_mainWindowController; }
    // The outline view that shows the tree (through its adapter); null when none is shown.
    void setBinder(PLMBinderOutlineViewPort* binder) { m_binder = binder; }
    PLMBinderOutlineViewPort* binder() const { return m_binder; }
    void setCollectionsController(PLMBinderCollectionsPort* collections) { m_collectionsController = collections; }
    PLMBinderCollectionsPort* collectionsController() const { return m_collectionsController; }
    // The project's undo manager; nothing is registered without one.
    platform::UndoManager* undoManager() const;

    // Contents and roots.
    const PLMBinderDocumentList& contents() const { return m_contents; }
    // The road of every project open: rebuilds the look-up table, finds the roots, reloads the outline and
    // restores the hoist and the expanded rows. The same items again change nothing.
    void setContents(const PLMBinderDocumentList& contents);
    // The binder of a new project: the three roots and one empty text in the Draft, shown and saved.
    void createNewBinder();
    PLMBinderDocumentPointer draftFolder() const { return m_draftFolder; }
    void setDraftFolder(const PLMBinderDocumentPointer& folder) { m_draftFolder = folder; }
    PLMBinderDocumentPointer researchFolder() const { return m_researchFolder; }
    void setResearchFolder(const PLMBinderDocumentPointer& folder) { m_researchFolder = folder; }
    PLMBinderDocumentPointer trashFolder() const { return m_trashFolder; }
    void setTrashFolder(const PLMBinderDocumentPointer& folder) { m_trashFolder = folder; }
    QString draftFolderUUID() const { return m_draftFolderUUID; }
    void setDraftFolderUUID(const QString& uuid) { m_draftFolderUUID = uuid; }
    QString researchFolderUUID() const { return m_researchFolderUUID; }
    void setResearchFolderUUID(const QString& uuid) { m_researchFolderUUID = uuid; }
    QString trashFolderUUID() const { return m_trashFolderUUID; }
    void setTrashFolderUUID(const QString& uuid) { m_trashFolderUUID = uuid; }

    // Look-up by UUID: constant time from the table; a miss searches the tree once and remembers the hit.
    // The two editor identifiers answer the collections shown in the editors.
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid);
    // The items found, in the order of the identifiers, unknown ones skipped.
    PLMBinderDocumentList binderDocumentsForUniqueIDs(const QStringList& uuids);
    static QStringList uniqueIDsForBinderDocuments(const PLMBinderDocumentList& items);
    // Each item followed by all its descendants.
    static PLMBinderDocumentList binderDocumentsWithAllDescendants(const PLMBinderDocumentList& items);
    bool binderContainsDocument(const PLMBinderDocument& item);
    // Depth first, each item before its children.
    static PLMBinderDocumentPointer findBinderDocumentWithUniqueID_inArray(
        const QString& uuid, const PLMBinderDocumentList& items);
    // Gives the item a UUID (a new one for none), enters it in the table and makes its folder in the
    // package. An identifier that is not a UUID, or one another item holds, is replaced by a new one.
    void assignUniqueID_toBinderDocument(const QString& uuid, const PLMBinderDocumentPointer& item);
    void assignNewUniqueIDToBinderDocument(const PLMBinderDocumentPointer& item);
    // Each item with all its descendants.
    void addBinderDocumentsToUUIDLookUpTable(const PLMBinderDocumentList& items);
    void removeBinderDocumentsFromUUIDLookUpTable(const PLMBinderDocumentList& items);
    // Rebuilds the table from the contents. Identifiers that are not UUIDs, and the second holder of a
    // UUID, get new ones (the project is then marked changed so that they are saved).
    void updateBinderDocumentForUUIDLookUpTable();
    qsizetype lookUpTableCount() const { return m_lookUpTable.size(); }

    // New items, not yet in the tree: each has its UUID and its folder in the package.
    PLMBinderDocumentPointer preparedNewTextDocument();
    PLMBinderDocumentPointer preparedNewTextDocumentWithTitle(const QString& title);
    PLMBinderDocumentPointer preparedNewScriptDocument();
    // A null title becomes "New Scene".
    PLMBinderDocumentPointer preparedNewScriptDocumentWithTitle(const QString& title);
    PLMBinderDocumentPointer preparedNewGroupDocument();
    // A null title becomes "New Folder".
    PLMBinderDocumentPointer preparedNewGroupDocumentWithTitle(const QString& title);
    PLMBinderDocumentPointer preparedNewGroupDocumentWithTitle_uniqueID(const QString& title, const QString& uuid);
    PLMBinderDocumentPointer preparedNewDocumentWithTitle_type(const QString& title, qint64 type);
    PLMBinderDocumentPointer preparedNewDocumentWithTitle_type_uniqueID(
        const QString& title, qint64 type, const QString& uuid);
    PLMBinderDocumentPointer preparedNewDefaultDocumentForCurrentSelectionWithCurrentTextMode(quint64 textMode);
    PLMBinderDocumentPointer preparedNewDefaultDocumentForCurrentSelectionWithTitle_currentTextMode(
        const QString& title, quint64 textMode);
    PLMBinderDocumentPointer preparedNewDefaultDocumentForGroup_currentTextMode(
        const PLMBinderDocumentPointer& group, quint64 textMode);
    PLMBinderDocumentPointer preparedNewDefaultDocumentForGroup_title_currentTextMode(
        const PLMBinderDocumentPointer& group, const QString& title, quint64 textMode);
    qint64 defaultSubdocumentTypeForGroup(const PLMBinderDocumentPointer& group);

    // Tree edits. A null parent is the top level; index -1 is after the last child.
    void insertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index);
    void insertBinderDocument_inParent_atIndex_postNotification(const PLMBinderDocumentPointer& item,
        const PLMBinderDocumentPointer& parent, qsizetype index, bool postNotification);
    // They end up in their given order from the index on; one notification.
    void insertBinderDocuments_inParent_atIndex(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index);
    void removeBinderDocument(const PLMBinderDocumentPointer& item);
    void removeBinderDocument_postNotification(const PLMBinderDocumentPointer& item, bool postNotification);
    // Refuses (beeps) when a root is among them; one notification without user info.
    void removeBinderDocuments(const PLMBinderDocumentList& items);
    // One undo step; one removed notification per former parent and one inserted notification.
    void moveBinderDocuments_toParent_atIndex(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& newParent, qsizetype index);

    // Files in the package's data folder that no item owns (left by a refused deletion, a sync service's
    // conflict copies, another copy of the project) become items of a new "Recovered Files" folder at the end
    // of the binder, and empty stray folders go; the user is told. A clean package is left as it is. No file
    // is ever deleted: one that cannot be moved stays where it is, and so does every folder still holding one.
    void recoverAndCleanUpFilesFromProjectDirectoryIfNecessary();
    // Lists the data folder on another thread for the check of the next recovery (which otherwise lists the
    // folder itself); the project document starts it when it begins reading a project. Discarded when
    // something may have changed the folder since.
    void beginListingDataFolder(const QString& dataFolder);
    // For a large data folder: the listing is held until the event loop runs (the window is made by then), so
    // that it shares the cores with neither the index read nor the window; the recovery then waits for it on
    // the main run loop.
    void listDataFolderOnceTheEventLoopRuns(const QString& dataFolder);
    // For a large data folder: a recovery that finds the listing still running does not hold up the window,
    // it runs on the main run loop once the listing is in (a small folder's listing is waited for).
    void setRecoveryWaitsForListingOnRunLoop(bool waitsOnRunLoop);
    void discardDataFolderListing();
    // The item type of a file by its extension and kind: text, PDF, web archive, image, media or other.
    static qint64 documentTypeForFileInsideProjectPackage(const QString& path);

    // Tests on sets of items (false for none).
    static bool documentsContainUnmovableRootFolder(const PLMBinderDocumentList& items);
    bool documentsContainDraftItems(const PLMBinderDocumentList& items) const;
    bool documentsContainTrashItems(const PLMBinderDocumentList& items) const;
    PLMBinderDocumentList binderDocumentsByRemovingTrashedItemsFromArray(const PLMBinderDocumentList& items) const;

    // "/Draft/Chapter 1/Scene" by display titles; "/" for none; "*** No path found ***" outside the tree.
    QString pathOfBinderDocument(const PLMBinderDocumentPointer& item) const;
    // 1 for a top-level item.
    quint64 levelOfBinderDocument(const PLMBinderDocumentPointer& item) const;
    static quint64 levelOfbinderDocument(const PLMBinderDocumentPointer& item);
    // Outline numbers such as "1.2.3"; "?" when none can be formed.
    QString hierarchicalNumberStringForBinderDocument_relativeToBinderDocument(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& ancestor) const;
    std::optional<QList<qint64>> hierarchicalNumbersForBinderDocument_relativeToBinderDocument(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& ancestor) const;

    // Title look-ups over the whole binder (lower-cased; loose punctuation lets straight and curly quotes
    // match). Titles first, then display titles. Types: nullopt for any type.
    PLMBinderDocumentPointer firstBinderDocumentWithTitle(const QString& title) const;
    PLMBinderDocumentPointer firstBinderDocumentWithTitle_types(
        const QString& title, const std::optional<QList<qint64>>& types) const;
    PLMBinderDocumentPointer firstBinderDocumentWithTitle_withLoosePunctuation(const QString& title, bool loose) const;
    PLMBinderDocumentPointer firstBinderDocumentWithTitle_types_withLoosePunctuation(
        const QString& title, const std::optional<QList<qint64>>& types, bool loose) const;
    PLMBinderDocumentPointer firstBinderDocumentWithTitle_fromArray_types_withLoosePunctuation(const QString& title,
        const PLMBinderDocumentList& items, const std::optional<QList<qint64>>& types, bool loose) const;
    PLMBinderDocumentPointer firstBinderDocumentWithTitleOrPlaceholderTitle_fromArray_types_withLoosePunctuation(
        const QString& title, const PLMBinderDocumentList& items, const std::optional<QList<qint64>>& types,
        bool loose) const;

    // The MIME types an item of the type may hold: images (not PDF), PDF, audio and video, web archives,
    // none for other files; nullopt for any other type.
    static std::optional<QStringList> fileTypesForDocumentType(qint64 type);

    // Hoisting: a folder shown as the binder's root, or null for the whole binder.
    PLMBinderDocumentPointer hoistedDocument() const { return m_hoistedDocument.lock(); }
    void setHoistedDocument(const PLMBinderDocumentPointer& item);

    // Handlers of the tree's notifications (public for the window controller's use).
    void binderNeedsReload();
    void willDeleteBinderDocuments(const PLMBinderDocumentList& items);
    void didDeleteBinderDocumentsCompletely();

    // The project document's share of pasteboard, drops and imported items (texts, files, RTF forms).
    void setPasteboardDocument(PLMBinderPasteboardPort* document) { m_pasteboardDocument = document; }
    PLMBinderPasteboardPort* pasteboardDocument() const { return m_pasteboardDocument; }

    // The parent rule of moves, copies and drops. reason: 0 none, 1 refused, 2 something but folders and
    // texts would land in the Draft folder. A null parent is the top level.
    bool binderDocuments_canBecomeChildOfBinderDocument_failureReason(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, int* reason) const;
    bool binderDocuments_canBecomeChildOfBinderDocument(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) const;
    // Copies inserted from another project (they still carry its identities and metadata) made this
    // project's own, their files copied from the other package; the user hears once of copies lacking files.
    void copyInsertedBinderDocumentFiles_oldProjectPath_newProjectPath(
        const PLMBinderDocumentList& items, const QString& oldProjectPath, const QString& newProjectPath);
    static bool nodewickNoteContainsImages(const QVariantMap& note);

    // Outline records and mind-map notes as new items with their files (not inserted).
    bool acceptQuorvOutlineDataDragWithItems_inParent_atIndex_importedItems(const QVariantList& records,
        const PLMBinderDocumentPointer& parent, qsizetype index, PLMBinderDocumentList* imported);
    PLMBinderDocumentPointer binderDocumentForQuorvOutlineItem(const QVariantMap& record);
    PLMBinderDocumentPointer binderDocumentForNodewickNote_isDraftDrop(const QVariantMap& note, bool isDraftDrop);
    // The extension of a file named by outside data: letters and digits only, at most 16; empty otherwise.
    static QString safeFileExtension(const QString& extension);

protected:
    // Before createNewBinder makes the binder of a new project: a subclass lets go of what it holds of the
    // former one (a drag in progress).
    virtual void newBinderWillBeCreated() { }
    void registerUndo(std::function<void()> inverse);
    void endEditing();
    void markChanged();
    const void* notificationObject() const;
    bool isDraftOrInDraft(const PLMBinderDocument& item) const;
    void removeAllUndoActions();
    // A new item holding the data as its file "content.<extension>"; null when the file cannot be written.
    PLMBinderDocumentPointer newFileItemFromData(
        const QString& title, qint64 type, const QString& extension, const QByteArray& data);
    // The groups of one mind-map drop are numbered from "Group" on.
    void restartNodewickGroupNumbers() { m_nodewickGroupCounter = 0; }
    // Registered for any sender; each handler runs only for this binder's project document.
    void observe(const QString& name, std::function<void(const platform::Notification&)> handler);
    // Ends every observation (a subclass, before its own state goes).
    void stopObserving() { m_observers.clear(); }

private:
    void _binderControllerInsertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index);
    void ensureIdentityOnArrival(const PLMBinderDocumentPointer& item);
    void prepareNewItem(const PLMBinderDocumentPointer& item, const QString& uuid);
    void postTreeChange(const QString& name, const PLMBinderDocumentPointer& parent);
    void postInserted(const PLMBinderDocumentPointer& parent);
    void postRemoved(const PLMBinderDocumentPointer& parent);
    void hoist(const PLMBinderDocumentPointer& item, bool storeUnhoistedState);
    PLMBinderDocumentPointer defaultTemplateForGroup(const PLMBinderDocumentPointer& group, bool* supplierInDraft);
    PLMBinderDocumentPointer copyOfTemplate(const PLMBinderDocumentPointer& templateItem, const QString& title);
    qsizetype indexInContents(const PLMBinderDocument* item) const;

    PLMBinderWindowPort* m_mainWindowController = nullptr;
    PLMBinderProjectPort* m_mainDocument = nullptr;
    PLMBinderMetadataPort* m_metadataModel = nullptr;
    PLMBinderOutlineViewPort* m_binder = nullptr;
    PLMBinderCollectionsPort* m_collectionsController = nullptr;
    PLMBinderPasteboardPort* m_pasteboardDocument = nullptr;

    PLMBinderDocumentList m_contents;
    std::weak_ptr<PLMBinderDocument> m_hoistedDocument;
    QHash<QString, PLMBinderDocumentPointer> m_lookUpTable;
    QString m_draftFolderUUID;
    QString m_researchFolderUUID;
    QString m_trashFolderUUID;
    PLMBinderDocumentPointer m_draftFolder;
    PLMBinderDocumentPointer m_researchFolder;
    PLMBinderDocumentPointer m_trashFolder;
    std::vector<platform::ObserverToken> m_observers;
    std::shared_ptr<PLMPendingDataFolderListing> m_pendingDataFolderListing;
    quint64 m_nodewickGroupCounter = 0;
};
