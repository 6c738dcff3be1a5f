#pragma once

#include "framework/AppKitExport.h"

class QComboBox;

namespace JXComboBoxFontAdditions {

// Fills the box with the standard font sizes (8 to 14, 16, 18, 20, 24, 28, 32, 48 and 64, each item's data the
// number) and shows all fifteen without scrolling; what it held before is removed.
JX_EXPORT void populateWithFontSizes(QComboBox& box);

} // namespace JXComboBoxFontAdditions
