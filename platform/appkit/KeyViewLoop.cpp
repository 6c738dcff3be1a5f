/*
 * Steps the keyboard focus forward or back from a widget. The responder chain is asked first, and
 * the first responder that answers the command runs it; only when none does is Qt's focus chain of
 * the window searched for a widget to focus.
 */
#include "KeyViewLoop.h"

#include "Responder.h"
#include "StandardCommandIds.h"

#include <QString>
#include <QWidget>

namespace platform {

namespace KeyViewLoop {

const char* const SelectNextKeyView = "selectNextKeyView";
const char* const SelectPreviousKeyView = "selectPreviousKeyView";

bool selectKeyViewFrom(QWidget* widget, bool forward)
{
    if (!widget)
        return false;
    const CommandId& action = forward ? command::selectNextKeyView : command::selectPreviousKeyView;
    for (Responder* responder : ResponderChain::chainFrom(widget)) {
        if (responder->answersCommand(action)) {
            responder->runCommand(action, widget);
            return true;
        }
    }
    return false;
}

void selectKeyViewOrNextInFocusChain(QWidget* widget, bool forward)
{
    if (!widget || selectKeyViewFrom(widget, forward))
        return;
    const QWidget* window = widget->window();
    // The focus chain is a ring, so coming back to the starting widget ends the search; the focus
    // then stays where it is.
    for (QWidget* candidate = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
         candidate && candidate != widget;
         candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain()) {
        // TabFocus is tested as a bit: StrongFocus contains it and passes, ClickFocus does not. A
        // widget with a focus proxy would pass the focus on to that proxy, so it is skipped.
        if (candidate->window() == window && candidate->isVisible() && candidate->isEnabled()
            && (candidate->focusPolicy() & Qt::TabFocus) && !candidate->focusProxy()) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace KeyViewLoop

} // namespace platform
