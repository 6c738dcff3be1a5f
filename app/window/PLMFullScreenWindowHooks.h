#pragma once

#include "app/window/PLMWindowOwners.h"

#include <functional>

class PLMMainSplitController;
class PLMMainSplitControllerDelegate;
class QWidget;
namespace platform {
class Toolbar;
} // namespace platform

// What the full-screen helpers of a project window (its edge watcher and its slide-in sidebars) ask of the
// window, given by the window controller that makes them once its window has loaded: what only the window
// answers (whether it has loaded, the window itself), and the parts they work with, all made before them.
struct PLMFullScreenWindowHooks {
    std::function<bool()> isWindowLoaded;
    std::function<QWidget*()> window;
    // The window's full screen, which owns these helpers.
    const PLMFullScreenState& fullScreen;
    // The split controller, and its delegate (the sidebars), which tells the focused editor's view.
    PLMMainSplitController* splitController = nullptr;
    PLMMainSplitControllerDelegate& splitDelegate;
    // The window's toolbar (made with the window, before these helpers).
    platform::Toolbar* toolbar = nullptr;
    // The object the window's sidebar notifications come from.
    const void* sidebarNotificationObject = nullptr;
};
