/*
 * Wraps Qt's event dispatch so that a std::exception escaping a handler is reported, or logged
 * when no application object exists, and the event counts as not handled.
 */
#include "app/shell/PLMQtApplication.h"

#include "app/shell/PLMApplication.h"

#include <exception>

PLMQtApplication::PLMQtApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool PLMQtApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        if (PLMApplication* application = PLMApplication::shared())
            application->reportException(exception);
        else
            qCritical("Uncaught exception: %s", exception.what());
    }
    return false;
}
