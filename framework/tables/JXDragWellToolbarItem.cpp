/*
 * Keeps a toolbar item, its drop-taking button and its menu form in step. Setters for label,
 * action and target write to both the button and the menu form. Images are stored untinted, sized
 * for each mode in the plain style, and reach the button through showImage. A plain item picks up
 * the toolbar's size mode from a notification or during validation, while a capsule item keeps its
 * own size.
 */
#include "JXDragWellToolbarItem.h"

#include "framework/controls/JXDragWellToolbarButton.h"
#include "framework/controls/JXViewToolbarItem.h"

#include <QWidget>

using namespace JXToolbarItemImages;

JXDragWellToolbarItem::JXDragWellToolbarItem(
    const QString& identifier, bool allowsSizeChange, int fixedSizeMode, bool capsule)
    : platform::ToolbarItem(identifier)
    , m_usesCapsuleStyle(capsule)
    , m_allowsSizeChange(allowsSizeChange)
    , m_fixedSizeMode(fixedSizeMode)
{
    createButton();
    setMenuFormRepresentation({QString(), platform::CommandId(), nullptr, 0, {}});
}

JXDragWellToolbarItem::JXDragWellToolbarItem(const QString& identifier, int toolbarSizeMode)
    : JXDragWellToolbarItem(identifier, true, toolbarSizeMode, false)
{
    // No sender is named here; toolbarSizeWillChange compares the notification's object with the
    // item's current toolbar.
    m_sizeModeObserver = platform::observe(JXToolbarWillChangeSizeModeNotification, nullptr,
        [this](const platform::Notification& note) { toolbarSizeWillChange(note); });
}

JXDragWellToolbarItem::JXDragWellToolbarItem(const QString& identifier)
    : JXDragWellToolbarItem(identifier, true, RegularSizeMode, false)
{
}

std::unique_ptr<JXDragWellToolbarItem> JXDragWellToolbarItem::asCapsule(const QString& identifier)
{
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<JXDragWellToolbarItem>(new JXDragWellToolbarItem(identifier, false, RegularSizeMode, true));
}

JXDragWellToolbarItem::~JXDragWellToolbarItem()
{
    // Both callbacks capture this, so they are dropped before the members go. The button may still
    // exist and must lose its pointer back to the item; the QPointer is null if the button was
    // deleted first.
    m_sizeModeObserver.reset();
    m_appearanceWatcher.reset();
    if (m_button)
        m_button->setToolbarItem(nullptr);
}

void JXDragWellToolbarItem::createButton()
{
    setView(nullptr);
    const QSize size = m_usesCapsuleStyle ? CapsuleButtonSize : buttonSizeForSizeMode(m_fixedSizeMode);
    auto* button = new JXDragWellToolbarButton();
    button->setObjectName(itemIdentifier());
    button->setToolbarItem(this);
    button->resize(size);
    button->setMinimumSize(m_usesCapsuleStyle ? QSize(46, 27) : size);
    // A border only in capsule style.
    button->setAutoRaise(!m_usesCapsuleStyle);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_button = button;
    setView(button);
    setMinSize(size);
    // A capsule may grow in width but not in height; a plain button has equal minimum and maximum
    // sizes and stays fixed.
    setMaxSize(m_usesCapsuleStyle ? QSize(QWIDGETSIZE_MAX, size.height()) : size);
    m_appearanceWatcher = std::make_unique<AppearanceWatcher>(button, [this] { updateTintedImage(); });
}

int JXDragWellToolbarItem::effectiveSizeMode() const
{
    if (m_allowsSizeChange && toolbar())
        return int(toolbar()->sizeMode());
    return m_fixedSizeMode;
}

void JXDragWellToolbarItem::setAllowsSizeChange(bool allows)
{
    m_allowsSizeChange = allows;
    // Recording the toolbar's mode now means that the item keeps this size if following is later
    // turned off or the toolbar goes away.
    if (allows && toolbar())
        m_fixedSizeMode = int(toolbar()->sizeMode());
}

void JXDragWellToolbarItem::registerForDraggedTypes(const QStringList& types)
{
    if (m_button)
        m_button->registerForDraggedTypes(types);
}

void JXDragWellToolbarItem::setLabel(const QString& label)
{
    platform::ToolbarItem::setLabel(label);
    // The form is copied, changed in one field and written back, so the action and target already
    // set survive.
    MenuForm form = menuFormRepresentation();
    form.title = label;
    setMenuFormRepresentation(form);
    if (m_button)
        m_button->setText(label);
}

platform::CommandId JXDragWellToolbarItem::action() const
{
    // The button holds the action; once it is gone the action is empty, and validate disables the
    // item unless the delegate answers.
    return m_button ? m_button->action() : platform::CommandId();
}

void JXDragWellToolbarItem::setAction(const platform::CommandId& action)
{
    if (m_button)
        m_button->setAction(action);
    MenuForm form = menuFormRepresentation();
    form.action = action;
    setMenuFormRepresentation(form);
}

platform::Responder* JXDragWellToolbarItem::target() const
{
    return m_button ? m_button->target() : nullptr;
}

void JXDragWellToolbarItem::setTarget(platform::Responder* target)
{
    if (m_button)
        m_button->setTarget(target);
    MenuForm form = menuFormRepresentation();
    form.target = target;
    setMenuFormRepresentation(form);
}

QString JXDragWellToolbarItem::toolTip() const
{
    return m_button ? m_button->toolTip() : QString();
}

void JXDragWellToolbarItem::setToolTip(const QString& toolTip)
{
    platform::ToolbarItem::setToolTip(toolTip);
    if (m_button)
        m_button->setToolTip(toolTip);
}

void JXDragWellToolbarItem::showImage(const platform::Image& image)
{
    // Remembered even without a button, because validate compares this image's width with the size
    // mode.
    m_shownImage = image;
    if (!m_button)
        return;
    m_button->setIcon(iconForImage(image));
    // The icon is drawn at the image's own size, so a 24-point image is not scaled up to 32. A
    // null image has no useful size and leaves the last one in place.
    if (!image.isNull())
        m_button->setIconSize(image.size().toSize());
    // Without an image the label shows, so that no button is blank.
    m_button->setToolButtonStyle(image.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

void JXDragWellToolbarItem::setImage(const platform::Image& image)
{
    m_regularImage = image;
    // The base item gets a 16 x 16 copy, separate from the picture on the button.
    platform::ToolbarItem::setImage(iconForImage(copyWithSize(image, QSizeF(16, 16))));
    if (m_usesCapsuleStyle) {
        // The tint goes only into the shown copy; m_regularImage stays untinted for the next
        // colour.
        showImage(tinted(image, m_iconTintColor));
        return;
    }
    // Plain items replace the image stored above with a copy in button size and prepare the small
    // one too, so a mode change only has to swap them.
    m_regularImage = copyWithSize(image, QSizeF(RegularButtonSize));
    m_smallImage = copyWithSize(image, QSizeF(SmallButtonSize));
    showImage(effectiveSizeMode() == SmallSizeMode ? m_smallImage : m_regularImage);
}

void JXDragWellToolbarItem::setImage(const QIcon& image)
{
    setImage(imageOfIcon(image));
}

QIcon JXDragWellToolbarItem::image() const
{
    return m_button ? m_button->icon() : QIcon();
}

void JXDragWellToolbarItem::setIconTintColor(const QColor& color)
{
    m_iconTintColor = color;
    updateTintedImage();
}

void JXDragWellToolbarItem::updateTintedImage()
{
    // Starts from a stored untinted image each time, so tints do not pile up when the colour or
    // appearance changes. A capsule has no small version and uses the regular one.
    const platform::Image& base
        = m_usesCapsuleStyle || effectiveSizeMode() != SmallSizeMode ? m_regularImage : m_smallImage;
    if (!base.isNull())
        showImage(tinted(base, m_iconTintColor));
}

void JXDragWellToolbarItem::toolbarSizeWillChange(const platform::Notification& notification)
{
    // Notifications from other toolbars arrive here too and are dropped, as are those for capsules
    // and items of fixed size.
    if (m_usesCapsuleStyle || !m_allowsSizeChange || !toolbar() || notification.object != toolbar())
        return;
    // The mode is read from the notification itself, not asked of the toolbar.
    const int mode = notification.userInfo.value(NewSizeModeKey).toInt();
    m_fixedSizeMode = mode;
    const QSize side = buttonSizeForSizeMode(mode);
    setMinSize(side);
    setMaxSize(side);
    if (m_button)
        m_button->setMinimumSize(side);
    showImage(mode == SmallSizeMode ? m_smallImage : m_regularImage);
}

void JXDragWellToolbarItem::validate()
{
    if (m_allowsSizeChange && toolbar() && !m_usesCapsuleStyle) {
        m_fixedSizeMode = int(toolbar()->sizeMode());
        // The shown image's width tells which version is up: a width of 24 counts as small. The
        // image is swapped only when that disagrees with the mode, so repeated validation does not
        // reset the icon.
        const bool small = m_shownImage.size().width() == SmallButtonSize.width();
        if (m_fixedSizeMode == SmallSizeMode && !small)
            showImage(m_smallImage);
        else if (m_fixedSizeMode == RegularSizeMode && small)
            showImage(m_regularImage);
    }
    platform::ToolbarDelegate* delegate = toolbar() ? toolbar()->delegate() : nullptr;
    // An answer from the delegate is final, whether true or false. Only without one does the item
    // check its own action and target, and an empty action disables it.
    if (const std::optional<bool> answer = delegate ? delegate->validateToolbarItem(*this) : std::nullopt) {
        setEnabled(*answer);
        return;
    }
    const platform::CommandId itemAction = action();
    setEnabled(!itemAction.isEmpty()
        && JXToolbarItemValidation::validateAction_target_from(itemAction, target(), m_button, tag()));
}
