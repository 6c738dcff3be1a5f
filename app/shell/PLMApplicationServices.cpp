/*
 * Finds the services by casting the running application's delegate at each call, so no pointer is
 * kept that could go stale.
 */
#include "app/shell/PLMApplicationServices.h"

#include "platform/appkit/Application.h"

PLMApplicationServices::~PLMApplicationServices() = default;

PLMApplicationServices* PLMApplicationServices::current()
{
    const platform::Application* application = platform::Application::instance();
    return application ? dynamic_cast<PLMApplicationServices*>(application->delegate()) : nullptr;
}
