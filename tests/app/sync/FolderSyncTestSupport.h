#pragma once

// A project opened with the program's own window and mobile syncing in place, for the tests of syncing with an
// outside folder.

#include "tests/app/document/DocumentTestSupport.h"

#include "app/syncsheets/PLMFolderSyncSheetController.h"
#include "app/syncsheets/PLMMobileSyncingController.h"
#include "app/window/PLMMainWindowController.h"

class FolderSyncTest : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        previousSync = PLMMainDocumentNeighbours::shared().sync;
        PLMProjectSync::setShared(std::make_shared<PLMMobileSyncingController>());
    }

    void TearDown() override
    {
        controller.reset();
        if (document)
            document->close();
        document.reset();
        PLMProjectSync::setShared(previousSync);
        PLMProjectPort::setWindowControllerMaker(nullptr);
        ProjectDocumentTest::TearDown();
    }

    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<PLMFolderSyncSheetController> controller;
    std::shared_ptr<PLMProjectSync> previousSync;
};
