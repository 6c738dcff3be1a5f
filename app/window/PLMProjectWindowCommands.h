#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectWindowCommandsPort.h"

#include <memory>

class PLMProjectCommands;
class PLMProjectPort;
class PLMQuickReferencePanelList;

// The project's commands in its window and its quick reference panels: the panels themselves and their
// commands, entering composition mode from the window's focus, the player of a media time stamp and copying
// without notes. The project's commands object owns one, made through the maker PLMWindowMakers installs.
class PLM_EXPORT PLMProjectWindowCommands : public PLMProjectWindowCommandsPort {
public:
    PLMProjectWindowCommands(PLMProjectCommands& commands, PLMProjectPort& document);
    ~PLMProjectWindowCommands() override;
    PLMProjectWindowCommands(const PLMProjectWindowCommands&) = delete;
    PLMProjectWindowCommands& operator=(const PLMProjectWindowCommands&) = delete;

    void toggleFullScreenCompositionMode() override;
    void endEditingInQuickReferencePanels() override;
    PLMMediaPlayerViewing* playerViewForTimeStamp() const override;
    void copyWithoutAnnotationsOrFootnotes() override;
    bool insertMediaFileTimeStamp(const PLMMediaPlayerViewing& player, platform::TextView& textView) override;

    PLMQuickReferencePanelList& quickReferencePanelList() override;
    bool hasQuickReferencePanelList() const override { return bool(m_quickReferencePanelList); }
    void reopenQuickReferencePanelsFromPreviousSession() override;
    void closeQuickReferencePanels() override { m_quickReferencePanelList.reset(); }

private:
    PLMProjectPort& document() const { return m_document; }

    PLMProjectCommands& m_commands;
    PLMProjectPort& m_document;
    std::shared_ptr<PLMQuickReferencePanelList> m_quickReferencePanelList;
};
