#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/CommandRegistry.h"

#include <functional>
#include <memory>

class PLMMediaPlayerViewing;
class PLMProjectCommands;
class PLMProjectPort;
class PLMQuickReferencePanelList;
class QObject;
class QString;
namespace platform {
struct MenuItemState;
class TextView;
} // namespace platform

// The part of a project's commands that works in its window and its quick reference panels, for the project's
// commands object (PLMProjectCommands, app/document), which owns one: the quick reference panels and their
// commands, entering composition mode from the window's focus, the player a media time stamp reads, copying
// the key text view's selection without notes. The window layer makes it (PLMProjectWindowCommands) through
// the maker that PLMWindowMakers installs; without one those commands do nothing.
class PLM_EXPORT PLMProjectWindowCommandsPort {
public:
    virtual ~PLMProjectWindowCommandsPort();

    // The quick reference panels' commands, by id, registered by the window layer's part.
    const platform::CommandRegistry& commands() const { return m_commands; }
    // Runs the command when it is one of the quick reference panels'; false for any other.
    bool performAction(const platform::CommandId& action, QObject* sender)
    {
        return m_commands.perform(action, sender);
    }
    // The check mark of "toggleFloatQuickReferencePanels"; other items are left as they are.
    void updateItemState(const platform::CommandId& action, platform::MenuItemState& item) const
    {
        m_commands.validate(action, item);
    }

    // Enters composition mode with the documents the window's focus and editor pane choose (a beep when there
    // are none, no window or no composition window yet).
    virtual void toggleFullScreenCompositionMode() = 0;
    // Commits pending field edits in every quick reference panel.
    virtual void endEditingInQuickReferencePanels() = 0;
    // The focused pane's player, or the other pane's when it shows one; null without.
    virtual PLMMediaPlayerViewing* playerViewForTimeStamp() const = 0;
    // Inserts the player's position as a time stamp into the text view (PLMMediaTimeStampFormat).
    virtual bool insertMediaFileTimeStamp(const PLMMediaPlayerViewing& player, platform::TextView& textView) = 0;
    // Puts the key text view's selection on the clipboard without notes; beeps without a selection in one.
    virtual void copyWithoutAnnotationsOrFootnotes() = 0;

    // The project's quick reference panels, made on first use.
    virtual PLMQuickReferencePanelList& quickReferencePanelList() = 0;
    virtual bool hasQuickReferencePanelList() const = 0;
    virtual void reopenQuickReferencePanelsFromPreviousSession() = 0;
    virtual void closeQuickReferencePanels() = 0;

    using Maker = std::function<std::unique_ptr<PLMProjectWindowCommandsPort>(
        PLMProjectCommands& commands, PLMProjectPort& project)>;
    static void setMaker(Maker maker);
    static const Maker& maker();

protected:
    platform::CommandRegistry& registeredCommands() { return m_commands; }

private:
    platform::CommandRegistry m_commands;
};
