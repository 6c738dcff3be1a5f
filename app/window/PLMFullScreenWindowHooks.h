#pragma once

#include <functional>

class PLMWindowEditors;
class PLMWindowFullScreen;
class PLMWindowSidebars;
class PLMWindowToolbar;
class QWidget;

// What the full-screen helpers of a project window (its edge watcher and its slide-in sidebars) ask of the
// window, given by the window controller that makes them once its window has loaded: the window's owners they
// work with, and what only the window answers (whether it has loaded, and the window itself).
struct PLMFullScreenWindowHooks {
    std::function<bool()> isWindowLoaded;
    std::function<QWidget*()> window;
    // The window's full screen, its editors with the split controller, its sidebars (the focused editor's view)
    // and its toolbar.
    PLMWindowFullScreen& fullScreen;
    PLMWindowEditors& editors;
    PLMWindowSidebars& sidebars;
    PLMWindowToolbar& toolbar;
    // The object the window's sidebar notifications come from.
    const void* sidebarNotificationObject = nullptr;
};
