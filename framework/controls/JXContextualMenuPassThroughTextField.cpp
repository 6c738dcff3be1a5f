#include "framework/controls/JXContextualMenuPassThroughTextField.h"

#include <QContextMenuEvent>

void JXContextualMenuPassThroughTextField::contextMenuEvent(QContextMenuEvent* event)
{
    // Ignored, the event goes on to the parent, which shows its menu.
    event->ignore();
}
