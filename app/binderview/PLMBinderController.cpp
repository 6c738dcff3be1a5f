/*
 * Links the binder's notifications to its outline view for as long as the controller lives. The
 * constructor reads the two icon preferences and subscribes; the handlers then reload named items,
 * redraw, or clean up for a closing document. Closing and destruction share two clean-up steps, so
 * these must bear being run twice.
 */
#include "PLMBinderController.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/ports/PLMBinderOutlineViewPort.h"

#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/UserDefaults.h"

PLMBinderController::PLMBinderController()
{
    auto& defaults = platform::UserDefaults::standard();
    m_hidesBinderIcons = defaults.boolForKey(PLMHideBinderIcons);
    m_hidesOnlyTextIcons = defaults.boolForKey(PLMHideOnlyTextIcons);

    observe(PLMBinderDocumentsWereConvertedNotification, [this](const platform::Notification& n) {
        // A notification without the key gives an empty list, not an error.
        binderItemsNeedReload(n.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>());
    });
    for (const QString& name :
        {PLMBinderDocumentTitleDidChangeNotification, PLMBinderDocumentSnapshotWasTakenNotification,
            PLMBinderIconSettingsDidChangeNotification, PLMBinderDocumentsLabelOrStatusDidChangeNotification,
            PLMLabelAndStatusSettingsDidChangeNotification, PLMIconStateOfTextDocumentsDidChangeNotification})
        observe(name, [this](const platform::Notification& n) { binderNeedsDisplayWithUserInfo(n.userInfo); });
    observe(PLMBinderDocumentWillCloseNotification, [this](const auto&) { mainDocumentWillClose(); });
}

PLMBinderController::~PLMBinderController()
{
    // The tree's observations call into this controller too: they end before its state goes.
    stopObserving();
    // The outline data promised to the pasteboard is made by a callback into this object, so it is
    // withdrawn while the members it reads still exist.
    clearDataProviderPasteboardIfNecessary();
    stopObservingPreferences();
    platform::cancelPreviousPerformRequests(this);
    setOutlineView(nullptr);
}

void PLMBinderController::installMaker()
{
    PLMBinderTree::setMaker([] { return std::make_unique<PLMBinderController>(); });
}

PLMBinderController* PLMBinderController::of(PLMBinderTree* binder)
{
    return dynamic_cast<PLMBinderController*>(binder);
}

void PLMBinderController::binderItemsNeedReload(const PLMBinderDocumentList& items)
{
    // A reload asked for during a title change is dropped here, not stored for later.
    if (m_isChangingTitle || !binder())
        return;
    binder()->reloadItems(items);
}

void PLMBinderController::binderNeedsDisplay()
{
    binderNeedsDisplayWithUserInfo({});
}

void PLMBinderController::mainDocumentWillClose()
{
    setDraggedItems({});
    clearDataProviderPasteboardIfNecessary();
    stopObservingPreferences();
}
