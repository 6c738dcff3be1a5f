#include "app/ports/PLMApplicationPort.h"

#include "platform/appkit/Application.h"
#include "platform/appkit/DocumentController.h"

PLMApplicationPort::StartPanel::~StartPanel() = default;

PLMApplicationPort::ProjectList::~ProjectList() = default;

PLMApplicationPort::~PLMApplicationPort() = default;

PLMApplicationPort::ProjectList* PLMApplicationPort::projectList()
{
    return dynamic_cast<ProjectList*>(platform::DocumentController::sharedIfExists());
}

namespace {

PLMApplicationPort::CompositionModeTest& compositionModeTest()
{
    static PLMApplicationPort::CompositionModeTest test;
    return test;
}

} // namespace

void PLMApplicationPort::setCompositionModeTest(CompositionModeTest test)
{
    compositionModeTest() = std::move(test);
}

bool PLMApplicationPort::isInCompositionMode(const PLMProjectPort& document)
{
    return compositionModeTest() && compositionModeTest()(document);
}

PLMApplicationPort* PLMApplicationPort::current()
{
    const platform::Application* application = platform::Application::instance();
    return application ? dynamic_cast<PLMApplicationPort*>(application->delegate()) : nullptr;
}
