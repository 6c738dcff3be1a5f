/*
 * Turns Qt's drag events into the platform's dragging steps and answers Qt with their results. The
 * registered types decide whether a drag may enter; the toolbar's delegate, looked up at the
 * moment of the drop, decides whether the drop is taken.
 */
#include "JXDragWellToolbarButton.h"

#include "platform/appkit/Toolbar.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace jxdragwelltoolbarbutton {

// Serves both enter and drop, as QDragEnterEvent derives from QDropEvent. The data pointer is
// borrowed from the event, so the info must not be kept after the handler returns.
platform::DraggingInfo infoForDrop(const QDropEvent& event)
{
    platform::DraggingInfo info;
    info.data = event.mimeData();
    info.source = event.source();
    info.location = event.position();
    return info;
}

} // namespace jxdragwelltoolbarbutton

JXDragWellToolbarItemDelegate::~JXDragWellToolbarItemDelegate() = default;

JXDragWellToolbarButton::JXDragWellToolbarButton(QWidget* parent)
    : JXActionAndMenuButton(parent)
{
}

JXDragWellToolbarButton::~JXDragWellToolbarButton()
{
    m_toolbarItem = nullptr;
}

void JXDragWellToolbarButton::registerForDraggedTypes(const QStringList& types)
{
    m_types = types;
    // An empty list turns drops off altogether, so Qt sends no drag events here.
    setAcceptDrops(!types.isEmpty());
}

bool JXDragWellToolbarButton::offersRegisteredType(const platform::DraggingInfo& info) const
{
    for (const QString& type : m_types)
        if (info.data && info.data->hasFormat(type))
            return true;
    return false;
}

void JXDragWellToolbarButton::setDragHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    setDown(highlighted);
}

quint64 JXDragWellToolbarButton::draggingEntered(const platform::DraggingInfo& info)
{
    if (!offersRegisteredType(info))
        return platform::DragOperation::None;
    setDragHighlighted(true);
    return platform::DragOperation::Generic;
}

void JXDragWellToolbarButton::draggingExited()
{
    setDragHighlighted(false);
}

bool JXDragWellToolbarButton::performDragOperation(const platform::DraggingInfo& info)
{
    // Qt sends no leave event after a drop, so the highlight has to end here, whether or not the
    // drop is taken.
    setDragHighlighted(false);
    platform::ToolbarItem* item = m_toolbarItem;
    platform::Toolbar* toolbar = item ? item->toolbar() : nullptr;
    // The cast finds out whether the delegate offers the drag-well interface. A missing item,
    // toolbar, delegate or interface makes the drop refused.
    auto* delegate = toolbar ? dynamic_cast<JXDragWellToolbarItemDelegate*>(toolbar->delegate()) : nullptr;
    return delegate && delegate->dragWellToolbarItem_acceptDrag(*item, info);
}

void JXDragWellToolbarButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (draggingEntered(jxdragwelltoolbarbutton::infoForDrop(*event)) != platform::DragOperation::None)
        event->acceptProposedAction();
    else
        event->ignore();
}

void JXDragWellToolbarButton::dragLeaveEvent(QDragLeaveEvent* event)
{
    draggingExited();
    event->accept();
}

void JXDragWellToolbarButton::dropEvent(QDropEvent* event)
{
    if (performDragOperation(jxdragwelltoolbarbutton::infoForDrop(*event)))
        event->acceptProposedAction();
    else
        event->ignore();
}
