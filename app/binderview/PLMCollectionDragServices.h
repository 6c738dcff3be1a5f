#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "platform/appkit/DragOperation.h"

class PLMBinderController;
class QMimeData;
class QObject;
class QWidget;

// What the collection tabs and table need of the binder's drag and drop of items: the binder's pasteboard
// item, its dragged items, its test of a local drag (or a view of this project's window), and its parent
// rule and moves for drops onto a row's item. Without a binder a drag carries only the items' UUIDs and
// nothing is moved.
class PLM_EXPORT PLMCollectionDragServices {
public:
    explicit PLMCollectionDragServices(PLMBinderController* binder = nullptr, QWidget* window = nullptr);
    virtual ~PLMCollectionDragServices();

    virtual void setUpPasteboardForDrag_withBinderItems_source(
        QMimeData& data, const PLMBinderDocumentList& items, QObject* source);
    virtual void draggingSession_endedWithOperation_source(quint64 operation, QObject* source);
    virtual bool binderDocumentsDragIsLocal(const platform::DraggingInfo& info) const;
    // The items of a local drag of binder items.
    virtual PLMBinderDocumentList draggedItems() const;
    // Moving the dragged items into the parent (Option-drops onto a row).
    virtual quint64 validateInternalDrop_inParent(
        const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent);
    virtual bool acceptLocalDrop_parent_childIndex(
        const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, qsizetype childIndex);

protected:
    PLMBinderController* m_binder = nullptr;
    QWidget* m_window = nullptr;
};
