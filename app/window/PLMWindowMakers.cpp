#include "app/window/PLMWindowMakers.h"

void PLMWindowMakers::install()
{
    installProjectSheetsMaker();
    installProjectWindowCommandsMaker();
    installExportMaker();
    installKeywordsMaker();
    installBookmarksMaker();
    installCompositionProjectMaker();
    installScriptSettingsProjectMaker();
    installStatisticsProjectMaker();
    installFolderSyncProjectMaker();
    installSyncWindowHooks();
    installProjectLists();
    installFormattingFinderServicesMaker();
}
