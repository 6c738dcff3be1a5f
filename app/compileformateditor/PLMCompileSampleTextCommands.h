#pragma once

#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"

#include <QString>
#include <functional>

// The format editor's samples turn some of their text view's commands off: while refused answers true, the
// command shows disabled and beeps. Registered only when the text view (of class TextViewBase) answers the
// command, so that any other still goes on along the responder chain.
template <typename TextViewBase>
void refuseSampleTextCommandWhile(TextViewBase& view, const QString& command, std::function<bool()> refused)
{
    if (!view.TextViewBase::handlesAction(command))
        return;
    view.commands().add(
        command,
        [&view, command, refused](QObject* sender) {
            if (refused())
                platform::beep();
            else
                view.TextViewBase::performAction(command, sender);
        },
        [&view, command, refused](
            platform::MenuItemState& item) { return !refused() && view.TextViewBase::validateAction(command, item); });
}
