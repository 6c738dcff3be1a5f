#include "framework/controls/JXFontChooserPopUpButton.h"

#include "framework/foundation/JXPopUpButtonFontAdditions.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

JXFontChooserPopUpButton::JXFontChooserPopUpButton(QWidget* parent)
    : QComboBox(parent)
{
    JXPopUpButtonFontAdditions::populateWithAvailableFonts(*this);
}

void JXFontChooserPopUpButton::paintEvent(QPaintEvent*)
{
    // The closed button draws the family name with the control's font, never the item's face.
    QStylePainter painter(this);
    painter.setFont(font());
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
