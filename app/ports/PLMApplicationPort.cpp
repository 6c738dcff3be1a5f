#include "app/ports/PLMApplicationPort.h"

#include "platform/appkit/Application.h"

PLMApplicationPort::StartPanel::~StartPanel() = default;

PLMApplicationPort::~PLMApplicationPort() = default;

PLMApplicationPort* PLMApplicationPort::current()
{
    const platform::Application* application = platform::Application::instance();
    return application ? dynamic_cast<PLMApplicationPort*>(application->delegate()) : nullptr;
}
