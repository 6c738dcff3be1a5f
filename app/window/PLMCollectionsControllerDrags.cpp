// Drags of binder items onto the collection tabs and table, through the binder's controller once the sidebar
// is loaded.

#include "app/window/PLMCollectionsController.h"

#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMWindowPort.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/PropertyList.h"

#include <QMimeData>
#include <QWidget>
#include <memory>

namespace {

// Gives null until the sidebar's nib is loaded, even if a binder controller already exists. The
// one null test in each drag method therefore covers both a sidebar that isn't loaded and a binder
// that is missing.
PLMBinderController* binderOfLoadedSidebar(const PLMCollectionsController& collections)
{
    return collections.isNibLoaded() ? collections.binderController() : nullptr;
}

} // namespace

void PLMCollectionsController::setUpPasteboardForDrag_withBinderItems_source(
    QMimeData& data, const PLMBinderDocumentList& items, QObject* source)
{
    if (PLMBinderController* binder = binderOfLoadedSidebar(*this)) {
        // The binder's pasteboard item, but for the outline data it only promises.
        const std::unique_ptr<PLMBinderPasteboardItem> item(
            binder->pasteboardItemForDraggedBinderItems_source_freeformInfo(items, source));
        // With a binder present but no item from it, the drag carries nothing; the identifier
        // fallback further down is not tried.
        if (!item)
            return;
        // The item is destroyed when this block ends, so the bytes of each format are copied into
        // the drag's data now.
        for (const QString& type : item->formats()) {
            if (type != PLMPasteboardTypeOutlineData)
                data.setData(type, item->data(type));
        }
        return;
    }
    // Without a loaded binder the drag still carries the dragged identifiers, as a binary property
    // list. The second type is set with empty bytes, so its presence is all that a receiver can
    // learn from it.
    data.setData(PLMPasteboardTypeBinderUUID,
        platform::writeBinaryPropertyList(PLMBinderTree::uniqueIDsForBinderDocuments(items)));
    data.setData(PLMPasteboardTypeBinderItem, {});
}

void PLMCollectionsController::draggingSession_endedWithOperation_source(quint64 operation, QObject* source)
{
    if (PLMBinderController* binder = binderOfLoadedSidebar(*this))
        binder->draggingSession_endedWithOperation_source(operation, source);
}

bool PLMCollectionsController::binderDocumentsDragIsLocal(const platform::DraggingInfo& info) const
{
    PLMBinderController* binder = binderOfLoadedSidebar(*this);
    // A yes from the binder settles it. A no, or no binder, still leaves the comparison of windows
    // below.
    if (binder && binder->binderDocumentsDragIsLocal(info))
        return true;
    // Both sides are compared by top-level window, so a drag from any widget in this project's
    // window counts as local. A source that is null or not a widget gives false.
    const QWidget* window = m_isNibLoaded && m_mainWindowController ? m_mainWindowController->window() : nullptr;
    const auto* source = qobject_cast<const QWidget*>(info.source.data());
    return source && window && source->window() == window->window();
}

PLMBinderDocumentList PLMCollectionsController::draggedItems() const
{
    PLMBinderController* binder = binderOfLoadedSidebar(*this);
    return binder ? binder->draggedItems() : PLMBinderDocumentList();
}

quint64 PLMCollectionsController::validateInternalDrop_inParent(
    const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent)
{
    PLMBinderController* binder = binderOfLoadedSidebar(*this);
    // The final true restricts the drop to local drags; without a loaded binder the drop is
    // refused.
    return binder ? binder->validateInternalDrop_inParent_restrictToLocal(info, parent, true)
                  : platform::DragOperation::None;
}

bool PLMCollectionsController::acceptLocalDrop_parent_childIndex(
    const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, qsizetype childIndex)
{
    PLMBinderController* binder = binderOfLoadedSidebar(*this);
    return binder && binder->acceptLocalDrop_parent_childIndex_labelIndex(info, parent, childIndex);
}
