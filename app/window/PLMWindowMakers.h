#pragma once

#include "app/PlumenerExport.h"

// The makers and hooks through which the document core, the engines and the panes reach objects of the
// project window's layer: the binder's controller (the project's binder with its outline view), the project's
// sheets, the window part of its commands, the window's side of the document's adapters (export, keywords,
// bookmarks, composition mode, script settings, statistics, folder sync, mobile sync, the project lists) and
// Find by Formatting's window. Each maker is declared below the window, beside the interface it makes, and
// set here. The shell installs them at launch; a project window installs them too when it is first made, so
// that a window made without the shell (tools, tests) has them.
class PLM_EXPORT PLMWindowMakers {
public:
    static void install();

    static void installProjectSheetsMaker();
    static void installProjectWindowCommandsMaker();
    static void installExportMaker();
    static void installKeywordsMaker();
    static void installBookmarksMaker();
    static void installCompositionProjectMaker();
    static void installScriptSettingsProjectMaker();
    static void installStatisticsProjectMaker();
    static void installFolderSyncProjectMaker();
    static void installSyncWindowHooks();
    static void installProjectLists();
    static void installFormattingFinderServicesMaker();
};
