#pragma once

#include "framework/AppKitExport.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {
class Application;
}

// What the framework's windows ask of the application delegate, when it offers it: the modifier keys changed
// while the window had the keyboard. The program's delegate announces it to its own observers.
class JX_EXPORT JXFlagsUpdating {
public:
    virtual ~JXFlagsUpdating();
    virtual void updateFlags(QObject* window) = 0;
};

// Tells the application delegate (when it is a JXFlagsUpdating) of every modifier key pressed or released
// in one window, from the application's FlagsChanged events. Nothing without an application object.
class JX_EXPORT JXFlagsNotifier : public QObject {
    Q_OBJECT
public:
    explicit JXFlagsNotifier(QWidget* window);
    ~JXFlagsNotifier() override;

    // Sends updateFlags with the window to the application delegate if it answers it.
    static void sendUpdateFlags(QObject* window);

private:
    QPointer<QWidget> m_window;
    // The application the handler was added to (handler numbers are each application's own).
    QPointer<platform::Application> m_application;
    quint64 m_handler = 0;
};
