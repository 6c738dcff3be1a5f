#include "app/ports/PLMApplicationPort.h"

#include "framework/controls/PLMUserNotificationCenter.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/SystemSound.h"

#include <QHash>

PLMApplicationPort::StartPanel::~StartPanel() = default;

PLMApplicationPort::ProjectList::~ProjectList() = default;

PLMApplicationProjectShell::~PLMApplicationProjectShell() = default;

void PLMApplicationPort::ProjectShell::postUserNotification(
    const QString& title, const QString& description, const QString& name, bool useSound)
{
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

PLMApplicationPort::PanelHooks& PLMApplicationPort::panelHooks()
{
    static PanelHooks hooks;
    return hooks;
}

QKeySequence PLMApplicationPort::scratchPadKeySequenceForCode_flags(qint64 code, qint64 flags)
{
    // The key codes name keys by their place on the keyboard, as the stored preferences have them.
    static const QHash<qint64, int> keys = {{36, Qt::Key_Return}, {76, Qt::Key_Enter}, {48, Qt::Key_Tab},
        {49, Qt::Key_Space}, {53, Qt::Key_Escape}, {51, Qt::Key_Backspace}, {117, Qt::Key_Delete}, {0, Qt::Key_A},
        {11, Qt::Key_B}, {8, Qt::Key_C}, {2, Qt::Key_D}, {14, Qt::Key_E}, {3, Qt::Key_F}, {5, Qt::Key_G},
        {4, Qt::Key_H}, {34, Qt::Key_I}, {38, Qt::Key_J}, {40, Qt::Key_K}, {37, Qt::Key_L}, {46, Qt::Key_M},
        {45, Qt::Key_N}, {31, Qt::Key_O}, {35, Qt::Key_P}, {12, Qt::Key_Q}, {15, Qt::Key_R}, {1, Qt::Key_S},
        {17, Qt::Key_T}, {32, Qt::Key_U}, {9, Qt::Key_V}, {13, Qt::Key_W}, {7, Qt::Key_X}, {16, Qt::Key_Y},
        {6, Qt::Key_Z}, {29, Qt::Key_0}, {18, Qt::Key_1}, {19, Qt::Key_2}, {20, Qt::Key_3}, {21, Qt::Key_4},
        {23, Qt::Key_5}, {22, Qt::Key_6}, {26, Qt::Key_7}, {28, Qt::Key_8}, {25, Qt::Key_9}, {122, Qt::Key_F1},
        {120, Qt::Key_F2}, {99, Qt::Key_F3}, {118, Qt::Key_F4}, {96, Qt::Key_F5}, {97, Qt::Key_F6}, {98, Qt::Key_F7},
        {100, Qt::Key_F8}, {101, Qt::Key_F9}, {109, Qt::Key_F10}, {103, Qt::Key_F11}, {111, Qt::Key_F12}};
    static const std::pair<qint64, Qt::KeyboardModifier> modifiers[]
        = {{256, Qt::ControlModifier}, {512, Qt::ShiftModifier}, {2048, Qt::AltModifier}, {4096, Qt::MetaModifier}};
    const QKeySequence fallback(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Return);
    const auto key = keys.constFind(code);
    if (key == keys.constEnd())
        return fallback;
    Qt::KeyboardModifiers combination;
    for (const auto& [flag, modifier] : modifiers) {
        if (flags & flag)
            combination |= modifier;
    }
    if (combination == Qt::NoModifier)
        return fallback;
    return QKeySequence(QKeyCombination(combination, Qt::Key(key.value())));
}

bool PLMApplicationPort::isFileOfImportableTextType(const QString& path)
{
    return PLMAcceptableTextTypes::type_conformsToOneOf(
        PLMAcceptableTextTypes::typeForFileAtPath(path), PLMAcceptableTextTypes::acceptableTextTypes());
}
