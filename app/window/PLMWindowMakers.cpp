#include "app/window/PLMWindowMakers.h"

#include "app/binderview/PLMBinderController.h"

void PLMWindowMakers::install()
{
    PLMBinderController::installMaker();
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
