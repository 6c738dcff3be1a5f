/*
 * Keeps a QAction's text, icon and check mark in step with the title, image and state held here,
 * and runs the item's command when it is triggered. Setters store the value first, then applyText
 * or applyIcon rebuilds what the QAction shows. A trigger passes through triggeredByUser to
 * performAction, which calls the handler or hands the command to ResponderChain; validation on the
 * way may change the state and title. Items with a key equivalent also sit in one shared set,
 * which isKeyEquivalentOfShownMenuItem searches.
 */
#include "MenuItem.h"

#include "platform/appkit/ControlText.h"
#include "platform/appkit/Menu.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSet>

namespace platform {

namespace menuitems {

// A short dash, the mark of the mixed state.
QIcon mixedStateIcon()
{
    static const QIcon icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(QPointF(4, 8), QPointF(12, 8));
        return QIcon(pixmap);
    }();
    return icon;
}

// Draws the item's image at the size and scale asked for, when the menu first shows it.
class ImageIconEngine : public QIconEngine {
public:
    explicit ImageIconEngine(Image image)
        : m_image(std::move(image))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        m_image.draw(*painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        // A 16x16 request at scale 2 is rasterised at 32x32 and marked with ratio 2, so it still
        // takes up 16x16 in the menu but stays sharp.
        QPixmap pixmap = QPixmap::fromImage(m_image.rasterised(size * scale));
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QIconEngine* clone() const override { return new ImageIconEngine(m_image); }

private:
    Image m_image;
};

// The items that have a key equivalent.
QSet<MenuItem*>& itemsWithKeyEquivalents()
{
    // Holds plain pointers and owns nothing, so an item has to leave the set before it is gone;
    // the destructor sees to that.
    static QSet<MenuItem*> items;
    return items;
}

// Whether the action's shortcut can fire: it is in a menu bar on screen, directly or through its submenus'
// items, or a window on screen carries it (the composition window carries the project window's).
bool firesOnScreen(const QAction* action, int depth = 0)
{
    // The depth limit ends the climb through parent menus even if menus were nested in a loop.
    if (!action || !action->isVisible() || depth > 16)
        return false;
    for (QObject* object : action->associatedObjects()) {
        // A QMenu is a QWidget too, so it is tested first: a closed menu is not visible, yet its
        // items' shortcuts fire as long as the action that opens it is itself on screen.
        if (auto* menu = qobject_cast<QMenu*>(object)) {
            if (firesOnScreen(menu->menuAction(), depth + 1))
                return true;
        } else if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

} // namespace menuitems

MenuItem::MenuItem(const QString& title, const CommandId& actionName, const QKeySequence& keyEquivalent, QObject* parent)
    : QAction(parent)
    , m_title(title)
    , m_actionName(actionName)
{
    applyText();
    setKeyEquivalent(keyEquivalent);
    connect(this, &QAction::triggered, this, [this] { triggeredByUser(); });
}

MenuItem::~MenuItem()
{
    menuitems::itemsWithKeyEquivalents().remove(this);
}

MenuItem* MenuItem::separatorItem(QObject* parent)
{
    auto* item = new MenuItem(QString(), CommandId(), QKeySequence(), parent);
    item->setSeparator(true);
    return item;
}

void MenuItem::setTitle(const QString& title)
{
    m_title = title;
    applyText();
}

void MenuItem::setIndentationLevel(int level)
{
    // A level of 20 becomes 15 and -3 becomes 0, so the count of em spaces in applyText is never
    // negative.
    m_indentation = std::clamp(level, 0, 15);
    applyText();
}

void MenuItem::applyText()
{
    QString text = QString(m_indentation, QChar(0x2003)) + controlText(m_title);
    // The menu shows what follows a tab as the item's key.
    if (!m_shownKeyEquivalent.isEmpty())
        text += QLatin1Char('\t') + m_shownKeyEquivalent.toString(QKeySequence::NativeText);
    setText(text);
}

void MenuItem::setShownKeyEquivalent(const QKeySequence& key)
{
    if (key == m_shownKeyEquivalent)
        return;
    m_shownKeyEquivalent = key;
    applyText();
}

void MenuItem::setState(ControlState state)
{
    m_state = state;
    // An item once made checkable stays so when it returns to Off. Mixed is checkable but
    // unchecked, its mark coming from applyIcon.
    setCheckable(state != ControlState::Off || isCheckable());
    setChecked(state == ControlState::On);
    applyIcon();
}

void MenuItem::setImage(const Image& image)
{
    m_image = image;
    applyIcon();
}

void MenuItem::applyIcon()
{
    // The dash takes the image's place only while the state is Mixed; m_image is kept and shows
    // again on the next change to On or Off.
    if (m_state == ControlState::Mixed)
        setIcon(menuitems::mixedStateIcon());
    else
        setIcon(m_image.isNull() ? QIcon() : QIcon(new menuitems::ImageIconEngine(m_image)));
}

void MenuItem::setKeyEquivalent(const QKeySequence& key)
{
    setShortcut(key);
    setShortcutContext(Qt::ApplicationShortcut);
    if (key.isEmpty())
        menuitems::itemsWithKeyEquivalents().remove(this);
    else
        menuitems::itemsWithKeyEquivalents().insert(this);
}

bool MenuItem::isKeyEquivalentOfShownMenuItem(const QKeySequence& key)
{
    if (key.isEmpty())
        return false;
    for (const MenuItem* item : std::as_const(menuitems::itemsWithKeyEquivalents())) {
        if (item->shortcut() == key && item->isEnabled() && menuitems::firesOnScreen(item))
            return true;
    }
    return false;
}

Menu* MenuItem::submenu() const
{
    // Null also when the attached menu is a plain QMenu, although validatedEnabledState still
    // counts that one as a submenu.
    return qobject_cast<Menu*>(menu());
}

void MenuItem::setSubmenu(Menu* submenu)
{
    setMenu(submenu);
}

Menu* MenuItem::parentMenu() const
{
    for (QObject* object : associatedObjects()) {
        if (auto* owner = qobject_cast<Menu*>(object))
            return owner;
    }
    return nullptr;
}

bool MenuItem::validate()
{
    const bool enabled = validatedEnabledState();
    setEnabled(enabled);
    return enabled;
}

bool MenuItem::validatedEnabledState()
{
    bool enabled = false;
    // A handler or submenu settles the answer before the command is looked at, so such an item's
    // state and title are left alone here.
    if (m_handler || menu()) {
        enabled = true;
    } else if (!m_actionName.isEmpty()) {
        // The responder works on a copy, and only values that differ go through the setters, which
        // also refresh the text and icon.
        MenuItemState item;
        item.state = m_state;
        item.title = m_title;
        item.tag = m_tag;
        item.representedObject = representedObject();
        enabled = ResponderChain::validate(m_actionName, m_target, item);
        if (item.state != m_state)
            setState(item.state);
        if (item.title != m_title)
            setTitle(item.title);
    }
    return enabled;
}

bool MenuItem::performAction()
{
    // While its command runs, the item refuses to run again, so a handler that triggers its own
    // item gets false instead of recursing.
    if (m_performing || isSeparator())
        return false;
    const Menu* owner = parentMenu();
    // An item in no Menu is validated as well; only a menu with autoenabling off leaves the
    // decision to the enabled state set by hand.
    const bool autoenables = !owner || owner->autoenablesItems();
    if (autoenables ? !validate() : !isEnabled())
        return false;
    m_performing = true;
    bool ran = false;
    if (m_handler) {
        m_handler(*this);
        ran = true;
    } else if (!m_actionName.isEmpty()) {
        ran = ResponderChain::sendAction(m_actionName, m_target, this);
    }
    m_performing = false;
    return ran;
}

void MenuItem::triggeredByUser()
{
    // A checkable QAction toggles itself when triggered; the state is the target's to set.
    if (isCheckable())
        setChecked(m_state == ControlState::On);
    performAction();
}

} // namespace platform
