/*
 * Refills a combo box with a fixed ascending list of font sizes, so calling it again adds no
 * duplicates.
 */
#include "framework/controls/JXComboBoxFontAdditions.h"

#include <QComboBox>

namespace JXComboBoxFontAdditions {

void populateWithFontSizes(QComboBox& box)
{
    box.clear();
    for (int size : {8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 24, 28, 32, 48, 64})
        box.addItem(QString::number(size), size);
    box.setMaxVisibleItems(15);
}

} // namespace JXComboBoxFontAdditions
