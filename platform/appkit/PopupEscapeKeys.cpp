#include "PopupEscapeKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QShortcutEvent>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace platform {

namespace popupescapekeys {

PopupEscapeKeys*& installed()
{
    static PopupEscapeKeys* filter = nullptr;
    return filter;
}

void installOnStart()
{
    PopupEscapeKeys::install();
}

Q_COREAPP_STARTUP_FUNCTION(installOnStart)

bool isEscape(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Escape && !(key.modifiers() & ~Qt::KeypadModifier);
}

// The widgets a shortcut belongs to: the shortcut's parent, or the widgets an action is added to.
QList<QWidget*> ownersOf(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return {widget};
    if (auto* shortcut = qobject_cast<QShortcut*>(receiver))
        return {qobject_cast<QWidget*>(shortcut->parent())};
    QList<QWidget*> owners;
    if (auto* action = qobject_cast<QAction*>(receiver)) {
        for (QObject* object : action->associatedObjects()) {
            if (auto* widget = qobject_cast<QWidget*>(object))
                owners << widget;
        }
    }
    return owners;
}

// A shortcut of the pop-up itself (a view inside a popover) stays its own.
bool belongsToPopup(QObject* receiver, const QWidget* popup)
{
    for (const QWidget* owner : ownersOf(receiver)) {
        if (owner && owner->window() == popup)
            return true;
    }
    return false;
}

// The menu bar whose title opened the menu, when the menu is one of a menu bar's own (not a submenu, not a
// button's or a context menu).
QMenuBar* menuBarThatOpened(const QMenu* menu)
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return nullptr;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->isVisible() && bar->activeAction() && bar->activeAction()->menu() == menu)
            return bar;
    }
    return nullptr;
}

} // namespace popupescapekeys

void PopupEscapeKeys::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || popupescapekeys::installed())
        return;
    auto* filter = new PopupEscapeKeys;
    filter->setParent(application);
    popupescapekeys::installed() = filter;
    application->installEventFilter(filter);
    QObject::connect(filter, &QObject::destroyed, [] { popupescapekeys::installed() = nullptr; });
}

bool PopupEscapeKeys::eventFilter(QObject* watched, QEvent* event)
{
    using namespace popupescapekeys;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A key is first offered to the window: whether a pop-up is open as the Escape comes. The pop-up
        // may close itself while the key is offered to it, before a shortcut is looked for.
        if (qobject_cast<QWindow*>(watched) && isEscape(*static_cast<QKeyEvent*>(event)))
            m_popupAtEscape = QApplication::activePopupWidget();
        break;
    case QEvent::Shortcut: {
        // The toolkit offers a pop-up's keys to the shortcuts of the widgets it opened from (a view's
        // shortcut with its children): Escape there would cancel the view under the pop-up as well.
        if (static_cast<QShortcutEvent*>(event)->key() != QKeySequence(Qt::Key_Escape))
            break;
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            popup = m_popupAtEscape;
        m_popupAtEscape = nullptr;
        if (!popup || belongsToPopup(watched, popup))
            break;
        if (popup->isVisible())
            popup->close();
        return true;
    }
    case QEvent::KeyPress: {
        // A pop-up list closes itself as its Escape is offered to it, and the key then goes on to the view
        // under it (a dialog there cancels): it was the pop-up's.
        if (m_popupAtEscape && watched->isWidgetType() && isEscape(*static_cast<QKeyEvent*>(event))) {
            const QPointer<QWidget> popup = m_popupAtEscape;
            m_popupAtEscape = nullptr;
            if (static_cast<QWidget*>(watched)->window() != popup) {
                if (popup->isVisible())
                    popup->close();
                return true;
            }
        }
        auto* menu = qobject_cast<QMenu*>(watched);
        if (m_resending || !menu || !isEscape(*static_cast<QKeyEvent*>(event)))
            break;
        QMenuBar* bar = menuBarThatOpened(menu);
        if (!bar)
            break;
        // The menu closes as Escape closes it, which leaves the bar holding the keyboard with its title
        // highlighted; the bar's own Escape then gives the keyboard back to the view that had it.
        const std::unique_ptr<QEvent> copy(event->clone());
        m_resending = true;
        QCoreApplication::sendEvent(menu, copy.get());
        m_resending = false;
        if (bar->hasFocus() || bar->activeAction()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            m_resending = true;
            QCoreApplication::sendEvent(bar, &escape);
            m_resending = false;
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
