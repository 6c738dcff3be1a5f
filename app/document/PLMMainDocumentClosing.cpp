// Closing: the project is always saved, never asked about. The close sequence runs once: it commits pending
// edits, saves, writes the state kept in memory while the project is open (search strings, checksums, UI
// state) and removes the lock file. A project closed after a failed save writes nothing more.
#include "PLMMainDocument.h"

#include "PLMIndexFileWriter.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "framework/controls/PLMProgressPanel.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/ExclusiveFileLock.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include <QFileInfo>
#include <QWidget>

void PLMMainDocument::canCloseDocument(std::function<void(bool shouldClose)> completion)
{
    cleanUpProjectBeforeClose();
    if (completion)
        completion(true);
}

void PLMMainDocument::close()
{
    // The last save reaches the disk while the lock still holds (a failure was reported by the close sequence).
    m_saver.waitForPendingSaves();
    platform::Document::close();
    m_openPackage.releaseFileLock();
}

void PLMMainDocument::closeProjectFollowingError()
{
    platform::cancelPreviousPerformRequests(this, QStringLiteral("saveDocument"));
    m_backups.setClosingWithError(true);
    close();
}
