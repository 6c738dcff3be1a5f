#pragma once

// The project window's collections (the sidebar's tabs) for the code below the window: the editors, the
// quick reference, the compile sheet and run, and the sidebar's own bar and collection table. They reach it
// through the window (PLMWindowPort::collectionsController(), PLMEditorPaneWindowPort); the window's
// collections controller implements it.

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <memory>

class JXOutlineView;
class PLMBinderDocument;
class PLMCollection;
class PLMDocumentViewController;
class PLMWindowPort;
class QMimeData;
class QObject;
namespace platform {
struct DraggingInfo;
class TableView;
} // namespace platform

// Posted by the collections controller (object: the controller itself, not this interface: compare a
// notification's object with dynamic_cast<const void*>(port)).
inline const QString PLMCollectionsDidChangeNotification = QStringLiteral("PLMCollectionsDidChangeNotification");
inline const QString PLMCollectionsControllerWillDeleteCollectionNotification
    = QStringLiteral("PLMCollectionsControllerWillDeleteCollectionNotification");
inline const QString PLMCollectionsControllerDidUpdateBinderDocumentRepresentationContents
    = QStringLiteral("PLMCollectionsControllerDidUpdateBinderDocumentRepresentationContents");
// User-info keys of those notifications: the collection (a std::shared_ptr<PLMCollection>) and the
// representative item.
inline const QString PLMCollectionKey = QStringLiteral("Collection");
inline const QString PLMCollectionRepresentationKey = QStringLiteral("BinderDocument");

class PLM_EXPORT PLMCollectionsPort {
public:
    using CollectionPointer = std::shared_ptr<PLMCollection>;
    using CollectionList = QList<CollectionPointer>;
    using BinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
    using BinderDocumentList = QList<BinderDocumentPointer>;

    virtual ~PLMCollectionsPort();

    // --- The list ----------------------------------------------------------------------------------------------

    virtual const CollectionList& collections() const = 0;
    virtual CollectionPointer searchResultsCollection() const = 0;
    // Nothing for an empty identifier or none matching.
    virtual CollectionPointer collectionWithUniqueIdentifier(const QString& identifier) const = 0;
    // The selected tab's collection type; -1 without a selected tab.
    virtual qint64 currentCollectionType() const = 0;
    virtual void showBinderDocuments_inCollection(const BinderDocumentList& items, const CollectionPointer& collection)
        = 0;
    virtual void setTitle_forCollection(const QString& title, const CollectionPointer& collection) = 0;

    // --- Membership --------------------------------------------------------------------------------------------

    // The items a collection stands for: a search's results, an arbitrary collection's members, nothing for
    // the binder.
    virtual BinderDocumentList binderDocumentsInCollection(const CollectionPointer& collection) = 0;
    virtual bool collection_containsBinderDocuments(
        const CollectionPointer& collection, const BinderDocumentList& items) const = 0;
    virtual CollectionList collectionsContainingAnyOfBinderDocuments(const BinderDocumentList& items) = 0;
    virtual void addBinderDocuments_toArbitraryCollection(
        const BinderDocumentList& items, const CollectionPointer& collection)
        = 0;
    virtual void removeBinderDocuments_fromArbitraryCollection(
        const BinderDocumentList& items, const CollectionPointer& collection)
        = 0;
    // New items made in an editor that shows the collection (they go into its folder for new items).
    virtual void addNewItem_toArbitraryCollection_atIndex(
        const BinderDocumentPointer& item, const CollectionPointer& collection, qsizetype index)
        = 0;
    virtual void addNewItems_toArbitraryCollection_atIndex(
        const BinderDocumentList& items, const CollectionPointer& collection, qsizetype index)
        = 0;

    // --- Editors -----------------------------------------------------------------------------------------------

    // The stand-in item through which the editor shows the collection like a group.
    virtual BinderDocumentPointer binderDocumentRepresentationForCollectionWithIdentifier_forDocumentViewController(
        const QString& identifier, const PLMDocumentViewController* editor)
        = 0;
    virtual void updateBinderDocumentRepresentationsForCurrentTab() = 0;

    // --- The sidebar -------------------------------------------------------------------------------------------

    // The project window that shows the tabs; null before one is set.
    virtual PLMWindowPort* mainWindowController() const = 0;
    // The sidebar's lists (null before the interface is loaded).
    virtual JXOutlineView* binder() const = 0;
    virtual platform::TableView* searchResultsTableView() const = 0;
    virtual platform::TableView* arbitraryCollectionTableView() const = 0;

    // --- Drags of binder items ---------------------------------------------------------------------------------

    // The binder's drag and drop of items as the collection tabs and table use them: the binder's pasteboard
    // item but for the outline data it only promises, the dragged items, the test of a local drag (or one from
    // a view of this project's window), and the parent rule and moves for Option-drops onto a row's item. Until
    // the sidebar is loaded a drag carries only the items' UUIDs and nothing is moved.
    virtual void setUpPasteboardForDrag_withBinderItems_source(
        QMimeData& data, const BinderDocumentList& items, QObject* source)
        = 0;
    virtual void draggingSession_endedWithOperation_source(quint64 operation, QObject* source) = 0;
    virtual bool binderDocumentsDragIsLocal(const platform::DraggingInfo& info) const = 0;
    virtual BinderDocumentList draggedItems() const = 0;
    virtual quint64 validateInternalDrop_inParent(
        const platform::DraggingInfo& info, const BinderDocumentPointer& parent)
        = 0;
    virtual bool acceptLocalDrop_parent_childIndex(
        const platform::DraggingInfo& info, const BinderDocumentPointer& parent, qsizetype childIndex)
        = 0;
};
