#pragma once

#include "app/PlumenerExport.h"
#include <QString>

class PLMProjectPort;
class PLMCompileDraftHelper;
class PLMCompositionMode;
class PLMDocumentBookmarks;
class PLMDocumentKeywords;
class PLMProjectCommands;
class PLMQuickReferencePanelList;
class PLMProjectSheetsPort;
class PLMStatisticsWindowsPort;

// The project's own command, quick reference, keyword, bookmark, composition and statistics objects, made on
// first use; for the window and the panes that hand work to them.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectObjectsPort {
public:
    virtual ~PLMProjectObjectsPort();

    // This part of a project (null for null).
    static PLMProjectObjectsPort& of(PLMProjectPort& project);
    static const PLMProjectObjectsPort& of(const PLMProjectPort& project);
    static PLMProjectObjectsPort* of(PLMProjectPort* project);
    static const PLMProjectObjectsPort* of(const PLMProjectPort* project);

    // The project's text, revision-mode, Quick Reference and template commands, and its quick reference
    // panels: objects of their own, made on first use.
    virtual PLMProjectCommands& projectCommands() = 0;
    virtual PLMQuickReferencePanelList& quickReferencePanelList() = 0;
    virtual bool hasQuickReferencePanelList() const = 0;

    // What the keyword views use of the project, with its keywords panel; made on first use.
    virtual PLMDocumentKeywords& keywordsServices() = 0;
    virtual PLMDocumentBookmarks& bookmarksServices() = 0;

    // The project's composition mode, made on first use by the installed maker (null without one).
    virtual PLMCompositionMode* compositionMode() = 0;
    virtual PLMCompositionMode* compositionModeIfMade() const = 0;

    // The project's targets panel and statistics and history sheets, made on first use by the installed maker.
    virtual PLMStatisticsWindowsPort* statisticsWindows() = 0;

    // The project's compile engine, made on first use; it checks identifiers read from the compile settings
    // against this project.
    virtual PLMCompileDraftHelper& compileDraftHelper() = 0;

    // Opens the compile window as a sheet of the project window: made on the first request and kept, it reads
    // the project's compile settings again at every opening.
    virtual void orderFrontCompileDraftSheet() = 0;
    // The object that keeps the project's sheets, made by the window's maker on first use; null without one.
    virtual PLMProjectSheetsPort* projectSheets() = 0;

    // Opens the project settings sheet on the project window: made on the first request and kept, filled from
    // the project at every opening. A negative tab keeps the pane shown last.
    virtual void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab) = 0;
    virtual void orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier) = 0;

    // The targets panel: the command toggles it (disabled while the program has no panel).
    virtual void orderFrontProjectTargetsPanel() = 0;
};
