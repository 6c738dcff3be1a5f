// Items opened from an item link's query, and the polling for changes made by the mobile edition.
#include "PLMMainDocument.h"

#include "PLMDocumentLinkTarget.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectSync.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMProjectTextMenus.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaults.h"

#include <QRegularExpression>
#include <QTimer>

// The query is handed on whole; the text menus object interprets its pairs.
void PLMMainDocument::openBinderDocumentsFromURLQueryPairs(const QVariantMap& query)
{
    m_textMenus->openBinderDocumentsFromURLQueryPairs(query);
}

// --- Mobile polling --------------------------------------------------------------------------------------------

void PLMMainDocument::resetMobileFolderPollingTimer()
{
    m_importExport->resetMobileFolderPollingTimer();
}

void PLMMainDocument::mobileFolderPollingTimerFired()
{
    const platform::Application* application = platform::Application::instance();
    // A tick that meets one of these conditions is simply dropped, and nothing is queued for
    // later. The order matters: the application is tested for null before it is asked whether it
    // is active, and the look at the project path comes last, so held or inactive projects skip
    // it.
    if (m_changeTracker.isAutomaticWorkHeld() || !application || !application->isActive()
        || !m_neighbours.sync->projectAtPathHasMobileBinder(projectPath()))
        return;
    // With several projects open, only the current one goes on to check for mobile changes; the
    // others let the tick pass.
    if (platform::DocumentController::shared().currentDocument().get() != this)
        return;
    m_neighbours.sync->checkForMobileChangesAndSyncIfNecessaryForMainDocument(*this);
}

// --- Drags -------------------------------------------------------------------------------------------------

bool PLMMainDocument::containsSourceOfDrag(const platform::DraggingInfo& info) const
{
    return m_textMenus->containsSourceOfDrag(info);
}

