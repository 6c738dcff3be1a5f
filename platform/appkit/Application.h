#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class QMouseEvent;
class QWindow;

namespace platform {

// Notifications of the application (object: the Application) and of windows (object: the window widget),
// posted on the default center, with the platform's names.
inline const QString ApplicationDidBecomeActiveNotification
    = QStringLiteral("NSApplicationDidBecomeActiveNotification");
inline const QString ApplicationDidResignActiveNotification
    = QStringLiteral("NSApplicationDidResignActiveNotification");
inline const QString ApplicationWillTerminateNotification = QStringLiteral("NSApplicationWillTerminateNotification");
inline const QString WindowDidBecomeKeyNotification = QStringLiteral("NSWindowDidBecomeKeyNotification");
inline const QString WindowDidResignKeyNotification = QStringLiteral("NSWindowDidResignKeyNotification");
inline const QString WindowDidBecomeMainNotification = QStringLiteral("NSWindowDidBecomeMainNotification");
inline const QString WindowDidResignMainNotification = QStringLiteral("NSWindowDidResignMainNotification");
// Posted once in the event-loop pass after the user's input reached a window (keys, clicks and drags, input
// methods, focus and activation changes), object: that top-level window; what follows the window's state
// (buttons enabled by a selection) is brought up to date then.
inline const QString WindowDidUpdateNotification = QStringLiteral("NSWindowDidUpdateNotification");

// The application object, over the QApplication that must exist first. It watches the input events that
// reach the program's windows: an interceptor may consume one before it is delivered, and the registered
// input handlers hear of each one that counts as the user's activity (so the program can restart delays
// such as its autosave after every key or click). It posts the active/resign notifications of the
// application and the key/main notifications of windows (the key window is the main window here: Qt's
// active window), keeps the windows in the order they were last activated, sits on the responder chain
// after the document (answering "terminate"), and holds the application delegate, which follows it.
//
// Input events are taken where Qt first delivers them, to the window (QWindow), so each counts once
// whatever widget it then goes to; events that code sends straight to a widget are not user input.
class PLM_PLATFORM_EXPORT Application : public QObject, public Responder {
public:
    using InputHandler = std::function<void(const Event& event)>;
    // Answers true to consume the event: it is not delivered.
    using EventInterceptor = std::function<bool(const Event& event)>;
    using HandlerId = quint64;

    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object, or nullptr before one is made.
    static Application* instance();

    // The application delegate (not owned): on the responder chain after the application.
    Responder* delegate() const { return m_delegate; }
    void setDelegate(Responder* delegate) { m_delegate = delegate; }

    HandlerId addInputEventHandler(InputHandler handler);
    void removeInputEventHandler(HandlerId id);
    // Handlers of the modifier keys' own presses and releases (FlagsChanged events, which are not the user's
    // activity), called before the event is delivered; removed like input handlers.
    HandlerId addModifierFlagsHandler(InputHandler handler);
    void setEventInterceptor(EventInterceptor interceptor) { m_interceptor = std::move(interceptor); }

    // The input event being delivered, or the last one delivered.
    const Event& currentEvent() const { return m_currentEvent; }
    // The modifier keys held now.
    static quint64 currentModifierFlags();

    bool isActive() const { return m_active; }
    // The active window (key and main at once), or nullptr.
    static QWidget* keyWindow();
    // The visible top-level windows, the most recently activated first.
    QList<QWidget*> orderedWindows() const;
    // Bring All to Front: every document window, minimised ones too, above other applications' windows.
    void arrangeInFront();

    // Quits unless something refuses: the should-terminate handler, then the document controller closing
    // every document (each may ask to save). Quitting posts ApplicationWillTerminateNotification and ends
    // Qt's event loop (when it runs). completion tells whether the application is quitting (false: quitting
    // was cancelled); it runs before this returns unless a document asks in a sheet.
    virtual void terminate(QObject* sender, std::function<void(bool quitting)> completion = {});
    void setShouldTerminateHandler(std::function<bool()> handler) { m_shouldTerminate = std::move(handler); }
    bool isTerminating() const { return m_terminating; }

    // Registered commands: "terminate", "arrangeInFront".

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applicationStateChanged(Qt::ApplicationState state);
    void focusWindowChanged(QWindow* window);
    static QWidget* widgetForWindow(const QWindow* window);
    void markWindowNeedingUpdate(QWidget* widget);
    void postWindowUpdates();
    int countClick(const QMouseEvent& press);

    struct Handler {
        HandlerId id;
        InputHandler call;
    };
    std::vector<Handler> m_handlers;
    std::vector<Handler> m_flagsHandlers;
    HandlerId m_lastHandlerId = 0;
    EventInterceptor m_interceptor;
    Event m_currentEvent;
    Responder* m_delegate = nullptr;
    std::function<bool()> m_shouldTerminate;
    bool m_active = false;
    bool m_terminating = false;
    Qt::MouseButton m_lastPressButton = Qt::NoButton;
    quint64 m_lastPressTime = 0;
    QPointF m_lastPressPosition;
    int m_clickCount = 0;
    QPointer<QWidget> m_keyWindow;
    QList<QPointer<QWidget>> m_activationOrder;
    // The windows that had input in this pass of the event loop, told of it in the next.
    QList<QPointer<QWidget>> m_windowsNeedingUpdate;
    bool m_windowUpdatesQueued = false;
};

// Observes the did-update notifications of the window that holds view, whichever window that is when each
// arrives (a view may move between windows); stops with the token, or once the view is gone.
PLM_PLATFORM_EXPORT ObserverToken observeWindowUpdates(const QWidget* view, std::function<void()> handler);

} // namespace platform
