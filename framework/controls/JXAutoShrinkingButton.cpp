/*
 * Buttons that fit their own title by passing themselves as receiver, cell and view, so the title
 * is measured against their own bounds. Building, a new title and, in the resizing form, a resize
 * all end in shrinkTitle. The font it sets is where the next fit starts, which is why a size once
 * lost does not come back.
 */
#include "JXAutoShrinkingButton.h"

#include "framework/controls/JXAutoShrinking.h"
#include "platform/appkit/ControlText.h"

JXAutoShrinkingButtonCell::JXAutoShrinkingButtonCell(const QString& title, QWidget* parent)
    : QPushButton(platform::controlText(title), parent)
{
}

void JXAutoShrinkingButtonCell::awakeFromNib()
{
    shrinkTitle();
}

void JXAutoShrinkingButtonCell::setTitle(const QString& title)
{
    // The text has to be set first, since the fit reads it back from the button.
    setText(platform::controlText(title));
    shrinkTitle();
}

void JXAutoShrinkingButtonCell::shrinkTitle()
{
    JXButtonCellAutoShrinking::jxAutoShrinkTextForCell_inView(*this, this, this);
}

void JXAutoShrinkingButton::resizeEvent(QResizeEvent* event)
{
    JXAutoShrinkingButtonCell::resizeEvent(event);
    shrinkTitle();
}
