/*
 * Reads the player's position at the moment of the call, has the project commands turn it into
 * time stamp text, and returns whether their insertion succeeded.
 */
#include "app/texteditor/PLMMediaTimeStamps.h"

#include "app/document/PLMProjectCommands.h"
#include "app/texteditor/PLMMediaViews.h"

namespace PLMMediaTimeStamps {

bool insertMediaFileTimeStampFromPlayerView_intoTextView(
    const PLMMediaPlayerViewing& player, platform::TextView& textView)
{
    return PLMProjectCommands::insertString_intoTextView_actionName(
        PLMProjectCommands::mediaTimeStampForSeconds(player.currentTimeInSeconds()), textView,
        QStringLiteral("Insert Media Time Stamp"));
}

} // namespace PLMMediaTimeStamps
