#pragma once

#include "app/PlumenerExport.h"

// The makers through which the document core and the panes reach objects of the project window's layer (the
// project's sheets, Find by Formatting's view of the frontmost window...): each is declared below the window,
// beside its interface, and set here. The shell installs them at launch; a project window installs them too
// when it is made, so that a window made without the shell (tools, tests) has them.
class PLM_EXPORT PLMWindowMakers {
public:
    static void install();

    static void installProjectSheetsMaker();
    static void installFormattingFinderServicesMaker();
    static void installProjectWindowCommandsMaker();
    static void installExportServicesMaker();
    static void installSyncWindowHooks();
    static void installProjectListsServices();
    static void installBookmarksServicesMaker();
    static void installKeywordsServicesMaker();
};
