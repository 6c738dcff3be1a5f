#include "framework/media/JXMediaContextMenu.h"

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
        const bool enabled = responder.commandEnabled(command, state);
        QAction* action = menu.addAction(state.title);
        action->setObjectName(command);
        action->setEnabled(enabled);
        if (state.state == platform::ControlState::On) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        QObject::connect(action, &QAction::triggered, action,
            [&responder, command, action] { responder.runCommand(command, action); });
    }
}

std::vector<Command> lookUpCommands()
{
    return {{platform::localized("Look Up in Dictionary"), QStringLiteral("lookUpSelectedRangeInDictionary")},
        {JXWebSearchHelper::sharedInstance().menuName(), QStringLiteral("lookUpSelectedRangeInGoogle")},
        {platform::localized("Search in Wikipedia"), QStringLiteral("lookUpSelectedRangeInWikipedia")}};
}

} // namespace JXMediaContextMenu
