// An item's writing target changed as one undoable step.

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMMainDocument.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

// --- PLMProjectTargets

void PLMProjectTargets::
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify)
{
    // The item is looked up by id on every run, because the undo step below keeps the id and not
    // the item pointer. An id that finds no item ends the call before anything is registered,
    // changed or posted.
    const PLMBinderDocumentPointer item = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid);
    if (!item)
        return;
    // All seven old values must be read before the setters run, since the undo step copies them.
    const quint64 oldCount = item->targetCount();
    const qint64 oldType = item->targetCountType();
    const quint64 oldAllowance = item->targetOverrunAllowance();
    const bool oldShowOverrun = item->showsTargetOverrun();
    const bool oldShowAllowance = item->showsTargetOverrunAllowance();
    const quint64 oldMinimum = item->targetMinimum();
    const bool oldNotify = item->usesTargetNotifications();
    // One differing value is enough to go on: count 500 to 500 with minimum 0 to 100 is still a
    // change. With all seven equal there is no undo step, new modified date or notification.
    if (oldCount == count && oldType == type && oldAllowance == allowance && oldShowOverrun == showOverrun
        && oldShowAllowance == showAllowance && oldMinimum == minimum && oldNotify == notify)
        return;
    // Without an undo manager the change is still made, but no step is recorded.
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(m_project).undoManager()) {
        // Registered under the project, whose undo steps go with it.
        undo->registerUndo(&m_project,
            [this, uuid, oldCount, oldType, oldAllowance, oldShowOverrun, oldShowAllowance, oldMinimum, oldNotify] {
                // Undo runs this same method with the old values, so it also registers its own
                // reverse. After 500 becomes 800, undoing passes 500 and records 800 as the old
                // count.
                setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
                    uuid, oldCount, oldType, oldAllowance, oldShowOverrun, oldShowAllowance, oldMinimum, oldNotify);
            });
        undo->setActionName(platform::localized("Change Document Target"));
    }
    // The modified date is not among the captured values, so an undo stamps the current time too.
    item->setModifiedDate(QDateTime::currentDateTime());
    item->setTargetCount(count);
    item->setTargetCountType(type);
    item->setTargetOverrunAllowance(allowance);
    item->setShowsTargetOverrun(showOverrun);
    item->setShowsTargetOverrunAllowance(showAllowance);
    item->setTargetMinimum(minimum);
    item->setUsesTargetNotifications(notify);
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
    // Both posts come after the last setter, so observers reading the item see the complete new
    // target. They share this one-item list.
    const QVariantMap info {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}};
    auto& center = platform::NotificationCenter::defaultCenter();
    const void* object = PLMProjectNotificationsPort::of(m_project).notificationObject();
    center.post(PLMBinderDocumentsMetaDataDidChangeNotification, object, info);
    center.post(PLMBinderDocumentTargetDidChangeNotification, object,
        {{PLMBinderDocumentKey, QVariant::fromValue(item)},
            {PLMChangedBinderDocumentsKey, info.value(PLMChangedBinderDocumentsKey)}});
}
