// The project's snapshots: taking, listing and loading snapshots of item texts, rolling an item back to one;
// the busy items, the progress panel, the commands' items and title, and the snapshot views' store.
#include "app/document/PLMProjectSnapshots.h"
#include "app/document/PLMProjectMainWindowState.h"

#include "PLMSnapshotLeftovers.h"
#include "PLMSnapshotSearchIndexes.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "framework/controls/PLMProgressPanel.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/AtomicWriteLeftovers.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include "app/document/PLMDocumentSnapshotStore.h"
#include "app/document/PLMItemTextStore.h"
#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/document/PLMProjectChangeTracker.h"
#include "app/document/PLMProjectSearchIndex.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMExportProjectPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPathPort.h"
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace plmdocumentsnapshots {

// System sound names handed to the application shell: the first is played before a snapshot is
// taken, the second once it is written or, in a run over many items, after the whole run.
const QString openShutterSound = QStringLiteral("OpenShutter");
const QString closeShutterSound = QStringLiteral("CloseShutter");

// The shutter sounds unless the preference turns it off.
bool shutterSoundIsOn()
{
    // A preference that was never stored counts as on, so only a stored false silences the
    // shutter. Reading the bool without the hasKey test would not tell "never set" from "set to
    // off".
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return !defaults.hasKey(PLMSnapshotsPlayShutterSound) || defaults.boolForKey(PLMSnapshotsPlayShutterSound);
}

// A linear search by date alone, because the date is what tells one snapshot of an item from
// another; title and text play no part.
bool hasSnapshotOfDate(const PLMSnapshotList& snapshots, const QDateTime& date)
{
    return std::any_of(
        snapshots.cbegin(), snapshots.cend(), [&](const PLMSnapshot& snapshot) { return snapshot.date == date; });
}

} // namespace plmdocumentsnapshots

using namespace plmdocumentsnapshots;

bool PLMProjectSnapshots::canTakeSnapshotOfBinderDocumentNow(const Pointer& item) const
{
    // The null test must stay first, as the two tests after it dereference the item. An item still
    // in the busy list is refused even when it has text.
    if (!item || !item->isTextType() || m_busySnapshotDocUUIDs.contains(item->uniqueID()))
        return false;
    if (!PLMItemTextQueriesPort::of(m_document).textStringForBinderDocument(item).isEmpty())
        return true;
    // Neither loaded nor indexed yet: its text file tells whether it has any.
    const QString uuid = item->uniqueID();
    // An item that is open or indexed and still gave an empty string above is known to be empty,
    // so its file is not consulted. For the rest, a size above 0 counts as having text; QFileInfo
    // reports 0 for a missing file, so that gives false too.
    return !m_textStore.openTextStorages().contains(uuid) && !m_searchIndex.searchIndexStrings().contains(uuid)
        && QFileInfo(PLMItemFilesPort::of(m_document).filePathForBinderDocument(item)).size() > 0;
}

// --- The snapshot commands ------------------------------------------------------------------------------------

QWidget* PLMProjectSnapshots::snapshotsSheetWindow() const
{
    // Without window commands the result is null, and the title panel then opens as a dialog
    // without a parent.
    const PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands();
    return commands ? commands->projectWindow() : nullptr;
}

// One fit item is enough: with three selected items of which two are empty, this is true and the
// run skips the two. With no item it is false. The single-item route of the two commands below
// does not repeat this test.
bool PLMProjectSnapshots::canTakeSnapshots() const
{
    const PLMBinderDocumentList items = binderDocumentsForSnapshotCommands();
    return std::any_of(
        items.cbegin(), items.cend(), [this](const Pointer& item) { return canTakeSnapshotOfBinderDocumentNow(item); });
}

// Chooses between a run over the selection, where unfit items are skipped, and one snapshot of the
// focused editor's item. A null title asks for the default title, worked out for each item
// separately.
void PLMProjectSnapshots::takeSnapshotsOfSelection()
{
    if (snapshotWillAffectSelection()) {
        if (!takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
                binderDocumentsForSnapshotCommands(), QString(), true))
            JXRunAlertPanel(platform::localized("Snapshots Error"),
                platform::localized("One or more snapshots failed to write to disk."), platform::localized("OK"),
                QString(), QString(), QString());
        return;
    }
    if (!takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
            binderDocumentForSnapshotCommands(), QString(), true))
        JXRunAlertPanel(platform::localized("Snapshot Failed"),
            platform::localized("The snapshot failed to write to disk."), platform::localized("OK"), QString(),
            QString(), QString());
}

// Asks for one title and gives it to every item snapshotted. Cancelling leaves before anything is
// written.
void PLMProjectSnapshots::takeTitledSnapshotsOfSelection()
{
    // The items are those of the moment the command is given, not of the moment the panel is closed.
    const PLMBinderDocumentList items = binderDocumentsForSnapshotCommands();
    const std::optional<QString> title = askForSnapshotTitle(snapshotsSheetWindow());
    if (!title)
        return;
    // An empty answer, which an installed presenter may give, becomes a null string, because only
    // null selects the default title further down; an empty but non-null title would be stored as
    // it is.
    const QString snapshotTitle = title->isEmpty() ? QString() : *title;
    // The route depends on the number of items captured above, not on where the focus is now. A
    // selection of exactly one item therefore takes the single-item route and gets its alert text.
    if (items.size() > 1) {
        if (!takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(items, snapshotTitle, true))
            JXRunAlertPanel(platform::localized("Snapshots Error"),
                platform::localized("One or more snapshots failed to write to disk."), platform::localized("OK"),
                QString(), QString(), QString());
        return;
    }
    const Pointer item = items.isEmpty() ? binderDocumentForSnapshotCommands() : items.first();
    if (!takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, snapshotTitle, true))
        JXRunAlertPanel(platform::localized("Snapshot Failed"),
            platform::localized("The snapshot failed to write to disk."), platform::localized("OK"), QString(),
            QString(), QString());
}

// Stricter than canTakeSnapshots: one empty, busy or non-text item makes the whole list fail. For
// three items with one empty, this is false while the other would be true.
bool PLMProjectSnapshots::canTakeSnapshotsOfBinderDocumentsNow(const PLMBinderDocumentList& items) const
{
    return std::all_of(
        items.cbegin(), items.cend(), [this](const Pointer& item) { return canTakeSnapshotOfBinderDocumentNow(item); });
}

void PLMProjectSnapshots::createSnapshotsDirectoryIfNecessary()
{
    // The empty path is ruled out before mkdir because a QDir on an empty path means the working
    // directory, and the folder would be made there. mkdir makes one level only, so the package
    // folder itself must already exist.
    const QString projectPath = PLMProjectPathPort::of(m_document).projectPath();
    const QString folder = QDir(projectPath).filePath(QStringLiteral("Snapshots"));
    if (!projectPath.isEmpty() && !QFileInfo(folder).isDir())
        QDir().mkdir(folder);
}

QString PLMProjectSnapshots::defaultSnapshotTitleForBinderDocument(const Pointer& item) const
{
    const PLMLabelAndStatusModel& labels = PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel();
    // The status name goes into the title only while the project's status field still bears the
    // standard localized title, and -1 is left out as no usable status. A status named "Draft"
    // gives "Untitled (Draft)"; an empty name falls through to the plain title.
    if (item && item->status() != -1 && labels.statusTitle() == platform::localized("Status")) {
        const QString status = labels.statusNameForTag(item->status());
        if (!status.isEmpty())
            return platform::localized("Untitled (%1)").arg(status);
    }
    return platform::localized("Untitled Snapshot");
}

// Passes a null text, which makes the full method copy the item's current main text.
bool PLMProjectSnapshots::takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
    const Pointer& item, const QString& title, bool playShutterSound)
{
    return takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
        item, nullptr, title, playShutterSound, false);
}

// Lets the caller supply the text, for instance one that differs from the item's current text. A
// null text still means the main text.
bool PLMProjectSnapshots::takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
    const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound)
{
    return takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
        item, text, title, playShutterSound, false);
}

// The method through which each snapshot is taken. It announces the snapshot, copies the text,
// finds a free date, writes the files, and only then marks the item busy, stores the search
// strings and announces the result. The steps after the write rely on its success, so they must
// stay behind it.
bool PLMProjectSnapshots::takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
    const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound,
    bool suppressNotification)
{
    // Both the caller's wish and the user's preference must agree. The value is fixed here, so the
    // opening and closing sounds and the choice of notification sound below agree with one
    // another.
    const bool shutter = playShutterSound && plmdocumentsnapshots::shutterSoundIsOn();
    const QString projectPath = PLMProjectPathPort::of(m_document).projectPath();
    const void* notificationObject = PLMProjectNotificationObject(m_document);
    const std::shared_ptr<PLMApplicationProjectShell>& applicationShell
        = PLMProjectModelsPort::of(m_document).neighbours().applicationShell;
    // Checked before the first notification, so observers hear nothing of a request that cannot
    // start. The beep sounds whatever playShutterSound says.
    if (!item || item->uniqueID().isEmpty() || projectPath.isEmpty()) {
        platform::beep();
        return false;
    }
    const QString uuid = item->uniqueID();
    // Posted before the text is read below, so a change an observer makes to the item's text while
    // handling it is still part of the snapshot.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentSnapshotWillBeTakenNotification,
        notificationObject, {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    if (shutter)
        applicationShell->playSystemSound(plmdocumentsnapshots::openShutterSound);

    PLMSnapshot snapshot;
    // isNull, not isEmpty: a non-null empty title is kept as given.
    snapshot.title = title.isNull() ? defaultSnapshotTitleForBinderDocument(item) : title;
    if (text) {
        // The snapshot gets a storage of its own, so later changes to the caller's text do not
        // reach it.
        snapshot.text = std::make_shared<JXTextStorage>(*text);
    } else if (const std::shared_ptr<JXTextStorage> storage = m_textStore.mainTextStorageForBinderDocument(item)) {
        // The cast selects the constructor from an attributed string, as in the branch above,
        // instead of copying the item's storage as a text storage.
        snapshot.text = std::make_shared<JXTextStorage>(static_cast<const platform::AttributedString&>(*storage));
    } else {
        // With no main text storage the snapshot is empty but never null, which the search strings
        // further down rely on when they dereference the text.
        snapshot.text = std::make_shared<JXTextStorage>();
    }

    // The date is the snapshot's identity (and its text file's name) within the item: a save that
    // snapshots an item twice within a second must not reuse one.
    const QString folder = PLMMetadataProjectPort::of(m_document).pathOfSnapshotsArchiveForBinderDocument(*item);
    // Read lazily because only the dates are needed here; loading the text of every earlier
    // snapshot would be wasted work.
    const PLMSnapshotList existing
        = PLMXMLGenerator::sharedInstance().snapshotsAtPath_projectPath_loadTextLazily(folder, projectPath, true);
    // Both the recorded snapshots and the text files in the folder are asked, so a file without a
    // record is not overwritten either. If 10:00:05 is recorded and a file for 10:00:06 exists, a
    // snapshot taken at 10:00:05 gets 10:00:07.
    snapshot.date = PLMXMLGenerator::snapshotDateFromDate(QDateTime::currentDateTime());
    while (hasSnapshotOfDate(existing, snapshot.date)
        || !PLMXMLGenerator::sharedInstance().existingRTFFileNameForDate_folder(snapshot.date, folder).isNull())
        snapshot.date = snapshot.date.addSecs(1);

    // The parent folder has to be there before the item's own snapshot folder is written into it.
    createSnapshotsDirectoryIfNecessary();
    // A snapshot a kill interrupted left its half-written temporary here (this process holds the project), or
    // a first snapshot's folder beside it.
    platform::removeLeftoverAtomicWriteTemporaries(folder);
    // The parent of the item's folder is passed, since the leftovers sought here lie beside that
    // folder and not in it.
    PLMSnapshotLeftovers::removeNewFoldersOfEndedRuns(QFileInfo(folder).absolutePath());
    // On failure the method leaves before the busy mark and the search strings, so the item can be
    // tried again at once and the index holds no entry for a snapshot that was not written.
    if (!PLMXMLGenerator::sharedInstance().saveSnapshot_toPath_projectPath(snapshot, folder, projectPath)) {
        qWarning().noquote() << QStringLiteral("*** Error: Could not write the snapshot of \"%1\" (ID: %2).")
                                    .arg(item->displayTitleForMainDocument(&m_document), uuid);
        return false;
    }

    // From here canTakeSnapshotOfBinderDocumentNow refuses the item until the delayed removal has
    // run.
    markBusySnapshotDocUUID(uuid);
    if (shutter)
        applicationShell->playSystemSound(plmdocumentsnapshots::closeShutterSound);

    // Filed under the same date the snapshot was saved with, after any shifting above; with
    // another date the strings would not match their snapshot.
    m_searchIndex.setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(item,
        snapshot.date, snapshot.title, snapshot.text->string(),
        JXAttributedStringCommentedTextAdditions::allCommentsAsString(*snapshot.text));

    // suppressNotification silences only this message to the user. The notification to the
    // program's own observers below is posted in either case.
    if (!suppressNotification && platform::UserDefaults::standard().boolForKey(PLMSnapshotsShowNotification)) {
        // The desktop's own sound only when the shutter did not sound.
        const QString description = platform::localized("A snapshot was taken of \"%1\".")
                                        .arg(item->displayTitleForMainDocument(&m_document));
        applicationShell->postUserNotification(
            platform::localized("Snapshot taken."), description, QStringLiteral("Document Snapshot Taken"), !shutter);
    }

    // Posted last, so an observer that lists the snapshots or reads the search strings finds the
    // new one already there.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentSnapshotWasTakenNotification,
        notificationObject, {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    return true;
}

// Items that cannot be snapshotted now are skipped and do not make the result false; only a failed
// snapshot does. A failure does not end the run, and neither it nor a stop by the user undoes
// snapshots already taken.
bool PLMProjectSnapshots::takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
    const PLMBinderDocumentList& items, const QString& title, bool playShutterSound)
{
    // One shutter for the whole run, around it.
    const bool shutter = playShutterSound && plmdocumentsnapshots::shutterSoundIsOn();
    const std::shared_ptr<PLMApplicationProjectShell>& applicationShell
        = PLMProjectModelsPort::of(m_document).neighbours().applicationShell;
    if (shutter)
        applicationShell->playSystemSound(plmdocumentsnapshots::openShutterSound);
    // Many items take a while: a panel shows how far the snapshots have got.
    const bool showsProgress = items.size() > 5;
    if (showsProgress) {
        progressPanel().setTitle(platform::localized("Snapshots"));
        progressPanel().setMessage(platform::localized("Taking snapshots..."));
        progressPanel().setDeterminate(true, 100);
        progressPanel().setValue(0);
        progressPanel().begin();
    }
    bool result = true;
    qsizetype handled = 0;
    for (const Pointer& item : items) {
        // A run the user stopped ends before the next item; the snapshots taken so far stay.
        if (showsProgress && !progressPanel().runOnce())
            break;
        // Asked again for each item as its turn comes. An item listed twice is normally skipped
        // the second time, because its first snapshot has just marked it busy. The shutter is
        // passed as false since it sounds around the whole run.
        if (canTakeSnapshotOfBinderDocumentNow(item)
            && !takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
                item, nullptr, title, false, false))
            result = false;
        // Skipped items count as well, so the bar reaches its end. The division is in whole
        // numbers: 3 of 7 items gives 300 / 7 = 42.
        ++handled;
        if (showsProgress)
            progressPanel().setValue(double(handled * 100 / items.size()));
    }
    // A stop leaves the loop by break, not by return, so the panel is ended in that case too.
    if (showsProgress) {
        progressPanel().setValue(100);
        progressPanel().runOnce();
        progressPanel().end();
    }
    if (shutter)
        applicationShell->playSystemSound(plmdocumentsnapshots::closeShutterSound);
    return result;
}

// All the listing methods end here; it adds the project path, which the XML generator needs
// besides the folder.
PLMSnapshotList PLMProjectSnapshots::snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const
{
    return PLMXMLGenerator::sharedInstance().snapshotsAtPath_projectPath_loadTextLazily(
        folder, PLMProjectPathPort::of(m_document).projectPath(), lazily);
}

// Reads every snapshot's text at once; where only dates or titles matter, the lazy form does less
// work.
PLMSnapshotList PLMProjectSnapshots::snapshotsAtPath(const QString& folder) const
{
    return snapshotsAtPath_loadTextLazily(folder, false);
}

PLMSnapshotList PLMProjectSnapshots::snapshotsForBinderDocument_loadTextLazily(const Pointer& item, bool lazily) const
{
    // A null item gives an empty list; the path lookup below dereferences it.
    if (!item)
        return {};
    return snapshotsAtPath_loadTextLazily(
        PLMMetadataProjectPort::of(m_document).pathOfSnapshotsArchiveForBinderDocument(*item), lazily);
}

PLMSnapshotList PLMProjectSnapshots::snapshotsForBinderDocument(const Pointer& item) const
{
    return snapshotsForBinderDocument_loadTextLazily(item, false);
}

std::shared_ptr<JXTextStorage> PLMProjectSnapshots::textStorageForSnapshot_ofBinderDocument(
    PLMSnapshot* snapshot, const Pointer& item)
{
    if (!snapshot || !item)
        return nullptr;
    // The record is passed itself, not a copy, so the text read for it can be kept there. The last
    // argument is null because no XML element is at hand.
    return PLMXMLGenerator::sharedInstance().textStorageForSnapshot_folderPath_projectPath_snapshotXMLElement(*snapshot,
        PLMMetadataProjectPort::of(m_document).pathOfSnapshotsArchiveForBinderDocument(*item),
        PLMProjectPathPort::of(m_document).projectPath(), nullptr);
}

bool PLMProjectSnapshots::snapshotsOfBinderDocument_containTextMatching(
    const Pointer& item, const platform::AttributedString& text)
{
    // Lazy, so texts are loaded one by one in the loop and those after the first match are never
    // read.
    PLMSnapshotList snapshots = snapshotsForBinderDocument_loadTextLazily(item, true);
    const QString comments = JXAttributedStringCommentedTextAdditions::allCommentsAsString(text);
    // Taken by non-const reference because asking for the text may fill the record.
    for (PLMSnapshot& snapshot : snapshots) {
        const std::shared_ptr<JXTextStorage> snapshotText = textStorageForSnapshot_ofBinderDocument(&snapshot, item);
        // Characters and comments are compared, formatting is not: a snapshot that differs only in
        // bold type counts as a match. A snapshot whose text cannot be had is passed over.
        if (snapshotText && snapshotText->string() == text.string()
            && JXAttributedStringCommentedTextAdditions::allCommentsAsString(*snapshotText) == comments)
            return true;
    }
    return false;
}

// Takes no snapshot of the text it replaces. As the undo actions go too, a caller that wants to
// keep the present text must snapshot it first.
void PLMProjectSnapshots::rollBackTextStorageOfTextDocument_toText(
    const Pointer& item, const platform::AttributedString* text)
{
    if (!text || !item)
        return;
    const std::shared_ptr<JXTextStorage> storage = m_textStore.mainTextStorageForBinderDocument(item);
    if (!storage)
        return;
    // The content is replaced inside the existing storage, so whoever holds that storage sees the
    // new text without being given another object.
    storage->setAttributedString(*text);
    // Earlier undo actions were recorded against the old text and would not fit the new one.
    // Clearing after the replacement also drops whatever the replacement itself may have
    // registered.
    if (platform::UndoManager* undo = m_textStore.undoManagerForBinderDocument(item))
        undo->removeAllActions();
    const QString uuid = item->uniqueID();
    // Marked before the notification, so observers already find the item among the unsaved ones.
    m_changeTracker.markBinderDocumentUnsaved(uuid, true);
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTextWasRolledBackNotification,
        PLMProjectNotificationObject(m_document), {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
}

void PLMProjectSnapshots::rebuildAllSnapshotSearchIndexes()
{
    // Without a project path there are no snapshot folders to read, so not even the panel is
    // shown.
    const QString projectPath = PLMProjectPathPort::of(m_document).projectPath();
    if (projectPath.isEmpty())
        return;
    // The strings in memory stay as they are: they already follow every change made while the project is open.
    progressPanel().setTitle(platform::localized("Snapshots"));
    // The rebuild is one call that reports no progress to the panel, hence the indeterminate bar.
    // runOnce gives the panel its single turn before that call starts.
    progressPanel().setMessage(platform::localized("Updating snapshot search indexes..."));
    progressPanel().setDeterminate(false, 0);
    progressPanel().begin();
    progressPanel().runOnce();
    PLMSnapshotSearchIndexes::createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(
        projectPath, true);
    progressPanel().end();
}

// --- PLMProjectSnapshots: the busy items, the progress panel, the commands' items and title

namespace plmprojectsnapshots {

// The name under which the delayed removal is registered, together with the item's uuid.
const QString removeBusyAction = QStringLiteral("removeBusySnapshotDocUUID");

// One presenter for the whole process, shared by all open projects and made on first call, which
// avoids depending on the initialization order of globals. An empty function means the built-in
// panel is used.
PLMProjectSnapshots::SnapshotTitlePresenter& titlePresenter()
{
    static PLMProjectSnapshots::SnapshotTitlePresenter presenter;
    return presenter;
}

} // namespace plmprojectsnapshots

// Keeps references only and owns none of the arguments, so all of them must outlive this object.
// The panel and the store are left unmade until first asked for.
PLMProjectSnapshots::PLMProjectSnapshots(PLMProjectPort& project, PLMItemTextStore& textStore,
    PLMProjectSearchIndex& searchIndex, PLMProjectChangeTracker& changeTracker,
    const PLMProjectMainWindowState& mainWindow)
    : m_document(project)
    , m_textStore(textStore)
    , m_searchIndex(searchIndex)
    , m_changeTracker(changeTracker)
    , m_mainWindow(mainWindow)
{
}

PLMProjectSnapshots::~PLMProjectSnapshots() = default;

void PLMProjectSnapshots::markBusySnapshotDocUUID(const QString& uuid)
{
    // Each uuid stands in the list at most once, however often it is marked.
    if (!m_busySnapshotDocUUIDs.contains(uuid))
        m_busySnapshotDocUUIDs.append(uuid);
    // The lambda copies the uuid, because the parameter is a reference that may no longer be valid
    // when the second has passed.
    platform::performAfterDelay(&m_document, plmprojectsnapshots::removeBusyAction, uuid, 1.0,
        [this, uuid] { removeBusySnapshotDocUUID(uuid); });
}

void PLMProjectSnapshots::removeBusySnapshotDocUUID(const QString& uuid)
{
    // A uuid that is not in the list is simply ignored, so removing twice does no harm.
    m_busySnapshotDocUUIDs.removeAll(uuid);
}

// Until the first call snapshotsProgressPanel returns null. The same panel then serves both the
// snapshot runs and the index rebuild, so each sets title, message and bar kind anew.
PLMProgressPanel& PLMProjectSnapshots::progressPanel()
{
    if (!m_snapshotsProgressPanel)
        m_snapshotsProgressPanel = std::make_unique<PLMProgressPanel>();
    return *m_snapshotsProgressPanel;
}

// Null when there are no window commands, or when they name no item; callers must be ready for
// both.
PLMProjectSnapshots::Pointer PLMProjectSnapshots::binderDocumentForSnapshotCommands() const
{
    const PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands();
    return commands ? commands->binderDocumentForSnapshotCommands() : nullptr;
}

PLMBinderDocumentList PLMProjectSnapshots::binderDocumentsForSnapshotCommands() const
{
    // Holds the whole selection, or at most one item. A null item yields an empty list, so the
    // list never carries the null of the single-item case.
    if (snapshotWillAffectSelection())
        return PLMImportProjectPort::of(m_document).currentSelection();
    const Pointer item = binderDocumentForSnapshotCommands();
    return item ? PLMBinderDocumentList {item} : PLMBinderDocumentList {};
}

std::optional<QString> PLMProjectSnapshots::askForSnapshotTitle(QWidget* window)
{
    // An installed presenter takes the place of the panel completely, including its rule that OK
    // needs a title; the caller therefore handles an empty answer.
    return plmprojectsnapshots::titlePresenter() ? plmprojectsnapshots::titlePresenter()(window)
                                                 : askInTitlePanel(window);
}

// Runs the panel modally and returns only when it has closed. The buttons do not accept or reject
// the dialog themselves: they send an action that leads to closeTakeSnapshotWithTitlePanel, which
// ends it through m_titlePanel.
std::optional<QString> PLMProjectSnapshots::askInTitlePanel(QWidget* window)
{
    QDialog dialog(window);
    dialog.setObjectName(QStringLiteral("takeSnapshotWithTitlePanel"));
    dialog.setWindowTitle(platform::localized("Take Snapshot With Title"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(platform::localized("Snapshot title:"), &dialog));
    auto* field = new QLineEdit(&dialog);
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(&dialog);
    // Each button sends the project its tag; Return presses OK, Escape cancels the panel itself.
    platform::Responder& project = PLMProjectDocumentPort::of(m_document).platformDocument();
    for (const auto& [role, tag] : {std::pair {QDialogButtonBox::Cancel, 0}, std::pair {QDialogButtonBox::Ok, 1}}) {
        QPushButton* button = buttons->addButton(role);
        button->setProperty("tag", tag);
        // Sending the action instead of connecting to accept lets an empty title be refused while
        // the panel stays open. The button goes along as sender because its tag tells OK from
        // Cancel.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&project, button] {
            platform::ResponderChain::sendAction(plmcommand::closeTakeSnapshotWithTitlePanel, &project, button);
        });
    }
    layout->addWidget(buttons);
    // Set just before exec and cleared right after, so the close action finds a panel only while
    // one is running.
    m_titlePanel = &dialog;
    m_titleField = field;
    const int result = dialog.exec();
    m_titlePanel = nullptr;
    m_titleField = nullptr;
    // Cancel and Escape both end here, and nullopt keeps them distinct from an empty title.
    if (result != QDialog::Accepted)
        return std::nullopt;
    return field->text();
}

void PLMProjectSnapshots::closeTakeSnapshotWithTitlePanel(QObject* sender)
{
    // Guards against the action arriving while no panel runs; done would otherwise be called on
    // null.
    if (!m_titlePanel)
        return;
    const qint64 tag = platform::senderTag(sender);
    // Only OK is held back by an empty field; Cancel passes whatever the field contains.
    if (tag == 1 && m_titleField && m_titleField->text().isEmpty()) {
        platform::beep();
        return;
    }
    // done makes exec in askInTitlePanel return with this result. Every tag other than 1 counts as
    // a cancel.
    m_titlePanel->done(tag == 1 ? QDialog::Accepted : QDialog::Rejected);
}

// Returns the presenter that was installed before, so the caller can put it back afterwards. The
// change applies to every project at once.
PLMProjectSnapshots::SnapshotTitlePresenter PLMProjectSnapshots::setSnapshotTitlePresenter(
    SnapshotTitlePresenter presenter)
{
    SnapshotTitlePresenter previous = std::move(plmprojectsnapshots::titlePresenter());
    plmprojectsnapshots::titlePresenter() = std::move(presenter);
    return previous;
}

bool PLMProjectSnapshots::snapshotWillAffectSelection() const
{
    // Without window commands the answer is false, which sends the commands down the single-item
    // route.
    const PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands();
    return commands && commands->snapshotWillAffectSelection();
}

// The store is made for this project on the first request and kept as long as this object lives;
// the returned reference must not be held longer.
PLMDocumentSnapshotStore& PLMProjectSnapshots::snapshotStoreServices()
{
    if (!m_snapshotStoreServices)
        m_snapshotStoreServices = std::make_unique<PLMDocumentSnapshotStore>(m_document);
    return *m_snapshotStoreServices;
}
