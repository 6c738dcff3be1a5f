#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/CommandId.h"

#include <QString>
#include <utility>
#include <vector>

class QMenu;
namespace platform {
class Responder;
}

// The contextual menu items of the media views: each command of the responder, enabled and checked as the
// responder validates it, run on the responder when chosen. An empty command stands for a separator.
namespace JXMediaContextMenu {

using Command = std::pair<QString, platform::CommandId>; // title, command (none: a separator)
JX_EXPORT void addCommands(QMenu& menu, platform::Responder& responder, const std::vector<Command>& commands);
// The look-up commands with the user's web search service in the title.
JX_EXPORT std::vector<Command> lookUpCommands();

} // namespace JXMediaContextMenu
