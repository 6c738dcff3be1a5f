#pragma once

#include <functional>

class PLMMainSplitController;
class QWidget;
namespace platform {
class Toolbar;
} // namespace platform

// What the full-screen helpers of a project window (its edge watcher and its slide-in sidebars) ask of the
// window, given by the window controller that makes them.
struct PLMFullScreenWindowHooks {
    std::function<bool()> isWindowLoaded;
    std::function<QWidget*()> window;
    std::function<bool()> windowIsFullScreen;
    std::function<PLMMainSplitController*()> splitController;
    // The focused editor's view.
    std::function<QWidget*()> currentEditorView;
    std::function<platform::Toolbar*()> toolbar;
    // The object the window's sidebar notifications come from.
    const void* sidebarNotificationObject = nullptr;
};
