/*
 * Draws a toolbar button with an image and a small downward arrow, and wraps it in a toolbar item
 * that sends an action or opens a menu. The item keeps the untinted images, the style and the size
 * mode, while the button holds the action, target and menu and what it draws now. createButton
 * builds the button from the item's state and runs again when the style changes, so a setting that
 * lives on the button has to be carried over there. Size changes come in by notification, and
 * validate compares the toolbar's mode once more before it settles whether the item is enabled.
 */
#include "JXPopUpToolbarItem.h"

#include "framework/controls/JXToolbarItemImages.h"
#include "framework/controls/JXViewToolbarItem.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <cmath>

namespace jxpopuptoolbaritem {

const QSizeF ArrowSize(7, 4);
constexpr double MenuDelay = 0.6;
constexpr double ArrowZoneWidth = 15;

} // namespace jxpopuptoolbaritem

using namespace JXToolbarItemImages;

// --- Button ---------------------------------------------------------------------------------------------

JXPopUpToolbarButton::JXPopUpToolbarButton(QWidget* parent)
    : JXActionAndMenuButton(parent)
{
}

void JXPopUpToolbarButton::setUsesSmallToolbarSizeMode(bool small)
{
    m_usesSmallToolbarSizeMode = small;
    update();
}

void JXPopUpToolbarButton::setUsesCapsuleStyle(bool capsule)
{
    m_usesCapsuleStyle = capsule;
    update();
}

void JXPopUpToolbarButton::setImage(const platform::Image& image)
{
    m_image = image;
    update();
}

QPointF JXPopUpToolbarButton::menuPositionForFrame(const QRectF& frame) const
{
    return JXActionAndMenuButton::menuPositionForFrame(frame) + QPointF(0, 3);
}

QRectF JXPopUpToolbarButton::arrowRect() const
{
    // Measured from the right edge, so the arrow follows a capsule that is stretched. At 46 by 27
    // it starts at x 46 - 7 - 5 = 34 and y floor(23 / 2) = 11; the floor keeps it on a whole
    // point.
    if (m_usesCapsuleStyle) {
        const float x = float(width()) - 7.0f - 5.0f;
        const float y = std::floor((float(height()) - 4.0f) / 2.0f);
        return QRectF(QPointF(x, y), jxpopuptoolbaritem::ArrowSize);
    }
    // The plain arrow's bottom sits at 21 (small) or 28 points.
    return m_usesSmallToolbarSizeMode
        ? QRectF(QPointF(23, 21 - jxpopuptoolbaritem::ArrowSize.height()), jxpopuptoolbaritem::ArrowSize)
        : QRectF(QPointF(30, 28 - jxpopuptoolbaritem::ArrowSize.height()), jxpopuptoolbaritem::ArrowSize);
}

QRectF JXPopUpToolbarButton::imageRect() const
{
    const QSizeF size = m_image.size();
    const double y = (height() - size.height()) / 2;
    // The capsule's image is centred in the room left of the arrow, not in the whole button. With
    // the arrow at 34, an image 16 wide starts at ceil((34 - 16) / 2) = 9.
    if (m_usesCapsuleStyle)
        return QRectF(std::ceil((arrowRect().x() - size.width()) / 2), y, size.width(), size.height());
    return QRectF(0, y, size.width(), size.height());
}

QSize JXPopUpToolbarButton::sizeHint() const
{
    const QSize least = JXActionAndMenuButton::sizeHint().expandedTo(minimumSize());
    if (!m_image.isNull() || text().isEmpty())
        return least;
    // The title's room runs from 3 points in to 5 points before the arrow, which ends 5 points from the right.
    const int title = fontMetrics().horizontalAdvance(text()) + 2;
    // A title 40 points wide counts as 42 and asks for 42 + 3 + 5 + 7 + 5 = 62 points, unless the
    // inherited hint or the minimum size is already wider.
    return QSize(
        std::max(least.width(), title + 3 + 5 + int(jxpopuptoolbaritem::ArrowSize.width()) + 5), least.height());
}

double JXPopUpToolbarButton::arrowFraction() const
{
    if (!m_usesCapsuleStyle)
        return 0.85;
    // A window colour of lightness below 128 (of 255) counts as dark and gets the stronger arrow:
    // 0.9, or 0.45 in an inactive window, against 0.6 and 0.3 on a light one. The plain style has
    // returned before this, so its arrow does not follow the window's activity.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const double fraction = dark ? 0.9 : 0.6;
    return window() && QApplication::activeWindow() == window() ? fraction : fraction / 2;
}

void JXPopUpToolbarButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Icon, menu mark and text are taken out of the option so that the style paints only the
    // button's frame; left in, they would show a second time under what is drawn below.
    option.icon = QIcon();
    option.features &= ~QStyleOptionToolButton::HasMenu;
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    // Without an image the label shows left of the arrow, so that no button is blank.
    if (m_image.isNull() && !text().isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // In a very narrow button the arrow's left edge less 5 falls below zero, so the width is
        // held at 0.
        painter.drawText(QRectF(3, 0, std::max(0.0, arrowRect().left() - 5), height()), Qt::AlignCenter, text());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_image.isNull()) {
        const QRectF target = imageRect();
        painter.setOpacity(isEnabled() ? 1.0 : 0.4);
        // Rasterised in device pixels but drawn into a rectangle in points, so it stays sharp on
        // dense screens: 32 points at a ratio of 2 give 64 pixels.
        painter.drawImage(target, m_image.rasterised((target.size() * devicePixelRatioF()).toSize()));
    }
    // The downward arrow.
    const QRectF arrow = arrowRect();
    QPainterPath path;
    path.moveTo(arrow.topLeft());
    path.lineTo(arrow.topRight());
    path.lineTo(arrow.center().x(), arrow.bottom());
    path.closeSubpath();
    // setOpacity replaces the value set for the image and does not multiply with it, so the
    // disabled state has to be counted in again here. A disabled plain button's arrow gets 0.85 *
    // 0.5 = 0.425.
    painter.setOpacity(arrowFraction() * (isEnabled() ? 1.0 : 0.5));
    painter.fillPath(path, palette().color(QPalette::ButtonText));
}

// --- Item -----------------------------------------------------------------------------------------------

JXPopUpToolbarItem::JXPopUpToolbarItem(const QString& identifier, int toolbarSizeMode)
    : platform::ToolbarItem(identifier)
    , m_allowsSizeChange(true)
    , m_fixedSizeMode(toolbarSizeMode)
{
    createButton();
    // No sender is named here; toolbarSizeWillChange itself compares the notification's object
    // with this item's toolbar.
    m_sizeModeObserver = platform::observe(JXToolbarWillChangeSizeModeNotification, nullptr,
        [this](const platform::Notification& note) { toolbarSizeWillChange(note); });
}

JXPopUpToolbarItem::JXPopUpToolbarItem(const QString& identifier)
    : platform::ToolbarItem(identifier)
{
    createButton();
}

std::unique_ptr<JXPopUpToolbarItem> JXPopUpToolbarItem::asCapsule(const QString& identifier)
{
    auto item = std::make_unique<JXPopUpToolbarItem>(identifier);
    // createButton reads the flag, so it is set first; the plain button that the constructor made
    // is replaced.
    item->m_usesCapsuleStyle = true;
    item->createButton();
    return item;
}

JXPopUpToolbarItem::~JXPopUpToolbarItem()
{
    // The watcher's callback calls back into this item, so it goes before the images, the button
    // pointer and the base class that it relies on.
    m_appearanceWatcher.reset();
}

QSize JXPopUpToolbarItem::sizeForToolbarSizeMode(int mode)
{
    return mode == SmallSizeMode ? QSize(31, 24) : QSize(38, 32);
}

void JXPopUpToolbarItem::createButton()
{
    // A rebuilt button keeps the action, target, tool tip and menu of the old one.
    const platform::CommandId action = m_button ? m_button->action() : platform::CommandId();
    // These values are read before the view is taken away: m_button is a QPointer and turns null
    // if the old button is deleted.
    platform::Responder* target = m_button ? m_button->target() : nullptr;
    const QString toolTip = m_button ? m_button->toolTip() : QString();
    QMenu* menu = m_button ? m_button->menu() : nullptr;
    // The watcher belongs to the old button and goes before that button is replaced.
    m_appearanceWatcher.reset();
    setView(nullptr);
    const QSize size = m_usesCapsuleStyle ? CapsuleButtonSize : sizeForToolbarSizeMode(m_fixedSizeMode);
    auto* button = new JXPopUpToolbarButton();
    button->setObjectName(itemIdentifier());
    button->resize(size);
    button->setMinimumSize(size);
    button->setMenuDelay(m_showsMenuImmediately ? 0 : jxpopuptoolbaritem::MenuDelay);
    button->setRightArrowZoneWidth(m_showsMenuImmediately ? 0 : jxpopuptoolbaritem::ArrowZoneWidth);
    button->setAutoRaise(!m_usesCapsuleStyle);
    button->setUsesCapsuleStyle(m_usesCapsuleStyle);
    button->setAction(action);
    button->setTarget(target);
    button->setToolTip(toolTip);
    button->setText(label());
    button->setMenu(menu);
    // A menu shown at once opens on the click itself.
    button->setClickHandler([this] {
        // The flag, menu and action are looked up at the time of the click, so later changes need
        // no new handler. An item that shows its menu at once but has no menu yet falls through
        // and sends its action, if it has one.
        if (m_showsMenuImmediately && m_button && m_button->menu())
            m_button->showMenu();
        else if (m_button && !m_button->action().isEmpty())
            platform::ResponderChain::sendAction(m_button->action(), m_button->target(), m_button);
    });
    // Set before setImage runs below, which stops after the base class's icon when there is no
    // button.
    m_button = button;
    setView(button);
    setMinSize(size);
    // A capsule may grow in width but not in height; a plain item is pinned to its one size.
    setMaxSize(m_usesCapsuleStyle ? QSize(QWIDGETSIZE_MAX, size.height()) : size);
    m_appearanceWatcher
        = std::make_unique<JXToolbarItemImages::AppearanceWatcher>(button, [this] { updateTintedImage(); });
    // The kept image is untinted, so passing it through setImage again makes the copies and the
    // tint that suit the new style.
    if (!m_regularImage.isNull())
        setImage(m_regularImage);
}

void JXPopUpToolbarItem::setUsesCapsuleStyle(bool capsule)
{
    if (capsule == m_usesCapsuleStyle)
        return;
    m_usesCapsuleStyle = capsule;
    createButton();
}

void JXPopUpToolbarItem::setAllowsSizeChange(bool allows)
{
    m_allowsSizeChange = allows;
    // Takes over the toolbar's present mode, so that an item that stops following keeps the size
    // mode it has now.
    if (toolbar())
        m_fixedSizeMode = int(toolbar()->sizeMode());
    // Made at most once and kept when following is turned off again, since toolbarSizeWillChange
    // checks m_allowsSizeChange itself.
    if (allows && !m_sizeModeObserver) {
        m_sizeModeObserver = platform::observe(JXToolbarWillChangeSizeModeNotification, nullptr,
            [this](const platform::Notification& note) { toolbarSizeWillChange(note); });
    }
}

void JXPopUpToolbarItem::setShowsMenuImmediately(bool immediately)
{
    m_showsMenuImmediately = immediately;
    if (!m_button)
        return;
    // The button is adjusted in place; a rebuild is not needed because the click handler reads the
    // flag on each click.
    m_button->setMenuDelay(immediately ? 0 : jxpopuptoolbaritem::MenuDelay);
    m_button->setRightArrowZoneWidth(immediately ? 0 : jxpopuptoolbaritem::ArrowZoneWidth);
}

void JXPopUpToolbarItem::setMenu(QMenu* menu)
{
    if (m_button)
        m_button->setMenu(menu);
    // The form takes the label of this moment; setLabel renews its title later.
    setMenuFormRepresentation({label(), platform::CommandId(), nullptr, 0, menu});
}

void JXPopUpToolbarItem::setLabel(const QString& label)
{
    platform::ToolbarItem::setLabel(label);
    if (m_button)
        m_button->setText(label);
    // Only the title is replaced in the form that is there, so the menu put in by setMenu
    // survives.
    MenuForm form = menuFormRepresentation();
    form.title = label;
    setMenuFormRepresentation(form);
}

platform::CommandId JXPopUpToolbarItem::action() const
{
    // The button is the only place where the action is stored, so without a button the answer is
    // an empty identifier and setAction has no effect. The target works the same way.
    return m_button ? m_button->action() : platform::CommandId();
}

void JXPopUpToolbarItem::setAction(const platform::CommandId& action)
{
    if (m_button)
        m_button->setAction(action);
}

platform::Responder* JXPopUpToolbarItem::target() const
{
    return m_button ? m_button->target() : nullptr;
}

void JXPopUpToolbarItem::setTarget(platform::Responder* target)
{
    if (m_button)
        m_button->setTarget(target);
}

QString JXPopUpToolbarItem::toolTip() const
{
    return m_button ? m_button->toolTip() : QString();
}

void JXPopUpToolbarItem::setToolTip(const QString& toolTip)
{
    platform::ToolbarItem::setToolTip(toolTip);
    if (m_button)
        m_button->setToolTip(toolTip);
}

int JXPopUpToolbarItem::modeForImages() const
{
    // An item that does not follow the toolbar, or is in none, uses the mode stored last.
    return m_allowsSizeChange && toolbar() ? int(toolbar()->sizeMode()) : m_fixedSizeMode;
}

void JXPopUpToolbarItem::setImage(const platform::Image& image)
{
    // The base class gets its own copy of 16 points as an icon, whatever the style or size mode.
    platform::ToolbarItem::setImage(iconForImage(copyWithSize(image, QSizeF(16, 16))));
    if (!m_button)
        return;
    if (m_usesCapsuleStyle) {
        // The image is kept without its tint, so that a later colour is applied to the original
        // and not on top of an earlier tint.
        m_regularImage = image;
        m_button->setImage(tinted(image, m_iconTintColor));
        return;
    }
    // Kept at 32 points, its copy at 24.
    m_regularImage = copyWithSize(image, QSizeF(32, 32));
    // When createButton passes m_regularImage itself, the parameter refers to the member just
    // assigned, so this copy is then made from the 32-point one.
    m_smallImage = copyWithSize(image, QSizeF(24, 24));
    const bool small = modeForImages() == SmallSizeMode;
    m_button->setImage(tinted(small ? m_smallImage : m_regularImage, m_iconTintColor));
    m_button->setUsesSmallToolbarSizeMode(small);
}

void JXPopUpToolbarItem::setImage(const QIcon& image)
{
    const QList<QSize> sizes = image.availableSizes();
    // An icon that lists no sizes is rendered at 32 by 32; otherwise the last size it lists is
    // used.
    const QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.last();
    setImage(platform::Image::fromQImage(image.pixmap(size).toImage(), QSizeF(size)));
}

void JXPopUpToolbarItem::setIconTintColor(const QColor& color)
{
    m_iconTintColor = color;
    updateTintedImage();
}

void JXPopUpToolbarItem::updateTintedImage()
{
    // Runs on a new tint colour and from the appearance watcher. Only the button's image is made
    // again; the kept copies and the base class's icon stay as they are.
    if (!m_button || m_regularImage.isNull())
        return;
    const platform::Image& choice
        = !m_usesCapsuleStyle && modeForImages() == SmallSizeMode ? m_smallImage : m_regularImage;
    m_button->setImage(tinted(choice, m_iconTintColor));
}

void JXPopUpToolbarItem::toolbarSizeWillChange(const platform::Notification& notification)
{
    if (m_usesCapsuleStyle || !m_allowsSizeChange || !toolbar() || notification.object != toolbar())
        return;
    // The mode is taken from the notification and stored, so that later calls that use the fixed
    // mode agree with it.
    m_fixedSizeMode = notification.userInfo.value(NewSizeModeKey).toInt();
    const bool small = m_fixedSizeMode == SmallSizeMode;
    const QSize size = sizeForToolbarSizeMode(m_fixedSizeMode);
    setMinSize(size);
    setMaxSize(size);
    if (!m_button)
        return;
    // The minimum goes first because resize does not go below it: with the old minimum of 38 by 32
    // the step down to 31 by 24 would have no effect.
    m_button->setMinimumSize(size);
    m_button->resize(size);
    m_button->setImage(small ? m_smallImage : m_regularImage);
    m_button->setUsesSmallToolbarSizeMode(small);
}

void JXPopUpToolbarItem::validate()
{
    if (m_allowsSizeChange && toolbar() && m_button && !m_usesCapsuleStyle) {
        m_fixedSizeMode = int(toolbar()->sizeMode());
        // The width of the image on the button tells which copy it shows, so nothing is set again
        // while it already fits the mode.
        const bool small = m_button->image().size().width() == 24;
        if (m_fixedSizeMode == SmallSizeMode && !small) {
            m_button->setImage(m_smallImage);
            m_button->setUsesSmallToolbarSizeMode(true);
        } else if (m_fixedSizeMode == RegularSizeMode && small) {
            m_button->setImage(m_regularImage);
            m_button->setUsesSmallToolbarSizeMode(false);
        }
    }
    // Decided before the delegate is asked, so a delegate cannot disable a pure menu.
    if (m_showsMenuImmediately && action().isEmpty()) {
        setEnabled(true);
        return;
    }
    platform::ToolbarDelegate* delegate = toolbar() ? toolbar()->delegate() : nullptr;
    // The condition tests whether there is an answer, not what it is: false disables the item
    // here, and only a missing answer goes on to the check of the action.
    if (const std::optional<bool> answer = delegate ? delegate->validateToolbarItem(*this) : std::nullopt) {
        setEnabled(*answer);
        return;
    }
    setEnabled(!action().isEmpty()
        && JXToolbarItemValidation::validateAction_target_from(action(), target(), m_button, tag()));
}
