// Where a drag of binder items comes from, the drag data of items dragged out of a view of the project
// window, and forgetting them when the drag ends.

#include "app/binder/PLMBinderController.h"
#include "app/binder/PLMMainWindowServices.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/PropertyList.h"

#include <QMimeData>
#include <QWidget>

bool PLMBinderController::binderDocumentsDragIsLocal(const platform::DraggingInfo& info) const
{
    const auto* source = qobject_cast<const QWidget*>(info.source.data());
    QWidget* projectWindow = m_mainWindowController ? m_mainWindowController->window() : nullptr;
    if (!source || !projectWindow)
        return false;
    // The project window's own views, or those of a panel the window owns.
    for (const QWidget* window = source->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window == projectWindow)
            return true;
    }
    return false;
}

QMimeData* PLMBinderController::pasteboardItemForDraggedBinderItems_source_freeformInfo(
    const PLMBinderDocumentList& items, QObject* source, const QVariant& freeformInfo)
{
    Q_UNUSED(source);
    Q_UNUSED(freeformInfo);
    if (items.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(uniqueIDsForBinderDocuments(items)));
    QStringList titles;
    for (const PLMBinderDocumentPointer& item : items)
        titles.append(item->title());
    data->setText(titles.join(QLatin1Char('\n')));
    setDraggedItems(items);
    return data;
}

void PLMBinderController::draggingSession_endedWithOperation_source(quint64 operation, QObject* source)
{
    Q_UNUSED(operation);
    Q_UNUSED(source);
    setDraggedItems({});
}
