/*
 * Connects code that knows just the port's interfaces to the running application. The port and the
 * project list are found by casting the application's delegate and the shared document controller
 * on each call, so callers must expect null. The composition mode answer comes from a function
 * installed beforehand.
 */
#include "app/ports/PLMApplicationPort.h"

#include "framework/controls/PLMUserNotificationCenter.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/SystemSound.h"

PLMApplicationPort::StartPanel::~StartPanel() = default;

PLMApplicationPort::ProjectList::~ProjectList() = default;

PLMApplicationProjectShell::~PLMApplicationProjectShell() = default;

void PLMApplicationPort::ProjectShell::postUserNotification(
    const QString& title, const QString& description, const QString& name, bool useSound)
{
    // The description doubles as the short description, and the final true asks for display even
    // while the application is active.
    PLMUserNotificationCenter::defaultUserNotificationCenter()
        .postUserNotificationWithTitle_description_shortDescription_notificationName_useSound_showWhenActive(
            title, description, description, name, useSound, true);
}

void PLMApplicationPort::ProjectShell::playSystemSound(const QString& name)
{
    platform::SystemSound::playAndWait(name);
}

PLMApplicationPort::~PLMApplicationPort() = default;

PLMApplicationPort::ProjectList* PLMApplicationPort::projectList()
{
    // Null both when no controller exists yet and when the existing one does not implement
    // ProjectList.
    return dynamic_cast<ProjectList*>(platform::DocumentController::sharedIfExists());
}

bool PLMApplicationPort::isProjectInFavorites(const platform::Document& project)
{
    const ProjectList* list = projectList();
    return list && list->isProjectInFavorites(project);
}

void PLMApplicationPort::toggleProjectInFavorites(const platform::Document& project)
{
    ProjectList* list = projectList();
    if (!list)
        return;
    if (list->isProjectInFavorites(project))
        list->removeProjectFromFavorites(project);
    else
        list->addProjectToFavorites(project);
}

namespace {

PLMApplicationPort::CompositionModeTest& compositionModeTest()
{
    // Built on first use, so a test can be installed during static initialisation in other
    // translation units.
    static PLMApplicationPort::CompositionModeTest test;
    return test;
}

} // namespace

void PLMApplicationPort::setCompositionModeTest(CompositionModeTest test)
{
    // Replaces the previous test for the whole process; whatever the new one captures by reference
    // must outlive its use.
    compositionModeTest() = std::move(test);
}

bool PLMApplicationPort::isInCompositionMode(const PLMProjectPort& document)
{
    // Until a test is installed, every document counts as outside composition mode.
    return compositionModeTest() && compositionModeTest()(document);
}

PLMApplicationPort* PLMApplicationPort::current()
{
    const platform::Application* application = platform::Application::instance();
    return application ? dynamic_cast<PLMApplicationPort*>(application->delegate()) : nullptr;
}
