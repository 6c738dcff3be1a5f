/*
 * Ties a toolbar button, a popover and an optional detachable window together, so that one click
 * handler decides which of them comes forward. Images follow a separate path: setImage keeps the
 * original, scaled or tinted copies are made from it, and showImage puts one on the button and
 * records it for validate. A popover lives from one showing to its close; popoverDidClose gives it
 * up and the next click builds another. The view controller, its view and the detachable window
 * belong to others, so the item takes care to let go of them unharmed.
 */
#include "JXPopoverToolbarItem.h"

#include "framework/controls/JXDragWellToolbarButton.h"
#include "framework/controls/JXToolbarItemImages.h"
#include "framework/foundation/JXCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ViewController.h"
#include "platform/appkit/WindowController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QWidget>

using namespace JXToolbarItemImages;

JXPopoverToolbarItemDelegate::~JXPopoverToolbarItemDelegate() = default;
JXToolbarPopoverDetaching::~JXToolbarPopoverDetaching() = default;

// The two flags are set before the body because createButton reads the capsule flag. A capsule
// therefore never subscribes to size mode changes, even when allowsSizeChange is passed as true.
JXPopoverToolbarItem::JXPopoverToolbarItem(const QString& identifier, QSize buttonSize, bool allowsSizeChange,
    bool usesCapsuleStyle, const QStringList& dragTypes)
    : platform::ToolbarItem(identifier)
    , m_usesCapsuleStyle(usesCapsuleStyle)
    , m_allowsSizeChange(allowsSizeChange && !usesCapsuleStyle)
{
    createButton(buttonSize, dragTypes);
    // The menu form starts without a title; setLabel fills it in later and leaves the command as
    // it is.
    setMenuFormRepresentation({QString(), jxcommand::showPopoverPanel, nullptr, 0, {}});
    if (m_allowsSizeChange) {
        m_sizeModeObserver = platform::observe(JXToolbarWillChangeSizeModeNotification, nullptr,
            [this](const platform::Notification& note) { toolbarSizeWillChange(note); });
    }
}

JXPopoverToolbarItem::JXPopoverToolbarItem(const QString& identifier)
    : JXPopoverToolbarItem(identifier, RegularButtonSize, true, false)
{
}

std::unique_ptr<JXPopoverToolbarItem> JXPopoverToolbarItem::withToolbarSizeMode(
    const QString& identifier, int sizeMode, const QStringList& dragTypes)
{
    return std::make_unique<JXPopoverToolbarItem>(identifier, buttonSizeForSizeMode(sizeMode), true, false, dragTypes);
}

std::unique_ptr<JXPopoverToolbarItem> JXPopoverToolbarItem::asCapsule(
    const QString& identifier, const QStringList& dragTypes)
{
    return std::make_unique<JXPopoverToolbarItem>(identifier, CapsuleButtonSize, false, true, dragTypes);
}

JXPopoverToolbarItem::~JXPopoverToolbarItem()
{
    // The watcher goes first because its callback captures this and would otherwise call
    // updateTintedImage on an item being destroyed.
    m_appearanceWatcher.reset();
    // The button may already be gone, in which case the cast gives null. If it is still there, it
    // must not keep a pointer to this item.
    if (auto* well = qobject_cast<JXDragWellToolbarButton*>(m_button.data()))
        well->setToolbarItem(nullptr);
    // A content view still in the popover's window goes with it (its view controller may be gone already).
    if (m_popover)
        m_popover->setDelegate(nullptr);
    m_viewController = nullptr;
}

// Builds the button and starts the popover state afresh. Only a button with drag types is a drag
// well, and that one needs a pointer back to the item.
void JXPopoverToolbarItem::createButton(QSize size, const QStringList& dragTypes)
{
    setView(nullptr);
    JXActionAndMenuButton* button;
    if (!dragTypes.isEmpty()) {
        auto* well = new JXDragWellToolbarButton();
        well->setToolbarItem(this);
        well->registerForDraggedTypes(dragTypes);
        button = well;
    } else {
        button = new JXActionAndMenuButton();
    }
    button->setObjectName(itemIdentifier());
    button->resize(size);
    button->setMinimumSize(size);
    button->setAutoRaise(!m_usesCapsuleStyle);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setClickHandler([this] { showPopover(); });
    m_button = button;
    m_popover.reset();
    m_popoverBehavior = 1;
    setView(button);
    setMinSize(size);
    // A capsule may grow sideways but not in height: a 46 x 27 button gets a minimum of 46 x 27
    // and a maximum height of 27 with no practical width limit. A plain item is held at exactly
    // its size.
    setMaxSize(m_usesCapsuleStyle ? QSize(QWIDGETSIZE_MAX, size.height()) : size);
    m_appearanceWatcher
        = std::make_unique<JXToolbarItemImages::AppearanceWatcher>(button, [this] { updateTintedImage(); });
}

int JXPopoverToolbarItem::toolbarSizeMode() const
{
    return toolbar() ? int(toolbar()->sizeMode()) : RegularSizeMode;
}

// Last step of each image path. The image is recorded even when the button is gone, since validate
// judges the present size from it.
void JXPopoverToolbarItem::showImage(const platform::Image& image)
{
    m_shownImage = image;
    if (!m_button)
        return;
    m_button->setIcon(iconForImage(image));
    if (!image.isNull())
        m_button->setIconSize(image.size().toSize());
    // Without an image the label shows, so that no button is blank.
    m_button->setText(label());
    m_button->setToolButtonStyle(image.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

void JXPopoverToolbarItem::setImage(const platform::Image& image)
{
    m_originalImage = image;
    // The base item gets its own 16 x 16 copy; the button's image is chosen separately below.
    platform::ToolbarItem::setImage(iconForImage(copyWithSize(image, QSizeF(16, 16))));
    if (m_usesCapsuleStyle)
        showImage(tinted(image, m_iconTintColor));
    else
        updateImageForCurrentSize();
}

void JXPopoverToolbarItem::setImage(const QIcon& image)
{
    setImage(imageOfIcon(image));
}

void JXPopoverToolbarItem::setLabel(const QString& label)
{
    platform::ToolbarItem::setLabel(label);
    // The form is read, changed and written back so that its command survives a new title.
    MenuForm form = menuFormRepresentation();
    form.title = label;
    setMenuFormRepresentation(form);
    if (m_button)
        m_button->setText(label);
}

void JXPopoverToolbarItem::setToolTip(const QString& toolTip)
{
    platform::ToolbarItem::setToolTip(toolTip);
    if (m_button)
        m_button->setToolTip(toolTip);
}

QString JXPopoverToolbarItem::toolTip() const
{
    return m_button ? m_button->toolTip() : platform::ToolbarItem::toolTip();
}

void JXPopoverToolbarItem::setIconTintColor(const QColor& color)
{
    m_iconTintColor = color;
    updateTintedImage();
}

void JXPopoverToolbarItem::setAllowsSizeChange(bool allows)
{
    allows = allows && !m_usesCapsuleStyle;
    if (allows == m_allowsSizeChange)
        return;
    m_allowsSizeChange = allows;
    // The observer is made once and kept when size changes are turned off again;
    // toolbarSizeWillChange checks the flag itself.
    if (allows && !m_sizeModeObserver) {
        m_sizeModeObserver = platform::observe(JXToolbarWillChangeSizeModeNotification, nullptr,
            [this](const platform::Notification& note) { toolbarSizeWillChange(note); });
    }
    updateImageForCurrentSize();
}

void JXPopoverToolbarItem::setPopoverBehavior(int behavior)
{
    m_popoverBehavior = behavior;
    if (m_popover)
        m_popover->setBehavior(platform::Popover::Behavior(behavior));
}

// Makes the copies from the original each time, so repeated changes of size never scale an already
// scaled image. With size changes off both copies stay null and the original is shown at its own
// size.
void JXPopoverToolbarItem::updateImageForCurrentSize()
{
    if (m_usesCapsuleStyle || m_originalImage.isNull())
        return;
    m_regularImage = platform::Image();
    m_smallImage = platform::Image();
    if (!m_allowsSizeChange) {
        showImage(m_originalImage);
        return;
    }
    m_regularImage = copyWithSize(m_originalImage, QSizeF(RegularButtonSize));
    m_smallImage = copyWithSize(m_originalImage, QSizeF(SmallButtonSize));
    showImage(toolbarSizeMode() == SmallSizeMode ? m_smallImage : m_regularImage);
}

// Runs when the tint colour changes and from the appearance watcher. A capsule is tinted anew from
// its original, while a plain item makes its scaled copies again.
void JXPopoverToolbarItem::updateTintedImage()
{
    if (m_usesCapsuleStyle) {
        if (!m_originalImage.isNull())
            showImage(tinted(m_originalImage, m_iconTintColor));
    } else {
        updateImageForCurrentSize();
    }
}

void JXPopoverToolbarItem::toolbarSizeWillChange(const platform::Notification& notification)
{
    // The observer is registered without a particular sender, so notifications from other toolbars
    // have to be dropped here.
    if (m_usesCapsuleStyle || !m_allowsSizeChange || !toolbar() || notification.object != toolbar())
        return;
    // The new mode is taken from the notification, not from toolbar(), as the change is only being
    // announced.
    const int mode = notification.userInfo.value(NewSizeModeKey).toInt();
    const QSize side = buttonSizeForSizeMode(mode);
    setMinSize(side);
    setMaxSize(side);
    if (m_button)
        m_button->setMinimumSize(side);
    showImage(mode == SmallSizeMode ? m_smallImage : m_regularImage);
}

void JXPopoverToolbarItem::validate()
{
    platform::ToolbarItem::validate();
    if (!m_allowsSizeChange || !toolbar())
        return;
    // Catches up with a mode the notification did not bring, for example when the item joined its
    // toolbar later. The width of the shown image tells the size: 24 points wide in regular mode
    // means the regular copy must replace it.
    const int mode = toolbarSizeMode();
    const bool small = m_shownImage.size().width() == SmallButtonSize.width();
    if (mode == SmallSizeMode && !small)
        showImage(m_smallImage);
    else if (mode == RegularSizeMode && small)
        showImage(m_regularImage);
}

void JXPopoverToolbarItem::showPopover()
{
    if (!m_viewController) {
        platform::beep();
        qWarning("*** JXPopoverToolbarItem -showPopover: called with no view controller.");
        return;
    }
    // This test comes before the popover ones: while the content sits in its own window, a click
    // must not pull the view back into a popover.
    if (m_detachableWindow && m_detachableWindow->isVisible()) {
        m_detachableWindow->raise();
        m_detachableWindow->activateWindow();
        // Wayland does not let a program move its windows.
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            shakeAnimation(*m_detachableWindow).release()->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    if (isPopoverShown()) {
        m_popover->performClose();
        return;
    }
    if (!m_popover)
        m_popover = std::make_unique<platform::Popover>();
    // Content and behavior are set at each opening, so a view controller exchanged since the last
    // one takes effect here.
    m_popover->setContentView(m_viewController->view());
    m_popover->setBehavior(platform::Popover::Behavior(m_popoverBehavior));
    m_popover->setDelegate(this);
    if (m_button)
        m_popover->showRelativeToRect_ofView_preferredEdge(
            QRectF(m_button->rect()), m_button, platform::RectEdge::MaxY);
}

void JXPopoverToolbarItem::showPopoverPanel()
{
    if (!m_detachableWindow)
        return;
    m_detachableWindow->show();
    m_detachableWindow->raise();
    m_detachableWindow->activateWindow();
}

// Spreads ten key frames over elevenths of the duration, alternating left and right. A window 640
// wide at x 100 gives d = 12 (12.8 cut down), so x runs 88, 112, 88 and so on, then back to 100.
// The lower bound of 1 keeps windows under 50 wide moving.
std::unique_ptr<QPropertyAnimation> JXPopoverToolbarItem::shakeAnimation(QWidget& window)
{
    auto animation = std::make_unique<QPropertyAnimation>(&window, "pos");
    const QPoint origin = window.pos();
    const int d = std::max(1, int(window.width() * 0.02));
    animation->setDuration(300);
    animation->setStartValue(origin);
    for (int shake = 0; shake < 5; ++shake) {
        animation->setKeyValueAt((shake * 2 + 1) / 11.0, origin - QPoint(d, 0));
        animation->setKeyValueAt((shake * 2 + 2) / 11.0, origin + QPoint(d, 0));
    }
    animation->setEndValue(origin);
    return animation;
}

bool JXPopoverToolbarItem::popoverShouldDetach(platform::Popover&)
{
    return true;
}

QWidget* JXPopoverToolbarItem::detachableWindowForPopover(platform::Popover& popover)
{
    // Animation is off for the move into the window; popoverShouldClose turns it on again for an
    // ordinary close.
    popover.setAnimates(false);
    if (!m_detachableWindow)
        return nullptr;
    platform::WindowController* controller = platform::WindowController::controllerForWindow(m_detachableWindow);
    // The cast gives null when the window has no controller or its controller lacks the interface,
    // and the window is then returned without notice.
    if (auto* detaching = dynamic_cast<JXToolbarPopoverDetaching*>(controller))
        detaching->willDetachFromToolbarPopover(*this);
    return m_detachableWindow;
}

bool JXPopoverToolbarItem::popoverShouldClose(platform::Popover& popover)
{
    // Without a toolbar, a delegate or the interface, nobody is asked and the popover may close.
    platform::ToolbarDelegate* delegate = toolbar() ? toolbar()->delegate() : nullptr;
    if (auto* asked = dynamic_cast<JXPopoverToolbarItemDelegate*>(delegate);
        asked && !asked->shouldClosePopoverForToolbarItem(*this))
        return false;
    popover.setAnimates(true);
    return true;
}

void JXPopoverToolbarItem::popoverDidClose(platform::Popover& popover)
{
    if (&popover != m_popover.get())
        return;
    // The next show builds a fresh popover; the content stays with its view controller.
    if (QWidget* content = popover.contentView(); content && content->parentWidget() == popover.window()) {
        content->hide();
        content->setParent(nullptr);
    }
    popover.setDelegate(nullptr);
    // The popover is still running this callback, so it is deleted later, from the event loop.
    // Releasing it at once empties m_popover, which makes the next showPopover build a new one.
    m_popover.release()->deleteLater();
}
