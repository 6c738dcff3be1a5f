#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXActionAndMenuButton.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/Toolbar.h"
#include "platform/foundation/NotificationCenter.h"

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <memory>

class JXPopoverToolbarItem;
class QPropertyAnimation;

namespace platform {
class ViewController;
}

// What a popover toolbar item asks of its toolbar's delegate, when the delegate offers it.
class JX_EXPORT JXPopoverToolbarItemDelegate {
public:
    virtual ~JXPopoverToolbarItemDelegate();
    // False keeps the popover open when the user would close it.
    virtual bool shouldClosePopoverForToolbarItem(JXPopoverToolbarItem& item) = 0;
};

// What the item tells the controller of its detachable window, when the controller offers it: the popover's
// content is about to move into the window.
class JX_EXPORT JXToolbarPopoverDetaching {
public:
    virtual ~JXToolbarPopoverDetaching();
    virtual void willDetachFromToolbarPopover(JXPopoverToolbarItem& item) = 0;
};

// A toolbar item whose button opens a popover showing a view controller's view; dragging the popover off
// moves the content into a detachable window the owner supplies, and a later click brings that window
// forward with a shake instead of opening a second popover. A plain item follows the toolbar's size mode
// (32- or 24-point images); a capsule item (46 x 27, bordered) ignores it and shows its image tinted and
// unscaled. With drag types the button takes drops for the toolbar's delegate. Main thread.
class JX_EXPORT JXPopoverToolbarItem : public platform::ToolbarItem, public platform::PopoverDelegate {
public:
    // The designated constructor: allowsSizeChange is forced off in capsule style.
    JXPopoverToolbarItem(const QString& identifier, QSize buttonSize, bool allowsSizeChange, bool usesCapsuleStyle,
        const QStringList& dragTypes = {});
    // 32 x 32, following the size mode.
    explicit JXPopoverToolbarItem(const QString& identifier);
    // 24 x 24 in the small size mode (2), else 32 x 32, following the size mode.
    static std::unique_ptr<JXPopoverToolbarItem> withToolbarSizeMode(
        const QString& identifier, int sizeMode, const QStringList& dragTypes = {});
    // 46 x 27 capsule.
    static std::unique_ptr<JXPopoverToolbarItem> asCapsule(
        const QString& identifier, const QStringList& dragTypes = {});
    ~JXPopoverToolbarItem() override;

    bool usesCapsuleStyle() const { return m_usesCapsuleStyle; }
    bool allowsSizeChange() const { return m_allowsSizeChange; }
    void setAllowsSizeChange(bool allows);
    // The popover's content (not owned).
    platform::ViewController* viewController() const { return m_viewController; }
    void setViewController(platform::ViewController* controller) { m_viewController = controller; }
    int popoverBehavior() const { return m_popoverBehavior; }
    void setPopoverBehavior(int behavior);
    // The window that takes the content when the popover detaches (not owned).
    QWidget* detachableWindow() const { return m_detachableWindow; }
    void setDetachableWindow(QWidget* window) { m_detachableWindow = window; }
    QColor iconTintColor() const { return m_iconTintColor; }
    void setIconTintColor(const QColor& color);

    JXActionAndMenuButton* button() const { return m_button; }
    platform::Popover* popover() const { return m_popover.get(); }
    bool isPopoverShown() const { return m_popover && m_popover->isShown(); }
    const platform::Image& originalImage() const { return m_originalImage; }
    const platform::Image& smallImage() const { return m_smallImage; }
    const platform::Image& regularImage() const { return m_regularImage; }
    // The image the button shows now.
    const platform::Image& shownImage() const { return m_shownImage; }

    using platform::ToolbarItem::setImage;
    void setImage(const platform::Image& image);
    void setImage(const QIcon& image) override;
    void setLabel(const QString& label);
    void setToolTip(const QString& toolTip) override;
    QString toolTip() const override;

    // The button's action: opens the popover, or brings a detached one forward; a shown popover closes as
    // the user would close it (the button toggles).
    void showPopover();
    // The menu form's action: brings the detachable window forward and makes it active.
    void showPopoverPanel();
    // Keeps the image in step with the toolbar's size mode.
    void validate() override;
    // The sideways shake of a detached window: five times left and right by 2% of its width, 0.3 seconds.
    static std::unique_ptr<QPropertyAnimation> shakeAnimation(QWidget& window);

    bool popoverShouldDetach(platform::Popover& popover) override;
    QWidget* detachableWindowForPopover(platform::Popover& popover) override;
    bool popoverShouldClose(platform::Popover& popover) override;
    void popoverDidClose(platform::Popover& popover) override;

private:
    void createButton(QSize size, const QStringList& dragTypes);
    void updateImageForCurrentSize();
    void updateTintedImage();
    void showImage(const platform::Image& image);
    void toolbarSizeWillChange(const platform::Notification& notification);
    int toolbarSizeMode() const;

    bool m_usesCapsuleStyle = false;
    bool m_allowsSizeChange = false;
    platform::ViewController* m_viewController = nullptr;
    int m_popoverBehavior = 1;
    QPointer<QWidget> m_detachableWindow;
    QColor m_iconTintColor;
    QPointer<JXActionAndMenuButton> m_button;
    std::unique_ptr<platform::Popover> m_popover;
    platform::Image m_originalImage;
    platform::Image m_smallImage;
    platform::Image m_regularImage;
    platform::Image m_shownImage;
    platform::ObserverToken m_sizeModeObserver;
    std::unique_ptr<QObject> m_appearanceWatcher;
};
