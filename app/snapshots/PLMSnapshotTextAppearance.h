#pragma once

#include "app/PlumenerExport.h"

#include <QString>

class JXLayoutManager;
namespace platform {
class TextView;
}

namespace PLMSnapshotTextAppearance {
// Shows a snapshot's text as the preferences ask: on the snapshot background (never a white pane in the
// dark), in the dark appearance's text colour when the setting under overridesKey is on (the colour under
// colorKey), and with the invisible characters when shown.
PLM_EXPORT void apply(platform::TextView& view, JXLayoutManager& layout, bool showsInvisibles,
    const QString& overridesKey, const QString& colorKey);
} // namespace PLMSnapshotTextAppearance
