/*
 * Keeps a menu for one window in step with a source menu that holds the real items. Whenever the
 * update handler runs, takeItemsFromSource lets the source refresh itself for the window, then
 * reuses, makes or drops mirror items and has each copy its source's look; a source submenu gets a
 * mirrored menu of its own, filled the same way. Validation and actions go back to the source item
 * inside a ScopedCommandWindow for the mirror's window. Source and window are tested before use,
 * as either may be gone before the mirror.
 */
#include "MirroredMenu.h"

#include "platform/appkit/MenuAccessibility.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QKeyEvent>

namespace platform {

MirroredMenu::MirroredMenu(Menu& source, QWidget& window, QWidget* parent)
    : Menu(source.title(), parent)
    , m_source(&source)
    , m_window(&window)
{
    setObjectName(source.objectName());
    // The text Qt shows, with the letter for Alt the menu's title has.
    static_cast<QMenu*>(this)->setTitle(source.QMenu::title());
    setAutoenablesItems(source.autoenablesItems());
    setNeedsUpdateHandler([this](Menu&) { takeItemsFromSource(); });
}

MirroredMenu::~MirroredMenu() = default;

// Null for an item that has no mirror yet; unlike the subscript in takeItemsFromSource, this
// lookup adds no entry.
MirroredMenuItem* MirroredMenu::mirrorOf(const MenuItem* item) const
{
    return m_mirrors.value(item);
}

void MirroredMenu::willOpen()
{
    // Those who watch the menu open and close (to lend it keys, to count open menus) see it do so.
    if (m_source)
        NotificationCenter::defaultCenter().post(MenuDidBeginTrackingNotification, m_source.data());
}

void MirroredMenu::didClose()
{
    if (m_source)
        NotificationCenter::defaultCenter().post(MenuDidEndTrackingNotification, m_source.data());
}

bool MirroredMenu::event(QEvent* event)
{
    // Accepting the ShortcutOverride makes Qt deliver the key here as a KeyPress instead of trying
    // it as a shortcut elsewhere. The action runs on the KeyPress alone, so one press runs it
    // once. A matched key is consumed even when performAction returns false.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            const QKeySequence pressed(key->keyCombination());
            for (MenuItem* item : items()) {
                auto* mirror = qobject_cast<MirroredMenuItem*>(item);
                if (!mirror || mirror->isSeparator() || mirror->submenu() || mirror->shownKeyEquivalent() != pressed)
                    continue;
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    mirror->performAction();
                return true;
            }
        }
    }
    return Menu::event(event);
}

// Mirrors are matched by source item, so those still wanted survive an update. If the source goes
// from A, B, C to A, C, D, the mirrors of A and C stay, D gets a new one and B's is removed.
void MirroredMenu::takeItemsFromSource()
{
    if (!m_source || !m_window)
        return;
    {
        // The menu's own update hook fills it for this window.
        const ScopedCommandWindow scope(m_window);
        m_source->updateItemsForReading();
    }
    const QList<MenuItem*> sourceItems = m_source->items();
    QList<QAction*> wanted;
    QList<MirroredMenuItem*> made;
    wanted.reserve(sourceItems.size());
    for (MenuItem* item : sourceItems) {
        QPointer<MirroredMenuItem>& mirror = m_mirrors[item];
        // A new item at the address of one that went.
        if (mirror && mirror->source() != item) {
            removeItem(mirror);
            mirror = nullptr;
        }
        if (!mirror) {
            mirror = new MirroredMenuItem(*item, *m_window, this);
            made << mirror;
        }
        mirror->takeLookFromSource();
        wanted << mirror;
    }
    // The keys may be addresses of deleted items, so this pass looks only at the mirrors and never
    // follows a key.
    for (auto it = m_mirrors.begin(); it != m_mirrors.end();) {
        if (it.value() && wanted.contains(it.value().data())) {
            ++it;
            continue;
        }
        if (it.value())
            removeItem(it.value());
        it = m_mirrors.erase(it);
    }
    // A changed order counts as a difference too: all actions are taken out and added again, which
    // puts them in the source's order. An unchanged list is left alone.
    if (actions() != wanted) {
        for (QAction* action : actions())
            QWidget::removeAction(action);
        QWidget::addActions(wanted);
    }
    // Announced last, when the new items already stand in their final places.
    for (MirroredMenuItem* item : made)
        announceMenuItemAdded(*item);
}

MirroredMenuItem::MirroredMenuItem(MenuItem& source, QWidget& window, QObject* parent)
    : MenuItem(QString(), CommandId(), QKeySequence(), parent)
    , m_source(&source)
    , m_window(&window)
{
    takeLookFromSource();
}

MirroredMenuItem::~MirroredMenuItem()
{
    // The submenu belongs to the parent menu widget or to nobody, not to this item, so it must be
    // deleted here.
    delete m_submenu.data();
}

void MirroredMenuItem::takeLookFromSource()
{
    MenuItem* source = m_source;
    if (!source)
        return;
    setObjectName(source->objectName());
    if (source->isSeparator()) {
        setSeparator(true);
        return;
    }
    setSeparator(false);
    // What readers and tests ask of an item: the same as its menu item's.
    setActionName(source->actionName());
    setTag(source->tag());
    setRepresentedObject(source->representedObject());
    setIndentationLevel(source->indentationLevel());
    setTitle(source->title());
    setShownKeyEquivalent(source->shortcut());
    setImage(source->image());
    setCheckable(source->isCheckable());
    setState(source->state());
    setFont(source->font());
    setTitleColor(source->titleColor());
    setFormattedTitleStart(source->formattedTitleStart());
    setHasFormattedTitle(source->hasFormattedTitle());
    setToolTip(source->toolTip());
    setStatusTip(source->statusTip());
    setVisible(source->isVisible());
    setEnabled(source->isEnabled());
    Menu* sourceSubmenu = source->submenu();
    // Detached before it is deleted, so that the item never refers to a dead menu. A submenu that
    // still mirrors the same source is kept.
    if (m_submenu && (!sourceSubmenu || m_submenu->source() != sourceSubmenu)) {
        setSubmenu(nullptr);
        delete m_submenu.data();
    }
    // The window flags are passed along because QWidget::setParent without them would clear the
    // popup flag.
    if (sourceSubmenu && !m_submenu && m_window) {
        auto* submenu = new MirroredMenu(*sourceSubmenu, *m_window);
        // Owned as a menu owns its submenus, and a popup as they are.
        if (auto* menu = qobject_cast<QWidget*>(parent()))
            submenu->setParent(menu, submenu->windowFlags());
        m_submenu = submenu;
        setSubmenu(submenu);
    }
}

bool MirroredMenuItem::validatedEnabledState()
{
    MenuItem* source = m_source;
    if (!source || !m_window || source->isSeparator())
        return false;
    const ScopedCommandWindow scope(m_window);
    const bool enabled = source->validatedEnabledState();
    // Validation can change the source's title and state, so both are copied again, after a new
    // test that the source is still there.
    if (m_source) {
        setTitle(m_source->title());
        setState(m_source->state());
    }
    return enabled;
}

bool MirroredMenuItem::performAction()
{
    // Local guarded copies, because the action may delete this mirror, its source or the window;
    // after the call only locals are used.
    QPointer<MenuItem> source = m_source;
    QPointer<QWidget> window = m_window;
    if (!source || !window || isSeparator() || source->submenu())
        return false;
    if (window->isVisible() && QApplication::activeWindow() != window->window()) {
        window->window()->raise();
        window->window()->activateWindow();
    }
    const Menu* owner = source->parentMenu();
    const bool autoenables = !owner || owner->autoenablesItems();
    const bool wasEnabled = source->isEnabled();
    const ScopedCommandWindow scope(window);
    const bool ran = source->performAction();
    // Validating the menu item for this window leaves its enabled state as it was, for its key equivalent.
    if (source && autoenables)
        source->setEnabled(wasEnabled);
    return ran;
}

} // namespace platform
