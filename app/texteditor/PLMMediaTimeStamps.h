#pragma once

#include "app/PlumenerExport.h"

class PLMMediaPlayerViewing;
namespace platform {
class TextView;
} // namespace platform

// The media time stamp that the project's "insertMediaFileTimeStamp" command and the inspector's notes insert.
namespace PLMMediaTimeStamps {

// The player's position as a time stamp (PLMMediaTimeStampFormat) into the text view, as "Insert Media Time
// Stamp"; false when the view refuses the change.
PLM_EXPORT bool insertMediaFileTimeStampFromPlayerView_intoTextView(
    const PLMMediaPlayerViewing& player, platform::TextView& textView);

} // namespace PLMMediaTimeStamps
