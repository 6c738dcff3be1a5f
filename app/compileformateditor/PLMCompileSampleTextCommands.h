#pragma once

#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/CommandId.h"

#include <QList>
#include <functional>

// The format editor's samples turn some of their text view's commands off: while refused answers true, the
// command shows disabled and beeps. Only the commands the text view answers are refused, so that any other
// still goes on along the responder chain.
inline void refuseSampleTextCommandsWhile(
    JXBaseTextView& view, const QList<platform::CommandId>& commands, const std::function<bool()>& refused)
{
    view.refuseCommandsWhile(commands, refused);
}
