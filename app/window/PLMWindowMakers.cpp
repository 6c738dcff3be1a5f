#include "app/window/PLMWindowMakers.h"

void PLMWindowMakers::install()
{
    installProjectSheetsMaker();
    installProjectWindowCommandsMaker();
    installExportServicesMaker();
    installKeywordsServicesMaker();
    installBookmarksServicesMaker();
    installCompositionServicesMaker();
    installScriptSettingsServicesMaker();
    installStatisticsProjectMaker();
    installFolderSyncServicesMaker();
    installSyncWindowHooks();
    installProjectListsServices();
    installFormattingFinderServicesMaker();
}
