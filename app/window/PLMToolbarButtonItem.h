#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/Toolbar.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <memory>

class QMenu;
class PLMToolbarButtonItem;

// What the toolbar's drop and popover items ask of their owner.
class PLM_EXPORT PLMToolbarButtonItemDelegate {
public:
    virtual ~PLMToolbarButtonItemDelegate();
    // A drop of a registered type on the item's button; true when taken.
    virtual bool dragWellToolbarItem_acceptDrag(PLMToolbarButtonItem& item, const platform::DraggingInfo& info) = 0;
    // Asked before the item's popover closes.
    virtual bool shouldClosePopoverForToolbarItem(PLMToolbarButtonItem& item)
    {
        Q_UNUSED(item);
        return true;
    }
};

// The project window's toolbar buttons until the framework's toolbar items come: a button (46 x 27 at the
// least) whose template image is drawn in its tint colour and which sends the item's action; a capsule
// button with a menu on press and hold (or at once); a capsule button that shows a view in a popover; each
// may accept drops of the registered types.
class PLM_EXPORT PLMToolbarButtonItem : public platform::ToolbarItem {
public:
    enum class Kind { Button, PopUp, Popover };

    PLMToolbarButtonItem(const QString& identifier, Kind kind);
    ~PLMToolbarButtonItem() override;

    Kind kind() const { return m_kind; }
    QToolButton* button() const { return m_button; }
    // The named image (a missing one leaves the button with its label).
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name);
    QColor iconTintColor() const { return m_tint; }
    void setIconTintColor(const QColor& color);
    void setImage(const QIcon& image) override;
    void setAction(const QString& action) override;

    // Pop-up: the menu, shown on press and hold, or on every click when shown at once.
    QMenu* menu() const { return m_menu; }
    void setMenu(QMenu* menu);
    bool showsMenuImmediately() const { return m_showsMenuImmediately; }
    void setShowsMenuImmediately(bool immediately);

    // Popover: the view shown (made when the popover first opens) and whether it is open.
    void setPopoverViewMaker(std::function<QWidget*()> maker) { m_popoverViewMaker = std::move(maker); }
    void showPopover();
    void closePopover();
    bool isPopoverShown() const;

    // Drops of these pasteboard types go to the delegate.
    QStringList dragTypes() const { return m_dragTypes; }
    void setDragTypes(const QStringList& types);
    PLMToolbarButtonItemDelegate* delegate() const { return m_delegate; }
    void setDelegate(PLMToolbarButtonItemDelegate* delegate) { m_delegate = delegate; }
    bool acceptDrop(const platform::DraggingInfo& info);
    // Shows the current label, image and menu.
    void updateButton();

private:
    Kind m_kind;
    QPointer<QToolButton> m_button;
    QString m_imageName;
    QColor m_tint;
    QIcon m_untintedImage;
    QPointer<QMenu> m_menu;
    bool m_showsMenuImmediately = false;
    std::function<QWidget*()> m_popoverViewMaker;
    std::unique_ptr<platform::Popover> m_popover;
    QStringList m_dragTypes;
    PLMToolbarButtonItemDelegate* m_delegate = nullptr;
};

// The named image of the application, drawn in the colour (none: as it is).
QIcon PLM_EXPORT PLMToolbarImageNamed(const QString& name, const QColor& tint = QColor());
