#pragma once

#include "platform/PlatformExport.h"

class QWidget;

namespace platform {

// Tab and Shift+Tab, where they are not text, move the keyboard focus from view to view of a window.
namespace KeyViewLoop {

// The names of the commands a window's responders answer to step through its views (a project window steps
// through its sidebar and editors): command::selectNextKeyView and command::selectPreviousKeyView.
PLM_PLATFORM_EXPORT extern const char* const SelectNextKeyView;
PLM_PLATFORM_EXPORT extern const char* const SelectPreviousKeyView;

// Moves the focus on from the widget: the first responder on its chain that answers the command does it.
// False when none answers: the caller then moves along the widget focus chain itself.
PLM_PLATFORM_EXPORT bool selectKeyViewFrom(QWidget* widget, bool forward);
// The same, and where no responder answers, the next (or previous) widget of the window's focus chain that takes
// the focus by Tab.
PLM_PLATFORM_EXPORT void selectKeyViewOrNextInFocusChain(QWidget* widget, bool forward);

} // namespace KeyViewLoop

} // namespace platform
