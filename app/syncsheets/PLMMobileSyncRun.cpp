/*
 * Runs a whole mobile sync for a project, either while it is being opened or when it is already
 * open, and asks the user beforehand if changes are waiting. A run uses a separate engine for the
 * merge, while this controller only remembers which documents are syncing or being asked about and
 * which index dates were declined. The merge is done first, then the merged index is written, and
 * only then are the mobile folder and the obsolete items removed. A project being opened takes the
 * merged data into memory directly; an open one is left to the reload handler, which all
 * controllers share.
 */
#include "PLMMobileSyncHelper.h"
#include "PLMMobileSyncingController.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

const QString PLMBackUpBeforeMobileSyncKey = QStringLiteral("PLMBackUpBeforeMobileSync");

// The function-local static is made at first use, so setting the handler does not depend on the
// order in which globals are initialized.
PLMMobileSyncingController::ReloadHandler& reloadHandler()
{
    static PLMMobileSyncingController::ReloadHandler handler;
    return handler;
}

// Looks up the message and information itself, but the button titles must arrive already
// localized. Callers compare the result with 1000 for the first button and 1001 for the second.
qint64 alert(const QString& message, const QString& information, const QString& first, const QString& second = {})
{
    return JXRunAlertPanel(platform::localized(message.toUtf8().constData()),
        platform::localized(information.toUtf8().constData()), first, second, QString(), QString());
}

// The info of a mobile index, or nothing when it cannot be read (a wrong root raises in the reader).
// A project being opened takes over the project settings of the merged info, each only when present.
void takeProjectSettings(PLMMobileSyncDocument& document, const QVariantMap& info)
{
    // A key that is absent leaves the document's own setting alone, which is different from a key
    // that is present with a zero or empty value.
    PLMLabelAndStatusModel& lists = document.mutableLabelsAndStatuses();
    if (info.contains(PLMMobileLabelListKey)) {
        lists.setLabelList(info.value(PLMMobileLabelListKey).toList());
        // The default tag is read only along with its list, and after it, because the tag refers
        // to an entry of that list. A tag that arrives alone is ignored. The status list below
        // follows the same rule.
        if (info.contains(PLMMobileLabelDefaultTagKey))
            lists.setDefaultLabelTag(info.value(PLMMobileLabelDefaultTagKey).toLongLong());
    }
    if (info.contains(PLMMobileLabelTitleKey))
        lists.setLabelTitle(info.value(PLMMobileLabelTitleKey).toString());
    if (info.contains(PLMMobileStatusListKey)) {
        lists.setStatusList(info.value(PLMMobileStatusListKey).toList());
        if (info.contains(PLMMobileStatusDefaultTagKey))
            lists.setDefaultStatusTag(info.value(PLMMobileStatusDefaultTagKey).toLongLong());
    }
    if (info.contains(PLMMobileStatusTitleKey))
        lists.setStatusTitle(info.value(PLMMobileStatusTitleKey).toString());
    if (info.contains(PLMMobileProjectBookmarksKey))
        document.setProjectBookmarks(info.value(PLMMobileProjectBookmarksKey).toList());
    if (info.contains(PLMMobileAutoCompleteListKey))
        document.setAutoCompleteList(info.value(PLMMobileAutoCompleteListKey).toList());
    if (info.contains(PLMMobileTemplateFolderUUIDKey))
        document.setTemplateFolderUUID(info.value(PLMMobileTemplateFolderUUIDKey).toString());
    // Keeps an absent type apart from type 0: toLongLong alone would give 0 for both.
    const auto optionalNumber = [&info](const QString& key) {
        return info.contains(key) ? std::optional<qint64>(info.value(key).toLongLong()) : std::nullopt;
    };
    // A target type without a target is not applied.
    if (info.contains(PLMMobileDraftTargetKey))
        document.setDraftTarget_type(
            info.value(PLMMobileDraftTargetKey).toLongLong(), optionalNumber(PLMMobileDraftTargetTypeKey));
    // The type and both flags count only together with a session target; without one the document
    // keeps all of its session options.
    if (info.contains(PLMMobileSessionTargetKey)) {
        document.setSessionTarget_type(
            info.value(PLMMobileSessionTargetKey).toLongLong(), optionalNumber(PLMMobileSessionTargetTypeKey));
        // The mobile edition says whether the session counts the draft only; the desktop keeps the opposite.
        if (info.contains(PLMMobileSessionTargetCountsDraftOnlyKey))
            document.setSessionTargetsIncludeAll(!info.value(PLMMobileSessionTargetCountsDraftOnlyKey).toBool());
        if (info.contains(PLMMobileSessionTargetAllowsNegativesKey))
            document.setAllowsNegativesInSessionTargets(info.value(PLMMobileSessionTargetAllowsNegativesKey).toBool());
    }
    if (info.contains(PLMMobilePrevSessionWordCountKey))
        document.setSessionWordCount(info.value(PLMMobilePrevSessionWordCountKey).toLongLong());
    if (info.contains(PLMMobilePrevSessionCharCountKey))
        document.setSessionCharacterCount(info.value(PLMMobilePrevSessionCharCountKey).toLongLong());
    if (info.contains(PLMMobileSessionResetDateKey))
        document.setNextSessionCountResetDate(info.value(PLMMobileSessionResetDateKey).toDateTime());
}

// Turns the reader's exception into an empty optional, so callers need no try block. The question
// before a sync then merely lacks a device name, while the sync run itself stops with an alert.
std::optional<QVariantMap> readMobileIndex(const QString& path)
{
    try {
        return PLMMobileSyncingController::projectInfoFromXMLAtPath(path);
    } catch (const std::exception& exception) {
        qWarning().noquote() << "PLMMobileSyncingController: the mobile index cannot be read:" << exception.what();
        return std::nullopt;
    }
}

} // namespace

void PLMMobileSyncingController::createSyncedDocumentsCollectionIfNecessaryForMainDocument_conflictUUIDs(
    PLMMobileSyncDocument& document, const QStringList& uuids)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString createsKey = QStringLiteral("PLMSyncCreatesCollection");
    const QString autoShowKey = QStringLiteral("PLMAutoShowSyncCollection");
    const QString suppressKey = QStringLiteral("PLMSuppressSyncCollectionOption");
    // A setting that was never stored counts as on; only a stored false stops the collection.
    if (defaults.hasKey(createsKey) && !defaults.boolForKey(createsKey))
        return;
    bool select = false;
    // With no updated documents there is no question and the collection is not selected, yet the
    // call at the end is still made with the empty list.
    if (!uuids.isEmpty()) {
        // The question is put once. Its answer is stored together with the suppress flag, and
        // later runs read the stored answer.
        if (defaults.boolForKey(suppressKey)) {
            select = defaults.boolForKey(autoShowKey);
        } else {
            select = alert(QStringLiteral("Some documents have been updated."),
                         QStringLiteral("Following sync, documents that have been updated are placed in a \"Synced "
                                        "Documents\" collection. Would you like this collection to be shown "
                                        "automatically after each sync? (This setting can be changed via the "
                                        "Preferences.)"),
                         platform::localized("Yes"), platform::localized("No"))
                == 1000;
            defaults.setBool(autoShowKey, select);
            defaults.setBool(suppressKey, true);
        }
    }
    document.setItemsOfArbitraryCollection(uuids, platform::localized("Synced Documents"), !uuids.isEmpty(),
        QColor::fromRgbF(0.992f, 0.973f, 0.769f, 1.0f), select);
}

// Replaces the handler for every controller, not just this one. An empty handler is allowed, since
// the run tests it before calling.
void PLMMobileSyncingController::setReloadHandler(ReloadHandler handler)
{
    reloadHandler() = std::move(handler);
}

bool PLMMobileSyncingController::isSyncingWithMobile(const PLMProjectPort& document) const
{
    // Documents are known by address only, and an entry lasts for the length of one run of this
    // controller.
    return m_syncingDocuments.contains(&document);
}

void PLMMobileSyncingController::checkForMobileChangesAndSyncIfNecessaryForMainDocument(PLMProjectPort& document)
{
    // Keeps a second question from appearing while the first sheet is still up or a run is under
    // way.
    if (isSyncingWithMobile(document) || m_askingDocuments.contains(&document))
        return;
    const std::unique_ptr<PLMMobileSyncDocument> syncDocument = mobileSyncDocumentForMainDocument(document);
    const QString path = syncDocument->projectPath();
    if (!projectAtPathHasMobileBinder(path))
        return;
    const QString indexPath = QDir(path).filePath(QStringLiteral("Mobile/binder.mob"));
    const QDateTime date = JXFileManagerAdditions::modificationDateForPath(indexPath);
    // Stays quiet for an index the user has already declined. If Cancel was chosen for an index
    // dated 10:00, nothing is asked until the file has another date, such as 10:05. The isValid
    // test is needed because a path with no remembered date yields an invalid date too, and two
    // invalid dates would compare equal.
    if (date.isValid() && m_ignoredSyncModDates.value(path) == date)
        return;
    m_ignoredSyncModDates.remove(path);
    // An unreadable index does not prevent the question; the general wording for the device is
    // used instead.
    const std::optional<QVariantMap> info = readMobileIndex(indexPath);
    const QString deviceName = info ? info->value(PLMMobileDeviceNameKey).toString() : QString();
    const QString device
        = deviceName.isEmpty() ? platform::localized("a mobile device") : QStringLiteral("\"%1\"").arg(deviceName);
    platform::Alert question;
    question.messageText = platform::localized("Update project with changes from mobile version?");
    question.informativeText
        = platform::localized("This project has been modified on %1. To avoid conflicts, it is strongly recommended "
                              "that you sync the project with these changes.\n\nPlease ensure that all files have "
                              "been downloaded before syncing.\n\n(You can also sync by choosing Sync > with Mobile "
                              "Devices from the \"File\" menu.)")
              .arg(device);
    question.addButtonWithTitle(platform::localized("Sync Now"));
    question.addButtonWithTitle(platform::localized("Cancel"));
    // A sheet on the project window; the document may close while it is up.
    m_askingDocuments.insert(&document);
    // The sheet's answer arrives after this method has returned and syncDocument is gone, so the
    // handler captures only a weak pointer to the project and plain values. It also captures this
    // controller, which must outlive the sheet.
    const std::weak_ptr<PLMProjectPort> weakDocument = syncDocument->weakMainDocument();
    // Serves only as the key into the set and is never dereferenced, so it may be used after the
    // document has closed.
    const PLMProjectPort* asked = &document;
    question.beginSheetModalForWindow(syncDocument->projectWindow(),
        [this, weakDocument, asked, path, date](const platform::Alert::Response& response) {
            // Comes before the early return, or a closed document would leave its address behind
            // and block the question for a later document at the same address.
            m_askingDocuments.remove(asked);
            const std::shared_ptr<PLMProjectPort> project = weakDocument.lock();
            if (!project)
                return;
            if (response.code == platform::AlertFirstButtonReturn)
                syncMainDocumentWithMobileFiles_isOpeningProject(*project, false);
            else if (date.isValid())
                m_ignoredSyncModDates.insert(path, date);
        });
}

// A true result does not mean that something was merged: it is also returned when a run is already
// active or there is no mobile data. Where a failure alert offers Continue while a project is
// being opened, the result is true only if that was chosen.
bool PLMMobileSyncingController::syncMainDocumentWithMobileFiles_isOpeningProject(
    PLMProjectPort& document, bool isOpeningProject)
{
    if (isSyncingWithMobile(document))
        return true;
    const std::unique_ptr<PLMMobileSyncDocument> syncDocument = mobileSyncDocumentForMainDocument(document);
    // Declared before the guard, and the engine after it. Locals are destroyed in reverse order,
    // so the engine goes first, then the guard hides the panel, and only then is the helper that
    // both point to released.
    std::unique_ptr<PLMMobileSyncHelper> helper;
    // Every way out of the run ends the panel's session and clears the document's flag.
    m_syncingDocuments.insert(&document);
    struct RunGuard {
        PLMMobileSyncingController& owner;
        PLMProjectPort& document;
        // A reference to the owning pointer, since the helper does not exist yet when the guard is
        // made; the guard sees whatever it holds at the end.
        std::unique_ptr<PLMMobileSyncHelper>& helper;
        ~RunGuard()
        {
            if (helper)
                helper->hideProgressPanelAndEndModalSession();
            owner.m_syncingDocuments.remove(&document);
        }
    } guard {*this, document, helper};
    // Takes the modal panel down before an alert is shown. After a pause that leads to a return
    // the guard hides it once more, so the hiding call has to bear repetition.
    const auto pause = [&helper] {
        if (helper)
            helper->hideProgressPanelAndEndModalSession();
    };

    const QString projectPath = syncDocument->projectPath();
    if (!projectAtPathContainsMobileData(projectPath)) {
        PLMMobileSyncHelper::showNothingToSyncNotificationForMainDocument(syncDocument.get());
        return true;
    }
    // The run's paths, infos and conflict results live in this local engine, so nothing of one run
    // carries over into the next.
    PLMMobileSyncingController engine;
    engine.setProjectPath(projectPath);
    // Duplicates go before the path is asked for, so that the index found is one that remains.
    engine.removeDuplicateMobileBinderFiles();
    const QString mobileIndex = engine.mobileBinderFilepath();
    // The merged index is later written back to this same path.
    const QString desktopIndex = engine.mostCurrentDesktopBinderFilepath();
    if (mobileIndex.isEmpty()) {
        PLMMobileSyncHelper::showNothingToSyncNotificationForMainDocument(syncDocument.get());
        return true;
    }
    if (desktopIndex.isEmpty()) {
        qWarning("*** Error: desktop .plumx path nil for syncing.");
        return true;
    }
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The backup is on unless it was explicitly switched off, and it is made before conflicts are
    // resolved or desktop data is changed.
    if (!defaults.hasKey(PLMBackUpBeforeMobileSyncKey) || defaults.boolForKey(PLMBackUpBeforeMobileSyncKey))
        syncDocument->backUpKeepingMobileFiles();

    const std::optional<QVariantMap> mobileInfo = readMobileIndex(mobileIndex);
    if (!mobileInfo) {
        const qint64 answer = alert(QStringLiteral("Could not read mobile data."),
            QStringLiteral("There was a problem reading the mobile data, so the mobile changes could not be synced "
                           "with the project. Please check that all data has finished downloading."),
            isOpeningProject ? platform::localized("Close") : platform::localized("OK"),
            isOpeningProject ? platform::localized("Continue") : QString());
        // With an unreadable index, Close gives 1000 and so false, and Continue gives 1001 and so
        // true, letting the opening go on without a sync. Outside opening there is one button and
        // the result is false. The later failure alerts use the same rule.
        return isOpeningProject && answer == 1001;
    }
    engine.setMobileProjectInfo(*mobileInfo);
    // Created only once the index has been read, so the exits above have no panel to take down.
    helper = std::make_unique<PLMMobileSyncHelper>(syncDocument.get());
    helper->setPanelShowsTitleBar(false);
    engine.setDelegate(helper.get());
    engine.setProgressDelegate(helper.get());
    helper->setProgressLabelString_showingProgressAsSpinner(
        platform::localized("Checking mobile file availability..."), true);
    helper->showProgressPanelAndBeginModalSession();

    // A mismatch can mean that files are still being downloaded, which is why the user decides
    // whether to go on. Anything but Continue ends the run before the merge begins.
    if (!engine.mobileContentMatchesChecksums()) {
        pause();
        const qint64 answer = alert(QStringLiteral("Sync conflicts detected."),
            QStringLiteral("To help Plumener resolve the conflicts, if the project is saved in a location set to sync "
                           "with a cloud service, please ensure that it is fully synced before continuing. WARNING: "
                           "You could lose data if syncing has not finished."),
            isOpeningProject ? platform::localized("Close") : platform::localized("Cancel"),
            platform::localized("Continue"));
        if (answer != 1001)
            return false;
        helper->showProgressPanelAndBeginModalSession();
    }

    helper->setProgressLabelString(platform::localized("Preparing to sync..."));
    // The mobile side is settled first, so that the desktop info set afterwards is compared with a
    // single mobile state.
    engine.resolveMobileConflictsIfNecessary();
    helper->setProgressLabelString_showingProgressAsSpinner(platform::localized("Checking for conflicts..."), true);
    engine.setDesktopProjectInfo(projectInfoForMainDocument(*syncDocument));
    // A result of 1 ends the run here, before the desktop data is updated or the index written.
    if (engine.resolveDesktopAndMobileConflictsWithCancel() == 1) {
        pause();
        const qint64 answer = alert(QStringLiteral("An unexpected error occurred during sync."),
            QStringLiteral("Mobile sync could not be completed."),
            isOpeningProject ? platform::localized("Close") : platform::localized("OK"),
            isOpeningProject ? platform::localized("Continue") : QString());
        return isOpeningProject && answer == 1001;
    }

    helper->setProgressLabelString_showingProgressAsSpinner(platform::localized("Saving updated mobile data..."), true);
    // Follows the conflict resolution, so the saved mobile index can include its outcome, and
    // precedes the update of the desktop data.
    engine.saveMobileBinderFileIfNecessary();
    helper->setProgressLabelString_showingProgressAsSpinner(
        platform::localized("Preparing to update project data..."), true);
    // The three results have separate uses: obsolete items are deleted at the end, updated UUIDs
    // say what has to be refreshed, and collection UUIDs fill the "Synced Documents" collection.
    PLMBinderDocumentList obsolete;
    QStringList updatedUUIDs;
    QStringList collectionUUIDs;
    platform::Error error;
    if (!engine.updateDesktopDataFromMobileDataWithObsoleteDocuments_updatedUUIDs_collectionUUIDs_error(
            &obsolete, &updatedUUIDs, &collectionUUIDs, &error)) {
        pause();
        // The error's texts go directly to the panel, because alert() would look them up as
        // translation keys. An error without a domain brings up no alert.
        if (!error.domain.isEmpty())
            JXRunAlertPanel(error.localizedDescription(), error.localizedRecoverySuggestion(),
                platform::localized("OK"), QString(), QString(), QString());
        return true;
    }
    // Read after the update, so it holds the merged state. The index, the project settings and the
    // writing history below are all taken from it.
    const QVariantMap desktopInfo = engine.desktopProjectInfo();
    // Called only at the end, once the panel is down. At most one message appears, and copies in
    // the Conflicts folder take precedence because the user has to look at those.
    const auto showResult = [&engine] {
        if (engine.didAddFilesToConflictsFolder())
            alert(QStringLiteral("Conflicted documents created."),
                QStringLiteral("Changes were made to this project on more than one device while modifications weren't "
                               "in sync. Copies of conflicted documents have been placed in the \"Conflicts\" folder "
                               "in the binder."),
                platform::localized("OK"));
        else if (engine.conflictResolutionDidMakeChanges())
            alert(QStringLiteral("Sync conflicts resolved."),
                QStringLiteral("Changes were made to this project on more than one device while modifications weren't "
                               "in sync. All sync conflicts were successfully resolved."),
                platform::localized("OK"));
    };

    helper->setProgressLabelString_showingProgressAsSpinner(
        platform::localized(isOpeningProject ? "Reloading project data..." : "Reloading project..."), true);
    const PLMBinderDocumentList binder = desktopInfo.value(PLMMobileBinderKey).value<PLMBinderDocumentList>();
    // Only an opening project takes this binder into memory, so only there does an empty one stop
    // the run. The desktop index has not been written at this point.
    if (isOpeningProject && binder.isEmpty()) {
        pause();
        const qint64 answer = alert(QStringLiteral("Could not load updated project data."),
            QStringLiteral("The synced project data does not contain a valid binder. Please try reopening the "
                           "project."),
            platform::localized("Close"), platform::localized("Continue"));
        return answer == 1001;
    }
    // The merged project goes into the index before anything of the mobile folder or the obsolete items is
    // removed, so that a failure here leaves everything for another run. A project being opened writes it
    // too: its binder in memory is then the index's.
    const std::optional<QByteArray> xml
        = PLMProjectIndex::mobileProjectXMLDataFromMobileSyncInfo_convertToDesktopFormat(desktopInfo, true);
    if (!xml) {
        pause();
        const qint64 answer = alert(QStringLiteral("Updated data could not be saved."),
            QStringLiteral("There was a problem generating the XML data for the synced binder. Please try reloading "
                           "the project."),
            isOpeningProject ? platform::localized("Close") : platform::localized("OK"),
            isOpeningProject ? platform::localized("Continue") : QString());
        return isOpeningProject && answer == 1001;
    }
    // The last step that can end the run early. On failure the mobile folder and the obsolete
    // items are still in place.
    if (!PLMProjectIndex::writeProjectIndexData(*xml, desktopIndex)) {
        pause();
        const qint64 answer = alert(QStringLiteral("The updated data could not be written to disk."),
            QStringLiteral("There was a problem writing the XML data for the synced binder to disk. Please check your "
                           "file permissions and available disk space, and try reloading the project."),
            isOpeningProject ? platform::localized("Close") : platform::localized("OK"),
            isOpeningProject ? platform::localized("Continue") : QString());
        return isOpeningProject && answer == 1001;
    }
    // The merged index is on disk by now, so the mobile folder is no longer needed for another
    // attempt.
    engine.removeMobileFolder();
    syncDocument->loadMostRecentDocumentAfterMobileSync();
    // An open project skips this block; its UUIDs go to the reload handler at the end instead.
    if (isOpeningProject) {
        syncDocument->takeSyncedBinderContents(binder, updatedUUIDs);
        takeProjectSettings(*syncDocument, desktopInfo);
        createSyncedDocumentsCollectionIfNecessaryForMainDocument_conflictUUIDs(*syncDocument, collectionUUIDs);
    }
    helper->setProgressLabelString_showingProgressAsSpinner(platform::localized("Removing deleted documents..."), true);
    if (!obsolete.isEmpty())
        syncDocument->deleteBinderDocumentsCompletelyForMobileSync(obsolete);
    const QVariantList history = desktopInfo.value(PLMMobileWritingHistory).toList();
    if (!history.isEmpty())
        syncDocument->mergeWritingHistory(history);
    // The panel's modal session ends before the result alert and before the reload handler runs.
    pause();
    showResult();
    if (isOpeningProject)
        return true;
    // The guard has not run yet, so the document still counts as syncing during the handler, and a
    // sync request made from there returns at once. Afterwards the guard uses only the document's
    // address.
    if (reloadHandler())
        reloadHandler()(document, updatedUUIDs, collectionUUIDs);
    return true;
}
