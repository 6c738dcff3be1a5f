#include "PLMCollectionDragServices.h"

#include "PLMBinderController.h"

#include <QMimeData>
#include <QWidget>

PLMCollectionDragServices::PLMCollectionDragServices(PLMBinderController* binder, QWidget* window)
    : m_binder(binder)
    , m_window(window)
{
}

PLMCollectionDragServices::~PLMCollectionDragServices() = default;

void PLMCollectionDragServices::setUpPasteboardForDrag_withBinderItems_source(
    QMimeData& data, const PLMBinderDocumentList& items, QObject*)
{
    const QByteArray uuids = PLMBinderController::uniqueIDsForBinderDocuments(items).join(QLatin1Char('\n')).toUtf8();
    data.setData(PLMPasteboardTypeBinderItem, uuids);
    data.setData(PLMPasteboardTypeBinderUUID, uuids);
    if (m_binder)
        m_binder->setDraggedItems(items);
}

void PLMCollectionDragServices::draggingSession_endedWithOperation_source(quint64, QObject*)
{
    if (m_binder)
        m_binder->setDraggedItems({});
}

bool PLMCollectionDragServices::binderDocumentsDragIsLocal(const platform::DraggingInfo& info) const
{
    const auto* source = qobject_cast<const QWidget*>(info.source.data());
    return source && m_window && source->window() == m_window->window();
}

PLMBinderDocumentList PLMCollectionDragServices::draggedItems() const
{
    return m_binder ? m_binder->draggedItems() : PLMBinderDocumentList();
}

quint64 PLMCollectionDragServices::validateInternalDrop_inParent(
    const platform::DraggingInfo&, const PLMBinderDocumentPointer&)
{
    return platform::DragOperation::None;
}

bool PLMCollectionDragServices::acceptLocalDrop_parent_childIndex(
    const platform::DraggingInfo&, const PLMBinderDocumentPointer&, qsizetype)
{
    return false;
}
