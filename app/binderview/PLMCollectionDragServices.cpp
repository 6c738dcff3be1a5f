/*
 * Connects drags that start or land in the collection views with the binder controller, which does
 * the real work when there is one. A drag begins by filling the mime data and is later tested for
 * being local, validated against a parent, accepted and ended, each step going to the same binder.
 * Without a binder the drop methods refuse, and only the writing of UUIDs and the window test
 * still work.
 */
#include "PLMCollectionDragServices.h"

#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "platform/foundation/PropertyList.h"

#include <QMimeData>
#include <QWidget>
#include <memory>

// Both pointers are borrowed and not tracked: either may be null, but one that is set must stay
// valid while this object is used.
PLMCollectionDragServices::PLMCollectionDragServices(PLMBinderController* binder, QWidget* window)
    : m_binder(binder)
    , m_window(window)
{
}

PLMCollectionDragServices::~PLMCollectionDragServices() = default;

void PLMCollectionDragServices::setUpPasteboardForDrag_withBinderItems_source(
    QMimeData& data, const PLMBinderDocumentList& items, QObject* source)
{
    if (m_binder) {
        // The binder's pasteboard item, but for the outline data it only promises.
        const std::unique_ptr<PLMBinderPasteboardItem> item(
            m_binder->pasteboardItemForDraggedBinderItems_source_freeformInfo(items, source));
        // Without an item the mime data stays untouched; the UUID form below serves a missing
        // binder only and is no fallback for this case.
        if (!item)
            return;
        for (const QString& type : item->formats()) {
            if (type != PLMPasteboardTypeOutlineData)
                data.setData(type, item->data(type));
        }
        return;
    }
    data.setData(PLMPasteboardTypeBinderUUID,
        platform::writeBinaryPropertyList(PLMBinderController::uniqueIDsForBinderDocuments(items)));
    // Set with no bytes, so the type is listed among the formats although the UUIDs carry the
    // content.
    data.setData(PLMPasteboardTypeBinderItem, {});
}

void PLMCollectionDragServices::draggingSession_endedWithOperation_source(quint64 operation, QObject* source)
{
    if (m_binder)
        m_binder->draggingSession_endedWithOperation_source(operation, source);
}

bool PLMCollectionDragServices::binderDocumentsDragIsLocal(const platform::DraggingInfo& info) const
{
    // A no from the binder is not final: a drag from another widget of the same window still
    // counts as local below.
    if (m_binder && m_binder->binderDocumentsDragIsLocal(info))
        return true;
    const auto* source = qobject_cast<const QWidget*>(info.source.data());
    // Comparing window() on both sides lets m_window be any widget inside the project's window. A
    // source that is missing or no widget gives false.
    return source && m_window && source->window() == m_window->window();
}

PLMBinderDocumentList PLMCollectionDragServices::draggedItems() const
{
    return m_binder ? m_binder->draggedItems() : PLMBinderDocumentList();
}

quint64 PLMCollectionDragServices::validateInternalDrop_inParent(
    const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent)
{
    // The final true restricts the drop to local drags.
    return m_binder ? m_binder->validateInternalDrop_inParent_restrictToLocal(info, parent, true)
                    : platform::DragOperation::None;
}

bool PLMCollectionDragServices::acceptLocalDrop_parent_childIndex(
    const platform::DraggingInfo& info, const PLMBinderDocumentPointer& parent, qsizetype childIndex)
{
    return m_binder && m_binder->acceptLocalDrop_parent_childIndex_labelIndex(info, parent, childIndex);
}
