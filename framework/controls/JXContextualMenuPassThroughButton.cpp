#include "framework/controls/JXContextualMenuPassThroughButton.h"

#include <QContextMenuEvent>

void JXContextualMenuPassThroughButton::contextMenuEvent(QContextMenuEvent* event)
{
    // Ignored, the event goes on to the parent, which shows its menu.
    event->ignore();
}
