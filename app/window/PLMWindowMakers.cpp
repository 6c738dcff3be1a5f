#include "app/window/PLMWindowMakers.h"

void PLMWindowMakers::install()
{
    installProjectSheetsMaker();
    installFormattingFinderServicesMaker();
    installProjectWindowCommandsMaker();
    installExportServicesMaker();
    installSyncWindowHooks();
    installProjectListsServices();
    installBookmarksServicesMaker();
    installKeywordsServicesMaker();
}
