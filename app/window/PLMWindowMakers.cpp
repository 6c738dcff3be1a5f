/*
 * Sets up the project window's layer by running its installers one after another in a fixed order,
 * the binder controller's first; install() returns no result to check.
 */
#include "app/window/PLMWindowMakers.h"

#include "app/binderview/PLMBinderController.h"

void PLMWindowMakers::install()
{
    PLMBinderController::installMaker();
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
