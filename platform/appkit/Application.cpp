/*
 * Carries the application's input, focus changes and quitting to the rest of the program. One
 * event filter on the Qt application does two jobs: events reaching widgets mark their windows for
 * a queued did-update notification, and events reaching windows become Event values for the
 * interceptor and then the handlers. Focus changes post the key and main window notifications and
 * keep the activation order that orderedWindows starts from. Quitting asks for permission, has the
 * document controller close its documents, and then leaves the event loop.
 */
#include "Application.h"

#include "platform/appkit/DocumentController.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace platform {

namespace applicationstate {

Application*& instance()
{
    static Application* application = nullptr;
    return application;
}

// Picks the window events that become an Event for the handlers. Unlike updatesWindow it takes
// mouse moves without a button and tablet moves, and leaves out focus, activation, touch and
// drops.
bool isWatchedInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

// The input after which a window's did-update notification follows. Never painting, layout or timers: an
// observer that redraws or restarts a timer must not bring the next update on.
bool updatesWindow(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::NativeGesture:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        return true;
    case QEvent::MouseMove:
        // Drags only: moving over a window changes nothing that follows its updates.
        return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
    default:
        return false;
    }
}

// A minimized window still counts, because Qt reports it as visible; arrangeInFront relies on this
// to bring such windows back.
bool isDocumentWindow(const QWidget* widget)
{
    return widget && widget->isWindow() && widget->isVisible()
        && !(widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip
            || widget->windowType() == Qt::SplashScreen);
}

} // namespace applicationstate

Application::Application()
{
    // The first object made holds the place until it is destroyed. Later ones filter input too,
    // but post no window updates.
    if (!applicationstate::instance())
        applicationstate::instance() = this;
    commands().add(command::terminate, [this](QObject* sender) { terminate(sender); });
    commands().add(command::arrangeInFront, [this] { arrangeInFront(); });
    if (QCoreApplication* core = QCoreApplication::instance())
        core->installEventFilter(this);
    // With a plain QCoreApplication there is no focus or activation to follow, so only the
    // commands and the event filter are set up.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(gui, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { applicationStateChanged(state); });
        connect(
            gui, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) { focusWindowChanged(window); });
        // The signal reports only later changes, so a window that is already active is taken over
        // here.
        m_keyWindow = keyWindow();
        if (m_keyWindow)
            m_activationOrder.append(m_keyWindow);
    }
}

Application::~Application()
{
    if (applicationstate::instance() == this)
        applicationstate::instance() = nullptr;
    if (QCoreApplication* core = QCoreApplication::instance())
        core->removeEventFilter(this);
}

Application* Application::instance()
{
    return applicationstate::instance();
}

Application::HandlerId Application::addInputEventHandler(InputHandler handler)
{
    // Both lists draw their ids from one counter, so an id is unique across them and
    // removeInputEventHandler can search both without removing the wrong handler.
    m_handlers.push_back({++m_lastHandlerId, std::move(handler)});
    return m_lastHandlerId;
}

Application::HandlerId Application::addModifierFlagsHandler(InputHandler handler)
{
    m_flagsHandlers.push_back({++m_lastHandlerId, std::move(handler)});
    return m_lastHandlerId;
}

void Application::removeInputEventHandler(HandlerId id)
{
    std::erase_if(m_handlers, [id](const Handler& handler) { return handler.id == id; });
    std::erase_if(m_flagsHandlers, [id](const Handler& handler) { return handler.id == id; });
}

quint64 Application::currentModifierFlags()
{
    // Asks for the keys held at this moment, which may differ from those of the last event Qt
    // delivered.
    return Event::modifierFlagsFromQt(QGuiApplication::queryKeyboardModifiers());
}

QWidget* Application::keyWindow()
{
    return QApplication::activeWindow();
}

// Lists the windows that have been active first, the latest in front, then the other top-level
// windows in Qt's order. Entries of destroyed windows are null and fail isDocumentWindow.
QList<QWidget*> Application::orderedWindows() const
{
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : m_activationOrder) {
        if (applicationstate::isDocumentWindow(window) && !windows.contains(window.data()))
            windows << window.data();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (applicationstate::isDocumentWindow(window) && !windows.contains(window))
            windows << window;
    }
    return windows;
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->isWidgetType() && applicationstate::updatesWindow(*event))
        markWindowNeedingUpdate(static_cast<QWidget*>(watched));
    // Each input event reaches its QWindow first; what the window passes on to widgets is not counted again.
    if (!watched->isWindowType() || !applicationstate::isWatchedInput(event->type()))
        return QObject::eventFilter(watched, event);
    // Qt follows the second press of a double click with a double-click event; the platform has one mouse
    // down that counts the clicks, which the presses count here.
    if (event->type() == QEvent::MouseButtonDblClick)
        return false;
    Event input = Event::fromQtEvent(*event, widgetForWindow(static_cast<QWindow*>(watched)));
    if (input.type == EventType::None)
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        input.clickCount = countClick(static_cast<const QMouseEvent&>(*event));
    // Set before the interceptor and the handlers run, so it already holds this event while they
    // do.
    m_currentEvent = input;
    // Returning true stops the event before Qt delivers it, and no handler hears of it. The
    // handlers themselves cannot stop an event.
    if (m_interceptor && m_interceptor(input))
        return true;
    // Handlers may remove themselves or others while being called.
    const auto callEach = [&input](std::vector<Handler>& list) {
        // Walks a copy, since adding or removing during a call would invalidate the iterators of
        // the live list. The look-up by id then skips what was removed meanwhile: if handler 1
        // removes handler 3, 3 is not called. A handler added during the round waits for the next
        // event.
        const std::vector<Handler> handlers = list;
        for (const Handler& handler : handlers) {
            if (std::any_of(list.begin(), list.end(), [&](const Handler& h) { return h.id == handler.id; }))
                handler.call(input);
        }
    };
    if (input.isUserActivity())
        callEach(m_handlers);
    else if (input.type == EventType::FlagsChanged)
        callEach(m_flagsHandlers);
    return false;
}

// Every event that reaches a window also reaches one of its widgets (input methods reach only the widget), so
// the widgets are watched; the window is told once in the next pass however many of them had the event.
void Application::markWindowNeedingUpdate(QWidget* widget)
{
    // One application object posts them, however many were made.
    if (applicationstate::instance() != this)
        return;
    QWidget* window = widget->window();
    const auto mark = [this](QWidget* marked) {
        if (marked && !m_windowsNeedingUpdate.contains(marked))
            m_windowsNeedingUpdate.append(marked);
    };
    mark(window);
    // A menu or pop-up list acts for the window that opened it, which stays active meanwhile.
    if (window->windowType() == Qt::Popup) {
        if (QWidget* opener = window->parentWidget())
            mark(opener->window());
        mark(QApplication::activeWindow());
    }
    if (m_windowUpdatesQueued)
        return;
    m_windowUpdatesQueued = true;
    // The filter runs before the widget has handled the event, so the notification waits for the
    // event loop. Ten key events before that pass still make one notification for the window.
    QMetaObject::invokeMethod(this, [this] { postWindowUpdates(); }, Qt::QueuedConnection);
}

void Application::postWindowUpdates()
{
    // The flag is reset and the list emptied before anything is posted, so an observer that marks
    // a window again queues a new pass and does not change the list being walked.
    m_windowUpdatesQueued = false;
    const QList<QPointer<QWidget>> windows = std::exchange(m_windowsNeedingUpdate, {});
    for (const QPointer<QWidget>& window : windows) {
        // An observer called earlier in this loop may have closed or destroyed the window.
        if (window && window->isVisible())
            NotificationCenter::defaultCenter().post(WindowDidUpdateNotification, window.data());
    }
}

ObserverToken observeWindowUpdates(const QWidget* view, std::function<void()> handler)
{
    // Listens to the updates of every window and compares at each post, so a view moved to another
    // window follows that one. Once the view is destroyed the handler is no longer called.
    return observe(WindowDidUpdateNotification, nullptr,
        [watched = QPointer<const QWidget>(view), handler = std::move(handler)](const Notification& note) {
            if (watched && note.object == static_cast<const void*>(watched->window()))
                handler();
        });
}

int Application::countClick(const QMouseEvent& press)
{
    // Each press is measured against the one before it, not against the first. With an interval of
    // 400 ms, presses at 0, 300 and 650 in one place count 1, 2, 3, and one at 1200 starts again
    // at 1. The subtraction is unsigned, so a timestamp earlier than the last gives a huge
    // difference and also starts again.
    const bool continues = press.button() == m_lastPressButton
        && press.timestamp() - m_lastPressTime <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval())
        && (press.globalPosition() - m_lastPressPosition).manhattanLength()
            <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
    m_clickCount = continues ? m_clickCount + 1 : 1;
    m_lastPressButton = press.button();
    m_lastPressTime = press.timestamp();
    m_lastPressPosition = press.globalPosition();
    return m_clickCount;
}

QWidget* Application::widgetForWindow(const QWindow* window)
{
    if (!window)
        return nullptr;
    // Only top-level widgets are searched, so a QWindow that belongs to none gives nullptr, which
    // focusWindowChanged treats as no key window.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

void Application::applicationStateChanged(Qt::ApplicationState state)
{
    // Inactive, hidden and suspended all count as not active, so a change among them posts
    // nothing.
    const bool active = state == Qt::ApplicationActive;
    if (active == m_active)
        return;
    m_active = active;
    NotificationCenter::defaultCenter().post(
        active ? ApplicationDidBecomeActiveNotification : ApplicationDidResignActiveNotification, this);
}

void Application::focusWindowChanged(QWindow* window)
{
    QWidget* widget = widgetForWindow(window);
    if (widget && !widget->isWindow())
        widget = widget->window();
    if (widget == m_keyWindow)
        return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (QPointer<QWidget> previous = m_keyWindow) {
        // Emptied before the resign notifications, so a focus change that an observer brings on
        // does not resign the same window twice. The QPointer turns null if an observer destroys
        // the window in between.
        m_keyWindow = nullptr;
        center.post(WindowDidResignKeyNotification, previous.data());
        center.post(WindowDidResignMainNotification, previous.data());
    }
    m_keyWindow = widget;
    if (widget) {
        // Removing the window before putting it in front keeps one entry for each: from A, B, C,
        // focusing B gives B, A, C. Entries of destroyed windows go at the same time.
        m_activationOrder.removeAll(widget);
        m_activationOrder.removeAll(nullptr);
        m_activationOrder.prepend(widget);
        center.post(WindowDidBecomeKeyNotification, widget);
        center.post(WindowDidBecomeMainNotification, widget);
    }
}

void Application::terminate(QObject*, std::function<void(bool)> completion)
{
    if (m_terminating) {
        if (completion)
            completion(true);
        return;
    }
    // Without a callback, quitting is allowed.
    if (m_shouldTerminate && !m_shouldTerminate()) {
        if (completion)
            completion(false);
        return;
    }
    // Set before the documents close, so that a second request meanwhile returns above and does
    // not start another round.
    m_terminating = true;
    const auto finish = [this, completion](bool quitting) {
        if (quitting) {
            // Posted before exit, which only tells the event loop to end, so observers still find
            // the application running.
            NotificationCenter::defaultCenter().post(ApplicationWillTerminateNotification, this);
            QCoreApplication::exit(0);
        } else {
            // A refusal while closing documents clears the flag, so quitting can be asked for
            // again.
            m_terminating = false;
        }
        if (completion)
            completion(quitting);
    };
    if (DocumentController* controller = DocumentController::sharedIfExists())
        controller->closeAllDocuments(finish);
    else
        finish(true);
}

void Application::arrangeInFront()
{
    // Raised from the back, so that the windows keep their order and the front one stays key.
    const QList<QWidget*> windows = orderedWindows();
    // With A in front of B and C, this raises C, then B, then A.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* window = *it;
        if (!window->isVisible() && !window->isMinimized())
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->raise();
    }
    if (!windows.isEmpty() && windows.first()->isVisible())
        windows.first()->activateWindow();
}

} // namespace platform
