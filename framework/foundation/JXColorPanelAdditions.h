#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QList>
#include <optional>

// The shared colour panel's saved swatches.
namespace JXColorPanelAdditions {

// The colours the user saved in the colour dialog's custom-colour row, in their order, without fully
// transparent ones. Qt keeps a fixed row of opaque colours whose unused slots are white, so white counts as
// unused.
// Nothing when there is no GUI application to ask.
JX_EXPORT std::optional<QList<QColor>> userSwatchColors();

} // namespace JXColorPanelAdditions
