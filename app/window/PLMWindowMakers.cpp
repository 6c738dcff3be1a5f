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
    installStatisticsServicesMaker();
    installFolderSyncServicesMaker();
    installSyncWindowHooks();
    installProjectListsServices();
    installFormattingFinderServicesMaker();
}
