/*
 * Fills a menu from a list of titled commands by asking a responder about each one, and builds the
 * list of look-up commands that can be passed to it. The titles given are only defaults, since the
 * responder may replace them while validating.
 */
#include "framework/media/JXMediaContextMenu.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/desktop/JXWebSearchHelper.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"

#include <QAction>
#include <QMenu>

namespace JXMediaContextMenu {

void addCommands(QMenu& menu, platform::Responder& responder, const std::vector<Command>& commands)
{
    for (const auto& [title, command] : commands) {
        if (command.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        if (!responder.answersCommand(command))
            continue;
        platform::MenuItemState state;
        state.title = title;
        // Validation may change the title and the state, so it has to run before the action is
        // made from them.
        const bool enabled = responder.commandEnabled(command, state);
        QAction* action = menu.addAction(state.title);
        action->setObjectName(command.name());
        action->setEnabled(enabled);
        if (state.state == platform::ControlState::On) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The lambda keeps a reference to the responder, so the responder must outlive the menu's
        // actions.
        QObject::connect(action, &QAction::triggered, action,
            [&responder, command, action] { responder.runCommand(command, action); });
    }
}

std::vector<Command> lookUpCommands()
{
    return {{platform::localized("Look Up in Dictionary"), jxcommand::lookUpSelectedRangeInDictionary},
        {JXWebSearchHelper::sharedInstance().menuName(), jxcommand::lookUpSelectedRangeInGoogle},
        {platform::localized("Search in Wikipedia"), jxcommand::lookUpSelectedRangeInWikipedia}};
}

} // namespace JXMediaContextMenu
