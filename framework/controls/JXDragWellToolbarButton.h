#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXActionAndMenuButton.h"
#include "platform/appkit/DragOperation.h"

#include <QStringList>

namespace platform {
class ToolbarItem;
}

// What a drag-well button asks of the toolbar's delegate (when the delegate offers it): whether it takes
// a drop on the item.
class JX_EXPORT JXDragWellToolbarItemDelegate {
public:
    virtual ~JXDragWellToolbarItemDelegate();
    virtual bool dragWellToolbarItem_acceptDrag(platform::ToolbarItem& item, const platform::DraggingInfo& info) = 0;
};

// A toolbar button that takes drops of the types registered for it on behalf of its toolbar item: it
// highlights while a drag is over it and hands the drop to the delegate of the item's toolbar.
class JX_EXPORT JXDragWellToolbarButton : public JXActionAndMenuButton {
    Q_OBJECT
public:
    explicit JXDragWellToolbarButton(QWidget* parent = nullptr);
    ~JXDragWellToolbarButton() override;

    // The item the button belongs to (not owned; the item clears it when it goes away).
    platform::ToolbarItem* toolbarItem() const { return m_toolbarItem; }
    void setToolbarItem(platform::ToolbarItem* item) { m_toolbarItem = item; }
    QStringList registeredDraggedTypes() const { return m_types; }
    void registerForDraggedTypes(const QStringList& types);
    bool isDragHighlighted() const { return m_highlighted; }

    // The platform's steps of a drag over the button, also for drops that do not come from Qt's own drags.
    quint64 draggingEntered(const platform::DraggingInfo& info);
    void draggingExited();
    bool performDragOperation(const platform::DraggingInfo& info);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool offersRegisteredType(const platform::DraggingInfo& info) const;
    void setDragHighlighted(bool highlighted);

    platform::ToolbarItem* m_toolbarItem = nullptr;
    QStringList m_types;
    bool m_highlighted = false;
};
